/*
 * Runs one table case: it builds the grid, calls the rung and compares the step's technique,
 * cells, text and links with those expected. The helpers after it build expected pairs, nearly
 * filled grids and test names for the tables.
 */
#include "rung_case.h"

#include <gtest/gtest.h>

#include <string.h>

#include <algorithm>
#include <string>

#include "ladder_test_support.h"

void check_rung_case(const RungCase &c) {
  Grid g = c.position();
  LadderStep step;
  int found = c.rung(&g, &step);
  if (c.technique < 0) {
    EXPECT_EQ(found, 0);
    return;
  }
  // A fatal check leaves this function, so the step is not read when nothing was found.
  ASSERT_EQ(found, 1);
  EXPECT_STREQ(technique_info[step.technique].id, technique_info[c.technique].id);
  EXPECT_EQ(placements(step), c.placed);
  EXPECT_EQ(eliminations(step), c.eliminated);
  // The step shows what it reasons from, and never reasons from what it removes.
  EXPECT_GT(step.reason_cell_count, 0);
  for (int i = 0; i < step.reason_candidate_count; i++) {
    const CellDigit &r = step.reason_candidates[i];
    EXPECT_TRUE(g.cand[r.cell] & (1 << (r.digit - 1))) << "reasons from a lost candidate";
    EXPECT_FALSE(step.eliminated_mask[r.cell] & (1 << (r.digit - 1)))
        << "reasons from the candidate it removes";
  }
  if (c.text) {
    char text[1024];
    ladder_step_text(&step, text, sizeof text);
    EXPECT_STREQ(text, c.text);
  }
  if (c.links) {
    std::string kinds;
    for (int i = 0; i < step.link_count; i++) {
      const StepLink &l = step.links[i];
      kinds += l.strong ? 'S' : 'W';
      if (i > 0) {
        const CellDigit &last = step.links[i - 1].to;
        EXPECT_TRUE(l.from.cell == last.cell && l.from.digit == last.digit) << "link " << i;
      }
    }
    EXPECT_EQ(kinds, c.links);
  }
}

Pairs cells_digit(std::initializer_list<int> cells, int digit) {
  Pairs v;
  for (int c : cells) v.push_back({c, digit});
  // Vectors compare in order, so sorting lets a case list its cells in any order.
  std::sort(v.begin(), v.end());
  return v;
}

Grid filled_grid_but(std::initializer_list<std::pair<int, const char *>> cells) {
  // Zeroed first, so the filled cells hold no candidates.
  Grid g{};
  // Digits repeat down each column: cell 10 gets 1 + 10 % 9 = 2, as cell 1 does.
  for (int c = 0; c < 81; c++) g.digit[c] = static_cast<uint8_t>(1 + c % 9);
  for (const auto &cell : cells) {
    g.digit[cell.first] = 0;
    set_candidates(g, cell.first, cell.second);
  }
  return g;
}

std::string rung_case_name(const char *name) {
  std::string s;
  // The cast keeps isalnum defined for bytes above 127; "x-chain" becomes "x_chain".
  for (const char *p = name; *p; p++) s += isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return s;
}
