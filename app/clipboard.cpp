// Paste and copy: a problem from the clipboard's text, loaded as "読込" loads a file, and the
// board to the clipboard as one line of 81 characters.
#include <string>

#include "app.h"
#include "board.h"
#include "history.h"
#include "pictora.h"
#include "problem_file.h"
#include "problem_formats.h"
#include "solver.h"
#include "status.h"

int paste_problem() {
  int length = clipboard_text(nullptr, 0);
  int digits[81];
  int found = -1;
  if (length >= 0) {
    // No more than a problem file's load reads; a line cut there is left out, as there.
    int limit = static_cast<int>(problem_file_limit);
    std::string text(static_cast<size_t>(length < limit ? length : limit) + 1, '\0');
    int got = clipboard_text(&text[0], static_cast<int>(text.size()));
    if (got >= 0) {
      text.resize(got < static_cast<int>(text.size()) - 1 ? static_cast<size_t>(got)
                                                          : text.size() - 1);
      if (got > limit) text.resize(text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n'));
      found = parse_problem(text.data(), text.size(), digits);
    }
  }
  if (found != 0) {
    set_status("貼り付け失敗");  // the board stays as it was
    return -1;
  }
  load_problem_digits(digits, "貼り付けました");
  return 0;
}

void load_problem_digits(const int digits[81], const char *status) {
  place_problem_digits(digits);
  set_status(status);
  solver_init();
  window_rules_reset();
  history_solver_reset();
}

int copy_problem() {
  char line[82];
  for (int i = 0; i < 81; i++) {
    int d = get_digit(i % 9, i / 9);
    line[i] = d ? static_cast<char>('0' + d) : '.';
  }
  line[81] = '\0';
  return set_clipboard_text(line);
}
