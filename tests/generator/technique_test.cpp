// Problems made for a chosen technique: each one's hardest step is that technique by the
// generator's rating and by the step driver's batch, and it has one solution by the tests' own
// search; the capped run on candidates that the generator steers by agrees with the rating.
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include <sstream>
#include <string>
#include <vector>

#include "generator.h"
#include "generator_internal.h"
#include "ladder.h"
#include "reference_search.h"
#include "technique.h"
#include "technique_run.h"
#ifdef NUMPLACE_STEPS
#include "program_run.h"
#include "scratch_dir.h"
#include "text_file.h"
#endif

namespace {

int technique_of(const char *id) {
  for (int t = 0; t < TECH_COUNT; t++)
    if (strcmp(technique_info[t].id, id) == 0) return t;
  ADD_FAILURE() << "no technique " << id;
  return 0;
}

// The first problem of the run with `seed` for a request of the technique (the seeds below are
// ones whose first problem comes after few tries).
int make(const char *id, int symmetry, uint64_t seed, GeneratedProblem *p) {
  GenerateRequest request;
  generate_request_any(&request);
  request.technique = technique_of(id);
  request.symmetry = symmetry;
  GenerateRng rng;
  generate_seed(&rng, seed, 0);
  for (int tries = 0; tries < 2000; tries++)
    if (generate_try(&request, &rng, p)) return 1;
  return 0;
}

std::string line_of(const GeneratedProblem &p) {
  char line[82];
  generate_line(&p, line);
  return line;
}

struct Case {
  const char *id;
  uint64_t seed;
};
// Every technique that can be the hardest step but the one that the generator has not been
// seen to make (forcing_net: see the generator's benchmark). Seeds whose first problem comes
// after few tries.
const Case cases[] = {
    {"block_narrowing", 8},
    {"row_narrowing", 1},
    {"column_narrowing", 4},
    {"cell", 3},
    {"pointing", 8},
    {"claiming", 9},
    {"naked_pair", 3},
    {"x_wing", 1},
    {"hidden_pair", 7},
    {"naked_triple", 4},
    {"swordfish", 15},
    {"hidden_triple", 8},
    {"finned_x_wing", 2},
    {"sashimi_x_wing", 3},
    {"skyscraper", 1},
    {"two_string_kite", 5},
    {"empty_rectangle", 13},
    {"xy_wing", 5},
    {"xyz_wing", 4},
    {"w_wing", 1},
    {"finned_swordfish", 10},
    {"sashimi_swordfish", 4},
    {"unique_rectangle_1", 8},
    {"unique_rectangle_2", 7},
    {"unique_rectangle_4", 16},
    {"naked_quad", 4},
    {"jellyfish", 2},
    {"hidden_quad", 29},
    {"finned_jellyfish", 23},
    {"sashimi_jellyfish", 1},
    {"bug_plus_1", 1},
    {"simple_coloring", 3},
    {"x_chain", 9},
    {"xy_chain", 4},
    {"aic", 8},
    {"grouped_aic", 1},
    {"forcing_chain", 10},
};

TEST(Technique, EachTechniqueIsTheHardestStepOfAProblemWithOneSolution) {
  std::vector<std::string> lines;
  std::vector<int> wanted;
  for (const Case &k : cases) {
    GeneratedProblem p;
    ASSERT_TRUE(make(k.id, SYMMETRY_NONE, k.seed, &p)) << k.id;
    int t = technique_of(k.id);
    std::string line = line_of(p);
    EXPECT_EQ(p.hardest, t) << k.id << " " << line;
    EXPECT_EQ(p.rating, technique_info[t].score) << line;
    EXPECT_EQ(reference_count(p.digits, 2), 1) << line;
    Rating r;
    rate_problem(p.digits, -1, &r);
    EXPECT_EQ(r.solved, 1) << line;
    EXPECT_EQ(r.hardest, t) << k.id << " " << line;
    EXPECT_EQ(r.rating, technique_info[t].score) << line;
    // The basic rules' own techniques: no step of the ladder at all.
    if (t < TECH_FULL_HOUSE) {
      EXPECT_EQ(r.ladder_steps, 0) << line;
    }
    lines.push_back(line);
    wanted.push_back(t);
  }
#ifdef NUMPLACE_STEPS
  // The driver's batch gives every line that technique as its last field.
  std::string dir = make_scratch_dir("technique_batch");
  ASSERT_FALSE(dir.empty());
  std::string input = dir + "/problems.txt";
  FILE *f = fopen(input.c_str(), "w");
  ASSERT_NE(f, nullptr);
  for (const std::string &line : lines) fprintf(f, "%s\n", line.c_str());
  fclose(f);
  ProgramOutcome run =
      run_program(NUMPLACE_STEPS, {"--batch", input, "--rules", "advanced"}, dir, 0);
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<std::string> out = lines_of(run.out);
  ASSERT_GE(out.size(), lines.size());
  for (size_t i = 0; i < lines.size(); i++) {
    std::istringstream words(out[i]);
    std::string number, result, steps, board, technique;
    int rating = -1;
    words >> number >> result >> steps >> board >> rating >> technique;
    EXPECT_EQ(result, "solved") << out[i];
    EXPECT_EQ(technique, technique_info[wanted[i]].id) << lines[i];
    EXPECT_EQ(rating, technique_info[wanted[i]].score) << lines[i];
  }
  remove_tree(dir);
#endif
}

TEST(Technique, SymmetricRequestsKeepTheirSymmetry) {
  const struct {
    const char *id;
    int symmetry;
  } symmetric[] = {
      {"xy_wing", SYMMETRY_ROTATE180},
      {"naked_pair", SYMMETRY_MIRROR},
      {"sashimi_x_wing", SYMMETRY_DIAGONAL},
  };
  for (const auto &k : symmetric) {
    GeneratedProblem p;
    ASSERT_TRUE(make(k.id, k.symmetry, 1, &p)) << k.id;
    std::string line = line_of(p);
    for (int c = 0; c < 81; c++) {
      int r = c / 9, col = c % 9;
      int other = k.symmetry == SYMMETRY_ROTATE180 ? 80 - c
                  : k.symmetry == SYMMETRY_MIRROR  ? 9 * r + 8 - col
                                                   : 9 * col + r;
      EXPECT_EQ(p.digits[c] != 0, p.digits[other] != 0) << line << " cell " << c;
    }
    EXPECT_EQ(reference_count(p.digits, 2), 1) << line;
    Rating rating;
    rate_problem(p.digits, -1, &rating);
    EXPECT_EQ(rating.hardest, technique_of(k.id)) << line;
  }
}

// A request for minimal problems gets them: no given can go without a second solution, by the
// tests' own search.
TEST(Technique, MinimalRequestsGetMinimalProblems) {
  for (const char *id : {"cell", "pointing", "xy_wing"}) {
    GenerateRequest request;
    generate_request_any(&request);
    request.technique = technique_of(id);
    request.minimal = 1;
    GenerateRng rng;
    generate_seed(&rng, 5, 0);
    GeneratedProblem p;
    int tries = 0;
    while (!generate_try(&request, &rng, &p) && tries < 5000) tries++;
    ASSERT_LT(tries, 5000) << id;
    std::string line = line_of(p);
    EXPECT_EQ(p.hardest, technique_of(id)) << line;
    ASSERT_EQ(reference_count(p.digits, 2), 1) << line;
    uint8_t less[81];
    memcpy(less, p.digits, 81);
    for (int c = 0; c < 81; c++) {
      if (!less[c]) continue;
      less[c] = 0;
      EXPECT_EQ(reference_count(less, 2), 2) << line << " without cell " << c;
      less[c] = p.digits[c];
    }
  }
}

// Problems of every kind: the generator's plain tries (most need the ladder), and where the
// tests' fixtures are at hand qqwing's of its four levels.
std::vector<std::vector<uint8_t>> sample_problems() {
  std::vector<std::vector<uint8_t>> problems;
  GenerateRequest request;
  generate_request_any(&request);
  GenerateRng rng;
  generate_seed(&rng, 31, 0);
  while (problems.size() < 120) {
    GeneratedProblem p;
    if (generate_try(&request, &rng, &p)) problems.emplace_back(p.digits, p.digits + 81);
  }
#ifdef NUMPLACE_LADDER_FIXTURES
  for (const char *level : {"simple", "easy", "intermediate", "expert"}) {
    std::vector<std::string> lines =
        lines_of(read_file(std::string(NUMPLACE_LADDER_FIXTURES) + "/" + level + ".txt"));
    for (size_t i = 0; i < lines.size() && i < 60; i++) {
      std::vector<uint8_t> digits(81);
      for (int c = 0; c < 81; c++)
        digits[c] = lines[i][c] == '.' ? 0 : static_cast<uint8_t>(lines[i][c] - '0');
      problems.push_back(digits);
    }
  }
#endif
  return problems;
}

// The run on candidates alone finds the rating and hardest step of the board's run wherever the
// ladder goes beyond singles, stops below that rating, and stops at the hardest step when asked
// to; and no problem's hardest step is one of those that can never be.
TEST(Technique, CappedRunAgreesWithTheRating) {
  int beyond_singles = 0;
  static Grid at;
  static LadderStep step;
  for (const std::vector<uint8_t> &digits : sample_problems()) {
    std::string line;
    for (uint8_t d : digits) line += d ? static_cast<char>('0' + d) : '.';
    Rating r;
    rate_problem(digits.data(), -1, &r);
    ASSERT_EQ(r.solved, 1) << line;
    EXPECT_TRUE(technique_can_be_hardest(r.hardest)) << line << " " << technique_info[r.hardest].id;
    CappedRun run;
    EXPECT_EQ(capped_run(digits.data(), 100, &run), 1) << line;
    EXPECT_EQ(run.solved, 1) << line;
    if (r.rating <= technique_info[TECH_NAKED_SINGLE].score) {
      EXPECT_EQ(run.hardest, -1) << line;
      continue;
    }
    beyond_singles++;
    EXPECT_EQ(run.rating, r.rating) << line;
    EXPECT_EQ(run.hardest, r.hardest) << line;
    EXPECT_EQ(capped_run(digits.data(), r.rating - 1, &run), 0) << line;
    EXPECT_EQ(capped_run_to(digits.data(), 100, r.hardest, &run, &at, &step), 2) << line;
    EXPECT_EQ(step.technique, r.hardest) << line;
  }
  // The comparison reached the ladder on most of them, not the basic rules alone.
  EXPECT_GT(beyond_singles, 60);
  // A request for one of those is refused, not tried for ever.
  for (int t = 0; t < TECH_COUNT; t++) {
    GenerateRequest request;
    generate_request_any(&request);
    request.technique = t;
    EXPECT_EQ(generate_check(&request) == nullptr, technique_can_be_hardest(t) == 1)
        << technique_info[t].id;
  }
}

}  // namespace
