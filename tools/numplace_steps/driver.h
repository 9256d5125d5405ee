// numplace-steps: the pieces the driver's files share.
#pragma once

#include <stddef.h>
#include <stdio.h>

// Exit statuses of the driver.
enum DriverExit {
  EXIT_SOLVED = 0,
  EXIT_STUCK = 1,
  EXIT_BAD_INPUT = 2,  // unreadable input, not a problem, a bad batch line, bad arguments, output
                       // that cannot be written
  EXIT_LIMIT = 3,      // --steps ran out first
};

// --- problem input (problem_input.cpp) ---

// An exchange-format line of `length` bytes: exactly 81 characters, digits with 0 or '.' for an
// empty cell, after leading and trailing blanks. Fills `digits` in row order and returns 0, or
// returns -1.
int parse_exchange_line(const char *line, size_t length, int digits[81]);
// 1 when the line holds nothing but blanks.
int is_blank_line(const char *line, size_t length);
// Empties the board and stores the non-zero digits as given ones.
void load_digits(const int digits[81]);
// Reads a problem in either format from `fd`, once, up to what decides it. 0; -1 when reading
// failed (errno in *read_error); -2 when it is not a problem.
int load_from_fd(int fd, int *read_error);
// 1 when a row, column or block holds a digit twice: of the 81 digits in row order, or of the
// board.
int digits_break_rules(const int digits[81]);
int board_breaks_rules();

// --- output (output.cpp) ---

// The 81 digits in row order as characters '0'..'9', NUL-terminated.
void board_digits(char text[82]);
// Ends the program after standard output could not be written: one line on standard error,
// exit status 2. `error` is the errno of the failed write.
[[noreturn]] void output_failed(int error);
// Flushes `out` and ends the program through output_failed when it cannot be written.
void check_output(FILE *out);

// --- JSON lines (json.cpp) ---

// One line describing the board and solver after a press that returned `result`.
void json_press(FILE *out, int result);
// The closing line: `final` is "SOLVED", "STUCK" or "LIMIT"; "valid" tells whether the board
// keeps the rules.
void json_final(FILE *out, const char *final);

// --- batch mode (batch.cpp, batch_jobs.cpp) ---

// Solves every problem of the 81-character lines read from `fd` (`name` in messages) with
// `jobs` processes, printing one line each as soon as it is known, and a summary.
int run_batch(int fd, const char *name, int jobs, FILE *out);

// What the batch modes share (batch.cpp).
struct BatchCounts {
  long long problems, solved, stuck, bad;
};
// Bytes gathered for writing at once: a worker's results and messages, or one line's. Grows as
// needed and keeps its room when emptied.
struct Text {
  char *bytes;
  size_t size, room;
};
// Makes room for `n` more bytes (ending the program when memory runs out) and returns where
// they go; the caller adds them to `size`.
char *text_reserve(Text *t, size_t n);
void text_append(Text *t, const char *bytes, size_t n);
// Solves the problem `digits` from scratch: STEP_SOLVED or STEP_STUCK, and the steps taken.
int solve_problem(const int digits[81], int *steps);
// Looks at one line: 1 for a problem (digits filled), 0 for a blank line, -1 for a bad line,
// which it counts. What it has to say of the line (a bad line, givens that break the rules)
// goes to `err` as whole lines.
int batch_line(const char *name, long long number, const char *line, size_t length, int digits[81],
               BatchCounts *counts, Text *err);
// Reports a line without a line end within the limit, or a failed read, and counts it bad.
void batch_input_failed(const char *name, long long number, int status, int error,
                        BatchCounts *counts);
// Appends one result line to `out` and counts it.
void batch_result(Text *out, long long index, int result, int steps, const char *board,
                  BatchCounts *counts);
// Solves the problem on the board now (after batch_line said 1) and appends its result line.
void batch_solve(Text *out, const int digits[81], BatchCounts *counts);
// Prints the summary and returns the exit status (2, with a message, when there was no
// problem at all).
int batch_summary(FILE *out, const BatchCounts *counts, const char *name);
// Several worker processes (batch_jobs.cpp; on Windows, driver_windows.cpp solves the batch in
// this one process).
enum { MAX_JOBS = 256 };
int run_batch_jobs(int fd, const char *name, int jobs, FILE *out);

// --- what the system gives (driver_posix.cpp, or driver_windows.cpp on Windows) ---

// Called first: puts the null device on standard descriptors that are closed, so that nothing
// the driver opens lands on one of them, opened the other way, so that reading standard input
// or writing the others fails as it did. open_input("-") then fails with EBADF.
void guard_standard_descriptors();
// Readies standard output for the trace of text mode: converted to UTF-8 on Linux; on Windows
// the CP932 bytes unchanged, with no line-end translation. 0, or -1 when it stays as it was.
int trace_output_install();
// Flushes the trace and tells whether it ends with a line break (or is empty): 1 or 0.
int trace_output_at_line_start();
// Moves standard output out of the way: the solver's trace then goes to the null device, and
// the returned stream writes to where standard output went. Null when that fails.
FILE *take_stdout();
// Opens the input: "-" is standard input. -1 with errno set when it cannot be opened, is a
// directory, or is standard input and that was closed.
int open_input(const char *path);
// The processors this process may run on, at least 1.
int processor_count();

// --- main.cpp ---

// One press of the step button: solver_step until it returns something other than skipped.
int press_step();
