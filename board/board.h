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

// The board record. Its one instance belongs to the board module; everything else goes
// through the operations below.
struct Board {
  Cell cells[81];        // column by column: cell (x, y) is element x * 9 + y
  int filled;            // non-empty cells, 0..81
  int digit_counts[10];  // cells holding each digit 1..9 (element 0 unused)
  int block_counts[9];   // non-empty cells per block
  int column_counts[9];  // non-empty cells per column
  int row_counts[9];     // non-empty cells per row
  Highlight highlight;
  // Where the digits are, kept beside the counters by set_digit so that the searches need no
  // scan. Cell masks have bit cn for a cell of a block, bit x in a row, bit y in a column.
  int block_digit_cells[9][10];   // [bn][digit]: the block's cells holding the digit
  int column_digit_cells[9][10];  // [x][digit]
  int row_digit_cells[9][10];     // [y][digit]
  int block_filled_cells[9];      // the block's non-empty cells
  int column_filled_cells[9];
  int row_filled_cells[9];
  int block_digits[9];  // digit masks: bit digit - 1 for each digit the unit holds
  int column_digits[9];
  int row_digits[9];
  // Bit x * 9 + y (of 128) for every cell whose mark may be other than MARK_NONE, so that
  // clear_marks resets only those and not all 81.
  unsigned long long marked_cells[2];
};

// Cell access by (x, y). set_digit keeps all counters; it never touches mark or origin.
inline int get_digit(int x, int y);
void set_digit(int x, int y, int digit);
inline int get_mark(int x, int y);
inline void set_mark(int x, int y, int mark);
inline int get_origin(int x, int y);
inline void set_origin(int x, int y, int origin);

// Cell access by (block, cell within block); the same as the (x, y) operations.
inline int block_get_digit(int bn, int cn);
void block_set_digit(int bn, int cn, int digit);
inline int block_get_mark(int bn, int cn);
inline void block_set_mark(int bn, int cn, int mark);
inline int block_get_origin(int bn, int cn);
inline void block_set_origin(int bn, int cn, int origin);

// First cell holding `digit` (0: the first empty cell) in increasing index order; -1 when
// there is none.
inline int find_in_block(int bn, int digit);       // cn
int find_column_in_block(int bn, int digit);       // x of that cell
int find_row_in_block(int bn, int digit);          // y of that cell
inline int find_in_row(int row, int digit);        // x
inline int find_in_column(int column, int digit);  // y

// The one cell of the unit that is empty and not marked MARK_EXCLUDED; -1 if none or several.
int sole_open_cell_in_block(int bn);       // cn
int sole_open_cell_in_column(int column);  // y
int sole_open_cell_in_row(int row);        // x

// 45 minus the sum of the unit's nine digits.
int missing_digit_in_block(int bn);
int missing_digit_in_column(int column);
int missing_digit_in_row(int row);

// The digits that the unit holds, bit digit - 1 for each; digits held twice count once.
inline int block_digits(int bn);
inline int column_digits(int column);
inline int row_digits(int row);
// The block's non-empty cells, bit cn for each.
inline int block_filled_cells(int bn);

// Counters as stored.
inline int filled_count();
inline int digit_count(int digit);
inline int block_count(int bn);
inline int column_count(int column);
inline int row_count(int row);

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

// --- Inline bodies ---
// The reads, the mark and origin stores and the searches run in the solver's inner loops, so
// their bodies are here. `the_board` is the one instance, defined in board.cpp; code outside
// the board module uses only the operations above.

extern Board the_board;

inline Cell &board_cell(int x, int y) { return the_board.cells[x * 9 + y]; }

// Where cell cn of block bn lies in `cells`, worked out when the program is built.
struct BlockCellIndices {
  int of[9][9];  // [bn][cn]
};
constexpr BlockCellIndices make_block_cell_indices() {
  BlockCellIndices indices{};
  for (int bn = 0; bn < 9; bn++)
    for (int cn = 0; cn < 9; cn++)
      indices.of[bn][cn] = ((bn % 3) * 3 + cn % 3) * 9 + (bn / 3) * 3 + cn / 3;
  return indices;
}
inline constexpr BlockCellIndices block_cell_indices = make_block_cell_indices();

inline Cell &board_block_cell(int bn, int cn) {
  return the_board.cells[block_cell_indices.of[bn][cn]];
}

inline int get_digit(int x, int y) { return board_cell(x, y).digit; }
inline int get_mark(int x, int y) { return board_cell(x, y).mark; }
// Every cell that takes a mark is noted for clear_marks.
inline void board_store_mark(int i, int mark) {
  the_board.marked_cells[i / 64] |= 1ull << (i % 64);
  the_board.cells[i].mark = mark;
}

inline void set_mark(int x, int y, int mark) { board_store_mark(x * 9 + y, mark); }
inline int get_origin(int x, int y) { return board_cell(x, y).origin; }
inline void set_origin(int x, int y, int origin) { board_cell(x, y).origin = origin; }

inline int block_get_digit(int bn, int cn) { return board_block_cell(bn, cn).digit; }
inline int block_get_mark(int bn, int cn) { return board_block_cell(bn, cn).mark; }
inline void block_set_mark(int bn, int cn, int mark) {
  board_store_mark(block_cell_indices.of[bn][cn], mark);
}
inline int block_get_origin(int bn, int cn) { return board_block_cell(bn, cn).origin; }
inline void block_set_origin(int bn, int cn, int origin) {
  board_block_cell(bn, cn).origin = origin;
}

// The lowest set bit of a nine-bit cell mask, or -1 for none.
inline int board_first_cell(int cells) { return cells == 0 ? -1 : __builtin_ctz(cells); }

inline int find_in_block(int bn, int digit) {
  return board_first_cell(digit == 0 ? ~the_board.block_filled_cells[bn] & 0x1FF
                                     : the_board.block_digit_cells[bn][digit]);
}
inline int find_in_row(int row, int digit) {
  return board_first_cell(digit == 0 ? ~the_board.row_filled_cells[row] & 0x1FF
                                     : the_board.row_digit_cells[row][digit]);
}
inline int find_in_column(int column, int digit) {
  return board_first_cell(digit == 0 ? ~the_board.column_filled_cells[column] & 0x1FF
                                     : the_board.column_digit_cells[column][digit]);
}

inline int block_digits(int bn) { return the_board.block_digits[bn]; }
inline int column_digits(int column) { return the_board.column_digits[column]; }
inline int row_digits(int row) { return the_board.row_digits[row]; }
inline int block_filled_cells(int bn) { return the_board.block_filled_cells[bn]; }

inline int filled_count() { return the_board.filled; }
inline int digit_count(int digit) { return the_board.digit_counts[digit]; }
inline int block_count(int bn) { return the_board.block_counts[bn]; }
inline int column_count(int column) { return the_board.column_counts[column]; }
inline int row_count(int row) { return the_board.row_counts[row]; }
