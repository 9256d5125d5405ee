// The advanced ladder: techniques over candidates, tried from the easiest when the basic rules
// are stuck. One press of the advanced rules is
//
//   int r = solver_press();
//   if (r == STEP_STUCK && ladder_press(&step)) ...  // an advanced step was made and applied
//
// after which the basic rules go on from solver_press() as before.
//
// Cells here are numbered 9 * row + column (0..80, reading order), as in the step driver's
// JSON; the board's own (x, y) is (column, row). A candidate mask has bit d - 1 set while digit
// d is possible. Nothing is allocated: a step record is a plain struct of fixed arrays.
#pragma once

#include <stdint.h>

// --- The candidate grid ---

struct Grid {
  uint8_t digit[81];  // 0 empty, else 1..9
  uint16_t cand[81];  // candidate mask of an empty cell; 0 for a filled one
  int unique;         // 1 when the problem is known to have exactly one solution
};

// Units 0..26: rows 0..8, columns 9..17, blocks 18..26 (block bn row by row, as the board's).
enum { GRID_UNITS = 27 };
inline constexpr int grid_row(int cell) { return cell / 9; }
inline constexpr int grid_column(int cell) { return cell % 9; }
inline constexpr int grid_block(int cell) { return (cell / 27) * 3 + (cell % 9) / 3; }
inline constexpr int grid_sees(int a, int b) {
  return a != b && (grid_row(a) == grid_row(b) || grid_column(a) == grid_column(b) ||
                    grid_block(a) == grid_block(b));
}

// The grid's geometry, worked out when the program is built.
struct GridGeometry {
  uint8_t unit_cells[GRID_UNITS][9];  // the unit's cells: its cell i is bit i of its masks
  uint8_t cell_units[81][3];          // the cell's row, column and block unit
  uint8_t peers[81][20];              // the cells that share a unit with the cell
};
constexpr GridGeometry make_grid_geometry() {
  GridGeometry geo{};
  for (int i = 0; i < 9; i++)
    for (int k = 0; k < 9; k++) {
      geo.unit_cells[i][k] = static_cast<uint8_t>(9 * i + k);
      geo.unit_cells[9 + i][k] = static_cast<uint8_t>(9 * k + i);
      geo.unit_cells[18 + i][k] =
          static_cast<uint8_t>(9 * ((i / 3) * 3 + k / 3) + (i % 3) * 3 + k % 3);
    }
  for (int c = 0; c < 81; c++) {
    geo.cell_units[c][0] = static_cast<uint8_t>(grid_row(c));
    geo.cell_units[c][1] = static_cast<uint8_t>(9 + grid_column(c));
    geo.cell_units[c][2] = static_cast<uint8_t>(18 + grid_block(c));
    int n = 0;
    for (int p = 0; p < 81; p++)
      if (grid_sees(c, p)) geo.peers[c][n++] = static_cast<uint8_t>(p);
  }
  return geo;
}
inline constexpr GridGeometry grid_geometry = make_grid_geometry();

// The unit's kind as the board names it (UNIT_ROW, UNIT_COLUMN, UNIT_BLOCK) and its number.
int grid_unit_kind(int unit);
inline int grid_unit_index(int unit) { return unit % 9; }

// Candidates from the digits alone: each empty cell gets the digits its peers do not hold.
void grid_from_digits(Grid *g, const uint8_t digits[81]);
// The nine-bit mask of the unit's cells (bit i for its cell i) that still have `digit`.
int grid_places(const Grid *g, int unit, int digit);
// The same for every unit and digit at once, of[unit][digit - 1], in one pass over the cells:
// for a rung that asks for many of them.
struct GridPlaces {
  uint16_t of[GRID_UNITS][9];
};
void grid_place_table(const Grid *g, GridPlaces *t);

// How many bits a nine-bit mask has (a candidate mask, a unit's places), from a table: the
// builtin is a library call where the target has no instruction for it.
struct BitCounts {
  uint8_t of[512];
};
constexpr BitCounts make_bit_counts() {
  BitCounts b{};
  for (int m = 1; m < 512; m++) b.of[m] = static_cast<uint8_t>(b.of[m >> 1] + (m & 1));
  return b;
}
inline constexpr BitCounts bit_counts = make_bit_counts();
inline int grid_count(int mask) { return bit_counts.of[mask & 0x1FF]; }

// --- Techniques and their scores ---

// Every technique the rating knows, the basic rules' own first. A technique is tried only when
// a rung of the ladder makes it (ladder_rungs below).
enum LadderTechnique {
  TECH_BLOCK_NARROWING,  // the basic rules
  TECH_ROW_NARROWING,
  TECH_COLUMN_NARROWING,
  TECH_LAST_IN_BLOCK,
  TECH_LAST_IN_COLUMN,
  TECH_LAST_IN_ROW,
  TECH_CELL,
  TECH_FULL_HOUSE,  // the ladder
  TECH_HIDDEN_SINGLE,
  TECH_NAKED_SINGLE,
  TECH_POINTING,
  TECH_CLAIMING,
  TECH_NAKED_PAIR,
  TECH_X_WING,
  TECH_HIDDEN_PAIR,
  TECH_NAKED_TRIPLE,
  TECH_SWORDFISH,
  TECH_HIDDEN_TRIPLE,
  TECH_FINNED_X_WING,
  TECH_SASHIMI_X_WING,
  TECH_SKYSCRAPER,
  TECH_TWO_STRING_KITE,
  TECH_EMPTY_RECTANGLE,
  TECH_XY_WING,
  TECH_XYZ_WING,
  TECH_W_WING,
  TECH_FINNED_SWORDFISH,
  TECH_SASHIMI_SWORDFISH,
  TECH_UNIQUE_RECTANGLE_1,
  TECH_UNIQUE_RECTANGLE_2,
  TECH_UNIQUE_RECTANGLE_4,
  TECH_NAKED_QUAD,
  TECH_JELLYFISH,
  TECH_HIDDEN_QUAD,
  TECH_FINNED_JELLYFISH,
  TECH_SASHIMI_JELLYFISH,
  TECH_BUG_PLUS_1,
  TECH_SIMPLE_COLORING,
  TECH_X_CHAIN,
  TECH_XY_CHAIN,
  TECH_AIC,
  TECH_GROUPED_AIC,
  TECH_FORCING_CHAIN,
  TECH_FORCING_NET,
  TECH_COUNT
};

struct TechniqueInfo {
  const char *id;    // ASCII, for JSON and batch lines: "naked_pair", "x_wing", ...
  const char *name;  // Japanese, for the status and trace: "ネイキッドペア", ...
  int score;         // the difficulty; a puzzle's rating is the highest score of its steps
};
extern const TechniqueInfo technique_info[TECH_COUNT];

// --- The step record ---

enum {
  STEP_MAX_PLACED = 81,
  STEP_MAX_ELIMINATED = 729,
  STEP_MAX_REGIONS = 27,
  STEP_MAX_REASON_CELLS = 81,
  STEP_MAX_REASON_CANDIDATES = 729,
  STEP_MAX_LINKS = 256,
};

struct CellDigit {
  uint8_t cell;   // 0..80
  uint8_t digit;  // 1..9
};

// A region the step examined; a cover region is one it eliminates from (the columns of an
// X-wing on rows), a base region one it reasons over.
struct StepRegion {
  uint8_t unit;  // 0..26
  uint8_t cover;
};

// A link of a chain, from one candidate to the next: strong (one of the two is true) or weak
// (not both are true).
struct StepLink {
  CellDigit from, to;
  uint8_t strong;
};

struct LadderStep {
  int technique;  // a LadderTechnique
  int digits;     // the digits the step is about (the fish's digit, the pair's two), a mask
  int placed_count;
  CellDigit placed[STEP_MAX_PLACED];
  int eliminated_count;
  CellDigit eliminated[STEP_MAX_ELIMINATED];
  uint16_t eliminated_mask[81];  // the same eliminations by cell, kept by step_eliminate
  int region_count;
  StepRegion regions[STEP_MAX_REGIONS];
  int reason_cell_count;
  uint8_t reason_cells[STEP_MAX_REASON_CELLS];
  int reason_candidate_count;
  CellDigit reason_candidates[STEP_MAX_REASON_CANDIDATES];
  int link_count;
  StepLink links[STEP_MAX_LINKS];
};

// Building a record. step_begin empties it for the technique. step_place and step_eliminate
// keep only what changes the grid (a placement in an empty cell of one of its candidates, once;
// an elimination of a candidate still there, once), and answer 1 when they kept it. The other
// adders keep each item once and drop what would overflow (they only explain the step).
void step_begin(LadderStep *out, int technique, int digits);
int step_place(LadderStep *out, const Grid *g, int cell, int digit);
int step_eliminate(LadderStep *out, const Grid *g, int cell, int digit);
void step_region(LadderStep *out, int unit, int cover);
void step_reason_cell(LadderStep *out, int cell);
void step_reason_candidate(LadderStep *out, int cell, int digit);
void step_link(LadderStep *out, int from_cell, int from_digit, int to_cell, int to_digit,
               int strong);
// 1 when the record changes the grid (a placement or an elimination).
inline int step_found(const LadderStep *s) {
  return s->placed_count > 0 || s->eliminated_count > 0;
}

// Applies a step to a grid alone: eliminations leave the candidates, a placement fills the
// cell and removes its digit from the peers' candidates.
void grid_apply(Grid *g, const LadderStep *step);

// --- Rungs ---

// A rung looks for its technique in the grid and, when it finds one that changes the grid,
// fills `out` and answers 1; otherwise 0, and `out` holds nothing of use. A pure function of
// the grid. Rungs are declared in rungs.h.
typedef int (*Rung)(const Grid *g, LadderStep *out);

struct LadderRung {
  Rung find;
  const char *what;  // the rung's own name, for tests and benchmarks ("fish", "singles")
};
// The rungs in the order they are tried, easiest first.
extern const LadderRung ladder_rungs[];
extern const int ladder_rung_count;

// The first step the ladder finds in the grid (trying the rungs in order): 1 when found.
int ladder_find_in(const Grid *g, LadderStep *out);

// --- The text of a step ---

// The status and trace text of a step, in Japanese (the program's narrow strings, CP932 in the
// build), in the coordinates of the basic rules' messages (rows, columns and blocks 0..8, a
// cell as セル(column,row)): "Xウィング: 数字5 行2と行6 → 列3と列7から除外". Always ends the
// text within `size` bytes; answers its length.
int ladder_step_text(const LadderStep *step, char *text, int size);

// --- The ladder over the board ---

// Forgets the eliminations made so far and the solution count. Call it whenever the board is
// edited, loaded or cleared, or the solver's digits are taken back (solver_init).
void ladder_reset();
// The candidates of the board as it is now: its digits, less the eliminations made since the
// last reset. The pointer stays valid; its contents change with the board and each step.
const Grid *ladder_candidates();
// The candidates of cell 9 * row + column alone, as ladder_candidates gives them, without the
// solution count that those need after a reset: for a screen drawn after every edit.
int ladder_cell_candidates(int cell);
// How many solutions the problem has (the board's digits that the solver did not place): 0, 1,
// or 2 for several. Found by a plain search once after each reset.
int ladder_solution_count();
// What the status should add when the problem has no solution ("解がありません") or several
// ("解が複数あります"); null when it has one.
const char *ladder_solution_text();
// The ladder's state over the board (its eliminations, its grid, the solution count and the
// status text of its last press), copied out and back for a caller that runs the ladder over
// another problem in between and must leave it as found (the generator).
struct LadderState {
  uint16_t eliminated[81];
  Grid grid;
  int solutions;
  char status_text[1024];
};
void ladder_save_state(LadderState *out);
void ladder_restore_state(const LadderState *in);
// One advanced step on the board: finds the first step the ladder makes on the candidates and
// applies it (placements through the board's setters as the solver's own digits, with marks
// and highlight; eliminations to the candidates), sets the status line and writes one trace
// line. Answers 1 with the step in `out`, or 0 when no rung applies, leaving the board, the
// status and the candidates alone.
int ladder_press(LadderStep *out);
