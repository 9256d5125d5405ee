// The one-line form and the nine-line grid, read line by line; the board filled from them.
#include "problem_formats.h"

#include <stdio.h>
#include <string.h>

#include "board.h"

namespace {

// Blanks and '|' part the cells of a row; '-' and '+' draw the rules between rows, and in a
// line with cells they are signs of the own format's numbers, not decoration.
int is_decoration(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '|'; }

int is_rule(char c) { return c == '-' || c == '+'; }

// 1..9, or 0 for an empty cell; -1 for a byte that is neither a cell nor decoration.
int cell_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c == '.') return 0;
  return -1;
}

int fail(FormReader *r, const char *why) {
  snprintf(r->why, sizeof r->why, "%s", why);
  r->state = FORM_FAILED;
  return r->state;
}

// The reason for the first byte of the line that is neither a cell nor decoration.
int fail_at_character(FormReader *r, const char *line, size_t column) {
  unsigned char c = static_cast<unsigned char>(line[column]);
  char why[96];
  if (c >= 0x21 && c < 0x7F) {
    snprintf(why, sizeof why, "line %d, column %zu: '%c' is no digit, 0 or '.'", r->line,
             column + 1, c);
  } else {
    snprintf(why, sizeof why, "line %d, column %zu: byte 0x%02X is no digit, 0 or '.'", r->line,
             column + 1, c);
  }
  return fail(r, why);
}

}  // namespace

void form_reader_init(FormReader *r) {
  r->state = FORM_MORE;
  r->line = 0;
  r->rows = 0;
  for (int &d : r->digits) d = 0;
  r->why[0] = '\0';
}

int form_reader_line(FormReader *r, const char *line, size_t length) {
  if (r->state != FORM_MORE) return r->state;
  r->line++;
  int values[81];
  int cells = 0;
  int rule = 1;  // only decoration and rule characters so far
  for (size_t i = 0; i < length && rule; i++)
    if (!is_decoration(line[i]) && !is_rule(line[i])) rule = 0;
  if (rule) return r->state;  // a blank line or a rule between blocks
  // Neighbouring cells without a '|' between them are all parted by blanks or all side by
  // side: "10 0 3" is a number of the own format too large for a cell, not two cells.
  int spaced = 0, packed = 0;
  int blank_since_cell = 0, bar_since_cell = 0;
  for (size_t i = 0; i < length; i++) {
    if (is_decoration(line[i])) {
      if (line[i] == '|') {
        bar_since_cell = 1;
      } else {
        blank_since_cell = 1;
      }
      continue;
    }
    int v = cell_value(line[i]);
    if (v < 0) return fail_at_character(r, line, i);
    if (cells > 0 && !bar_since_cell) {
      if (blank_since_cell) {
        spaced = 1;
      } else {
        packed = 1;
      }
    }
    blank_since_cell = bar_since_cell = 0;
    if (cells < 81) values[cells] = v;
    cells++;
  }
  char why[96];
  if (spaced && packed) {
    snprintf(why, sizeof why, "line %d: cells both side by side and parted by blanks", r->line);
    return fail(r, why);
  }
  if (r->rows == 0 && cells > 9) {
    if (cells != 81) {
      snprintf(why, sizeof why, "line %d: %d cells, not 81 (or 9 in each of nine rows)", r->line,
               cells);
      return fail(r, why);
    }
    memcpy(r->digits, values, sizeof r->digits);
    r->state = FORM_DONE;
    return r->state;
  }
  if (cells != 9) {
    snprintf(why, sizeof why, "line %d: %d cells, not 9 (row %d of the grid)", r->line, cells,
             r->rows + 1);
    return fail(r, why);
  }
  memcpy(r->digits + 9 * r->rows, values, 9 * sizeof values[0]);
  if (++r->rows == 9) r->state = FORM_DONE;
  return r->state;
}

int form_reader_end(FormReader *r) {
  if (r->state != FORM_MORE) return r->state;
  char why[96];
  if (r->rows == 0) return fail(r, "no cells");
  snprintf(why, sizeof why, "%d rows of cells, not 9", r->rows);
  return fail(r, why);
}

int parse_problem_forms(const char *text, size_t length, int digits[81], char *why,
                        size_t why_size) {
  FormReader r;
  form_reader_init(&r);
  size_t at = 0;
  if (length >= 3 && memcmp(text, "\xEF\xBB\xBF", 3) == 0) at = 3;
  while (at < length && r.state == FORM_MORE) {
    const void *found = memchr(text + at, '\n', length - at);
    size_t end = found ? static_cast<size_t>(static_cast<const char *>(found) - text) : length;
    form_reader_line(&r, text + at, end - at);
    at = end + 1;
  }
  if (form_reader_end(&r) == FORM_DONE) {
    memcpy(digits, r.digits, sizeof r.digits);
    return 0;
  }
  if (why && why_size > 0) snprintf(why, why_size, "%s", r.why);
  return -1;
}

void place_problem_digits(const int digits[81]) {
  clear_board();
  for (int i = 0; i < 81; i++) {
    if (digits[i] != 0) {
      set_digit(i % 9, i / 9, digits[i]);
      set_origin(i % 9, i / 9, ORIGIN_GIVEN);
    }
  }
}
