// Problem and result files: the accepted layouts, every way a load fails, exact saved text,
// and saves that fail without touching the file already there. The cases that need POSIX
// links, devices, permissions or processes are in problem_file_posix_test.cpp.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
#ifdef _WIN32
#include <io.h>
#else
#include <sys/file.h>
#endif

#include <algorithm>
#include <string>
#include <vector>

#include "board.h"
#include "board_text.h"
#include "problem_file.h"
#include "problem_file_fixture.h"
#include "save_file.h"
#include "scratch_dir.h"

namespace {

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

// A save that cannot create its new file fails and keeps the old file; a directory planted
// at the name the new file once had is left alone and does not stop the save.
TEST_F(ProblemFileTest, ASaveThatCannotCreateItsFileKeepsTheOldFile) {
  std::string target = path("problem.txt");
  write(target, sample_file());
  ASSERT_EQ(make_dir(target + ".tmp"), 0);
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

// A stream that refuses every write (opened for reading) stands in for a disk that fails.
TEST_F(ProblemFileTest, AStreamThatRefusesWritesReportsFailureAndKeepsTheOldFile) {
  std::string target = path("problem.txt");
  write(target, sample_file());
  set_digit(4, 4, 1);
  FILE *refusing = fopen(target.c_str(), "r");
  ASSERT_NE(refusing, nullptr);
  save_file_use_stream_for_testing(refusing);
  EXPECT_EQ(save_problem_to(target.c_str()), -1);
  EXPECT_EQ(read(target), sample_file());
}

// Both files are text: their lines end as the system's text files do (CR LF on Windows), the
// same bytes that the C library writes in text mode for the expected text.
TEST_F(ProblemFileTest, SavedFilesHaveTheSystemsLineEnds) {
  set_digit(0, 0, 7);
  ASSERT_EQ(save_problem_to(path("problem.txt").c_str()), 0);
  ASSERT_EQ(save_result_text_to(path("result.txt").c_str()), 0);
  write(path("expected.txt"), seven_file());
  EXPECT_EQ(read_bytes(path("problem.txt")), read_bytes(path("expected.txt")));
  std::string result = read(path("result.txt"));
  write(path("expected.txt"), result);
  EXPECT_EQ(read_bytes(path("result.txt")), read_bytes(path("expected.txt")));
}

// Holds `file` as a running save holds its new file (POSIX: an flock; Windows: open for
// writing). The descriptor, for release().
int hold_as_a_save_does(const std::string &file) {
#ifdef _WIN32
  return _open(file.c_str(), _O_WRONLY);
#else
  int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  return fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0 ? fd : -1;
#endif
}

// A save first removes the temporary files that killed saves left in its folder, of any file:
// only regular files named as a save names them (and, on POSIX, of this user), and none that a
// running save holds.
TEST_F(ProblemFileTest, TemporaryFilesOfKilledSavesAreRemovedByTheNextSave) {
  struct Entry {
    const char *name;
    const char *kind;  // "file", "held", "folder", "link", "other user's"
    bool removed;
  } planted[] = {
      {".problem.txt.numplace-Ab3dE9", "file", true},
      {".result.txt.numplace-Zz9Yy8", "file", true},
      {".notes.txt.numplace-000000", "file", true},
      {".problem.txt.numplace-Live01", "held", false},
      {".problem.txt.numplace-abc", "file", false},
      {".problem.txt.numplace-abc!ef", "file", false},
      {"problem.txt.numplace-abcdef", "file", false},
      {".problem.txt.tmp", "file", false},
      {".problem.txt.numplace-Folder", "folder", false},
#ifndef _WIN32
      {".problem.txt.numplace-Link00", "link", false},
      {".problem.txt.numplace-Other1", "other user's", false},
#endif
  };
  write(path("problem.txt"), sample_file());
  write(path("victim"), "victim");
  int held = -1;
  std::vector<std::string> kept = {"problem.txt", "victim"};
  for (const Entry &e : planted) {
    std::string p = path(e.name);
    if (strcmp(e.kind, "folder") == 0) {
      ASSERT_EQ(make_dir(p), 0);
#ifndef _WIN32
    } else if (strcmp(e.kind, "link") == 0) {
      ASSERT_EQ(symlink("victim", p.c_str()), 0);
    } else if (strcmp(e.kind, "other user's") == 0) {
      if (geteuid() != 0) continue;  // only root can give a file away
      write(p, "theirs");
      ASSERT_EQ(chown(p.c_str(), 65534, 65534), 0);
#endif
    } else {
      write(p, "half a save");
    }
    if (strcmp(e.kind, "held") == 0) {
      held = hold_as_a_save_does(p);
      ASSERT_GE(held, 0);
    }
    if (!e.removed) kept.push_back(e.name);
  }
  std::sort(kept.begin(), kept.end());
  set_digit(0, 0, 7);
  EXPECT_EQ(save_problem_to(path("problem.txt").c_str()), 0);
  EXPECT_EQ(entries(), kept);
  EXPECT_EQ(read(path("problem.txt")), seven_file());
  EXPECT_EQ(read(path("victim")), "victim");
  close(held);
}

}  // namespace
