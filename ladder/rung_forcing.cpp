// Forcing chains and nets: a candidate is assumed true and its consequences followed (a placed
// digit leaves its peers and its cell's other digits; a cell with one digit left or a digit with
// one place left in a unit is placed). An assumption that ends in a cell without digits or a unit
// without a place for a digit is false. When every candidate of a cell, or every place of a digit
// in a unit, leads to the same placement or elimination, that conclusion holds. A chain follows
// singles alone; a net also the easier rungs (locked candidates, pairs, triples, X-wings), and
// when that is not enough, forcing chains within each branch (nested, to a bound).
//
// The step lists the assumptions, the links its conclusion rests on (from a fact to the one it
// made: strong when it made a digit true, weak when it ruled one out) and what follows. Only
// contradictions and conclusions common to all branches are drawn: a branch that merely ends
// solved proves nothing.
#include <limits.h>
#include <string.h>

#include "rung_cells.h"
#include "rungs.h"

namespace {

// A candidate the step reasons from; one it removes is shown as removed instead.
void reason_candidate(LadderStep *out, int cell, int digit) {
  if (!(out->eliminated_mask[cell] & (1 << (digit - 1)))) step_reason_candidate(out, cell, digit);
}

enum {
  CANDIDATES = 729,
  FACTS = 2 * CANDIDATES,  // 2 * (9 * cell + digit - 1) + 1 when true
  QUEUE = 4 * CANDIDATES,  // each elimination pushes at most a naked and three hidden singles
  MAX_RUNG_USES = 64,      // easier-rung steps a recorded branch can name the cells of
  NET_LEVELS = 4,          // 0 singles; 1 and the easier rungs; 2, 3 nested chains of level 0, 1
  DEPTH = 3,               // branches within branches at the deepest level
};

enum Why : uint8_t { ASSUMED, RULED_OUT, NAKED, HIDDEN, BY_RUNG, NESTED };

struct Fact {
  int16_t fact;
  uint8_t why;
  int16_t info;  // RULED_OUT: the true fact; NAKED: the cell; HIDDEN: the unit; BY_RUNG: the use
};

struct Pending {
  uint8_t cell, digit, why, unit;
};

// One branch: the candidates as the assumption leaves them (a filled cell keeps its digit's bit).
struct Branch {
  uint16_t cand[81];
  uint16_t places[GRID_UNITS][9];  // by unit and digit - 1, the cells (bits) with it in cand
  uint8_t digit[81];
  int contradiction;        // 1 when the branch ran into one
  int bad_cell;             // the cell left without digits, or -1
  int bad_unit, bad_digit;  // else the unit left without a place for the digit
  int head, tail;
  // How many facts the branch made on the grid's empty cells (eliminations and placements);
  // once they reach `limit`, the branch gives up as if contradicted, with `over` set.
  int made, limit, over;
  Pending queue[QUEUE];
  // Kept only while recording, for the explanation.
  int record;
  int fact_count;
  Fact facts[FACTS];
  int16_t order[FACTS];  // index in facts, or -1
  int rung_uses;
  Cells rung_cells[MAX_RUNG_USES];
};

Branch branches[DEPTH + 1];

// Each cell's place (bit number) in its row, its column and its block.
struct CellPlaces {
  uint8_t of[81][3];
};
constexpr CellPlaces make_cell_places() {
  CellPlaces p{};
  for (int c = 0; c < 81; c++) {
    p.of[c][0] = static_cast<uint8_t>(grid_column(c));
    p.of[c][1] = static_cast<uint8_t>(grid_row(c));
    p.of[c][2] = static_cast<uint8_t>((grid_row(c) % 3) * 3 + grid_column(c) % 3);
  }
  return p;
}
constexpr CellPlaces cell_places = make_cell_places();
LadderStep rung_scratch;

inline int fact_of(int cell, int digit, int on) { return 2 * (9 * cell + digit - 1) + on; }

// The places of the grid a scan starts every branch from, kept while the grid's digits and
// candidates stay the same: every candidate of the grid is assumed in turn.
struct StartPlaces {
  int valid;
  uint8_t grid_digit[81];  // the grid's own digits and candidates, to tell it again
  uint16_t grid_cand[81];
  uint8_t digit[81];
  uint16_t cand[81];
  uint16_t places[GRID_UNITS][9];
};
StartPlaces start_places;

void start(Branch &b, const Grid *g, int record) {
  StartPlaces &s = start_places;
  if (!s.valid || memcmp(s.grid_digit, g->digit, sizeof s.grid_digit) != 0 ||
      memcmp(s.grid_cand, g->cand, sizeof s.grid_cand) != 0) {
    memcpy(s.grid_digit, g->digit, sizeof s.grid_digit);
    memcpy(s.grid_cand, g->cand, sizeof s.grid_cand);
    for (int c = 0; c < 81; c++) {
      s.digit[c] = g->digit[c];
      s.cand[c] = g->digit[c] ? static_cast<uint16_t>(1 << (g->digit[c] - 1)) : g->cand[c];
    }
    memset(s.places, 0, sizeof s.places);
    for (int c = 0; c < 81; c++)
      for (int m = s.cand[c]; m; m &= m - 1)
        for (int k = 0; k < 3; k++)
          s.places[grid_geometry.cell_units[c][k]][__builtin_ctz(m)] |=
              static_cast<uint16_t>(1 << cell_places.of[c][k]);
    s.valid = 1;
  }
  memcpy(b.digit, s.digit, sizeof b.digit);
  memcpy(b.cand, s.cand, sizeof b.cand);
  memcpy(b.places, s.places, sizeof b.places);
  b.made = b.over = 0;
  b.limit = INT_MAX;
  b.contradiction = 0;
  b.bad_cell = b.bad_unit = b.bad_digit = -1;
  b.head = b.tail = 0;
  b.record = record;
  b.fact_count = 0;
  b.rung_uses = 0;
  if (record) memset(b.order, 0xFF, sizeof b.order);
}

void copy_state(Branch &to, const Branch &from) {
  memcpy(to.cand, from.cand, sizeof to.cand);
  memcpy(to.places, from.places, sizeof to.places);
  memcpy(to.digit, from.digit, sizeof to.digit);
  to.made = to.over = 0;
  to.limit = INT_MAX;
  to.contradiction = 0;
  to.bad_cell = to.bad_unit = to.bad_digit = -1;
  to.head = to.tail = 0;
  to.record = 0;
  to.fact_count = 0;
  to.rung_uses = 0;
}

void note(Branch &b, int fact, int why, int info) {
  if (!b.record) return;
  b.order[fact] = static_cast<int16_t>(b.fact_count);
  b.facts[b.fact_count++] =
      Fact{static_cast<int16_t>(fact), static_cast<uint8_t>(why), static_cast<int16_t>(info)};
}

// Counts a fact made on a cell empty in the grid the scan started from; 0 when the branch has
// made as many as its limit, which it then ends at.
int count_fact(Branch &b, int cell) {
  if (start_places.digit[cell]) return 1;
  if (++b.made < b.limit) return 1;
  b.contradiction = 1;
  b.over = 1;
  return 0;
}

void push(Branch &b, int cell, int digit, int why, int unit) {
  if (b.tail < QUEUE)
    b.queue[b.tail++] = Pending{static_cast<uint8_t>(cell), static_cast<uint8_t>(digit),
                                static_cast<uint8_t>(why), static_cast<uint8_t>(unit)};
}

// Rules the digit out of the cell; 0 when that is a contradiction.
int rule_out(Branch &b, int cell, int digit, int why, int info) {
  int bit = 1 << (digit - 1);
  if (!(b.cand[cell] & bit)) return 1;
  b.cand[cell] &= static_cast<uint16_t>(~bit);
  for (int k = 0; k < 3; k++)
    b.places[grid_geometry.cell_units[cell][k]][digit - 1] &=
        static_cast<uint16_t>(~(1 << cell_places.of[cell][k]));
  note(b, fact_of(cell, digit, 0), why, info);
  if (!count_fact(b, cell)) return 0;
  if (b.cand[cell] == 0) {
    b.contradiction = 1;
    b.bad_cell = cell;
    return 0;
  }
  if (!b.digit[cell] && (b.cand[cell] & (b.cand[cell] - 1)) == 0)
    push(b, cell, __builtin_ctz(b.cand[cell]) + 1, NAKED, 0);
  for (int k = 0; k < 3; k++) {
    int u = grid_geometry.cell_units[cell][k], places = b.places[u][digit - 1];
    int count = grid_count(places);
    int last = count == 1 ? grid_geometry.unit_cells[u][__builtin_ctz(places)] : -1;
    if (count == 0) {
      b.contradiction = 1;
      b.bad_unit = u;
      b.bad_digit = digit;
      return 0;
    }
    if (count == 1 && !b.digit[last]) push(b, last, digit, HIDDEN, u);
  }
  return 1;
}

int place(Branch &b, int cell, int digit, int why, int info) {
  int bit = 1 << (digit - 1);
  if (b.digit[cell] == digit) return 1;
  if (b.digit[cell] || !(b.cand[cell] & bit)) {
    b.contradiction = 1;
    b.bad_cell = cell;
    return 0;
  }
  b.digit[cell] = static_cast<uint8_t>(digit);
  int fact = fact_of(cell, digit, 1);
  note(b, fact, why, info);
  if (!count_fact(b, cell)) return 0;
  for (int m = b.cand[cell] & ~bit; m; m &= m - 1)
    if (!rule_out(b, cell, __builtin_ctz(m) + 1, RULED_OUT, fact)) return 0;
  for (int k = 0; k < 20; k++) {
    int p = grid_geometry.peers[cell][k];
    if ((b.cand[p] & bit) && !rule_out(b, p, digit, RULED_OUT, fact)) return 0;
  }
  return 1;
}

// Places the pending singles until none is left; 0 on a contradiction.
int singles(Branch &b) {
  while (b.head < b.tail) {
    Pending p = b.queue[b.head++];
    int info = p.why == NAKED ? p.cell : p.unit;
    if (!place(b, p.cell, p.digit, p.why, info)) return 0;
  }
  b.head = b.tail = 0;
  return 1;
}

void grid_of(const Branch &b, Grid *g) {
  for (int c = 0; c < 81; c++) {
    g->digit[c] = b.digit[c];
    g->cand[c] = b.digit[c] ? 0 : b.cand[c];
  }
  g->unique = 0;  // a branch is no problem known to have one solution
}

const Rung easier_rungs[] = {rung_pointing,    rung_claiming,     rung_naked_pair,
                             rung_hidden_pair, rung_naked_triple, rung_hidden_triple,
                             rung_x_wing};

// The first of the easier rungs applied to the branch: 1 when one changed it, 0 on a
// contradiction (in b.contradiction) or when none applies.
int easier_step(Branch &b) {
  Grid g;
  grid_of(b, &g);
  LadderStep &s = rung_scratch;
  for (const Rung rung : easier_rungs) {
    if (!rung(&g, &s)) continue;
    int use = -1;
    if (b.record && b.rung_uses < MAX_RUNG_USES) {
      Cells cells{0, 0};
      for (int i = 0; i < s.region_count; i++)
        for (int k = 0; k < 9; k++)
          cells = cells | cells_of(grid_geometry.unit_cells[s.regions[i].unit][k]);
      for (int i = 0; i < s.reason_cell_count; i++) cells = cells | cells_of(s.reason_cells[i]);
      use = b.rung_uses;
      b.rung_cells[b.rung_uses++] = cells;
    }
    for (int i = 0; i < s.eliminated_count; i++)
      if (!rule_out(b, s.eliminated[i].cell, s.eliminated[i].digit, BY_RUNG, use)) return 0;
    for (int i = 0; i < s.placed_count; i++)
      if (!place(b, s.placed[i].cell, s.placed[i].digit, BY_RUNG, use)) return 0;
    return 1;
  }
  return 0;
}

int propagate(Branch &b, int level, int depth);

// Forcing chains of the level within the branch: every candidate whose assumption ends in a
// contradiction is ruled out. 1 when one was.
int nested_step(Branch &b, int level, int depth) {
  if (depth >= DEPTH) return 0;
  Branch &inner = branches[depth + 1];
  int found = 0;
  for (int c = 0; c < 81 && !b.contradiction; c++) {
    if (b.digit[c]) continue;
    for (int m = b.cand[c]; m; m &= m - 1) {
      int d = __builtin_ctz(m) + 1;
      if (!(b.cand[c] & (1 << (d - 1)))) continue;
      copy_state(inner, b);
      if (place(inner, c, d, ASSUMED, 0) && propagate(inner, level, depth + 1)) continue;
      found = 1;
      if (!rule_out(b, c, d, NESTED, 0) || !singles(b)) return 1;
    }
  }
  return found;
}

// Follows the branch's consequences at the level; 0 when it ends in a contradiction.
int propagate(Branch &b, int level, int depth) {
  for (;;) {
    if (!singles(b)) return 0;
    if (level >= 1 && easier_step(b)) continue;
    if (b.contradiction) return 0;
    if (level >= 2 && nested_step(b, level - 2, depth)) continue;
    return !b.contradiction;
  }
}

// --- The scan over every candidate ---

struct Outcome {
  uint16_t cand[81];
  uint8_t digit[81];
  uint8_t contradiction;
};

Outcome outcomes[CANDIDATES];

// The branch of a candidate assumed true, from the grid; it ends (over) once it has made
// `limit` facts.
int run(Branch &b, const Grid *g, int cell, int digit, int level, int record, int limit) {
  start(b, g, record);
  b.limit = limit;
  return place(b, cell, digit, ASSUMED, 0) && propagate(b, level, 0);
}

struct Conclusion {
  int kind;  // 0 none, 1 contradiction, 2 a cell's candidates, 3 a digit's places in a unit
  int cell, digit, unit;
  int branches[9];  // candidates assumed
  int branch_count;
};

// What every branch of the set agrees on, recorded in `out` when given: 1 when anything.
int common(const Grid *g, const Conclusion &k, LadderStep *out) {
  int found = 0;
  for (int p = 0; p < 81; p++) {
    if (g->digit[p]) continue;
    int gone = g->cand[p], digit = -1;
    for (int i = 0; i < k.branch_count; i++) {
      const Outcome &o = outcomes[k.branches[i]];
      gone &= ~o.cand[p];
      if (digit == -1) digit = o.digit[p];
      if (o.digit[p] != digit) digit = 0;
    }
    if (digit > 0) {
      if (!out) return 1;
      found |= step_place(out, g, p, digit);
      continue;
    }
    for (int m = gone; m; m &= m - 1) {
      if (!out) return 1;
      found |= step_eliminate(out, g, p, __builtin_ctz(m) + 1);
    }
  }
  return found;
}

// --- The explanation ---

uint8_t needed[FACTS];

// Marks the facts a fact rests on (those earlier in the branch).
void need(const Branch &b, int fact);

void need_cell(const Branch &b, int cell, int except_digit, int before) {
  for (int d = 1; d <= 9; d++) {
    int f = fact_of(cell, d, 0);
    if (d != except_digit && b.order[f] >= 0 && b.order[f] < before) need(b, f);
  }
}

int in_unit(int unit, int cell) {
  const uint8_t *u = grid_geometry.cell_units[cell];
  return u[0] == unit || u[1] == unit || u[2] == unit;
}

void need_unit(const Branch &b, int unit, int digit, int except_cell, int before) {
  for (int i = 0; i < 9; i++) {
    int p = grid_geometry.unit_cells[unit][i], f = fact_of(p, digit, 0);
    if (p != except_cell && b.order[f] >= 0 && b.order[f] < before) need(b, f);
  }
}

void need(const Branch &b, int fact) {
  if (needed[fact] || b.order[fact] < 0) return;
  needed[fact] = 1;
  int at = b.order[fact];
  const Fact &f = b.facts[at];
  int cell = (fact >> 1) / 9, digit = (fact >> 1) % 9 + 1;
  switch (f.why) {
    case RULED_OUT:
      need(b, f.info);
      break;
    case NAKED:
      need_cell(b, cell, digit, at);
      break;
    case HIDDEN:
      need_unit(b, f.info, digit, cell, at);
      break;
    case BY_RUNG:
      for (int i = 0; i < at; i++) {
        int earlier = b.facts[i].fact, c = (earlier >> 1) / 9;
        if (f.info < 0 || cells_has(b.rung_cells[f.info], c)) need(b, earlier);
      }
      break;
    case NESTED:
      for (int i = 0; i < at; i++) need(b, b.facts[i].fact);
      break;
    default:
      break;
  }
}

// The links of the needed facts: a digit made true from each digit or place ruled out before
// it; a digit ruled out from the placed digit it saw, or else from the latest fact before it.
void add_links(const Branch &b, LadderStep *out) {
  for (int i = 0; i < b.fact_count; i++) {
    const Fact &f = b.facts[i];
    if (!needed[f.fact] || f.why == ASSUMED) continue;
    int cell = (f.fact >> 1) / 9, digit = (f.fact >> 1) % 9 + 1, on = f.fact & 1;
    reason_candidate(out, cell, digit);
    if (f.why == RULED_OUT) {
      step_link(out, (f.info >> 1) / 9, (f.info >> 1) % 9 + 1, cell, digit, 0);
      continue;
    }
    for (int j = i - 1; j >= 0; j--) {
      int e = b.facts[j].fact, ec = (e >> 1) / 9, ed = (e >> 1) % 9 + 1;
      if (!needed[e]) continue;
      if (f.why == NAKED || f.why == HIDDEN) {
        int rests = f.why == NAKED ? ec == cell && !(e & 1)
                                   : ed == digit && !(e & 1) && in_unit(f.info, ec);
        if (rests) step_link(out, ec, ed, cell, digit, 1);
        continue;
      }
      step_link(out, ec, ed, cell, digit, on);
      break;
    }
  }
}

// Re-runs a branch with its facts kept and adds what the conclusion in it rests on.
void explain_branch(const Grid *g, int candidate, int level, const Conclusion &k, LadderStep *out) {
  Branch &b = branches[0];
  run(b, g, candidate / 9, candidate % 9 + 1, level, 1, INT_MAX);
  memset(needed, 0, sizeof needed);
  if (k.kind == 1) {
    int end = b.fact_count;
    if (b.bad_cell >= 0)
      need_cell(b, b.bad_cell, 0, end);
    else if (b.bad_unit >= 0)
      need_unit(b, b.bad_unit, b.bad_digit, -1, end);
  } else {
    for (int i = 0; i < out->placed_count; i++)
      need(b, fact_of(out->placed[i].cell, out->placed[i].digit, 1));
    for (int i = 0; i < out->eliminated_count; i++)
      need(b, fact_of(out->eliminated[i].cell, out->eliminated[i].digit, 0));
  }
  add_links(b, out);
}

// The cost of showing a set of branches: the facts they took.
int cost_of(const Conclusion &k, const int *facts) {
  int cost = 0;
  for (int i = 0; i < k.branch_count; i++) cost += facts[k.branches[i]];
  return cost;
}

int branch_facts[CANDIDATES];

int forcing(const Grid *g, LadderStep *out, int technique, int level) {
  // Every candidate assumed in turn; the cheapest contradiction wins.
  Conclusion best{};
  int best_cost = 1 << 30;
  for (int c = 0; c < 81; c++)
    for (int m = g->digit[c] ? 0 : g->cand[c]; m; m &= m - 1) {
      int d = __builtin_ctz(m) + 1, i = 9 * c + d - 1;
      Branch &b = branches[0];
      Outcome &o = outcomes[i];
      // Once a contradiction is found only a cheaper one matters, and a branch's facts only
      // grow: one that has made as many is given up, its outcome never read.
      int limit = best.kind == 1 ? best_cost : INT_MAX;
      o.contradiction = static_cast<uint8_t>(!run(b, g, c, d, level, 0, limit));
      if (b.over) continue;
      memcpy(o.cand, b.cand, sizeof o.cand);
      memcpy(o.digit, b.digit, sizeof o.digit);
      int facts = 0;
      for (int p = 0; p < 81; p++)
        facts += grid_count(g->cand[p] & ~b.cand[p]) + (b.digit[p] != g->digit[p]);
      branch_facts[i] = facts;
      if (o.contradiction && facts < best_cost) {
        best = Conclusion{1, c, d, -1, {i}, 1};
        best_cost = facts;
        if (level >= 2) {  // nested scans are dear: the first will do
          c = 81;
          break;
        }
      }
    }
  if (best.kind == 0) {
    // A cell's candidates, and a digit's places in a unit, that agree on something.
    for (int c = 0; c < 81; c++) {
      if (g->digit[c] || grid_count(g->cand[c]) < 2) continue;
      Conclusion k{2, c, 0, -1, {}, 0};
      for (int m = g->cand[c]; m; m &= m - 1)
        k.branches[k.branch_count++] = 9 * c + __builtin_ctz(m);
      int cost = cost_of(k, branch_facts);
      if (cost < best_cost && common(g, k, nullptr)) best = k, best_cost = cost;
    }
    for (int u = 0; u < GRID_UNITS; u++)
      for (int d = 1; d <= 9; d++) {
        int places = grid_places(g, u, d);
        if (grid_count(places) < 2) continue;
        Conclusion k{3, -1, d, u, {}, 0};
        for (int i = 0; i < 9; i++)
          if (places & (1 << i))
            k.branches[k.branch_count++] = 9 * grid_geometry.unit_cells[u][i] + d - 1;
        int cost = cost_of(k, branch_facts);
        if (cost < best_cost && common(g, k, nullptr)) best = k, best_cost = cost;
      }
  }
  if (best.kind == 0) return 0;
  if (best.kind == 1) {
    step_begin(out, technique, 1 << (best.digit - 1));
    step_eliminate(out, g, best.cell, best.digit);
  } else {
    int digits = best.kind == 2 ? g->cand[best.cell] : 1 << (best.digit - 1);
    step_begin(out, technique, digits);
    common(g, best, out);
    if (best.kind == 3) step_region(out, best.unit, 0);
  }
  for (int i = 0; i < best.branch_count; i++) {
    int cand = best.branches[i];
    step_reason_cell(out, cand / 9);
    reason_candidate(out, cand / 9, cand % 9 + 1);
  }
  for (int i = 0; i < best.branch_count; i++) explain_branch(g, best.branches[i], level, best, out);
  return step_found(out);
}

}  // namespace

int rung_forcing_chain(const Grid *g, LadderStep *out) {
  return forcing(g, out, TECH_FORCING_CHAIN, 0);
}

int rung_forcing_net(const Grid *g, LadderStep *out) {
  // A net runs the easier rungs, and at its deeper levels a scan of chains, within every branch:
  // seconds on a grid with few digits. It is kept for a puzzle known to have one solution, which
  // it can finish; on any other the ladder would end stuck all the same.
  if (!g->unique) return 0;
  for (int level = 1; level < NET_LEVELS; level++)
    if (forcing(g, out, TECH_FORCING_NET, level)) return 1;
  return 0;
}
