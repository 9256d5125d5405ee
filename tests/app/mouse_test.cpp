// Mouse presses: editing cells, the hit tests of the grid and the panel, the console line of
// every press in the grid, and the redraw after every press.
#include "app_fixture.h"

#include "test_platform.h"

namespace {

using Mouse = AppTest;

// Press at (x, y) on cell (column, row) holding `old` with `origin`: the digit and origin after.
struct EditCase {
  const char *what;
  int button, old, origin;
  int digit, new_origin;
};

TEST_F(Mouse, ButtonsStepTheDigitAndTypedDigitsBelongToTheProblem) {
  const EditCase cases[] = {
      {"left on empty", BUTTON_LEFT, 0, ORIGIN_NONE, 1, ORIGIN_GIVEN},
      {"left on 4", BUTTON_LEFT, 4, ORIGIN_GIVEN, 5, ORIGIN_GIVEN},
      {"left on 9", BUTTON_LEFT, 9, ORIGIN_GIVEN, 0, ORIGIN_NONE},
      {"right on empty", BUTTON_RIGHT, 0, ORIGIN_NONE, 9, ORIGIN_GIVEN},
      {"right on 1", BUTTON_RIGHT, 1, ORIGIN_GIVEN, 0, ORIGIN_NONE},
      {"middle on 5", BUTTON_MIDDLE, 5, ORIGIN_GIVEN, 0, ORIGIN_NONE},
      {"middle on empty", BUTTON_MIDDLE, 0, ORIGIN_NONE, 0, ORIGIN_NONE},
      {"left on a solver's 3", BUTTON_LEFT, 3, ORIGIN_SOLVED, 4, ORIGIN_GIVEN},
      {"right on a solver's 3", BUTTON_RIGHT, 3, ORIGIN_SOLVED, 2, ORIGIN_GIVEN},
  };
  for (const EditCase &c : cases) {
    clear_board();
    set_digit(4, 6, c.old);
    set_origin(4, 6, c.origin);
    set_mark(4, 6, MARK_EXCLUDED);
    on_mouse_down(16 + 32 * 4 + 5, 48 + 32 * 6 + 30, c.button);
    EXPECT_EQ(get_digit(4, 6), c.digit) << c.what;
    EXPECT_EQ(get_origin(4, 6), c.new_origin) << c.what;
    EXPECT_EQ(get_mark(4, 6), MARK_EXCLUDED) << c.what;  // the mark stays
    EXPECT_EQ(filled_count(), c.digit != 0 ? 1 : 0) << c.what;
  }
}

TEST_F(Mouse, ASolverDigitEditedSurvivesClearingTheSolution) {
  set_digit(0, 0, 7);
  set_origin(0, 0, ORIGIN_SOLVED);
  on_mouse_down(20, 50, BUTTON_LEFT);
  run_command(CMD_CLEAR_SOLUTION);
  EXPECT_EQ(get_digit(0, 0), 8);
}

TEST_F(Mouse, EveryPressInTheGridWritesOneConsoleLine) {
  on_mouse_down(100, 100, BUTTON_LEFT);
  on_mouse_down(100, 100, BUTTON_RIGHT);
  on_mouse_down(303, 335, BUTTON_MIDDLE);  // the last pixel inside the grid
  EXPECT_EQ(console_lines,
            (std::vector<std::string>{"(84,52)->c(2,1) 1 0\n", "(84,52)->c(2,1) 3 1\n",
                                      "(287,287)->c(8,8) 2 0\n"}));
  EXPECT_EQ(filled_count(), 0);
}

TEST_F(Mouse, PressesOnTheGridsOuterLinesAndBesideItChangeNothing) {
  const int points[][2] = {{16, 100},  {304, 100}, {100, 48},  {100, 336}, {15, 100},
                           {305, 100}, {312, 100}, {320, 100}, {100, 40},  {100, 350}};
  set_status("保存成功");
  for (const auto &p : points)
    for (int button = BUTTON_LEFT; button <= BUTTON_RIGHT; button++)
      on_mouse_down(p[0], p[1], button);
  EXPECT_EQ(filled_count(), 0);
  EXPECT_TRUE(console_lines.empty());
  EXPECT_STREQ(status_message, "保存成功");  // no command ran
}

// Which command a left press on the panel runs, seen from its status text.
struct PanelCase {
  int x, y;
  const char *status;  // null: no command
};

TEST_F(Mouse, PanelHitsUseStrictBoundsAndTheLineBelongsToTheButtonBelow) {
  const PanelCase cases[] = {
      {368, 80, "解答を消去しました"},  // the line between buttons 0 and 1
      {321, 49, "問題を消去しました"},  // the first pixel inside button 0
      {415, 79, "問題を消去しました"},  // the last pixel of button 0's row
      {368, 240, "保存成功"},           // button 6
      {368, 48, nullptr},               // the panel's top line
      {320, 60, nullptr},               // its left line
      {416, 60, nullptr},               // its right line
      {368, 336, nullptr},              // below the ninth button
      {368, 350, nullptr},
  };
  for (const PanelCase &c : cases) {
    set_status(nullptr);
    on_mouse_down(c.x, c.y, BUTTON_LEFT);
    if (c.status) {
      EXPECT_STREQ(status_message, c.status) << c.x << "," << c.y;
    } else {
      EXPECT_EQ(status_message, nullptr) << c.x << "," << c.y;
    }
  }
}

TEST_F(Mouse, OnlyTheLeftButtonOnAnEnabledButtonRunsItsCommand) {
  on_mouse_down(368, 64, BUTTON_MIDDLE);  // 問題消去
  on_mouse_down(368, 64, BUTTON_RIGHT);
  EXPECT_EQ(status_message, nullptr);

  on_mouse_down(368, 128, BUTTON_LEFT);  // 開始
  ASSERT_EQ(auto_running, -1);
  on_mouse_down(368, 64, BUTTON_LEFT);   // 問題消去, disabled
  on_mouse_down(368, 224, BUTTON_LEFT);  // 読込, disabled
  EXPECT_EQ(status_message, nullptr);
  // The grid can still be edited while the run is on.
  on_mouse_down(20, 50, BUTTON_LEFT);
  EXPECT_EQ(get_digit(0, 0), 1);
  on_mouse_down(368, 128, BUTTON_LEFT);  // 一時停止
  EXPECT_EQ(auto_running, 0);
}

TEST_F(Mouse, AnyOtherButtonFailsTheAssertionOfMain) {
  EXPECT_DEATH(on_mouse_down(100, 100, 4), "assertion failed: main, line 240");
  EXPECT_DEATH(on_mouse_down(100, 100, 0), "assertion failed: main, line 240");
}

TEST_F(Mouse, EveryPressRedrawsTheScreen) {
  // Something on the shown buffer that the screen does not draw; a redraw removes it.
  set_color(255, 0, 255);
  draw_fill_rect(500, 300, 510, 310);
  ASSERT_EQ(shown_pixel(505, 305), RGB(255, 0, 255));
  on_mouse_down(550, 390, BUTTON_LEFT);  // no hit
  EXPECT_EQ(shown_pixel(505, 305), BLACK);
}

TEST_F(Mouse, PressesPostedToTheWindowReachTheHandler) {
  test_post_button(main_window, BUTTON_LEFT, 1, 100, 100);
  test_post_button(main_window, BUTTON_LEFT, 0, 100, 100);
  run_passes(3);
  EXPECT_EQ(get_digit(2, 1), 1);
  EXPECT_EQ(console_lines, std::vector<std::string>{"(84,52)->c(2,1) 1 0\n"});
  // The window shows the new screen: the cell's background is grey.
  EXPECT_EQ(test_window_pixel(main_window, 16 + 64 + 4, 48 + 32 + 4), GREY);
}

}  // namespace
