// The capped run: singles on candidates placed until none is left, then the first rung of the
// ladder beyond singles that applies, its score held against the cap, and so on.
#include "technique_run.h"

#include <string.h>

#include "ladder.h"

namespace {

// The ladder's first rungs are the three singles, which the run places itself.
const int first_rung_beyond_singles = 3;

int lowest_scores[64];
int lowest_scores_known;

void know_lowest_scores() {
  if (lowest_scores_known) return;
  for (int r = 0; r < ladder_rung_count; r++) {
    lowest_scores[r] = 1000;
    for (int t = 0; t < TECH_COUNT; t++)
      if (strcmp(technique_info[t].id, ladder_rungs[r].what) == 0)
        lowest_scores[r] = technique_info[t].score;
  }
  lowest_scores_known = 1;
}

int relies_on_uniqueness(int technique) {
  return technique == TECH_UNIQUE_RECTANGLE_1 || technique == TECH_UNIQUE_RECTANGLE_2 ||
         technique == TECH_UNIQUE_RECTANGLE_4 || technique == TECH_BUG_PLUS_1 ||
         technique == TECH_FORCING_NET;
}

void place(Grid *g, int cell, int digit) {
  g->digit[cell] = static_cast<uint8_t>(digit);
  g->cand[cell] = 0;
  uint16_t keep = static_cast<uint16_t>(~(1 << (digit - 1)));
  for (int k = 0; k < 20; k++) g->cand[grid_geometry.peers[cell][k]] &= keep;
}

// The basic rules' own reasoning, on the digits alone (not the ladder's eliminations): a digit
// narrowed in a block, row or column from what the neighbouring blocks of its band or stack
// show, and a cell decided from its units. Besides a neighbour's digit, a neighbour without the
// digit that has two full lines must take it in its third; and with one neighbour closing a
// line, the other one closed in that line and its own full line must take it in the third.

// Within a block, cell i lies in row i / 3 and column i % 3. Kind 0: columns, 1: rows.
int block_cell(int block, int i) {
  return 27 * (block / 3) + 3 * (block % 3) + 9 * (i / 3) + i % 3;
}
int line_of_cell(int kind, int i) { return kind ? i / 3 : i % 3; }
int full_lines(int kind, int filled) {
  int lines = 0;
  for (int l = 0; l < 3; l++) {
    int cells = kind ? 07 << (3 * l) : 0111 << l;
    if ((filled & cells) == cells) lines |= 1 << l;
  }
  return lines;
}
int third_of_two(int lines) { return lines == 3 || lines == 5 || lines == 6 ? 7 - lines : 0; }

struct Blocks {
  int filled[9];     // the block's filled cells
  int holds[9][10];  // [block][digit]: the cell that holds it, or -1
};

void know_blocks(const Grid *g, Blocks *b) {
  for (int k = 0; k < 9; k++) {
    b->filled[k] = 0;
    for (int d = 1; d <= 9; d++) b->holds[k][d] = -1;
    for (int i = 0; i < 9; i++) {
      int d = g->digit[block_cell(k, i)];
      if (!d) continue;
      b->filled[k] |= 1 << i;
      b->holds[k][d] = i;
    }
  }
}

// The block's lines of the kind (bit l for line l within it) closed to the digit by the other
// two blocks that those lines cross.
int lines_closed(const Blocks *b, int kind, int block, int digit) {
  int result = 0, contributors = 0, other_full = 0;
  for (int j = 0; j < 3; j++) {
    int c = kind ? 3 * (block / 3) + j : block % 3 + 3 * j;
    if (c == block) continue;
    int lines = full_lines(kind, b->filled[c]);
    if (b->holds[c][digit] >= 0) {
      result |= 1 << line_of_cell(kind, b->holds[c][digit]);
      contributors++;
    } else if (third_of_two(lines)) {
      result |= third_of_two(lines);
      contributors++;
    } else {
      other_full |= lines;
    }
  }
  if (contributors == 1) result |= third_of_two(other_full | result);
  return result;
}

// The one cell of `cells` (nine of a unit) that is empty and not excluded, or -1.
int sole_open(const Grid *g, const uint8_t *cells, int excluded) {
  int found = -1;
  for (int i = 0; i < 9; i++) {
    if (g->digit[cells[i]] || (excluded & (1 << i))) continue;
    if (found >= 0) return -1;
    found = cells[i];
  }
  return found;
}

// One pass of the basic rules over every block, line and cell: 1 when it placed a digit.
int basic_pass(Grid *g) {
  int placed = 0;
  Blocks b;
  for (int unit = 0; unit < GRID_UNITS; unit++) {
    know_blocks(g, &b);
    const uint8_t *cells = grid_geometry.unit_cells[unit];
    for (int d = 1; d <= 9; d++) {
      int excluded = 0, held = 0;
      for (int i = 0; i < 9; i++) held |= g->digit[cells[i]] == d;
      if (held) continue;
      if (unit >= 18) {
        int k = unit - 18;
        int columns = lines_closed(&b, 0, k, d), rows = lines_closed(&b, 1, k, d);
        for (int i = 0; i < 9; i++)
          if ((columns >> (i % 3) & 1) || (rows >> (i / 3) & 1)) excluded |= 1 << i;
      } else {
        // A row's cells i cross block column i % 3 of block i / 3; a column's, block rows.
        int kind = unit < 9 ? 0 : 1, line = unit % 9;
        for (int j = 0; j < 3; j++) {
          int k = kind == 0 ? 3 * (line / 3) + j : line / 3 + 3 * j;
          int closed = b.holds[k][d] >= 0 ? 7 : lines_closed(&b, kind, k, d);
          excluded |= closed << (3 * j);
        }
      }
      int cell = sole_open(g, cells, excluded);
      if (cell < 0) continue;
      place(g, cell, d);
      know_blocks(g, &b);
      placed = 1;
    }
  }
  for (int c = 0; c < 81; c++) {
    if (g->digit[c]) continue;
    int seen = 0;
    for (int k = 0; k < 20; k++) {
      int d = g->digit[grid_geometry.peers[c][k]];
      if (d) seen |= 1 << (d - 1);
    }
    int free = ~seen & 0x1FF;
    if (free && (free & (free - 1)) == 0) {
      place(g, c, __builtin_ctz(static_cast<unsigned>(free)) + 1);
      placed = 1;
    }
  }
  return placed;
}

// Places what the basic rules and singles on candidates place until nothing is left: 1 when
// the grid is full, 0 when not, -1 on a contradiction (a cell without candidates, a digit
// without a place in a unit).
int place_singles(Grid *g) {
  for (;;) {
    int changed = basic_pass(g), empty = 0;
    for (int c = 0; c < 81; c++) {
      if (g->digit[c]) continue;
      int m = g->cand[c];
      if (m == 0) return -1;
      if ((m & (m - 1)) == 0) {
        place(g, c, __builtin_ctz(static_cast<unsigned>(m)) + 1);
        changed = 1;
      } else {
        empty++;
      }
    }
    if (empty == 0) return 1;
    if (changed) continue;
    GridPlaces t;
    grid_place_table(g, &t);
    for (int u = 0; u < GRID_UNITS; u++) {
      int held = 0;
      for (int i = 0; i < 9; i++) {
        int d = g->digit[grid_geometry.unit_cells[u][i]];
        if (d) held |= 1 << (d - 1);
      }
      for (int d = 1; d <= 9; d++) {
        if (held & (1 << (d - 1))) continue;
        int places = t.of[u][d - 1];
        if (places == 0) return -1;
        if ((places & (places - 1)) == 0) {
          int cell = grid_geometry.unit_cells[u][__builtin_ctz(static_cast<unsigned>(places))];
          // An earlier placement of this pass may have taken the place away.
          if (g->digit[cell] || !(g->cand[cell] & (1 << (d - 1)))) continue;
          place(g, cell, d);
          changed = 1;
          held |= 1 << (d - 1);
        }
      }
    }
    if (!changed) return 0;
  }
}

LadderStep step;

}  // namespace

int rung_lowest_score(int rung) {
  know_lowest_scores();
  return lowest_scores[rung];
}

int capped_run(const uint8_t digits[81], int cap, CappedRun *out) {
  return capped_run_to(digits, cap, -1, out, nullptr, nullptr);
}

int capped_run_to(const uint8_t digits[81], int cap, int target, CappedRun *out, Grid *at,
                  LadderStep *found_step) {
  know_lowest_scores();
  int target_score = target >= 0 ? technique_info[target].score : 1000;
  out->solved = 0;
  out->rating = 0;
  out->hardest = -1;
  out->relies_unique = 0;
  Grid g;
  grid_from_digits(&g, digits);
  g.unique = 1;
  for (;;) {
    int s = place_singles(&g);
    if (s < 0) return 0;
    if (s > 0) break;
    int found = 0;
    for (int r = first_rung_beyond_singles; r < ladder_rung_count && !found; r++) {
      // The rungs come by their lowest scores, so none beyond this one is within the cap.
      if (lowest_scores[r] > cap) return 0;
      found = ladder_rungs[r].find(&g, &step);
    }
    if (!found) return 0;
    int score = technique_info[step.technique].score;
    if (score > cap) return 0;
    if (score >= target_score && out->rating < target_score) {
      if (step.technique != target) return 0;
      *at = g;
      *found_step = step;
      out->rating = score;
      out->hardest = step.technique;
      return 2;
    }
    if (score > out->rating) {
      out->rating = score;
      out->hardest = step.technique;
    }
    if (relies_on_uniqueness(step.technique)) out->relies_unique = 1;
    grid_apply(&g, &step);
  }
  out->solved = 1;
  return 1;
}
