// Reading a problem: the problem.txt format through the board's loader, the one-line exchange
// format of puzzle collections (81 characters, 0 or '.' for an empty cell), or the nine-line
// grid. The input is read once, line by line, and the format is decided from what was read.
#include "driver.h"

#include <stdio.h>
#include <string.h>

#include "board.h"
#include "line_reader.h"
#include "problem_file.h"
#include "problem_formats.h"

namespace {

int is_blank(char c) { return c == ' ' || c == '\t'; }

int is_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Words separated by white space in line[0..n).
int count_words(const char *line, size_t n) {
  int words = 0;
  for (size_t i = 0; i < n; i++)
    if (!is_space(line[i]) && (i == 0 || is_space(line[i - 1]))) words++;
  return words;
}

}  // namespace

int parse_exchange_line(const char *line, size_t length, int digits[81]) {
  size_t begin = 0;
  while (begin < length && is_blank(line[begin])) begin++;
  while (length > begin && (is_blank(line[length - 1]) || line[length - 1] == '\r')) length--;
  if (length - begin != 81) return -1;
  for (int i = 0; i < 81; i++) {
    char c = line[begin + i];
    if (c == '.')
      digits[i] = 0;
    else if (c >= '0' && c <= '9')
      digits[i] = c - '0';
    else
      return -1;
  }
  return 0;
}

int is_blank_line(const char *line, size_t length) {
  for (size_t i = 0; i < length; i++)
    if (!is_blank(line[i]) && line[i] != '\r') return 0;
  return 1;
}

void load_digits(const int digits[81]) { place_problem_digits(digits); }

namespace {

char form_error[96];

// 1 when every word of the line is a number of one digit, with or without a sign: a line of the
// own format, whose failure is told as it always was, without a reason of the other forms.
int numbers_only(const char *line, size_t n) {
  size_t i = 0;
  for (;;) {
    while (i < n && is_space(line[i])) i++;
    if (i == n) return 1;
    if (line[i] == '+' || line[i] == '-') i++;
    if (i == n || line[i] < '0' || line[i] > '9') return 0;
    i++;
    if (i < n && !is_space(line[i])) return 0;
  }
}

}  // namespace

const char *problem_form_error() { return form_error; }

int load_from_fd(int fd, int *read_error) {
  static LineReader reader;
  line_reader_init(&reader, fd);
  *read_error = 0;
  form_error[0] = '\0';
  const char *line;
  size_t n;
  int status;
  FormReader forms;
  form_reader_init(&forms);
  while ((status = line_reader_get(&reader, &line, &n)) == LINE_OK && is_blank_line(line, n))
    form_reader_line(&forms, line, n);
  if (status == LINE_ERROR) *read_error = reader.error;
  if (status != LINE_OK) return status == LINE_ERROR ? -1 : -2;
  int digits[81];
  if (parse_exchange_line(line, n, digits) == 0) {
    load_digits(digits);
    return 0;
  }
  int own_format = numbers_only(line, n);

  // The own format: the first 81 numbers decide, and every number is at least one word, so the
  // lines that hold the first 81 words are all the loader needs. Past those nothing is read.
  // A line without words is white space to the loader: the line end kept after the previous
  // line already parts the words, so it is not kept at all. At most 81 lines are kept, then.
  // The same lines go to the other forms' reader, in case the loader refuses them.
  static char text[81 * (line_max_bytes + 1)];
  size_t used = 0;
  int words = 0;
  for (;;) {
    form_reader_line(&forms, line, n);
    int line_words = count_words(line, n);
    if (line_words > 0) {
      if (used + n + 1 > sizeof text) break;  // never: each line kept brings a word
      memcpy(text + used, line, n);
      used += n;
      text[used++] = '\n';
      words += line_words;
      if (words >= 81) break;
    }
    status = line_reader_get(&reader, &line, &n);
    if (status == LINE_ERROR) {
      *read_error = reader.error;
      return -1;
    }
    if (status != LINE_OK) break;  // the end, or a line too long: the loader judges what came
  }
  if (load_problem_from_text(text, used) == 0) return 0;

  // A grid goes on past the lines the loader took: read on until the grid is decided.
  if (status == LINE_OK) {
    while (forms.state == FORM_MORE) {
      status = line_reader_get(&reader, &line, &n);
      if (status == LINE_ERROR) {
        *read_error = reader.error;
        return -1;
      }
      if (status != LINE_OK) break;
      form_reader_line(&forms, line, n);
    }
  }
  if (status == LINE_TOO_LONG && forms.state == FORM_MORE) {
    snprintf(forms.why, sizeof forms.why, "line %lld: longer than %d bytes", reader.number + 1,
             line_max_bytes);
    forms.state = FORM_FAILED;
  }
  if (form_reader_end(&forms) == FORM_DONE) {
    load_digits(forms.digits);
    return 0;
  }
  if (!own_format) snprintf(form_error, sizeof form_error, "%s", forms.why);
  return -2;
}

int digits_break_rules(const int digits[81]) {
  // For each digit, bit sets of the rows, columns and blocks that already hold it.
  int rows[10] = {0}, columns[10] = {0}, blocks[10] = {0};
  for (int i = 0; i < 81; i++) {
    int d = digits[i];
    if (d < 1 || d > 9) continue;
    int row = 1 << (i / 9), column = 1 << (i % 9), block = 1 << ((i / 27) * 3 + (i % 9) / 3);
    if ((rows[d] & row) || (columns[d] & column) || (blocks[d] & block)) return 1;
    rows[d] |= row;
    columns[d] |= column;
    blocks[d] |= block;
  }
  return 0;
}

int board_breaks_rules() {
  int digits[81];
  for (int i = 0; i < 81; i++) digits[i] = get_digit(i % 9, i / 9);
  return digits_break_rules(digits);
}
