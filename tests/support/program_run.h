// Runs a program of the build as a test needs it: its arguments, standard output and error
// caught in files of a scratch folder, its exit status (128 + the signal when one ended it).
// POSIX only.
#pragma once

#include <string>
#include <vector>

struct ProgramOutcome {
  int status;  // -1 when it could not be started
  std::string out, err;
};

// Runs `program` with `args`; its output goes to files in `dir` (".stdout", ".stderr"), and it
// runs in `dir` when `in_dir` is set, else in the test's own working directory.
ProgramOutcome run_program(const std::string &program, const std::vector<std::string> &args,
                           const std::string &dir, int in_dir);
