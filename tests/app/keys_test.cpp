// The keyboard, the clipboard and conflicts: each key on the cursor cell, the cursor's frame
// (drawn only once a key was used on the board), paste and copy through the system's clipboard
// calls, the red of a repeated digit, and the problem file named at the start.
#include <string.h>

#include "app_fixture.h"

#include "test_platform.h"

namespace {

using Keys = AppTest;

std::string clipboard() {
  std::string text = "<none>";
  if (!OpenClipboard(main_window)) return "<not opened>";
  HANDLE data = GetClipboardData(CF_TEXT);
  if (data) {
    text = static_cast<const char *>(GlobalLock(data));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text;
}

// The top-left pixel of the cursor's frame in cell (column, row).
COLORREF frame_pixel(int column, int row) {
  return shown_pixel(16 + 32 * column + 2, 48 + 32 * row + 2);
}

TEST_F(Keys, MovesWrapWithinTheRowOrColumn) {
  struct Case {
    const char *what;
    int code, column, row;  // the cursor after the key, from where the one before left it
  } cases[] = {
      {"left wraps to the row's end", KEY_LEFT, 8, 0},
      {"right wraps to the row's start", KEY_RIGHT, 0, 0},
      {"up wraps to the column's end", KEY_UP, 0, 8},
      {"down wraps to the column's start", KEY_DOWN, 0, 0},
      {"l", 'l', 1, 0},
      {"j", 'j', 1, 1},
      {"h", 'h', 0, 1},
      {"k", 'k', 0, 0},
      {"End", KEY_END, 8, 0},
      {"Home", KEY_HOME, 0, 0},
      {"Escape moves nothing", KEY_ESCAPE, 0, 0},
  };
  EXPECT_EQ(cursor_cell(), 0);
  for (const Case &c : cases) {
    on_key_press(c.code, 0);
    EXPECT_EQ(cursor_cell(), 9 * c.row + c.column) << c.what;
  }
  on_key_press(KEY_DOWN, KEY_CTRL_HELD);  // Ctrl with another key does nothing
  EXPECT_EQ(cursor_cell(), 0);
}

TEST_F(Keys, DigitsEditTheCursorCellAsAClickWould) {
  struct Case {
    const char *what;
    int code, old, old_origin, digit, origin;
  } cases[] = {
      {"7 on empty", '7', 0, ORIGIN_NONE, 7, ORIGIN_GIVEN},
      {"1 over a solver's 3", '1', 3, ORIGIN_SOLVED, 1, ORIGIN_GIVEN},
      {"9 over a given 2", '9', 2, ORIGIN_GIVEN, 9, ORIGIN_GIVEN},
      {"0 empties", '0', 5, ORIGIN_GIVEN, 0, ORIGIN_NONE},
      {"Delete empties", KEY_DELETE, 5, ORIGIN_SOLVED, 0, ORIGIN_NONE},
      {"BackSpace empties", KEY_BACKSPACE, 5, ORIGIN_GIVEN, 0, ORIGIN_NONE},
      {"space empties", KEY_SPACE, 5, ORIGIN_GIVEN, 0, ORIGIN_NONE},
      {"a letter changes nothing", 'q', 5, ORIGIN_GIVEN, 5, ORIGIN_GIVEN},
  };
  on_key_press(KEY_RIGHT, 0);
  on_key_press(KEY_DOWN, 0);  // cell (1, 1)
  for (const Case &c : cases) {
    clear_board();
    set_digit(1, 1, c.old);
    set_origin(1, 1, c.old_origin);
    on_key_press(c.code, 0);
    EXPECT_EQ(get_digit(1, 1), c.digit) << c.what;
    EXPECT_EQ(get_origin(1, 1), c.origin) << c.what;
    EXPECT_EQ(filled_count(), c.digit ? 1 : 0) << c.what;
  }
  // Through the window: the keypad's digits too.
  test_post_key(main_window, VK_NUMPAD4, 1);
  test_post_key(main_window, VK_NUMPAD4, 0);
  run_passes(3);
  EXPECT_EQ(get_digit(1, 1), 4);
}

TEST_F(Keys, TheCursorIsDrawnOnlyOnceTheKeyboardWasUsed) {
  std::vector<COLORREF> first = shown_canvas();
  // A click moves the cursor but draws nothing new: the mouse user's screen is the same.
  on_mouse_down(16 + 32 * 4 + 5, 48 + 32 * 3 + 5, BUTTON_MIDDLE);
  EXPECT_EQ(cursor_cell(), 9 * 3 + 4);
  EXPECT_TRUE(shown_canvas() == first);
  on_key_press('x', 0);  // no key of the board
  EXPECT_TRUE(shown_canvas() == first);

  on_key_press(KEY_RIGHT, 0);
  EXPECT_EQ(frame_pixel(5, 3), CURSOR);
  EXPECT_EQ(shown_pixel(16 + 32 * 5 + 3, 48 + 32 * 3 + 16), CURSOR);
  EXPECT_EQ(shown_pixel(16 + 32 * 5 + 4, 48 + 32 * 3 + 16), BLACK);  // inside the frame
  EXPECT_EQ(frame_pixel(4, 3), BLACK);
  // Only the cursor's cell differs from the screen without it.
  std::vector<COLORREF> now = shown_canvas();
  for (int y = 0; y < 400; y++) {
    for (int x = 0; x < 600; x++) {
      bool in_cell = x > 16 + 32 * 5 && x < 16 + 32 * 6 && y > 48 + 32 * 3 && y < 48 + 32 * 4;
      if (!in_cell) {
        ASSERT_EQ(now[600 * y + x], first[600 * y + x]) << x << "," << y;
      }
    }
  }
  // The colour is none that the screen uses otherwise.
  for (COLORREF c : first) ASSERT_NE(c, CURSOR);
}

TEST_F(Keys, OnlyEscapeWorksDuringTheAutomaticRunAndPausesIt) {
  put_board(stuck_problem);
  run_command(CMD_AUTO_RUN);
  ASSERT_TRUE(auto_running);
  std::string before = board_digits();
  for (int code : {static_cast<int>('5'), KEY_RIGHT, KEY_DELETE}) on_key_press(code, 0);
  on_key_press('v', KEY_CTRL_HELD);
  EXPECT_EQ(board_digits(), before);
  EXPECT_EQ(cursor_cell(), 0);
  on_key_press(KEY_ESCAPE, 0);
  EXPECT_FALSE(auto_running);
  EXPECT_STREQ(buttons[CMD_AUTO_RUN].label, "開始");
  on_key_press(KEY_ESCAPE, 0);  // not running: Escape starts nothing
  EXPECT_FALSE(auto_running);
}

TEST_F(Keys, PasteLoadsAProblemOrChangesNothing) {
  const std::string line =
      "..3.2.6..9..3.5..1..18.64....81.29..7.......8..67.82....26.95..8..2.3..9..5.1.3..";
  std::string grid;
  for (int r = 0; r < 9; r++) grid += line.substr(9 * r, 9) + "\r\n";
  struct Case {
    const char *what;
    std::string text;
  } good[] = {{"the one-line form", line}, {"a grid", grid}};
  for (const Case &c : good) {
    put_board(stuck_problem);
    run_command(CMD_NEXT_STEP);
    put_clipboard(c.text.c_str());
    on_key_press('v', KEY_CTRL_HELD);
    std::string expected = line;
    for (char &ch : expected)
      if (ch == '.') ch = '0';
    EXPECT_EQ(board_digits(), expected) << c.what;
    EXPECT_EQ(get_origin(2, 0), ORIGIN_GIVEN) << c.what;
    EXPECT_STREQ(status_message, "貼り付けました") << c.what;
    EXPECT_EQ(get_step_count(), 0) << c.what;  // the solver starts again
  }
  // The own format, as "読込" reads it.
  std::string own = "5";
  for (int n = 1; n < 80; n++) own += n % 9 == 0 ? "\n0" : " 0";
  put_clipboard((own + " 1\n").c_str());
  on_key_press('v', KEY_CTRL_HELD);
  EXPECT_EQ(get_digit(0, 0), 5);
  EXPECT_EQ(get_digit(8, 8), 1);
  EXPECT_EQ(filled_count(), 2);

  for (const char *bad : {"", "hello", "..3.2.6..\n", "123"}) {
    put_board(stuck_problem);
    std::string before = board_digits();
    put_clipboard(bad);
    on_key_press('v', KEY_CTRL_HELD);
    EXPECT_EQ(board_digits(), before) << bad;
    EXPECT_EQ(get_origin(0, 0), ORIGIN_GIVEN) << bad;
    EXPECT_STREQ(status_message, "貼り付け失敗") << bad;
  }
}

TEST_F(Keys, CopyPutsTheBoardAsOneLine) {
  put_board(stuck_problem);
  set_digit(2, 0, 4);
  set_origin(2, 0, ORIGIN_SOLVED);
  const char *status_before = status_message;
  on_key_press('c', KEY_CTRL_HELD);
  std::string expected = stuck_problem;
  expected[2] = '4';
  for (char &ch : expected)
    if (ch == '0') ch = '.';
  EXPECT_EQ(clipboard(), expected);
  EXPECT_EQ(status_message, status_before);
  // What was copied pastes back the same.
  clear_board();
  on_key_press('v', KEY_CTRL_HELD);
  EXPECT_EQ(board_digits().substr(0, 9), "864015279");
}

TEST_F(Keys, ARepeatedDigitIsRedInBothCellsAndOnlyThen) {
  // Cell (column, row): the top-left pixel of its digit's stem, found from an 8 x 16 "1".
  auto digit_has = [](int column, int row, COLORREF colour) {
    for (int y = 0; y < 16; y++)
      for (int x = 0; x < 8; x++)
        if (shown_pixel(16 + 32 * column + 12 + x, 48 + 32 * row + 8 + y) == colour) return true;
    return false;
  };
  struct Case {
    const char *what;
    int x2, y2;  // where the second 6 goes; the first is at (0, 0)
    bool conflict;
  } cases[] = {
      {"in the row", 7, 0, true},
      {"in the column", 0, 5, true},
      {"in the block", 2, 2, true},
      {"elsewhere", 4, 4, false},
  };
  for (const Case &c : cases) {
    clear_board();
    set_digit(0, 0, 6);
    set_digit(c.x2, c.y2, 6);
    set_digit(1, 0, 3);
    render_screen();
    EXPECT_EQ(digit_has(0, 0, RED), c.conflict) << c.what;
    EXPECT_EQ(digit_has(c.x2, c.y2, RED), c.conflict) << c.what;
    EXPECT_EQ(digit_has(0, 0, WHITE), !c.conflict) << c.what;
    EXPECT_TRUE(digit_has(1, 0, WHITE)) << c.what;
    EXPECT_FALSE(digit_has(1, 0, RED)) << c.what;
    EXPECT_EQ(cell_in_conflict(c.x2, c.y2), c.conflict ? 1 : 0) << c.what;
    EXPECT_EQ(conflict_found(c.x2, c.y2), c.conflict ? 1 : 0) << c.what;
  }
  EXPECT_EQ(cell_in_conflict(3, 3), 0);   // empty
  EXPECT_STREQ(status_message, nullptr);  // the status says nothing of it
}

// The screen's table of conflicts, made for the whole board at once, agrees with the check of
// each cell against its 20 neighbours, on boards of every density.
TEST_F(Keys, TheScreensConflictsAgreeWithEachCellsCheck) {
  unsigned seed = 20;
  for (int board = 0; board < 300; board++) {
    clear_board();
    int percent = board % 10 * 10;
    for (int i = 0; i < 81; i++) {
      seed = seed * 1103515245u + 12345u;
      if (static_cast<int>(seed >> 16) % 100 < percent)
        set_digit(i % 9, i / 9, static_cast<int>(seed >> 8) % 9 + 1);
    }
    find_conflicts();
    for (int i = 0; i < 81; i++)
      ASSERT_EQ(conflict_found(i % 9, i / 9), cell_in_conflict(i % 9, i / 9))
          << "board " << board << ", cell " << i;
  }
}

TEST_F(Keys, ANamedProblemFileIsTheOneLoadAndSaveUse) {
  write_file("problem.txt", "not this one");
  write_file("mine.txt",
             ".....5...1...347...3.9..25..1.....26.2...94.5..6...9.1..47..3..3.2.4..97.........");
  use_problem_file("mine.txt");
  run_command(CMD_LOAD);
  EXPECT_STREQ(status_message, "読込成功");
  EXPECT_EQ(get_digit(5, 0), 5);
  set_digit(0, 0, 8);
  run_command(CMD_SAVE);
  EXPECT_STREQ(status_message, "保存成功");
  clear_board();
  ASSERT_EQ(load_problem_from("mine.txt"), 0);
  EXPECT_EQ(get_digit(0, 0), 8);
  EXPECT_EQ(get_digit(5, 0), 5);
  ASSERT_EQ(load_problem_from("problem.txt"), -1);  // untouched
  run_command(CMD_SAVE_TEXT);
  FILE *f = fopen("result.txt", "r");
  EXPECT_NE(f, nullptr);  // still in the working directory
  if (f) fclose(f);
}

}  // namespace
