// The problem loader over arbitrary bytes: whatever it reads, the board keeps digits 0..9 with
// counters that match them; a loaded board saved in problem.txt's form loads back the same;
// loading from memory and from a file give the same board and result (a file is read only as
// far as problem_file_limit: past it, a load that needs more fails).
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include "board.h"
#include "fuzz_check.h"
#include "problem_file.h"

namespace {

// The digits in row order, after checking every cell and counter against them.
void checked_board(int digits[81]) {
  int filled = 0, per_digit[10] = {0};
  for (int i = 0; i < 81; i++) {
    int x = i % 9, y = i / 9;
    int d = get_digit(x, y);
    FUZZ_CHECK(d >= 0 && d <= 9);
    FUZZ_CHECK(get_origin(x, y) == (d ? ORIGIN_GIVEN : ORIGIN_NONE));
    FUZZ_CHECK(get_mark(x, y) == MARK_NONE);
    digits[i] = d;
    filled += d != 0;
    per_digit[d]++;
  }
  FUZZ_CHECK(filled_count() == filled);
  for (int d = 1; d <= 9; d++) FUZZ_CHECK(digit_count(d) == per_digit[d]);
  for (int k = 0; k < 9; k++) {
    int row = 0, column = 0, block = 0;
    for (int j = 0; j < 9; j++) {
      row += digits[k * 9 + j] != 0;
      column += digits[j * 9 + k] != 0;
      block += digits[((k / 3) * 3 + j / 3) * 9 + (k % 3) * 3 + j % 3] != 0;
    }
    FUZZ_CHECK(row_count(k) == row);
    FUZZ_CHECK(column_count(k) == column);
    FUZZ_CHECK(block_count(k) == block);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  int result = load_problem_from_text(reinterpret_cast<const char *>(data), size);
  FUZZ_CHECK(result == 0 || result == -1);
  int digits[81];
  checked_board(digits);

  // The same bytes as a file.
  int fd = fuzz_memory_file(data, size);
  char path[64];
  snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
  int from_file = load_problem_from(path);
  close(fd);
  int again[81];
  checked_board(again);
  if (size <= problem_file_limit || from_file == 0) {
    FUZZ_CHECK(from_file == result);
    FUZZ_CHECK(memcmp(digits, again, sizeof digits) == 0);
  }

  if (result == 0) {
    // Saved as save_problem writes it, the board loads back the same.
    char text[9 * 19 + 1];
    size_t n = 0;
    for (int i = 0; i < 81; i++) {
      n += static_cast<size_t>(snprintf(text + n, sizeof text - n, "%d ", digits[i]));
      if (i % 9 == 8) text[n++] = '\n';
    }
    FUZZ_CHECK(load_problem_from_text(text, n) == 0);
    checked_board(again);
    FUZZ_CHECK(memcmp(digits, again, sizeof digits) == 0);
  }
  return 0;
}
