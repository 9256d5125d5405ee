// Output of the driver: the board as a digit line, checked writes, and the lines that say what
// went wrong.
#include "driver.h"

#include <errno.h>
#include <stdlib.h>
#include <string.h>

#include "board.h"

void board_digits(char text[82]) {
  for (int i = 0; i < 81; i++) text[i] = static_cast<char>('0' + get_digit(i % 9, i / 9));
  text[81] = 0;
}

void output_failed(int error) {
  fprintf(stderr, "numplace-steps: cannot write standard output: %s\n",
          error ? strerror(error) : "write error");
  // The stream's buffer would be flushed again at exit and fail again: leave without it.
  _Exit(EXIT_BAD_INPUT);
}

void check_output(FILE *out) {
  errno = 0;
  if (fflush(out) != 0 || ferror(out)) output_failed(errno);
}

const char *shown_name(const char *path) {
  return strcmp(path, "-") == 0 ? "standard input" : path;
}

int bad_arguments(const char *why) {
  fprintf(stderr, "numplace-steps: %s (see numplace-steps --help)\n", why);
  return EXIT_BAD_INPUT;
}
