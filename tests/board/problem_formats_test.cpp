// The other problem forms: the one-line form and the nine-line grid, good and bad, each bad
// one with its reason; and the problem file's loader, which reads its own format exactly as
// before and falls back to the other forms only for a file that fails it.
#include <gtest/gtest.h>

#include <string>

#include "board.h"
#include "board_text.h"
#include "problem_file_fixture.h"
#include "problem_formats.h"

namespace {

const std::string line =
    ".....5...1...347...3.9..25..1.....26.2...94.5..6...9.1..47..3..3.2.4..97.........";

// The same problem as a generator prints it readable and compact.
const std::string readable =
    " . . . | . . 5 | . . .\n"
    " 1 . . | . 3 4 | 7 . .\n"
    " . 3 . | 9 . . | 2 5 .\n"
    "-------|-------|-------\n"
    " . 1 . | . . . | . 2 6\n"
    " . 2 . | . . 9 | 4 . 5\n"
    " . . 6 | . . . | 9 . 1\n"
    "-------|-------|-------\n"
    " . . 4 | 7 . . | 3 . .\n"
    " 3 . 2 | . 4 . | . 9 7\n"
    " . . . | . . . | . . .\n";
const std::string compact =
    ".....5...\n1...347..\n.3.9..25.\n.1.....26\n.2...94.5\n..6...9.1\n..47..3..\n3.2.4..97\n"
    ".........\n";

std::string with_zeros(std::string text) {
  for (char &c : text)
    if (c == '.') c = '0';
  return text;
}

std::string digits_text(const int digits[81]) {
  std::string text;
  for (int i = 0; i < 81; i++) text += digits[i] ? static_cast<char>('0' + digits[i]) : '.';
  return text;
}

TEST(ProblemForms, GoodInputsGiveTheirProblem) {
  std::string boxed = "+-------+-------+-------+\n";
  for (int r = 0; r < 9; r++) {
    boxed += "| ";
    for (int c = 0; c < 9; c++) boxed += line.substr(9 * r + c, 1) + (c % 3 == 2 ? " | " : " ");
    boxed += "\n";
    if (r % 3 == 2) boxed += "+-------+-------+-------+\n\n";
  }
  struct Case {
    const char *what;
    std::string text;
  } cases[] = {
      {"the one-line form", line},
      {"the one-line form with 0 and a line end", with_zeros(line) + "\n"},
      {"blanks, a CR LF and blank lines around it", "\n  \n\t" + line + " \r\n\n"},
      {"a byte order mark first", "\xEF\xBB\xBF" + line + "\n"},
      {"the first of a collection", line + "\n" + std::string(81, '1') + "\nnot read\n"},
      {"a readable grid", readable},
      {"a compact grid with CR LF ends",
       [] {
         std::string t;
         for (char c : compact) t += c == '\n' ? std::string("\r\n") : std::string(1, c);
         return t;
       }()},
      {"a compact grid of zeros, no last line end", with_zeros(compact.substr(0, 89))},
      {"a boxed grid with blank lines and text after it", boxed + "solved in 3 steps\n"},
      {"a compact grid with bars between its blocks",
       [] {
         std::string t;
         for (int r = 0; r < 9; r++)
           t += line.substr(9 * r, 3) + " | " + line.substr(9 * r + 3, 3) + "|" +
                line.substr(9 * r + 6, 3) + "\n";
         return t;
       }()},
  };
  for (const Case &c : cases) {
    int digits[81];
    char why[96] = "untouched";
    ASSERT_EQ(parse_problem_forms(c.text.data(), c.text.size(), digits, why, sizeof why), 0)
        << c.what << ": " << why;
    EXPECT_EQ(digits_text(digits), line) << c.what;
  }
}

TEST(ProblemForms, BadInputsSayWhichLineAndWhy) {
  std::string bad_row = compact;
  bad_row.replace(10 * 3 + 4, 1, "");  // row 4 loses a cell
  std::string letter = readable;
  letter[23 + 6] = 'x';  // line 2, column 7
  struct Case {
    const char *what;
    std::string text;
    const char *why;
  } cases[] = {
      {"empty", "", "no cells"},
      {"blank lines and rules only", "\n \n---+---\n", "no cells"},
      {"80 characters", line.substr(1), "line 1: 80 cells, not 81 (or 9 in each of nine rows)"},
      {"82 characters", line + "1", "line 1: 82 cells, not 81 (or 9 in each of nine rows)"},
      {"a letter in the one-line form", "\n" + line.substr(0, 40) + "a" + line.substr(41),
       "line 2, column 41: 'a' is no digit, 0 or '.'"},
      {"a letter in a grid", letter, "line 2, column 7: 'x' is no digit, 0 or '.'"},
      {"a byte above ASCII", "12\xE3" + line.substr(3),
       "line 1, column 3: byte 0xE3 is no digit, 0 or '.'"},
      {"a row of eight", bad_row, "line 4: 8 cells, not 9 (row 4 of the grid)"},
      {"a row of ten after the first", compact.substr(0, 10) + "1234567890\n",
       "line 2: 10 cells, not 9 (row 2 of the grid)"},
      {"eight rows", compact.substr(0, 80), "8 rows of cells, not 9"},
      {"the own format's numbers", "10 0 0\n",
       "line 1: cells both side by side and parted by blanks"},
      {"a row with a number too large",
       compact.substr(0, 20) + "10 0 3 0 0 0 0 0\n" + compact.substr(30),
       "line 3: cells both side by side and parted by blanks"},
      {"a sign in a row", compact.substr(0, 30) + "-1.....26\n" + compact.substr(40),
       "line 4, column 1: '-' is no digit, 0 or '.'"},
  };
  for (const Case &c : cases) {
    int digits[81];
    char why[96] = "";
    EXPECT_EQ(parse_problem_forms(c.text.data(), c.text.size(), digits, why, sizeof why), -1)
        << c.what;
    EXPECT_STREQ(why, c.why) << c.what;
  }
}

// The reader stops at the line that decides: a stream need not be read further.
TEST(ProblemForms, TheLineThatDecidesEndsTheRead) {
  FormReader r;
  form_reader_init(&r);
  EXPECT_EQ(form_reader_line(&r, "", 0), FORM_MORE);
  EXPECT_EQ(form_reader_line(&r, line.data(), line.size()), FORM_DONE);
  EXPECT_EQ(form_reader_line(&r, "x", 1), FORM_DONE);
  EXPECT_EQ(r.line, 2);

  form_reader_init(&r);
  for (int row = 0; row < 8; row++) EXPECT_EQ(form_reader_line(&r, "123456789", 9), FORM_MORE);
  EXPECT_EQ(form_reader_line(&r, "12345678?", 9), FORM_FAILED);
  EXPECT_STREQ(r.why, "line 9, column 9: '?' is no digit, 0 or '.'");
  EXPECT_EQ(form_reader_end(&r), FORM_FAILED);
}

TEST_F(ProblemFileTest, TheOtherFormsLoadWholeAsGivens) {
  for (const std::string &text : {line + "\n", readable, compact}) {
    set_digit(4, 4, 9);  // an edit before the load goes
    ASSERT_EQ(load_text(text), 0);
    EXPECT_EQ(board_digits(), line);
    EXPECT_EQ(get_origin(5, 0), ORIGIN_GIVEN);
    EXPECT_EQ(get_origin(0, 0), ORIGIN_NONE);
    EXPECT_EQ(filled_count(), 27);
    EXPECT_EQ(digit_count(9), 4);
  }
}

// A file the own format reads completely is read by it alone, also when it would be a grid or
// a line of the other forms too: 81 numbers on one line, or rows of single digits.
TEST_F(ProblemFileTest, TheOwnFormatWinsWhereItReadsCompletely) {
  std::string spaced;
  for (char c : with_zeros(line)) spaced += std::string(1, c) + " ";
  std::string own_then_grid = sample_file() + readable;
  for (const std::string &text : {spaced, own_then_grid}) {
    ASSERT_EQ(load_text(text), 0);
    EXPECT_EQ(board_digits(), text == spaced ? line : sample_digits);
  }
  // Nine rows of nine digits without spaces are nine numbers too large for a cell: a grid.
  ASSERT_EQ(load_text(with_zeros(compact)), 0);
  EXPECT_EQ(board_digits(), line);
}

// Neither form: the own format's partial board stays, as it always has.
TEST_F(ProblemFileTest, AFileOfNoFormKeepsTheOwnFormatsCells) {
  std::string text = sample_file().substr(0, 2 * 9 * 3) + "x\n" + readable;
  EXPECT_EQ(load_text(text), -1);
  EXPECT_EQ(board_digits(), sample_digits.substr(0, 27) + std::string(54, '.'));
  EXPECT_EQ(load_text(readable.substr(0, 100)), -1);
  EXPECT_EQ(filled_count(), 0);  // " . . ." is no number: nothing was read
}

}  // namespace
