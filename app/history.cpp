// The history of changes: a fixed array of records, the first always a point where the solver
// was reset (an anchor) or the packed changes since one (the base), replayed from the last
// anchor or the base to take a change back.
#include "history.h"

#include <string.h>

#include "app.h"
#include "board.h"
#include "solver.h"
#include "status.h"
#include "trace.h"

namespace {

enum ChangeKind {
  CHANGE_ANCHOR = 0,         // the solver reset on the board in `cells`, status `status`
  CHANGE_EDIT = 1,           // cell `cell` set to `digit` with `origin`
  CHANGE_CLEAR_PROBLEM = 2,  // "問題消去"
  CHANGE_STEP = 3,           // one press, the advanced rules on when `advanced`
  CHANGE_BASE = 4,           // the packed prefix's anchor and changes (first record only)
};

struct Change {
  unsigned char kind;
  unsigned char silent;  // changed nothing shown: goes with the change before it
  unsigned char cell, digit, origin, advanced;
  const char *status;       // an anchor's status line (the program's own texts, or null)
  unsigned char cells[81];  // an anchor's board, row order: digit | origin << 4
};

// Twice the changes kept, so that the oldest are dropped in large pieces, rarely.
const int capacity = 2 * HISTORY_LIMIT;
Change changes[capacity];
int count;      // records held; 0 while there is no anchor to replay from
int applied;    // records whose changes the board shows now: changes[0..applied-1]
int replaying;  // 1 while changes are made again, which records nothing

// What the window shows of the state: compared before and after a change.
struct View {
  Cell cells[81];
  Highlight highlight;
  int has_status;
  char status[256];
  int steps;
  int ladder_step_shown;
  int candidates[81];
};
View before;

void take_view(View *v) {
  memset(v, 0, sizeof *v);
  for (int c = 0; c < 81; c++) {
    int x = c % 9, y = c / 9;
    v->cells[c] = Cell{get_digit(x, y), get_mark(x, y), get_origin(x, y)};
    v->candidates[c] = cell_candidates(c);
  }
  // A cleared highlight keeps its old fields, which nothing shows.
  v->highlight.kind = get_highlight_kind();
  if (v->highlight.kind != HIGHLIGHT_NONE) {
    v->highlight.bn = get_highlight_block();
    v->highlight.column = get_highlight_column();
    v->highlight.row = get_highlight_row();
  }
  v->has_status = status_message != nullptr;
  if (status_message) strncpy(v->status, status_message, sizeof v->status - 1);
  v->steps = get_step_count();
  v->ladder_step_shown = shown_ladder_step() != nullptr;
}

int view_unchanged() {
  static View after;
  take_view(&after);
  return memcmp(&after, &before, sizeof after) == 0;
}

void fill_anchor(Change *c) {
  memset(c, 0, sizeof *c);
  c->kind = CHANGE_ANCHOR;
  c->status = status_message;
  for (int i = 0; i < 81; i++)
    c->cells[i] =
        static_cast<unsigned char>(get_digit(i % 9, i / 9) | get_origin(i % 9, i / 9) << 4);
}

// The changes dropped from the array that its first record still needs, when no anchor was
// left to start from: the anchor they start from and each change since, packed in 32 bits
// (kind, rules, cell, digit, origin). The first record is then CHANGE_BASE.
const int prefix_capacity = 1 << 18;
Change prefix_anchor;
unsigned prefix[prefix_capacity];
int prefix_count;

unsigned pack(const Change &c) {
  return c.kind | c.advanced << 2 | c.cell << 3 | c.digit << 10 | c.origin << 14;
}

Change unpack(unsigned word) {
  Change c;
  memset(&c, 0, sizeof c);
  c.kind = static_cast<unsigned char>(word & 3);
  c.advanced = static_cast<unsigned char>(word >> 2 & 1);
  c.cell = static_cast<unsigned char>(word >> 3 & 127);
  c.digit = static_cast<unsigned char>(word >> 10 & 15);
  c.origin = static_cast<unsigned char>(word >> 14 & 3);
  return c;
}

// Drops the oldest changes when the array is full, keeping at least HISTORY_LIMIT, with an
// anchor or the base first: up to the last anchor among them; else edits and clearing fold into
// the first anchor; else, with steps among them, they go to the packed prefix. A full prefix
// forgets the history, which begins again at the next reset.
void make_room() {
  if (count < capacity) return;
  int cut = count - HISTORY_LIMIT;
  int base = 0;
  for (int i = cut; i > 0; i--)
    if (changes[i].kind == CHANGE_ANCHOR) {
      base = i;
      break;
    }
  int steps = 0;
  for (int i = 1; base == 0 && i <= cut; i++) steps += changes[i].kind == CHANGE_STEP;
  if (base == 0 && steps == 0 && changes[0].kind == CHANGE_ANCHOR) {
    // The board after them, with the solver as reset at the anchor: an anchor itself.
    Change *a = &changes[0];
    for (int i = 1; i <= cut; i++) {
      const Change &c = changes[i];
      if (c.kind == CHANGE_EDIT) {
        a->cells[c.cell] = static_cast<unsigned char>(c.digit | c.origin << 4);
      } else {  // clearing: every cell empty, its status
        memset(a->cells, 0, sizeof a->cells);
        a->status = c.status;
      }
    }
    base = cut;
    changes[base].kind = CHANGE_ANCHOR;
    changes[base].status = a->status;
    memcpy(changes[base].cells, a->cells, sizeof a->cells);
  } else if (base == 0) {
    if (prefix_count + cut > prefix_capacity) {
      count = applied = prefix_count = 0;
      return;
    }
    if (changes[0].kind == CHANGE_ANCHOR) {
      prefix_anchor = changes[0];
      prefix_count = 0;
    }
    for (int i = 1; i <= cut; i++) prefix[prefix_count++] = pack(changes[i]);
    base = cut;
    changes[base].kind = CHANGE_BASE;
  }
  changes[base].silent = 0;
  memmove(changes, changes + base, static_cast<size_t>(count - base) * sizeof *changes);
  count -= base;
  applied -= base;
  if (changes[0].kind == CHANGE_ANCHOR) prefix_count = 0;
}

// A new change: the changes undone before it go.
Change *append() {
  if (replaying || count == 0) return nullptr;
  count = applied;
  make_room();
  if (count == 0) return nullptr;
  Change *c = &changes[count++];
  applied = count;
  memset(c, 0, sizeof *c);
  return c;
}

// Makes change c again, as the program makes it.
void apply(const Change &c) {
  switch (c.kind) {
    case CHANGE_ANCHOR:
      clear_board();
      for (int i = 0; i < 81; i++) {
        set_digit(i % 9, i / 9, c.cells[i] & 15);
        set_origin(i % 9, i / 9, c.cells[i] >> 4);
      }
      set_status(c.status);
      solver_init();
      window_rules_reset();
      break;
    case CHANGE_EDIT:
      set_digit(c.cell % 9, c.cell / 9, c.digit);
      set_origin(c.cell % 9, c.cell / 9, c.origin);
      window_rules_reset();
      break;
    case CHANGE_CLEAR_PROBLEM:
      run_command(CMD_CLEAR_PROBLEM);
      break;
    case CHANGE_BASE:
      apply(prefix_anchor);
      for (int i = 0; i < prefix_count; i++) apply(unpack(prefix[i]));
      break;
    case CHANGE_STEP: {
      int was = force_rules(c.advanced);
      press_step();
      force_rules(was);
      break;
    }
  }
}

}  // namespace

void history_start() {
  replaying = 0;
  prefix_count = 0;
  fill_anchor(&changes[0]);
  count = applied = 1;
}

// Every change to the board gives up a new problem being made: the user has moved on. It is
// given up before the view is taken, so that its status line is not taken for the board's.
void history_before_change() {
  cancel_new_problem();
  if (!replaying) take_view(&before);
}

void history_edit(int column, int row) {
  Change *c = append();
  if (!c) return;
  c->kind = CHANGE_EDIT;
  c->cell = static_cast<unsigned char>(9 * row + column);
  c->digit = static_cast<unsigned char>(get_digit(column, row));
  c->origin = static_cast<unsigned char>(get_origin(column, row));
  c->silent = static_cast<unsigned char>(view_unchanged());
}

void history_clear_problem() {
  Change *c = append();
  if (!c) return;
  c->kind = CHANGE_CLEAR_PROBLEM;
  c->status = status_message;
  c->silent = static_cast<unsigned char>(view_unchanged());
}

void history_solver_reset() {
  cancel_new_problem();
  if (replaying) return;
  if (count == 0) {
    // The first point to start from after the history was forgotten.
    history_start();
    return;
  }
  Change *c = append();
  if (c) fill_anchor(c);
}

void history_step(int advanced) {
  Change *c = append();
  if (!c) return;
  c->kind = CHANGE_STEP;
  c->advanced = static_cast<unsigned char>(advanced != 0);
  c->silent = static_cast<unsigned char>(view_unchanged());
}

int undo_change() {
  int target = applied;
  while (target > 1 && changes[target - 1].silent) target--;
  if (target <= 1) return -1;
  cancel_new_problem();
  target--;
  // From the last anchor before the target, everything up to it again, unseen.
  int anchor = target - 1;
  while (changes[anchor].kind != CHANGE_ANCHOR && changes[anchor].kind != CHANGE_BASE) anchor--;
  int trace_was = trace_enabled();
  set_trace_enabled(0);
  replaying = 1;
  for (int i = anchor; i < target; i++) apply(changes[i]);
  replaying = 0;
  set_trace_enabled(trace_was);
  applied = target;
  return 0;
}

int redo_change() {
  if (applied >= count) return -1;
  cancel_new_problem();
  replaying = 1;
  do {
    apply(changes[applied++]);
  } while (applied < count && changes[applied].silent);
  replaying = 0;
  return 0;
}

int undo_count() {
  int n = 0;
  for (int i = applied - 1; i >= 1; i--) n += !changes[i].silent;
  return n;
}

int redo_count() {
  int n = 0;
  for (int i = applied; i < count; i++) n += !changes[i].silent;
  return n;
}
