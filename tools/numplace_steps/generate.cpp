// Generate mode: problem k of the run is made from the generator seeded with (seed, k) alone, so
// the lines are the same however the indices are shared among processes or machines. This file
// makes one problem's line, keeps the progress line, and runs the whole in this process or hands
// it to the worker processes.
#include "generate.h"

#include <errno.h>
#include <string.h>

#include "batch.h"
#include "driver.h"
#include "ladder.h"
#include "options.h"
#include "rules.h"
#include "solver.h"
#include "trace.h"

namespace {

// A seed from the clock and the process id, spread over all 64 bits (splitmix64's finish), so
// that runs started in the same second by different processes differ.
uint64_t seed_from_clock() {
  uint64_t z = clock_entropy() + 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

void count_try(void *context) {
  Progress *p = static_cast<Progress *>(context);
  p->tries++;
  progress_tick(p);
}

int run_here(const GenerateRun *run, FILE *out, Progress *progress) {
  for (long long i = 0; i < run->count; i++) {
    char line[GENERATE_LINE_MAX];
    size_t n = generate_problem_line(run, run->first + static_cast<uint64_t>(i), line, count_try,
                                     progress);
    progress->tries++;
    progress->found++;
    // A line filter: each line goes out as soon as it is known.
    if (fwrite(line, 1, n, out) != n) output_failed(errno);
    check_output(out);
    progress_tick(progress);
  }
  return EXIT_SOLVED;
}

}  // namespace

size_t generate_problem_line(const GenerateRun *run, uint64_t index, char line[GENERATE_LINE_MAX],
                             void (*tried)(void *context), void *context) {
  GenerateRng rng;
  generate_seed(&rng, run->seed, index);
  GeneratedProblem problem;
  while (!generate_try(&run->request, &rng, &problem)) {
    if (tried) tried(context);
  }
  char digits[82];
  generate_line(&problem, digits);
  char *p = line;
  memcpy(p, digits, 81);
  p += 81;
  *p++ = ' ';
  p += put_number(p, static_cast<uint64_t>(problem.rating < 0 ? 0 : problem.rating));
  *p++ = ' ';
  const char *id = problem.hardest < 0 ? "-" : technique_info[problem.hardest].id;
  size_t id_length = strnlen(id, GENERATE_LINE_MAX - 1 - static_cast<size_t>(p - line));
  memcpy(p, id, id_length);
  p += id_length;
  *p++ = '\n';
  return static_cast<size_t>(p - line);
}

void progress_start(Progress *p, long long count) {
  *p = Progress{};
  p->count = count;
  p->on = stderr_is_terminal();
  if (!p->on) return;
  p->start = monotonic_seconds();
  p->next = p->start + 0.5;  // a run that is quick shows nothing
}

void progress_tick(Progress *p) {
  if (!p->on) return;
  double now = monotonic_seconds();
  if (now < p->next) return;
  p->next = now + 0.5;
  char line[160];
  double rate = static_cast<double>(p->found) / (now - p->start);
  int n = snprintf(line, sizeof line, "\r%lld of %lld problems, %llu tries, %.1f problems/s",
                   p->found, p->count, static_cast<unsigned long long>(p->tries), rate);
  if (n < 0) return;
  size_t length = static_cast<size_t>(n) - 1;
  // Blanks over what is left of a longer line before.
  for (; n < static_cast<int>(sizeof line) - 1 && static_cast<size_t>(n) - 1 < p->shown; n++)
    line[n] = ' ';
  fwrite(line, 1, static_cast<size_t>(n), stderr);
  fflush(stderr);
  p->shown = length;
}

void progress_end(Progress *p) {
  if (!p->on || p->shown == 0) return;
  fputc('\r', stderr);
  for (size_t i = 0; i < p->shown; i++) fputc(' ', stderr);
  fputc('\r', stderr);
  fflush(stderr);
  p->shown = 0;
}

int run_generate(const Options *o) {
  GenerateRun run = {o->request, o->seed, o->first, o->generate};
  if (!o->seed_given) {
    run.seed = seed_from_clock();
    // Said first, so that a run can be repeated with --seed.
    fprintf(stderr, "seed %llu\n", static_cast<unsigned long long>(run.seed));
    fflush(stderr);
  }
  FILE *out = take_stdout();
  if (!out) return bad_arguments("cannot set standard output aside");
  // The rating is the advanced rules'; nobody reads the trace or the display.
  rules_set_advanced(1);
  set_trace_enabled(0);
  solver_set_display(0);
  int jobs = o->jobs < 0 ? processor_count() : o->jobs;
  if (jobs > run.count) jobs = static_cast<int>(run.count);
  Progress progress;
  progress_start(&progress, run.count);
  int status;
#ifdef _WIN32
  // Worker processes are POSIX ones: on Windows, this one process, as for a batch.
  static_cast<void>(jobs);
  status = run_here(&run, out, &progress);
#else
  status =
      jobs > 1 ? run_generate_jobs(&run, jobs, out, &progress) : run_here(&run, out, &progress);
#endif
  progress_end(&progress);
  if (fclose(out) != 0) output_failed(errno);
  return status;
}
