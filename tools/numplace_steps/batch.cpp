// Batch mode: every line of the input is a problem of 81 characters. The input is read once,
// line by line; each line is checked as it comes, solved from scratch, and its result printed as
// soon as it is known. A bad line is reported on standard error and counted apart.
#include "driver.h"

#include <errno.h>
#include <string.h>

#include "board.h"
#include "line_reader.h"
#include "solver.h"

int solve_problem(const int digits[81], int *steps) {
  load_digits(digits);
  solver_init();
  int result;
  do {
    result = press_step();
  } while (result != STEP_SOLVED && result != STEP_STUCK);
  *steps = get_step_count();
  return result;
}

int batch_line(const char *name, long long number, const char *line, size_t length, int digits[81],
               BatchCounts *counts) {
  if (is_blank_line(line, length)) return 0;
  counts->problems++;
  if (parse_exchange_line(line, length, digits) == 0) {
    if (digits_break_rules(digits))
      fprintf(stderr,
              "numplace-steps: %s:%lld: warning: the givens break the rules (a digit twice in a "
              "row, column or block)\n",
              name, number);
    return 1;
  }
  counts->bad++;
  fprintf(stderr, "numplace-steps: %s:%lld: not a problem of 81 characters\n", name, number);
  return -1;
}

void batch_input_failed(const char *name, long long number, int status, int error,
                        BatchCounts *counts) {
  counts->problems++;
  counts->bad++;
  if (status == LINE_TOO_LONG)
    fprintf(stderr, "numplace-steps: %s:%lld: no line end within %d bytes; reading stops\n", name,
            number, LINE_MAX_BYTES);
  else
    fprintf(stderr, "numplace-steps: %s:%lld: cannot be read: %s\n", name, number, strerror(error));
}

void batch_result(FILE *out, long long index, int result, int steps, const char *board,
                  BatchCounts *counts) {
  if (result == STEP_SOLVED)
    counts->solved++;
  else
    counts->stuck++;
  if (fprintf(out, "%lld %s %d %s\n", index, result == STEP_SOLVED ? "solved" : "stuck", steps,
              board) < 0)
    output_failed(errno);
}

int batch_summary(FILE *out, const BatchCounts *c, const char *name) {
  if (c->problems == 0) {
    check_output(out);
    fprintf(stderr, "numplace-steps: %s holds no problem\n", name);
    return EXIT_BAD_INPUT;
  }
  fprintf(out, "%lld problems: %lld solved, %lld stuck, %lld bad\n", c->problems, c->solved,
          c->stuck, c->bad);
  check_output(out);
  if (c->bad > 0) return EXIT_BAD_INPUT;
  return c->stuck == 0 ? EXIT_SOLVED : EXIT_STUCK;
}

int run_batch(int fd, const char *name, int jobs, FILE *out) {
  if (jobs > 1) return run_batch_jobs(fd, name, jobs, out);
  static LineReader reader;
  line_reader_init(&reader, fd);
  BatchCounts counts = {0, 0, 0, 0};
  int digits[81];
  for (;;) {
    const char *line;
    size_t n;
    int status = line_reader_next(&reader, &line, &n);
    if (status == LINE_NEED_MORE) {
      // Everything known so far goes out before waiting for more input.
      check_output(out);
      line_reader_fill(&reader);
      continue;
    }
    if (status == LINE_END) break;
    if (status != LINE_OK) {
      batch_input_failed(name, reader.number + 1, status, reader.error, &counts);
      break;
    }
    if (batch_line(name, reader.number, line, n, digits, &counts) != 1) continue;
    int steps;
    int result = solve_problem(digits, &steps);
    char board[82];
    board_digits(board);
    batch_result(out, counts.problems, result, steps, board, &counts);
  }
  return batch_summary(out, &counts, name);
}
