// A try for a request that names a technique: for the ladder's, a problem without a given to
// spare, patched where the technique comes before harder steps; for the basic rules' own, givens
// taken away while the problem stays within the technique's score; the answer rated again as the
// step driver rates it.
#include "technique.h"

#include <string.h>

#include "generator_internal.h"
#include "ladder.h"
#include "technique_run.h"

namespace {

struct Search {
  const GenerateRequest *request;
  int technique;
  int cap;    // the technique's score: no step may score more
  int basic;  // 1 for a technique of the basic rules: no step of the ladder at all
  uint8_t solution[81];
  uint8_t problem[81];
  int firsts[81];  // each orbit of the symmetry once, by its first cell
  int orbit_count;
  int stop;  // 1 while the run stops where the technique first comes
  Grid at;   // where it came, and its step
  LadderStep step;
  CappedRun last;  // the last run
  int runs_left;   // the try's budget of runs
  int patch;       // 1: patch a problem where the technique came before harder steps
};

void shuffle(GenerateRng *rng, int *items, int n) {
  for (int i = n - 1; i > 0; i--) {
    int j = rng_below(rng, i + 1);
    int t = items[i];
    items[i] = items[j];
    items[j] = t;
  }
}

void list_orbits(Search *s) {
  s->orbit_count = 0;
  for (int c = 0; c < 81; c++) {
    int orbit[4];
    int size = symmetry_orbit(s->request->symmetry, c, orbit);
    int first = c;
    for (int i = 1; i < size; i++)
      if (orbit[i] < first) first = orbit[i];
    if (first == c) s->firsts[s->orbit_count++] = c;
  }
}

// The capped run over the problem as it stands: 1 when solved within the cap (and so with one
// solution), `hit` saying whether its hardest step is the technique; 2 when it reached the
// technique, its first step of that score, the grid and the step in s->at and s->step; else 0.
int run_problem(Search *s, int *hit) {
  *hit = 0;
  s->runs_left--;
  if (s->basic) {
    Rating r;
    rate_problem_until(s->problem, s->cap, 1, &r);
    if (!r.solved || r.ladder_steps) return 0;
    *hit = r.hardest == s->technique;
    return 1;
  }
  CappedRun run;
  int result =
      capped_run_to(s->problem, s->cap, s->stop ? s->technique : -1, &run, &s->at, &s->step);
  if (result == 2) return 2;
  if (!result || (run.relies_unique && !has_one_solution(s->problem))) return 0;
  *hit = run.hardest == s->technique;
  return 1;
}

// The answer, when the problem meets the whole request as the step driver rates it.
int finish(Search *s, GeneratedProblem *out) {
  if (s->request->minimal && !is_minimal(s->problem)) return 0;
  Rating r;
  rate_problem(s->problem, -1, &r);
  if (!rating_meets(s->request, &r)) return 0;
  memcpy(out->digits, s->problem, 81);
  out->rating = r.rating;
  out->hardest = r.hardest;
  return 1;
}

// 1 when the orbit's cells are all empty and none is in `spared`.
int orbit_free(Search *s, const int *orbit, int size, const uint8_t *spared) {
  for (int k = 0; k < size; k++)
    if (s->problem[orbit[k]] || spared[orbit[k]]) return 0;
  return 1;
}

// The technique came, but harder steps came after it: the givens of cells that its step does
// not reason from, change or look at the digits of are put back one orbit at a time, each kept
// while the technique still comes first, until the technique is the hardest. The problem is
// given back as it was unless the answer is found.
int patch_after(Search *s, GenerateRng *rng, GeneratedProblem *out) {
  uint8_t before[81], spared[81] = {};
  memcpy(before, s->problem, 81);
  const LadderStep &st = s->step;
  for (int i = 0; i < st.reason_cell_count; i++) spared[st.reason_cells[i]] = 1;
  for (int i = 0; i < st.reason_candidate_count; i++) spared[st.reason_candidates[i].cell] = 1;
  for (int i = 0; i < st.eliminated_count; i++) spared[st.eliminated[i].cell] = 1;
  for (int i = 0; i < st.placed_count; i++) spared[st.placed[i].cell] = 1;
  for (int i = 0; i < st.link_count; i++)
    spared[st.links[i].from.cell] = spared[st.links[i].to.cell] = 1;
  if (grid_count(st.digits) <= 2)
    for (int c = 0; c < 81; c++)
      if (s->at.cand[c] & st.digits) spared[c] = 1;
  int candidates[81], n = 0;
  for (int i = 0; i < s->orbit_count; i++) {
    int orbit[4];
    int size = symmetry_orbit(s->request->symmetry, s->firsts[i], orbit);
    if (orbit_free(s, orbit, size, spared)) candidates[n++] = s->firsts[i];
  }
  shuffle(rng, candidates, n);
  s->stop = 0;
  int found = 0;
  for (int i = 0; i < n && !found && s->runs_left > 0; i++) {
    int orbit[4];
    int size = symmetry_orbit(s->request->symmetry, candidates[i], orbit);
    for (int k = 0; k < size; k++) s->problem[orbit[k]] = s->solution[orbit[k]];
    int hit;
    int result = run_problem(s, &hit);
    if (result == 1 && hit) {
      found = finish(s, out);
      break;
    }
    // Kept while the technique still comes first and harder steps still follow.
    if (result == 0 && s->last.hardest == s->technique) continue;
    for (int k = 0; k < size; k++) s->problem[orbit[k]] = 0;
  }
  s->stop = 1;
  if (!found) memcpy(s->problem, before, 81);
  return found;
}

// Takes away each orbit of `firsts` that is still given, in order, while the problem stays
// within the cap: 1 with the answer in `out` as soon as one meets the request.
int take_away(Search *s, GenerateRng *rng, const int *firsts, int n, GeneratedProblem *out) {
  for (int i = 0; i < n && s->runs_left > 0; i++) {
    int orbit[4];
    int size = symmetry_orbit(s->request->symmetry, firsts[i], orbit);
    int given = 1;
    for (int k = 0; k < size; k++) given &= s->problem[orbit[k]] != 0;
    if (!given) continue;
    for (int k = 0; k < size; k++) s->problem[orbit[k]] = 0;
    int hit;
    int result = run_problem(s, &hit);
    if (result == 2 && s->patch && patch_after(s, rng, out)) return 1;
    if (result != 1) {
      for (int k = 0; k < size; k++) s->problem[orbit[k]] = s->solution[orbit[k]];
      continue;
    }
    if (hit && finish(s, out)) return 1;
  }
  return 0;
}

// The most runs a try makes: a try takes milliseconds, so that the window can make tries
// between passes of its event loop.
const int runs_a_try = 250;

}  // namespace

int technique_can_be_hardest(int technique) {
  switch (technique) {
    case TECH_LAST_IN_BLOCK:
    case TECH_LAST_IN_COLUMN:
    case TECH_LAST_IN_ROW:
    case TECH_FULL_HOUSE:
    case TECH_HIDDEN_SINGLE:
    case TECH_NAKED_SINGLE:
      return 0;
    default:
      return technique >= 0 && technique < TECH_COUNT;
  }
}

int technique_try(const GenerateRequest *request, GenerateRng *rng, GeneratedProblem *out) {
  if (!technique_can_be_hardest(request->technique)) return 0;
  static Search s;
  s.request = request;
  s.technique = request->technique;
  s.cap = technique_info[request->technique].score;
  s.basic = request->technique < TECH_FULL_HOUSE;
  // A minimal problem only comes from a minimal start, which patching would spoil.
  s.patch = !s.basic && !request->minimal;
  s.stop = s.patch;
  s.runs_left = runs_a_try;
  make_solution(rng, s.solution);
  memcpy(s.problem, s.solution, 81);
  list_orbits(&s);
  if (!s.basic || request->minimal) {
    // A problem that needs the ladder is rarely met on the way from a full grid, and each run
    // there is slower than one on a problem without a given to spare, which is hard already.
    take_givens_away(rng, request->symmetry, s.solution, s.problem);
    int hit;
    int result = run_problem(&s, &hit);
    if (result == 2) return patch_after(&s, rng, out);
    return result == 1 && hit && finish(&s, out);
  }
  shuffle(rng, s.firsts, s.orbit_count);
  return take_away(&s, rng, s.firsts, s.orbit_count, out);
}
