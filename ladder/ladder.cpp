// The ladder over the board: the eliminations made so far, the candidates they leave on the
// board's digits, the problem's solution count, and one advanced press.
#include "ladder.h"

#include <string.h>

#include "board.h"
#include "search.h"
#include "solver.h"
#include "status.h"
#include "trace.h"

namespace {

uint16_t eliminated[81];  // by cell, the digits the ladder ruled out
Grid grid;
int solutions = -1;      // -1 until counted after a reset
char status_text[1024];  // the status line of the last advanced press

}  // namespace

void ladder_reset() {
  for (int c = 0; c < 81; c++) eliminated[c] = 0;
  solutions = -1;
}

int ladder_solution_count() {
  if (solutions < 0) {
    // The problem is what the solver did not place.
    uint8_t problem[81];
    for (int c = 0; c < 81; c++) {
      int x = grid_column(c), y = grid_row(c);
      problem[c] = get_origin(x, y) == ORIGIN_SOLVED ? 0 : static_cast<uint8_t>(get_digit(x, y));
    }
    solutions = search_solutions(problem, 2, nullptr);
  }
  return solutions;
}

int ladder_cell_candidates(int cell) {
  int x = grid_column(cell), y = grid_row(cell);
  if (get_digit(x, y) != 0) return 0;
  int seen = row_digits(y) | column_digits(x) | block_digits(block_of(x, y));
  return ~(seen | eliminated[cell]) & 0x1FF;
}

const Grid *ladder_candidates() {
  // As ladder_cell_candidates, each cell's digit read once.
  for (int y = 0; y < 9; y++)
    for (int x = 0; x < 9; x++) {
      int c = 9 * y + x, digit = get_digit(x, y);
      int seen = row_digits(y) | column_digits(x) | block_digits(block_of(x, y));
      grid.digit[c] = static_cast<uint8_t>(digit);
      grid.cand[c] = digit ? 0 : static_cast<uint16_t>(~(seen | eliminated[c]) & 0x1FF);
    }
  grid.unique = ladder_solution_count() == 1;
  return &grid;
}

static_assert(sizeof(LadderState::status_text) == sizeof status_text,
              "the saved text holds it all");

void ladder_save_state(LadderState *out) {
  memcpy(out->eliminated, eliminated, sizeof eliminated);
  out->grid = grid;
  out->solutions = solutions;
  memcpy(out->status_text, status_text, sizeof status_text);
}

void ladder_restore_state(const LadderState *in) {
  memcpy(eliminated, in->eliminated, sizeof eliminated);
  grid = in->grid;
  solutions = in->solutions;
  memcpy(status_text, in->status_text, sizeof status_text);
}

const char *ladder_solution_text() {
  int n = ladder_solution_count();
  return n == 0 ? "解がありません" : n > 1 ? "解が複数あります" : nullptr;
}

namespace {

// The highlight the basic screen can show: the first region examined, or the placed cell.
void show_on_board(const LadderStep *s) {
  clear_marks();
  clear_highlight();
  for (int i = 0; i < s->reason_cell_count; i++) {
    int c = s->reason_cells[i];
    set_mark(grid_column(c), grid_row(c), MARK_REASON);
  }
  for (int i = 0; i < s->eliminated_count; i++) {
    int c = s->eliminated[i].cell;
    set_mark(grid_column(c), grid_row(c), MARK_EXCLUDED);
  }
  for (int i = 0; i < s->placed_count; i++) {
    int c = s->placed[i].cell;
    set_mark(grid_column(c), grid_row(c), MARK_PLACED);
  }
  if (s->region_count > 0) {
    int u = s->regions[0].unit, k = grid_unit_index(u);
    switch (grid_unit_kind(u)) {
      case UNIT_ROW:
        set_highlight(HIGHLIGHT_ROW, -1, -1, k);
        break;
      case UNIT_COLUMN:
        set_highlight(HIGHLIGHT_COLUMN, -1, k, -1);
        break;
      default:
        set_highlight(HIGHLIGHT_BLOCK, k, -1, -1);
        break;
    }
  } else if (s->placed_count > 0) {
    int c = s->placed[0].cell;
    set_highlight(HIGHLIGHT_CELL, -1, grid_column(c), grid_row(c));
  }
}

}  // namespace

int ladder_press(LadderStep *out) {
  const Grid *g = ladder_candidates();
  if (!ladder_find_in(g, out)) return 0;
  for (int i = 0; i < out->eliminated_count; i++)
    eliminated[out->eliminated[i].cell] |=
        static_cast<uint16_t>(1 << (out->eliminated[i].digit - 1));
  show_on_board(out);
  for (int i = 0; i < out->placed_count; i++) {
    int c = out->placed[i].cell, x = grid_column(c), y = grid_row(c);
    set_digit(x, y, out->placed[i].digit);
    set_origin(x, y, ORIGIN_SOLVED);
    // The basic rules follow up a placement of theirs with the last digits of its units.
    push_follow_ups(block_of(x, y), x, y);
  }
  ladder_step_text(out, status_text, sizeof status_text);
  set_status(status_text);
  trace("%s\n", status_text);
  return 1;
}
