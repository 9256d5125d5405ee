// Problem and result files: the accepted layouts, every way a load fails, exact saved text,
// and saves that fail without touching the file already there.
#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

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

// A directory where the temporary file should go cannot be opened for writing, root or not.
TEST_F(ProblemFileTest, ASaveThatCannotCreateItsFileKeepsTheOldFile) {
  std::string target = path("problem.txt");
  write(target, sample_file());
  ASSERT_EQ(mkdir((target + ".tmp").c_str(), 0700), 0);
  EXPECT_EQ(save_problem_to(target.c_str()), -1);
  EXPECT_EQ(read(target), sample_file());
  EXPECT_EQ(save_problem_to(path("no/such/dir/problem.txt").c_str()), -1);
}

// Renaming a file over a directory fails, root or not: the temporary file must not linger.
TEST_F(ProblemFileTest, AFailedRenameRemovesTheTemporaryFile) {
  std::string target = path("taken");
  ASSERT_EQ(mkdir(target.c_str(), 0700), 0);
  EXPECT_EQ(save_result_text_to(target.c_str()), -1);
  EXPECT_EQ(read(target + ".tmp"), "<missing>");
}

TEST_F(ProblemFileTest, ASuccessfulSaveLeavesNoTemporaryFile) {
  std::string target = path("problem.txt");
  write(target, "old");
  ASSERT_EQ(save_problem_to(target.c_str()), 0);
  EXPECT_EQ(read(target + ".tmp"), "<missing>");
  EXPECT_EQ(read(target).substr(0, 18), "0 0 0 0 0 0 0 0 0 ");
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
