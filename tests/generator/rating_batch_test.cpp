// The generator's rating is the step driver's: its problems, and problems that qqwing made,
// rated here and by `numplace-steps --batch FILE --rules advanced` (RATING and TECHNIQUE, its
// last two fields), the same on every one; an early stop below that rating says so.
#include <gtest/gtest.h>

#include <stdio.h>

#include <sstream>
#include <string>
#include <vector>

#include "generator.h"
#include "generator_internal.h"
#include "ladder.h"
#include "program_run.h"
#include "scratch_dir.h"
#include "text_file.h"

namespace {

std::vector<std::string> fixture(const char *level, size_t count) {
  std::vector<std::string> lines =
      lines_of(read_file(std::string(NUMPLACE_LADDER_FIXTURES) + "/" + level + ".txt"));
  if (lines.size() > count) lines.resize(count);
  return lines;
}

TEST(RatingAgainstBatch, SameRatingAndTechniqueAsTheDriver) {
  std::vector<std::string> problems;
  GenerateRequest request;
  generate_request_any(&request);
  std::vector<GeneratedProblem> generated;
  GenerateRng rng;
  generate_seed(&rng, 2024, 0);
  while (generated.size() < 60) {
    GeneratedProblem p;
    if (generate_try(&request, &rng, &p)) generated.push_back(p);
  }
  for (const GeneratedProblem &p : generated) {
    char line[82];
    generate_line(&p, line);
    problems.push_back(line);
  }
  for (const char *level : {"simple", "easy", "intermediate", "expert"})
    for (const std::string &line : fixture(level, 60)) problems.push_back(line);

  std::string dir = make_scratch_dir("generator_rating");
  ASSERT_FALSE(dir.empty());
  std::string input = dir + "/problems.txt";
  FILE *f = fopen(input.c_str(), "w");
  ASSERT_NE(f, nullptr);
  for (const std::string &line : problems) fprintf(f, "%s\n", line.c_str());
  fclose(f);
  ProgramOutcome run =
      run_program(NUMPLACE_STEPS, {"--batch", input, "--rules", "advanced"}, dir, 0);
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<std::string> out = lines_of(run.out);
  ASSERT_GE(out.size(), problems.size());

  int hard = 0;
  for (size_t i = 0; i < problems.size(); i++) {
    // "N solved|stuck STEPS BOARD RATING TECHNIQUE"
    std::istringstream words(out[i]);
    std::string number, result, steps, board, technique;
    int rating = -1;
    words >> number >> result >> steps >> board >> rating >> technique;
    ASSERT_EQ(result, "solved") << out[i];
    uint8_t digits[81];
    for (int c = 0; c < 81; c++)
      digits[c] = problems[i][c] == '.' ? 0 : static_cast<uint8_t>(problems[i][c] - '0');
    Rating r;
    rate_problem(digits, -1, &r);
    EXPECT_EQ(r.solved, 1) << problems[i];
    EXPECT_EQ(r.rating, rating) << problems[i];
    EXPECT_STREQ(technique_info[r.hardest].id, technique.c_str()) << problems[i];
    if (i < generated.size()) {
      EXPECT_EQ(generated[i].rating, rating) << problems[i];
      EXPECT_EQ(generated[i].hardest, r.hardest) << problems[i];
    }
    // Stopped at the rating itself the run goes to the end; just below it, it stops early.
    Rating at, below;
    rate_problem(digits, rating, &at);
    rate_problem(digits, rating - 1, &below);
    EXPECT_EQ(at.solved, 1) << problems[i];
    EXPECT_EQ(at.rating, rating) << problems[i];
    EXPECT_EQ(below.solved, 0) << problems[i];
    EXPECT_GT(below.rating, rating - 1) << problems[i];
    hard += r.ladder_steps > 0;
  }
  // The comparison reached the ladder, not the basic rules alone.
  EXPECT_GT(hard, 60);
  remove_tree(dir);
}

}  // namespace
