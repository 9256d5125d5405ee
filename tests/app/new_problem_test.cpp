// New problems from the menu "問題(&P)": its items, a level's problem (one solution, rated in
// the level's range) and a technique's (its hardest step), loaded as a paste is and taken back
// by undo; what gives up a problem being made; and the budget of each pass.
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "generator.h"
#include "history.h"
#include "ladder.h"
#include "rules.h"
#include "search.h"

namespace {

std::string item_text(HMENU menu, UINT position, UINT *id, HMENU *popup) {
  char text[64] = {0};
  MENUITEMINFOA info = {};
  info.cbSize = sizeof info;
  info.fMask = MIIM_STRING | MIIM_ID | MIIM_SUBMENU;
  info.dwTypeData = text;
  info.cch = sizeof text;
  if (!GetMenuItemInfoA(menu, position, TRUE, &info)) return "(none)";
  *id = info.wID;
  *popup = info.hSubMenu;
  return text;
}

// The popup of the menu-bar item or menu item at `position`.
HMENU popup_at(HMENU menu, UINT position) {
  UINT id = 0;
  HMENU popup = nullptr;
  item_text(menu, position, &id, &popup);
  return popup;
}

UINT id_at(HMENU menu, UINT position) {
  UINT id = 0;
  HMENU popup = nullptr;
  item_text(menu, position, &id, &popup);
  return id;
}

// The item of the practice submenu named after `technique`, or 0.
UINT practice_item(HMENU practice, int technique) {
  for (UINT i = 0;; i++) {
    UINT id = 0;
    HMENU popup = nullptr;
    std::string text = item_text(practice, i, &id, &popup);
    if (text == "(none)") return 0;
    if (text == technique_info[technique].name) return id;
  }
}

// The problem on the board: the digits, given or empty.
std::vector<uint8_t> board_problem() {
  std::vector<uint8_t> digits(81);
  for (int i = 0; i < 81; i++) digits[i] = static_cast<uint8_t>(get_digit(i % 9, i / 9));
  return digits;
}

bool all_digits_given() {
  for (int i = 0; i < 81; i++)
    if ((get_digit(i % 9, i / 9) != 0) != (get_origin(i % 9, i / 9) == ORIGIN_GIVEN)) return false;
  return true;
}

// The rating and hardest technique of the board's problem under the advanced rules, as the
// step driver finds them (the board is solved on the way).
struct Rated {
  int solved, rating, hardest;
};
Rated rate_board() {
  rules_set_advanced(1);
  rules_start();
  int result = STEP_NOTHING;
  for (int i = 0; i < 100000 && result != STEP_SOLVED && result != STEP_STUCK; i++)
    result = rules_press();
  Rated r{result == STEP_SOLVED, rules_rating(), rules_hardest()};
  rules_set_advanced(0);
  return r;
}

const char *const loaded_problem =
    "000000010400000000020000000000050407008000300001090000300400200050100000000806000";

class NewProblem : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // After the advanced suite's own (which installs it first when both run in one process).
    static const int installed = [] {
      install_rules_menu();
      return install_problem_menu();
    }();
    ASSERT_EQ(installed, 0);
    force_rules(0);
    HMENU bar = GetMenu(main_window);
    UINT id;
    ASSERT_EQ(item_text(bar, 3, &id, &problems_), "問題(&P)");
    levels_ = popup_at(problems_, 0);
    practice_ = popup_at(problems_, 1);
    ASSERT_NE(levels_, nullptr);
    ASSERT_NE(practice_, nullptr);
  }
  void TearDown() override {
    cancel_new_problem();
    set_new_problem_clock(nullptr);
    force_rules(-1);
    AppTest::TearDown();
  }
  // Chooses a menu item as a user does, then lets the passes make the problem (at most
  // `passes` of them, 30 ms of tries each): true once it is loaded.
  bool choose_and_wait(UINT id, int passes) {
    PostMessageA(main_window, WM_COMMAND, id, 0);
    run_passes(1);
    for (int i = 0; i < passes && making_new_problem(); i++) run_passes(1);
    if (making_new_problem()) return false;
    return status_message != nullptr && strcmp(status_message, "新しい問題") == 0;
  }
  void load_file_problem() {
    write_file("problem.txt", loaded_problem);
    run_command(CMD_LOAD);
    ASSERT_EQ(board_digits(), loaded_problem);
    ASSERT_STREQ(status_message, "読込成功");
  }
  std::string console_text() const {
    std::string s;
    for (const std::string &line : console_lines) s += line;
    return s;
  }

  HMENU problems_ = nullptr, levels_ = nullptr, practice_ = nullptr;
};

TEST_F(NewProblem, TheMenuFollowsTheRulesMenuWithTheLevelsAndOneItemPerRung) {
  HMENU bar = GetMenu(main_window);
  UINT id;
  HMENU popup;
  EXPECT_EQ(item_text(bar, 2, &id, &popup), "手筋(&T)");
  EXPECT_EQ(item_text(bar, 4, &id, &popup), "(none)");
  EXPECT_EQ(item_text(problems_, 0, &id, &popup), "新しい問題(&N)");
  EXPECT_EQ(item_text(problems_, 1, &id, &popup), "この手筋の練習");
  EXPECT_EQ(item_text(problems_, 2, &id, &popup), "(none)");
  const char *const names[] = {"やさしい", "ふつう", "むずかしい", "とてもむずかしい"};
  for (int i = 0; i < GENERATE_LEVEL_COUNT; i++) {
    EXPECT_EQ(item_text(levels_, i, &id, &popup), names[i]);
    EXPECT_STREQ(generate_levels[i].name, names[i]);
  }
  EXPECT_EQ(item_text(levels_, GENERATE_LEVEL_COUNT, &id, &popup), "(none)");
  // The rungs in the ladder's order, each by its technique's name, the fish rungs that take a
  // fin by the finned form's; those the generator refuses to ask for left out.
  std::vector<std::string> expected, shown;
  int refused = 0;
  for (int r = 0; r < ladder_rung_count; r++)
    for (int t = 0; t < TECH_COUNT; t++)
      if (strcmp(technique_info[t].id, ladder_rungs[r].what) == 0) {
        GenerateRequest request;
        generate_request_any(&request);
        request.technique = t;
        if (generate_check(&request) == nullptr) {
          expected.push_back(technique_info[t].name);
        } else {
          refused++;
        }
      }
  for (UINT i = 0; item_text(practice_, i, &id, &popup) != "(none)"; i++)
    shown.push_back(item_text(practice_, i, &id, &popup));
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(static_cast<int>(shown.size()) + refused, ladder_rung_count);
  EXPECT_NE(practice_item(practice_, TECH_FINNED_X_WING), 0u);
  EXPECT_EQ(practice_item(practice_, TECH_SASHIMI_X_WING), 0u);
}

// Each level: a problem with one solution (by the plain search), its digits all given, rated
// in the level's range by the advanced rules, which solve it.
TEST_F(NewProblem, EachLevelLoadsAProblemWithOneSolutionRatedInItsRange) {
  for (int level = 0; level < GENERATE_LEVEL_COUNT; level++) {
    SCOPED_TRACE(generate_levels[level].name);
    load_file_problem();
    ASSERT_TRUE(choose_and_wait(id_at(levels_, level), 20000)) << console_text();
    std::vector<uint8_t> problem = board_problem();
    EXPECT_NE(board_digits(), loaded_problem);
    EXPECT_EQ(search_solutions(problem.data(), 2, nullptr), 1) << board_digits();
    EXPECT_TRUE(all_digits_given());
    EXPECT_EQ(filled_count(), 81 - static_cast<int>(std::count(problem.begin(), problem.end(), 0)));
    Rated r = rate_board();
    EXPECT_TRUE(r.solved) << board_digits();
    EXPECT_GE(r.rating, generate_levels[level].rating_min) << board_digits();
    EXPECT_LE(r.rating, generate_levels[level].rating_max) << board_digits();
  }
}

TEST_F(NewProblem, ATechniquesItemLoadsAProblemWhoseHardestStepIsThatTechnique) {
  for (int technique : {TECH_X_WING, TECH_NAKED_PAIR}) {
    SCOPED_TRACE(technique_info[technique].id);
    UINT id = practice_item(practice_, technique);
    ASSERT_NE(id, 0u);
    ASSERT_TRUE(choose_and_wait(id, 20000)) << console_text();
    std::vector<uint8_t> problem = board_problem();
    EXPECT_EQ(search_solutions(problem.data(), 2, nullptr), 1) << board_digits();
    // The console names it, with the seed and number that make it again.
    ASSERT_FALSE(console_lines.empty());
    const std::string &line = console_lines.back();
    std::string named = std::string("新しい問題 ") + technique_info[technique].id + " ";
    EXPECT_EQ(line.find(named), 0u) << line;
    unsigned long long seed = 0;
    int first = -1;
    size_t at = line.find("--seed ");
    ASSERT_NE(at, std::string::npos) << line;
    ASSERT_EQ(sscanf(line.c_str() + at, "--seed %llu --first %d", &seed, &first), 2) << line;
    GenerateRequest request;
    generate_request_any(&request);
    request.technique = technique;
    GenerateRng rng;
    generate_seed(&rng, seed, static_cast<uint64_t>(first));
    GeneratedProblem again;
    int tries = 0;
    while (!generate_try(&request, &rng, &again) && ++tries < 1000000) {
    }
    EXPECT_TRUE(std::equal(problem.begin(), problem.end(), again.digits)) << line;
    Rated r = rate_board();
    EXPECT_TRUE(r.solved) << board_digits();
    EXPECT_EQ(r.hardest, technique) << board_digits();
  }
}

// Loaded as a paste: undo gives back the board and status before it, redo the new problem;
// steps on the new problem are taken back to it, and from it to the problem before.
TEST_F(NewProblem, UndoTakesTheNewProblemBackAndRedoBringsItAgain) {
  load_file_problem();
  ASSERT_TRUE(choose_and_wait(id_at(levels_, 0), 20000)) << console_text();
  std::string made = board_digits();
  EXPECT_NE(made, loaded_problem);
  EXPECT_EQ(get_step_count(), 0);

  on_key_press('z', KEY_CTRL_HELD);
  EXPECT_EQ(board_digits(), loaded_problem);
  EXPECT_STREQ(status_message, "読込成功");
  on_key_press('y', KEY_CTRL_HELD);
  EXPECT_EQ(board_digits(), made);
  EXPECT_STREQ(status_message, "新しい問題");
  EXPECT_TRUE(all_digits_given());

  for (int i = 0; i < 3; i++) run_command(CMD_NEXT_STEP);
  EXPECT_NE(status_message, nullptr);
  for (int i = 0; i < 3; i++) EXPECT_EQ(undo_change(), 0);
  EXPECT_EQ(board_digits(), made);
  EXPECT_STREQ(status_message, "新しい問題");
  EXPECT_EQ(undo_change(), 0);
  EXPECT_EQ(board_digits(), loaded_problem);
}

// While a problem is being made the window goes on: a change to the board gives it up (the
// status from before back, or what the change says), starting the automatic run too; saving
// and copying leave it going, and it is loaded after them.
TEST_F(NewProblem, AChangeToTheBoardGivesUpTheProblemBeingMade) {
  struct Case {
    const char *what;
    void (*act)();
    bool gives_up;
    const char *status;  // after the act, when it gives up
  } cases[] = {
      {"a click on a cell", [] { on_mouse_down(16 + 5, 48 + 5, BUTTON_LEFT); }, true, "読込成功"},
      {"a digit typed", [] { on_key_press('7', 0); }, true, "読込成功"},
      {"次STEP", [] { run_command(CMD_NEXT_STEP); }, true, nullptr},
      {"読込", [] { run_command(CMD_LOAD); }, true, "読込成功"},
      {"問題消去", [] { run_command(CMD_CLEAR_PROBLEM); }, true, "問題を消去しました"},
      {"解答消去", [] { run_command(CMD_CLEAR_SOLUTION); }, true, "解答を消去しました"},
      {"Ctrl+Z", [] { on_key_press('z', KEY_CTRL_HELD); }, true, "読込成功"},
      {"開始", [] { run_command(CMD_AUTO_RUN); }, true, "読込成功"},
      {"保存", [] { run_command(CMD_SAVE); }, false, nullptr},
      {"Ctrl+C", [] { on_key_press('c', KEY_CTRL_HELD); }, false, nullptr},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    load_file_problem();
    on_mouse_down(16 + 32 * 8 + 5, 48 + 5, BUTTON_LEFT);  // a change for Ctrl+Z to take back
    std::string before = board_digits();
    ASSERT_EQ(start_new_problem(0), 0);
    EXPECT_STREQ(status_message, "問題を作っています");
    EXPECT_TRUE(making_new_problem());
    c.act();
    if (c.gives_up) {
      EXPECT_FALSE(making_new_problem());
      if (c.status) {
        EXPECT_STREQ(status_message, c.status);
      }
      EXPECT_STRNE(status_message, "問題を作っています");
      std::string after = board_digits();
      run_passes(3);
      EXPECT_EQ(board_digits(), after);  // nothing loaded later
      if (auto_running) toggle_auto_run();
    } else {
      EXPECT_TRUE(making_new_problem());
      EXPECT_EQ(board_digits(), before);
      for (int i = 0; i < 20000 && making_new_problem(); i++) run_passes(1);
      EXPECT_STREQ(status_message, "新しい問題");
      EXPECT_NE(board_digits(), before);
    }
  }
}

// Choosing again while one is being made starts afresh with the new choice, and giving that up
// shows the status from before the first; choosing during the automatic run pauses it first.
TEST_F(NewProblem, ChoosingAgainStartsAfreshAndTheAutomaticRunPauses) {
  load_file_problem();
  ASSERT_EQ(start_new_problem(GENERATE_LEVEL_COUNT - 1), 0);
  ASSERT_EQ(start_new_problem(0), 0);
  EXPECT_STREQ(status_message, "問題を作っています");
  cancel_new_problem();
  EXPECT_STREQ(status_message, "読込成功");
  EXPECT_EQ(board_digits(), loaded_problem);

  ASSERT_EQ(start_new_problem(GENERATE_LEVEL_COUNT - 1), 0);
  ASSERT_EQ(start_new_problem(0), 0);
  for (int i = 0; i < 20000 && making_new_problem(); i++) run_passes(1);
  ASSERT_STREQ(status_message, "新しい問題");
  Rated r = rate_board();
  EXPECT_LE(r.rating, generate_levels[0].rating_max) << board_digits();
  load_file_problem();

  EXPECT_EQ(start_new_problem(-1), -1);
  EXPECT_EQ(start_new_problem(GENERATE_LEVEL_COUNT), -1);
  EXPECT_FALSE(making_new_problem());

  run_command(CMD_AUTO_RUN);
  ASSERT_TRUE(auto_running);
  ASSERT_TRUE(choose_and_wait(id_at(levels_, 0), 20000)) << console_text();
  EXPECT_FALSE(auto_running);
  EXPECT_STREQ(buttons[CMD_AUTO_RUN].label, "開始");
  for (const Button &b : buttons) EXPECT_TRUE(b.enabled);
  std::string made = board_digits();
  run_passes(3);  // the run's timer is gone with it
  EXPECT_EQ(board_digits(), made);
  EXPECT_EQ(get_step_count(), 0);
}

// A pass makes tries while the next, as long as the longest so far, would end within 30 ms of
// the pass's start, and at least one: with a clock that moves `step` ms at each reading (a try
// between two readings), that many tries a pass (fewer when one meets the request).
long long fake_now, fake_step;
long long fake_clock() { return fake_now += fake_step; }

TEST_F(NewProblem, APassMakesTriesOnlyWithinItsBudget) {
  struct Case {
    long long step;
    int tries;
  } cases[] = {{5, 6}, {8, 3}, {10, 3}, {15, 2}, {16, 1}, {29, 1}, {120, 1}};
  set_new_problem_clock(fake_clock);
  for (const Case &c : cases) {
    SCOPED_TRACE(c.step);
    fake_step = c.step;
    ASSERT_EQ(start_new_problem(100 + TECH_SASHIMI_JELLYFISH), 0);
    for (int pass = 0; pass < 3 && making_new_problem(); pass++) {
      long long before = new_problem_tries();
      new_problem_tick();
      long long made = new_problem_tries() - before;
      if (making_new_problem()) {
        ASSERT_EQ(made, c.tries) << "pass " << pass;
      } else {
        ASSERT_GE(made, 1);
        ASSERT_LE(made, c.tries);
        EXPECT_STREQ(status_message, "新しい問題");
      }
    }
    cancel_new_problem();
  }
}

// A request that a minute of tries has not met is given up: the board as it was, a status that
// says so. With a clock that moves a second at each reading, one try a pass, a second each; a
// sashimi jellyfish is seldom the hardest step of sixty tries.
TEST_F(NewProblem, ARequestNotMetInAMinuteIsGivenUp) {
  load_file_problem();
  fake_step = 1000;
  set_new_problem_clock(fake_clock);
  ASSERT_EQ(start_new_problem(100 + TECH_SASHIMI_JELLYFISH), 0);
  int passes = 0;
  while (making_new_problem() && passes < 1000) {
    new_problem_tick();
    passes++;
  }
  if (strcmp(status_message, "新しい問題") == 0) GTEST_SKIP() << "a sashimi jellyfish was made";
  EXPECT_FALSE(making_new_problem());
  EXPECT_EQ(passes, 60);
  EXPECT_EQ(new_problem_tries(), 60);
  EXPECT_STREQ(status_message, "問題を作れませんでした");
  EXPECT_EQ(board_digits(), loaded_problem);
  run_passes(2);
  EXPECT_EQ(board_digits(), loaded_problem);
  on_key_press('z', KEY_CTRL_HELD);  // nothing of it to take back: the load goes
  EXPECT_EQ(board_digits(), std::string(81, '0'));
}

}  // namespace
