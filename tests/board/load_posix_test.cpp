// Loads of files that could hold the window: fifos (without a writer, or with one that never
// ends), devices, folders, and files far longer than any problem. Each load runs in a child
// that is given a few seconds; one that has not ended by then counts as blocked. Not built for
// Windows.
#include <gtest/gtest.h>

#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "board.h"
#include "board_text.h"
#include "problem_file.h"
#include "problem_file_fixture.h"

namespace {

const int blocked = 2;

// The result of load_problem_from(path) in a child, or `blocked` when it has not returned
// after three seconds (the child is killed then).
int load_in_child(const std::string &path) {
  pid_t pid = fork();
  if (pid < 0) return 3;
  if (pid == 0) _exit(load_problem_from(path.c_str()) == 0 ? 0 : 1);
  for (int waited = 0; waited < 300; waited++) {
    int status = 0;
    pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) return WIFEXITED(status) ? (WEXITSTATUS(status) == 0 ? 0 : -1) : 3;
    struct timespec pause = {0, 10 * 1000 * 1000};
    nanosleep(&pause, nullptr);
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return blocked;
}

// A process that writes white space into the fifo `path` for ever (killed by the test).
pid_t endless_writer(const std::string &path) {
  pid_t pid = fork();
  if (pid == 0) {
    FILE *f = fopen(path.c_str(), "w");
    if (!f) _exit(1);
    for (;;) fputs("        \n", f);
  }
  return pid;
}

// Only regular files are opened, and only as far as 1 MiB is read looking for the 81 numbers,
// so that no file holds the window: a fifo, device or folder fails at once; a problem after any
// white space within the limit loads as it always did, one beyond it fails.
TEST_F(ProblemFileTest, LoadsEndAtOnceOnFilesThatCouldHoldTheWindow) {
  const size_t limit = problem_file_limit, problem = sample_file().size();
  pid_t writer = -1;
  struct Case {
    const char *what;
    std::function<std::string()> plant;  // the path to load
    int result;
  };
  Case cases[] = {
      {"a fifo without a writer",
       [&] {
         EXPECT_EQ(mkfifo(path("fifo").c_str(), 0600), 0);
         return path("fifo");
       },
       -1},
      {"a fifo with a writer that never ends",
       [&] {
         EXPECT_EQ(mkfifo(path("endless").c_str(), 0600), 0);
         writer = endless_writer(path("endless"));
         return path("endless");
       },
       -1},
      {"a link to a fifo",
       [&] {
         EXPECT_EQ(mkfifo(path("fifo2").c_str(), 0600), 0);
         EXPECT_EQ(symlink("fifo2", path("to-fifo").c_str()), 0);
         return path("to-fifo");
       },
       -1},
      {"a device", [&] { return std::string("/dev/zero"); }, -1},
      {"a folder", [&] { return dir; }, -1},
      {"2 MiB of white space, then a problem",
       [&] {
         write(path("spaced.txt"), std::string(2 * limit, ' ') + sample_file());
         return path("spaced.txt");
       },
       -1},
      {"white space, then a problem that ends at the limit",
       [&] {
         write(path("at-limit.txt"), std::string(limit - problem, '\n') + sample_file());
         return path("at-limit.txt");
       },
       0},
      {"white space, then a problem whose last number lies past the limit",
       [&] {
         std::string text = std::string(limit - problem + 4, '\t') + sample_file();
         write(path("past-limit.txt"), text);
         return path("past-limit.txt");
       },
       -1},
      {"a problem, then 3 MiB of white space",
       [&] {
         write(path("trailing.txt"), sample_file() + std::string(3 * limit, ' '));
         return path("trailing.txt");
       },
       0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    std::string p = c.plant();
    EXPECT_EQ(load_in_child(p), c.result);
    if (writer > 0) {
      kill(writer, SIGKILL);
      waitpid(writer, nullptr, 0);
      writer = -1;
    }
  }
  // In this process too: the board of a load that succeeded at the limit.
  ASSERT_EQ(load_problem_from(path("at-limit.txt").c_str()), 0);
  EXPECT_EQ(board_digits(), sample_digits);
}

}  // namespace
