/*
 * Builds candidate grids by hand and readies fixture problems for the ladder's tests. Tests start
 * from open_grid and narrow it in place with the helpers after it, which follow up no consequences
 * such as a cell left with one candidate. Fixture lines pass through problem_digits to
 * load_problem, which fills the shared board instead of a Grid.
 */
#include "ladder_test_support.h"

#include <algorithm>
#include <fstream>

#include "board.h"
#include "solver.h"

Grid open_grid() {
  Grid g{};
  // Bit d - 1 stands for digit d, so nine set bits allow 1 to 9.
  for (int c = 0; c < 81; c++) g.cand[c] = 0x1FF;
  return g;
}

void fill(Grid &g, int cell, int digit) {
  g.digit[cell] = static_cast<uint8_t>(digit);
  g.cand[cell] = 0;
  for (int k = 0; k < 20; k++) g.cand[grid_geometry.peers[cell][k]] &= ~(1 << (digit - 1));
}

// Replaces earlier removals too: "37" gives 0x04 | 0x40 = 0x44.
void set_candidates(Grid &g, int cell, const char *digits) {
  g.cand[cell] = 0;
  for (; *digits; digits++) g.cand[cell] |= 1 << (*digits - '1');
}

void keep_places(Grid &g, int unit, int digit, std::initializer_list<int> places) {
  for (int i = 0; i < 9; i++)
    if (std::find(places.begin(), places.end(), i) == places.end())
      g.cand[grid_geometry.unit_cells[unit][i]] &= ~(1 << (digit - 1));
}

namespace {

std::vector<std::pair<int, int>> sorted(const CellDigit *items, int count) {
  std::vector<std::pair<int, int>> v;
  for (int i = 0; i < count; i++) v.push_back({items[i].cell, items[i].digit});
  std::sort(v.begin(), v.end());
  return v;
}

}  // namespace

std::vector<std::pair<int, int>> placements(const LadderStep &s) {
  return sorted(s.placed, s.placed_count);
}

std::vector<std::pair<int, int>> eliminations(const LadderStep &s) {
  return sorted(s.eliminated, s.eliminated_count);
}

std::vector<std::string> fixture_problems(const std::string &name) {
  std::ifstream in(std::string(NUMPLACE_LADDER_FIXTURES) + "/" + name);
  std::vector<std::string> lines;
  // A file that cannot be opened yields an empty list, not a failure.
  for (std::string line; std::getline(in, line);)
    if (line.size() >= 81) lines.push_back(line.substr(0, 81));
  return lines;
}

void problem_digits(const std::string &line, uint8_t digits[81]) {
  for (int c = 0; c < 81; c++)
    digits[c] = line[c] >= '1' && line[c] <= '9' ? static_cast<uint8_t>(line[c] - '0') : 0;
}

void load_problem(const uint8_t digits[81]) {
  // Empty cells are skipped below, so an earlier problem's digits must go first.
  clear_board();
  for (int c = 0; c < 81; c++) {
    if (digits[c] == 0) continue;
    set_digit(grid_column(c), grid_row(c), digits[c]);
    set_origin(grid_column(c), grid_row(c), ORIGIN_GIVEN);
  }
  solver_init();
  ladder_reset();
}
