// The text of a step, as the status line and the trace show it, for steps that the rungs make
// on small positions, and within the buffer it is given.
#include <gtest/gtest.h>

#include <string.h>

#include <functional>
#include <string>

#include "ladder.h"
#include "ladder_test_support.h"
#include "rungs.h"

namespace {

// The returned length must equal strlen of the text, so it counts CP932 bytes without the
// terminator.
std::string text_of(const LadderStep &step) {
  char text[1024];
  int n = ladder_step_text(&step, text, sizeof text);
  EXPECT_EQ(n, static_cast<int>(strlen(text)));
  return text;
}

// The position is a function, so each case builds its own grid just before its rung runs on it.
struct TextCase {
  Rung rung;
  std::function<Grid()> position;
  const char *text;
};

// Rows, columns, blocks and cells in the texts count from 0, and a cell is written (column,row).
TEST(StepText, SaysTheTechniqueWhatItExaminedAndWhatItDid) {
  const TextCase cases[] = {
      {rung_x_wing,
       [] {
         Grid g = open_grid();
         keep_places(g, row_unit(2), 5, {3, 7});
         keep_places(g, row_unit(6), 5, {3, 7});
         return g;
       },
       "Xウィング: 数字5 行2と行6 → 列3と列7から除外"},
      {rung_full_house,
       [] {
         Grid g = open_grid();
         // Rows 0 to 2 get 1 to 3 and rows 4 to 8 get 4 to 8, which leaves 9 for row 3.
         for (int y = 0; y < 9; y++)
           if (y != 3) fill(g, at(4, y), y < 3 ? y + 1 : y);
         return g;
       },
       "フルハウス: 列4 → セル(4,3)は9"},
      {rung_hidden_single,
       [] {
         Grid g = open_grid();
         // Place 1 of block 4 is cell (4,3).
         keep_places(g, block_unit(4), 5, {1});
         return g;
       },
       "ヒドゥンシングル: 数字5 ブロック4 → セル(4,3)は5"},
      {rung_naked_single,
       [] {
         Grid g = open_grid();
         set_candidates(g, at(2, 7), "8");
         return g;
       },
       "ネイキッドシングル: セル(2,7)は8"},
      {rung_pointing,
       [] {
         Grid g = open_grid();
         keep_places(g, block_unit(0), 5, {0, 1});
         return g;
       },
       "ポインティング: 数字5 ブロック0 → 行0から除外"},
      {rung_naked_pair,
       [] {
         Grid g = open_grid();
         // The two cells lie in blocks 0 and 1, so row 2 is the only unit they share.
         set_candidates(g, at(1, 2), "37");
         set_candidates(g, at(4, 2), "37");
         return g;
       },
       "ネイキッドペア: 数字3と7 セル(1,2)とセル(4,2) → 行2から除外"},
      {rung_hidden_pair,
       [] {
         Grid g = open_grid();
         keep_places(g, row_unit(0), 3, {0, 4});
         keep_places(g, row_unit(0), 7, {0, 4});
         return g;
       },
       "ヒドゥンペア: 数字3と7 行0 → セル(0,0)とセル(4,0)から数字1と2と4と5と6と8と9を除外"},
      {rung_finned_x_wing,
       [] {
         Grid g = open_grid();
         keep_places(g, row_unit(2), 5, {3, 7});
         // Place 8 is the fin, cell (8,6): only cells of column 7 that also share block 8 with it
         // lose the 5.
         keep_places(g, row_unit(6), 5, {3, 7, 8});
         return g;
       },
       "フィン付きXウィング: 数字5 行2と行6 → セル(7,7)とセル(7,8)から除外"},
  };
  for (const TextCase &c : cases) {
    Grid g = c.position();
    LadderStep step;
    ASSERT_EQ(c.rung(&g, &step), 1) << c.text;
    EXPECT_EQ(text_of(step), c.text);
  }
}

TEST(StepText, ManyCellsAreCutShortAndTheBufferIsKept) {
  Grid g = open_grid();
  keep_places(g, row_unit(2), 5, {3, 7});
  keep_places(g, row_unit(6), 5, {3, 7});
  LadderStep step;
  ASSERT_EQ(rung_x_wing(&g, &step), 1);
  // A technique that does not name its cover units lists at most six cells.
  step.technique = TECH_X_CHAIN;
  // With no units or reason cells, the text goes from the digit straight to the eliminations.
  // Columns 3 and 7 lose the 5 in seven rows each, 14 cells, so the list is cut.
  step.region_count = 0;
  step.reason_cell_count = 0;
  EXPECT_EQ(text_of(step),
            "Xチェーン: 数字5 → セル(3,0)とセル(3,1)とセル(3,3)とセル(3,4)とセル(3,5)とセル(3,7)"
            "ほかから除外");
  // A short buffer ends the text at a whole character: "Xチェ" is 5 bytes in CP932.
  char small[8];
  // The filler shows which bytes a call leaves alone.
  memset(small, 'z', sizeof small);
  EXPECT_EQ(ladder_step_text(&step, small, 6), 5);
  EXPECT_EQ(std::string(small), "Xチェ");
  EXPECT_EQ(small[6], 'z');
  // Four bytes fit beside the terminator, but "Xチ" takes 3 and the next character needs 2.
  EXPECT_EQ(ladder_step_text(&step, small, 5), 3);
  EXPECT_EQ(std::string(small), "Xチ");
  // Size 0 writes nothing, not even a terminator, so the earlier X stays.
  EXPECT_EQ(ladder_step_text(&step, small, 0), 0);
  EXPECT_EQ(small[0], 'X');
}

}  // namespace
