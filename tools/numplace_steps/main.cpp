// numplace-steps: runs the step solver on a problem file without a window, pressing the step
// button until the problem is solved or the solver is stuck.
//
//   numplace-steps [FILE] [--steps N] [--json]    one problem; FILE defaults to problem.txt
//   numplace-steps --batch FILE                   every 81-character line of FILE
//
// Text mode prints the solver's trace (converted to UTF-8), the board drawn as in result.txt
// and "解けました" or "解けません"; after --steps ran out there is no status line. JSON mode
// prints one object per press and a closing object instead. Exit status: 0 solved, 1 stuck,
// 2 bad input or arguments, 3 stopped by --steps.
#include "driver.h"

#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "board.h"
#include "problem_file.h"
#include "solver.h"
#include "text/stdout_utf8.h"
#include "trace.h"

namespace {

const char usage[] = "usage: numplace-steps [FILE] [--steps N] [--json] | --batch FILE";

int bad_arguments(const char *why) {
  fprintf(stderr, "numplace-steps: %s (%s)\n", why, usage);
  return EXIT_BAD_INPUT;
}

// Moves standard output out of the way: the solver's trace then goes to /dev/null, and the
// returned stream writes to where standard output went. Null when that fails.
FILE *take_stdout() {
  fflush(stdout);
  int fd = dup(1);
  int null_fd = open("/dev/null", O_WRONLY);
  if (fd < 0 || null_fd < 0 || dup2(null_fd, 1) < 0) return nullptr;
  close(null_fd);
  return fdopen(fd, "w");
}

// A press count: decimal digits only, at most 9 of them.
int parse_count(const char *text) {
  int n = (int)strlen(text);
  if (n == 0 || n > 9 || strspn(text, "0123456789") != (size_t)n) return -1;
  return atoi(text);
}

}  // namespace

int press_step() {
  int result;
  do {
    result = solver_step();
  } while (result == STEP_SKIPPED);
  return result;
}

int main(int argc, char **argv) {
  const char *path = nullptr;
  const char *batch_path = nullptr;
  int limit = -1;
  int json = 0;
  for (int i = 1; i < argc; i++) {
    if (strcmp(argv[i], "--json") == 0) {
      json = 1;
    } else if (strcmp(argv[i], "--steps") == 0) {
      if (i + 1 >= argc || (limit = parse_count(argv[++i])) < 0)
        return bad_arguments("--steps takes a number of presses");
    } else if (strcmp(argv[i], "--batch") == 0) {
      if (i + 1 >= argc) return bad_arguments("--batch takes a file");
      batch_path = argv[++i];
    } else if (argv[i][0] == '-' && argv[i][1] != 0) {
      return bad_arguments("unknown option");
    } else if (path) {
      return bad_arguments("more than one file");
    } else {
      path = argv[i];
    }
  }

  if (batch_path) {
    if (path || json || limit >= 0) return bad_arguments("--batch takes a file and nothing else");
    FILE *out = take_stdout();
    if (!out) return bad_arguments("cannot set standard output aside");
    set_trace_enabled(0);  // nobody reads it: never formatted
    int status = run_batch(batch_path, out);
    fclose(out);
    return status;
  }

  if (!path) path = "problem.txt";
  int loaded = load_any(path);
  if (loaded != 0) {
    fprintf(stderr, "numplace-steps: %s %s\n", path,
            loaded == -1 ? "cannot be read" : "is not a problem");
    return EXIT_BAD_INPUT;
  }

  FILE *out = nullptr;
  if (json) {
    out = take_stdout();
    if (!out) return bad_arguments("cannot set standard output aside");
    set_trace_enabled(0);
  } else {
    stdout_utf8_install();
  }

  solver_init();
  int result = -1;
  for (int presses = 0; limit < 0 || presses < limit; presses++) {
    result = press_step();
    if (json) json_press(out, result);
    if (result == STEP_SOLVED || result == STEP_STUCK) break;
  }
  int finished = result == STEP_SOLVED || result == STEP_STUCK;

  if (json) {
    json_final(out, !finished ? "LIMIT" : result == STEP_SOLVED ? "SOLVED" : "STUCK");
    fclose(out);
  } else {
    if (!stdout_utf8_at_line_start()) putchar('\n');
    write_result_drawing(stdout);
    if (finished) puts(result == STEP_SOLVED ? "解けました" : "解けません");
    fflush(stdout);
  }
  return !finished ? EXIT_LIMIT : result == STEP_SOLVED ? EXIT_SOLVED : EXIT_STUCK;
}
