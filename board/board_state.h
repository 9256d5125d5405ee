// The one Board, for the board module's own files; everything else goes through board.h.
#pragma once

#include "board.h"

extern Board board;

inline Cell &cell_at(int x, int y) { return board.cells[x * 9 + y]; }
inline int block_x(int bn, int cn) { return (bn % 3) * 3 + cn % 3; }
inline int block_y(int bn, int cn) { return (bn / 3) * 3 + cn / 3; }
inline Cell &block_cell_at(int bn, int cn) { return cell_at(block_x(bn, cn), block_y(bn, cn)); }
