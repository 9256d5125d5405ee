// numplace-steps as a program: run as a child process in a temporary directory, with its
// standard output, standard error and exit status looked at.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "text_file.h"

extern char **environ;

namespace {

// easy-01 of the sample puzzles: solved. expert-01: stuck.
const char solvable[] =
    "000007000007031000000060500050090780360080020009100003000059200000600000200300109";
const char stuck[] =
    "950080071010004000082000904000250010008007009000000000005716000060009000000008002";

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// Appends what is left to read from a pipe until its writer closes it, then closes it here.
void read_to_end(int fd, std::string *into) {
  char buf[512];
  ssize_t n;
  while ((n = read(fd, buf, sizeof buf)) > 0) into->append(buf, static_cast<size_t>(n));
  close(fd);
}

// Starts the driver with these arguments and file actions, without waiting for it: its pid,
// or -1.
pid_t spawn_driver(std::vector<std::string> args, const posix_spawn_file_actions_t *actions) {
  std::string program = NUMPLACE_STEPS;
  args.insert(args.begin(), program);
  std::vector<char *> argv;
  for (std::string &a : args) argv.push_back(&a[0]);
  argv.push_back(nullptr);
  pid_t pid;
  return posix_spawn(&pid, program.c_str(), actions, nullptr, argv.data(), environ) == 0 ? pid : -1;
}

void write_file(const std::string &path, const std::string &text) {
  FILE *f = fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  fwrite(text.data(), 1, text.size(), f);
  fclose(f);
}

// Writes all of `text` to `fd`, or what it takes before it fails (a reader that stopped early:
// EPIPE, SIGPIPE being ignored).
void write_all(int fd, const std::string &text) {
  const char *p = text.data();
  size_t n = text.size();
  while (n > 0) {
    ssize_t w = write(fd, p, n);
    if (w <= 0) break;
    p += w;
    n -= static_cast<size_t>(w);
  }
}

bool exists(const std::string &path) { return access(path.c_str(), F_OK) == 0; }

// The value of "key" in a one-line JSON object written by the driver: a number, null, a
// string's raw contents, or an array's text without the brackets.
std::string field(const std::string &json, const std::string &key) {
  size_t at = json.find("\"" + key + "\": ");
  if (at == std::string::npos) return "<missing>";
  at += key.size() + 4;
  if (json[at] == '"') return json.substr(at + 1, json.find('"', at + 1) - at - 1);
  if (json[at] == '[') return json.substr(at + 1, json.find(']', at) - at - 1);
  return json.substr(at, json.find_first_of(",}", at) - at);
}

// The 81 digits of a result.txt drawing (19 lines starting at `first`), blanks as '0'.
std::string drawn_digits(const std::vector<std::string> &lines, size_t first) {
  std::string digits;
  for (int y = 0; y < 9; y++) {
    const std::string &row = lines[first + 1 + 2 * y];
    for (int x = 0; x < 9; x++) digits += row[1 + 2 * x] == ' ' ? '0' : row[1 + 2 * x];
  }
  return digits;
}

// How a run is set up beyond its arguments.
struct RunSetup {
  std::string input;                // written to standard input through a pipe (when not null)
  bool feed_input = false;          // whether to feed `input`
  std::string fifo;                 // a fifo in the directory that `input` is written to instead
  std::string stdout_path;          // where standard output goes; empty: captured
  bool stdout_closed_pipe = false;  // standard output is a pipe nobody reads
  bool ignore_sigpipe = false;      // the driver starts with SIGPIPE ignored
  std::vector<int> closed;          // standard descriptors the driver starts without
  bool nonblocking_input = false;   // the input pipe is set not to block, as a shell may leave it
  std::string input_later;  // written once the driver has taken all of `input` from the pipe
};

class NumplaceSteps : public ::testing::Test {
 protected:
  std::string dir;

  void SetUp() override {
    char name[] = "/tmp/numplace-steps-test-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir = name;
  }

  void TearDown() override {
    std::string command = "rm -rf '" + dir + "'";
    ASSERT_EQ(system(command.c_str()), 0);
  }

  std::string put(const std::string &name, const std::string &text) {
    write_file(dir + "/" + name, text);
    return dir + "/" + name;
  }

  // Runs the driver in the temporary directory with the given arguments. A run that takes more
  // than 20 seconds is killed (status 128 + 9).
  Outcome run(const std::vector<std::string> &args, const RunSetup &setup = RunSetup()) {
    std::vector<char *> argv;
    std::string program = NUMPLACE_STEPS;
    argv.push_back(&program[0]);
    std::vector<std::string> copy = args;
    for (std::string &a : copy) argv.push_back(&a[0]);
    argv.push_back(nullptr);

    std::string out_path = dir + "/.stdout";
    std::string err_path = dir + "/.stderr";
    int in_pipe[2] = {-1, -1};
    int out_pipe[2] = {-1, -1};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    if (setup.feed_input && setup.fifo.empty()) {
      EXPECT_EQ(pipe(in_pipe), 0);
      if (setup.nonblocking_input) fcntl(in_pipe[0], F_SETFL, O_NONBLOCK);
      posix_spawn_file_actions_adddup2(&actions, in_pipe[0], 0);
      posix_spawn_file_actions_addclose(&actions, in_pipe[1]);
    }
    if (setup.stdout_closed_pipe) {
      EXPECT_EQ(pipe(out_pipe), 0);
      posix_spawn_file_actions_adddup2(&actions, out_pipe[1], 1);
      posix_spawn_file_actions_addclose(&actions, out_pipe[0]);
    } else {
      std::string target = setup.stdout_path.empty() ? out_path : setup.stdout_path;
      posix_spawn_file_actions_addopen(&actions, 1, target.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                       0644);
    }
    posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    for (int fd : setup.closed) posix_spawn_file_actions_addclose(&actions, fd);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t masked, defaulted;
    sigemptyset(&masked);
    sigemptyset(&defaulted);
    if (!setup.ignore_sigpipe) sigaddset(&defaulted, SIGPIPE);
    posix_spawnattr_setsigmask(&attr, &masked);
    posix_spawnattr_setsigdefault(&attr, &defaulted);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    // The disposition the driver starts with is this process's, unless set back to default.
    signal(SIGPIPE, SIG_IGN);
    pid_t pid;
    int spawned = posix_spawn(&pid, program.c_str(), &actions, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (in_pipe[0] >= 0) close(in_pipe[0]);
    if (out_pipe[0] >= 0) {
      close(out_pipe[0]);  // nobody reads it
      close(out_pipe[1]);
    }
    Outcome r{-1, "", ""};
    EXPECT_EQ(spawned, 0);
    if (spawned != 0) return r;
    if (setup.feed_input) {
      int fd = in_pipe[1];
      if (!setup.fifo.empty()) fd = open((dir + "/" + setup.fifo).c_str(), O_WRONLY);
      EXPECT_GE(fd, 0);
      // A driver that stops reading early leaves the rest unwritten (EPIPE, SIGPIPE ignored).
      if (fd >= 0) {
        write_all(fd, setup.input);
        if (!setup.input_later.empty()) {
          // Once the pipe is empty, a while more: the driver's next read finds nothing.
          int queued = 1;
          for (int waited = 0; waited < 2000 && queued > 0; waited++) {
            if (ioctl(fd, FIONREAD, &queued) != 0) break;
            if (queued > 0) usleep(10000);
          }
          usleep(100000);
          write_all(fd, setup.input_later);
        }
        close(fd);
      }
    }
    int wstatus = 0;
    for (int waited = 0;; waited++) {
      if (waitpid(pid, &wstatus, WNOHANG) == pid) break;
      if (waited == 2000) {
        kill(pid, SIGKILL);
        waitpid(pid, &wstatus, 0);
        break;
      }
      usleep(10000);
    }
    r.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    r.out = read_file(out_path);
    r.err = read_file(err_path);
    unlink(out_path.c_str());
    unlink(err_path.c_str());
    return r;
  }
};

TEST_F(NumplaceSteps, ExitStatusTellsHowTheRunEnded) {
  std::string solved_file = put("solved.txt", std::string(solvable) + "\n");
  std::string stuck_file = put("stuck.txt", std::string(stuck) + "\n");
  std::string eighty;
  for (int i = 0; i < 80; i++) eighty += "0 ";
  std::string short_file = put("short.txt", eighty + "\n");
  std::string ten = "10";
  for (int i = 1; i < 81; i++) ten += " 0";
  std::string ten_file = put("ten.txt", ten + "\n");
  struct Case {
    std::vector<std::string> args;
    int status;
  } cases[] = {
      {{solved_file}, 0},
      {{stuck_file}, 1},
      {{stuck_file, "--json"}, 1},
      {{solved_file, "--steps", "3"}, 3},
      {{"--steps", "3", "--json", solved_file}, 3},
      {{solved_file, "--steps", "100000"}, 0},
      {{dir + "/missing.txt"}, 2},
      {{short_file}, 2},
      {{ten_file}, 2},
      {{dir}, 2},
      {{solved_file, "--steps", "x"}, 2},
      {{solved_file, "--steps"}, 2},
      {{solved_file, "--stpes", "3"}, 2},
      {{solved_file, stuck_file}, 2},
      {{"--batch", solved_file, "--json"}, 2},
  };
  for (const Case &c : cases) {
    std::string shown;
    for (const std::string &a : c.args) shown += a + " ";
    Outcome r = run(c.args);
    EXPECT_EQ(r.status, c.status) << shown;
    if (c.status == 2) {
      // One line on standard error, nothing on standard output.
      EXPECT_EQ(lines_of(r.err).size(), 1u) << shown << r.err;
      EXPECT_EQ(r.err.back(), '\n') << shown;
      EXPECT_EQ(r.out, "") << shown;
    } else {
      EXPECT_EQ(r.err, "") << shown;
    }
  }
}

TEST_F(NumplaceSteps, TextOutputIsTheUtf8TraceThenTheBoardThenTheStatus) {
  put("p.txt", std::string(solvable) + "\n");
  Outcome r = run({"p.txt"});
  ASSERT_EQ(r.status, 0);
  std::vector<std::string> lines = lines_of(r.out);
  ASSERT_GT(lines.size(), 21u);
  EXPECT_EQ(lines[0], u8"solver初期化");
  EXPECT_EQ(lines[1], "pop:0 0 -1 -1");
  EXPECT_EQ(lines[2], u8"ブロック0の数字1を絞り込み...チェック開始");
  EXPECT_EQ(lines.back(), u8"解けました");
  EXPECT_EQ(r.out.back(), '\n');

  // The drawing is the 19 lines before the status, and shows the board the JSON run ends on.
  size_t first = lines.size() - 20;
  for (size_t i = first; i < first + 19; i += 2) EXPECT_EQ(lines[i], "+-+-+-+-+-+-+-+-+-+");
  Outcome json = run({"p.txt", "--json"});
  std::string board = field(lines_of(json.out).back(), "board");
  EXPECT_EQ(drawn_digits(lines, first), board);
  EXPECT_EQ(board.find('0'), std::string::npos);
  for (int i = 0; i < 81; i++) {
    if (solvable[i] != '0') {
      EXPECT_EQ(board[i], solvable[i]) << "given cell " << i;
    }
  }
  // The drawing goes to standard output only.
  EXPECT_FALSE(exists(dir + "/result.txt"));
}

TEST_F(NumplaceSteps, StuckTraceEndingMidLineGetsALineBreakBeforeTheBoard) {
  // On an empty board every cell task finds nine free digits and leaves its text without a
  // line end, so the next pop line continues it; the last one, cell (8, 8), ends the trace.
  put("empty.txt", std::string(81, '.') + "\n");
  Outcome r = run({"empty.txt"});
  ASSERT_EQ(r.status, 1);
  std::vector<std::string> lines = lines_of(r.out);
  ASSERT_GT(lines.size(), 21u);
  EXPECT_EQ(lines[lines.size() - 22], u8"セル(7,8)の数字を決定...pop:6 -1 8 8");
  EXPECT_EQ(lines[lines.size() - 21], u8"セル(8,8)の数字を決定...");
  EXPECT_EQ(lines[lines.size() - 20], "+-+-+-+-+-+-+-+-+-+");
  EXPECT_EQ(lines[lines.size() - 19], "| | | | | | | | | |");
  EXPECT_EQ(lines.back(), u8"解けません");

  // A run stopped by --steps has no status line: it ends with the drawing.
  Outcome limited = run({"empty.txt", "--steps", "2"});
  EXPECT_EQ(limited.status, 3);
  std::vector<std::string> part = lines_of(limited.out);
  // "solver初期化", two block narrowings of five lines each, the drawing.
  ASSERT_EQ(part.size(), 1u + 2 * 5u + 19u);
  EXPECT_EQ(part[0], u8"solver初期化");
  EXPECT_EQ(part.back(), "+-+-+-+-+-+-+-+-+-+");
}

TEST_F(NumplaceSteps, JsonDescribesEveryPress) {
  put("p.txt", std::string(solvable) + "\n");
  Outcome r = run({"p.txt", "--json"});
  ASSERT_EQ(r.status, 0);
  std::vector<std::string> lines = lines_of(r.out);
  ASSERT_GE(lines.size(), 3u);
  for (const std::string &line : lines) {
    EXPECT_EQ(line.front(), '{') << line;
    EXPECT_EQ(line.back(), '}') << line;
  }

  // First press: digit 1 in block 0. Block 1 holds 1 in row 1 at (5, 1), block 2 lacks it
  // and has no full row: one contributor, row 1 is closed, and its two empty cells in block 0
  // are ruled out ((2, 1) holds a given 7). Many cells stay open, so nothing is placed.
  const std::string &first = lines[0];
  int givens = 0;
  std::string origins;
  for (const char *p = solvable; *p; p++) {
    givens += *p != '0';
    origins += *p != '0' ? '1' : '0';
  }
  std::string marks(81, '0');
  marks[9 + 0] = '2';
  marks[9 + 1] = '2';
  marks[9 + 5] = '1';
  EXPECT_EQ(field(first, "result"), "1");
  EXPECT_EQ(field(first, "status"), u8"ブロック0の数字1を絞り込み");
  EXPECT_EQ(field(first, "highlight"), "1, 0, -1, -1");
  EXPECT_EQ(field(first, "marks"), marks);
  EXPECT_EQ(field(first, "digits"), solvable);
  EXPECT_EQ(field(first, "origins"), origins);
  EXPECT_EQ(field(first, "step_count"), "1");
  EXPECT_EQ(field(first, "filled"), std::to_string(givens));

  // The last press returns STEP_SOLVED; the closing line repeats its count and board.
  const std::string &last = lines[lines.size() - 2];
  const std::string &final_line = lines.back();
  EXPECT_EQ(field(last, "result"), "3");
  EXPECT_EQ(field(last, "filled"), "81");
  EXPECT_EQ(field(final_line, "final"), "SOLVED");
  EXPECT_EQ(field(final_line, "step_count"), field(last, "step_count"));
  EXPECT_EQ(field(final_line, "board"), field(last, "digits"));
  // Every press but the last places a digit or does nothing (skipped tasks never end one).
  for (size_t i = 0; i + 2 < lines.size(); i++) {
    std::string result = field(lines[i], "result");
    EXPECT_TRUE(result == "0" || result == "1") << lines[i];
  }
}

TEST_F(NumplaceSteps, JsonOfAFullBoardAndOfTheEmptyBoard) {
  // A full board: the one press is STEP_SOLVED, with no step taken and no status yet.
  put("p.txt", std::string(solvable) + "\n");
  std::string solution = field(lines_of(run({"p.txt", "--json"}).out).back(), "board");
  put("full.txt", solution + "\n");
  Outcome full = run({"full.txt", "--json"});
  EXPECT_EQ(full.status, 0);
  std::vector<std::string> lines = lines_of(full.out);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(field(lines[0], "result"), "3");
  EXPECT_EQ(field(lines[0], "status"), "null");
  EXPECT_EQ(field(lines[0], "highlight"), "0, 0, 0, 0");
  EXPECT_EQ(field(lines[0], "origins"), std::string(81, '1'));
  EXPECT_EQ(field(lines[0], "step_count"), "0");
  EXPECT_EQ(lines[1], "{\"final\": \"SOLVED\", \"step_count\": 0, \"board\": \"" + solution +
                          "\", \"valid\": true}");
  Outcome text = run({"full.txt"});
  EXPECT_EQ(text.out.substr(0, text.out.find('+')), u8"solver初期化\n");

  // The empty board: every task of the three phases runs once, 324 in all, nothing placed.
  put("empty.txt", std::string(81, '0') + "\n");
  Outcome empty = run({"empty.txt", "--json"});
  EXPECT_EQ(empty.status, 1);
  lines = lines_of(empty.out);
  ASSERT_EQ(lines.size(), 324u + 2u);  // 324 presses, the stuck press, the closing line
  EXPECT_EQ(field(lines[323], "status"), u8"セル(8,8)の数字を決定");
  EXPECT_EQ(field(lines[324], "result"), "4");
  EXPECT_EQ(lines.back(), "{\"final\": \"STUCK\", \"step_count\": 324, \"board\": \"" +
                              std::string(81, '0') + "\", \"valid\": true}");

  Outcome limited = run({"empty.txt", "--json", "--steps", "2"});
  EXPECT_EQ(limited.status, 3);
  lines = lines_of(limited.out);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(field(lines[1], "status"), u8"ブロック1の数字1を絞り込み");
  EXPECT_EQ(field(lines[2], "final"), "LIMIT");
  EXPECT_EQ(field(lines[2], "step_count"), "2");
}

TEST_F(NumplaceSteps, BothFileFormatsLoadTheSameProblem) {
  std::string nine_lines;
  for (int y = 0; y < 9; y++) {
    for (int x = 0; x < 9; x++) nine_lines += std::string(1, solvable[y * 9 + x]) + " ";
    nine_lines += "\n";
  }
  std::string dots = solvable;
  for (char &c : dots) c = c == '0' ? '.' : c;
  put("nine.txt", nine_lines);
  put("zeros.txt", std::string(solvable) + "\n");
  put("dots.txt", "\n  \n" + dots + "\r\n" + stuck + "\n");  // the first problem counts

  Outcome reference = run({"nine.txt"});
  ASSERT_EQ(reference.status, 0);
  EXPECT_EQ(run({"zeros.txt"}).out, reference.out);
  EXPECT_EQ(run({"dots.txt"}).out, reference.out);
  // Exchange digits are given ones, like loaded digits.
  Outcome json = run({"dots.txt", "--json"});
  EXPECT_EQ(field(lines_of(json.out)[0], "origins"),
            field(lines_of(run({"nine.txt", "--json"}).out)[0], "origins"));

  // 80 or 82 characters are no exchange line, and no problem.txt either.
  put("eighty.txt", std::string(solvable).substr(1) + "\n");
  put("long.txt", std::string(solvable) + "1\n");
  EXPECT_EQ(run({"eighty.txt"}).status, 2);
  EXPECT_EQ(run({"long.txt"}).status, 2);
}

// The nine-line grid, readable (rules and bars) or compact, from a file or a pipe, loads the
// same problem; input that is no problem says which line is wrong and why, except the own
// format cut short, whose message stays as it was.
TEST_F(NumplaceSteps, GridsLoadTheSameProblemAndBadInputSaysWhy) {
  std::string readable, compact;
  for (int y = 0; y < 9; y++) {
    for (int x = 0; x < 9; x++) {
      char c = solvable[y * 9 + x] == '0' ? '.' : solvable[y * 9 + x];
      compact += c;
      readable += std::string(" ") + c + (x == 2 || x == 5 ? " |" : "");
    }
    compact += "\n";
    readable += "\n";
    if (y == 2 || y == 5) readable += "-------|-------|-------\n";
  }
  put("nine.txt", std::string(solvable) + "\n");
  Outcome reference = run({"nine.txt"});
  ASSERT_EQ(reference.status, 0);
  put("readable.txt", readable + "\n" + stuck + "\n");
  EXPECT_EQ(run({"readable.txt"}).out, reference.out);
  RunSetup piped;
  piped.feed_input = true;
  piped.input = "\n" + compact;
  Outcome from_pipe = run({"-"}, piped);
  EXPECT_EQ(from_pipe.out, reference.out);
  EXPECT_EQ(from_pipe.err, "");

  struct Case {
    const char *what;
    std::string input;
    const char *err;
  } cases[] = {
      {"a short row", compact.substr(0, 30) + compact.substr(31),
       "line 4: 8 cells, not 9 (row 4 of the grid)"},
      {"a letter", "\n" + readable.substr(0, 30) + "x" + readable.substr(31),
       "line 3, column 8: 'x' is no digit, 0 or '.'"},
      {"eight rows", compact.substr(0, 80), "8 rows of cells, not 9"},
      {"80 characters", std::string(solvable).substr(1) + "\n",
       "line 1: 80 cells, not 81 (or 9 in each of nine rows)"},
      {"the own format cut short", "5 0 0\n", ""},
  };
  for (const Case &c : cases) {
    RunSetup setup;
    setup.feed_input = true;
    setup.input = c.input;
    Outcome r = run({"-"}, setup);
    EXPECT_EQ(r.status, 2) << c.what;
    std::string expected = "numplace-steps: standard input is not a problem";
    if (c.err[0]) expected += std::string(": ") + c.err;
    EXPECT_EQ(r.err, expected + "\n") << c.what;
  }
}

TEST_F(NumplaceSteps, DefaultFileIsProblemTxtInTheWorkingDirectory) {
  Outcome missing = run({});
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("problem.txt"), std::string::npos) << missing.err;

  put("problem.txt", std::string(stuck) + "\n");
  Outcome r = run({});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, run({dir + "/problem.txt"}).out);
  EXPECT_EQ(lines_of(r.out).back(), u8"解けません");
}

TEST_F(NumplaceSteps, BatchReportsEachProblemAndASummary) {
  put("p.txt", std::string(solvable) + "\n");
  put("q.txt", std::string(stuck) + "\n");
  std::string solved_final = lines_of(run({"p.txt", "--json"}).out).back();
  std::string stuck_final = lines_of(run({"q.txt", "--json"}).out).back();

  put("batch.txt", std::string(solvable) + "\n\n" + stuck + "\r\n" + solvable + "\n");
  Outcome r = run({"--batch", "batch.txt"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "");
  std::vector<std::string> lines = lines_of(r.out);
  ASSERT_EQ(lines.size(), 4u);
  std::string solved_line =
      "solved " + field(solved_final, "step_count") + " " + field(solved_final, "board");
  EXPECT_EQ(lines[0], "1 " + solved_line);
  EXPECT_EQ(lines[1],
            "2 stuck " + field(stuck_final, "step_count") + " " + field(stuck_final, "board"));
  // A later problem starts afresh: the same report as the first.
  EXPECT_EQ(lines[2], "3 " + solved_line);
  EXPECT_EQ(lines[3], "3 problems: 2 solved, 1 stuck, 0 bad");

  put("all.txt", std::string(solvable) + "\n" + solvable + "\n");
  Outcome all = run({"--batch", "all.txt"});
  EXPECT_EQ(all.status, 0);
  EXPECT_EQ(lines_of(all.out).back(), "2 problems: 2 solved, 0 stuck, 0 bad");

  // A bad line is reported with its line number and counted apart; the others are solved.
  put("bad.txt",
      std::string(solvable) + "\n\n" + std::string(solvable).substr(2) + "\n" + stuck + "\n");
  for (const char *jobs : {"1", "3"}) {
    Outcome bad = run({"--batch", "bad.txt", "--jobs", jobs});
    EXPECT_EQ(bad.status, 2) << jobs;
    EXPECT_EQ(bad.err, "numplace-steps: bad.txt:3: not a problem of 81 characters\n") << jobs;
    lines = lines_of(bad.out);
    ASSERT_EQ(lines.size(), 3u) << jobs;
    EXPECT_EQ(lines[0], "1 " + solved_line);
    EXPECT_EQ(lines[1].substr(0, 8), "3 stuck ");
    EXPECT_EQ(lines[2], "3 problems: 1 solved, 1 stuck, 1 bad");
  }
  put("blank.txt", "\n\n");
  EXPECT_EQ(run({"--batch", "blank.txt"}).status, 2);
  EXPECT_EQ(run({"--batch", "missing.txt"}).status, 2);
}

// Inputs that are not plain files, or not text, or not what they seem. Each is read once, from
// the one stream it comes on, and settled within bounded time and bytes.
TEST_F(NumplaceSteps, AnyInputIsReadOnceFromItsStream) {
  std::string spaced;  // the own format, nine lines
  for (int y = 0; y < 9; y++) {
    for (int x = 0; x < 9; x++) spaced += std::string(1, solvable[y * 9 + x]) + " ";
    spaced += "\n";
  }
  std::string line = std::string(solvable) + "\n";
  std::string bom = "\xEF\xBB\xBF";
  put("bom.txt", bom + line);
  put("bom-own.txt", bom + spaced);
  put("nul.txt", std::string(100, '\0') + "\n" + line);
  put("no-end.txt", std::string(200000, '1'));
  ASSERT_EQ(mkfifo((dir + "/fifo").c_str(), 0600), 0);
  const std::string solved_summary = "1 problems: 1 solved, 0 stuck, 0 bad";
  struct Case {
    const char *what;
    std::vector<std::string> args;
    const char *input;  // fed through standard input (or the fifo), unless null
    const char *fifo;
    int status;
    std::string last_line;  // of standard output
    std::string err;        // a part of standard error; "" for none at all
  } cases[] = {
      {"- as a problem", {"-"}, line.c_str(), "", 0, u8"解けました", ""},
      {"- in the own format", {"-"}, spaced.c_str(), "", 0, u8"解けました", ""},
      {"/dev/stdin in the own format", {"/dev/stdin"}, spaced.c_str(), "", 0, u8"解けました", ""},
      {"a fifo", {"fifo"}, spaced.c_str(), "fifo", 0, u8"解けました", ""},
      {"a fifo batch", {"--batch", "fifo"}, line.c_str(), "fifo", 0, solved_summary, ""},
      {"- as a batch", {"--batch", "-"}, line.c_str(), "", 0, solved_summary, ""},
      {"/dev/stdin batch",
       {"--batch", "/dev/stdin", "--jobs", "2"},
       line.c_str(),
       "",
       0,
       solved_summary,
       ""},
      {"an empty pipe", {"--batch", "-"}, "", "", 2, "", "standard input holds no problem"},
      {"a byte order mark", {"bom.txt"}, nullptr, "", 0, u8"解けました", ""},
      {"a byte order mark, own format", {"bom-own.txt"}, nullptr, "", 0, u8"解けました", ""},
      {"a byte order mark in a batch", {"--batch", "bom.txt"}, nullptr, "", 0, solved_summary, ""},
      {"NUL bytes",
       {"--batch", "nul.txt"},
       nullptr,
       "",
       2,
       "2 problems: 1 solved, 0 stuck, 1 bad",
       "nul.txt:1: not a problem"},
      {"NUL bytes as a problem", {"nul.txt"}, nullptr, "", 2, "", "is not a problem"},
      {"/dev/zero", {"/dev/zero"}, nullptr, "", 2, "", "is not a problem"},
      {"/dev/zero batch",
       {"--batch", "/dev/zero"},
       nullptr,
       "",
       2,
       "1 problems: 0 solved, 0 stuck, 1 bad",
       "/dev/zero:1: no line end"},
      {"/dev/zero batch, jobs",
       {"--batch", "/dev/zero", "--jobs", "3"},
       nullptr,
       "",
       2,
       "1 problems: 0 solved, 0 stuck, 1 bad",
       "/dev/zero:1: no line end"},
      {"no line end",
       {"--batch", "no-end.txt"},
       nullptr,
       "",
       2,
       "1 problems: 0 solved, 0 stuck, 1 bad",
       "no-end.txt:1: no line end"},
      {"a directory batch", {"--batch", "."}, nullptr, "", 2, "", "Is a directory"},
  };
  for (const Case &c : cases) {
    RunSetup setup;
    if (c.input) {
      setup.feed_input = true;
      setup.input = c.input;
      setup.fifo = c.fifo;
    }
    Outcome r = run(c.args, setup);
    EXPECT_EQ(r.status, c.status) << c.what << "\n" << r.err;
    std::vector<std::string> lines = lines_of(r.out);
    EXPECT_EQ(lines.empty() ? "" : lines.back(), c.last_line) << c.what;
    if (c.err.empty()) {
      EXPECT_EQ(r.err, "") << c.what;
    } else {
      EXPECT_NE(r.err.find(c.err), std::string::npos) << c.what << ": " << r.err;
    }
    if (c.status == 2 && c.last_line.empty()) {
      EXPECT_EQ(lines_of(r.err).size(), 1u) << c.what;
    }
  }
}

// However many blank lines come before, between or after its numbers, a problem is the same
// problem, and the reader holds them in bounded memory: a million of them, from a pipe.
TEST_F(NumplaceSteps, BlankLinesAroundAProblemChangeNothing) {
  std::string rows[9];  // the own format, a row a line
  std::string own;
  for (int y = 0; y < 9; y++) {
    for (int x = 0; x < 9; x++) rows[y] += std::string(x ? " " : "") + solvable[y * 9 + x];
    own += rows[y] + "\n";
  }
  const std::string million(1000000, '\n');
  std::string between_rows = rows[0];  // a million lines of white space, spread between rows
  for (int y = 1; y < 9; y++) {
    for (int i = 0; i < 125000; i++) between_rows += i % 2 ? " \t\r\n" : "\n";
    between_rows += rows[y];
  }
  const std::string line = std::string(solvable) + "\n";
  put("p.txt", line);
  Outcome reference = run({"p.txt"});
  ASSERT_EQ(reference.status, 0);
  struct Case {
    const char *what;
    std::string input;
    bool problem;  // else it is none, as without the blank lines
  } cases[] = {
      {"before an exchange line", million + line, true},
      {"before the own format", million + own, true},
      {"between the own format's first two numbers", "0\n" + million + own.substr(2), true},
      {"of blanks, tabs and CR LF ends between the rows", between_rows + "\n", true},
      {"of vertical tabs and form feeds between the rows",
       rows[0] + "\n\v\n\f\n" + std::string(500000, '\n') + own.substr(rows[0].size() + 1), true},
      {"after the own format, and text after it", own + million + "not read\n", true},
      {"after one number", "0\n" + million, false},
      {"after eighty numbers", own.substr(0, own.size() - 2) + million, false},
  };
  for (const Case &c : cases) {
    RunSetup setup;
    setup.feed_input = true;
    setup.input = c.input;
    Outcome r = run({"-"}, setup);
    if (c.problem) {
      EXPECT_EQ(r.status, 0) << c.what;
      EXPECT_TRUE(r.out == reference.out) << c.what << ": " << r.out.size() << " bytes";
      EXPECT_EQ(r.err, "") << c.what;
    } else {
      EXPECT_EQ(r.status, 2) << c.what;
      EXPECT_EQ(r.out, "") << c.what;
      EXPECT_EQ(r.err, "numplace-steps: standard input is not a problem\n") << c.what;
    }
  }
}

// A standard descriptor the driver starts without stays out of its way: nothing it opens lands
// on it, and "-" naming a standard input that is not there is an error.
TEST_F(NumplaceSteps, ClosedStandardDescriptorsStayOutOfTheWay) {
  put("p.txt", std::string(solvable) + "\n");
  put("bad.txt", std::string(solvable) + "\nnot a problem\n" + stuck + "\n");
  Outcome solved = run({"p.txt"});
  Outcome batch = run({"--batch", "bad.txt", "--jobs", "1"});
  ASSERT_EQ(solved.status, 0);
  ASSERT_EQ(batch.status, 2);
  const std::string no_input = "numplace-steps: cannot read standard input: Bad file descriptor\n";
  struct Case {
    const char *what;
    std::vector<int> closed;
    std::vector<std::string> args;
    bool output_pipe;  // standard output is a pipe (nobody reads it); else a file
    int status;
    std::string out, err;
  } cases[] = {
      {"no standard input: -",
       {0},
       {"-"},
       false,
       2,
       "",
       "numplace-steps: standard input cannot be read: Bad file descriptor\n"},
      {"no standard input: --batch -",
       {0},
       {"--batch", "-", "--jobs", "1"},
       false,
       2,
       "",
       no_input},
      {"no standard input: --batch - --jobs 4 into a pipe",
       {0},
       {"--batch", "-", "--jobs", "4"},
       true,
       2,
       "",
       no_input},
      {"no standard input: a file", {0}, {"p.txt"}, false, 0, solved.out, ""},
      {"no standard input or error: a batch",
       {0, 2},
       {"--batch", "bad.txt", "--jobs", "1"},
       false,
       2,
       batch.out,
       ""},
      {"no standard input or error: a batch on workers",
       {0, 2},
       {"--batch", "bad.txt", "--jobs", "3"},
       false,
       2,
       batch.out,
       ""},
      {"no standard output",
       {1},
       {"p.txt"},
       false,
       2,
       "",
       "numplace-steps: cannot write standard output: Bad file descriptor\n"},
      {"no standard output: a batch",
       {1},
       {"--batch", "bad.txt", "--jobs", "3"},
       false,
       2,
       "",
       "numplace-steps: cannot set standard output aside (see numplace-steps --help)\n"},
  };
  for (const Case &c : cases) {
    RunSetup setup;
    setup.closed = c.closed;
    setup.stdout_closed_pipe = c.output_pipe;
    Outcome r = run(c.args, setup);
    EXPECT_EQ(r.status, c.status) << c.what;
    EXPECT_TRUE(r.out == c.out) << c.what << ": " << r.out.size() << " bytes";
    EXPECT_EQ(r.err, c.err) << c.what;
  }
}

// A standard input set not to block (a shell or a parent may leave it so) is read as any other
// in every mode: the driver waits for the lines that have not come yet.
TEST_F(NumplaceSteps, StandardInputSetNotToBlockIsWaitedFor) {
  std::string own;
  for (int i = 0; i < 81; i++) own += std::string(1, solvable[i]) + (i % 9 == 8 ? "\n" : " ");
  const std::string two = std::string(solvable) + "\n" + stuck + "\n";
  put("own.txt", own);
  put("two.txt", two);
  struct Case {
    std::vector<std::string> args;
    std::string file;  // the same input from a file, for the expected outcome
    std::string first, later;
  } cases[] = {
      {{"-"}, "own.txt", own.substr(0, 40), own.substr(40)},
      {{"-"}, "two.txt", "\n\n", two},
      {{"-", "--json"}, "own.txt", own.substr(0, 40), own.substr(40)},
      {{"--batch", "-", "--jobs", "1"}, "two.txt", two.substr(0, 82), two.substr(82)},
      {{"--batch", "-", "--jobs", "8"}, "two.txt", two.substr(0, 82), two.substr(82)},
  };
  for (const Case &c : cases) {
    std::vector<std::string> from_file = c.args;
    from_file[from_file[0] == "-" ? 0 : 1] = c.file;
    Outcome expected = run(from_file);
    std::string shown = c.args[0] + " " + c.args.back() + " " + c.file;
    ASSERT_LE(expected.status, 1) << shown;
    RunSetup setup;
    setup.feed_input = true;
    setup.nonblocking_input = true;
    setup.input = c.first;
    setup.input_later = c.later;
    Outcome r = run(c.args, setup);
    EXPECT_EQ(r.status, expected.status) << shown;
    EXPECT_TRUE(r.out == expected.out) << shown << ": " << r.out.size() << " bytes";
    EXPECT_EQ(r.err, "") << shown;
  }
}

// Standard output that cannot be written ends the run with status 2 and one line saying so;
// a pipe closed downstream, with SIGPIPE in its default state, ends it quietly.
TEST_F(NumplaceSteps, OutputThatCannotBeWrittenIsAFailure) {
  put("p.txt", std::string(solvable) + "\n");
  std::string many;
  for (int i = 0; i < 2000; i++) many += std::string(i % 2 ? solvable : stuck) + "\n";
  put("many.txt", many);
  struct Case {
    std::vector<std::string> args;
    bool full;  // /dev/full; else a pipe that nobody reads
    bool ignore_sigpipe;
    int status;
    const char *err;  // a part of standard error; null for none at all
  } cases[] = {
      {{"p.txt"}, true, false, 2, "cannot write standard output"},
      {{"p.txt", "--json"}, true, false, 2, "cannot write standard output"},
      {{"--batch", "p.txt"}, true, false, 2, "cannot write standard output"},
      {{"--batch", "many.txt", "--jobs", "3"}, true, false, 2, "cannot write standard output"},
      {{"--help"}, true, false, 2, "cannot write standard output"},
      {{"--version"}, true, false, 2, "cannot write standard output"},
      {{"p.txt"}, false, true, 2, "Broken pipe"},
      {{"--batch", "many.txt"}, false, true, 2, "Broken pipe"},
      {{"--batch", "many.txt", "--jobs", "3"}, false, true, 2, "Broken pipe"},
      {{"--batch", "many.txt"}, false, false, 128 + SIGPIPE, nullptr},
      {{"p.txt"}, false, false, 128 + SIGPIPE, nullptr},
  };
  for (const Case &c : cases) {
    std::string shown = c.args[0] + (c.full ? " > /dev/full" : " | closed") +
                        (c.ignore_sigpipe ? " (SIGPIPE ignored)" : "");
    RunSetup setup;
    if (c.full)
      setup.stdout_path = "/dev/full";
    else
      setup.stdout_closed_pipe = true;
    setup.ignore_sigpipe = c.ignore_sigpipe;
    Outcome r = run(c.args, setup);
    EXPECT_EQ(r.status, c.status) << shown;
    if (c.err) {
      EXPECT_NE(r.err.find(c.err), std::string::npos) << shown << ": " << r.err;
      EXPECT_EQ(lines_of(r.err).size(), 1u) << shown << ": " << r.err;
    } else {
      EXPECT_EQ(r.err, "") << shown;
    }
  }
}

TEST_F(NumplaceSteps, HelpVersionAndBrokenGivens) {
  for (const char *option : {"--help", "-h"}) {
    Outcome help = run({option});
    EXPECT_EQ(help.status, 0) << option;
    EXPECT_EQ(help.out.substr(0, 22), "usage: numplace-steps ") << option;
    EXPECT_NE(help.out.find("--jobs N"), std::string::npos) << option;
    EXPECT_EQ(help.err, "") << option;
  }
  Outcome version = run({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.substr(0, 15), "numplace-steps ");
  EXPECT_EQ(lines_of(version.out).size(), 1u);

  // Two 1s in the top row: solved as the rules say, with one warning, and the final board does
  // not keep the rules. A problem that keeps them is valid.
  std::string broken = "11" + std::string(79, '0');
  put("broken.txt", broken + "\n");
  put("p.txt", std::string(solvable) + "\n");
  Outcome json = run({"broken.txt", "--json"});
  EXPECT_EQ(field(lines_of(json.out).back(), "valid"), "false");
  EXPECT_EQ(lines_of(json.err).size(), 1u) << json.err;
  EXPECT_NE(json.err.find("the givens break the rules"), std::string::npos);
  Outcome text = run({"broken.txt"});
  EXPECT_EQ(text.err, json.err);
  Outcome fine = run({"p.txt", "--json"});
  EXPECT_EQ(field(lines_of(fine.out).back(), "valid"), "true");
  EXPECT_EQ(fine.err, "");
  put("batch.txt", std::string(solvable) + "\n" + broken + "\n");
  Outcome batch = run({"--batch", "batch.txt"});
  EXPECT_EQ(batch.err,
            "numplace-steps: batch.txt:2: warning: the givens break the rules (a digit twice in "
            "a row, column or block)\n");
  EXPECT_EQ(run({"p.txt", "--jobs", "2"}).status, 2);
  EXPECT_EQ(run({"--batch", "p.txt", "--jobs", "0"}).status, 2);
}

// Worker processes share a batch out but not its order: the report is the one process's, line
// for line, bad lines included.
TEST_F(NumplaceSteps, JobsKeepTheInputOrder) {
  std::string text = read_file(FIXTURES "/generated.txt") + "not a problem\n" +
                     read_file(FIXTURES "/conflicting.txt") + read_file(FIXTURES "/samples.txt");
  ASSERT_GT(text.size(), 40000u);
  put("all.txt", text);
  Outcome one = run({"--batch", "all.txt", "--jobs", "1"});
  EXPECT_EQ(one.status, 2);
  EXPECT_EQ(lines_of(one.out).back(), "541 problems: 274 solved, 266 stuck, 1 bad")
      << lines_of(one.out).back();
  for (const char *jobs : {"2", "7"}) {
    Outcome many = run({"--batch", "all.txt", "--jobs", jobs});
    EXPECT_EQ(many.status, one.status) << jobs;
    EXPECT_EQ(many.out, one.out) << jobs;
    EXPECT_EQ(many.err, one.err) << jobs;
  }
  // The default is one process per processor; the report is the same.
  EXPECT_EQ(run({"--batch", "all.txt"}).out, one.out);
}

// Workers are handed chunks of lines, numbered by the parent: whatever the lines hold, and
// wherever reading stops, the report is the one process's byte for byte, from a file and from
// a pipe.
TEST_F(NumplaceSteps, JobsReportAwkwardInputAsOneProcessDoes) {
  std::vector<std::string> problems =
      lines_of(read_file(FIXTURES "/generated.txt") + read_file(FIXTURES "/conflicting.txt"));
  ASSERT_GE(problems.size(), 500u);
  // Blank lines of every kind, CRLF line ends and bad lines among the problems.
  std::string mixed = "\xEF\xBB\xBF";
  for (size_t i = 0; i < problems.size(); i++) {
    mixed += problems[i] + (i % 7 == 0 ? "\r\n" : "\n");
    if (i % 50 == 3) mixed += " \t\r\n";
    if (i % 90 == 5) mixed += "\n\n";
    if (i % 130 == 9) mixed += problems[i].substr(1) + "\n";
    if (i == 260) mixed += std::string(30, '\0') + "\n";
  }
  std::string first = problems[0] + "\n";
  std::string many;
  for (size_t i = 0; i < 400; i++) many += problems[i] + "\n";
  struct Case {
    const char *what;
    std::string input;
  } cases[] = {
      {"mixed lines", mixed},
      {"mixed lines, the last without its line end", mixed + problems[1]},
      {"a line too long after hundreds", many + std::string(5000, '7') + "\n" + many},
      {"a last line too long, without its line end", many + std::string(4097, '7')},
      {"a line of the longest length", many + std::string(4096, ' ') + "\n" + first},
      {"a last line of the longest length, without its line end", many + std::string(4096, '7')},
      {"blank lines of many chunks, then a bad line",
       many + std::string(300000, '\n') + "x\n" + many + std::string(200000, '\n')},
      {"more bad lines than a chunk holds, between problems", many +
                                                                  [] {
                                                                    std::string bad;
                                                                    for (int i = 0; i < 3000; i++)
                                                                      bad += i % 3
                                                                                 ? "not a problem\n"
                                                                                 : "#\r\n\n";
                                                                    return bad;
                                                                  }() +
                                                                  many},
      {"long lines that hold no problem, between problems",
       many +
           [] {
             std::string junk;
             for (int i = 0; i < 200; i++)
               junk += std::string(100 + i * 19, i % 2 ? '7' : '\0') + "\n";
             return junk;
           }() +
           many + std::string(3000, 'x')},
      {"blank lines of the longest length among problems",
       many +
           [] {
             std::string blanks;
             for (int i = 0; i < 100; i++) blanks += std::string(4095, ' ') + "\r\n";
             return blanks;
           }() +
           many},
  };
  for (const Case &c : cases) {
    put("in.txt", c.input);
    Outcome one = run({"--batch", "in.txt", "--jobs", "1"});
    ASSERT_GT(lines_of(one.out).size(), 300u) << c.what;
    for (const char *jobs : {"3", "15"}) {
      Outcome many_jobs = run({"--batch", "in.txt", "--jobs", jobs});
      EXPECT_EQ(many_jobs.status, one.status) << c.what << ", " << jobs;
      EXPECT_EQ(many_jobs.out, one.out) << c.what << ", " << jobs;
      EXPECT_EQ(many_jobs.err, one.err) << c.what << ", " << jobs;
    }
    RunSetup piped;
    piped.feed_input = true;
    piped.input = c.input;
    Outcome from_pipe = run({"--batch", "-", "--jobs", "4"}, piped);
    std::string renamed = one.err;
    for (size_t at; (at = renamed.find("in.txt:")) != std::string::npos;)
      renamed.replace(at, 7, "standard input:");
    EXPECT_EQ(from_pipe.status, one.status) << c.what << ", a pipe";
    EXPECT_EQ(from_pipe.out, one.out) << c.what << ", a pipe";
    EXPECT_EQ(from_pipe.err, renamed) << c.what << ", a pipe";
  }

  // Not one line to solve: the same report, bad lines and all.
  std::string bad_only;
  for (int i = 0; i < 5000; i++) bad_only += std::string(i % 4 ? i % 300 : 0, 'x') + "\n";
  put("bad.txt", bad_only);
  Outcome one = run({"--batch", "bad.txt", "--jobs", "1"});
  ASSERT_EQ(lines_of(one.out).size(), 1u);
  ASSERT_GT(lines_of(one.err).size(), 3000u);
  for (const char *jobs : {"3", "15"}) {
    Outcome many_jobs = run({"--batch", "bad.txt", "--jobs", jobs});
    EXPECT_EQ(many_jobs.status, one.status) << jobs;
    EXPECT_EQ(many_jobs.out, one.out) << jobs;
    EXPECT_EQ(many_jobs.err, one.err) << jobs;
  }
}

// A worker killed in the middle of a batch ends it with status 2 and one line saying so, not
// with a report that lacks its problems.
TEST_F(NumplaceSteps, AWorkerThatDiesEndsTheBatchWithAnError) {
  std::string one = read_file(FIXTURES "/generated.txt");
  std::string text;
  for (int i = 0; i < 60; i++) text += one;  // 24 000 problems: seconds for two workers
  std::string path = put("many.txt", text);
  int err_pipe[2];
  ASSERT_EQ(pipe(err_pipe), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, err_pipe[1], 2);
  posix_spawn_file_actions_addclose(&actions, err_pipe[0]);
  pid_t pid = spawn_driver({"--batch", path, "--jobs", "2"}, &actions);
  posix_spawn_file_actions_destroy(&actions);
  ASSERT_GT(pid, 0);
  close(err_pipe[1]);
  // The first worker, once the driver has forked it.
  std::string children =
      "/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children";
  pid_t worker = 0;
  for (int waited = 0; waited < 2000 && worker == 0; waited++) {
    worker = static_cast<pid_t>(atoi(read_file(children).c_str()));
    if (worker == 0) usleep(1000);
  }
  ASSERT_GT(worker, 0);
  kill(worker, SIGKILL);
  std::string err;
  read_to_end(err_pipe[0], &err);
  int wstatus;
  waitpid(pid, &wstatus, 0);
  ASSERT_TRUE(WIFEXITED(wstatus));
  EXPECT_EQ(WEXITSTATUS(wstatus), 2);
  EXPECT_EQ(err, "numplace-steps: a worker process ended before its problems were solved\n");
}

// Each result is printed when it is known, not when the input ends: a line is answered while
// standard input is still open.
TEST_F(NumplaceSteps, BatchAnswersEachLineBeforeTheInputEnds) {
  for (const char *jobs : {"1", "3"}) {
    int in_pipe[2], out_pipe[2];
    ASSERT_EQ(pipe(in_pipe), 0);
    ASSERT_EQ(pipe(out_pipe), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in_pipe[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out_pipe[1], 1);
    posix_spawn_file_actions_addclose(&actions, in_pipe[1]);
    posix_spawn_file_actions_addclose(&actions, out_pipe[0]);
    pid_t pid = spawn_driver({"--batch", "-", "--jobs", jobs}, &actions);
    posix_spawn_file_actions_destroy(&actions);
    ASSERT_GT(pid, 0);
    close(in_pipe[0]);
    close(out_pipe[1]);
    std::string answer;
    for (const char *problem : {solvable, stuck}) {
      std::string line = std::string(problem) + "\n";
      ASSERT_EQ(write(in_pipe[1], line.data(), line.size()), static_cast<ssize_t>(line.size()));
      // Wait up to 20 s for the answer, input still open.
      size_t had = answer.size();
      for (int waited = 0; waited < 2000 && answer.find('\n', had) == std::string::npos; waited++) {
        struct pollfd p = {out_pipe[0], POLLIN, 0};
        if (poll(&p, 1, 10) == 1) {
          char buf[512];
          ssize_t n = read(out_pipe[0], buf, sizeof buf);
          if (n <= 0) break;
          answer.append(buf, static_cast<size_t>(n));
        }
      }
      EXPECT_NE(answer.find('\n', had), std::string::npos) << jobs << ": no answer in time";
    }
    close(in_pipe[1]);
    read_to_end(out_pipe[0], &answer);
    int wstatus;
    waitpid(pid, &wstatus, 0);
    EXPECT_EQ(WEXITSTATUS(wstatus), 1) << jobs;
    std::vector<std::string> lines = lines_of(answer);
    ASSERT_EQ(lines.size(), 3u) << jobs << answer;
    EXPECT_EQ(lines[0].substr(0, 9), "1 solved ");
    EXPECT_EQ(lines[1].substr(0, 8), "2 stuck ");
    EXPECT_EQ(lines[2], "2 problems: 1 solved, 1 stuck, 0 bad");
  }
}

}  // namespace
