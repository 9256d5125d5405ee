// The problem forms beside the problem file's own (81 numbers): the one-line form of puzzle
// collections (81 characters, 1-9 with 0 or '.' for an empty cell) and the nine-line grid (nine
// rows of nine such characters, with blanks and '|' between the cells, and blank lines and
// rules of '-', '+', '|' and blanks between the rows, as puzzle books and generators print
// them). Read line by line, so that a caller reading a stream
// stops as soon as the form is decided; or over a text in memory.
#pragma once

#include <stddef.h>

enum FormState {
  FORM_MORE,    // give the next line
  FORM_DONE,    // `digits` holds the problem
  FORM_FAILED,  // `why` says what is wrong
};

struct FormReader {
  int state;
  int line;  // of the last line given, 1-based
  int rows;  // rows of the grid read so far
  int digits[81];
  char why[96];  // English, without a line end
};

void form_reader_init(FormReader *r);
// Gives the next line (without its line end; a CR before it is decoration). Returns the state.
// The first line with a cell decides the form: more than nine cells, the one-line form, which
// must then have exactly 81; else the grid, whose first nine rows of cells make the problem.
// Lines after the problem are not looked at.
int form_reader_line(FormReader *r, const char *line, size_t length);
// The end of the input: a grid still short of rows fails. Returns the state.
int form_reader_end(FormReader *r);

// Both forms over `length` bytes at `text` (a UTF-8 byte order mark at the start is skipped):
// 0 with `digits` filled in row order, or -1 with the reason in `why` (when not null).
int parse_problem_forms(const char *text, size_t length, int digits[81], char *why,
                        size_t why_size);

// Empties the board and makes the non-zero digits of `digits` (row order) its givens.
void place_problem_digits(const int digits[81]);
