// Building a step record: each adder keeps an item once, within the record's fixed arrays.
#include <string.h>

#include "ladder.h"

// Resets and fills the caller's step record, which rungs build up while they test a pattern. This
// call must come before the adders, since they append at the counts it zeroes; calling it again
// drops a failed attempt. Placing and eliminating answer whether anything was added, while the
// explanatory adders drop what does not fit without a word.
void step_begin(LadderStep *out, int technique, int digits) {
  out->technique = technique;
  out->digits = digits;
  out->placed_count = 0;
  out->eliminated_count = 0;
  // The other arrays are read up to their counts, but this one is indexed by cell, so leftover
  // bits would make step_eliminate refuse valid candidates.
  memset(out->eliminated_mask, 0, sizeof out->eliminated_mask);
  out->region_count = 0;
  out->reason_cell_count = 0;
  out->reason_candidate_count = 0;
  out->link_count = 0;
}

int step_place(LadderStep *out, const Grid *g, int cell, int digit) {
  if (g->digit[cell] != 0 || !(g->cand[cell] & (1 << (digit - 1)))) return 0;
  // A second placement in the same cell is refused even with another digit.
  for (int i = 0; i < out->placed_count; i++)
    if (out->placed[i].cell == cell) return 0;
  // At most one placement per cell, so the array of 81 cannot overflow.
  out->placed[out->placed_count++] =
      CellDigit{static_cast<uint8_t>(cell), static_cast<uint8_t>(digit)};
  return 1;
}

// Only the record changes: the grid keeps the candidate. Digit 5 is bit 1 << 4 = 16, and a second
// call for it in the same cell finds that bit set and returns 0.
int step_eliminate(LadderStep *out, const Grid *g, int cell, int digit) {
  int bit = 1 << (digit - 1);
  if (!(g->cand[cell] & bit) || (out->eliminated_mask[cell] & bit)) return 0;
  // Each of the 729 candidates at most once: the array cannot overflow.
  out->eliminated_mask[cell] |= static_cast<uint16_t>(bit);
  out->eliminated[out->eliminated_count++] =
      CellDigit{static_cast<uint8_t>(cell), static_cast<uint8_t>(digit)};
  return 1;
}

// The first call for a unit settles its cover flag; a later one with another flag is ignored.
void step_region(LadderStep *out, int unit, int cover) {
  for (int i = 0; i < out->region_count; i++)
    if (out->regions[i].unit == unit) return;
  if (out->region_count < STEP_MAX_REGIONS)
    out->regions[out->region_count++] =
        StepRegion{static_cast<uint8_t>(unit), static_cast<uint8_t>(cover != 0)};
}

void step_reason_cell(LadderStep *out, int cell) {
  for (int i = 0; i < out->reason_cell_count; i++)
    if (out->reason_cells[i] == cell) return;
  if (out->reason_cell_count < STEP_MAX_REASON_CELLS)
    out->reason_cells[out->reason_cell_count++] = static_cast<uint8_t>(cell);
}

// Cell and digit must both match to count as a repeat, so one cell may appear with several digits.
void step_reason_candidate(LadderStep *out, int cell, int digit) {
  for (int i = 0; i < out->reason_candidate_count; i++)
    if (out->reason_candidates[i].cell == cell && out->reason_candidates[i].digit == digit) return;
  if (out->reason_candidate_count < STEP_MAX_REASON_CANDIDATES)
    out->reason_candidates[out->reason_candidate_count++] =
        CellDigit{static_cast<uint8_t>(cell), static_cast<uint8_t>(digit)};
}

// Links are kept in call order with no check for repeats, so a chain reads from end to end.
void step_link(LadderStep *out, int from_cell, int from_digit, int to_cell, int to_digit,
               int strong) {
  if (out->link_count < STEP_MAX_LINKS)
    out->links[out->link_count++] =
        StepLink{CellDigit{static_cast<uint8_t>(from_cell), static_cast<uint8_t>(from_digit)},
                 CellDigit{static_cast<uint8_t>(to_cell), static_cast<uint8_t>(to_digit)},
                 static_cast<uint8_t>(strong != 0)};
}
