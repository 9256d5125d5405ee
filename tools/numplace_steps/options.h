// numplace-steps: the command line read into what the run asks for.
#pragma once

#include <stdint.h>

#include "generator.h"

// What the command line asks for; -1 where it says nothing.
struct Options {
  const char *path;
  const char *batch_path;
  int limit;
  int jobs;
  int json;
  int advanced;
  // --generate: the count of problems (-1: not asked), the first one's index, the seed (when
  // seed_given) and what every problem must be.
  int generate;
  uint64_t first;
  uint64_t seed;
  int seed_given;
  GenerateRequest request;
};

// Reads the arguments into `o`, GNU style: "--name value" and "--name=value", "--" ends the
// options (what follows is a file, even one named "-x"). Returns -1 when they are fine, else the
// exit status to end with: 0 after --help or --version, EXIT_BAD_INPUT after one line on standard
// error that names the option and, for a wrong value, what it takes.
int parse_options(int argc, char **argv, Options *o);
