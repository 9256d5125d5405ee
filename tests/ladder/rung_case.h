// A rung over a small position built by hand: the technique it must find there (or none), and
// exactly the placements and eliminations it must make. Shared by the tables of the pattern,
// wing and uniqueness rungs.
#pragma once

#include <functional>
#include <initializer_list>
#include <ostream>
#include <utility>
#include <vector>

#include "ladder.h"

using Pairs = std::vector<std::pair<int, int>>;

struct RungCase {
  const char *name;
  Rung rung;
  std::function<Grid()> position;
  int technique;  // -1: the rung must find nothing
  Pairs placed;
  Pairs eliminated;
  const char *text = nullptr;   // the step's text, when the case checks it
  const char *links = nullptr;  // a chain's links in order, 'S' strong and 'W' weak
};

// Runs the case's rung on its position and checks what it found against the case; a chain's
// links must follow one another, each from where the last one ended.
void check_rung_case(const RungCase &c);
// (cell, digit) for each cell, sorted, as placements() and eliminations() give them.
Pairs cells_digit(std::initializer_list<int> cells, int digit);
// A grid of filled cells (their digits of no account) but for `cells`, with `candidates` each.
Grid filled_grid_but(std::initializer_list<std::pair<int, const char *>> cells);
// The name of a case for gtest: its name with every other character than a letter or digit '_'.
std::string rung_case_name(const char *name);

inline void PrintTo(const RungCase &c, std::ostream *os) { *os << c.name; }
