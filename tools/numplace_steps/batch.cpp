// The lines of a batch, in one process or in a worker: each line checked, solved from scratch
// and its result line written as the one-process batch prints it; a bad line reported and
// counted apart; the summary.
#include "batch.h"

#include <errno.h>
#include <stdarg.h>
#include <stdlib.h>
#include <string.h>

#include "board.h"
#include "driver.h"
#include "line_reader.h"
#include "rules.h"
#include "solver.h"

// Loads the digits into the shared board and presses for one step after another until the rules
// report solved or stuck. The final board and the rules' counters stay in place afterwards, so a
// caller must read them before the next problem is loaded.
int solve_problem(const int digits[81], int *steps) {
  load_digits(digits);
  rules_start();
  int result;
  do {
    result = rules_press();
  } while (result != STEP_SOLVED && result != STEP_STUCK);
  *steps = rules_step_count();
  return result;
}

// Returns room for n bytes after the text but does not advance size; the caller does so once it
// has written. The pointer holds only until the next reservation, since realloc may move the
// bytes. Room doubles until it fits: with 4000 of 4096 bytes used, asking for 5000 goes past 8192
// to 16384.
char *text_reserve(Text *t, size_t n) {
  if (t->room - t->size < n) {
    size_t room = t->room ? t->room : 4096;
    while (room - t->size < n) room *= 2;
    char *bytes = static_cast<char *>(realloc(t->bytes, room));
    if (!bytes) {
      fprintf(stderr, "numplace-steps: out of memory\n");
      _Exit(EXIT_BAD_INPUT);
    }
    t->bytes = bytes;
    t->room = room;
  }
  return t->bytes + t->size;
}

void text_append(Text *t, const char *bytes, size_t n) {
  if (n == 0) return;  // an empty text may have no bytes at all
  memcpy(text_reserve(t, n), bytes, n);
  t->size += n;
}

namespace {

// Appends what snprintf would write.
void text_printf(Text *t, const char *format, ...) {
  va_list args;
  va_start(args, format);
  // The first pass writes nothing and only measures. It uses up the argument list, which is why
  // the list is started again for the second pass.
  int n = vsnprintf(nullptr, 0, format, args);
  va_end(args);
  if (n < 0) return;
  // One byte more for the terminator that vsnprintf writes. It is not added to size, so the next
  // append overwrites it.
  char *at = text_reserve(t, static_cast<size_t>(n) + 1);
  va_start(args, format);
  vsnprintf(at, static_cast<size_t>(n) + 1, format, args);
  va_end(args);
  t->size += static_cast<size_t>(n);
}

}  // namespace

// Writes the decimal digits without a terminator and returns their count. They come out last
// first, 407 as 7, 0, 4, and are then reversed. Twenty places hold the largest 64-bit value, and
// the do loop makes zero print as one digit.
size_t put_number(char *at, uint64_t value) {
  char digits[20];
  size_t n = 0;
  do {
    digits[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0);
  for (size_t i = 0; i < n; i++) at[i] = digits[n - 1 - i];
  return n;
}

// Returns 0 for a blank line, which is not counted, 1 when digits holds a problem to solve, and -1
// for a bad line. Givens that break the rules bring a warning but still return 1. Messages go to
// err, leaving the caller to choose when they are printed.
int batch_line(const char *name, long long number, const char *line, size_t length, int digits[81],
               BatchCounts *counts, Text *err) {
  if (is_blank_line(line, length)) return 0;
  counts->problems++;
  if (parse_exchange_line(line, length, digits) == 0) {
    if (digits_break_rules(digits))
      text_printf(err,
                  "numplace-steps: %s:%lld: warning: the givens break the rules (a digit twice in "
                  "a row, column or block)\n",
                  name, number);
    return 1;
  }
  counts->bad++;
  text_printf(err, "numplace-steps: %s:%lld: not a problem of 81 characters\n", name, number);
  return -1;
}

void batch_input_failed(const char *name, long long number, int status, int error,
                        BatchCounts *counts) {
  // The failed read counts as one bad problem, so the summary ends with EXIT_BAD_INPUT even if
  // every earlier line was solved.
  counts->problems++;
  counts->bad++;
  if (status == LINE_TOO_LONG)
    fprintf(stderr, "numplace-steps: %s:%lld: no line end within %d bytes; reading stops\n", name,
            number, line_max_bytes);
  else
    fprintf(stderr, "numplace-steps: %s:%lld: cannot be read: %s\n", name, number, strerror(error));
}

void batch_result(Text *out, long long index, int result, int steps, const char *board,
                  BatchCounts *counts) {
  if (result == STEP_SOLVED)
    counts->solved++;
  else
    counts->stuck++;
  // "INDEX solved|stuck STEPS BOARD\n", written by hand: a worker writes one per problem. The
  // advanced rules add " RATING TECHNIQUE" before the line end.
  const int technique_bytes = 32;
  // Reserved once for the whole line, so that p stays valid; nothing may reserve from out again
  // until size is advanced at the end.
  char *at = text_reserve(out, 20 + 8 + 20 + 81 + 3 + 20 + technique_bytes);
  char *p = at;
  p += put_number(p, static_cast<uint64_t>(index));
  const char *word = result == STEP_SOLVED ? " solved " : " stuck ";
  size_t word_length = strlen(word);
  memcpy(p, word, word_length);
  p += word_length;
  p += put_number(p, static_cast<uint64_t>(steps));
  *p++ = ' ';
  memcpy(p, board, 81);
  p += 81;
  // The rating and the hardest technique come from the rules' current state, so this must run
  // before another problem is started.
  if (rules_advanced()) {
    *p++ = ' ';
    p += put_number(p, static_cast<uint64_t>(rules_rating()));
    *p++ = ' ';
    const char *id = rules_hardest() < 0 ? "-" : technique_info[rules_hardest()].id;
    // Cuts the name off at the space set aside for it.
    size_t id_length = strnlen(id, technique_bytes);
    memcpy(p, id, id_length);
    p += id_length;
  }
  *p++ = '\n';
  out->size += static_cast<size_t>(p - at);
}

// The index is the running problem count, so batch_line must have counted this line already. Bad
// lines count too: after one good and one bad line, the next problem is number 3.
void batch_solve(Text *out, const int digits[81], BatchCounts *counts) {
  int steps;
  int result = solve_problem(digits, &steps);
  char board[82];
  board_digits(board);
  batch_result(out, counts->problems, result, steps, board, counts);
}

int batch_summary(FILE *out, const BatchCounts *c, const char *name) {
  if (c->problems == 0) {
    check_output(out);
    fprintf(stderr, "numplace-steps: %s holds no problem\n", name);
    return EXIT_BAD_INPUT;
  }
  fprintf(out, "%lld problems: %lld solved, %lld stuck, %lld bad\n", c->problems, c->solved,
          c->stuck, c->bad);
  check_output(out);
  // A bad line outranks a stuck problem in the exit status, and EXIT_SOLVED needs every problem to
  // be solved.
  if (c->bad > 0) return EXIT_BAD_INPUT;
  return c->stuck == 0 ? EXIT_SOLVED : EXIT_STUCK;
}
