// The one 9x9 board: cell digits, marks and origins, the filled-cell counters kept on every
// write of a digit, and the highlighted region of the last solver step.
//
// Coordinates: x (column) 0..8 left to right, y (row) 0..8 top to bottom; block bn 0..8 row by
// row, bn = (y / 3) * 3 + x / 3; cell cn 0..8 within a block, cn = (y % 3) * 3 + x % 3.
// No operation checks its arguments: callers keep coordinates within 0..8 and digits within 0..9.
#pragma once

// The cell's role in the most recent solver step.
enum CellMark {
  MARK_NONE = 0,      // no role in the current step
  MARK_REASON = 1,    // holds a digit the step reasons from
  MARK_EXCLUDED = 2,  // an empty cell ruled out for the digit under study
  MARK_PLACED = 3,    // the cell where the step placed a digit
};

// Where a cell's digit came from.
enum CellOrigin {
  ORIGIN_NONE = 0,    // no digit of the problem or of the solver
  ORIGIN_GIVEN = 1,   // part of the problem (typed in or loaded)
  ORIGIN_SOLVED = 2,  // placed by the solver
};

// What the highlight frames.
enum HighlightKind {
  HIGHLIGHT_NONE = 0,
  HIGHLIGHT_BLOCK = 1,   // the block bn
  HIGHLIGHT_ROW = 2,     // the row `row`
  HIGHLIGHT_COLUMN = 3,  // the column `column`
  HIGHLIGHT_CELL = 4,    // the cell (column, row)
};

struct Cell {
  int digit;   // 0 for empty, else 1..9
  int mark;    // a CellMark
  int origin;  // a CellOrigin
};

struct Highlight {
  int kind;    // a HighlightKind
  int bn;      // used by HIGHLIGHT_BLOCK
  int column;  // used by HIGHLIGHT_COLUMN and HIGHLIGHT_CELL
  int row;     // used by HIGHLIGHT_ROW and HIGHLIGHT_CELL
};

// The board record. Its one instance lives inside the board module; everything else goes
// through the operations below.
struct Board {
  Cell cells[81];        // column by column: cell (x, y) is element x * 9 + y
  int filled;            // non-empty cells, 0..81
  int digit_counts[10];  // cells holding each digit 1..9 (element 0 unused)
  int block_counts[9];   // non-empty cells per block
  int column_counts[9];  // non-empty cells per column
  int row_counts[9];     // non-empty cells per row
  Highlight highlight;
  // Kept beside the counters by set_digit: how often each unit holds each digit, and per unit
  // a digit mask, bit digit - 1 set while that count is not 0. The searches look here before
  // they scan, and a cell's row, column and block digits are three masks.
  int block_digit_counts[9][10];
  int column_digit_counts[9][10];
  int row_digit_counts[9][10];
  int block_digits[9];
  int column_digits[9];
  int row_digits[9];
  int marks_set;  // set_mark ran since marks were last all cleared
};

// Cell access by (x, y). set_digit keeps all counters; it never touches mark or origin.
int get_digit(int x, int y);
void set_digit(int x, int y, int digit);
int get_mark(int x, int y);
void set_mark(int x, int y, int mark);
int get_origin(int x, int y);
void set_origin(int x, int y, int origin);

// Cell access by (block, cell within block); the same as the (x, y) operations.
int block_get_digit(int bn, int cn);
void block_set_digit(int bn, int cn, int digit);
int block_get_mark(int bn, int cn);
void block_set_mark(int bn, int cn, int mark);
int block_get_origin(int bn, int cn);
void block_set_origin(int bn, int cn, int origin);

// First cell holding `digit` (0: the first empty cell), scanning in increasing index order;
// -1 when there is none.
int find_in_block(int bn, int digit);         // cn
int find_column_in_block(int bn, int digit);  // x of that cell
int find_row_in_block(int bn, int digit);     // y of that cell
int find_in_row(int row, int digit);          // x
int find_in_column(int column, int digit);    // y

// The one cell of the unit that is empty and not marked MARK_EXCLUDED; -1 if none or several.
int sole_open_cell_in_block(int bn);       // cn
int sole_open_cell_in_column(int column);  // y
int sole_open_cell_in_row(int row);        // x

// 45 minus the sum of the unit's nine digits.
int missing_digit_in_block(int bn);
int missing_digit_in_column(int column);
int missing_digit_in_row(int row);

// The digits that the unit holds, bit digit - 1 for each; digits held twice count once.
int block_digits(int bn);
int column_digits(int column);
int row_digits(int row);

// Counters as stored.
int filled_count();
int digit_count(int digit);
int block_count(int bn);
int column_count(int column);
int row_count(int row);

// clear_board: digits, marks and origins to 0, then clear_counters, then clear_highlight.
void clear_board();
void clear_counters();
// Every mark to MARK_NONE; digits, origins and counters stay.
void clear_marks();

// The highlight stores its four fields as given; clearing resets only the kind.
void set_highlight(int kind, int bn, int column, int row);
void clear_highlight();
int get_highlight_kind();
int get_highlight_block();
int get_highlight_column();
int get_highlight_row();

// Writes the counters to standard output, as trace lines.
void print_counters();
