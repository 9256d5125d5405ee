// Boards as 81 characters in row order.
#include "board_text.h"

#include "board.h"

// Translates between the board and 81 characters of text, where index i is column i % 9 and row i
// / 9: 67 is (4, 7).
void fill_board(const char *cells) {
  clear_board();
  for (int i = 0; i < 81; i++) {
    char c = cells[i];
    if (c >= '1' && c <= '9') {
      set_digit(i % 9, i / 9, c - '0');
      set_origin(i % 9, i / 9, ORIGIN_GIVEN);
    }
  }
}

std::string board_digits() {
  std::string s;
  for (int y = 0; y < 9; y++)
    for (int x = 0; x < 9; x++) s += get_digit(x, y) ? char('0' + get_digit(x, y)) : '.';
  return s;
}
