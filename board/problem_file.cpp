// Loading and saving "problem.txt" and exporting the board drawing "result.txt".
#include "problem_file.h"

#include <ctype.h>
#include <limits.h>

#include <string>

#include "board.h"
#include "problem_formats.h"
#include "save_file.h"
#include "save_system.h"

namespace {

// Where the loader's bytes come from: a file read in blocks, or a span of memory.
struct ByteSource {
  FILE *file;  // nullptr for bytes in memory
  const unsigned char *at;
  const unsigned char *end;
  size_t taken;  // bytes read from the file so far
  int too_long;  // the file went on past problem_file_limit
  unsigned char block[4096];
};

// The file's next block, never past the limit. 0 at the file's end or the limit.
int refill(ByteSource *s) {
  if (!s->file || s->too_long) return 0;
  if (s->taken >= problem_file_limit) {
    // One byte more tells a file that ends at the limit from one that goes on.
    if (fread(s->block, 1, 1, s->file) == 1) s->too_long = 1;
    return 0;
  }
  size_t room = sizeof s->block;
  if (room > problem_file_limit - s->taken) room = problem_file_limit - s->taken;
  size_t n = fread(s->block, 1, room, s->file);
  s->taken += n;
  s->at = s->block;
  s->end = s->block + n;
  return n > 0;
}

int next_byte(ByteSource *s) {
  if (s->at == s->end && !refill(s)) return EOF;
  return *s->at++;
}

// Puts back the byte just taken (never EOF); it is still in the block or the span.
void put_back(ByteSource *s) { s->at--; }

// Reads one decimal integer the way "%d" does (leading white space of any kind, an optional
// sign, at least one digit, stopping before the first non-digit), but a number that does not
// fit an int fails instead of being undefined. 1 on success, 0 on failure.
int scan_int(ByteSource *s, int *value) {
  int c = next_byte(s);
  while (c != EOF && isspace(c)) c = next_byte(s);
  int negative = 0;
  if (c == '+' || c == '-') {
    negative = c == '-';
    c = next_byte(s);
  }
  if (c == EOF || !isdigit(c)) {
    if (c != EOF) put_back(s);
    return 0;
  }
  // Accumulate as a negative number, whose range includes INT_MIN.
  long long n = 0;
  int overflow = 0;
  while (c != EOF && isdigit(c)) {
    if (!overflow) {
      n = n * 10 - (c - '0');
      if (n < static_cast<long long>(INT_MIN)) overflow = 1;
    }
    c = next_byte(s);
  }
  if (c != EOF) put_back(s);
  if (!negative) {
    if (n < -static_cast<long long>(INT_MAX)) overflow = 1;
    n = -n;
  }
  if (overflow) return 0;
  *value = static_cast<int>(n);
  return 1;
}

// Fills the (already emptied) board from the first 81 numbers of `s`, or, given `digits`,
// that array in row order in its place (zeros first). 0 or -1.
int load_numbers(ByteSource *s, int *digits = nullptr) {
  if (digits)
    for (int i = 0; i < 81; i++) digits[i] = 0;
  for (int y = 0; y < 9; y++) {
    for (int x = 0; x < 9; x++) {
      int value;
      // A value outside 0..9 would break the board's counters: as bad as no number. A number
      // cut off by the file's limit is no number either.
      if (!scan_int(s, &value) || value < 0 || value > 9 || s->too_long) return -1;
      if (digits) {
        digits[9 * y + x] = value;
      } else if (value != 0) {
        set_digit(x, y, value);
        set_origin(x, y, ORIGIN_GIVEN);
      }
    }
  }
  return 0;
}

// Where the own format failed: the problem of the one-line form or the grid in the text, 0;
// or -1 with the own format's cells left on the board.
int load_other_forms(const char *text, size_t length) {
  int digits[81];
  if (parse_problem_forms(text, length, digits, nullptr, 0) != 0) return -1;
  place_problem_digits(digits);
  return 0;
}

}  // namespace

int load_problem_from(const char *path) {
  clear_board();
  FILE *file = load_system_open(path);
  if (!file) return -1;
  ByteSource source;
  source.file = file;
  source.at = source.end = nullptr;
  source.taken = 0;
  source.too_long = 0;
  int result = load_numbers(&source);
  // A file that is not in the own format may be one of the other forms, read whole; if it is
  // neither, the cells the own format read stay, as they always have.
  if (result != 0 && fseek(file, 0, SEEK_SET) == 0) {
    std::string text(problem_file_limit, '\0');
    text.resize(fread(&text[0], 1, text.size(), file));
    // A line cut by the limit is not read: its cells would not be the file's.
    if (text.size() == problem_file_limit && fgetc(file) != EOF)
      text.resize(text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1);
    if (!ferror(file)) result = load_other_forms(text.data(), text.size());
  }
  fclose(file);
  return result;
}

namespace {

// Makes *source read text held in memory.
void set_text_source(ByteSource *source, const char *text, size_t length) {
  const unsigned char *bytes = reinterpret_cast<const unsigned char *>(text);
  source->file = nullptr;
  source->at = bytes;
  source->end = bytes + length;
  source->taken = 0;
  source->too_long = 0;
}

}  // namespace

int load_problem_from_text(const char *text, size_t length) {
  clear_board();
  ByteSource source;
  set_text_source(&source, text, length);
  if (load_numbers(&source) == 0) return 0;
  return load_other_forms(text, length);
}

int parse_problem(const char *text, size_t length, int digits[81]) {
  ByteSource source;
  set_text_source(&source, text, length);
  if (load_numbers(&source, digits) == 0) return 0;
  return parse_problem_forms(text, length, digits, nullptr, 0);
}

int load_problem() { return load_problem_from("problem.txt"); }

namespace {

// The text of "problem.txt": nine lines of "%d " nine times.
std::string problem_text() {
  std::string text;
  char number[16];
  for (int y = 0; y < 9; y++) {
    for (int x = 0; x < 9; x++) {
      snprintf(number, sizeof number, "%d ", get_digit(x, y));
      text += number;
    }
    text += "\n";
  }
  return text;
}

void append_separator(std::string *text) {
  for (int i = 0; i < 9; i++) *text += "+-";
  *text += "+\n";
}

// The text of "result.txt": 19 lines, a separator before each row and after the last.
std::string result_text() {
  std::string text;
  char cell[16];
  for (int y = 0; y < 9; y++) {
    append_separator(&text);
    for (int x = 0; x < 9; x++) {
      int d = get_digit(x, y);
      if (d > 0) {
        snprintf(cell, sizeof cell, "|%d", d);
        text += cell;
      } else {
        text += "| ";
      }
    }
    text += "|\n";
  }
  append_separator(&text);
  return text;
}

}  // namespace

int save_problem_to(const char *path) {
  std::string text = problem_text();
  return save_file(path, text.data(), text.size());
}

int save_problem() { return save_problem_to("problem.txt"); }

void write_result_separator(FILE *file) {
  std::string text;
  append_separator(&text);
  fputs(text.c_str(), file);
}

void write_result_drawing(FILE *file) { fputs(result_text().c_str(), file); }

int save_result_text_to(const char *path) {
  std::string text = result_text();
  return save_file(path, text.data(), text.size());
}

int save_result_text() { return save_result_text_to("result.txt"); }
