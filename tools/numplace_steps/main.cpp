// numplace-steps: runs the step solver on a problem without a window, pressing the step button
// until the problem is solved or the solver is stuck.
//
//   numplace-steps [FILE|-] [--steps N] [--json]    one problem; FILE defaults to problem.txt
//   numplace-steps --batch FILE|- [--jobs N]         every 81-character line of FILE
//   numplace-steps --generate N [--rating MIN[:MAX]] [--technique ID] [--seed S] ...
//                                                     N new problems with one solution each
//
// with --rules basic (the default: the solver's own rules) or --rules advanced (the basic rules,
// and the ladder of techniques over candidates where they are stuck) in the first two modes.
// The problems of --generate are rated by the advanced rules; --rules basic asks for problems
// that the basic rules alone solve.
//
// Text mode prints the solver's trace (converted to UTF-8 on Linux, CP932 on Windows), the board
// drawn as in result.txt and "解けました" or "解けません"; after --steps ran out there is no status
// line. JSON mode prints one object per press and a closing object instead. Exit status: 0 solved,
// 1 stuck, 2 bad input, arguments or output, 3 stopped by --steps.
//
// This file hands the run that the options ask for (options.cpp) to one of the three modes.
#include "batch.h"
#include "driver.h"
#include "generate.h"
#include "options.h"
#include "rules.h"

int main(int argc, char **argv) {
  guard_standard_descriptors();
  Options o;
  int status = parse_options(argc, argv, &o);
  if (status >= 0) return status;
  if (o.generate > 0) return run_generate(&o);
  rules_set_advanced(o.advanced == 1);
  if (o.batch_path) return run_batch_file(o.batch_path, o.jobs);
  return run_problem_file(o.path ? o.path : "problem.txt", o.limit, o.json);
}
