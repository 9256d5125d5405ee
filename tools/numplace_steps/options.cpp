// numplace-steps: reading the command line (see options.h).
#include "options.h"

#include <errno.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "batch.h"
#include "driver.h"
#include "ladder.h"

namespace {

// One string, joined from adjacent literals, that --help prints whole through print_text. Nothing
// ties it to the specs table or to the messages in take_value, so an option added or changed there
// has to be changed here by hand.
const char usage[] =
    "usage: numplace-steps [FILE|-] [--steps N] [--json] [--rules basic|advanced]\n"
    "       numplace-steps --batch FILE|- [--jobs N] [--rules basic|advanced]\n"
    "       numplace-steps --generate N [--rating MIN[:MAX]] [--technique ID]\n"
    "                      [--rules basic|advanced] [--seed S] [--first K] [--minimal]\n"
    "                      [--symmetry none|rotate180|mirror|diagonal] [--jobs N]\n"
    "       numplace-steps --help | --version\n"
    "\n"
    "Solves a problem one step at a time as the program's step button does. FILE holds 81\n"
    "numbers 0..9 in row order (problem.txt, the default) or one line of 81 characters (digits,\n"
    "0 or . for an empty cell); - is standard input.\n"
    "  --steps N  stop after N presses of the step button\n"
    "  --json     one JSON object per press and a closing one, instead of the trace\n"
    "  --batch    solve every 81-character line; one result line each, then a summary\n"
    "  --jobs N   worker processes for --batch and --generate (default: the number of\n"
    "             processors)\n"
    "  --rules R  basic (the default) or advanced: where the basic rules are stuck, techniques\n"
    "             over candidates go on; JSON and batch lines then tell the techniques and the\n"
    "             rating\n"
    "  --generate N  print N new problems with one solution each, one line each: PROBLEM\n"
    "             RATING TECHNIQUE, rated by the advanced rules; --rules basic (here the\n"
    "             default is advanced) asks for problems that the basic rules alone solve.\n"
    "             With it:\n"
    "  --rating MIN[:MAX]  rated MIN and above, or MIN to MAX (both included)\n"
    "  --technique ID  the hardest step is technique ID (naked_pair, x_wing, ...)\n"
    "  --seed S   the run's seed, 0 or more: the same seed, the same problems (default: one\n"
    "             from the clock, printed on standard error as \"seed S\")\n"
    "  --first K  start at problem K of the run (default 0)\n"
    "  --symmetry T  the givens symmetric: none (the default), rotate180, mirror or diagonal\n"
    "  --minimal  no given can be taken away without a second solution\n"
    "Exit status: 0 solved (or generated), 1 stuck, 2 bad input, arguments or output, 3 stopped\n"
    "by --steps.\n";

// The values also index the given array in parse_options, which is sized OPT_MINIMAL + 1:
// OPT_MINIMAL has to stay last, or the array must be sized by the new last one.
enum OptionName {
  OPT_HELP,
  OPT_VERSION,
  OPT_JSON,
  OPT_STEPS,
  OPT_JOBS,
  OPT_RULES,
  OPT_BATCH,
  OPT_GENERATE,
  OPT_RATING,
  OPT_TECHNIQUE,
  OPT_SEED,
  OPT_FIRST,
  OPT_SYMMETRY,
  OPT_MINIMAL,
};

// Several rows may share one id, as --help and -h do. takes_value decides in parse_options whether
// the next word of the command line is consumed.
struct OptionSpec {
  const char *name;  // with its dashes
  OptionName id;
  int takes_value;
};

// Long names are matched whole: an abbreviation accepted today would become ambiguous, and a
// script's meaning change, the day an option of the same beginning is added.
const OptionSpec specs[] = {
    {"--help", OPT_HELP, 0},           {"-h", OPT_HELP, 0},
    {"--version", OPT_VERSION, 0},     {"--json", OPT_JSON, 0},
    {"--steps", OPT_STEPS, 1},         {"--jobs", OPT_JOBS, 1},
    {"--rules", OPT_RULES, 1},         {"--batch", OPT_BATCH, 1},
    {"--generate", OPT_GENERATE, 1},   {"--rating", OPT_RATING, 1},
    {"--technique", OPT_TECHNIQUE, 1}, {"--seed", OPT_SEED, 1},
    {"--first", OPT_FIRST, 1},         {"--symmetry", OPT_SYMMETRY, 1},
    {"--minimal", OPT_MINIMAL, 0},
};

// The generator's options, each named in the refusal when it comes without --generate.
const OptionName generator_only[] = {OPT_RATING, OPT_TECHNIQUE, OPT_SEED,
                                     OPT_FIRST,  OPT_SYMMETRY,  OPT_MINIMAL};

// The position in this list is the number stored in request.symmetry, so the order matters. The
// loop in take_value counts to 4 by itself and must follow a change of length.
const char *const symmetry_names[] = {"none", "rotate180", "mirror", "diagonal"};

// A count: decimal digits only, at most 9 of them.
int parse_count(const char *text) {
  int n = static_cast<int>(strlen(text));
  // Nine digits reach 999999999 at most, which fits an int, so atoi cannot overflow. The strspn
  // test also refuses signs and spaces, which atoi would accept; -1 therefore always means a
  // refusal.
  if (n == 0 || n > 9 || strspn(text, "0123456789") != static_cast<size_t>(n)) return -1;
  return atoi(text);
}

// A number of at most `digits` decimal digits, and nothing else: 0, or -1.
int parse_number(const char *text, size_t digits, uint64_t *value) {
  size_t n = strlen(text);
  if (n == 0 || n > digits || strspn(text, "0123456789") != n) return -1;
  uint64_t v = 0;
  for (size_t i = 0; i < n; i++) {
    uint64_t digit = static_cast<uint64_t>(text[i] - '0');
    // Tests before multiplying, as unsigned arithmetic would wrap silently. For
    // 18446744073709551615 the last step has v = 1844674407370955161 and digit 5: the bound is the
    // same number, so it passes. With a last digit of 6 the bound drops to 1844674407370955160 and
    // the number is refused.
    if (v > (UINT64_MAX - digit) / 10) return -1;
    v = 10 * v + digit;
  }
  *value = v;
  return 0;
}

// "MIN" (MIN and above) or "MIN:MAX" (both included), ratings of at most four digits each.
int parse_rating(const char *text, GenerateRequest *request) {
  const char *colon = strchr(text, ':');
  // "300:500" gives low "300" and leaves "500" after the colon. An empty side, as in "300:" or
  // ":500", is refused by parse_number.
  std::string low = colon ? std::string(text, static_cast<size_t>(colon - text)) : text;
  // Without a colon this stays the upper bound; it is the largest value that the cast to int below
  // keeps.
  uint64_t min, max = INT32_MAX;
  if (parse_number(low.c_str(), 4, &min) != 0) return -1;
  if (colon && parse_number(colon + 1, 4, &max) != 0) return -1;
  request->rating_min = static_cast<int>(min);
  request->rating_max = static_cast<int>(max);
  return 0;
}

// Answers --help and --version at once; exit status 0 then.
int print_text(const char *text) {
  if (fputs(text, stdout) < 0) output_failed(errno);
  // The text may still sit in the stream's buffer, so it is flushed here: a failed write then ends
  // the process with an error status before 0 can be returned.
  check_output(stdout);
  return 0;
}

// The option that `arg` names, up to a "=" for a long one; null when there is none.
const OptionSpec *find_option(const char *arg, size_t name_length) {
  for (const OptionSpec &s : specs) {
    // The lengths are compared first, so a mere beginning of a name does not match. strncmp is
    // needed because arg may run on with "=value" past name_length.
    if (strlen(s.name) == name_length && strncmp(s.name, arg, name_length) == 0) return &s;
  }
  return nullptr;
}

// Refuses the command line naming the option, as "option '--json' ..." does.
int bad_option(const char *quoted, const std::string &name, const char *after) {
  // The temporary string lives until the full expression ends, so its c_str() stays valid during
  // the call.
  return bad_arguments((quoted + ("'" + name + "'") + after).c_str());
}

// Takes `value` into `o` for the option `s`; -1, or the exit status when it does not fit.
int take_value(const OptionSpec &s, const char *value, Options *o) {
  switch (s.id) {
    case OPT_STEPS:
      // value is null when the option was the last word. Zero presses is a valid limit, which is
      // why -1 stands for no limit given.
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
    case OPT_GENERATE:
      if (!value || (o->generate = parse_count(value)) < 1)
        return bad_arguments("--generate takes a number of problems, 1 or more");
      return -1;
    case OPT_RATING:
      if (!value || parse_rating(value, &o->request) != 0)
        return bad_arguments("--rating takes MIN or MIN:MAX, ratings 0 to 9999");
      return -1;
    case OPT_TECHNIQUE:
      if (!value || !*value) return bad_arguments("--technique takes a technique's id");
      // The technique is stored as its index in technique_info.
      for (int t = 0; t < TECH_COUNT; t++) {
        if (strcmp(value, technique_info[t].id) == 0) {
          o->request.technique = t;
          return -1;
        }
      }
      return bad_option("unknown technique ", value, " for --technique");
    case OPT_SEED:
      // Twenty digits is the length of the largest 64-bit number; parse_number refuses those of
      // that length that are too big.
      if (!value || parse_number(value, 20, &o->seed) != 0)
        return bad_arguments("--seed takes a number, 0 to 18446744073709551615");
      // Every 64-bit value is a possible seed, so none is left to mean "not given" and a flag
      // tells it.
      o->seed_given = 1;
      return -1;
    case OPT_FIRST:
      // At most 18 digits: the last index asked for stays within 64 bits.
      if (!value || parse_number(value, 18, &o->first) != 0)
        return bad_arguments("--first takes a problem's index, 0 or more");
      return -1;
    case OPT_SYMMETRY:
      // A missing value skips the loop and ends in the same refusal as an unknown name.
      for (int k = 0; value && k < 4; k++) {
        if (strcmp(value, symmetry_names[k]) == 0) {
          o->request.symmetry = k;
          return -1;
        }
      }
      return bad_arguments("--symmetry takes none, rotate180, mirror or diagonal");
    case OPT_MINIMAL:
      o->request.minimal = 1;
      return -1;
  }
  return -1;
}

}  // namespace

// Works in two passes: the loop takes the words in order, and the combinations are checked only
// afterwards, so the order of the options does not matter there. A repeated option keeps its last
// value. --help, --version or a bad word ends the loop at once, whatever follows.
int parse_options(int argc, char **argv, Options *o) {
  *o = Options{nullptr, nullptr, -1, -1, 0, -1, -1, 0, 0, 0, {}};
  // Comes before the loop, so that what the options store in the request is not overwritten.
  generate_request_any(&o->request);
  int given[OPT_MINIMAL + 1] = {};
  int options_ended = 0;
  for (int i = 1; i < argc; i++) {
    const char *arg = argv[i];
    // Only the first "--" ends the options; a second one is taken as a file name. A lone "-" fails
    // the next test and becomes the path too.
    if (!options_ended && strcmp(arg, "--") == 0) {
      options_ended = 1;
    } else if (!options_ended && arg[0] == '-' && arg[1] != 0) {
      // "--name=value" is split at its first "="; a short option never carries one.
      const char *equals = arg[1] == '-' ? strchr(arg, '=') : nullptr;
      // "--steps=5" has its "=" at offset 7: the name is "--steps" and the value "5". "--steps="
      // gives an empty value, not a null one.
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
        // The next word is taken whatever it looks like: in "--steps --json" the value is
        // "--json", which parse_count refuses. Advancing i keeps the loop from reading it again as
        // an option.
        value = argv[++i];
      }
      int status = take_value(*s, value, o);
      if (status >= 0) return status;
      given[s->id] = 1;
    } else if (o->path) {
      return bad_arguments("more than one file");
    } else {
      o->path = arg;
    }
  }
  if (o->generate > 0) {
    if (o->path || o->batch_path || o->json || o->limit >= 0)
      return bad_arguments("--generate takes no file, --batch, --json or --steps");
    // The rating is always the advanced rules'; --rules basic narrows the problems to those
    // that the basic rules alone solve.
    o->request.basic = o->advanced == 0;
    // Runs after request.basic is set, so the request is complete when checked. Without --rules,
    // advanced is -1 and basic becomes 0, while main takes the same -1 as the basic rules in the
    // other modes.
    const char *why = generate_check(&o->request);
    if (why) return bad_arguments(why);
    return -1;
  }
  // The option named is the first in the order of generator_only, not of the command line.
  for (OptionName id : generator_only) {
    if (given[id]) {
      for (const OptionSpec &s : specs)
        if (s.id == id)
          return bad_arguments((std::string(s.name) + " goes with --generate").c_str());
    }
  }
  // --jobs and --rules are still accepted beside --batch.
  if (o->batch_path && (o->path || o->json || o->limit >= 0))
    return bad_arguments("--batch takes a file and nothing else");
  // An accepted --jobs is at least 1, so -1 here means it was not given. With --generate the
  // function has already returned.
  if (!o->batch_path && o->jobs >= 0)
    return bad_arguments("--jobs goes with --batch or --generate");
  return -1;
}
