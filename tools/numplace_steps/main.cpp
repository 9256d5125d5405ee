// numplace-steps: runs the step solver on a problem without a window, pressing the step button
// until the problem is solved or the solver is stuck.
//
//   numplace-steps [FILE|-] [--steps N] [--json]    one problem; FILE defaults to problem.txt
//   numplace-steps --batch FILE|- [--jobs N]         every 81-character line of FILE
//
// Text mode prints the solver's trace (converted to UTF-8 on Linux, CP932 on Windows), the board
// drawn as in result.txt and "解けました" or "解けません"; after --steps ran out there is no status
// line. JSON mode prints one object per press and a closing object instead. Exit status: 0 solved,
// 1 stuck, 2 bad input, arguments or output, 3 stopped by --steps.
#include <errno.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "board.h"
#include "driver.h"
#include "problem_file.h"
#include "solver.h"
#include "trace.h"

namespace {

const char usage[] =
    "usage: numplace-steps [FILE|-] [--steps N] [--json]\n"
    "       numplace-steps --batch FILE|- [--jobs N]\n"
    "       numplace-steps --help | --version\n"
    "\n"
    "Solves a problem one step at a time as the program's step button does. FILE holds 81\n"
    "numbers 0..9 in row order (problem.txt, the default) or one line of 81 characters (digits,\n"
    "0 or . for an empty cell); - is standard input.\n"
    "  --steps N  stop after N presses of the step button\n"
    "  --json     one JSON object per press and a closing one, instead of the trace\n"
    "  --batch    solve every 81-character line; one result line each, then a summary\n"
    "  --jobs N   worker processes for --batch (default: the number of processors)\n"
    "Exit status: 0 solved, 1 stuck, 2 bad input, arguments or output, 3 stopped by --steps.\n";

int bad_arguments(const char *why) {
  fprintf(stderr, "numplace-steps: %s (see numplace-steps --help)\n", why);
  return EXIT_BAD_INPUT;
}

// A count: decimal digits only, at most 9 of them.
int parse_count(const char *text) {
  int n = (int)strlen(text);
  if (n == 0 || n > 9 || strspn(text, "0123456789") != (size_t)n) return -1;
  return atoi(text);
}

const char *shown_name(const char *path) {
  return strcmp(path, "-") == 0 ? "standard input" : path;
}

void write_usage() {
  if (fputs(usage, stdout) < 0) output_failed(errno);
  check_output(stdout);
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
  guard_standard_descriptors();
  const char *path = nullptr;
  const char *batch_path = nullptr;
  int limit = -1;
  int jobs = -1;
  int json = 0;
  for (int i = 1; i < argc; i++) {
    if (strcmp(argv[i], "--help") == 0 || strcmp(argv[i], "-h") == 0) {
      write_usage();
      return 0;
    } else if (strcmp(argv[i], "--version") == 0) {
      if (puts("numplace-steps " NUMPLACE_VERSION) < 0) output_failed(errno);
      check_output(stdout);
      return 0;
    } else if (strcmp(argv[i], "--json") == 0) {
      json = 1;
    } else if (strcmp(argv[i], "--steps") == 0) {
      if (i + 1 >= argc || (limit = parse_count(argv[++i])) < 0)
        return bad_arguments("--steps takes a number of presses");
    } else if (strcmp(argv[i], "--jobs") == 0) {
      if (i + 1 >= argc || (jobs = parse_count(argv[++i])) < 1 || jobs > MAX_JOBS)
        return bad_arguments("--jobs takes a number of processes, 1 to 256");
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
    int fd = open_input(batch_path);
    if (fd < 0) {
      fprintf(stderr, "numplace-steps: cannot read %s: %s\n", shown_name(batch_path),
              strerror(errno));
      return EXIT_BAD_INPUT;
    }
    FILE *out = take_stdout();
    if (!out) return bad_arguments("cannot set standard output aside");
    if (jobs < 0) jobs = processor_count();
    set_trace_enabled(0);  // nobody reads it: never formatted
    int status = run_batch(fd, shown_name(batch_path), jobs, out);
    if (fclose(out) != 0) output_failed(errno);
    return status;
  }
  if (jobs >= 0) return bad_arguments("--jobs goes with --batch");

  if (!path) path = "problem.txt";
  int fd = open_input(path);
  int read_error = errno;
  int loaded = fd < 0 ? -1 : load_from_fd(fd, &read_error);
  if (loaded != 0) {
    if (loaded == -1)
      fprintf(stderr, "numplace-steps: %s cannot be read: %s\n", shown_name(path),
              strerror(read_error));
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

  solver_init();
  int result = -1;
  for (int presses = 0; limit < 0 || presses < limit; presses++) {
    result = press_step();
    if (json) {
      json_press(out, result);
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
    if (finished) puts(result == STEP_SOLVED ? "解けました" : "解けません");
    check_output(stdout);
  }
  return !finished ? EXIT_LIMIT : result == STEP_SOLVED ? EXIT_SOLVED : EXIT_STUCK;
}
