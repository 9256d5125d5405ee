// Requests: the default one, the check of what can be met, whether a rating meets one, and the
// window's four levels.
#include <stdio.h>

#include "generator_internal.h"
#include "ladder.h"
#include "technique.h"

const GenerateLevel generate_levels[GENERATE_LEVEL_COUNT] = {
    {"やさしい", 0, 15},
    {"ふつう", 16, 25},
    {"むずかしい", 26, 35},
    {"とてもむずかしい", 36, 100},
};

void generate_request_any(GenerateRequest *request) {
  request->rating_min = 0;
  request->rating_max = 100;
  request->technique = -1;
  request->basic = 0;
  request->symmetry = SYMMETRY_NONE;
  request->minimal = 0;
}

namespace {

char why[160];

// The highest score of the basic rules' own techniques.
int basic_top_score() {
  int top = 0;
  for (int t = 0; t < TECH_FULL_HOUSE; t++)
    if (technique_info[t].score > top) top = technique_info[t].score;
  return top;
}

}  // namespace

const char *generate_check(const GenerateRequest *r) {
  if (r->symmetry < SYMMETRY_NONE || r->symmetry > SYMMETRY_DIAGONAL) {
    snprintf(why, sizeof why, "the symmetry %d is unknown", r->symmetry);
    return why;
  }
  if (r->rating_min > r->rating_max) {
    snprintf(why, sizeof why, "the rating range %d:%d is empty", r->rating_min, r->rating_max);
    return why;
  }
  if (r->technique >= TECH_COUNT || r->technique < -1) {
    snprintf(why, sizeof why, "the technique %d is unknown", r->technique);
    return why;
  }
  if (r->technique >= 0) {
    const TechniqueInfo &t = technique_info[r->technique];
    if (r->basic && r->technique >= TECH_FULL_HOUSE) {
      snprintf(why, sizeof why, "the basic rules alone cannot use the technique %s", t.id);
      return why;
    }
    if (!technique_can_be_hardest(r->technique)) {
      snprintf(why, sizeof why, "the technique %s is never the hardest step of a problem", t.id);
      return why;
    }
    if (t.score < r->rating_min || t.score > r->rating_max) {
      snprintf(why, sizeof why, "the technique %s (score %d) is outside the rating range %d:%d",
               t.id, t.score, r->rating_min, r->rating_max);
      return why;
    }
    return nullptr;
  }
  // A rating is the score of the hardest step: the range must hold the score of a technique
  // that the rules can use and that can be the hardest step (10:10 holds only the last digits').
  int last = r->basic ? TECH_FULL_HOUSE : TECH_COUNT;
  for (int t = 0; t < last; t++)
    if (technique_can_be_hardest(t) && technique_info[t].score >= r->rating_min &&
        technique_info[t].score <= r->rating_max)
      return nullptr;
  for (int t = 0; t < last; t++)
    if (technique_info[t].score >= r->rating_min && technique_info[t].score <= r->rating_max) {
      snprintf(why, sizeof why,
               "the rating range %d:%d holds only techniques that are never the hardest step",
               r->rating_min, r->rating_max);
      return why;
    }
  if (r->basic && r->rating_min > basic_top_score())
    snprintf(why, sizeof why,
             "the basic rules alone cannot reach the rating range %d:%d (their top score is %d)",
             r->rating_min, r->rating_max, basic_top_score());
  else
    snprintf(why, sizeof why, "no technique has a score in the rating range %d:%d", r->rating_min,
             r->rating_max);
  return why;
}

int rating_meets(const GenerateRequest *request, const Rating *rating) {
  return rating->solved && rating->rating >= request->rating_min &&
         rating->rating <= request->rating_max &&
         (request->technique < 0 || rating->hardest == request->technique) &&
         (!request->basic || rating->ladder_steps == 0);
}
