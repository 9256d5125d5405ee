// The board as the 81-digit line.
#include "driver.h"

#include "board.h"
#include "problem_file.h"

void board_digits(char text[82]) {
  for (int i = 0; i < 81; i++) text[i] = (char)('0' + get_digit(i % 9, i / 9));
  text[81] = 0;
}
