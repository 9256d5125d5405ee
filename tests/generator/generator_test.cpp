// Generated problems: one solution by the tests' own search, the symmetry asked for, minimality,
// the request's rating, the same problem for the same (seed, index); and the parts below them.
#include <gtest/gtest.h>

#include <string.h>

#include <set>
#include <string>

#include "generator.h"
#include "generator_internal.h"
#include "ladder.h"
#include "reference_search.h"
#include "rules.h"
#include "solver.h"

namespace {

// The cell that (r, c) goes with, by the symmetry's own definition.
int mirror_cell(int symmetry, int cell) {
  int r = cell / 9, c = cell % 9;
  switch (symmetry) {
    case SYMMETRY_ROTATE180:
      return 9 * (8 - r) + (8 - c);
    case SYMMETRY_MIRROR:
      return 9 * r + (8 - c);
    case SYMMETRY_DIAGONAL:
      return 9 * c + r;
    default:
      return cell;
  }
}

GeneratedProblem generate(const GenerateRequest &request, uint64_t seed, uint64_t index) {
  GenerateRng rng;
  generate_seed(&rng, seed, index);
  GeneratedProblem p;
  int tries = 0;
  while (!generate_try(&request, &rng, &p)) {
    tries++;
    if (tries > 20000) {
      ADD_FAILURE() << "no problem in 20000 tries";
      break;
    }
  }
  return p;
}

std::string line_of(const GeneratedProblem &p) {
  char line[82];
  generate_line(&p, line);
  return line;
}

// 1 when no given can go without a second solution, by the tests' own search.
int minimal_by_reference(const uint8_t digits[81]) {
  uint8_t less[81];
  memcpy(less, digits, 81);
  for (int c = 0; c < 81; c++) {
    if (!less[c]) continue;
    less[c] = 0;
    int two = reference_count(less, 2) == 2;
    less[c] = digits[c];
    if (!two) return 0;
  }
  return 1;
}

struct SymmetryCase {
  int symmetry;
  int minimal;
};

class Generated : public ::testing::TestWithParam<SymmetryCase> {};

TEST_P(Generated, OneSolutionSymmetricAndMinimalWhenAsked) {
  GenerateRequest request;
  generate_request_any(&request);
  request.symmetry = GetParam().symmetry;
  request.minimal = GetParam().minimal;
  for (uint64_t index = 0; index < 12; index++) {
    GeneratedProblem p = generate(request, 11, index);
    std::string line = line_of(p);
    EXPECT_EQ(reference_count(p.digits, 2), 1) << line;
    for (int c = 0; c < 81; c++)
      EXPECT_EQ(p.digits[c] != 0, p.digits[mirror_cell(request.symmetry, c)] != 0)
          << "cell " << c << " of " << line;
    if (request.minimal || request.symmetry == SYMMETRY_NONE) {
      EXPECT_TRUE(minimal_by_reference(p.digits)) << line;
    }
    EXPECT_EQ(p.rating, technique_info[p.hardest].score) << line;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Symmetries, Generated,
    ::testing::Values(SymmetryCase{SYMMETRY_NONE, 0}, SymmetryCase{SYMMETRY_ROTATE180, 0},
                      SymmetryCase{SYMMETRY_MIRROR, 0}, SymmetryCase{SYMMETRY_DIAGONAL, 0},
                      SymmetryCase{SYMMETRY_ROTATE180, 1}, SymmetryCase{SYMMETRY_MIRROR, 1},
                      SymmetryCase{SYMMETRY_DIAGONAL, 1}));

// Requests the generator must meet: the rating in the range (a problem too hard for it gets
// givens back, unless it must stay minimal), the basic rules alone solving it.
TEST(Generate, MeetsTheRequestedRatingAndRules) {
  struct Case {
    int min, max, basic, symmetry, minimal;
  } cases[] = {
      {0, 15, 0, SYMMETRY_NONE, 0},    {16, 25, 0, SYMMETRY_NONE, 0},
      {26, 35, 0, SYMMETRY_MIRROR, 0}, {36, 100, 0, SYMMETRY_NONE, 0},
      {0, 100, 1, SYMMETRY_NONE, 0},   {16, 28, 1, SYMMETRY_ROTATE180, 0},
      {16, 25, 0, SYMMETRY_NONE, 1},   {0, 20, 0, SYMMETRY_DIAGONAL, 1},
  };
  for (const Case &k : cases) {
    GenerateRequest request;
    generate_request_any(&request);
    request.rating_min = k.min;
    request.rating_max = k.max;
    request.basic = k.basic;
    request.symmetry = k.symmetry;
    request.minimal = k.minimal;
    ASSERT_EQ(generate_check(&request), nullptr);
    for (uint64_t index = 0; index < 4; index++) {
      GeneratedProblem p = generate(request, 5, index);
      EXPECT_GE(p.rating, k.min) << line_of(p);
      EXPECT_LE(p.rating, k.max) << line_of(p);
      EXPECT_EQ(reference_count(p.digits, 2), 1) << line_of(p);
      for (int c = 0; c < 81; c++)
        EXPECT_EQ(p.digits[c] != 0, p.digits[mirror_cell(k.symmetry, c)] != 0) << line_of(p);
      if (k.minimal) {
        EXPECT_TRUE(minimal_by_reference(p.digits)) << line_of(p);
      }
      if (k.basic) {
        EXPECT_LT(p.hardest, TECH_FULL_HOUSE) << line_of(p);
        Rating r;
        rate_problem(p.digits, -1, &r);
        EXPECT_EQ(r.ladder_steps, 0) << line_of(p);
      }
    }
  }
}

TEST(Generate, SameSeedAndIndexSameProblemElseAnother) {
  GenerateRequest request;
  generate_request_any(&request);
  std::set<std::string> lines;
  for (uint64_t index = 0; index < 8; index++) {
    std::string first = line_of(generate(request, 42, index));
    EXPECT_EQ(line_of(generate(request, 42, index)), first);
    lines.insert(first);
  }
  EXPECT_EQ(lines.size(), 8u);
  EXPECT_NE(line_of(generate(request, 43, 0)), line_of(generate(request, 42, 0)));
}

// Problems of known (request, seed, index) as the Linux build makes them: the Windows build (its
// tests under Wine) must make the very same.
TEST(Generate, TheSameProblemsOnEveryPlatform) {
  struct Case {
    int min, max, basic, symmetry, minimal;
    uint64_t seed, index;
    const char *line;
    int rating;
    const char *technique;
  } cases[] = {
      {0, 100, 0, SYMMETRY_NONE, 0, 1, 0,
       "1....4.3.3.....4..6....1.5...813...5.1..9.3...2...8.7....9..2.......5..884..7..1.", 44,
       "w_wing"},
      {36, 100, 0, SYMMETRY_NONE, 0, 7, 1,
       ".2.3.1....64..5..23..7....85...7.3.4.8..365..4............47......6.82....1.....9", 70,
       "aic"},
      {0, 100, 1, SYMMETRY_ROTATE180, 0, 3, 0,
       "9......3.35..1...8.72.6.9....12..3.6.3.....1.2.6..35....7.4.12.6...3..45.2......7", 12,
       "block_narrowing"},
      {26, 35, 0, SYMMETRY_DIAGONAL, 1, 3, 0,
       ".5..8...93..6...7.......1...4..39..85..82..1....5..7....8..6.2..6..7.4..2..9....5", 26,
       "pointing"},
  };
  for (const Case &k : cases) {
    GenerateRequest request;
    generate_request_any(&request);
    request.rating_min = k.min;
    request.rating_max = k.max;
    request.basic = k.basic;
    request.symmetry = k.symmetry;
    request.minimal = k.minimal;
    GeneratedProblem p = generate(request, k.seed, k.index);
    EXPECT_EQ(line_of(p), k.line);
    EXPECT_EQ(p.rating, k.rating) << k.line;
    EXPECT_STREQ(technique_info[p.hardest].id, k.technique) << k.line;
  }
}

// xoshiro256** from the state {1, 2, 3, 4}: its authors' reference outputs, the same on every
// platform.
TEST(Numbers, XoshiroReferenceOutputs) {
  GenerateRng rng = {{1, 2, 3, 4}};
  const uint64_t expected[] = {11520u, 0u, 1509978240u, 1215971899390074240u};
  for (uint64_t e : expected) EXPECT_EQ(rng_next(&rng), e);
}

TEST(Numbers, BelowABoundCoversItEvenly) {
  GenerateRng rng;
  generate_seed(&rng, 3, 9);
  for (int bound : {1, 2, 7, 9, 81}) {
    int counts[81] = {};
    const int per_value = 2000;
    for (int i = 0; i < bound * per_value; i++) {
      int v = rng_below(&rng, bound);
      ASSERT_GE(v, 0);
      ASSERT_LT(v, bound);
      counts[v]++;
    }
    for (int v = 0; v < bound; v++) {
      EXPECT_GT(counts[v], per_value * 8 / 10) << v << " below " << bound;
      EXPECT_LT(counts[v], per_value * 12 / 10) << v << " below " << bound;
    }
  }
}

TEST(Solutions, FullGridsThatKeepTheRulesAndDiffer) {
  GenerateRng rng;
  generate_seed(&rng, 1, 1);
  std::set<std::string> grids;
  for (int n = 0; n < 50; n++) {
    uint8_t s[81];
    make_solution(&rng, s);
    for (int u = 0; u < 27; u++) {
      int seen = 0;
      for (int i = 0; i < 9; i++) {
        int c = u < 9    ? 9 * u + i
                : u < 18 ? 9 * i + (u - 9)
                         : 9 * ((u - 18) / 3 * 3 + i / 3) + (u - 18) % 3 * 3 + i % 3;
        ASSERT_GE(s[c], 1);
        ASSERT_LE(s[c], 9);
        seen |= 1 << s[c];
      }
      EXPECT_EQ(seen, 0x3FE) << "unit " << u;
    }
    grids.insert(std::string(reinterpret_cast<const char *>(s), 81));
  }
  EXPECT_EQ(grids.size(), 50u);
}

TEST(Dig, IsMinimalAndHasOneSolutionAgreeWithTheReference) {
  // A generated problem (minimal: the pass leaves no given that could go), the same with one
  // given more (no longer minimal) and with one less (several solutions).
  GenerateRequest request;
  generate_request_any(&request);
  GeneratedProblem p = generate(request, 9, 0);
  ASSERT_EQ(reference_count(p.digits, 2), 1);
  EXPECT_TRUE(is_minimal(p.digits));
  EXPECT_TRUE(has_one_solution(p.digits));
  // With one more given from its solution it is no longer minimal.
  uint8_t solution[81] = {};
  uint8_t more[81];
  memcpy(more, p.digits, 81);
  ASSERT_EQ(reference_count(p.digits, 2, solution), 1);
  for (int c = 0; c < 81; c++)
    if (!more[c]) {
      more[c] = solution[c];
      break;
    }
  EXPECT_FALSE(is_minimal(more));
  EXPECT_TRUE(has_one_solution(more));
  // With one given less it has several.
  uint8_t fewer[81];
  memcpy(fewer, p.digits, 81);
  for (int c = 0; c < 81; c++)
    if (fewer[c]) {
      fewer[c] = 0;
      break;
    }
  EXPECT_FALSE(has_one_solution(fewer));
}

}  // namespace
