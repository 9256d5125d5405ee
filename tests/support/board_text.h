// Boards as 81 characters in row order, for tests of the board and of the solver.
#pragma once

#include <string>

// Empties the board and fills it from 81 characters in row order ('.' or '0' for empty),
// every digit with the origin ORIGIN_GIVEN.
void fill_board(const char *cells);

// The board's digits in row order, '.' for an empty cell.
std::string board_digits();
