// The rungs' memory between calls: the last grid's view, and each per-digit rung's places
// where it found nothing.
#include "rung_memo.h"

#include <string.h>

namespace {

struct LastGrid {
  int valid;
  uint8_t digit[81];
  uint16_t cand[81];
  GridView view;
};
LastGrid last;

// For each digit, the places it last found nothing on; a digit's bit in `known` once noted.
struct Barren {
  int known;
  Cells places[9];
};
Barren barren[DIGIT_RUNG_COUNT];

// The 81 cells of one digit's places, from its places in the nine rows.
Cells digit_cells(const GridPlaces &t, int d) {
  uint64_t lo = 0;
  for (int r = 0; r < 7; r++) lo |= static_cast<uint64_t>(t.of[r][d]) << (9 * r);
  // Row 7 holds cells 63..71: its first in the low word, the rest in the high one.
  uint64_t row7 = t.of[7][d], row8 = t.of[8][d];
  lo |= (row7 & 1) << 63;
  return Cells{lo, (row7 >> 1) | (row8 << 8)};
}

// A cell's place (bit) in its row, its column and its block, as grid_geometry numbers them.
int place_in_unit(int cell, int k) {
  int row = grid_row(cell), column = grid_column(cell);
  return k == 0 ? column : k == 1 ? row : (row % 3) * 3 + column % 3;
}

// Moves the view from the last grid's candidates to the grid's, the digits that one changed
// cell gained or lost flipped in its three units and in the digits' cells.
void flip_changed(GridView &v, int cell, int changed) {
  for (int m = changed; m; m &= m - 1) {
    int d = __builtin_ctz(m);
    for (int k = 0; k < 3; k++)
      v.places.of[grid_geometry.cell_units[cell][k]][d] ^=
          static_cast<uint16_t>(1 << place_in_unit(cell, k));
    Cells bit = cells_of(cell);
    v.digit[d] = Cells{v.digit[d].lo ^ bit.lo, v.digit[d].hi ^ bit.hi};
  }
}

}  // namespace

const GridView &grid_view(const Grid *g) {
  GridView &v = last.view;
  if (last.valid) {
    if (memcmp(last.cand, g->cand, sizeof last.cand) == 0 &&
        memcmp(last.digit, g->digit, sizeof last.digit) == 0)
      return v;
    // A grid a step or two on from the last differs in a few cells: the view follows them
    // there, and is worked out afresh for one that differs in many.
    int changed[81], count = 0;
    for (int c = 0; c < 81; c++)
      if (last.cand[c] != g->cand[c] || last.digit[c] != g->digit[c]) changed[count++] = c;
    if (count <= 24) {
      for (int i = 0; i < count; i++) {
        int c = changed[i];
        flip_changed(v, c, last.cand[c] ^ g->cand[c]);
        last.cand[c] = g->cand[c];
        last.digit[c] = g->digit[c];
      }
      v.plain = 1;
      for (int c = 0; c < 81; c++)
        if (g->digit[c] != 0 && g->cand[c] != 0) v.plain = 0;
      v.serial++;
      return v;
    }
  }
  memcpy(last.cand, g->cand, sizeof last.cand);
  memcpy(last.digit, g->digit, sizeof last.digit);
  last.valid = 1;
  grid_place_table(g, &v.places);
  for (int d = 0; d < 9; d++) v.digit[d] = digit_cells(v.places, d);
  v.plain = 1;
  for (int c = 0; c < 81; c++)
    if (g->digit[c] != 0 && g->cand[c] != 0) v.plain = 0;
  v.serial++;
  return v;
}

int barren_digits(int rung, const GridView &v) {
  // A filled cell with candidates is no grid of the ladder's; a rung may read the digits there.
  if (!v.plain) return 0;
  const Barren &b = barren[rung];
  int digits = 0;
  for (int d = 0; d < 9; d++)
    if (((b.known >> d) & 1) && cells_equal(b.places[d], v.digit[d])) digits |= 1 << d;
  return digits;
}

void note_barren(int rung, const GridView &v, int digits) {
  if (!v.plain) return;
  Barren &b = barren[rung];
  for (int d = 0; d < 9; d++)
    if ((digits >> d) & 1) b.places[d] = v.digit[d];
  b.known |= digits;
}

void forget_barren(int rung) { barren[rung].known = 0; }
