// The one 9x9 board: cell digits, marks and origins, the filled-cell counters kept on every
// write of a digit, and the highlighted region of the last solver step.
//
// Coordinates: x (column) 0..8 left to right, y (row) 0..8 top to bottom; block bn 0..8 row by
// row, cell cn 0..8 within a block row by row (the geometry below works them out).
// No operation checks its arguments: callers keep coordinates within 0..8 and digits within 0..9.
#pragma once

// --- Geometry ---
// The board's arithmetic, written once. A unit is a block, a column or a row; its cells are
// numbered 0..8 in the bit order of its cell masks: cn in a block, y in a column, x in a row.
// A line is a column or a row.

enum UnitKind {
  UNIT_BLOCK = 0,
  UNIT_COLUMN = 1,
  UNIT_ROW = 2,
};

struct CellXY {
  int x, y;
};

// The block of cell (x, y), and the cell's number cn within it.
constexpr int block_of(int x, int y) { return (y / 3) * 3 + x / 3; }
constexpr int cell_in_block(int x, int y) { return (y % 3) * 3 + x % 3; }
// The block's first column and first row.
constexpr int block_x0(int bn) { return (bn % 3) * 3; }
constexpr int block_y0(int bn) { return (bn / 3) * 3; }
// Where cell (x, y) lies in Board.cells: column by column.
constexpr int cell_index(int x, int y) { return x * 9 + y; }

// Cell i (0..8) of a unit: cn of block `unit`, y of column `unit`, x of row `unit`.
constexpr CellXY unit_cell(int kind, int unit, int i) {
  switch (kind) {
    case UNIT_BLOCK:
      return CellXY{block_x0(unit) + i % 3, block_y0(unit) + i / 3};
    case UNIT_COLUMN:
      return CellXY{unit, i};
    default:  // UNIT_ROW
      return CellXY{i, unit};
  }
}

// The block's first line of the kind (its first column or first row), and the line of that
// kind through its cell cn, counted from that first one (0..2).
constexpr int block_first_line(int kind, int bn) {
  return kind == UNIT_COLUMN ? block_x0(bn) : block_y0(bn);
}
constexpr int block_cell_line(int kind, int cn) { return kind == UNIT_COLUMN ? cn % 3 : cn / 3; }
// Block j (0..2) of the three that the line crosses: a column's top to bottom (its stack), a
// row's left to right (its band).
constexpr int line_block(int kind, int line, int j) {
  return kind == UNIT_COLUMN ? line / 3 + 3 * j : (line / 3) * 3 + j;
}
// Cell k (0..2) of the three where the line crosses block bn, top to bottom or left to right.
constexpr CellXY block_line_cell(int kind, int bn, int line, int k) {
  return unit_cell(kind, line,
                   block_first_line(kind == UNIT_COLUMN ? UNIT_ROW : UNIT_COLUMN, bn) + k);
}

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
  Cell cells[81];        // column by column: cell (x, y) is element cell_index(x, y)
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
  // Bit cell_index(x, y) (of 128) for every cell whose mark may be other than MARK_NONE, so that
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

// The one cell of the unit that is empty and not marked MARK_EXCLUDED, by its number in the
// unit; -1 if none or several.
inline int sole_open_cell(int kind, int unit);
inline int sole_open_cell_in_block(int bn);       // cn
inline int sole_open_cell_in_column(int column);  // y
inline int sole_open_cell_in_row(int row);        // x

// 45 minus the sum of the unit's nine digits.
int missing_digit_in_block(int bn);
int missing_digit_in_column(int column);
int missing_digit_in_row(int row);

// The digits that the unit holds, bit digit - 1 for each; digits held twice count once.
inline int block_digits(int bn);
inline int column_digits(int column);
inline int row_digits(int row);
// The block's cells holding `digit` (1..9), bit cn for each.
inline int block_digit_cells(int bn, int digit);
// The block's non-empty cells, bit cn for each; any unit's, bit i for its cell i.
inline int block_filled_cells(int bn);
inline int unit_filled_cells(int kind, int unit);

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

// The whole board (digits, marks, origins, counters, highlight) copied out and back, for a
// caller that uses the board for a while and must leave it as it found it (the generator).
void board_save(Board *out);
void board_restore(const Board *in);

// --- Inline bodies ---
// The reads, the mark and origin stores and the searches run in the solver's inner loops, so
// their bodies are here. `the_board` is the one instance, defined in board.cpp; code outside
// the board module uses only the operations above.

extern Board the_board;

inline Cell &board_cell(int x, int y) { return the_board.cells[cell_index(x, y)]; }

// Where cell cn of block bn lies in `cells`, worked out when the program is built.
struct BlockCellIndices {
  int of[9][9];  // [bn][cn]
};
constexpr BlockCellIndices make_block_cell_indices() {
  BlockCellIndices indices{};
  for (int bn = 0; bn < 9; bn++)
    for (int cn = 0; cn < 9; cn++) {
      CellXY cell = unit_cell(UNIT_BLOCK, bn, cn);
      indices.of[bn][cn] = cell_index(cell.x, cell.y);
    }
  return indices;
}
inline constexpr BlockCellIndices block_cell_indices = make_block_cell_indices();

inline Cell &board_block_cell(int bn, int cn) {
  return the_board.cells[block_cell_indices.of[bn][cn]];
}

// Where cell i of a unit lies in `cells`: a block's from the table, as board_block_cell.
inline int board_unit_cell_index(int kind, int unit, int i) {
  if (kind == UNIT_BLOCK) return block_cell_indices.of[unit][i];
  CellXY cell = unit_cell(kind, unit, i);
  return cell_index(cell.x, cell.y);
}

inline int get_digit(int x, int y) { return board_cell(x, y).digit; }
inline int get_mark(int x, int y) { return board_cell(x, y).mark; }
// Every cell that takes a mark is noted for clear_marks.
inline void board_store_mark(int i, int mark) {
  the_board.marked_cells[i / 64] |= 1ull << (i % 64);
  the_board.cells[i].mark = mark;
}

inline void set_mark(int x, int y, int mark) { board_store_mark(cell_index(x, y), mark); }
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
inline int block_digit_cells(int bn, int digit) { return the_board.block_digit_cells[bn][digit]; }
inline int block_filled_cells(int bn) { return the_board.block_filled_cells[bn]; }
inline int unit_filled_cells(int kind, int unit) {
  switch (kind) {
    case UNIT_BLOCK:
      return the_board.block_filled_cells[unit];
    case UNIT_COLUMN:
      return the_board.column_filled_cells[unit];
    default:  // UNIT_ROW
      return the_board.row_filled_cells[unit];
  }
}

// Visits only the unit's empty cells, lowest number first, and asks each whether it is ruled
// out. Inline, so that a caller's constant kind picks its unit's masks and cells when built.
inline int sole_open_cell(int kind, int unit) {
  int answer = -1;
  for (int empty = ~unit_filled_cells(kind, unit) & 0x1FF; empty; empty &= empty - 1) {
    int i = __builtin_ctz(empty);
    if (the_board.cells[board_unit_cell_index(kind, unit, i)].mark != MARK_EXCLUDED) {
      if (answer != -1) return -1;
      answer = i;
    }
  }
  return answer;
}
inline int sole_open_cell_in_block(int bn) { return sole_open_cell(UNIT_BLOCK, bn); }
inline int sole_open_cell_in_column(int column) { return sole_open_cell(UNIT_COLUMN, column); }
inline int sole_open_cell_in_row(int row) { return sole_open_cell(UNIT_ROW, row); }

inline int filled_count() { return the_board.filled; }
inline int digit_count(int digit) { return the_board.digit_counts[digit]; }
inline int block_count(int bn) { return the_board.block_counts[bn]; }
inline int column_count(int column) { return the_board.column_counts[column]; }
inline int row_count(int row) { return the_board.row_counts[row]; }
