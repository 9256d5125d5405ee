// numplace-steps: runs the step solver on a problem without a window, pressing the step button
// until the problem is solved or the solver is stuck.
//
//   numplace-steps [FILE|-] [--steps N] [--json]    one problem; FILE defaults to problem.txt
//   numplace-steps --batch FILE|- [--jobs N]         every 81-character line of FILE
//
// with --rules basic (the default: the solver's own rules) or --rules advanced (the basic rules,
// and the ladder of techniques over candidates where they are stuck) in either mode.
//
// Text mode prints the solver's trace (converted to UTF-8 on Linux, CP932 on Windows), the board
// drawn as in result.txt and "解けました" or "解けません"; after --steps ran out there is no status
// line. JSON mode prints one object per press and a closing object instead. Exit status: 0 solved,
// 1 stuck, 2 bad input, arguments or output, 3 stopped by --steps.
//
// This file reads the options and hands the run to one of the two modes.
#include <errno.h>
#include <stdlib.h>
#include <string.h>

#include "batch.h"
#include "driver.h"
#include "rules.h"

namespace {

const char usage[] =
    "usage: numplace-steps [FILE|-] [--steps N] [--json] [--rules basic|advanced]\n"
    "       numplace-steps --batch FILE|- [--jobs N] [--rules basic|advanced]\n"
    "       numplace-steps --help | --version\n"
    "\n"
    "Solves a problem one step at a time as the program's step button does. FILE holds 81\n"
    "numbers 0..9 in row order (problem.txt, the default) or one line of 81 characters (digits,\n"
    "0 or . for an empty cell); - is standard input.\n"
    "  --steps N  stop after N presses of the step button\n"
    "  --json     one JSON object per press and a closing one, instead of the trace\n"
    "  --batch    solve every 81-character line; one result line each, then a summary\n"
    "  --jobs N   worker processes for --batch (default: the number of processors)\n"
    "  --rules R  basic (the default) or advanced: where the basic rules are stuck, techniques\n"
    "             over candidates go on; JSON and batch lines then tell the techniques and the\n"
    "             rating\n"
    "Exit status: 0 solved, 1 stuck, 2 bad input, arguments or output, 3 stopped by --steps.\n";

// What the command line asks for; -1 where it says nothing.
struct Options {
  const char *path;
  const char *batch_path;
  int limit;
  int jobs;
  int json;
  int advanced;
};

// A count: decimal digits only, at most 9 of them.
int parse_count(const char *text) {
  int n = static_cast<int>(strlen(text));
  if (n == 0 || n > 9 || strspn(text, "0123456789") != static_cast<size_t>(n)) return -1;
  return atoi(text);
}

// Answers --help and --version at once; exit status 0 then.
int print_text(const char *text) {
  if (fputs(text, stdout) < 0) output_failed(errno);
  check_output(stdout);
  return 0;
}

// Reads the arguments into `o`: -1 when they are fine, else the exit status to end with (after
// --help, --version, or a line saying what does not fit).
int parse_options(int argc, char **argv, Options *o) {
  *o = Options{nullptr, nullptr, -1, -1, 0, 0};
  for (int i = 1; i < argc; i++) {
    if (strcmp(argv[i], "--help") == 0 || strcmp(argv[i], "-h") == 0) {
      return print_text(usage);
    } else if (strcmp(argv[i], "--version") == 0) {
      return print_text("numplace-steps " NUMPLACE_VERSION "\n");
    } else if (strcmp(argv[i], "--json") == 0) {
      o->json = 1;
    } else if (strcmp(argv[i], "--steps") == 0) {
      if (i + 1 >= argc || (o->limit = parse_count(argv[++i])) < 0)
        return bad_arguments("--steps takes a number of presses");
    } else if (strcmp(argv[i], "--jobs") == 0) {
      if (i + 1 >= argc || (o->jobs = parse_count(argv[++i])) < 1 || o->jobs > max_jobs)
        return bad_arguments("--jobs takes a number of processes, 1 to 256");
    } else if (strcmp(argv[i], "--rules") == 0) {
      if (i + 1 >= argc) return bad_arguments("--rules takes basic or advanced");
      i++;
      if (strcmp(argv[i], "basic") == 0)
        o->advanced = 0;
      else if (strcmp(argv[i], "advanced") == 0)
        o->advanced = 1;
      else
        return bad_arguments("--rules takes basic or advanced");
    } else if (strcmp(argv[i], "--batch") == 0) {
      if (i + 1 >= argc) return bad_arguments("--batch takes a file");
      o->batch_path = argv[++i];
    } else if (argv[i][0] == '-' && argv[i][1] != 0) {
      return bad_arguments("unknown option");
    } else if (o->path) {
      return bad_arguments("more than one file");
    } else {
      o->path = argv[i];
    }
  }
  if (o->batch_path && (o->path || o->json || o->limit >= 0))
    return bad_arguments("--batch takes a file and nothing else");
  if (!o->batch_path && o->jobs >= 0) return bad_arguments("--jobs goes with --batch");
  return -1;
}

}  // namespace

int main(int argc, char **argv) {
  guard_standard_descriptors();
  Options o;
  int status = parse_options(argc, argv, &o);
  if (status >= 0) return status;
  rules_set_advanced(o.advanced);
  if (o.batch_path) return run_batch_file(o.batch_path, o.jobs);
  return run_problem_file(o.path ? o.path : "problem.txt", o.limit, o.json);
}
