// Problem and result files: the accepted layouts, every way a load fails, exact saved text,
// and saves that fail without touching the file already there.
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
#include "save_file.h"

namespace {

const char *const sample_rows[9] = {
    "5 0 0 0 0 0 0 0 1 ", "0 0 7 0 0 0 4 0 0 ", "0 2 0 0 9 0 0 8 0 ",
    "0 0 0 3 0 0 0 0 0 ", "0 0 0 0 0 0 0 0 0 ", "0 0 0 0 0 0 0 0 6 ",
    "0 0 0 0 0 0 0 0 0 ", "0 0 0 0 0 0 0 0 0 ", "9 0 0 0 0 0 0 0 8 ",
};

std::string sample_file() {
  std::string text;
  for (const char *row : sample_rows) text += std::string(row) + "\n";
  return text;
}

const std::string sample_digits =
    "5.......1"
    "..7...4.."
    ".2..9..8."
    "...3....."
    "........."
    "........6"
    "........."
    "........."
    "9.......8";

class ProblemFileTest : public ::testing::Test {
 protected:
  std::string dir;

  void SetUp() override {
    char name[] = "/tmp/numplace-board-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir = name;
    clear_board();
  }
  void TearDown() override {
    chmod(dir.c_str(), 0700);
    std::string command = "rm -rf '" + dir + "'";
    ASSERT_EQ(system(command.c_str()), 0);
  }
  std::string path(const char *name) const { return dir + "/" + name; }

  void write(const std::string &file, const std::string &text) const {
    FILE *f = fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    fputs(text.c_str(), f);
    fclose(f);
  }
  std::string read(const std::string &file) const {
    std::string text;
    FILE *f = fopen(file.c_str(), "r");
    if (!f) return "<missing>";
    int c;
    while ((c = fgetc(f)) != EOF) text += char(c);
    fclose(f);
    return text;
  }
  // The names in the scratch folder, sorted: a save leaves nothing of its own behind.
  std::vector<std::string> entries(const char *folder = "") const {
    std::vector<std::string> names;
    DIR *d = opendir((dir + "/" + folder).c_str());
    if (!d) return names;
    while (struct dirent *e = readdir(d))
      if (strcmp(e->d_name, ".") != 0 && strcmp(e->d_name, "..") != 0) names.push_back(e->d_name);
    closedir(d);
    std::sort(names.begin(), names.end());
    return names;
  }
  int load_text(const std::string &text) {
    write(path("p.txt"), text);
    return load_problem_from(path("p.txt").c_str());
  }
};

TEST_F(ProblemFileTest, AnyWhiteSpaceSeparatesTheNumbers) {
  std::string nine_lines = sample_file();
  std::string one_line, one_per_line, mixed;
  for (char c : nine_lines) {
    one_line += c == '\n' ? ' ' : c;
    one_per_line += c == ' ' ? '\n' : c;
    mixed += c == ' '    ? std::string("\t \v")
             : c == '\n' ? std::string("\r\n\f")
                         : std::string(1, c);
  }
  for (const std::string &text :
       {nine_lines, one_line, one_per_line, mixed, std::string("\n\n") + one_per_line + "\n\n"}) {
    EXPECT_EQ(load_text(text), 0);
    EXPECT_EQ(board_digits(), sample_digits);
  }
}

TEST_F(ProblemFileTest, LoadedDigitsAreGivenAndEmptyCellsHaveNoOrigin) {
  ASSERT_EQ(load_text(sample_file()), 0);
  EXPECT_EQ(get_origin(0, 0), ORIGIN_GIVEN);
  EXPECT_EQ(get_origin(8, 8), ORIGIN_GIVEN);
  EXPECT_EQ(get_origin(1, 0), ORIGIN_NONE);
  EXPECT_EQ(filled_count(), 11);
  EXPECT_EQ(digit_count(8), 2);
}

TEST_F(ProblemFileTest, SignsAreAcceptedAndNumbersEndAtTheFirstNonDigit) {
  std::string text = "+5 -0";
  for (int i = 0; i < 79; i++) text += " 0";
  text += "x trailing text is never read";
  EXPECT_EQ(load_text(text), 0);
  EXPECT_EQ(get_digit(0, 0), 5);
  EXPECT_EQ(filled_count(), 1);
}

TEST_F(ProblemFileTest, OnlyTheFirst81NumbersAreRead) {
  std::string text = sample_file() + "1 2 3 4 5 6 7 8 9\n";
  EXPECT_EQ(load_text(text), 0);
  EXPECT_EQ(board_digits(), sample_digits);
}

TEST_F(ProblemFileTest, EightyNumbersFailWithTheCellsReadSoFar) {
  std::string text;
  for (int i = 0; i < 80; i++) text += "7 ";
  EXPECT_EQ(load_text(text), -1);
  EXPECT_EQ(filled_count(), 80);
  EXPECT_EQ(get_digit(7, 8), 7);
  EXPECT_EQ(get_digit(8, 8), 0);
  EXPECT_EQ(get_origin(7, 8), ORIGIN_GIVEN);
}

// Every bad token stops the load there: the cells before it stay, nothing after it is read.
TEST_F(ProblemFileTest, ABadTokenInRowThreeKeepsRowsZeroToTwo) {
  struct Case {
    const char *token;
    const char *why;
  } cases[] = {
      {"a", "a letter"},
      {"10", "a value above 9"},
      {"-1", "a negative value"},
      {"2147483648", "just above INT_MAX"},
      {"-2147483649", "just below INT_MIN"},
      {"99999999999999999999999", "far too large for any integer"},
      {"- 4", "a sign without digits"},
  };
  for (const Case &c : cases) {
    std::string text;
    for (int y = 0; y < 3; y++) text += std::string(sample_rows[y]) + "\n";
    text += std::string(c.token) + " 0 0 3 0 0 0 0 0\n";
    for (int y = 4; y < 9; y++) text += std::string(sample_rows[y]) + "\n";
    EXPECT_EQ(load_text(text), -1) << c.why;
    EXPECT_EQ(board_digits(), sample_digits.substr(0, 27) + std::string(54, '.')) << c.why;
  }
}

TEST_F(ProblemFileTest, AMissingFileFailsWithAnEmptyBoardAndNoHighlight) {
  ASSERT_EQ(load_text(sample_file()), 0);
  set_highlight(HIGHLIGHT_ROW, -1, -1, 3);
  EXPECT_EQ(load_problem_from(path("absent.txt").c_str()), -1);
  EXPECT_EQ(filled_count(), 0);
  EXPECT_EQ(board_digits(), std::string(81, '.'));
  EXPECT_EQ(get_highlight_kind(), HIGHLIGHT_NONE);
}

TEST_F(ProblemFileTest, EightyOneZerosLoadAnEmptyBoard) {
  std::string text;
  for (int i = 0; i < 81; i++) text += "0\n";
  EXPECT_EQ(load_text(text), 0);
  EXPECT_EQ(filled_count(), 0);
}

TEST_F(ProblemFileTest, EmptyBoardSavesAndExportsExactly) {
  ASSERT_EQ(save_problem_to(path("p.txt").c_str()), 0);
  std::string zeros;
  for (int y = 0; y < 9; y++) zeros += "0 0 0 0 0 0 0 0 0 \n";
  EXPECT_EQ(read(path("p.txt")), zeros);

  ASSERT_EQ(save_result_text_to(path("r.txt").c_str()), 0);
  std::string drawing;
  for (int y = 0; y < 9; y++) drawing += "+-+-+-+-+-+-+-+-+-+\n| | | | | | | | | |\n";
  drawing += "+-+-+-+-+-+-+-+-+-+\n";
  EXPECT_EQ(read(path("r.txt")), drawing);
}

TEST_F(ProblemFileTest, SavedProblemAndDrawingHoldEveryDigit) {
  ASSERT_EQ(load_text(sample_file()), 0);
  set_digit(1, 0, 3);
  set_origin(1, 0, ORIGIN_SOLVED);  // solver's digits are saved like given ones
  ASSERT_EQ(save_problem_to(path("out.txt").c_str()), 0);
  std::string expected = sample_file();
  expected[2] = '3';
  EXPECT_EQ(read(path("out.txt")), expected);

  ASSERT_EQ(save_result_text_to(path("r.txt").c_str()), 0);
  std::string drawing = read(path("r.txt"));
  EXPECT_EQ(drawing.substr(0, 60),
            "+-+-+-+-+-+-+-+-+-+\n"
            "|5|3| | | | | | |1|\n"
            "+-+-+-+-+-+-+-+-+-+\n");
  EXPECT_EQ(drawing.size(), 19u * 20u);
}

TEST_F(ProblemFileTest, ASolvedBoardRoundTripsWithEveryDigitGiven) {
  const char *solved =
      "534678912672195348198342567859761423426853791713924856"
      "961537284287419635345286179";
  for (int i = 0; i < 81; i++) {
    set_digit(i % 9, i / 9, solved[i] - '0');
    set_origin(i % 9, i / 9, ORIGIN_SOLVED);
  }
  ASSERT_EQ(save_problem_to(path("p.txt").c_str()), 0);
  ASSERT_EQ(load_problem_from(path("p.txt").c_str()), 0);
  EXPECT_EQ(board_digits(), solved);
  for (int i = 0; i < 81; i++) EXPECT_EQ(get_origin(i % 9, i / 9), ORIGIN_GIVEN);
}

TEST_F(ProblemFileTest, FixedNamesAreInTheWorkingDirectory) {
  char previous[4096];
  ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
  ASSERT_EQ(chdir(dir.c_str()), 0);
  set_digit(0, 0, 5);
  int saved = save_problem();
  int exported = save_result_text();
  clear_board();
  int loaded = load_problem();
  ASSERT_EQ(chdir(previous), 0);
  EXPECT_EQ(saved, 0);
  EXPECT_EQ(exported, 0);
  EXPECT_EQ(loaded, 0);
  EXPECT_EQ(get_digit(0, 0), 5);
  EXPECT_EQ(read(path("result.txt")).substr(20, 20), "|5| | | | | | | | |\n");
}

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

// A save that cannot create its new file fails and keeps the old file; a directory planted
// at the name the new file once had is left alone and does not stop the save.
TEST_F(ProblemFileTest, ASaveThatCannotCreateItsFileKeepsTheOldFile) {
  std::string target = path("problem.txt");
  write(target, sample_file());
  ASSERT_EQ(mkdir((target + ".tmp").c_str(), 0700), 0);
  EXPECT_EQ(save_problem_to(target.c_str()), 0);
  EXPECT_EQ(read(target).substr(0, 18), "0 0 0 0 0 0 0 0 0 ");
  EXPECT_EQ(entries(), (std::vector<std::string>{"problem.txt", "problem.txt.tmp"}));
  EXPECT_EQ(save_problem_to(path("no/such/dir/problem.txt").c_str()), -1);
  EXPECT_EQ(save_problem_to(path("problem.txt/below").c_str()), -1);  // a file as a folder
  EXPECT_EQ(save_problem_to(""), -1);
  EXPECT_EQ(entries(), (std::vector<std::string>{"problem.txt", "problem.txt.tmp"}));
}

TEST_F(ProblemFileTest, ASuccessfulSaveLeavesNoTemporaryFile) {
  std::string target = path("problem.txt");
  write(target, "old");
  ASSERT_EQ(save_problem_to(target.c_str()), 0);
  EXPECT_EQ(entries(), std::vector<std::string>{"problem.txt"});
  EXPECT_EQ(read(target).substr(0, 18), "0 0 0 0 0 0 0 0 0 ");
}

std::string link_text(const std::string &file) {
  char text[4096];
  ssize_t n = readlink(file.c_str(), text, sizeof text);
  return n < 0 ? "<no link>" : std::string(text, size_t(n));
}

mode_t mode_of(const std::string &file) {
  struct stat st;
  return lstat(file.c_str(), &st) == 0 ? st.st_mode : 0;
}

// The board that the hostile cases save: 7 in the top-left corner.
std::string seven_file() {
  std::string text = "7 0 0 0 0 0 0 0 0 \n";
  for (int y = 1; y < 9; y++) text += "0 0 0 0 0 0 0 0 0 \n";
  return text;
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
    std::string name(99, char('a' + i));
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
