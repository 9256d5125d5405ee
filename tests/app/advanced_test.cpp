// The advanced rules in the window: the menu's check item, the ladder's step where the basic
// rules are stuck, the candidates drawn in the empty cells and what takes the eliminations back.
#include "app_fixture.h"

#include <string.h>

#include <string>

#include "ladder.h"
#include "search.h"

namespace {

// An expert problem that the basic rules leave stuck; one solution.
const char *const expert =
    "008000900910000643600004081000310090200450000060900020000030000400200560050000030";

std::string menu_text(HMENU menu, UINT position, UINT *id, UINT *state, HMENU *popup) {
  char text[64] = {0};
  MENUITEMINFOA info = {};
  info.cbSize = sizeof info;
  info.fMask = MIIM_STRING | MIIM_ID | MIIM_STATE | MIIM_SUBMENU;
  info.dwTypeData = text;
  info.cch = sizeof text;
  if (!GetMenuItemInfoA(menu, position, TRUE, &info)) return "(none)";
  *id = info.wID;
  *state = info.fState;
  *popup = info.hSubMenu;
  return text;
}

// The pixels of digit d's candidate square in a cell (column x, row y), as candidates.cpp
// places them: 9 pixels a side, two inside the cell's outline.
std::vector<COLORREF> candidate_square(int x, int y, int d) {
  int left = 16 + 32 * x + 2 + 9 * ((d - 1) % 3), top = 48 + 32 * y + 2 + 9 * ((d - 1) / 3);
  std::vector<COLORREF> pixels;
  for (int py = top; py < top + 9; py++)
    for (int px = left; px < left + 9; px++) pixels.push_back(shown_pixel(px, py));
  return pixels;
}

// The status of a run of steps that ended, solved or stuck.
bool finished() {
  return status_message != nullptr &&
         (strcmp(status_message, "解けました") == 0 ||
          strncmp(status_message, "解けません", strlen("解けません")) == 0);
}

int count_of(const std::vector<COLORREF> &pixels, COLORREF color) {
  int n = 0;
  for (COLORREF p : pixels) n += p == color;
  return n;
}

// Text may be smoothed (on Windows): its pixels are then blends of the text's colour and the
// ground's.
bool is_grey(COLORREF p) { return GetRValue(p) == GetGValue(p) && GetGValue(p) == GetBValue(p); }
bool is_red(COLORREF p) {
  return GetRValue(p) > GetGValue(p) + 64 && GetRValue(p) > GetBValue(p) + 64;
}

int count_if(const std::vector<COLORREF> &pixels, bool (*test)(COLORREF)) {
  int n = 0;
  for (COLORREF p : pixels) n += test(p);
  return n;
}

class Advanced : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    static const int installed = install_rules_menu();
    ASSERT_EQ(installed, 0);
    set_rules(false);
  }
  void TearDown() override {
    set_rules(false);
    AppTest::TearDown();
  }
  // Chooses the menu item as a user does, until it shows `on`.
  void set_rules(bool on) {
    if ((check_menu_state() != 0) == on) return;
    PostMessageA(main_window, WM_COMMAND, MENU_CHECK_ITEM, 0);
    run_passes(2);
    ASSERT_EQ(check_menu_state() != 0, on);
  }
  // Presses 次STEP until the ladder makes a step (at most `presses`); the step or null.
  const LadderStep *press_to_ladder_step(int presses) {
    for (int i = 0; i < presses; i++) {
      run_command(CMD_NEXT_STEP);
      if (shown_ladder_step() != nullptr) return shown_ladder_step();
    }
    return nullptr;
  }
};

TEST_F(Advanced, TheMenuFollowsTheRuntimesAndItsItemTogglesItsCheckMark) {
  HMENU bar = GetMenu(main_window);
  UINT id = 99, state = 99;
  HMENU popup = nullptr;
  EXPECT_EQ(menu_text(bar, 0, &id, &state, &popup), "終了(&Q)");
  EXPECT_EQ(menu_text(bar, 1, &id, &state, &popup), "表示(&V)");
  EXPECT_EQ(menu_text(bar, 2, &id, &state, &popup), "手筋(&T)");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(menu_text(popup, 0, &id, &state, &popup), "上級の手筋(&A)");
  EXPECT_EQ(id, static_cast<UINT>(MENU_CHECK_ITEM));
  EXPECT_EQ(state & MFS_CHECKED, 0u);
  EXPECT_EQ(menu_text(bar, 3, &id, &state, &popup), "(none)");
  EXPECT_EQ(install_rules_menu(), -1);  // one menu of the application's

  set_rules(true);
  menu_text(bar, 2, &id, &state, &popup);
  menu_text(popup, 0, &id, &state, &popup);
  EXPECT_NE(state & MFS_CHECKED, 0u);
  set_rules(false);
  menu_text(bar, 2, &id, &state, &popup);
  menu_text(popup, 0, &id, &state, &popup);
  EXPECT_EQ(state & MFS_CHECKED, 0u);
}

// Cell (0,0) of a board with 1 in its row, 2 in its column and 3 in its block: candidates 4..9.
// The menu's choice redraws at once; off, the empty cell is as black as before.
TEST_F(Advanced, EmptyCellsShowTheirCandidatesOnlyWithTheAdvancedRules) {
  std::string board(81, '0');
  board[8] = '1';   // (8,0)
  board[9] = '2';   // (0,1)
  board[10] = '3';  // (1,1)
  put_board(board.c_str());
  render_screen();
  for (int d = 1; d <= 9; d++) EXPECT_EQ(count_of(candidate_square(0, 0, d), BLACK), 81) << d;
  set_rules(true);
  for (int d = 1; d <= 9; d++) {
    std::vector<COLORREF> square = candidate_square(0, 0, d);
    if (d <= 3) {
      EXPECT_EQ(count_of(square, BLACK), 81) << d;
    } else {
      EXPECT_LT(count_of(square, BLACK), 81) << d;
      EXPECT_EQ(count_if(square, is_grey), 81) << d;  // light grey, smoothed or not
    }
  }
  EXPECT_EQ(count_of(candidate_square(8, 0, 1), RGB(200, 200, 200)), 0);  // a filled cell
  set_rules(false);
  for (int d = 1; d <= 9; d++) EXPECT_EQ(count_of(candidate_square(0, 0, d), BLACK), 81) << d;
}

TEST_F(Advanced, BasicRulesStayStuckWhereTheLadderMakesTheStep) {
  put_board(expert);
  for (int i = 0; i < 5000 && !finished(); i++) run_command(CMD_NEXT_STEP);
  EXPECT_STREQ(status_message, "解けません");
  EXPECT_EQ(shown_ladder_step(), nullptr);
  EXPECT_LT(filled_count(), 81);
}

TEST_F(Advanced, ALadderStepIsShownAndItsEliminationsLastUntilAnEdit) {
  set_rules(true);
  put_board(expert);
  const LadderStep *step = press_to_ladder_step(5000);
  ASSERT_NE(step, nullptr);
  render_screen();
  char text[1024];
  ladder_step_text(step, text, sizeof text);
  ASSERT_NE(status_message, nullptr);
  EXPECT_STREQ(status_message, text);
  ASSERT_GT(step->eliminated_count, 0);
  CellDigit gone = step->eliminated[0];
  int x = grid_column(gone.cell), y = grid_row(gone.cell), bit = 1 << (gone.digit - 1);
  EXPECT_EQ(cell_candidates(gone.cell) & bit, 0);
  // The removed candidate is drawn red on white, in its cell marked red.
  std::vector<COLORREF> square = candidate_square(x, y, gone.digit);
  EXPECT_GT(count_of(square, WHITE), 0);
  EXPECT_GT(count_if(square, is_red), 0);
  // Every region the step examined is framed green.
  for (int i = 0; i < step->region_count; i++) {
    int u = step->regions[i].unit, k = grid_unit_index(u);
    int kind = grid_unit_kind(u);
    int left = 16 + 32 * (kind == UNIT_COLUMN ? k : kind == UNIT_ROW ? 0 : block_x0(k));
    int top = 48 + 32 * (kind == UNIT_ROW ? k : kind == UNIT_COLUMN ? 0 : block_y0(k));
    EXPECT_EQ(shown_pixel(left, top), GREEN) << u;
  }

  // The next press leaves the elimination in the candidates, no longer drawn.
  run_command(CMD_NEXT_STEP);
  render_screen();
  EXPECT_EQ(cell_candidates(gone.cell) & bit, 0);
  if (get_digit(x, y) == 0) {
    EXPECT_EQ(count_of(candidate_square(x, y, gone.digit), WHITE), 0);
  }

  // An edit elsewhere takes every elimination back.
  int edited = 0;
  while (edited == gone.cell || get_digit(grid_column(edited), grid_row(edited)) != 0) edited++;
  PostMessageA(main_window, WM_LBUTTONDOWN, 0,
               MAKELPARAM(16 + 32 * grid_column(edited) + 5, 48 + 32 * grid_row(edited) + 5));
  run_passes(2);
  PostMessageA(main_window, WM_MBUTTONDOWN, 0,
               MAKELPARAM(16 + 32 * grid_column(edited) + 5, 48 + 32 * grid_row(edited) + 5));
  run_passes(2);
  EXPECT_EQ(shown_ladder_step(), nullptr);
  if (get_digit(x, y) == 0) {
    EXPECT_NE(cell_candidates(gone.cell) & bit, 0);
  }
}

// Where the runtime draws a link's whole line, between the centres of its two candidates: the
// canvas indexes of its pixels, drawn alone on an empty frame.
std::vector<int> line_alone(const StepLink &l) {
  auto centre = [](CellDigit n, int *x, int *y) {
    *x = 16 + 32 * grid_column(n.cell) + 2 + 9 * ((n.digit - 1) % 3) + 4;
    *y = 48 + 32 * grid_row(n.cell) + 2 + 9 * ((n.digit - 1) / 3) + 4;
  };
  int x1, y1, x2, y2;
  centre(l.from, &x1, &y1);
  centre(l.to, &x2, &y2);
  flip_buffers();
  set_color(255, 255, 255);
  buffer_line(x1, y1, x2, y2);
  flip_buffers();
  std::vector<COLORREF> canvas_now = shown_canvas();
  std::vector<int> lit;
  for (int i = 0; i < static_cast<int>(canvas_now.size()); i++)
    if (canvas_now[i] == WHITE) lit.push_back(i);
  return lit;
}

// A chain's links run between the centres of their candidates: strong ones solid, weak ones
// dashed.
TEST_F(Advanced, AChainsLinksAreLinesStrongOnesSolid) {
  set_rules(true);
  put_board(expert);
  const LadderStep *step = nullptr;
  for (int i = 0; i < 5000 && !finished(); i++) {
    run_command(CMD_NEXT_STEP);
    step = shown_ladder_step();
    if (step != nullptr && step->link_count > 1) break;
  }
  ASSERT_NE(step, nullptr);
  ASSERT_GT(step->link_count, 1);
  render_screen();
  std::vector<COLORREF> screen = shown_canvas();
  const COLORREF orange = RGB(255, 128, 0);
  bool strong_seen = false, weak_seen = false;
  for (int i = 0; i < step->link_count; i++) {
    std::vector<int> line = line_alone(step->links[i]);
    int n = static_cast<int>(line.size()), on_screen = 0;
    for (int k : line) on_screen += screen[k] == orange;
    if (step->links[i].strong) {
      strong_seen = true;
      EXPECT_EQ(on_screen, n) << i;
    } else if (n >= 12) {  // long enough to show its gaps
      weak_seen = true;
      EXPECT_GT(on_screen, 0) << i;
      EXPECT_LT(on_screen, n - 2) << i;
    }
  }
  EXPECT_TRUE(strong_seen);
  EXPECT_TRUE(weak_seen);
}

TEST_F(Advanced, TheAdvancedRulesSolveWhatTheBasicOnesCannot) {
  set_rules(true);
  put_board(expert);
  for (int i = 0; i < 5000 && !finished(); i++) run_command(CMD_NEXT_DIGIT);
  EXPECT_STREQ(status_message, "解けました");
  EXPECT_EQ(ladder_solution_count(), 1);
  // Sound: the digits found are the one solution's.
  uint8_t problem[81], solved[81];
  for (int c = 0; c < 81; c++) problem[c] = static_cast<uint8_t>(expert[c] - '0');
  ASSERT_EQ(search_solutions(problem, 2, solved), 1);
  for (int c = 0; c < 81; c++) EXPECT_EQ(board_digits()[c], '0' + solved[c]) << c;
}

TEST_F(Advanced, StuckWithSeveralSolutionsSaysSo) {
  set_rules(true);
  put_board(stuck_problem);
  for (int i = 0; i < 200 && !finished(); i++) run_command(CMD_NEXT_DIGIT);
  EXPECT_STREQ(status_message, "解けません（解が複数あります）");
  EXPECT_EQ(board_digits(), stuck_end);
}

}  // namespace
