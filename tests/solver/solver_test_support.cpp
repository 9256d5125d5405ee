// Helpers shared by the solver tests.
#include "solver_test_support.h"

#include <gtest/gtest.h>
#include <iconv.h>
#include <stdio.h>

#include "board.h"
#include "solver.h"

std::string board_marks() {
  std::string s;
  // Rows are the outer loop, so cell (x, y) lands at index y * 9 + x: (6, 5) is character 51.
  // Marks index the four letters directly and must stay within 0 to 3.
  for (int y = 0; y < 9; y++)
    for (int x = 0; x < 9; x++) s += ".RXP"[get_mark(x, y)];
  return s;
}

std::string run_task(const Task &task, int *result) {
  testing::internal::CaptureStdout();
  solver_init();
  push_task(task);
  // Drops what solver_init printed, so the second capture holds the step's output alone.
  std::string init = testing::internal::GetCapturedStdout();
  testing::internal::CaptureStdout();
  *result = solver_step();
  return testing::internal::GetCapturedStdout();
}

std::string run_to_end(int *result, int limit) {
  testing::internal::CaptureStdout();
  solver_init();
  // Remains the result when limit is zero or less and no step runs.
  int r = STEP_NOTHING;
  for (int i = 0; i < limit; i++) {
    r = solver_step();
    if (r == STEP_SOLVED || r == STEP_STUCK) break;
  }
  *result = r;
  return testing::internal::GetCapturedStdout();
}

std::string fixture_path(const std::string &name) {
  return std::string(NUMPLACE_SOLVER_FIXTURES) + "/" + name;
}

std::string utf8_to_cp932(const std::string &text) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return "<no CP932 conversion>";
  // CP932 needs no more bytes than UTF-8 for the same character (a kana takes 2 instead of 3), so
  // this size suffices.
  std::string out(text.size() + 1, '\0');
  char *in = const_cast<char *>(text.data());
  size_t in_left = text.size();
  char *dst = &out[0];
  size_t out_left = out.size();
  size_t r = iconv(cd, &in, &in_left, &dst, &out_left);
  iconv_close(cd);
  if (r == static_cast<size_t>(-1)) return "<not convertible to CP932>";
  // Cuts the unused tail: one kana gives 4 bytes of room, 2 stay unused, 2 remain.
  out.resize(out.size() - out_left);
  return out;
}

std::string fixture_cp932(const std::string &name) {
  std::string text;
  FILE *f = fopen(fixture_path(name).c_str(), "rb");
  if (!f) return "<missing fixture " + name + ">";
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
  fclose(f);
  return utf8_to_cp932(text);
}
