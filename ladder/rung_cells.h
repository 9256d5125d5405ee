// Sets of cells as two 64-bit words (bit c for cell c, 0..80), and each cell's peers as such a
// set, and each unit's: the chains, the forcing rungs and full houses reason over them.
#pragma once

#include <stdint.h>

#include "ladder.h"

struct Cells {
  uint64_t lo, hi;
};

inline constexpr Cells cells_of(int cell) {
  return cell < 64 ? Cells{1ull << cell, 0} : Cells{0, 1ull << (cell - 64)};
}
inline constexpr Cells operator|(Cells a, Cells b) { return Cells{a.lo | b.lo, a.hi | b.hi}; }
inline constexpr Cells operator&(Cells a, Cells b) { return Cells{a.lo & b.lo, a.hi & b.hi}; }
inline constexpr Cells cells_minus(Cells a, Cells b) { return Cells{a.lo & ~b.lo, a.hi & ~b.hi}; }
inline constexpr int cells_has(Cells s, int cell) {
  return cell < 64 ? static_cast<int>((s.lo >> cell) & 1)
                   : static_cast<int>((s.hi >> (cell - 64)) & 1);
}
inline constexpr int cells_empty(Cells s) { return s.lo == 0 && s.hi == 0; }
inline constexpr int cells_equal(Cells a, Cells b) { return a.lo == b.lo && a.hi == b.hi; }
inline constexpr int cells_within(Cells a, Cells b) { return cells_empty(cells_minus(a, b)); }
// How many bits a 64-bit word has, in a few shifts and adds: the builtin is a library call on a
// target without the instruction, which the release (any x86-64) does not assume.
inline int word_count(uint64_t x) {
  x = x - ((x >> 1) & 0x5555555555555555ull);
  x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
  x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
  return static_cast<int>((x * 0x0101010101010101ull) >> 56);
}
inline int cells_count(Cells s) { return word_count(s.lo) + word_count(s.hi); }
// The lowest cell of a set that is not empty, and the set without it.
inline int cells_first(Cells s) {
  return s.lo ? __builtin_ctzll(s.lo) : 64 + __builtin_ctzll(s.hi);
}
inline Cells cells_rest(Cells s) {
  return s.lo ? Cells{s.lo & (s.lo - 1), s.hi} : Cells{0, s.hi & (s.hi - 1)};
}

struct PeerCells {
  Cells of[81];
};
constexpr PeerCells make_peer_cells() {
  PeerCells p{};
  for (int c = 0; c < 81; c++)
    for (int k = 0; k < 20; k++) p.of[c] = p.of[c] | cells_of(grid_geometry.peers[c][k]);
  return p;
}
inline constexpr PeerCells peer_cells = make_peer_cells();

// Each unit's cells as a set.
struct UnitCells {
  Cells of[GRID_UNITS];
};
constexpr UnitCells make_unit_cells() {
  UnitCells u{};
  for (int unit = 0; unit < GRID_UNITS; unit++)
    for (int i = 0; i < 9; i++)
      u.of[unit] = u.of[unit] | cells_of(grid_geometry.unit_cells[unit][i]);
  return u;
}
inline constexpr UnitCells unit_cells = make_unit_cells();
