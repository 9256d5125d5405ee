// numplace-steps --generate: new problems, one line each, in the order of their index in the run,
// made in this process or over worker processes (POSIX), with a progress line on a terminal.
#pragma once

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

#include "generator.h"

struct Options;

// The problems a run prints: `count` of them from index `first`, each the first try of the
// generator seeded with (seed, index) that meets `request`.
struct GenerateRun {
  GenerateRequest request;
  uint64_t seed, first;
  long long count;
};

// "PROBLEM RATING TECHNIQUE\n" fits in this many bytes.
enum { GENERATE_LINE_MAX = 112 };

// Problem `index` of the run as its output line, with its line end; returns the line's length.
// `tried` (when set) is called after every try that did not meet the request.
size_t generate_problem_line(const GenerateRun *run, uint64_t index, char line[GENERATE_LINE_MAX],
                             void (*tried)(void *context), void *context);

// The progress line on standard error: problems found, tries and the rate, rewritten in place
// at least once a second while the run is slow; only when standard error is a terminal.
struct Progress {
  int on;
  double start, next;  // seconds of the monotonic clock: the run's start, the next line's time
  long long found, count;
  uint64_t tries;
  size_t shown;  // length of the line on the terminal now
};
void progress_start(Progress *p, long long count);
// Shows the line when it is due (the clock is read only when `on`).
void progress_tick(Progress *p);
// Clears the line.
void progress_end(Progress *p);

#ifndef _WIN32
// The run over `jobs` worker processes (at least 2), its lines written to `out` in the order of
// their index, flushed before each wait (generate_jobs.cpp). Returns the exit status.
int run_generate_jobs(const GenerateRun *run, int jobs, FILE *out, Progress *progress);
#endif

// --generate as the options ask for it (generate.cpp). Returns the exit status.
int run_generate(const Options *o);
