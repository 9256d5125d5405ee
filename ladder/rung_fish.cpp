// Fish: when a digit's places in n rows lie within n columns, each of those columns holds the
// digit in one of those rows, so the columns' other cells lose it (and the same with rows and
// columns swapped). A finned fish has extra places, the fins, all in one block: either a fin
// holds the digit or the fish does, so the cells of the cover lines that also see every fin
// lose it. Sashimi: without its fins, a base line would have one place left.
#include "rung_memo.h"
#include "rung_sets.h"
#include "rungs.h"

namespace {

const int plain_technique[5] = {0, 0, TECH_X_WING, TECH_SWORDFISH, TECH_JELLYFISH};
const int finned_technique[5] = {0, 0, TECH_FINNED_X_WING, TECH_FINNED_SWORDFISH,
                                 TECH_FINNED_JELLYFISH};
const int sashimi_technique[5] = {0, 0, TECH_SASHIMI_X_WING, TECH_SASHIMI_SWORDFISH,
                                  TECH_SASHIMI_JELLYFISH};

// Line `line` (0..8) of the kind: rows are units 0..8, columns 9..17; place bit i of a row is
// column i, of a column row i, so the places of one kind index the lines of the other.
int line_cell(int rows, int line, int i) { return rows ? 9 * line + i : 9 * i + line; }

// Notes the fish's regions and its candidates in the base lines.
void explain(const Grid *g, LadderStep *out, int rows, int base, int cover, int d) {
  int base_unit = rows ? 0 : 9, cover_unit = rows ? 9 : 0;
  for (int line = 0; line < 9; line++)
    if (base & (1 << line)) step_region(out, base_unit + line, 0);
  for (int line = 0; line < 9; line++)
    if (cover & (1 << line)) step_region(out, cover_unit + line, 1);
  for (int line = 0; line < 9; line++) {
    if (!(base & (1 << line))) continue;
    for (int i = 0; i < 9; i++) {
      int c = line_cell(rows, line, i);
      if (g->cand[c] & (1 << (d - 1))) {
        step_reason_cell(out, c);
        step_reason_candidate(out, c, d);
      }
    }
  }
}

int fish(const Grid *g, LadderStep *out, int n, int finned, int rung) {
  const GridView &v = grid_view(g);
  const GridPlaces &t = v.places;
  int skip = barren_digits(rung, v);
  for (int d = 1; d <= 9; d++) {
    if (skip & (1 << (d - 1))) continue;
    for (int rows = 1; rows >= 0; rows--) {
      int cover_unit = rows ? 9 : 0;  // the first unit of the cover lines' kind
      // A base line has at most n places, or n + 3 with fins: the places of its set spread
      // over no more lines than that.
      int places[9], eligible = 0, most = finned ? n + 3 : n;
      for (int line = 0; line < 9; line++) {
        places[line] = t.of[rows ? line : 9 + line][d - 1];
        if (places[line] != 0 && grid_count(places[line]) <= most) eligible |= 1 << line;
      }
      if (grid_count(eligible) < n) continue;
      // The sets of n lines that have the digit, in increasing order, but those whose places
      // spread too far. With fins, the lines of the places outside the fins' band are all
      // cover lines, and the band holds one more: at most n - 1 lie outside it.
      ChosenSets bases;
      chosen_sets(eligible, n, places, most, bases, finned ? n - 1 : 9);
      for (int set = 0; set < bases.count; set++) {
        int base = bases.set[set], all = bases.all[set];
        int spread = grid_count(all);
        if (!finned) {
          if (spread != n) continue;
          // The cover lines' places outside the base lines go, if there are any.
          int gone = 0;
          for (int m = all; m; m &= m - 1) gone |= t.of[cover_unit + __builtin_ctz(m)][d - 1];
          if (!(gone & ~base)) continue;
          step_begin(out, plain_technique[n], 1 << (d - 1));
          for (int other = 0; other < 9; other++)
            if (all & (1 << other))
              for (int line = 0; line < 9; line++)
                if (!(base & (1 << line))) step_eliminate(out, g, line_cell(rows, line, other), d);
          if (!step_found(out)) continue;
          explain(g, out, rows, base, all, d);
          note_barren(rung, v, ((1 << (d - 1)) - 1) & ~skip);
          return 1;
        }
        // The fins lie in one block, so in at most three lines of the other kind.
        if (spread <= n || spread > n + 3) continue;
        // The cover is n of the places' lines, the rest of them the fins' lines, all in one
        // band: each band's sets of as many lines in turn, from the highest band down and each
        // from its highest set, so that the covers come in increasing order.
        for (int band = 0x1C0; band; band >>= 3) {
          int lines = all & band;
          // The fins' lines and at least one cover line.
          if (grid_count(lines) <= spread - n) continue;
          for (int fin_lines = lines; fin_lines; fin_lines = (fin_lines - 1) & lines) {
            if (grid_count(fin_lines) != spread - n) continue;
            int cover = all & ~fin_lines;
            // Only cover lines through the fins' block can lose the digit.
            if (!(cover & band)) continue;
            // Every base line keeps a place in the cover.
            int fin_base = 0, ok = 1, sashimi = 0;  // fin_base: the base lines with fins
            for (int m = base; m && ok; m &= m - 1) {
              int line = __builtin_ctz(m);
              int body = grid_count(places[line] & cover);
              if (body == 0) ok = 0;
              if (places[line] & ~cover) {
                fin_base |= 1 << line;
                if (body == 1) sashimi = 1;
              }
            }
            if (!ok) continue;
            // The fins share one block: their base lines lie in one band, as their lines of
            // the other kind do.
            int base_third = __builtin_ctz(fin_base) / 3, other_third = __builtin_ctz(band) / 3;
            if (fin_base & ~(7 << (3 * base_third))) continue;
            int block = rows ? 3 * base_third + other_third : 3 * other_third + base_third;
            // The cover lines' places in the block, outside the base lines, go, if there are
            // any: the block's cover lines are those of the fins' band.
            int gone = 0;
            for (int m = cover & band; m; m &= m - 1)
              gone |= t.of[cover_unit + __builtin_ctz(m)][d - 1];
            if (!(gone & 7 << (3 * base_third) & ~base)) continue;
            step_begin(out, sashimi ? sashimi_technique[n] : finned_technique[n], 1 << (d - 1));
            for (int other = 0; other < 9; other++)
              if (cover & (1 << other))
                for (int line = 0; line < 9; line++) {
                  int c = line_cell(rows, line, other);
                  if (!(base & (1 << line)) && grid_block(c) == block) step_eliminate(out, g, c, d);
                }
            if (!step_found(out)) continue;
            explain(g, out, rows, base, cover, d);
            note_barren(rung, v, ((1 << (d - 1)) - 1) & ~skip);
            return 1;
          }
        }
      }
    }
  }
  note_barren(rung, v, 0x1FF & ~skip);
  return 0;
}

}  // namespace

int rung_x_wing(const Grid *g, LadderStep *out) { return fish(g, out, 2, 0, DIGIT_RUNG_X_WING); }
int rung_swordfish(const Grid *g, LadderStep *out) {
  return fish(g, out, 3, 0, DIGIT_RUNG_SWORDFISH);
}
int rung_jellyfish(const Grid *g, LadderStep *out) {
  return fish(g, out, 4, 0, DIGIT_RUNG_JELLYFISH);
}
int rung_finned_x_wing(const Grid *g, LadderStep *out) {
  return fish(g, out, 2, 1, DIGIT_RUNG_FINNED_X_WING);
}
int rung_finned_swordfish(const Grid *g, LadderStep *out) {
  return fish(g, out, 3, 1, DIGIT_RUNG_FINNED_SWORDFISH);
}
int rung_finned_jellyfish(const Grid *g, LadderStep *out) {
  return fish(g, out, 4, 1, DIGIT_RUNG_FINNED_JELLYFISH);
}
