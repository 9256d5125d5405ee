// Loading and saving "problem.txt" and exporting the board drawing "result.txt".
#include "problem_file.h"

#include <ctype.h>
#include <limits.h>

#include "board.h"
#include "save_file.h"

// Where the loader's bytes come from: an open file, or a span of memory.
struct ByteSource {
  FILE *file;
  const unsigned char *at;
  const unsigned char *end;
};

static int next_byte(ByteSource *s) {
  if (s->file) return fgetc(s->file);
  return s->at < s->end ? *s->at++ : EOF;
}

// Puts back the byte just taken (never EOF).
static void put_back(ByteSource *s, int c) {
  if (s->file)
    ungetc(c, s->file);
  else
    s->at--;
}

// Reads one decimal integer the way "%d" does (leading white space of any kind, an optional
// sign, at least one digit, stopping before the first non-digit), but a number that does not
// fit an int fails instead of being undefined. 1 on success, 0 on failure.
static int scan_int(ByteSource *s, int *value) {
  int c = next_byte(s);
  while (c != EOF && isspace(c)) c = next_byte(s);
  int negative = 0;
  if (c == '+' || c == '-') {
    negative = c == '-';
    c = next_byte(s);
  }
  if (c == EOF || !isdigit(c)) {
    if (c != EOF) put_back(s, c);
    return 0;
  }
  // Accumulate as a negative number, whose range includes INT_MIN.
  long long n = 0;
  int overflow = 0;
  while (c != EOF && isdigit(c)) {
    if (!overflow) {
      n = n * 10 - (c - '0');
      if (n < (long long)INT_MIN) overflow = 1;
    }
    c = next_byte(s);
  }
  if (c != EOF) put_back(s, c);
  if (!negative) {
    if (n < -(long long)INT_MAX) overflow = 1;
    n = -n;
  }
  if (overflow) return 0;
  *value = (int)n;
  return 1;
}

// Fills the (already emptied) board from the first 81 numbers of `s`. 0 or -1.
static int load_numbers(ByteSource *s) {
  for (int y = 0; y < 9; y++) {
    for (int x = 0; x < 9; x++) {
      int value;
      // A value outside 0..9 would break the board's counters: as bad as no number.
      if (!scan_int(s, &value) || value < 0 || value > 9) return -1;
      if (value != 0) {
        set_digit(x, y, value);
        set_origin(x, y, ORIGIN_GIVEN);
      }
    }
  }
  return 0;
}

int load_problem_from(const char *path) {
  clear_board();
  FILE *file = fopen(path, "r");
  if (!file) return -1;
  ByteSource source = {file, nullptr, nullptr};
  int result = load_numbers(&source);
  fclose(file);
  return result;
}

int load_problem_from_text(const char *text, size_t length) {
  clear_board();
  const unsigned char *bytes = (const unsigned char *)text;
  ByteSource source = {nullptr, bytes, bytes + length};
  return load_numbers(&source);
}

int load_problem() { return load_problem_from("problem.txt"); }

int save_problem_to(const char *path) {
  SaveFile save;
  if (save_file_open(&save, path) != 0) return -1;
  for (int y = 0; y < 9; y++) {
    for (int x = 0; x < 9; x++) fprintf(save.file, "%d ", get_digit(x, y));
    fprintf(save.file, "\n");
  }
  return save_file_commit(&save);
}

int save_problem() { return save_problem_to("problem.txt"); }

void write_result_separator(FILE *file) {
  for (int i = 0; i < 9; i++) fprintf(file, "+-");
  fprintf(file, "+\n");
}

void write_result_drawing(FILE *file) {
  for (int y = 0; y < 9; y++) {
    write_result_separator(file);
    for (int x = 0; x < 9; x++) {
      int d = get_digit(x, y);
      if (d > 0)
        fprintf(file, "|%d", d);
      else
        fprintf(file, "| ");
    }
    fprintf(file, "|\n");
  }
  write_result_separator(file);
}

int save_result_text_to(const char *path) {
  SaveFile save;
  if (save_file_open(&save, path) != 0) return -1;
  write_result_drawing(save.file);
  return save_file_commit(&save);
}

int save_result_text() { return save_result_text_to("result.txt"); }
