// numplace-steps' command line in GNU style: "--name=value" as well as "--name value", "--" before
// files that look like options, and refusals that name the option and what its value should be.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "program_run.h"
#include "text_file.h"

namespace {

// easy-01 of the sample puzzles, solved in a few dozen presses; expert-01, stuck.
const char solvable[] =
    "000007000007031000000060500050090780360080020009100003000059200000600000200300109";
const char stuck[] =
    "950080071010004000082000904000250010008007009000000000005716000060009000000008002";

using Outcome = ProgramOutcome;

class NumplaceStepsOptions : public ::testing::Test {
 protected:
  std::string dir;

  void SetUp() override {
    char name[] = "/tmp/numplace-steps-options-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir = name;
    put("p.txt", std::string(solvable) + "\n");
    put("all.txt", std::string(solvable) + "\n" + stuck + "\n" + solvable + "\n");
    // A problem whose file name looks like an option.
    put("-x", std::string(stuck) + "\n");
  }
  void TearDown() override {
    std::string command = "rm -rf '" + dir + "'";
    ASSERT_EQ(system(command.c_str()), 0);
  }

  void put(const std::string &name, const std::string &text) {
    FILE *f = fopen((dir + "/" + name).c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fwrite(text.data(), 1, text.size(), f);
    fclose(f);
  }

  // Runs the driver in `dir` with these arguments, standard output and error into files there.
  Outcome run(const std::vector<std::string> &args) {
    return run_program(NUMPLACE_STEPS, args, dir, 1);
  }
};

std::string shown(const std::vector<std::string> &args) {
  std::string s;
  for (const std::string &a : args) s += a + " ";
  return s;
}

// Each new form does byte for byte what the form it stands for does.
TEST_F(NumplaceStepsOptions, NewFormsRunAsTheSpacedOnes) {
  struct Case {
    std::vector<std::string> form, same_as;
  } cases[] = {
      {{"p.txt", "--steps=3"}, {"p.txt", "--steps", "3"}},
      {{"--steps=3", "--json", "p.txt"}, {"--steps", "3", "--json", "p.txt"}},
      {{"--steps=0", "p.txt"}, {"--steps", "0", "p.txt"}},
      {{"--rules=advanced", "--json", "p.txt"}, {"--rules", "advanced", "--json", "p.txt"}},
      {{"--rules=basic", "p.txt"}, {"p.txt"}},
      {{"--batch=all.txt", "--jobs=2"}, {"--batch", "all.txt", "--jobs", "2"}},
      {{"--jobs=1", "--batch", "all.txt"}, {"--batch", "all.txt", "--jobs", "1"}},
      {{"--batch=-x"}, {"--batch", "./-x"}},
      // "--" ends the options: a file named like one follows, and options before it still count.
      {{"--", "p.txt"}, {"p.txt"}},
      {{"--json", "--", "-x"}, {"--json", "./-x"}},
      {{"--steps", "2", "--", "-x"}, {"--steps", "2", "./-x"}},
      // The value of an option that takes one is the next argument, whatever it looks like.
      {{"--batch", "-x"}, {"--batch", "./-x"}},
  };
  for (const Case &c : cases) {
    Outcome got = run(c.form), want = run(c.same_as);
    EXPECT_NE(want.out, "") << shown(c.same_as);
    EXPECT_EQ(got.status, want.status) << shown(c.form);
    // Not printed when they differ: a trace runs to thousands of lines.
    EXPECT_TRUE(got.out == want.out) << shown(c.form);
    EXPECT_EQ(got.err, want.err) << shown(c.form);
  }
}

// A command line that does not fit ends with status 2, nothing on standard output and one line
// that names the option, or what its value should be.
TEST_F(NumplaceStepsOptions, RefusalsNameTheOptionAndWhatItTakes) {
  const std::string see = " (see numplace-steps --help)\n";
  struct Case {
    std::vector<std::string> args;
    std::string why;
  } cases[] = {
      {{"p.txt", "--bogus"}, "unrecognized option '--bogus'"},
      {{"--bogus=3", "p.txt"}, "unrecognized option '--bogus'"},
      {{"-x"}, "unrecognized option '-x'"},
      {{"-jobs", "2"}, "unrecognized option '-jobs'"},
      // Long names are whole: no abbreviations.
      {{"--step=3", "p.txt"}, "unrecognized option '--step'"},
      {{"--json=yes", "p.txt"}, "option '--json' takes no value"},
      {{"--help="}, "option '--help' takes no value"},
      {{"--version=2"}, "option '--version' takes no value"},
      {{"p.txt", "--steps="}, "--steps takes a number of presses"},
      {{"p.txt", "--steps=-1"}, "--steps takes a number of presses"},
      {{"p.txt", "--steps"}, "--steps takes a number of presses"},
      {{"--batch=all.txt", "--jobs=0"}, "--jobs takes a number of processes, 1 to 256"},
      {{"--batch=all.txt", "--jobs=257"}, "--jobs takes a number of processes, 1 to 256"},
      {{"p.txt", "--rules=expert"}, "--rules takes basic or advanced"},
      {{"p.txt", "--rules="}, "--rules takes basic or advanced"},
      {{"--batch"}, "--batch takes a file"},
      // After "--" every argument is a file, options' names too.
      {{"--", "p.txt", "--json"}, "more than one file"},
      {{"--batch=all.txt", "--", "p.txt"}, "--batch takes a file and nothing else"},
  };
  for (const Case &c : cases) {
    Outcome o = run(c.args);
    EXPECT_EQ(o.status, 2) << shown(c.args);
    EXPECT_EQ(o.out, "") << shown(c.args);
    EXPECT_EQ(o.err, "numplace-steps: " + c.why + see) << shown(c.args);
  }
  // "--" before --help makes it a file, which is not there: no usage is printed.
  Outcome o = run({"--", "--help"});
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.out, "");
  EXPECT_NE(o.err.find("--help cannot be read"), std::string::npos) << o.err;
}

}  // namespace
