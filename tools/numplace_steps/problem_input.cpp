// Reading a problem: the problem.txt format through the board's loader, or the one-line
// exchange format of puzzle collections (81 characters, 0 or '.' for an empty cell).
#include "driver.h"

#include <string.h>

#include "board.h"
#include "problem_file.h"

int read_line(FILE *file, char *line, int cap) {
  if (!fgets(line, cap, file)) return -1;
  int n = (int)strlen(line);
  int too_long = n == cap - 1 && line[n - 1] != '\n';
  if (too_long) {
    int c;
    while ((c = fgetc(file)) != EOF && c != '\n') {
    }
    return cap;
  }
  while (n > 0 &&
         (line[n - 1] == '\n' || line[n - 1] == '\r' || line[n - 1] == ' ' || line[n - 1] == '\t'))
    line[--n] = 0;
  return n;
}

int parse_exchange_line(const char *line, int digits[81]) {
  while (*line == ' ' || *line == '\t') line++;
  if (strlen(line) != 81) return -1;
  for (int i = 0; i < 81; i++) {
    char c = line[i];
    if (c == '.')
      digits[i] = 0;
    else if (c >= '0' && c <= '9')
      digits[i] = c - '0';
    else
      return -1;
  }
  return 0;
}

void load_digits(const int digits[81]) {
  clear_board();
  for (int i = 0; i < 81; i++) {
    if (digits[i] != 0) {
      set_digit(i % 9, i / 9, digits[i]);
      set_origin(i % 9, i / 9, ORIGIN_GIVEN);
    }
  }
}

int load_any(const char *path) {
  FILE *file = fopen(path, "r");
  if (!file) return -1;
  // The first non-blank line decides the format. The line buffer holds a few more than 81
  // characters so that longer lines are told apart from exchange lines.
  char line[128];
  int n;
  while ((n = read_line(file, line, sizeof line)) == 0) {
  }
  int unreadable = ferror(file);
  fclose(file);
  if (unreadable) return -1;
  int digits[81];
  if (n > 0 && n < (int)sizeof line && parse_exchange_line(line, digits) == 0) {
    load_digits(digits);
    return 0;
  }
  return load_problem_from(path) == 0 ? 0 : -2;
}
