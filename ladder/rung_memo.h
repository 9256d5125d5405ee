// What the rungs keep between calls, exact because each rung is a pure function of the grid:
// the places of the grid asked about last (worked out once for many rungs), and for a rung
// whose answer for a digit depends on that digit's places alone, the places it last found
// nothing on, digit by digit, so that it passes over a digit whose places are unchanged.
//
// File-scope state: the ladder runs on one thread (the window's, or a driver process's).
#pragma once

#include "rung_cells.h"
#include "rungs.h"

// A grid's places: of each digit in each unit, and of each digit over the whole grid.
struct GridView {
  GridPlaces places;  // of[unit][digit - 1], as grid_place_table
  Cells digit[9];     // by digit - 1, the cells that have it as a candidate
  int plain;          // 1 when no cell holding a digit has candidates (every grid the ladder makes)
  uint64_t serial;    // a new number each time the view is worked out for a different grid
};
// The view of the grid's candidates as they are now; worked out again only when the grid's
// digits or candidates differ from those of the last call. Valid until the next call.
const GridView &grid_view(const Grid *g);

// The rungs whose answer for a digit depends on nothing but that digit's places.
enum DigitRung {
  DIGIT_RUNG_POINTING,
  DIGIT_RUNG_CLAIMING,
  DIGIT_RUNG_X_WING,
  DIGIT_RUNG_SWORDFISH,
  DIGIT_RUNG_JELLYFISH,
  DIGIT_RUNG_FINNED_X_WING,
  DIGIT_RUNG_FINNED_SWORDFISH,
  DIGIT_RUNG_FINNED_JELLYFISH,
  DIGIT_RUNG_SKYSCRAPER,
  DIGIT_RUNG_TWO_STRING_KITE,
  DIGIT_RUNG_EMPTY_RECTANGLE,
  DIGIT_RUNG_SIMPLE_COLORING,
  DIGIT_RUNG_X_CHAIN,
  DIGIT_RUNG_COUNT
};
// The digits (bit d - 1) for which the rung found nothing on the places they have in the view.
int barren_digits(int rung, const GridView &v);
// Notes that the rung found nothing for these digits (a mask) on their places in the view.
void note_barren(int rung, const GridView &v, int digits);
// Forgets what the rung noted: it then tries every digit again, as on its first call.
void forget_barren(int rung);
// Subsets pass over a unit whose places are those they last found nothing on (naked ones only
// while the grid has just lost candidates since); this forgets those units.
void forget_subsets();
// XY-chains and AIC pass over a grid with the same strong links as the last they found nothing
// on and no candidate it lacked; this forgets that grid.
void forget_chains();
