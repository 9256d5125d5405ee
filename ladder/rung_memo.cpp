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

}  // namespace

const GridView &grid_view(const Grid *g) {
  if (last.valid && memcmp(last.cand, g->cand, sizeof last.cand) == 0 &&
      memcmp(last.digit, g->digit, sizeof last.digit) == 0)
    return last.view;
  memcpy(last.cand, g->cand, sizeof last.cand);
  memcpy(last.digit, g->digit, sizeof last.digit);
  last.valid = 1;
  GridView &v = last.view;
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
