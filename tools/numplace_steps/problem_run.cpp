// One problem: read in either format, then pressed step by step until it is solved or stuck
// (or the presses run out), with the solver's trace, the board and the status, or one JSON line
// per press and a closing one.
#include <errno.h>
#include <string.h>
#include <unistd.h>

#include "board.h"
#include "driver.h"
#include "problem_file.h"
#include "rules.h"
#include "solver.h"
#include "status.h"
#include "trace.h"

int run_problem_file(const char *path, int limit, int json) {
  int fd = open_input(path);
  int read_error = errno;
  int loaded = fd < 0 ? -1 : load_from_fd(fd, &read_error);
  if (loaded != 0) {
    if (loaded == -1)
      fprintf(stderr, "numplace-steps: %s cannot be read: %s\n", shown_name(path),
              strerror(read_error));
    else if (problem_form_error()[0])
      fprintf(stderr, "numplace-steps: %s is not a problem: %s\n", shown_name(path),
              problem_form_error());
    else
      fprintf(stderr, "numplace-steps: %s is not a problem\n", shown_name(path));
    return EXIT_BAD_INPUT;
  }
  if (fd > 0) close(fd);
  if (board_breaks_rules())
    fprintf(stderr,
            "numplace-steps: warning: the givens break the rules (a digit twice in a row, "
            "column or block)\n");

  FILE *out = nullptr;
  if (json) {
    out = take_stdout();
    if (!out) return bad_arguments("cannot set standard output aside");
    set_trace_enabled(0);
  } else {
    trace_output_install();
  }

  rules_start();
  int result = -1;
  char before[82];
  for (int presses = 0; limit < 0 || presses < limit; presses++) {
    if (json) board_digits(before);
    result = rules_press();
    if (json) {
      json_press(out, result, before);
      if (ferror(out)) output_failed(errno);
    } else if (ferror(stdout)) {
      output_failed(errno);
    }
    if (result == STEP_SOLVED || result == STEP_STUCK) break;
  }
  int finished = result == STEP_SOLVED || result == STEP_STUCK;

  if (json) {
    json_final(out, !finished ? "LIMIT" : result == STEP_SOLVED ? "SOLVED" : "STUCK");
    check_output(out);
    if (fclose(out) != 0) output_failed(errno);
  } else {
    if (!trace_output_at_line_start()) putchar('\n');
    write_result_drawing(stdout);
    // Stuck, the advanced rules' status says whether the problem has no solution or several.
    if (finished)
      puts(result == STEP_SOLVED ? "解けました" : rules_advanced() ? status_message : "解けません");
    check_output(stdout);
  }
  return !finished ? EXIT_LIMIT : result == STEP_SOLVED ? EXIT_SOLVED : EXIT_STUCK;
}
