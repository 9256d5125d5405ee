// numplace-steps --generate: its refusals; lines of the form PROBLEM RATING TECHNIQUE, each a
// problem with one solution by a plain backtracking search of this file's own (not the
// generator's), rated as --batch with the advanced rules rates it; what each request asks for
// held by every line; the same bytes whatever the jobs, the slices of --first and a repeated
// seed; and the lines going out while the run goes on.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "ladder.h"
#include "program_run.h"
#include "text_file.h"

namespace {

using Outcome = ProgramOutcome;

// --- a plain search, written apart from the generator ---

bool fits(const std::string &g, int cell, char digit) {
  int row = cell / 9, column = cell % 9;
  for (int i = 0; i < 9; i++) {
    if (g[9 * row + i] == digit || g[9 * i + column] == digit) return false;
    int r = 3 * (row / 3) + i / 3, c = 3 * (column / 3) + i % 3;
    if (g[9 * r + c] == digit) return false;
  }
  return true;
}

// Counts the solutions of `g` ('.' for empty), up to `limit`; the first one found in `solution`.
int count_solutions(std::string &g, int limit, std::string *solution) {
  size_t cell = g.find('.');
  if (cell == std::string::npos) {
    if (solution && solution->empty()) *solution = g;
    return 1;
  }
  int found = 0;
  for (char d = '1'; d <= '9' && found < limit; d++) {
    if (!fits(g, static_cast<int>(cell), d)) continue;
    g[cell] = d;
    found += count_solutions(g, limit - found, solution);
    g[cell] = '.';
  }
  return found;
}

// 1 when the givens of `g` keep the rules.
bool keeps_rules(const std::string &g) {
  std::string copy = g;
  for (int cell = 0; cell < 81; cell++) {
    if (copy[cell] == '.') continue;
    char d = copy[cell];
    copy[cell] = '.';
    if (!fits(copy, cell, d)) return false;
    copy[cell] = d;
  }
  return true;
}

// --- the lines ---

struct Line {
  std::string problem;
  int rating;
  std::string technique;
};

int technique_of(const std::string &id) {
  for (int t = 0; t < TECH_COUNT; t++)
    if (id == technique_info[t].id) return t;
  return -1;
}

// The lines of `out`, each checked for its form: 81 of 1-9 and '.', a rating, a technique's id.
std::vector<Line> lines_of_output(const std::string &out) {
  std::vector<Line> lines;
  EXPECT_TRUE(out.empty() || out.back() == '\n');
  for (const std::string &text : lines_of(out)) {
    Line l;
    size_t space = text.find(' '), second = text.find(' ', space + 1);
    EXPECT_EQ(space, 81u) << text;
    EXPECT_NE(second, std::string::npos) << text;
    if (space != 81 || second == std::string::npos) continue;
    l.problem = text.substr(0, 81);
    EXPECT_EQ(l.problem.find_first_not_of(".123456789"), std::string::npos) << text;
    std::string rating = text.substr(82, second - 82);
    EXPECT_TRUE(!rating.empty() && rating.find_first_not_of("0123456789") == std::string::npos)
        << text;
    l.rating = atoi(rating.c_str());
    l.technique = text.substr(second + 1);
    EXPECT_GE(technique_of(l.technique), 0) << text;
    lines.push_back(l);
  }
  return lines;
}

class NumplaceStepsGenerate : public ::testing::Test {
 protected:
  std::string dir;

  void SetUp() override {
    char name[] = "/tmp/numplace-steps-generate-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir = name;
  }
  void TearDown() override {
    std::string command = "rm -rf '" + dir + "'";
    ASSERT_EQ(system(command.c_str()), 0);
  }

  Outcome run(const std::vector<std::string> &args) {
    return run_program(NUMPLACE_STEPS, args, dir, 1);
  }

  // Generates `args`' problems and checks what holds of every request: nothing on standard
  // error, exit status 0, `count` lines of the form, one solution each, the rating and the
  // technique that --batch --rules advanced gives the problem, and `holds` of each line.
  std::vector<Line> generated(const std::vector<std::string> &args, size_t count,
                              const std::function<void(const Line &)> &holds) {
    Outcome o = run(args);
    std::string shown;
    for (const std::string &a : args) shown += a + " ";
    EXPECT_EQ(o.status, 0) << shown << o.err;
    EXPECT_EQ(o.err, "") << shown;
    std::vector<Line> lines = lines_of_output(o.out);
    EXPECT_EQ(lines.size(), count) << shown;
    std::string batch;
    for (const Line &l : lines) {
      std::string g = l.problem, solution;
      EXPECT_TRUE(keeps_rules(g)) << l.problem;
      EXPECT_EQ(count_solutions(g, 2, &solution), 1) << shown << l.problem;
      holds(l);
      batch += l.problem + "\n";
    }
    FILE *f = fopen((dir + "/batch.txt").c_str(), "wb");
    fwrite(batch.data(), 1, batch.size(), f);
    fclose(f);
    Outcome rated = run({"--batch", "batch.txt", "--rules", "advanced", "--jobs", "1"});
    std::vector<std::string> results = lines_of(rated.out);
    EXPECT_EQ(results.size(), lines.size() + 1) << shown;
    for (size_t i = 0; i < lines.size() && i < results.size(); i++) {
      std::string tail = " " + std::to_string(lines[i].rating) + " " + lines[i].technique;
      const std::string &r = results[i];
      EXPECT_EQ(r.substr(0, r.find(' ')), std::to_string(i + 1));
      EXPECT_NE(r.find(" solved "), std::string::npos) << r;
      EXPECT_TRUE(r.size() > tail.size() &&
                  r.compare(r.size() - tail.size(), tail.size(), tail) == 0)
          << shown << "\n  generated: " << lines[i].problem << tail << "\n  batch:     " << r;
    }
    return lines;
  }
};

const char see[] = " (see numplace-steps --help)\n";

// A request that cannot be met, or a command line that does not fit, ends with status 2, nothing
// on standard output and one line on standard error.
TEST_F(NumplaceStepsGenerate, RefusalsSayWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    std::string why;  // "" for the generator's own reason, whatever its words
  } cases[] = {
      {{"--generate", "0"}, "--generate takes a number of problems, 1 or more"},
      {{"--generate", "-3"}, "--generate takes a number of problems, 1 or more"},
      {{"--generate", "ten"}, "--generate takes a number of problems, 1 or more"},
      {{"--generate"}, "--generate takes a number of problems, 1 or more"},
      {{"--generate=2", "--rating", "hard"}, "--rating takes MIN or MIN:MAX, ratings 0 to 9999"},
      {{"--generate=2", "--rating", "30:"}, "--rating takes MIN or MIN:MAX, ratings 0 to 9999"},
      {{"--generate=2", "--rating", ":30"}, "--rating takes MIN or MIN:MAX, ratings 0 to 9999"},
      {{"--generate=2", "--rating", "-5"}, "--rating takes MIN or MIN:MAX, ratings 0 to 9999"},
      {{"--generate=2", "--rating=1:2:3"}, "--rating takes MIN or MIN:MAX, ratings 0 to 9999"},
      {{"--generate=2", "--technique", "x_wings"}, "unknown technique 'x_wings' for --technique"},
      {{"--generate=2", "--technique="}, "--technique takes a technique's id"},
      {{"--generate=2", "--symmetry", "rotate90"},
       "--symmetry takes none, rotate180, mirror or diagonal"},
      {{"--generate=2", "--seed", "-1"}, "--seed takes a number, 0 to 18446744073709551615"},
      {{"--generate=2", "--seed", "0x10"}, "--seed takes a number, 0 to 18446744073709551615"},
      {{"--generate=2", "--seed", "18446744073709551616"},
       "--seed takes a number, 0 to 18446744073709551615"},
      {{"--generate=2", "--first", "-1"}, "--first takes a problem's index, 0 or more"},
      {{"--generate=2", "--minimal=yes"}, "option '--minimal' takes no value"},
      {{"--generate=2", "--jobs", "0"}, "--jobs takes a number of processes, 1 to 256"},
      {{"--generate=2", "--rules", "expert"}, "--rules takes basic or advanced"},
      // What makes no sense beside --generate.
      {{"--generate=2", "problem.txt"}, "--generate takes no file, --batch, --json or --steps"},
      {{"--generate=2", "--batch", "-"}, "--generate takes no file, --batch, --json or --steps"},
      {{"--json", "--generate=2"}, "--generate takes no file, --batch, --json or --steps"},
      {{"--generate=2", "--steps", "3"}, "--generate takes no file, --batch, --json or --steps"},
      // The generator's options without it.
      {{"--rating", "30", "p.txt"}, "--rating goes with --generate"},
      {{"--batch", "-", "--seed", "4"}, "--seed goes with --generate"},
      {{"--technique", "x_wing"}, "--technique goes with --generate"},
      {{"--minimal"}, "--minimal goes with --generate"},
      {{"--symmetry=mirror"}, "--symmetry goes with --generate"},
      {{"--first=3"}, "--first goes with --generate"},
      {{"p.txt", "--jobs", "2"}, "--jobs goes with --batch or --generate"},
      // Requests that no problem meets, as the generator tells them.
      {{"--generate=2", "--rating", "50:40"}, ""},
      {{"--generate=2", "--rating", "9999"}, ""},
      {{"--generate=2", "--technique", "x_wing", "--rating", "10:20"}, ""},
      {{"--generate=2", "--technique", "x_wing", "--rules", "basic"}, ""},
  };
  for (const Case &c : cases) {
    std::string shown;
    for (const std::string &a : c.args) shown += a + " ";
    Outcome o = run(c.args);
    EXPECT_EQ(o.status, 2) << shown;
    EXPECT_EQ(o.out, "") << shown;
    if (!c.why.empty()) {
      EXPECT_EQ(o.err, "numplace-steps: " + c.why + see) << shown;
    } else {
      // One line, of the driver's form.
      EXPECT_EQ(o.err.rfind("numplace-steps: ", 0), 0u) << shown << o.err;
      EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << shown << o.err;
      EXPECT_GT(o.err.size(), strlen("numplace-steps: ") + strlen(see)) << shown << o.err;
    }
  }
}

// The default request: problems of any rating, each with its line as the batch rates it.
TEST_F(NumplaceStepsGenerate, EveryLineIsAProblemWithOneSolutionRatedAsTheBatchRatesIt) {
  std::vector<Line> lines =
      generated({"--generate", "20", "--seed", "11"}, 20, [](const Line &) {});
  // Not one problem over and over: the run's problems differ.
  for (size_t i = 1; i < lines.size(); i++) EXPECT_NE(lines[i].problem, lines[0].problem);
}

TEST_F(NumplaceStepsGenerate, EachRequestIsHeldByEveryLine) {
  struct Case {
    std::vector<std::string> args;
    std::function<void(const Line &)> holds;
  } cases[] = {
      {{"--rating", "40:60"},
       [](const Line &l) {
         EXPECT_GE(l.rating, 40) << l.problem;
         EXPECT_LE(l.rating, 60) << l.problem;
       }},
      {{"--rating=45"}, [](const Line &l) { EXPECT_GE(l.rating, 45) << l.problem; }},
      {{"--rating", "10:15"}, [](const Line &l) { EXPECT_LE(l.rating, 15) << l.problem; }},
      {{"--technique", "naked_pair"},
       [](const Line &l) { EXPECT_EQ(l.technique, "naked_pair") << l.problem; }},
      {{"--technique", "x_wing"},
       [](const Line &l) { EXPECT_EQ(l.technique, "x_wing") << l.problem; }},
      {{"--technique", "pointing", "--symmetry", "rotate180"},
       [](const Line &l) { EXPECT_EQ(l.technique, "pointing") << l.problem; }},
      // The basic rules alone: the hardest step is one of theirs (the batch below checks that
      // they solve it).
      {{"--rules", "basic"},
       [](const Line &l) { EXPECT_LT(technique_of(l.technique), TECH_FULL_HOUSE) << l.problem; }},
  };
  for (Case &c : cases) {
    std::vector<std::string> args = {"--generate", "6", "--seed", "3"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    generated(args, 6, c.holds);
  }
  // And the basic rules alone solve them: the batch under the basic rules says so.
  Outcome o = run({"--generate", "6", "--seed", "3", "--rules", "basic"});
  std::string batch;
  for (const Line &l : lines_of_output(o.out)) batch += l.problem + "\n";
  FILE *f = fopen((dir + "/basic.txt").c_str(), "wb");
  fwrite(batch.data(), 1, batch.size(), f);
  fclose(f);
  Outcome solved = run({"--batch", "basic.txt", "--rules", "basic"});
  EXPECT_EQ(solved.status, 0) << solved.out;
  EXPECT_NE(solved.out.find("6 problems: 6 solved, 0 stuck, 0 bad"), std::string::npos)
      << solved.out;
}

TEST_F(NumplaceStepsGenerate, SymmetryAndMinimalityHold) {
  struct Case {
    const char *symmetry;
    int (*partner)(int row, int column);  // the cell that goes with (row, column)
  } cases[] = {
      {"rotate180", [](int r, int c) { return 9 * (8 - r) + 8 - c; }},
      {"mirror", [](int r, int c) { return 9 * r + 8 - c; }},
      {"diagonal", [](int r, int c) { return 9 * c + r; }},
  };
  for (const Case &c : cases) {
    generated({"--generate", "4", "--seed", "8", "--symmetry", c.symmetry}, 4, [&c](const Line &l) {
      for (int cell = 0; cell < 81; cell++) {
        int other = c.partner(cell / 9, cell % 9);
        EXPECT_EQ(l.problem[cell] == '.', l.problem[other] == '.')
            << c.symmetry << " " << l.problem << " cell " << cell;
      }
    });
  }
  // Minimal: each given taken away leaves a second solution.
  generated({"--generate", "4", "--seed", "8", "--minimal"}, 4, [](const Line &l) {
    for (int cell = 0; cell < 81; cell++) {
      if (l.problem[cell] == '.') continue;
      std::string g = l.problem;
      g[cell] = '.';
      EXPECT_EQ(count_solutions(g, 2, nullptr), 2) << l.problem << " without cell " << cell;
    }
  });
  // Without --minimal problems are not always minimal: the option is what makes them so. (A
  // rotate180 problem is taken away in pairs, which leaves a given that could go alone.)
  Outcome o = run({"--generate", "20", "--seed", "8", "--symmetry", "rotate180"});
  int not_minimal = 0;
  for (const Line &l : lines_of_output(o.out)) {
    for (int cell = 0; cell < 81; cell++) {
      if (l.problem[cell] == '.') continue;
      std::string g = l.problem;
      g[cell] = '.';
      if (count_solutions(g, 2, nullptr) == 1) {
        not_minimal++;
        break;
      }
    }
  }
  EXPECT_GT(not_minimal, 0);
}

// Problem k of a seed is the same whatever the processes, whichever slice of the run holds it.
TEST_F(NumplaceStepsGenerate, TheSameSeedGivesTheSameBytes) {
  Outcome one = run({"--generate", "40", "--seed", "5", "--jobs", "1"});
  ASSERT_EQ(one.status, 0);
  EXPECT_EQ(lines_of_output(one.out).size(), 40u);
  for (const char *jobs : {"2", "3", "8"}) {
    Outcome many = run({"--generate", "40", "--seed", "5", "--jobs", jobs});
    EXPECT_EQ(many.status, 0) << jobs;
    EXPECT_EQ(many.err, "") << jobs;
    EXPECT_TRUE(many.out == one.out) << "--jobs " << jobs;
  }
  // Slices: --first K starts at problem K of the same run.
  std::string slices;
  for (const char *first : {"0", "15", "30"}) {
    Outcome slice = run({"--generate", first[0] == '3' ? "10" : "15", "--seed", "5", "--first",
                         first, "--jobs", "2"});
    EXPECT_EQ(slice.status, 0);
    slices += slice.out;
  }
  EXPECT_TRUE(slices == one.out);
  // Another seed, other problems.
  Outcome other = run({"--generate", "40", "--seed", "6", "--jobs", "1"});
  EXPECT_NE(lines_of(other.out).front(), lines_of(one.out).front());
  EXPECT_EQ(lines_of_output(other.out).size(), 40u);
}

// Without --seed the run's seed is said on standard error, and repeats the run.
TEST_F(NumplaceStepsGenerate, TheSeedChosenIsSaidAndRepeatsTheRun) {
  Outcome first = run({"--generate", "5"});
  ASSERT_EQ(first.status, 0);
  ASSERT_EQ(first.err.rfind("seed ", 0), 0u) << first.err;
  ASSERT_EQ(first.err.back(), '\n');
  std::string seed = first.err.substr(5, first.err.size() - 6);
  EXPECT_EQ(seed.find_first_not_of("0123456789"), std::string::npos) << first.err;
  Outcome again = run({"--generate", "5", "--seed", seed});
  EXPECT_EQ(again.err, "");
  EXPECT_TRUE(again.out == first.out);
  // The next run starts from another seed.
  Outcome second = run({"--generate", "5"});
  EXPECT_NE(second.err, first.err);
}

// A line filter: the first lines are read while the run still goes on, and a reader that stops
// reading ends the run.
TEST_F(NumplaceStepsGenerate, LinesGoOutAsTheyAreMade) {
  for (const char *jobs : {"1", "3"}) {
    std::string command =
        std::string(NUMPLACE_STEPS) + " --generate 100000000 --seed 2 --jobs " + jobs + " 2>&1";
    FILE *p = popen(command.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char line[256];
    ASSERT_NE(fgets(line, sizeof line, p), nullptr) << jobs;
    EXPECT_EQ(lines_of_output(line).size(), 1u) << line;
    // Closing the pipe makes the next write fail: pclose then returns.
    int status = pclose(p);
    EXPECT_TRUE(WIFSIGNALED(status) || WEXITSTATUS(status) != 0) << jobs;
  }
}

// On a terminal a run that takes a while shows one line, rewritten in place at least once a
// second and cleared at the end; standard output is the same as without a terminal.
TEST_F(NumplaceStepsGenerate, ATerminalSeesTheProgressLine) {
  const std::vector<std::string> args = {"--generate", "1500", "--seed", "4",
                                         "--rating",   "60",   "--jobs", "2"};
  Outcome plain = run(args);
  ASSERT_EQ(plain.status, 0);
  EXPECT_EQ(plain.err, "");

  // The same run with standard error on a terminal and standard output in a file.
  std::string out_path = dir + "/pty.out";
  int terminal;
  timespec start, end;
  clock_gettime(CLOCK_MONOTONIC, &start);
  pid_t pid = forkpty(&terminal, nullptr, nullptr, nullptr);
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    int fd = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(fd, 1);
    std::vector<char *> argv = {const_cast<char *>(NUMPLACE_STEPS)};
    for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    execv(NUMPLACE_STEPS, argv.data());
    _exit(127);
  }
  std::string shown;
  char buffer[4096];
  for (;;) {
    ssize_t n = read(terminal, buffer, sizeof buffer);
    if (n <= 0) break;  // EIO once the program has ended
    shown.append(buffer, static_cast<size_t>(n));
  }
  int status;
  waitpid(pid, &status, 0);
  clock_gettime(CLOCK_MONOTONIC, &end);
  close(terminal);
  double seconds = static_cast<double>(end.tv_sec - start.tv_sec) +
                   static_cast<double>(end.tv_nsec - start.tv_nsec) * 1e-9;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_TRUE(read_file(out_path) == plain.out);

  // "\rF of 1500 problems, T tries, R problems/s", padded, and at the end "\r", blanks, "\r".
  int lines = 0;
  long long last_found = -1;
  size_t at = 0;
  while (at < shown.size()) {
    ASSERT_EQ(shown[at], '\r') << shown;
    size_t next = shown.find('\r', at + 1);
    if (next == std::string::npos) next = shown.size();
    std::string line = shown.substr(at + 1, next - at - 1);
    at = next;
    if (line.find_first_not_of(' ') == std::string::npos) {
      // The clearing: blanks, then the cursor back at the line's start, and nothing after.
      EXPECT_GT(line.size(), 0u);
      EXPECT_EQ(at + 1, shown.size()) << shown;
      break;
    }
    long long found, count;
    unsigned long long tries;
    double rate;
    ASSERT_EQ(sscanf(line.c_str(), "%lld of %lld problems, %llu tries, %lf problems/s", &found,
                     &count, &tries, &rate),
              4)
        << line;
    EXPECT_EQ(count, 1500);
    EXPECT_GE(found, last_found);
    EXPECT_GE(static_cast<long long>(tries), found);
    last_found = found;
    lines++;
  }
  if (lines > 0) EXPECT_EQ(shown.back(), '\r') << "the line is not cleared";
  // Shown from the first half second on, at least once a second.
  if (seconds >= 1.0) EXPECT_GE(lines, static_cast<int>(seconds) - 1) << seconds << " s";
}

}  // namespace
