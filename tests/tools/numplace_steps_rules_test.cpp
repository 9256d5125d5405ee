// numplace-steps --rules: the advanced rules in every mode, over a table of problems (one the
// basic rules solve, one that needs the ladder, one with two solutions, one with none), each
// mode held against the others and every step against the solution of the plain search; and
// --rules basic the same bytes as no option.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "ladder.h"
#include "search.h"

#include "program_run.h"
#include "text_file.h"

namespace {

struct Problem {
  const char *what;
  const char *digits;
  int solutions;      // 0, 1, or 2 for several
  const char *stuck;  // the last status line when stuck, else null
  bool needs_ladder;  // whether a step of the ladder comes in
};

const Problem problems[] = {
    {"basic rules alone",
     "000007000007031000000060500050090780360080020009100003000059200000600000200300109", 1,
     nullptr, false},
    {"the ladder after the basic rules",
     "950080071010004000082000904000250010008007009000000000005716000060009000000008002", 1,
     nullptr, true},
    {"two solutions",
     "000007000007031000000060500050090780360080020009100003000059200000600000200000109", 2,
     u8"解けません（解が複数あります）", true},
    {"no solution",
     "953080071010004000082000904000250010008007009000000000005716000060009000000008002", 0,
     u8"解けません（解がありません）", false},
};

using Outcome = ProgramOutcome;

// The raw text of "key"'s value in a one-line JSON object: a string's contents, an array's
// text with its brackets, or a number or null.
std::string field(const std::string &json, const std::string &key) {
  size_t at = json.find("\"" + key + "\": ");
  if (at == std::string::npos) return "<missing>";
  at += key.size() + 4;
  if (json[at] == '"') return json.substr(at + 1, json.find('"', at + 1) - at - 1);
  if (json[at] == '[') {
    size_t end = at;
    for (int depth = 0; end < json.size(); end++) {
      depth += json[end] == '[' ? 1 : json[end] == ']' ? -1 : 0;
      if (depth == 0) break;
    }
    return json.substr(at, end + 1 - at);
  }
  return json.substr(at, json.find_first_of(",}", at) - at);
}

// Every integer of a text, in order.
std::vector<int> numbers_in(const std::string &text) {
  std::vector<int> numbers;
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '-' || (text[i] >= '0' && text[i] <= '9')) {
      char *end;
      numbers.push_back(static_cast<int>(strtol(text.c_str() + i, &end, 10)));
      i = static_cast<size_t>(end - text.c_str());
    } else {
      i++;
    }
  }
  return numbers;
}

int technique_of(const std::string &id) {
  for (int t = 0; t < TECH_COUNT; t++)
    if (id == technique_info[t].id) return t;
  return -1;
}

class NumplaceStepsRules : public ::testing::Test {
 protected:
  std::string dir;

  void SetUp() override {
    char name[] = "/tmp/numplace-steps-rules-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir = name;
  }
  void TearDown() override {
    std::string command = "rm -rf '" + dir + "'";
    ASSERT_EQ(system(command.c_str()), 0);
  }

  std::string put(const std::string &name, const std::string &text) {
    std::string path = dir + "/" + name;
    FILE *f = fopen(path.c_str(), "wb");
    EXPECT_NE(f, nullptr);
    if (f) {
      fwrite(text.data(), 1, text.size(), f);
      fclose(f);
    }
    return path;
  }

  // Runs the driver with these arguments, standard output and error into files.
  Outcome run(const std::vector<std::string> &args) {
    return run_program(NUMPLACE_STEPS, args, dir, 0);
  }
};

// Every press of the advanced rules as JSON: the technique is named, placements and
// eliminations agree with the solution, the candidates are those the board and the eliminations
// so far leave, and the closing object's rating is the hardest step's score.
TEST_F(NumplaceStepsRules, JsonTellsEachStepSoundlyAndTheRating) {
  for (const Problem &p : problems) {
    SCOPED_TRACE(p.what);
    uint8_t given[81], solution[81];
    for (int c = 0; c < 81; c++) given[c] = static_cast<uint8_t>(p.digits[c] - '0');
    ASSERT_EQ(search_solutions(given, 2, solution), p.solutions);
    Outcome o = run({put("p.txt", std::string(p.digits) + "\n"), "--rules", "advanced", "--json"});
    EXPECT_EQ(o.status, p.solutions == 1 ? 0 : 1);
    EXPECT_EQ(o.err, "");
    std::vector<std::string> lines = lines_of(o.out);
    ASSERT_GE(lines.size(), 2u);

    std::string board = p.digits;
    uint16_t eliminated[81] = {};
    int rating = 0, hardest = -1, ladder_steps = 0;
    for (size_t i = 0; i + 1 < lines.size(); i++) {
      const std::string &line = lines[i];
      SCOPED_TRACE(line.substr(0, 120));
      int result = atoi(field(line, "result").c_str());
      std::string id = field(line, "technique");
      int technique = technique_of(id);
      if (result == 3 || result == 4) {
        EXPECT_EQ(id, "null");
      } else {
        ASSERT_GE(technique, 0);
      }
      std::vector<int> placed = numbers_in(field(line, "placed"));
      std::vector<int> gone = numbers_in(field(line, "eliminated"));
      ASSERT_EQ(placed.size() % 2, 0u);
      ASSERT_EQ(gone.size() % 2, 0u);
      // A basic step places one digit or nothing and eliminates nothing; its result says which.
      if (technique >= 0 && technique <= TECH_CELL) {
        EXPECT_EQ(placed.size(), result == 0 ? 2u : 0u);
        EXPECT_TRUE(gone.empty());
      } else if (technique > TECH_CELL) {
        ladder_steps++;
        EXPECT_EQ(result, placed.empty() ? 1 : 0);
        EXPECT_FALSE(placed.empty() && gone.empty());
      }
      for (size_t k = 0; k < placed.size(); k += 2) {
        int cell = placed[k], digit = placed[k + 1];
        ASSERT_TRUE(cell >= 0 && cell < 81 && board[cell] == '0');
        board[cell] = static_cast<char>('0' + digit);
        if (p.solutions == 1) {
          EXPECT_EQ(digit, solution[cell]) << id << " placed in " << cell;
        }
      }
      for (size_t k = 0; k < gone.size(); k += 2) {
        int cell = gone[k], digit = gone[k + 1];
        ASSERT_TRUE(cell >= 0 && cell < 81 && digit >= 1 && digit <= 9);
        eliminated[cell] |= static_cast<uint16_t>(1 << (digit - 1));
        if (p.solutions == 1) {
          EXPECT_NE(digit, solution[cell]) << id << " eliminated in " << cell;
        }
      }
      EXPECT_EQ(field(line, "digits"), board);
      if ((!placed.empty() || !gone.empty()) && technique_info[technique].score > rating) {
        rating = technique_info[technique].score;
        hardest = technique;
      }
      uint8_t now[81];
      for (int c = 0; c < 81; c++) now[c] = static_cast<uint8_t>(board[c] - '0');
      Grid g;
      grid_from_digits(&g, now);
      std::vector<int> candidates = numbers_in(field(line, "candidates"));
      ASSERT_EQ(candidates.size(), 81u);
      for (int c = 0; c < 81; c++) EXPECT_EQ(candidates[c], g.cand[c] & ~eliminated[c]) << c;
    }
    EXPECT_EQ(ladder_steps > 0, p.needs_ladder);
    const std::string &last_press = lines[lines.size() - 2];
    const std::string &final = lines.back();
    EXPECT_EQ(field(final, "final"), p.solutions == 1 ? "SOLVED" : "STUCK");
    EXPECT_EQ(field(final, "board"), board);
    EXPECT_EQ(field(final, "step_count"), field(last_press, "step_count"));
    EXPECT_EQ(atoi(field(final, "rating").c_str()), rating);
    EXPECT_EQ(field(final, "hardest"), hardest < 0 ? "null" : technique_info[hardest].id);
    if (p.stuck) {
      EXPECT_EQ(field(last_press, "status"), p.stuck);
    }
  }
}

// The trace, --steps and a batch say what the JSON says: the trace holds each ladder step's
// status as a line and ends in the same status, --steps stops after as many presses of the
// same run, and a batch line carries the JSON's steps, board, rating and hardest technique.
TEST_F(NumplaceStepsRules, EveryModeAgreesWithTheJson) {
  std::string all;
  for (const Problem &p : problems) all += std::string(p.digits) + "\n";
  std::string batch_file = put("all.txt", all);
  Outcome batch = run({"--batch", batch_file, "--rules", "advanced"});
  EXPECT_EQ(batch.status, 1);
  std::vector<std::string> results = lines_of(batch.out);
  ASSERT_EQ(results.size(), 5u);
  EXPECT_EQ(results[4], "4 problems: 2 solved, 2 stuck, 0 bad");

  for (size_t n = 0; n < 4; n++) {
    const Problem &p = problems[n];
    SCOPED_TRACE(p.what);
    std::string file = put("p.txt", std::string(p.digits) + "\n");
    std::vector<std::string> json = lines_of(run({file, "--rules", "advanced", "--json"}).out);
    ASSERT_GE(json.size(), 2u);
    const std::string &final = json.back();

    char expected[256];
    snprintf(expected, sizeof expected, "%zu %s %s %s %s %s", n + 1,
             field(final, "final") == "SOLVED" ? "solved" : "stuck",
             field(final, "step_count").c_str(), field(final, "board").c_str(),
             field(final, "rating").c_str(),
             field(final, "hardest") == "null" ? "-" : field(final, "hardest").c_str());
    EXPECT_EQ(results[n], expected);

    Outcome text = run({file, "--rules", "advanced"});
    EXPECT_EQ(text.status, p.solutions == 1 ? 0 : 1);
    std::vector<std::string> trace = lines_of(text.out);
    EXPECT_EQ(trace.back(), p.stuck ? p.stuck : u8"解けました");
    size_t from = 0;
    for (size_t i = 0; i + 1 < json.size(); i++) {
      int technique = technique_of(field(json[i], "technique"));
      if (technique <= TECH_CELL) continue;
      std::string status = field(json[i], "status");
      size_t at = text.out.find("\n" + status + "\n", from);
      ASSERT_NE(at, std::string::npos) << status;
      from = at + 1;
    }

    size_t presses = (json.size() - 1) / 2;
    Outcome limited =
        run({file, "--rules", "advanced", "--json", "--steps", std::to_string(presses)});
    EXPECT_EQ(limited.status, 3);
    std::vector<std::string> part = lines_of(limited.out);
    ASSERT_EQ(part.size(), presses + 1);
    for (size_t i = 0; i < presses; i++) EXPECT_EQ(part[i], json[i]) << i;
    EXPECT_EQ(field(part.back(), "final"), "LIMIT");
    EXPECT_EQ(field(part.back(), "step_count"), field(json[presses - 1], "step_count"));
  }
}

// Worker processes get the rule set: the advanced batch over many lines is the same with one
// process as with several.
TEST_F(NumplaceStepsRules, JobsGiveTheOneProcessBatch) {
  std::string all = read_file(std::string(FIXTURES) + "/generated.txt");
  for (const Problem &p : problems) all += std::string(p.digits) + "\n";
  std::string file = put("all.txt", all);
  Outcome one = run({"--batch", file, "--rules", "advanced", "--jobs", "1"});
  Outcome four = run({"--batch", file, "--jobs", "4", "--rules", "advanced"});
  EXPECT_EQ(one.status, 1);
  EXPECT_EQ(four.status, one.status);
  EXPECT_EQ(four.out, one.out);
  EXPECT_EQ(four.err, one.err);
  std::vector<std::string> lines = lines_of(one.out);
  ASSERT_EQ(lines.size(), 405u);
  EXPECT_EQ(lines.back().substr(0, 13), "404 problems:");
  EXPECT_NE(lines.back().find(" stuck, 0 bad"), std::string::npos);
}

// --rules basic is the default, byte for byte, in every mode; a rule set that is not one is an
// error of the arguments.
TEST_F(NumplaceStepsRules, BasicRulesAreTheDefaultAndOthersAreRefused) {
  std::string one = put("p.txt", std::string(problems[1].digits) + "\n");
  std::string all =
      put("all.txt", std::string(problems[0].digits) + "\n" + problems[1].digits + "\n");
  const std::vector<std::vector<std::string>> runs = {{one},
                                                      {one, "--json"},
                                                      {one, "--steps", "40"},
                                                      {"--batch", all},
                                                      {"--batch", all, "--jobs", "2"}};
  for (const std::vector<std::string> &args : runs) {
    Outcome plain = run(args);
    std::vector<std::string> basic = args;
    basic.insert(basic.begin(), {"--rules", "basic"});
    Outcome with = run(basic);
    EXPECT_EQ(with.status, plain.status) << args[0] << " " << args.back();
    EXPECT_EQ(with.out, plain.out) << args[0] << " " << args.back();
    EXPECT_EQ(with.err, plain.err) << args[0] << " " << args.back();
    EXPECT_EQ(plain.out.find("\"technique\""), std::string::npos);
  }
  for (const std::vector<std::string> &args :
       std::vector<std::vector<std::string>>{{one, "--rules"},
                                             {one, "--rules", "expert"},
                                             {one, "--rules", "Advanced"},
                                             {one, "--rules=expert"}}) {
    Outcome o = run(args);
    EXPECT_EQ(o.status, 2) << args.back();
    EXPECT_EQ(o.out, "") << args.back();
    EXPECT_NE(o.err.find("(see numplace-steps --help)"), std::string::npos) << args.back();
  }
}

}  // namespace
