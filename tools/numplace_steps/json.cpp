// One JSON object per line describing the board and the solver after each press.
// The texts of the program are CP932; JSON strings are written as UTF-8.
#include "driver.h"

#include "board.h"
#include "rules.h"
#include "solver.h"
#include "status.h"
#include "text/cp932.h"

namespace {

void write_json_string(FILE *out, const char *utf8) {
  fputc('"', out);
  for (const unsigned char *p = reinterpret_cast<const unsigned char *>(utf8); *p; p++) {
    if (*p == '"' || *p == '\\')
      fprintf(out, "\\%c", *p);
    else if (*p < 0x20)
      fprintf(out, "\\u%04x", *p);
    else
      fputc(*p, out);
  }
  fputc('"', out);
}

// The 81 cells in row order, each value as one character (all values are 0..9).
void write_cells(FILE *out, int (*get)(int, int)) {
  fputc('"', out);
  for (int y = 0; y < 9; y++) {
    for (int x = 0; x < 9; x++) {
      int v = get(x, y);
      fputc(v >= 0 && v <= 9 ? '0' + v : '?', out);
    }
  }
  fputc('"', out);
}

// What the advanced rules add to a press: its technique, what it placed (the cells empty before
// it and filled after, in cell order) and eliminated, and the candidates it leaves.
void write_advanced_press(FILE *out, const char before[82]) {
  int technique = rules_last_technique();
  fputs(", \"technique\": ", out);
  if (technique < 0)
    fputs("null", out);
  else
    fprintf(out, "\"%s\"", technique_info[technique].id);
  fputs(", \"placed\": [", out);
  const char *separator = "";
  for (int c = 0; c < 81; c++) {
    int digit = get_digit(grid_column(c), grid_row(c));
    if (before[c] == '0' && digit != 0) {
      fprintf(out, "%s[%d, %d]", separator, c, digit);
      separator = ", ";
    }
  }
  fputs("], \"eliminated\": [", out);
  separator = "";
  if (const LadderStep *step = rules_last_ladder_step()) {
    for (int i = 0; i < step->eliminated_count; i++) {
      fprintf(out, "%s[%d, %d]", separator, step->eliminated[i].cell, step->eliminated[i].digit);
      separator = ", ";
    }
  }
  fputs("], \"candidates\": [", out);
  const Grid *g = ladder_candidates();
  for (int c = 0; c < 81; c++) fprintf(out, c ? ", %d" : "%d", g->cand[c]);
  fputc(']', out);
}

}  // namespace

void json_press(FILE *out, int result, const char before[82]) {
  fprintf(out, "{\"result\": %d, \"status\": ", result);
  if (status_message) {
    // The solver's status buffer holds 1024 bytes; each CP932 byte becomes at most
    // three UTF-8 bytes.
    char text[3 * 1024 + 1];
    cp932_to_utf8_text(status_message, text, sizeof text);
    write_json_string(out, text);
  } else {
    fputs("null", out);
  }
  fprintf(out, ", \"highlight\": [%d, %d, %d, %d]", get_highlight_kind(), get_highlight_block(),
          get_highlight_column(), get_highlight_row());
  fputs(", \"marks\": ", out);
  write_cells(out, get_mark);
  fputs(", \"digits\": ", out);
  write_cells(out, get_digit);
  fputs(", \"origins\": ", out);
  write_cells(out, get_origin);
  fprintf(out, ", \"step_count\": %d, \"filled\": %d", rules_step_count(), filled_count());
  if (rules_advanced()) write_advanced_press(out, before);
  fputs("}\n", out);
}

void json_final(FILE *out, const char *final) {
  char board[82];
  board_digits(board);
  fprintf(out, "{\"final\": \"%s\", \"step_count\": %d, \"board\": \"%s\", \"valid\": %s", final,
          rules_step_count(), board, board_breaks_rules() ? "false" : "true");
  if (rules_advanced()) {
    int hardest = rules_hardest();
    fprintf(out, ", \"rating\": %d, \"hardest\": ", rules_rating());
    if (hardest < 0)
      fputs("null", out);
    else
      fprintf(out, "\"%s\"", technique_info[hardest].id);
  }
  fputs("}\n", out);
}
