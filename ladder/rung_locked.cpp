// Locked candidates: where a digit's places in one unit all lie in a second unit, the digit
// goes in that part of the second unit and leaves the rest of it.
#include "rung_memo.h"
#include "rungs.h"

namespace {

// For each unit and another, the first's cells (as bits of its own masks) that lie in the
// second.
struct Meets {
  uint16_t of[GRID_UNITS][GRID_UNITS];
};
constexpr Meets make_meets() {
  Meets m{};
  for (int unit = 0; unit < GRID_UNITS; unit++)
    for (int i = 0; i < 9; i++) {
      const uint8_t *u = grid_geometry.cell_units[grid_geometry.unit_cells[unit][i]];
      for (int k = 0; k < 3; k++)
        m.of[unit][u[k]] = static_cast<uint16_t>(m.of[unit][u[k]] | 1 << i);
    }
  return m;
}
constexpr Meets meets = make_meets();

// The digit's places in unit `base` all lie in unit `cover`: eliminate it from the rest of
// `cover`. Answers 1 when that removes something: when `cover` has places of the digit outside
// `base`, which the masks tell before the step is begun.
int locked(const Grid *g, const GridPlaces *t, LadderStep *out, int technique, int base, int cover,
           int d) {
  int places = t->of[base][d - 1];
  if (places == 0 || (places & ~meets.of[base][cover])) return 0;
  if (!(t->of[cover][d - 1] & ~meets.of[cover][base])) return 0;
  step_begin(out, technique, 1 << (d - 1));
  for (int i = 0; i < 9; i++) {
    int c = grid_geometry.unit_cells[cover][i];
    const uint8_t *u = grid_geometry.cell_units[c];
    if (u[0] != base && u[1] != base && u[2] != base) step_eliminate(out, g, c, d);
  }
  if (!step_found(out)) return 0;
  step_region(out, base, 0);
  step_region(out, cover, 1);
  for (int i = 0; i < 9; i++)
    if (places & (1 << i)) step_reason_candidate(out, grid_geometry.unit_cells[base][i], d);
  return 1;
}

}  // namespace

// Digit by digit, so that the digits before one that makes a step are known to make none.
int rung_pointing(const Grid *g, LadderStep *out) {
  const GridView &v = grid_view(g);
  int skip = barren_digits(DIGIT_RUNG_POINTING, v);
  for (int d = 1; d <= 9; d++) {
    if (skip & (1 << (d - 1))) continue;
    for (int b = 0; b < 9; b++) {
      int cell = grid_geometry.unit_cells[18 + b][0];
      // The block's three rows, then its three columns: only the row and the column of its
      // first place can hold them all (bit 3 * row + column of the block's own masks).
      int places = v.places.of[18 + b][d - 1];
      if (places == 0) continue;
      int row = __builtin_ctz(places) / 3, column = __builtin_ctz(places) % 3, cover[2], n = 0;
      if (!(places & ~(7 << (3 * row)))) cover[n++] = grid_row(cell) + row;
      if (!(places & ~(0111 << column))) cover[n++] = 9 + grid_column(cell) + column;
      for (int j = 0; j < n; j++)
        if (locked(g, &v.places, out, TECH_POINTING, 18 + b, cover[j], d)) {
          note_barren(DIGIT_RUNG_POINTING, v, ((1 << (d - 1)) - 1) & ~skip);
          return 1;
        }
    }
  }
  note_barren(DIGIT_RUNG_POINTING, v, 0x1FF & ~skip);
  return 0;
}

int rung_claiming(const Grid *g, LadderStep *out) {
  const GridView &v = grid_view(g);
  int skip = barren_digits(DIGIT_RUNG_CLAIMING, v);
  for (int d = 1; d <= 9; d++) {
    if (skip & (1 << (d - 1))) continue;
    for (int line = 0; line < 18; line++) {
      // Of the line's three blocks, only the one of its first place can hold them all.
      int places = v.places.of[line][d - 1];
      if (places == 0) continue;
      int j = __builtin_ctz(places) / 3, k = line % 9;
      if (places & ~(7 << (3 * j))) continue;
      int b = line < 9 ? (k / 3) * 3 + j : j * 3 + k / 3;
      if (locked(g, &v.places, out, TECH_CLAIMING, line, 18 + b, d)) {
        note_barren(DIGIT_RUNG_CLAIMING, v, ((1 << (d - 1)) - 1) & ~skip);
        return 1;
      }
    }
  }
  note_barren(DIGIT_RUNG_CLAIMING, v, 0x1FF & ~skip);
  return 0;
}
