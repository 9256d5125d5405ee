// Problem and result files, the cases that need POSIX: a full disk (/dev/full), links, fifos
// and devices planted at the target, paths longer than Windows takes, folders and files this
// user may not write (a child process without root's rights), and streams in memory. Not built
// for Windows.
#include <gtest/gtest.h>

#include <dirent.h>
#include <grp.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "board.h"
#include "board_text.h"
#include "problem_file.h"
#include "problem_file_fixture.h"
#include "save_file.h"

namespace {

// A full disk: the writes go to /dev/full, which fails them even for root.
TEST_F(ProblemFileTest, AFailedWriteReportsFailureAndKeepsTheOldFile) {
  std::string target = path("problem.txt");
  write(target, sample_file());
  set_digit(4, 4, 1);

  FILE *full = fopen("/dev/full", "w");
  ASSERT_NE(full, nullptr);
  save_file_use_stream_for_testing(full);
  EXPECT_EQ(save_problem_to(target.c_str()), -1);
  EXPECT_EQ(read(target), sample_file());

  full = fopen("/dev/full", "w");
  ASSERT_NE(full, nullptr);
  save_file_use_stream_for_testing(full);
  EXPECT_EQ(save_result_text_to(path("result.txt").c_str()), -1);
  EXPECT_EQ(read(path("result.txt")), "<missing>");
}

std::string link_text(const std::string &file) {
  char text[4096];
  ssize_t n = readlink(file.c_str(), text, sizeof text);
  return n < 0 ? "<no link>" : std::string(text, static_cast<size_t>(n));
}

mode_t mode_of(const std::string &file) {
  struct stat st;
  return lstat(file.c_str(), &st) == 0 ? st.st_mode : 0;
}

// What another user who can write in the folder might plant, and targets that are no plain
// file: the save goes through links to the file they name, never writes through a name it did
// not create, keeps the permission bits, and refuses anything but a regular file at once (a
// fifo that was opened would block: the alarm turns that into a failure).
TEST_F(ProblemFileTest, HostileTargetsAreSavedThroughOrRefused) {
  typedef std::function<void(const std::string &)> Step;
  struct Case {
    const char *what;
    Step plant;  // fills the case's folder
    const char *target;
    int result;
    Step check;                      // what must hold afterwards
    std::vector<std::string> names;  // the folder's whole listing afterwards
  };
  const std::string saved = seven_file(), old = sample_file();
  int device_made = 0;
  Case cases[] = {
      {"a link planted at the old fixed name",
       [&](const std::string &f) {
         write(f + "/victim", "victim");
         ASSERT_EQ(symlink("victim", (f + "/problem.txt.tmp").c_str()), 0);
         write(f + "/problem.txt", old);
       },
       "problem.txt",
       0,
       [&](const std::string &f) {
         EXPECT_EQ(read(f + "/victim"), "victim");
         EXPECT_EQ(link_text(f + "/problem.txt.tmp"), "victim");
         EXPECT_EQ(read(f + "/problem.txt"), saved);
       },
       {"problem.txt", "problem.txt.tmp", "victim"}},
      {"a link to a file beside it",
       [&](const std::string &f) {
         write(f + "/real.txt", old);
         ASSERT_EQ(symlink("real.txt", (f + "/problem.txt").c_str()), 0);
       },
       "problem.txt",
       0,
       [&](const std::string &f) {
         EXPECT_EQ(link_text(f + "/problem.txt"), "real.txt");
         EXPECT_EQ(read(f + "/real.txt"), saved);
       },
       {"problem.txt", "real.txt"}},
      {"an absolute link into another folder",
       [&](const std::string &f) {
         ASSERT_EQ(mkdir((f + "/other").c_str(), 0700), 0);
         write(f + "/other/real.txt", old);
         ASSERT_EQ(symlink((f + "/other/real.txt").c_str(), (f + "/problem.txt").c_str()), 0);
       },
       "problem.txt",
       0,
       [&](const std::string &f) {
         EXPECT_EQ(link_text(f + "/problem.txt"), f + "/other/real.txt");
         EXPECT_EQ(read(f + "/other/real.txt"), saved);
         EXPECT_EQ(entries((f.substr(dir.size() + 1) + "/other").c_str()),
                   std::vector<std::string>{"real.txt"});
       },
       {"other", "problem.txt"}},
      {"a chain of links through a folder link",
       [&](const std::string &f) {
         ASSERT_EQ(mkdir((f + "/d").c_str(), 0700), 0);
         write(f + "/d/real.txt", old);
         ASSERT_EQ(symlink("d", (f + "/dl").c_str()), 0);
         ASSERT_EQ(symlink("real.txt", (f + "/d/second").c_str()), 0);
         ASSERT_EQ(symlink("dl/second", (f + "/problem.txt").c_str()), 0);
       },
       "problem.txt",
       0,
       [&](const std::string &f) {
         EXPECT_EQ(read(f + "/d/real.txt"), saved);
         EXPECT_EQ(link_text(f + "/d/second"), "real.txt");
       },
       {"d", "dl", "problem.txt"}},
      {"a dangling link: its file is made",
       [&](const std::string &f) {
         ASSERT_EQ(symlink("made.txt", (f + "/problem.txt").c_str()), 0);
       },
       "problem.txt",
       0,
       [&](const std::string &f) {
         EXPECT_EQ(link_text(f + "/problem.txt"), "made.txt");
         EXPECT_EQ(read(f + "/made.txt"), saved);
       },
       {"made.txt", "problem.txt"}},
      {"a link to itself",
       [&](const std::string &f) {
         ASSERT_EQ(symlink("problem.txt", (f + "/problem.txt").c_str()), 0);
       },
       "problem.txt",
       -1,
       [&](const std::string &f) { EXPECT_EQ(link_text(f + "/problem.txt"), "problem.txt"); },
       {"problem.txt"}},
      {"a fifo",
       [&](const std::string &f) { ASSERT_EQ(mkfifo((f + "/problem.txt").c_str(), 0600), 0); },
       "problem.txt",
       -1,
       [&](const std::string &f) { EXPECT_TRUE(S_ISFIFO(mode_of(f + "/problem.txt"))); },
       {"problem.txt"}},
      {"a link to a fifo",
       [&](const std::string &f) {
         ASSERT_EQ(mkfifo((f + "/pipe").c_str(), 0600), 0);
         ASSERT_EQ(symlink("pipe", (f + "/problem.txt").c_str()), 0);
       },
       "problem.txt",
       -1,
       [&](const std::string &f) { EXPECT_TRUE(S_ISFIFO(mode_of(f + "/pipe"))); },
       {"pipe", "problem.txt"}},
      {"a directory",
       [&](const std::string &f) {
         ASSERT_EQ(mkdir((f + "/problem.txt").c_str(), 0700), 0);
         write(f + "/problem.txt/kept", "kept");
       },
       "problem.txt",
       -1,
       [&](const std::string &f) { EXPECT_EQ(read(f + "/problem.txt/kept"), "kept"); },
       {"problem.txt"}},
      // The null device itself where this may make one (root), else a link to /dev/null,
      // which a user without root could not replace even if the save tried.
      {"a device",
       [&](const std::string &f) {
         std::string node = f + "/problem.txt";
         if (mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
           device_made = 1;
         } else if (geteuid() != 0) {
           ASSERT_EQ(symlink("/dev/null", node.c_str()), 0);
         }
       },
       "problem.txt",
       -1,
       [&](const std::string &f) {
         EXPECT_TRUE(S_ISCHR(mode_of(device_made ? f + "/problem.txt" : "/dev/null")));
       },
       {"problem.txt"}},
      {"permission bits 0600 kept",
       [&](const std::string &f) {
         write(f + "/problem.txt", old);
         ASSERT_EQ(chmod((f + "/problem.txt").c_str(), 0600), 0);
       },
       "problem.txt",
       0,
       [&](const std::string &f) {
         EXPECT_EQ(mode_of(f + "/problem.txt"), mode_t(S_IFREG | 0600));
         EXPECT_EQ(read(f + "/problem.txt"), saved);
       },
       {"problem.txt"}},
      {"permission bits 0640 kept through a link",
       [&](const std::string &f) {
         write(f + "/real.txt", old);
         ASSERT_EQ(chmod((f + "/real.txt").c_str(), 0640), 0);
         ASSERT_EQ(symlink("real.txt", (f + "/problem.txt").c_str()), 0);
       },
       "problem.txt",
       0,
       [&](const std::string &f) {
         EXPECT_EQ(mode_of(f + "/real.txt"), mode_t(S_IFREG | 0640));
         EXPECT_EQ(read(f + "/real.txt"), saved);
       },
       {"problem.txt", "real.txt"}},
      {"a new file takes the process's mask (027 here)",
       [&](const std::string &) {},
       "problem.txt",
       0,
       [&](const std::string &f) {
         EXPECT_EQ(mode_of(f + "/problem.txt"), mode_t(S_IFREG | 0640));
       },
       {"problem.txt"}},
  };
  clear_board();
  set_digit(0, 0, 7);
  mode_t mask = umask(027);
  alarm(20);
  int n = 0;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    std::string f = path(("case" + std::to_string(n++)).c_str());
    ASSERT_EQ(mkdir(f.c_str(), 0700), 0);
    c.plant(f);
    if (strcmp(c.what, "a device") == 0 && !device_made && geteuid() == 0) {
      printf("no device node can be made here: the device case was left out\n");
      continue;
    }
    EXPECT_EQ(save_problem_to((f + "/" + c.target).c_str()), c.result);
    c.check(f);
    EXPECT_EQ(entries(f.substr(dir.size() + 1).c_str()), c.names);
  }
  alarm(0);
  umask(mask);
}

// Paths of any length: one that passed a fixed buffer of old works, one longer than the system
// takes fails cleanly.
TEST_F(ProblemFileTest, LongPathsAreSavedOrFailCleanly) {
  std::string folder = dir, relative;
  for (int i = 0; i < 15; i++) {  // 15 folders of 100 bytes: a path of over 1500 bytes
    std::string name(99, static_cast<char>('a' + i));
    folder += "/" + name;
    relative += (i ? "/" : "") + name;
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  }
  std::string target = folder + "/problem.txt";
  ASSERT_GT(target.size(), 1500u);
  set_digit(0, 0, 7);
  EXPECT_EQ(save_problem_to(target.c_str()), 0);
  EXPECT_EQ(read(target), seven_file());
  EXPECT_EQ(entries(relative.c_str()), std::vector<std::string>{"problem.txt"});

  std::string overlong = dir;
  while (overlong.size() < 5000) overlong += "/" + std::string(200, 'x');
  EXPECT_EQ(save_problem_to(overlong.c_str()), -1);
  EXPECT_EQ(save_result_text_to(overlong.c_str()), -1);
  std::string one_long_name = dir + "/" + std::string(5000, 'n');
  EXPECT_EQ(save_problem_to(one_long_name.c_str()), -1);
  EXPECT_EQ(entries(), std::vector<std::string>{std::string(99, 'a')});
}

// Runs a save in a child process without root's power to write anything: as the user nobody
// when the tests run as root, else as the user itself. The save's result, or 2 when the child
// went wrong.
int unprivileged_save(const std::string &target) {
  pid_t pid = fork();
  if (pid < 0) return 2;
  if (pid == 0) {
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
      _exit(2);
    _exit(save_problem_to(target.c_str()) == 0 ? 0 : 1);
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return 2;
  int code = WEXITSTATUS(status);
  return code == 0 ? 0 : code == 1 ? -1 : 2;
}

// A folder the user may not write and a file the user may not write: the save fails, the old
// file stays byte for byte with its mode, and nothing new is left.
TEST_F(ProblemFileTest, ReadOnlyFolderOrFileRefusesTheSave) {
  ASSERT_EQ(chmod(dir.c_str(), 0755), 0);  // the unprivileged child must reach its folders
  std::string ro = path("ro"), rw = path("rw");
  ASSERT_EQ(mkdir(ro.c_str(), 0755), 0);
  ASSERT_EQ(mkdir(rw.c_str(), 0755), 0);
  ASSERT_EQ(chmod(rw.c_str(), 0777), 0);
  write(ro + "/problem.txt", sample_file());
  write(rw + "/problem.txt", sample_file());
  ASSERT_EQ(chmod((ro + "/problem.txt").c_str(), 0644), 0);
  ASSERT_EQ(chmod((rw + "/problem.txt").c_str(), 0444), 0);
  ASSERT_EQ(chmod(ro.c_str(), 0555), 0);
  set_digit(0, 0, 7);

  EXPECT_EQ(unprivileged_save(ro + "/problem.txt"), -1);
  EXPECT_EQ(unprivileged_save(rw + "/problem.txt"), -1);
  for (const char *folder : {"ro", "rw"}) {
    EXPECT_EQ(read(path(folder) + "/problem.txt"), sample_file()) << folder;
    EXPECT_EQ(entries(folder), std::vector<std::string>{"problem.txt"}) << folder;
  }
  EXPECT_EQ(mode_of(rw + "/problem.txt"), mode_t(S_IFREG | 0444));
  ASSERT_EQ(chmod(ro.c_str(), 0700), 0);
}

TEST(ResultSeparator, IsNinePlusMinusPairsAndAPlus) {
  char buffer[64] = {};
  FILE *f = fmemopen(buffer, sizeof buffer - 1, "w");
  ASSERT_NE(f, nullptr);
  write_result_separator(f);
  fclose(f);
  EXPECT_STREQ(buffer, "+-+-+-+-+-+-+-+-+-+\n");
}

}  // namespace
