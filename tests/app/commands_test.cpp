// The nine commands, the automatic run and the status line.
#include <stdio.h>
#include <string.h>

#include <fstream>
#include <sstream>

#include "app_fixture.h"
#include "scratch_dir.h"

namespace {

// A file that cannot be opened gives an empty string, so a missing file shows up as a failed
// comparison in the caller.
std::string read_file(const char *name) {
  std::ifstream in(name);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The 81 numbers of a problem file, as digits in row order.
std::string problem_numbers(const char *name) {
  // Extraction skips spaces and line breaks alike, so the file's layout doesn't matter: "8 6 0"
  // gives "860". Reading stops at the first thing that is no number, and only values 0 to 9 become
  // digit characters.
  std::istringstream in(read_file(name));
  std::string digits;
  int n;
  while (in >> n) digits += static_cast<char>('0' + n);
  return digits;
}

// A null status must be replaced before it becomes a std::string, which cannot be built from a
// null pointer.
std::string status_text() { return status_message ? status_message : "(none)"; }

bool marks_or_highlight_left() {
  for (int y = 0; y < 9; y++)
    for (int x = 0; x < 9; x++)
      if (get_mark(x, y) != MARK_NONE) return true;
  return get_highlight_kind() != HIGHLIGHT_NONE;
}

// Presses a button's command until it ends a run: solved or stuck.
void press_until_status(int command, const char *status) {
  // Presses nothing if the status is already shown. The bound ends the loop when the status never
  // comes, so callers check the status or the board afterwards.
  for (int i = 0; i < 2000 && status_text() != status; i++) run_command(command);
}

using Commands = AppTest;

TEST_F(Commands, StartWithEmptyStatusAllButtonsEnabledAndStartLabel) {
  EXPECT_EQ(status_message, nullptr);
  for (const Button &b : buttons) EXPECT_EQ(b.enabled, -1) << b.label;
  EXPECT_STREQ(buttons[CMD_AUTO_RUN].label, "開始");
  EXPECT_EQ(auto_running, 0);
  EXPECT_EQ(filled_count(), 0);
  EXPECT_EQ(get_step_count(), 0);
}

TEST_F(Commands, AutoRunLeavesOnlyPauseEnabledWithATimerAndPauseRestoresAll) {
  run_command(CMD_AUTO_RUN);
  EXPECT_EQ(auto_running, -1);
  EXPECT_STREQ(buttons[CMD_AUTO_RUN].label, "一時停止");
  for (int i = 0; i < BUTTON_COUNT; i++) EXPECT_EQ(buttons[i].enabled, i == CMD_AUTO_RUN ? -1 : 0);
  // The range, not one exact value, allows for the time that passes between the command and this
  // reading.
  EXPECT_GT(timer_remaining(), 50);
  EXPECT_LE(timer_remaining(), 100);

  run_command(CMD_AUTO_RUN);
  EXPECT_EQ(auto_running, 0);
  EXPECT_STREQ(buttons[CMD_AUTO_RUN].label, "開始");
  for (const Button &b : buttons) EXPECT_EQ(b.enabled, -1) << b.label;
  EXPECT_LE(timer_remaining(), 0);  // stopped: due now, never fired again
}

TEST_F(Commands, AutoRunOnAFullBoardStopsAtTheFirstTickWithSolved) {
  put_board(solution);
  // A mark and a highlight are put on by hand, so that the check after the tick has something that
  // must have been cleared.
  set_mark(0, 0, MARK_REASON);
  set_highlight(HIGHLIGHT_ROW, 0, 0, 0);
  run_command(CMD_AUTO_RUN);
  // The tick is called directly, so the result doesn't depend on the timer or the event loop.
  auto_run_tick();
  EXPECT_EQ(auto_running, 0);
  EXPECT_EQ(status_text(), "解けました");
  EXPECT_FALSE(marks_or_highlight_left());
  EXPECT_STREQ(buttons[CMD_AUTO_RUN].label, "開始");
}

TEST_F(Commands, TheTimerDrivesTheRunToItsEnd) {
  put_board(solution);
  run_command(CMD_AUTO_RUN);
  // Here the ticks come from the timer as the passes pump it. At about 1 ms a pass, 2000 passes
  // leave ample time for a timer set at most 100 ms ahead.
  for (int i = 0; i < 2000 && auto_running; i++) run_passes(1);
  EXPECT_EQ(auto_running, 0);
  EXPECT_EQ(status_text(), "解けました");
}

TEST_F(Commands, AStuckRunStopsByItselfAndKeepsTheDigitsFound) {
  put_board(stuck_problem);
  solver_init();
  run_command(CMD_AUTO_RUN);
  int ticks = 0;
  while (auto_running && ticks < 2000) {
    auto_run_tick();
    ticks++;
  }
  EXPECT_EQ(auto_running, 0);
  EXPECT_EQ(status_text(), "解けません");
  EXPECT_EQ(board_digits(), stuck_end);
  EXPECT_FALSE(marks_or_highlight_left());
  // Each tick is one step that applied, as one press of 次STEP.
  EXPECT_EQ(ticks, get_step_count() + 1);  // the last tick found nothing left to do
}

TEST_F(Commands, NextStepKeepsTheStepsMarksAndEndsWithSolvedOrStuck) {
  put_board(stuck_problem);
  solver_init();
  run_command(CMD_NEXT_STEP);
  EXPECT_EQ(get_step_count(), 1);
  // The step's highlight stays after the press; only the press that ends the run is expected to
  // leave neither marks nor highlight.
  EXPECT_NE(get_highlight_kind(), HIGHLIGHT_NONE);
  press_until_status(CMD_NEXT_STEP, "解けません");
  EXPECT_EQ(status_text(), "解けません");
  EXPECT_EQ(board_digits(), stuck_end);
  EXPECT_FALSE(marks_or_highlight_left());

  put_board(solution);
  run_command(CMD_NEXT_STEP);
  EXPECT_EQ(status_text(), "解けました");
}

TEST_F(Commands, NextDigitWritesTheFinalResultToTheConsole) {
  put_board(stuck_problem);
  solver_init();
  run_command(CMD_NEXT_DIGIT);
  ASSERT_EQ(console_lines.size(), 1u);
  EXPECT_EQ(console_lines[0], "ss:0\n");
  // The problem has seven empty cells, so 74 are filled at first and one digit makes 75.
  EXPECT_EQ(filled_count(), 75);  // one digit, however many steps it took
  EXPECT_GT(get_step_count(), 0);
  // Two more digits bring the count to 77; the press that then finds no further digit writes the
  // stuck result.
  press_until_status(CMD_NEXT_DIGIT, "解けません");
  EXPECT_EQ(console_lines.back(), "ss:4\n");
  EXPECT_EQ(filled_count(), 77);
  EXPECT_FALSE(marks_or_highlight_left());

  put_board(solution);
  console_lines.clear();
  run_command(CMD_NEXT_DIGIT);
  EXPECT_EQ(console_lines, std::vector<std::string>{"ss:3\n"});
  EXPECT_EQ(status_text(), "解けました");
}

TEST_F(Commands, LoadReadsTheProblemAndInitialisesTheSolver) {
  std::string text;
  // Indexes 8, 17, 26 and so on end a row and get a line break; the others get a space.
  for (int i = 0; i < 81; i++) text += std::string(1, stuck_problem[i]) + (i % 9 == 8 ? "\n" : " ");
  write_file("problem.txt", text.c_str());
  run_command(CMD_NEXT_STEP);  // a step on the empty board, undone by the load
  run_command(CMD_LOAD);
  EXPECT_EQ(status_text(), "読込成功");
  EXPECT_EQ(board_digits(), stuck_problem);
  EXPECT_EQ(get_origin(0, 0), ORIGIN_GIVEN);
  EXPECT_EQ(get_step_count(), 0);
}

TEST_F(Commands, LoadWithoutAFileFailsAndLeavesAnEmptyBoard) {
  // The test's folder is new and holds no problem file. Starting from a full board shows that the
  // failed load itself empties it.
  put_board(solution);
  run_command(CMD_LOAD);
  EXPECT_EQ(status_text(), "読込失敗");
  EXPECT_EQ(filled_count(), 0);
  EXPECT_EQ(get_step_count(), 0);
}

TEST_F(Commands, ClearProblemEmptiesTheBoardButKeepsTheStepCount) {
  put_board(stuck_problem);
  solver_init();
  for (int i = 0; i < 3; i++) run_command(CMD_NEXT_STEP);
  ASSERT_EQ(get_step_count(), 3);
  run_command(CMD_CLEAR_PROBLEM);
  EXPECT_EQ(status_text(), "問題を消去しました");
  EXPECT_EQ(filled_count(), 0);
  // Clearing the solution, by contrast, sets the count back to 0.
  EXPECT_EQ(get_step_count(), 3);
}

TEST_F(Commands, ClearSolutionTakesBackTheSolversDigitsOnly) {
  put_board(stuck_problem);
  solver_init();
  run_command(CMD_NEXT_DIGIT);
  // Makes sure there is a solver's digit to take back; otherwise the comparison with the problem
  // would prove nothing.
  ASSERT_EQ(filled_count(), 75);
  run_command(CMD_CLEAR_SOLUTION);
  EXPECT_EQ(status_text(), "解答を消去しました");
  EXPECT_EQ(board_digits(), stuck_problem);
  EXPECT_EQ(get_step_count(), 0);
}

TEST_F(Commands, SaveAndSaveTextWriteTheirFilesAndReportFailure) {
  put_board(stuck_problem);
  run_command(CMD_SAVE);
  EXPECT_EQ(status_text(), "保存成功");
  EXPECT_EQ(problem_numbers("problem.txt"), stuck_problem);
  run_command(CMD_SAVE_TEXT);
  EXPECT_EQ(status_text(), "テキスト保存成功");
  std::string drawing = read_file("result.txt");
  // Each line of the drawing is 19 characters and a line break, so 40 characters are the top
  // border and the first row, 860015279, with blanks for its zeros.
  EXPECT_EQ(drawing.substr(0, 40), "+-+-+-+-+-+-+-+-+-+\n|8|6| | |1|5|2|7|9|\n");

  // Folders in the way of the files: nothing can be written there.
  ASSERT_EQ(make_dir("sub"), 0);
  // Both commands use relative file names, so changing the folder makes them meet the folders of
  // the same names created next.
  ASSERT_EQ(chdir("sub"), 0);
  ASSERT_EQ(make_dir("problem.txt"), 0);
  ASSERT_EQ(make_dir("result.txt"), 0);
  run_command(CMD_SAVE);
  EXPECT_EQ(status_text(), "保存失敗");
  run_command(CMD_SAVE_TEXT);
  EXPECT_EQ(status_text(), "テキスト保存失敗");
  ASSERT_EQ(chdir(".."), 0);
}

TEST_F(Commands, AnUnknownCommandOnlyWritesAConsoleLine) {
  put_board(stuck_problem);
  // A known status is set first, so that one left alone can be told from one cleared or replaced.
  set_status("保存成功");
  run_command(9);
  run_command(-1);
  EXPECT_EQ(console_lines,
            (std::vector<std::string>{"コマンド9 は未実装\n", "コマンド-1 は未実装\n"}));
  EXPECT_EQ(board_digits(), stuck_problem);
  EXPECT_EQ(status_text(), "保存成功");
}

TEST_F(Commands, QuitSaysByeAndExitsWithZeroWithoutAsking) {
  // The command runs in a child process, so its exit doesn't end the test program and the echo
  // flag stays unset here. The pattern is matched against the child's standard error, which is why
  // the console text must be echoed there.
  EXPECT_EXIT(
      {
        console_echo_to_stderr = true;
        run_command(CMD_QUIT);
      },
      ::testing::ExitedWithCode(0), "^bye\\.\n$");
}

TEST_F(Commands, StatusIsDrawnUnderTheBoardOnlyWhenSet) {
  // SetUp has already drawn the screen with no status, so it is read without drawing again.
  std::vector<COLORREF> screen = shown_canvas();
  for (int y = 350; y < 400; y++)
    for (int x = 0; x < 600; x++) ASSERT_EQ(screen[y * 600 + x], BLACK) << x << "," << y;
  set_status("読込成功");
  render_screen();
  screen = shown_canvas();
  // This draws over the shown canvas, so the app's screen has to be copied before the call.
  std::vector<COLORREF> expected = text_alone(16, 368, "読込成功", WHITE);
  // The board ends at 48 + 32 * 9 = 336, so rows from 340 on hold only the status. ASSERT stops at
  // the first differing pixel instead of reporting thousands.
  for (int y = 340; y < 400; y++)
    for (int x = 0; x < 600; x++)
      ASSERT_EQ(screen[y * 600 + x], expected[y * 600 + x]) << x << "," << y;
}

}  // namespace
