// The ladder: the rungs in the order they are tried, by the scores of their techniques.
#include "ladder.h"
#include "rungs.h"

// Hands a grid to each rung in turn and stops at the first that answers 1, so a row's position
// decides which technique gets reported when several would apply. A rung lower down runs only
// after all those above it have answered 0 for the same grid.
const LadderRung ladder_rungs[] = {
    {rung_full_house, "full_house"},
    {rung_hidden_single, "hidden_single"},
    {rung_naked_single, "naked_single"},
    {rung_pointing, "pointing"},
    {rung_claiming, "claiming"},
    {rung_naked_pair, "naked_pair"},
    {rung_x_wing, "x_wing"},
    {rung_hidden_pair, "hidden_pair"},
    {rung_naked_triple, "naked_triple"},
    {rung_swordfish, "swordfish"},
    {rung_hidden_triple, "hidden_triple"},
    // A skyscraper is also a sashimi X-wing: tried first, it keeps its own name.
    {rung_skyscraper, "skyscraper"},
    {rung_finned_x_wing, "finned_x_wing"},
    {rung_two_string_kite, "two_string_kite"},
    {rung_empty_rectangle, "empty_rectangle"},
    {rung_xy_wing, "xy_wing"},
    {rung_xyz_wing, "xyz_wing"},
    {rung_w_wing, "w_wing"},
    {rung_finned_swordfish, "finned_swordfish"},
    {rung_unique_rectangle_1, "unique_rectangle_1"},
    {rung_unique_rectangle_2, "unique_rectangle_2"},
    {rung_unique_rectangle_4, "unique_rectangle_4"},
    {rung_naked_quad, "naked_quad"},
    {rung_jellyfish, "jellyfish"},
    {rung_hidden_quad, "hidden_quad"},
    {rung_finned_jellyfish, "finned_jellyfish"},
    {rung_bug_plus_1, "bug_plus_1"},
    {rung_simple_coloring, "simple_coloring"},
    {rung_x_chain, "x_chain"},
    {rung_xy_chain, "xy_chain"},
    {rung_aic, "aic"},
    {rung_grouped_aic, "grouped_aic"},
    {rung_forcing_chain, "forcing_chain"},
    {rung_forcing_net, "forcing_net"},
};
// Taken from the array itself, so a row added or removed above changes the loop bound with it.
const int ladder_rung_count = sizeof ladder_rungs / sizeof ladder_rungs[0];

// The same `out` goes to each rung, and one that fails may already have begun a step in it (the
// W-wing does before its eliminations come up empty). Its contents therefore mean something only
// when the result is 1.
int ladder_find_in(const Grid *g, LadderStep *out) {
  for (int i = 0; i < ladder_rung_count; i++)
    if (ladder_rungs[i].find(g, out)) return 1;
  return 0;
}
