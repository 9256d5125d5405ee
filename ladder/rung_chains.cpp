// Alternating inference chains: from a node assumed false, a strong link makes the next node
// true, a weak link from a true node makes the next false, and so on; a chain that ends on a
// true node X proves "A or X" for its start A. Every candidate that can be true with neither of
// them goes: the digit in cells that see both ends, or the other digits of a cell both ends lie
// in. A chain that makes its own start true places it.
//
// A node is a candidate, or (in grouped chains) a digit's places within one block and one line,
// true when one of them holds the digit. Strong links: the two digits of a two-digit cell, or a
// digit's two places (nodes) in a unit. Weak links: two digits of a cell, or a digit in nodes
// whose cells all see each other. The X-chain keeps to one digit and its units, the XY-chain
// to two-digit cells; the shortest chain is shown, the technique named by the links it uses.
#include <limits.h>
#include <string.h>

#include "rung_cells.h"
#include "rung_memo.h"
#include "rungs.h"

namespace {

// A candidate the step reasons from; one it removes is shown as removed instead.
void reason_candidate(LadderStep *out, int cell, int digit) {
  if (!(out->eliminated_mask[cell] & (1 << (digit - 1)))) step_reason_candidate(out, cell, digit);
}

enum {
  SINGLE_NODES = 729,
  MAX_GROUPS = 9 * 9 * 6,
  MAX_NODES = SINGLE_NODES + MAX_GROUPS,
  MAX_CHAIN = 48,  // nodes of a chain, so its links fit the record
  NO_CELL = 255,
};

enum ChainKinds {
  ONE_DIGIT = 1,    // every node of the start's digit
  CELL_STRONG = 2,  // strong links within two-digit cells
  UNIT_STRONG = 4,  // strong links between a digit's two places in a unit
  CELL_WEAK = 8,    // weak links between the digits of a cell
  GROUPS = 16,      // grouped nodes
};

struct Node {
  Cells cells;  // the node's cells
  Cells seen;   // the cells that see every one of them
  uint8_t digit;
  uint8_t cell;  // a candidate's cell; NO_CELL for a group
  uint8_t size;  // how many cells
  uint8_t unit_count;
  uint8_t units[3];  // the units holding all of the node's cells
  uint8_t group;     // a group's place in groups_of[digit - 1]
  // The node a unit's strong link leads to, by unit, or -1, worked out with the graph; the
  // groups of its digit within the cells it sees, bit i for groups_of[digit - 1][i], worked out
  // at the node's first visit in a search (when `weak_for` is the search's mark).
  int16_t strong[3];
  uint64_t weak_groups;
  int weak_for;
};

// What a walk reaches from a node assumed false, in the order it reaches them: the other digit
// of a two-digit cell, then the nodes of the units' strong links.
struct StrongOut {
  int search;  // the search it was worked out for
  uint8_t count;
  int16_t to[4];
  uint8_t cell[4], digit[4];  // of each (NO_CELL for a group), digit - 1
};

// A state of a walk: a node true or false, with the place in the queue of the state it was
// reached from and its chain's length in nodes.
struct Visit {
  int16_t node;
  int16_t from;
  uint8_t on;
  uint8_t length;
  uint8_t cell;   // NO_CELL for a group
  uint8_t digit;  // digit - 1
};

// The chains' working state, rebuilt for each search (nothing is allocated per step).
struct Graph {
  const Grid *g;
  int kinds;
  // The candidates worth reaching as false: without groups, those with a strong link leaving
  // them; by digit, and by cell as a candidate mask.
  Cells leading[9];
  uint16_t leading_digits[81];
  uint64_t leading_groups[9];  // with groups: by digit, bit i for groups_of[digit - 1][i]
  Cells places[9];             // by digit, the cells holding it as a candidate
  Cells unit_places[27][9];    // by unit and digit
  uint8_t unit_count[27][9];   // how many places those are, for strong links in units
  Node node[MAX_NODES];        // candidates at 9 * cell + digit - 1, groups after them
  int group_count;
  int16_t groups_of[9][54];  // by digit, the groups' node numbers
  int group_count_of[9];
  int16_t group_at[9][18][9];       // by block, line and digit - 1, the group's node number or -1
  int search;                       // this search's mark for the nodes' links
  int singles_made;                 // 1 once the candidates' nodes are made
  int places_made;                  // 1 once the places are worked out for a view
  uint64_t places_serial;           // the view's serial they were worked out for
  StrongOut strong_out[MAX_NODES];  // by node, worked out at its first visit in a search
  Visit queue[2 * MAX_NODES];       // the breadth-first walk: its states in the order reached
  // The states the walk has reached: candidates false and true by digit, groups by digit.
  Cells off[9], on[9];
  uint64_t group_off[9], group_on[9];
};

Graph graph;

int is_candidate(const Grid *g, int cell, int digit) { return (g->cand[cell] >> (digit - 1)) & 1; }

// The node made of exactly these `count` cells holding the digit, or -1.
int node_of(Cells cells, int count, int digit) {
  const Graph &G = graph;
  int first = cells_first(cells);
  if (count == 1) return 9 * first + digit - 1;
  // A group lies in one block and one line: those of its first cell.
  int block = grid_block(first), line;
  if (cells_within(cells, unit_cells.of[grid_row(first)]))
    line = grid_row(first);
  else if (cells_within(cells, unit_cells.of[9 + grid_column(first)]))
    line = 9 + grid_column(first);
  else
    return -1;
  int n = G.group_at[block][line][digit - 1];
  return n >= 0 && cells_equal(G.node[n].cells, cells) ? n : -1;
}

// The node's strong links in its units (node.strong), and what a walk reaches from it assumed
// false, worked out once a search.
__attribute__((noinline)) const StrongOut &work_out_strong(int index) {
  Graph &G = graph;
  StrongOut &out = G.strong_out[index];
  out.search = G.search;
  Node &node = G.node[index];
  int d = node.digit;
  out.count = 0;
  if ((G.kinds & CELL_STRONG) && !(G.kinds & ONE_DIGIT) && node.cell != NO_CELL &&
      grid_count(G.g->cand[node.cell]) == 2) {
    int other = __builtin_ctz(G.g->cand[node.cell] & ~(1 << (d - 1)));
    out.cell[out.count] = node.cell;
    out.digit[out.count] = static_cast<uint8_t>(other);
    out.to[out.count++] = static_cast<int16_t>(9 * node.cell + other);
  }
  for (int k = 0; k < node.unit_count; k++) {
    node.strong[k] = -1;
    if (!(G.kinds & UNIT_STRONG)) continue;
    // The node's cells are places of its units.
    int count = G.unit_count[node.units[k]][d - 1] - node.size;
    if (count == 0 || count > 3 || (count > 1 && !(G.kinds & GROUPS))) continue;
    Cells rest = cells_minus(G.unit_places[node.units[k]][d - 1], node.cells);
    node.strong[k] = static_cast<int16_t>(node_of(rest, count, d));
    int to = node.strong[k];
    if (to < 0) continue;
    out.cell[out.count] = static_cast<uint8_t>(to < SINGLE_NODES ? to / 9 : int{NO_CELL});
    out.digit[out.count] = static_cast<uint8_t>(d - 1);
    out.to[out.count++] = static_cast<int16_t>(to);
  }
  return out;
}
inline const StrongOut &strong_out(int index) {
  const StrongOut &out = graph.strong_out[index];
  return out.search == graph.search ? out : work_out_strong(index);
}

void build(const Grid *g, int kinds) {
  Graph &G = graph;
  G.g = g;
  G.kinds = kinds;
  // A new mark for the nodes' links; after the last one, the marks start again from none.
  if (G.search == INT_MAX) {
    for (Node &n : G.node) n.weak_for = 0;
    for (StrongOut &o : G.strong_out) o.search = 0;
    G.search = 0;
  }
  G.search++;
  // A candidate's node is the same whatever the grid: made once.
  if (!G.singles_made) {
    for (int c = 0; c < 81; c++)
      for (int d = 0; d < 9; d++) {
        Node &n = G.node[9 * c + d];
        n.cells = cells_of(c);
        n.seen = peer_cells.of[c];
        n.digit = static_cast<uint8_t>(d + 1);
        n.cell = static_cast<uint8_t>(c);
        n.size = 1;
        n.unit_count = 3;
        for (int k = 0; k < 3; k++) n.units[k] = grid_geometry.cell_units[c][k];
      }
    G.singles_made = 1;
  }
  // The places, from the grid's view: worked out again only for another grid, so that the
  // chain rungs tried one after another on a grid share them.
  const GridView &v = grid_view(g);
  if (!G.places_made || G.places_serial != v.serial) {
    for (int d = 0; d < 9; d++) G.places[d] = v.digit[d];
    for (int u = 0; u < 27; u++)
      for (int d = 0; d < 9; d++) {
        G.unit_places[u][d] = unit_cells.of[u] & G.places[d];
        G.unit_count[u][d] = static_cast<uint8_t>(grid_count(v.places.of[u][d]));
      }
    G.places_serial = v.serial;
    G.places_made = 1;
  }
  G.group_count = 0;
  for (int d = 0; d < 9; d++) G.group_count_of[d] = 0;
  if (kinds & GROUPS) {
    memset(G.group_at, 0xFF, sizeof G.group_at);
    for (int b = 18; b < 27; b++)
      for (int l = 0; l < 6; l++) {
        // The block's three rows, then its three columns: the lines that cross it.
        int line = l < 3 ? 3 * ((b - 18) / 3) + l : 9 + 3 * ((b - 18) % 3) + l - 3;
        for (int d = 0; d < 9; d++) {
          Cells s = G.unit_places[b][d] & G.unit_places[line][d];
          if (cells_count(s) < 2) continue;
          int index = SINGLE_NODES + G.group_count++;
          Node &n = G.node[index];
          n.cells = s;
          n.seen = Cells{~0ull, ~0ull};
          for (Cells r = s; !cells_empty(r); r = cells_rest(r))
            n.seen = n.seen & peer_cells.of[cells_first(r)];
          n.digit = static_cast<uint8_t>(d + 1);
          n.cell = NO_CELL;
          n.size = static_cast<uint8_t>(cells_count(s));
          n.unit_count = 2;
          n.units[0] = static_cast<uint8_t>(b);
          n.units[1] = static_cast<uint8_t>(line);
          n.group = static_cast<uint8_t>(G.group_count_of[d]);
          G.groups_of[d][G.group_count_of[d]++] = static_cast<int16_t>(index);
          G.group_at[b - 18][line][d] = static_cast<int16_t>(index);
        }
      }
  }
  // Without grouped nodes, a false candidate with neither a two-digit cell's nor a unit's
  // strong link leads nowhere: the walks need not visit it.
  for (int d = 0; d < 9; d++) G.leading[d] = G.places[d];
  for (int c = 0; c < 81; c++) G.leading_digits[c] = g->cand[c];
  if (kinds & GROUPS) return;
  // Without groups a strong link joins two candidates: each candidate's, worked out here at
  // once, in the order work_out_strong gives them.
  int cell_strong = (kinds & CELL_STRONG) && !(kinds & ONE_DIGIT);
  for (int c = 0; c < 81; c++) {
    int two = cell_strong && grid_count(g->cand[c]) == 2;
    for (int m = g->cand[c]; m; m &= m - 1) {
      int d = __builtin_ctz(m);
      StrongOut &out = G.strong_out[9 * c + d];
      out.search = G.search;
      out.count = 0;
      if (two) {
        int other = __builtin_ctz(g->cand[c] & ~(1 << d));
        out.cell[0] = static_cast<uint8_t>(c);
        out.digit[0] = static_cast<uint8_t>(other);
        out.to[out.count++] = static_cast<int16_t>(9 * c + other);
      }
      if (kinds & UNIT_STRONG)
        for (int k = 0; k < 3; k++) {
          int u = grid_geometry.cell_units[c][k];
          if (G.unit_count[u][d] != 2) continue;
          int p = cells_first(cells_minus(G.unit_places[u][d], cells_of(c)));
          out.cell[out.count] = static_cast<uint8_t>(p);
          out.digit[out.count] = static_cast<uint8_t>(d);
          out.to[out.count++] = static_cast<int16_t>(9 * p + d);
        }
      if (out.count) continue;
      G.leading[d] = cells_minus(G.leading[d], cells_of(c));
      G.leading_digits[c] = static_cast<uint16_t>(G.leading_digits[c] & ~(1 << d));
    }
  }
}

// With grouped nodes, the candidates and groups a strong link leaves: those worth reaching as
// false, as without them.
void lead_through_groups() {
  Graph &G = graph;
  const Grid *g = G.g;
  for (int c = 0; c < 81; c++)
    for (int m = g->cand[c]; m; m &= m - 1) {
      int d = __builtin_ctz(m);
      const Node &node = G.node[9 * c + d];
      strong_out(9 * c + d);
      int strong = (G.kinds & CELL_STRONG) && grid_count(g->cand[c]) == 2;
      for (int k = 0; k < node.unit_count; k++) strong |= node.strong[k] >= 0;
      if (strong) continue;
      G.leading[d] = cells_minus(G.leading[d], cells_of(c));
      G.leading_digits[c] = static_cast<uint16_t>(G.leading_digits[c] & ~(1 << d));
    }
  for (int d = 0; d < 9; d++) {
    G.leading_groups[d] = 0;
    for (int i = 0; i < G.group_count_of[d]; i++) {
      const Node &node = G.node[G.groups_of[d][i]];
      strong_out(G.groups_of[d][i]);
      if (node.strong[0] >= 0 || node.strong[1] >= 0) G.leading_groups[d] |= 1ull << i;
    }
  }
}

// The groups of the node's digit whose cells all see the node's, worked out once a search.
uint64_t weak_groups(Node &node) {
  const Graph &G = graph;
  if (node.weak_for == G.search) return node.weak_groups;
  node.weak_for = G.search;
  int d = node.digit;
  uint64_t groups = 0;
  for (int i = 0; i < G.group_count_of[d - 1]; i++)
    if (cells_within(G.node[G.groups_of[d - 1][i]].cells, node.seen)) groups |= 1ull << i;
  node.weak_groups = groups;
  return groups;
}

// Records in `out` what "a or x" rules out; answers how much.
int conclude(int a, int x, LadderStep *out) {
  const Graph &G = graph;
  const Grid *g = G.g;
  const Node &na = G.node[a], &nx = G.node[x];
  int count = 0;
  if (a == x) {
    if (na.cell == NO_CELL) return 0;
    return step_place(out, g, na.cell, na.digit);
  }
  if (na.digit == nx.digit) {
    Cells s = na.seen & nx.seen & G.places[na.digit - 1];
    for (; !cells_empty(s); s = cells_rest(s))
      count += step_eliminate(out, g, cells_first(s), na.digit);
    return count;
  }
  if (na.cell != NO_CELL && na.cell == nx.cell) {
    int others = g->cand[na.cell] & ~(1 << (na.digit - 1)) & ~(1 << (nx.digit - 1));
    for (int m = others; m; m &= m - 1)
      count += step_eliminate(out, g, na.cell, __builtin_ctz(m) + 1);
    return count;
  }
  if (na.cell != NO_CELL && cells_has(nx.seen, na.cell) && is_candidate(g, na.cell, nx.digit))
    count += step_eliminate(out, g, na.cell, nx.digit);
  if (nx.cell != NO_CELL && cells_has(na.seen, nx.cell) && is_candidate(g, nx.cell, na.digit))
    count += step_eliminate(out, g, nx.cell, na.digit);
  return count;
}

// The same for two candidates, from their cells and digits (digit - 1) alone, without their
// nodes.
inline int candidates_conclude(int ca, int da, int cx, int dx) {
  const Graph &G = graph;
  if (ca == cx && da == dx) return 1;
  if (da == dx) return !cells_empty(peer_cells.of[ca] & peer_cells.of[cx] & G.places[da]);
  const Grid *g = G.g;
  if (ca == cx) return (g->cand[ca] & ~(1 << da) & ~(1 << dx)) != 0;
  if (cells_has(peer_cells.of[cx], ca) && ((g->cand[ca] >> dx) & 1)) return 1;
  return cells_has(peer_cells.of[ca], cx) && ((g->cand[cx] >> da) & 1);
}

// Whether "a or x" rules anything out: what conclude would count above 0, without counting.
int concludes(int a, int x) {
  const Graph &G = graph;
  const Node &na = G.node[a], &nx = G.node[x];
  if (a == x) return na.cell != NO_CELL;
  if (na.digit == nx.digit) return !cells_empty(na.seen & nx.seen & G.places[na.digit - 1]);
  const Grid *g = G.g;
  if (na.cell != NO_CELL && na.cell == nx.cell)
    return (g->cand[na.cell] & ~(1 << (na.digit - 1)) & ~(1 << (nx.digit - 1))) != 0;
  if (na.cell != NO_CELL && cells_has(nx.seen, na.cell) && is_candidate(g, na.cell, nx.digit))
    return 1;
  return nx.cell != NO_CELL && cells_has(na.seen, nx.cell) && is_candidate(g, nx.cell, na.digit);
}

struct Best {
  int length;  // nodes; MAX_CHAIN + 1 while none
  int16_t path[MAX_CHAIN];
};

// Queues a state one link further than the one at `before` in the queue (the caller has
// checked that the walk has not reached it yet).
inline void reach(int node, int on, int cell, int digit, int before, int &tail) {
  Graph &G = graph;
  G.queue[tail++] =
      Visit{static_cast<int16_t>(node), static_cast<int16_t>(before),
            static_cast<uint8_t>(on),   static_cast<uint8_t>(G.queue[before].length + 1),
            static_cast<uint8_t>(cell), static_cast<uint8_t>(digit)};
}

// Marks a node true (or false) as reached; answers 1 when it was not yet.
inline int first_visit(int n, int cell, int digit, int on) {
  Graph &G = graph;
  if (cell != NO_CELL) {
    Cells &seen = on ? G.on[digit] : G.off[digit];
    Cells bit = cells_of(cell);
    if (!cells_empty(seen & bit)) return 0;
    seen = seen | bit;
    return 1;
  }
  uint64_t &seen = on ? G.group_on[digit] : G.group_off[digit];
  uint64_t bit = 1ull << G.node[n].group;
  if (seen & bit) return 0;
  seen |= bit;
  return 1;
}

// The walk from `start` assumed false, keeping the shortest chain that rules something out.
// Breadth first: the states in the order reached, each once. A chain ends on a true node, and
// the walk stops at the first that rules something out: the one it would take first of those
// it queued. A false node only leads to true ones a link further, so none is queued where no
// true node after it could be shorter than the best chain so far.
void walk(int start, Best &best) {
  Graph &G = graph;
  int digit_only = G.kinds & ONE_DIGIT;
  const StrongOut &first = strong_out(start);
  if (first.count == 0) return;  // a false start leads nowhere
  for (int d = 0; d < 9; d++) {
    G.off[d] = G.on[d] = Cells{0, 0};
    G.group_off[d] = G.group_on[d] = 0;
  }
  int start_cell = start < SINGLE_NODES ? start / 9 : NO_CELL;
  int start_digit = start < SINGLE_NODES ? start % 9 : G.node[start].digit - 1;
  first_visit(start, start_cell, start_digit, 0);
  G.queue[0] = Visit{static_cast<int16_t>(start),      -1, 0, 1, static_cast<uint8_t>(start_cell),
                     static_cast<uint8_t>(start_digit)};
  int head = 0, tail = 1;
  while (head < tail) {
    int at = head++;
    const Visit v = G.queue[at];
    int n = v.node, length = v.length;
    if (!v.on) {
      if (length + 1 >= best.length || length + 1 > MAX_CHAIN) return;
      // Strong links: what must hold when this node does not.
      const StrongOut &o = strong_out(n);
      for (int k = 0; k < o.count; k++) {
        int to = o.to[k];
        if (!first_visit(to, o.cell[k], o.digit[k], 1)) continue;
        reach(to, 1, o.cell[k], o.digit[k], at, tail);
        if (start_cell != NO_CELL && o.cell[k] != NO_CELL
                ? candidates_conclude(start_cell, start_digit, o.cell[k], o.digit[k])
                : concludes(start, to)) {
          best.length = length + 1;
          for (int i = tail - 1, j = length; i >= 0; i = G.queue[i].from, j--)
            best.path[j] = G.queue[i].node;
          return;
        }
      }
      continue;
    }
    if (length + 2 >= best.length || length + 2 > MAX_CHAIN) return;
    // Weak links: what cannot hold beside this node.
    int d = v.digit, cell = v.cell;
    Cells seen = cell != NO_CELL ? peer_cells.of[cell] : G.node[n].seen;
    Cells fresh = cells_minus(seen & G.leading[d], G.off[d]);
    G.off[d] = G.off[d] | fresh;
    for (; !cells_empty(fresh); fresh = cells_rest(fresh)) {
      int c = cells_first(fresh);
      reach(9 * c + d, 0, c, d, at, tail);
    }
    if (G.kinds & GROUPS) {
      uint64_t groups = weak_groups(G.node[n]) & G.leading_groups[d] & ~G.group_off[d];
      G.group_off[d] |= groups;
      for (; groups; groups &= groups - 1)
        reach(G.groups_of[d][__builtin_ctzll(groups)], 0, NO_CELL, d, at, tail);
    }
    if ((G.kinds & CELL_WEAK) && cell != NO_CELL && !digit_only)
      for (int m = G.leading_digits[cell] & ~(1 << d); m; m &= m - 1) {
        int other = __builtin_ctz(m);
        if (first_visit(9 * cell + other, cell, other, 0))
          reach(9 * cell + other, 0, cell, other, at, tail);
      }
  }
}

void add_node(LadderStep *out, const Node &n) {
  for (Cells s = n.cells; !cells_empty(s); s = cells_rest(s)) {
    step_reason_cell(out, cells_first(s));
    reason_candidate(out, cells_first(s), n.digit);
  }
}

void add_link(LadderStep *out, const Node &a, const Node &b, int strong) {
  for (Cells s = a.cells; !cells_empty(s); s = cells_rest(s))
    for (Cells t = b.cells; !cells_empty(t); t = cells_rest(t))
      step_link(out, cells_first(s), a.digit, cells_first(t), b.digit, strong);
}

// The technique the chain's links amount to.
int technique_of(const Best &best) {
  const Graph &G = graph;
  int digits = 0, groups = 0, cell_links = 0, unit_strong = 0;
  for (int i = 0; i < best.length; i++) {
    const Node &n = G.node[best.path[i]];
    digits |= 1 << (n.digit - 1);
    groups |= n.cell == NO_CELL;
    if (i == 0) continue;
    const Node &p = G.node[best.path[i - 1]];
    int same_cell = p.digit != n.digit;
    int strong = i % 2 == 1;
    if (same_cell)
      cell_links |= strong ? 1 : 2;
    else if (strong)
      unit_strong = 1;
  }
  if (groups) return TECH_GROUPED_AIC;
  if (grid_count(digits) == 1 && !cell_links) return TECH_X_CHAIN;
  if (!unit_strong && !(cell_links & 2)) return TECH_XY_CHAIN;
  return TECH_AIC;
}

// A chain on a grid with no candidate that the last grid the rung found nothing on lacked, and
// with the same strong links, is a chain there too, and whatever its ends rule out was there to
// rule out: the rung finds nothing again. XY-chains' strong links are the two-digit cells; the
// AIC's are those and a digit's two places in a unit. (Grouped chains are not remembered: a
// group's node changes with its places.)
struct BarrenChains {
  int valid;
  uint16_t cand[81];
  GridPlaces places;  // with the units' strong links: the places of that grid
};
BarrenChains barren_xy, barren_aic;

int chains_barren(const BarrenChains &b, const Grid *g, int units) {
  if (!b.valid) return 0;
  for (int c = 0; c < 81; c++) {
    int now = g->cand[c], then = b.cand[c];
    if ((now & ~then) || ((grid_count(now) == 2) != (grid_count(then) == 2))) return 0;
  }
  if (!units) return 1;
  // The places are the cells' candidates, fewer now than then or as many: a unit's two places
  // of a digit then and now are the same two.
  const GridPlaces &now = grid_view(g).places;
  for (int u = 0; u < GRID_UNITS; u++)
    for (int d = 0; d < 9; d++)
      if ((grid_count(now.of[u][d]) == 2) != (grid_count(b.places.of[u][d]) == 2)) return 0;
  return 1;
}

void note_chains_barren(BarrenChains &b, const Grid *g, int units) {
  memcpy(b.cand, g->cand, sizeof b.cand);
  if (units) b.places = grid_view(g).places;
  b.valid = 1;
}

int chains(const Grid *g, LadderStep *out, int kinds) {
  // The X-chains of a digit keep to its places: a digit that had none on the same places has
  // none again. Walks from its candidates are then passed over; they would find nothing.
  int one_digit = kinds & ONE_DIGIT, skip = 0;
  if (one_digit) {
    skip = barren_digits(DIGIT_RUNG_X_CHAIN, grid_view(g));
    if (skip == 0x1FF) return 0;
  }
  const int aic = CELL_STRONG | UNIT_STRONG | CELL_WEAK;
  if (kinds == CELL_STRONG && chains_barren(barren_xy, g, 0)) return 0;
  if (kinds == aic && chains_barren(barren_aic, g, 1)) return 0;
  build(g, kinds);
  if (kinds & GROUPS) lead_through_groups();
  Best best;
  best.length = MAX_CHAIN + 1;
  for (int c = 0; c < 81; c++) {
    if (kinds == CELL_STRONG && grid_count(g->cand[c]) != 2) continue;
    for (int m = g->cand[c] & ~skip; m; m &= m - 1) walk(9 * c + __builtin_ctz(m), best);
  }
  for (int i = 0; i < graph.group_count; i++) walk(SINGLE_NODES + i, best);
  if (best.length > MAX_CHAIN) {
    if (one_digit) note_barren(DIGIT_RUNG_X_CHAIN, grid_view(g), 0x1FF & ~skip);
    if (kinds == CELL_STRONG) note_chains_barren(barren_xy, g, 0);
    if (kinds == aic) note_chains_barren(barren_aic, g, 1);
    return 0;
  }
  const Graph &G = graph;
  int digits = 0;
  for (int i = 0; i < best.length; i++) digits |= 1 << (G.node[best.path[i]].digit - 1);
  step_begin(out, technique_of(best), digits);
  conclude(best.path[0], best.path[best.length - 1], out);
  for (int i = 0; i < best.length; i++) {
    add_node(out, G.node[best.path[i]]);
    if (i > 0) add_link(out, G.node[best.path[i - 1]], G.node[best.path[i]], i % 2 == 1);
  }
  return step_found(out);
}

}  // namespace

void forget_chains() {
  barren_xy.valid = 0;
  barren_aic.valid = 0;
}

int rung_x_chain(const Grid *g, LadderStep *out) { return chains(g, out, ONE_DIGIT | UNIT_STRONG); }
int rung_xy_chain(const Grid *g, LadderStep *out) { return chains(g, out, CELL_STRONG); }
int rung_aic(const Grid *g, LadderStep *out) {
  return chains(g, out, CELL_STRONG | UNIT_STRONG | CELL_WEAK);
}
int rung_grouped_aic(const Grid *g, LadderStep *out) {
  return chains(g, out, CELL_STRONG | UNIT_STRONG | CELL_WEAK | GROUPS);
}
