// numplace-steps: the pieces the driver's files share.
#pragma once

#include <stddef.h>
#include <stdint.h>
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
// Reads a problem in any of the formats from `fd`, once, up to what decides it. 0; -1 when
// reading failed (errno in *read_error); -2 when it is not a problem.
int load_from_fd(int fd, int *read_error);
// After load_from_fd gave -2: why the input is neither the one-line form nor the grid (which
// line, how many cells, which character), or "" for input in the own format that is cut short
// or holds a bad number, whose message says no more than it did.
const char *problem_form_error();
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
// "standard input" for "-", else the path: the input's name in messages.
const char *shown_name(const char *path);
// Reports arguments that do not fit, in one line on standard error, and returns EXIT_BAD_INPUT.
int bad_arguments(const char *why);

// --- JSON lines (json.cpp) ---

// One line describing the board and solver after a press that returned `result`; `before` is
// the board's digits before it (board_digits), what the advanced rules' "placed" is told from.
void json_press(FILE *out, int result, const char before[82]);
// The closing line: `final` is "SOLVED", "STUCK" or "LIMIT"; "valid" tells whether the board
// keeps the rules; the advanced rules add the rating and the hardest technique.
void json_final(FILE *out, const char *final);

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
// 1 when standard error is a terminal (on Windows, a console), where a progress line belongs.
int stderr_is_terminal();
// Seconds of a clock that never goes back, for the progress line.
double monotonic_seconds();
// The time of day and the process id, mixed: the seed of a run that names none.
uint64_t clock_entropy();

// --- the two modes ---

// One problem read from `path` ("-": standard input), pressed through up to `limit` presses (-1:
// no limit), traced or as JSON lines (problem_run.cpp). Returns the exit status.
int run_problem_file(const char *path, int limit, int json);
// Every problem of the batch in `path`, over up to `jobs` processes (-1: one per processor)
// (batch_run.cpp). Returns the exit status.
int run_batch_file(const char *path, int jobs);
