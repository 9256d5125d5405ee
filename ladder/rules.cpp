// The rule set a problem is pressed with, one press at a time, and the rating of the run.
#include "rules.h"

#include <string.h>

#include "solver.h"
#include "status.h"

namespace {

// The basic rules' techniques are in the order of their task kinds.
static_assert(static_cast<int>(TASK_NARROW_BLOCK) == TECH_BLOCK_NARROWING &&
                  static_cast<int>(TASK_NARROW_ROW) == TECH_ROW_NARROWING &&
                  static_cast<int>(TASK_NARROW_COLUMN) == TECH_COLUMN_NARROWING &&
                  static_cast<int>(TASK_LAST_IN_BLOCK) == TECH_LAST_IN_BLOCK &&
                  static_cast<int>(TASK_LAST_IN_COLUMN) == TECH_LAST_IN_COLUMN &&
                  static_cast<int>(TASK_LAST_IN_ROW) == TECH_LAST_IN_ROW &&
                  static_cast<int>(TASK_CELL) == TECH_CELL,
              "a basic task kind is its technique");

int advanced_rules;
LadderStep ladder_step;  // the last press's, while ladder_made is 1
int ladder_made;
// Counts ladder presses alone; rules_step_count adds the solver's own count to it.
int ladder_steps;
int last_technique = -1;
int rating;
int hardest = -1;
char stuck_text[256];  // the status once the advanced rules are stuck

// Only a strictly higher score replaces the hardest technique, so on a tie the first to reach it
// stays: scores 20, 35, 35 leave the rating at 35 and the hardest at the first 35.
void count_toward_rating(int technique) {
  int score = technique_info[technique].score;
  if (score > rating) {
    rating = score;
    hardest = technique;
  }
}

void show_stuck() {
  const char *why = ladder_solution_text();
  strcpy(stuck_text, "解けません");
  if (why) {
    strcat(stuck_text, "（");
    // sizeof "）" counts the terminator too, so the cut leaves room for both the closing bracket
    // and the final null.
    strncat(stuck_text, why, sizeof stuck_text - strlen(stuck_text) - sizeof "）");
    strcat(stuck_text, "）");
  }
  set_status(stuck_text);
}

}  // namespace

void rules_set_advanced(int advanced) { advanced_rules = advanced; }

int rules_advanced() { return advanced_rules; }

// The choice of basic or advanced rules survives a restart; only the progress of the run is
// cleared.
void rules_start() {
  solver_init();
  ladder_reset();
  ladder_made = 0;
  ladder_steps = 0;
  last_technique = -1;
  rating = 0;
  hardest = -1;
}

int rules_press() {
  int result = solver_press();
  // With the basic rules alone, nothing below is updated: the rating and last technique keep their
  // values.
  if (!advanced_rules) return result;
  ladder_made = 0;
  last_technique = -1;
  if (result == STEP_PLACED || result == STEP_NOTHING) {
    // The task kind serves directly as a technique number, which the static_assert above
    // guarantees.
    last_technique = solver_last_task();
    // A basic step that placed nothing ruled out nothing that lasts.
    if (result == STEP_PLACED) count_toward_rating(last_technique);
    return result;
  }
  if (result != STEP_STUCK) return result;
  // A failed search may leave ladder_step overwritten; ladder_made is still 0 here, so the record
  // is not handed out.
  if (!ladder_press(&ladder_step)) {
    show_stuck();
    return result;
  }
  ladder_made = 1;
  ladder_steps++;
  last_technique = ladder_step.technique;
  count_toward_rating(last_technique);
  // A step that only eliminates answers STEP_NOTHING although the candidates changed, so the next
  // press can still get further.
  return ladder_step.placed_count > 0 ? STEP_PLACED : STEP_NOTHING;
}

int rules_last_technique() { return last_technique; }

// Points at the one shared record, which the next ladder press overwrites.
const LadderStep *rules_last_ladder_step() { return ladder_made ? &ladder_step : nullptr; }

int rules_step_count() { return get_step_count() + ladder_steps; }

int rules_rating() { return rating; }

int rules_hardest() { return hardest; }

static_assert(sizeof(RulesState::stuck_text) == sizeof stuck_text, "the saved text holds it all");

void rules_save_state(RulesState *out) {
  out->advanced = advanced_rules;
  // The record is large and means nothing unless ladder_made is 1; otherwise out->ladder_step
  // stays unwritten, and the restore tests the same flag.
  if (ladder_made) out->ladder_step = ladder_step;
  out->ladder_made = ladder_made;
  out->ladder_steps = ladder_steps;
  out->last_technique = last_technique;
  out->rating = rating;
  out->hardest = hardest;
  memcpy(out->stuck_text, stuck_text, sizeof stuck_text);
}

// Covers this rule set's variables only; the ladder's eliminations and solution count go through
// ladder_restore_state.
void rules_restore_state(const RulesState *in) {
  advanced_rules = in->advanced;
  if (in->ladder_made) ladder_step = in->ladder_step;
  ladder_made = in->ladder_made;
  ladder_steps = in->ladder_steps;
  last_technique = in->last_technique;
  rating = in->rating;
  hardest = in->hardest;
  memcpy(stuck_text, in->stuck_text, sizeof stuck_text);
}
