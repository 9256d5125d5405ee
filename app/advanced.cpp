// The advanced rules in the window: the menu "手筋(&T)" with its check item, one press of the
// rules chosen there, and the last ladder step while the board shows it.
#include <string.h>

#include "app.h"
#include "ladder.h"
#include "pictora.h"
#include "solver.h"

namespace {

LadderStep last_step;  // the last ladder step, large: kept here rather than on the stack
int last_step_shown;   // 1 while the board shows last_step
char stuck_text[128];
int forced_rules = -1;

// A switch takes effect from the next step; the screen shows the candidates or not at once.
int on_rules_checked(int checked) {
  (void)checked;  // the menu's state is read at each step
  render_screen();
  return 0;
}

}  // namespace

int install_rules_menu() { return add_check_menu("手筋(&T)", "上級の手筋(&A)", on_rules_checked); }

int advanced_rules_on() { return forced_rules >= 0 ? forced_rules : check_menu_state() != 0; }

int force_rules(int advanced) {
  int was = forced_rules;
  forced_rules = advanced;
  return was;
}

int window_rules_press() {
  last_step_shown = 0;
  int result = solver_press();
  if (result != STEP_STUCK || !advanced_rules_on()) return result;
  if (!ladder_press(&last_step)) return result;
  last_step_shown = 1;
  return last_step.placed_count > 0 ? STEP_PLACED : STEP_NOTHING;
}

void window_rules_reset() {
  ladder_reset();
  last_step_shown = 0;
}

const char *stuck_status() {
  const char *why = advanced_rules_on() ? ladder_solution_text() : nullptr;
  strcpy(stuck_text, "解けません");
  if (why) {
    strcat(stuck_text, "（");
    strncat(stuck_text, why, sizeof stuck_text - strlen(stuck_text) - sizeof "）");
    strcat(stuck_text, "）");
  }
  return stuck_text;
}

const LadderStep *shown_ladder_step() { return last_step_shown ? &last_step : nullptr; }

int cell_candidates(int cell) { return ladder_cell_candidates(cell); }
