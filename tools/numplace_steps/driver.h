// numplace-steps: the pieces the driver's files share.
#pragma once

#include <stdio.h>

// Exit statuses of the driver.
enum DriverExit {
  EXIT_SOLVED = 0,
  EXIT_STUCK = 1,
  EXIT_BAD_INPUT = 2,  // unreadable file, not a problem, bad arguments
  EXIT_LIMIT = 3,      // --steps ran out first
};

// --- problem input (problem_input.cpp) ---

// Reads one line into `line` (capacity `cap`) without its line end and trailing blanks.
// Returns its length, `cap` for a line too long to hold (the rest of it is consumed), or -1 at
// the end of the file.
int read_line(FILE *file, char *line, int cap);
// An exchange-format line: exactly 81 characters, digits with 0 or '.' for an empty cell, after
// leading and trailing blanks. Fills `digits` in row order and returns 0, or returns -1.
int parse_exchange_line(const char *line, int digits[81]);
// Empties the board and stores the non-zero digits as given ones.
void load_digits(const int digits[81]);
// Loads a problem file in either format. 0; -1 when it cannot be read; -2 when it is not a
// problem.
int load_any(const char *path);

// --- output (board_output.cpp) ---

// The 81 digits in row order as characters '0'..'9', NUL-terminated.
void board_digits(char text[82]);

// --- JSON lines (json.cpp) ---

// One line describing the board and solver after a press that returned `result`.
void json_press(FILE *out, int result);
// The closing line: `final` is "SOLVED", "STUCK" or "LIMIT".
void json_final(FILE *out, const char *final);

// --- batch mode (batch.cpp) ---

// Solves every problem of a file of 81-character lines; prints one line each and a summary.
int run_batch(const char *path, FILE *out);

// --- main.cpp ---

// One press of the step button: solver_step until it returns something other than skipped.
int press_step();
