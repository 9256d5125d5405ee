// A batch turns the solver's display off (the status line, highlight and marks that nobody
// reads there): its lines must be the same as with the display on, under the basic rules and
// under the advanced ones, which read the board after every basic step.
#include <gtest/gtest.h>

#include <stdio.h>
#include <unistd.h>

#include <string>

#include "batch.h"
#include "rules.h"
#include "solver.h"
#include "trace.h"

#include "text_file.h"

namespace {

// What run_batch_single prints for the file, with the display on or off.
std::string batch_output(const std::string &path, int display) {
  FILE *in = fopen(path.c_str(), "r");
  if (!in) return "<cannot read " + path + ">";
  FILE *out = tmpfile();
  set_trace_enabled(0);
  solver_set_display(display);
  run_batch_single(fileno(in), "problems", out);
  solver_set_display(1);
  set_trace_enabled(1);
  fclose(in);
  fflush(out);
  rewind(out);
  std::string text;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, out)) > 0) text.append(buffer, n);
  fclose(out);
  return text;
}

TEST(BatchDisplay, LinesAreTheSameWithTheDisplayOffAndOn) {
  for (int advanced = 0; advanced <= 1; advanced++) {
    rules_set_advanced(advanced);
    for (const char *name : {"samples.txt", "generated.txt", "conflicting.txt"}) {
      std::string path = std::string(FIXTURES) + "/" + name;
      std::string on = batch_output(path, 1);
      std::string off = batch_output(path, 0);
      // Many lines, solved and stuck, so that the comparison means something.
      EXPECT_GT(lines_of(on).size(), 10u) << name;
      EXPECT_EQ(off, on) << name << (advanced ? ", advanced rules" : ", basic rules");
    }
  }
  rules_set_advanced(0);
}

}  // namespace
