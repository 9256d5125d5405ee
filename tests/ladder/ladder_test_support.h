// Helpers shared by the ladder's tests: small candidate positions built by hand, problems from
// the fixture files, and loading a problem onto the board.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "ladder.h"

// Cell (column x, row y) in the ladder's numbering.
inline int at(int x, int y) { return 9 * y + x; }

// A grid with every cell empty and every digit a candidate.
Grid open_grid();
// Fills the cell and takes the digit from its peers' candidates.
void fill(Grid &g, int cell, int digit);
// The cell's candidates become exactly the digits of `digits` ("37").
void set_candidates(Grid &g, int cell, const char *digits);
// Removes `digit` from every cell of the unit but those given by their number in the unit.
void keep_places(Grid &g, int unit, int digit, std::initializer_list<int> places);

// Units by kind and number.
inline int row_unit(int y) { return y; }
inline int column_unit(int x) { return 9 + x; }
inline int block_unit(int bn) { return 18 + bn; }

// A step's placements or eliminations as sorted (cell, digit) pairs, for comparing.
std::vector<std::pair<int, int>> placements(const LadderStep &s);
std::vector<std::pair<int, int>> eliminations(const LadderStep &s);

// The problems of a fixture file (one line of 81 characters each, '.' or '0' empty).
std::vector<std::string> fixture_problems(const std::string &name);
// The digits of a problem line.
void problem_digits(const std::string &line, uint8_t digits[81]);
// Puts the problem on the board as givens and starts the solver and the ladder afresh.
void load_problem(const uint8_t digits[81]);
