// Batch mode: every line of a file is a problem of 81 characters; each is solved in turn and
// reported on one line, followed by a summary.
#include "driver.h"

#include "board.h"
#include "solver.h"

int run_batch(const char *path, FILE *out) {
  FILE *file = fopen(path, "r");
  if (!file) {
    fprintf(stderr, "numplace-steps: cannot read %s\n", path);
    return EXIT_BAD_INPUT;
  }
  // The whole file is checked before anything is solved, so that a bad line gives no
  // half-finished report.
  char line[128];
  int digits[81];
  int n;
  int number = 0;
  int problems = 0;
  while ((n = read_line(file, line, sizeof line)) >= 0) {
    number++;
    if (n == 0) continue;
    if (n == (int)sizeof line || parse_exchange_line(line, digits) != 0) {
      fprintf(stderr, "numplace-steps: %s:%d: not a problem of 81 characters\n", path, number);
      fclose(file);
      return EXIT_BAD_INPUT;
    }
    problems++;
  }
  if (ferror(file) || problems == 0) {
    fprintf(stderr, "numplace-steps: %s: %s\n", path,
            ferror(file) ? "cannot be read" : "holds no problem");
    fclose(file);
    return EXIT_BAD_INPUT;
  }
  rewind(file);

  int solved = 0;
  int stuck = 0;
  int index = 0;
  while ((n = read_line(file, line, sizeof line)) >= 0) {
    if (n == 0) continue;
    parse_exchange_line(line, digits);
    load_digits(digits);
    solver_init();
    int result;
    do {
      result = press_step();
    } while (result != STEP_SOLVED && result != STEP_STUCK);
    char board[82];
    board_digits(board);
    index++;
    if (result == STEP_SOLVED)
      solved++;
    else
      stuck++;
    fprintf(out, "%d %s %d %s\n", index, result == STEP_SOLVED ? "solved" : "stuck",
            get_step_count(), board);
  }
  fclose(file);
  fprintf(out, "%d problems: %d solved, %d stuck\n", index, solved, stuck);
  return stuck == 0 ? EXIT_SOLVED : EXIT_STUCK;
}
