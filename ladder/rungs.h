// The rungs of the ladder, each in a file of its own (rung_*.cpp), listed in the order of
// rung_table.cpp. Each is a Rung (ladder.h): a pure function of the grid that answers 1 with
// the step it found.
#pragma once

#include "ladder.h"

// rung_singles.cpp: the last empty cell of a unit, a digit with one place in a unit, a cell
// with one candidate.
int rung_full_house(const Grid *g, LadderStep *out);
int rung_hidden_single(const Grid *g, LadderStep *out);
int rung_naked_single(const Grid *g, LadderStep *out);

// rung_locked.cpp: a block's places of a digit on one line (pointing), a line's in one block
// (claiming).
int rung_pointing(const Grid *g, LadderStep *out);
int rung_claiming(const Grid *g, LadderStep *out);

// rung_subsets.cpp: n cells of a unit holding only n digits (naked), n digits of a unit with
// only n places (hidden).
int rung_naked_pair(const Grid *g, LadderStep *out);
int rung_naked_triple(const Grid *g, LadderStep *out);
int rung_naked_quad(const Grid *g, LadderStep *out);
int rung_hidden_pair(const Grid *g, LadderStep *out);
int rung_hidden_triple(const Grid *g, LadderStep *out);
int rung_hidden_quad(const Grid *g, LadderStep *out);

// rung_fish.cpp: a digit's places in n rows within n columns (or the other way round), and
// the finned and sashimi forms with extra places (fins) in one block.
int rung_x_wing(const Grid *g, LadderStep *out);
int rung_swordfish(const Grid *g, LadderStep *out);
int rung_jellyfish(const Grid *g, LadderStep *out);
int rung_finned_x_wing(const Grid *g, LadderStep *out);
int rung_finned_swordfish(const Grid *g, LadderStep *out);
int rung_finned_jellyfish(const Grid *g, LadderStep *out);

// rung_single_digit.cpp: chains of one digit over two strong links: two parallel lines
// (skyscraper), a row and a column meeting in a block (two-string kite), a block's cross and
// a line (empty rectangle).
int rung_skyscraper(const Grid *g, LadderStep *out);
int rung_two_string_kite(const Grid *g, LadderStep *out);
int rung_empty_rectangle(const Grid *g, LadderStep *out);

// rung_wings.cpp: a pivot and two pincers (XY-wing, XYZ-wing), two equal pairs joined by a
// strong link (W-wing).
int rung_xy_wing(const Grid *g, LadderStep *out);
int rung_xyz_wing(const Grid *g, LadderStep *out);
int rung_w_wing(const Grid *g, LadderStep *out);

// rung_unique.cpp: patterns that would give two solutions, for a puzzle known to have one:
// unique rectangles of types 1, 2 and 4, and BUG+1.
int rung_unique_rectangle_1(const Grid *g, LadderStep *out);
int rung_unique_rectangle_2(const Grid *g, LadderStep *out);
int rung_unique_rectangle_4(const Grid *g, LadderStep *out);
int rung_bug_plus_1(const Grid *g, LadderStep *out);

// rung_coloring.cpp: a digit's conjugate pairs coloured alternately in clusters; a colour that
// meets itself is false, a cell that sees both colours loses the digit.
int rung_simple_coloring(const Grid *g, LadderStep *out);

// rung_chains.cpp: alternating inference chains (strong and weak links in turn) whose ends rule
// out what sees both: of one digit (X-chain), over two-digit cells (XY-chain), of any links
// (AIC), and with a digit's places in a block and line as one node (grouped AIC).
int rung_x_chain(const Grid *g, LadderStep *out);
int rung_xy_chain(const Grid *g, LadderStep *out);
int rung_aic(const Grid *g, LadderStep *out);
int rung_grouped_aic(const Grid *g, LadderStep *out);

// rung_forcing.cpp: assumptions followed to a contradiction, or all branches of a cell's
// candidates or a digit's places in a unit to one conclusion: with singles (forcing chain),
// and with the easier rungs and nested chains (forcing net, for a puzzle known to have one
// solution).
int rung_forcing_chain(const Grid *g, LadderStep *out);
int rung_forcing_net(const Grid *g, LadderStep *out);
