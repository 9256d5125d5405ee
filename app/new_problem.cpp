// New problems in the window: the menu "問題(&P)", and a problem made with the generator a few
// tries at a time, on the runtime's timer between passes of the event loop, so that the window
// answers all the while; then loaded as a paste loads one.
#include <string.h>

#include <chrono>

#include "app.h"
#include "generator.h"
#include "ladder.h"
#include "pictora.h"
#include "status.h"

namespace {

// The menu items' numbers: the levels 0..3, and a technique's as technique_base + its number.
const int technique_base = 100;

// Tries are made for up to this long in one pass of the event loop, well within the 100 ms that
// a window may take to answer: no try is begun that would, by the longest try of the request so
// far, end past it (a try takes about a millisecond, a rare technique's some tens).
const long long tick_budget_ms = 30;
// A request that so much trying has not met is given up (a technique that is almost never the
// hardest step, say), rather than keeping a core busy without end.
const long long give_up_ms = 60000;

const char making_text[] = "問題を作っています";
const char made_text[] = "新しい問題";
const char given_up_text[] = "問題を作れませんでした";

struct Making {
  int on;
  GenerateRequest request;
  GenerateRng rng;
  int index;                  // the problem's number in the run of seed `seed`
  const char *status_before;  // the status line that "問題を作っています" replaced
  long long tries;            // tries of this problem so far
  long long spent_ms;         // the time the passes spent on them
  long long longest_try_ms;   // the longest of them
};
Making making;
uint64_t seed;
int problems_begun;
long long (*clock_ms)() = nullptr;

long long steady_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

long long now_ms() { return clock_ms ? clock_ms() : steady_ms(); }

// The problem ready: loaded, the timer stopped, a console line that says which it is, with the
// seed and number that numplace-steps --generate makes it again with (--seed S --first K).
void load_made(const GeneratedProblem &problem) {
  int index = making.index;
  making.on = 0;
  set_timer(nullptr, 0);
  int digits[81];
  for (int i = 0; i < 81; i++) digits[i] = problem.digits[i];
  load_problem_digits(digits, made_text);
  console_printf("新しい問題 %s %d --seed %llu --first %d\n", technique_info[problem.hardest].id,
                 problem.rating, static_cast<unsigned long long>(seed), index);
}

// The technique a rung is named after, or -1.
int rung_technique(const LadderRung &rung) {
  for (int t = 0; t < TECH_COUNT; t++)
    if (strcmp(technique_info[t].id, rung.what) == 0) return t;
  return -1;
}

int technique_can_be_asked(int technique) {
  GenerateRequest request;
  generate_request_any(&request);
  request.technique = technique;
  return generate_check(&request) == nullptr;
}

int on_problem_chosen(int choice) {
  start_new_problem(choice);
  render_screen();
  return 0;
}

}  // namespace

int install_problem_menu() {
  int top = add_menu(-1, "問題(&P)");
  int levels = add_menu(top, "新しい問題(&N)");
  int practice = add_menu(top, "この手筋の練習");
  if (levels < 0 || practice < 0) return -1;
  for (int i = 0; i < GENERATE_LEVEL_COUNT; i++)
    if (add_menu_item(levels, generate_levels[i].name, on_problem_chosen, i) != 0) return -1;
  // One item per rung, named by the technique it is named after (a fish rung's finned form),
  // but for those the generator cannot make the hardest step.
  for (int r = 0; r < ladder_rung_count; r++) {
    int technique = rung_technique(ladder_rungs[r]);
    if (technique < 0 || !technique_can_be_asked(technique)) continue;
    if (add_menu_item(practice, technique_info[technique].name, on_problem_chosen,
                      technique_base + technique) != 0)
      return -1;
  }
  return 0;
}

int start_new_problem(int choice) {
  GenerateRequest request;
  generate_request_any(&request);
  if (choice >= 0 && choice < GENERATE_LEVEL_COUNT) {
    request.rating_min = generate_levels[choice].rating_min;
    request.rating_max = generate_levels[choice].rating_max;
  } else if (choice >= technique_base && choice < technique_base + TECH_COUNT) {
    request.technique = choice - technique_base;
  } else {
    return -1;
  }
  if (generate_check(&request)) return -1;
  if (auto_running) toggle_auto_run();  // the two take turns, as "一時停止" pauses the run
  // Another choice while one is being made starts afresh, keeping the status from before.
  const char *before = making.on ? making.status_before : status_message;
  if (making.on == 0 && problems_begun == 0)
    seed = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  making.on = 1;
  making.request = request;
  making.index = problems_begun++;
  generate_seed(&making.rng, seed, static_cast<uint64_t>(making.index));
  making.status_before = before;
  making.tries = 0;
  making.spent_ms = 0;
  making.longest_try_ms = 0;
  set_status(making_text);
  set_timer(new_problem_tick, 0);
  return 0;
}

int new_problem_tick() {
  if (!making.on) return 0;
  long long start = now_ms(), last = start;
  GeneratedProblem problem;
  for (;;) {
    making.tries++;
    if (generate_try(&making.request, &making.rng, &problem)) {
      load_made(problem);
      render_screen();
      return 0;
    }
    long long now = now_ms();
    if (now - last > making.longest_try_ms) making.longest_try_ms = now - last;
    last = now;
    if (now - start + making.longest_try_ms > tick_budget_ms) break;
  }
  making.spent_ms += last - start;
  if (making.spent_ms >= give_up_ms) {
    making.on = 0;
    set_timer(nullptr, 0);
    set_status(given_up_text);  // the board stays as it was
    console_printf("%s %lld\n", given_up_text, making.tries);
    render_screen();
  }
  return 0;
}

void cancel_new_problem() {
  if (!making.on) return;
  making.on = 0;
  set_timer(nullptr, 0);
  // What took its place (a load's status, say) stays.
  if (status_message == making_text) set_status(making.status_before);
}

int making_new_problem() { return making.on; }

long long new_problem_tries() { return making.tries; }

void set_new_problem_clock(long long (*now)()) { clock_ms = now; }
