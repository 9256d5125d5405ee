// numplace-steps: reading the command line (see options.h).
#include "options.h"

#include <errno.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "batch.h"
#include "driver.h"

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

enum OptionName { OPT_HELP, OPT_VERSION, OPT_JSON, OPT_STEPS, OPT_JOBS, OPT_RULES, OPT_BATCH };

struct OptionSpec {
  const char *name;  // with its dashes
  OptionName id;
  int takes_value;
};

// Long names are matched whole: an abbreviation accepted today would become ambiguous, and a
// script's meaning change, the day an option of the same beginning is added.
const OptionSpec specs[] = {
    {"--help", OPT_HELP, 0},   {"-h", OPT_HELP, 0},       {"--version", OPT_VERSION, 0},
    {"--json", OPT_JSON, 0},   {"--steps", OPT_STEPS, 1}, {"--jobs", OPT_JOBS, 1},
    {"--rules", OPT_RULES, 1}, {"--batch", OPT_BATCH, 1},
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

// The option that `arg` names, up to a "=" for a long one; null when there is none.
const OptionSpec *find_option(const char *arg, size_t name_length) {
  for (const OptionSpec &s : specs) {
    if (strlen(s.name) == name_length && strncmp(s.name, arg, name_length) == 0) return &s;
  }
  return nullptr;
}

// Refuses the command line naming the option, as "option '--json' ..." does.
int bad_option(const char *quoted, const std::string &name, const char *after) {
  return bad_arguments((quoted + ("'" + name + "'") + after).c_str());
}

// Takes `value` into `o` for the option `s`; -1, or the exit status when it does not fit.
int take_value(const OptionSpec &s, const char *value, Options *o) {
  switch (s.id) {
    case OPT_STEPS:
      if (!value || (o->limit = parse_count(value)) < 0)
        return bad_arguments("--steps takes a number of presses");
      return -1;
    case OPT_JOBS:
      if (!value || (o->jobs = parse_count(value)) < 1 || o->jobs > max_jobs)
        return bad_arguments("--jobs takes a number of processes, 1 to 256");
      return -1;
    case OPT_RULES:
      if (value && strcmp(value, "basic") == 0)
        o->advanced = 0;
      else if (value && strcmp(value, "advanced") == 0)
        o->advanced = 1;
      else
        return bad_arguments("--rules takes basic or advanced");
      return -1;
    case OPT_BATCH:
      if (!value) return bad_arguments("--batch takes a file");
      o->batch_path = value;
      return -1;
    case OPT_HELP:
      return print_text(usage);
    case OPT_VERSION:
      return print_text("numplace-steps " NUMPLACE_VERSION "\n");
    case OPT_JSON:
      o->json = 1;
      return -1;
  }
  return -1;
}

}  // namespace

int parse_options(int argc, char **argv, Options *o) {
  *o = Options{nullptr, nullptr, -1, -1, 0, 0};
  int options_ended = 0;
  for (int i = 1; i < argc; i++) {
    const char *arg = argv[i];
    if (!options_ended && strcmp(arg, "--") == 0) {
      options_ended = 1;
    } else if (!options_ended && arg[0] == '-' && arg[1] != 0) {
      // "--name=value" is split at its first "="; a short option never carries one.
      const char *equals = arg[1] == '-' ? strchr(arg, '=') : nullptr;
      size_t name_length = equals ? static_cast<size_t>(equals - arg) : strlen(arg);
      std::string name(arg, name_length);
      const OptionSpec *s = find_option(arg, name_length);
      if (!s) return bad_option("unrecognized option ", name, "");
      const char *value = nullptr;
      if (!s->takes_value) {
        if (equals) return bad_option("option ", name, " takes no value");
      } else if (equals) {
        value = equals + 1;
      } else if (i + 1 < argc) {
        value = argv[++i];
      }
      int status = take_value(*s, value, o);
      if (status >= 0) return status;
    } else if (o->path) {
      return bad_arguments("more than one file");
    } else {
      o->path = arg;
    }
  }
  if (o->batch_path && (o->path || o->json || o->limit >= 0))
    return bad_arguments("--batch takes a file and nothing else");
  if (!o->batch_path && o->jobs >= 0) return bad_arguments("--jobs goes with --batch");
  return -1;
}
