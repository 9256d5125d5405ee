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
