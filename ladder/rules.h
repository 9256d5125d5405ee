// The rule set a problem is pressed with, for the step driver and the generator. The basic rules
// are the solver's own press; the advanced rules press the basic rules and, where they are stuck,
// take one step of the ladder, after which the basic rules go on. The rating of a run is kept here.
#pragma once

#include "ladder.h"

// The rule set of the run: 0 basic (the default), 1 advanced. A forked worker inherits it.
void rules_set_advanced(int advanced);
int rules_advanced();

// Starts pressing the problem now on the board: the solver's digits taken back, the ladder's
// eliminations and solution count forgotten, no step and no rating yet.
void rules_start();
// One press of the step button under the rule set: a StepResult, never STEP_SKIPPED. A ladder
// step answers STEP_PLACED when it placed a digit, STEP_NOTHING when it only eliminated; when
// the advanced rules are stuck the status says so, and whether the problem has no solution or
// several.
int rules_press();

// Kept with the advanced rules only: the technique of the last press (a LadderTechnique; for a
// basic step the rule of the task carried out), or -1 when it did nothing (solved or stuck).
int rules_last_technique();
// The ladder's step of the last press, or null when the basic rules made it.
const LadderStep *rules_last_ladder_step();
// Steps taken since rules_start: the basic rules' tasks carried out and the ladder's steps.
int rules_step_count();
// The highest score of the steps that changed the board or its candidates (0 while none did),
// and the technique of the first step that reached it (-1 while none).
int rules_rating();
int rules_hardest();

// The rule set's state (the rule set, the last press's step, the counts and the rating, the
// status text when stuck), copied out and back for a caller that presses another problem in
// between and must leave the run as found (the generator).
struct RulesState {
  int advanced;
  LadderStep ladder_step;  // copied only while ladder_made is 1: else it is never read
  int ladder_made;
  int ladder_steps;
  int last_technique;
  int rating;
  int hardest;
  char stuck_text[256];
};
void rules_save_state(RulesState *out);
void rules_restore_state(const RulesState *in);
