// Undo and redo: every kind of change taken back and done again, steps taken back and made
// anew against the same steps made straight through (the whole window and the trace), the
// history's bound, and what drops or keeps the changes undone.
#include <stdio.h>
#include <string.h>

#include "app_fixture.h"
#include "history.h"
#include "ladder.h"

namespace {

// Problems from a generator: one the basic rules solve, and two that need the advanced ones.
const char *const simple =
    ".......4...1.5.96..38..9.5...6......195....2.3...2....4..29...5.6243...181.......";
const char *const expert_a =
    ".8..9..35.....1.24......6...5....8...6....5.3...1.8...5..62.4....1.84.....83...96";
const char *const expert_b =
    "....6....7...9.1..2.51...9.....1...61......256.3..54.7.......6.4..2..5....74.1...";

// Everything the window keeps and shows: the cells, the highlight (its fields only while it
// frames something), the status line, the step count, the candidates and the ladder's step,
// and the shown canvas itself, drawn anew.
struct WindowState {
  std::string cells;  // digit, mark and origin of each cell
  int highlight[4];
  std::string status;
  int steps;
  std::vector<int> candidates;
  bool ladder_step;
  std::vector<COLORREF> canvas;
  // All but the drawing, which follows the rules' menu as it is now.
  bool same_but_drawn(const WindowState &o) const {
    return cells == o.cells && memcmp(highlight, o.highlight, sizeof highlight) == 0 &&
           status == o.status && steps == o.steps && candidates == o.candidates &&
           ladder_step == o.ladder_step;
  }
  bool operator==(const WindowState &o) const { return same_but_drawn(o) && canvas == o.canvas; }
};

WindowState window_state() {
  WindowState s{};
  for (int y = 0; y < 9; y++)
    for (int x = 0; x < 9; x++) {
      s.cells += static_cast<char>('0' + get_digit(x, y));
      s.cells += static_cast<char>('0' + get_mark(x, y));
      s.cells += static_cast<char>('0' + get_origin(x, y));
    }
  s.highlight[0] = get_highlight_kind();
  if (s.highlight[0] != HIGHLIGHT_NONE) {
    s.highlight[1] = get_highlight_block();
    s.highlight[2] = get_highlight_column();
    s.highlight[3] = get_highlight_row();
  }
  s.status = status_message ? status_message : "<none>";
  s.steps = get_step_count();
  for (int c = 0; c < 81; c++) s.candidates.push_back(cell_candidates(c));
  s.ladder_step = shown_ladder_step() != nullptr;
  render_screen();
  s.canvas = shown_canvas();
  return s;
}

// A short description for a failed comparison.
std::string describe(const WindowState &s) {
  return s.cells.substr(0, 27) + "... status " + s.status + " steps " + std::to_string(s.steps);
}

class History : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    set_rules(false);
  }
  void TearDown() override {
    force_rules(-1);
    AppTest::TearDown();
  }
  // The rules chosen as the menu chooses them (which the advanced suite tests; the menu is
  // added once in the process, by that suite).
  void set_rules(bool on) { force_rules(on); }

 public:
  // Loads a one-line problem through "読込".
  void load(const char *problem) {
    write_file("problem.txt", problem);
    run_command(CMD_LOAD);
  }

 protected:
  // The keys, through the handler as the runtime calls it.
  void undo() { on_key_press('z', KEY_CTRL_HELD); }
  void redo() { on_key_press('y', KEY_CTRL_HELD); }
  // 次STEP with what it traced.
  std::string step() {
    testing::internal::CaptureStdout();
    run_command(CMD_NEXT_STEP);
    return testing::internal::GetCapturedStdout();
  }
};

// Cell (column, row)'s centre, for a click.
int cell_x(int column) { return 16 + 32 * column + 16; }
int cell_y(int row) { return 48 + 32 * row + 16; }

TEST_F(History, EveryKindOfChangeIsTakenBackAndDoneAgain) {
  struct Case {
    const char *what;
    bool advanced;
    int steps_before;  // 次STEP presses before the change, so that it meets marks and a solver
    int cursor;        // a cell where the cursor is shown before a key's change, or -1
    void (*change)(History *);
  } cases[] = {
      {"a left click", false, 3, -1,
       [](History *) { on_mouse_down(cell_x(0), cell_y(0), BUTTON_LEFT); }},
      {"a right click on a given", false, 3, -1,
       [](History *) { on_mouse_down(cell_x(7), cell_y(0), BUTTON_RIGHT); }},
      {"a middle click after a ladder step", true, 60, -1,
       [](History *) { on_mouse_down(cell_x(8), cell_y(8), BUTTON_MIDDLE); }},
      {"a digit key", false, 2, 40, [](History *) { on_key_press('7', 0); }},
      {"Delete", false, 2, 7, [](History *) { on_key_press(KEY_DELETE, 0); }},
      {"a paste", false, 4, -1,
       [](History *) {
         put_clipboard(simple);
         on_key_press('v', KEY_CTRL_HELD);
       }},
      {"読込", false, 4, -1, [](History *t) { t->load(expert_b); }},
      {"a failed 読込", false, 4, -1, [](History *t) { t->load("1 2 3"); }},
      {"問題消去", true, 60, -1, [](History *) { run_command(CMD_CLEAR_PROBLEM); }},
      {"解答消去", true, 60, -1, [](History *) { run_command(CMD_CLEAR_SOLUTION); }},
      {"次STEP", false, 5, -1, [](History *) { run_command(CMD_NEXT_STEP); }},
      {"a ladder step", true, 0, -1,
       [](History *) {
         while (!shown_ladder_step()) run_command(CMD_NEXT_STEP);
       }},
      {"a tick of the automatic run", false, 5, -1, [](History *) { auto_run_tick(); }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    set_rules(c.advanced);
    load(expert_a);
    for (int i = 0; i < c.steps_before; i++) run_command(CMD_NEXT_STEP);
    if (c.cursor >= 0) {  // the cursor stays where it is and shown: it is no change
      move_cursor_to(c.cursor % 9, c.cursor / 9);
      on_key_press(KEY_RIGHT, 0);
      on_key_press(KEY_LEFT, 0);
    }
    // The ladder step is the last of the presses it takes; the state before it is the press's.
    WindowState before = window_state();
    int undoable = undo_count();
    c.change(this);
    if (strcmp(c.what, "a ladder step") == 0) {
      undo();
      before = window_state();
      undoable = undo_count();
      redo();
    }
    WindowState after = window_state();
    ASSERT_FALSE(after == before);
    undo();
    EXPECT_TRUE(window_state() == before) << describe(window_state()) << " / " << describe(before);
    EXPECT_EQ(undo_count(), undoable);
    redo();
    EXPECT_TRUE(window_state() == after) << describe(window_state()) << " / " << describe(after);
    EXPECT_EQ(redo_count(), 0);
  }
}

// Steps N times straight through, and N times with k taken back and made again (or done again
// by redo) after the N: the window and each step's trace are the same.
TEST_F(History, StepsTakenBackAndMadeAgainAreTheSameSteps) {
  struct Case {
    const char *problem;
    bool advanced;
    int n, k;
  } cases[] = {
      {simple, false, 1, 1},    {simple, false, 10, 3},     {simple, false, 40, 40},
      {simple, false, 80, 17},  {expert_a, false, 60, 9},   {expert_a, true, 90, 30},
      {expert_a, true, 150, 1}, {expert_b, true, 200, 120},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.problem) + " N " + std::to_string(c.n) + " k " +
                 std::to_string(c.k) + (c.advanced ? " advanced" : " basic"));
    set_rules(c.advanced);
    load(c.problem);
    std::vector<std::string> traces;
    std::vector<WindowState> states;
    for (int i = 0; i < c.n; i++) {
      traces.push_back(step());
      states.push_back(window_state());
    }
    for (bool by_redo : {false, true}) {
      SCOPED_TRACE(by_redo ? "redone" : "made anew");
      testing::internal::CaptureStdout();
      for (int i = 0; i < c.k; i++) undo();
      EXPECT_EQ(testing::internal::GetCapturedStdout(), "");  // taking back traces nothing
      for (int i = c.n - c.k; i < c.n; i++) {
        std::string trace;
        if (by_redo) {
          testing::internal::CaptureStdout();
          redo();
          trace = testing::internal::GetCapturedStdout();
        } else {
          trace = step();
        }
        EXPECT_EQ(trace, traces[i]) << "step " << i;
        EXPECT_TRUE(window_state() == states[i]) << "step " << i;
      }
    }
  }
}

// The rules switched between steps: steps taken back and done again are made with the rules
// they were made with, whatever the menu says now.
TEST_F(History, RedoneStepsKeepTheRulesTheyWereMadeWith) {
  load(expert_a);
  std::vector<std::string> traces;
  std::vector<WindowState> states;
  auto record = [&] {
    traces.push_back(step());
    states.push_back(window_state());
  };
  while (strncmp(status_message, "解けません", strlen("解けません")) != 0) record();
  int basic = static_cast<int>(traces.size());
  set_rules(true);
  for (int i = 0; i < 12; i++) record();
  set_rules(false);
  int n = static_cast<int>(traces.size()), k = n - basic + 5;
  for (int i = 0; i < k; i++) undo();
  EXPECT_TRUE(window_state() == states[n - k - 1]);
  // The menu on now: the basic press that was stuck stays stuck when done again.
  set_rules(true);
  for (int i = n - k; i < n; i++) {
    testing::internal::CaptureStdout();
    redo();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), traces[i]) << i;
    EXPECT_TRUE(window_state().same_but_drawn(states[i])) << i;
  }
}

TEST_F(History, UndoingTheWholeSolveGoesBackToTheLoadAndThenTheStart) {
  WindowState start = window_state();
  load(simple);
  WindowState loaded = window_state();
  int presses = 0;
  while (strcmp(status_message, "解けました") != 0 && presses < 1000) {
    run_command(CMD_NEXT_DIGIT);
    presses++;
  }
  ASSERT_EQ(board_digits().find('0'), std::string::npos);
  int changes = undo_count();
  EXPECT_GE(changes, presses);  // each press of 次の数字 is a change of its own
  for (int i = 0; i < changes - 1; i++) undo();
  EXPECT_TRUE(window_state() == loaded);
  undo();
  EXPECT_TRUE(window_state() == start);
  EXPECT_EQ(undo_count(), 0);
  undo();  // nothing more to take back
  EXPECT_TRUE(window_state() == start);
}

TEST_F(History, AChangeAfterUndoingDropsWhatWasUndone) {
  load(simple);
  for (int i = 0; i < 5; i++) run_command(CMD_NEXT_STEP);
  undo();
  undo();
  EXPECT_EQ(redo_count(), 2);
  on_mouse_down(cell_x(0), cell_y(0), BUTTON_LEFT);
  EXPECT_EQ(redo_count(), 0);
  WindowState edited = window_state();
  redo();
  EXPECT_TRUE(window_state() == edited);
  // Ctrl+Shift+Z redoes as Ctrl+Y does.
  undo();
  on_key_press('Z', KEY_CTRL_HELD | KEY_SHIFT_HELD);
  EXPECT_TRUE(window_state() == edited);
}

TEST_F(History, SavingIsNotUndoneNorTakenBack) {
  load(simple);
  run_command(CMD_NEXT_STEP);
  WindowState stepped = window_state();
  run_command(CMD_NEXT_STEP);
  std::string board = board_digits();
  run_command(CMD_SAVE);
  ASSERT_STREQ(status_message, "保存成功");
  undo();  // the second step, not the save
  EXPECT_TRUE(window_state() == stepped);
  FILE *f = fopen("problem.txt", "r");
  ASSERT_NE(f, nullptr);
  std::string saved;
  for (int ch; (ch = fgetc(f)) != EOF;)
    if (ch >= '0' && ch <= '9') saved += static_cast<char>(ch);
  fclose(f);
  EXPECT_EQ(saved, board);
}

TEST_F(History, PressesThatChangeNothingGoWithTheChangeBefore) {
  load(simple);
  while (strcmp(status_message, "解けました") != 0) run_command(CMD_NEXT_STEP);
  WindowState solved = window_state();
  int undoable = undo_count();
  for (int i = 0; i < 3; i++) run_command(CMD_NEXT_STEP);  // solved already: nothing changes
  ASSERT_TRUE(window_state() == solved);
  EXPECT_EQ(undo_count(), undoable);
  undo();
  EXPECT_FALSE(window_state() == solved);
  redo();
  EXPECT_TRUE(window_state() == solved);
}

TEST_F(History, KeysOfTheHistoryWaitWhileTheAutomaticRunIsOn) {
  load(simple);
  run_command(CMD_NEXT_STEP);
  run_command(CMD_AUTO_RUN);
  auto_run_tick();
  WindowState running = window_state();
  undo();
  redo();
  EXPECT_TRUE(window_state() == running);
  run_command(CMD_AUTO_RUN);
}

// An edit as a click makes it, without drawing: the bound's tests make many thousands.
void edit(int cell, int digit) {
  history_before_change();
  set_digit(cell % 9, cell / 9, digit);
  set_origin(cell % 9, cell / 9, digit ? ORIGIN_GIVEN : ORIGIN_NONE);
  window_rules_reset();
  history_edit(cell % 9, cell / 9);
}

// More changes than the history's array holds, of each mix that its dropping treats apart:
// edits alone after a load (folded into the load); steps and edits with a load now and then
// (dropped up to a load); steps and edits after one load (packed, and made again before the
// array's first). At least HISTORY_LIMIT can be taken back, each to the board and status it had
// (the last mix, whose every undo makes again all since the load, is checked on its latest
// changes and when done again).
TEST_F(History, AtLeastItsLimitOfChangesCanBeTakenBack) {
  struct Case {
    const char *what;
    int loads_every;  // 0: none
    bool steps;
    int checked;  // undos compared with the boards recorded
  } cases[] = {
      {"edits", 0, false, HISTORY_LIMIT},
      {"edits, steps and loads", 500, true, HISTORY_LIMIT},
      {"edits and steps", 0, true, 50},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    load(simple);
    auto shown = [] { return board_digits() + (status_message ? status_message : ""); };
    std::vector<std::string> boards;
    const int changes = 2 * HISTORY_LIMIT + HISTORY_LIMIT / 2;
    for (int i = 0; i < changes; i++) {
      if (c.loads_every && i % c.loads_every == 0) {
        load(i % (2 * c.loads_every) ? expert_a : simple);
      } else if (c.steps && i % 3 == 0 && strcmp(status_message, "解けました") != 0) {
        run_command(CMD_NEXT_STEP);
      } else {
        int cell = (i * 7) % 81;
        edit(cell, get_digit(cell % 9, cell / 9) ? 0 : 1 + i % 9);
      }
      boards.push_back(shown());
    }
    ASSERT_GE(undo_count(), HISTORY_LIMIT);
    ASSERT_LE(undo_count(), 2 * HISTORY_LIMIT);
    for (int i = 1; i <= c.checked; i++) {
      ASSERT_EQ(undo_change(), 0) << i;
      ASSERT_EQ(shown(), boards[changes - 1 - i]) << i;
    }
    while (redo_change() == 0) {
    }
    EXPECT_EQ(shown(), boards.back());
  }
}

}  // namespace
