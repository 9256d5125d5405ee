// numplace-steps --batch: what the one-process batch, the worker processes and the parent's
// scheduler share, and the two ways of running a batch.
#pragma once

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

// Worker processes of a batch, at most.
const int max_jobs = 256;

struct BatchCounts {
  long long problems, solved, stuck, bad;
};
// Bytes gathered for writing at once: a worker's results and messages, or one line's. Grows as
// needed and keeps its room when emptied.
struct Text {
  char *bytes;
  size_t size, room;
};

// --- the lines of a batch (batch.cpp) ---

// Makes room for `n` more bytes (ending the program when memory runs out) and returns where
// they go; the caller adds them to `size`.
char *text_reserve(Text *t, size_t n);
void text_append(Text *t, const char *bytes, size_t n);
// Writes the decimal digits of `value` at `at` (no terminating zero); returns their count.
size_t put_number(char *at, uint64_t value);
// Solves the problem `digits` from scratch under the run's rule set (rules.h): STEP_SOLVED or
// STEP_STUCK, and the steps taken.
int solve_problem(const int digits[81], int *steps);
// Looks at one line: 1 for a problem (digits filled), 0 for a blank line, -1 for a bad line,
// which it counts. What it has to say of the line (a bad line, givens that break the rules)
// goes to `err` as whole lines.
int batch_line(const char *name, long long number, const char *line, size_t length, int digits[81],
               BatchCounts *counts, Text *err);
// Reports a line without a line end within the limit, or a failed read, and counts it bad.
void batch_input_failed(const char *name, long long number, int status, int error,
                        BatchCounts *counts);
// Appends one result line to `out` and counts it; with the advanced rules the line ends in the
// rating and the hardest technique of the problem just solved.
void batch_result(Text *out, long long index, int result, int steps, const char *board,
                  BatchCounts *counts);
// Solves the problem on the board now (after batch_line said 1) and appends its result line.
void batch_solve(Text *out, const int digits[81], BatchCounts *counts);
// Prints the summary and returns the exit status (2, with a message, when there was no
// problem at all).
int batch_summary(FILE *out, const BatchCounts *counts, const char *name);

// --- running a batch ---

// In this process (batch_single.cpp).
int run_batch_single(int fd, const char *name, FILE *out);
#ifndef _WIN32
// The processes a batch of `fd` is worth, given `jobs` asked for: fewer for a short file, since
// a fork costs as much as solving a few problems (batch_jobs.cpp).
int batch_processes(int fd, int jobs);
// Over `jobs` worker processes, at least 2 (batch_jobs.cpp).
int run_batch_jobs(int fd, const char *name, int jobs, FILE *out);
#endif
// Solves every problem of the 81-character lines read from `fd` (`name` in messages), with up to
// `jobs` processes where the system has them, printing one line each as soon as it is known,
// and a summary (batch_run.cpp).
int run_batch(int fd, const char *name, int jobs, FILE *out);
