// The nine commands of the button panel, the automatic run on a 100 ms timer, and the status
// line under the board.
#include <stdlib.h>

#include "app.h"
#include "board.h"
#include "history.h"
#include "pictora.h"
#include "problem_file.h"
#include "solver.h"
#include "status.h"

// Index = command number. Button 2 alone changes its label, while the automatic run is on.
Button buttons[BUTTON_COUNT] = {
    {"問題消去", -1}, {"解答消去", -1}, {"開始", -1},         {"次STEP", -1}, {"次の数字", -1},
    {"読込", -1},     {"保存", -1},     {"テキスト保存", -1}, {"終了", -1},
};

int auto_running = 0;

namespace {

const char *problem_file = "problem.txt";

}  // namespace

const char *problem_path() { return problem_file; }

void use_problem_file(const char *path) { problem_file = path; }

int initialize() {
  clear_board();
  solver_init();
  window_rules_reset();
  history_start();
  return 0;
}

namespace {

const int auto_run_interval_ms = 100;

// Solved and stuck both end a run of steps the same way: the status says which, and the
// marks and frame of the last step go.
void finish_steps(int result) {
  if (result == STEP_SOLVED) {
    set_status("解けました");
  } else if (result == STEP_STUCK) {
    set_status(stuck_status());
  } else {
    return;
  }
  clear_marks();
  clear_highlight();
}

}  // namespace

int run_command(int command) {
  switch (command) {
    case CMD_CLEAR_PROBLEM:
      history_before_change();
      clear_board();  // the solver keeps its step count
      window_rules_reset();
      set_status("問題を消去しました");
      history_clear_problem();
      break;
    case CMD_CLEAR_SOLUTION:
      solver_init();
      window_rules_reset();
      set_status("解答を消去しました");
      history_solver_reset();
      break;
    case CMD_AUTO_RUN:
      toggle_auto_run();
      break;
    case CMD_NEXT_STEP:
      press_step();
      break;
    case CMD_NEXT_DIGIT: {
      int result;
      do {
        result = press_step();  // each press a change of its own, to take back one by one
      } while (result == STEP_NOTHING);
      console_printf("ss:%d\n", result);
      break;
    }
    case CMD_LOAD:
      set_status(load_problem_from(problem_path()) != 0 ? "読込失敗" : "読込成功");
      solver_init();  // also after a failed load, over what was read
      window_rules_reset();
      history_solver_reset();
      break;
    case CMD_SAVE:
      set_status(save_problem_to(problem_path()) != 0 ? "保存失敗" : "保存成功");
      break;
    case CMD_SAVE_TEXT:
      set_status(save_result_text() != 0 ? "テキスト保存失敗" : "テキスト保存成功");
      break;
    case CMD_QUIT:
      console_printf("bye.\n");
      exit(0);
    default:
      console_printf("コマンド%d は未実装\n", command);
      break;
  }
  return 0;
}

int toggle_auto_run() {
  if (auto_running) {
    for (Button &b : buttons) b.enabled = -1;
    buttons[CMD_AUTO_RUN].label = "開始";
    auto_running = 0;
    set_timer(nullptr, 0);
  } else {
    for (Button &b : buttons) b.enabled = 0;
    buttons[CMD_AUTO_RUN].label = "一時停止";
    buttons[CMD_AUTO_RUN].enabled = -1;
    auto_running = -1;
    cancel_new_problem();  // the run takes the timer
    set_timer(auto_run_tick, auto_run_interval_ms);
  }
  return 0;
}

int press_step() {
  int advanced = advanced_rules_on();
  history_before_change();
  int result = window_rules_press();
  finish_steps(result);
  history_step(advanced);
  return result;
}

int auto_run_tick() {
  int result = press_step();
  if (result == STEP_SOLVED || result == STEP_STUCK) toggle_auto_run();
  render_screen();
  return 0;
}

int render_status() {
  if (status_message) buffer_text(16, 368, status_message);
  return 0;
}
