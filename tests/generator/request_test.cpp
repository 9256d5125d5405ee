// The request check's answers and whether a rating meets a request, as tables; the window's
// levels.
#include <gtest/gtest.h>

#include <string>

#include "generator.h"
#include "generator_internal.h"
#include "ladder.h"

namespace {

// Symmetry and minimal are not parameters: they keep what generate_request_any sets, and a test
// that needs another value changes it afterwards. A technique of -1 names no particular one.
GenerateRequest request_of(int min, int max, int technique, int basic) {
  GenerateRequest r;
  generate_request_any(&r);
  r.rating_min = min;
  r.rating_max = max;
  r.technique = technique;
  r.basic = basic;
  return r;
}

// The answers are compared as whole texts, so a changed wording, score or technique number in a
// message fails here too. The range 32:32 with x_wing (score 32) must pass, which shows that both
// ends count, while 40:50 must be refused for the same technique. TECH_COUNT is one past the last
// valid technique index.
TEST(GenerateCheck, ExplainsWhatCannotBeMet) {
  struct Case {
    GenerateRequest request;
    const char *why;  // null: it can be met
  } cases[] = {
      {request_of(0, 100, -1, 0), nullptr},
      {request_of(32, 32, TECH_X_WING, 0), nullptr},
      {request_of(0, 100, TECH_CELL, 1), nullptr},
      {request_of(10, 12, -1, 1), nullptr},
      {request_of(10, 10, -1, 1),
       "the rating range 10:10 holds only techniques that are never the hardest step"},
      {request_of(60, 40, -1, 0), "the rating range 60:40 is empty"},
      {request_of(40, 50, TECH_X_WING, 0),
       "the technique x_wing (score 32) is outside the rating range 40:50"},
      {request_of(0, 100, TECH_X_WING, 1), "the basic rules alone cannot use the technique x_wing"},
      {request_of(0, 100, TECH_COUNT, 0), "the technique 44 is unknown"},
      {request_of(21, 25, -1, 0), "no technique has a score in the rating range 21:25"},
      {request_of(30, 100, -1, 1),
       "the basic rules alone cannot reach the rating range 30:100 (their top score is 20)"},
      {request_of(0, 9, -1, 0), "no technique has a score in the rating range 0:9"},
  };
  for (const Case &k : cases) {
    const char *why = generate_check(&k.request);
    std::string what = std::to_string(k.request.rating_min) + ":" +
                       std::to_string(k.request.rating_max) + " technique " +
                       std::to_string(k.request.technique) + " basic " +
                       std::to_string(k.request.basic);
    if (!k.why) {
      // The message after << is evaluated only when the expectation fails, and why is then not
      // null.
      EXPECT_EQ(why, nullptr) << what << ": " << why;
    } else {
      EXPECT_STREQ(why, k.why) << what;
    }
  }
  GenerateRequest odd = request_of(0, 100, -1, 0);
  odd.symmetry = 9;
  EXPECT_STREQ(generate_check(&odd), "the symmetry 9 is unknown");
}

// The ratings are written by hand, so rating_meets is tested without solving anything. Around a
// rating of 32, the ranges 32:40 and 20:32 must accept it, and 33:40 and 20:31, each off by one,
// must not. The last two cases share the rating 20 and the range, so the range cannot be what
// refuses the second.
TEST(RatingMeets, RangeTechniqueRulesAndSolved) {
  struct Case {
    GenerateRequest request;
    Rating rating;  // solved, rating, hardest, ladder steps
    int meets;
  } cases[] = {
      {request_of(0, 100, -1, 0), {1, 32, TECH_X_WING, 3}, 1},
      {request_of(0, 100, -1, 0), {0, 32, TECH_X_WING, 3}, 0},  // not solved
      {request_of(32, 40, -1, 0), {1, 32, TECH_X_WING, 1}, 1},  // both ends included
      {request_of(20, 32, -1, 0), {1, 32, TECH_X_WING, 1}, 1},
      {request_of(33, 40, -1, 0), {1, 32, TECH_X_WING, 1}, 0},
      {request_of(20, 31, -1, 0), {1, 32, TECH_X_WING, 1}, 0},
      {request_of(0, 100, TECH_X_WING, 0), {1, 32, TECH_X_WING, 1}, 1},
      {request_of(0, 100, TECH_HIDDEN_PAIR, 0), {1, 32, TECH_X_WING, 1}, 0},
      {request_of(0, 100, -1, 1), {1, 20, TECH_CELL, 0}, 1},
      {request_of(0, 100, -1, 1), {1, 20, TECH_NAKED_SINGLE, 1}, 0},  // a step of the ladder
  };
  for (const Case &k : cases)
    EXPECT_EQ(rating_meets(&k.request, &k.rating), k.meets)
        << k.request.rating_min << ":" << k.request.rating_max << " technique "
        << k.request.technique << " basic " << k.request.basic << " against rating "
        << k.rating.rating << " solved " << k.rating.solved;
}

// Each level must start one above the end of the level before: after one that ends at 25, the next
// starts at 26. With the two outer checks, this leaves no technique's score between levels or
// beyond them.
TEST(Levels, ContiguousFromTheLowestScoreToTheHighest) {
  int lowest = 1000, highest = 0;
  for (int t = 0; t < TECH_COUNT; t++) {
    lowest = std::min(lowest, technique_info[t].score);
    highest = std::max(highest, technique_info[t].score);
  }
  EXPECT_LE(generate_levels[0].rating_min, lowest);
  EXPECT_GE(generate_levels[GENERATE_LEVEL_COUNT - 1].rating_max, highest);
  for (int i = 0; i < GENERATE_LEVEL_COUNT; i++) {
    GenerateRequest r =
        request_of(generate_levels[i].rating_min, generate_levels[i].rating_max, -1, 0);
    // A level without a score that a problem can be rated at would be refused, as 21:25 is in the
    // table of GenerateCheck, so each level must offer something to generate.
    EXPECT_EQ(generate_check(&r), nullptr) << generate_levels[i].rating_min;
    if (i > 0) {
      EXPECT_EQ(generate_levels[i].rating_min, generate_levels[i - 1].rating_max + 1);
    }
  }
}

}  // namespace
