// The parent's scheduler of numplace-steps --jobs, without processes: the workers are played in
// this process by answer_chunk, and their answers given back to the scheduler in any order and
// in pieces, as a socket brings them.
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "batch.h"
#include "batch_schedule.h"
#include "batch_worker.h"
#include "line_reader.h"
#include "trace.h"

#include "text_file.h"

namespace {

Schedule schedule;  // far too large for the stack

// The fixtures' problems, one line each, solved ones and stuck ones mixed.
std::vector<std::string> problem_lines() {
  std::string text = read_file(FIXTURES "/generated.txt") + read_file(FIXTURES "/conflicting.txt");
  std::vector<std::string> lines;
  size_t at = 0, end;
  while ((end = text.find('\n', at)) != std::string::npos) {
    if (end > at) lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

// `count` problem lines, the fixtures' repeated.
std::string problems(size_t count) {
  std::vector<std::string> lines = problem_lines();
  std::string text;
  for (size_t i = 0; i < count; i++) text += lines[i % lines.size()] + "\n";
  return text;
}

// A regular file holding `text`, open for reading at its start.
int file_with(const std::string &text) {
  FILE *f = tmpfile();
  fwrite(text.data(), 1, text.size(), f);
  fflush(f);
  int fd = dup(fileno(f));
  fclose(f);
  lseek(fd, 0, SEEK_SET);
  return fd;
}

std::string contents(FILE *f) {
  fflush(f);
  rewind(f);
  std::string s;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
  fclose(f);
  return s;
}

struct Report {
  int status;
  std::string out, err;
};

// What the one-process batch prints of `text`.
Report one_process(const std::string &text) {
  int fd = file_with(text);
  FILE *out = tmpfile(), *err = tmpfile();
  fflush(stderr);
  int saved = dup(2);
  dup2(fileno(err), 2);
  int status = run_batch_single(fd, "in", out);
  fflush(stderr);
  dup2(saved, 2);
  close(saved);
  close(fd);
  return Report{status, contents(out), contents(err)};
}

// A chunk as a worker got it.
struct Sent {
  int worker;
  ChunkHeader header;
  std::string bytes;
};

// The bytes a worker sends back for a chunk: header, result lines, messages.
std::string answer_of(const Sent &chunk) {
  static LineReader lines;
  static Text answer, messages;
  EXPECT_EQ(line_reader_set_chunk(&lines, chunk.bytes.data(), chunk.bytes.size(),
                                  chunk.header.lines_before),
            0);
  answer.size = messages.size = 0;
  ReplyHeader reply = answer_chunk("in", chunk.header, &lines, &answer, &messages);
  std::string bytes(reinterpret_cast<const char *>(&reply), sizeof reply);
  if (answer.size > 0) bytes.append(answer.bytes, answer.size);
  if (messages.size > 0) bytes.append(messages.bytes, messages.size);
  return bytes;
}

// Gives the scheduler worker `w`'s answer in pieces of at most `piece` bytes; returns the last
// schedule_reply_got.
int deliver(int w, const std::string &bytes, size_t piece) {
  size_t at = 0;
  int got = 0;
  while (at < bytes.size()) {
    char *into;
    size_t want;
    if (schedule_reply_room(&schedule, w, &into, &want) != 0) return SCHEDULE_WORKER_GONE;
    size_t n = std::min({want, piece, bytes.size() - at});
    memcpy(into, bytes.data() + at, n);
    at += n;
    got = schedule_reply_got(&schedule, w, n);
    if (got != 0) break;
  }
  EXPECT_EQ(at, bytes.size()) << "the answer ended early or late";
  return got;
}

struct Scheduled {
  Report report;
  std::vector<Sent> sent;
  int started;  // workers started
};

// The batch of `fd` over `jobs` played workers, run to its end. The answers come back from the
// last worker holding one first, so that later chunks arrive before earlier ones, in pieces of
// `piece` bytes.
Scheduled run_schedule(int fd, int jobs, size_t piece) {
  Scheduled run;
  schedule_init(&schedule, fd, jobs);
  std::vector<std::deque<std::string>> waiting(jobs);
  FILE *out = tmpfile(), *err = tmpfile();
  for (int turns = 0; turns < 1000000; turns++) {
    Hand hand;
    int status;
    while ((status = schedule_next(&schedule, "in", &hand)) == SCHEDULE_HAND_OUT) {
      run.sent.push_back({hand.worker, hand.header, std::string(hand.bytes, hand.header.bytes)});
      waiting[hand.worker].push_back(answer_of(run.sent.back()));
    }
    if (status == SCHEDULE_NEED_INPUT) schedule_fill(&schedule);
    if (schedule_write(&schedule, out, err) > 0) continue;
    if (schedule_done(&schedule)) break;
    int w = jobs - 1;
    while (w >= 0 && waiting[w].empty()) w--;
    if (w < 0) {
      if (status == SCHEDULE_NEED_INPUT) continue;
      ADD_FAILURE() << "nothing to wait for, and the batch is not done";
      break;
    }
    EXPECT_EQ(deliver(w, waiting[w].front(), piece), 1);
    waiting[w].pop_front();
  }
  int status = batch_summary(out, &schedule.counts, "in");
  run.report = Report{status, contents(out), contents(err)};
  run.started = schedule.worker_count;
  schedule_release(&schedule);
  close(fd);
  return run;
}

class BatchSchedule : public ::testing::Test {
 protected:
  void SetUp() override { set_trace_enabled(0); }
};

// Whatever order the workers answer in, and however their answers are cut, the results come
// out in input order, with the messages and the summary of the one-process batch.
TEST_F(BatchSchedule, AnswersComeOutInInputOrder) {
  std::vector<std::string> lines = problem_lines();
  std::string mixed = "\xEF\xBB\xBF";
  for (size_t i = 0; i < lines.size(); i++) {
    mixed += lines[i] + (i % 7 == 0 ? "\r\n" : "\n");
    if (i % 50 == 3) mixed += " \t\r\n";
    if (i % 90 == 5) mixed += "\n\n";
    if (i % 130 == 9) mixed += lines[i].substr(1) + "\n";
  }
  std::string bad_lines;
  for (int i = 0; i < 3000; i++) bad_lines += i % 3 ? "not a problem\n" : "#\r\n\n";
  std::string long_lines;
  for (int i = 0; i < 200; i++) long_lines += std::string(100 + i * 19, i % 2 ? '7' : ' ') + "\n";
  struct Case {
    const char *what;
    std::string input;
    int jobs;
    size_t piece;
  } cases[] = {
      {"problems, blank and bad lines, CR LF, a mark", mixed, 3, 7},
      {"the same, the last line without its line end", mixed + lines[1], 5, 1 << 20},
      {"more bad lines than a chunk holds, between problems",
       problems(300) + bad_lines + problems(300), 2, 100},
      {"long lines that hold no problem, between problems",
       problems(200) + long_lines + problems(200), 4, 64},
      {"blank lines of many chunks", problems(50) + std::string(300000, '\n') + problems(50), 2,
       333},
  };
  for (const Case &c : cases) {
    Report one = one_process(c.input);
    Scheduled many = run_schedule(file_with(c.input), c.jobs, c.piece);
    EXPECT_EQ(many.report.out, one.out) << c.what;
    EXPECT_EQ(many.report.err, one.err) << c.what;
    EXPECT_EQ(many.report.status, one.status) << c.what;
    EXPECT_EQ(many.started, c.jobs) << c.what;
    EXPECT_FALSE(many.sent.empty()) << c.what;
  }
}

// Chunks of a regular file share out what is left, so that every worker stays busy to the end:
// at most chunk_solvable problems, fewer towards the end, one in the last ones; together they
// are the input, line for line, numbered as the input numbers them.
TEST_F(BatchSchedule, ChunksOfAFileShrinkTowardsItsEnd) {
  Scheduled run = run_schedule(file_with(problems(2000)), 2, 1 << 20);
  ASSERT_FALSE(run.sent.empty());
  EXPECT_EQ(run.sent.front().header.lines, static_cast<uint32_t>(chunk_solvable));
  EXPECT_EQ(run.sent.back().header.lines, 1u);
  long long lines = 0;
  for (size_t i = 0; i < run.sent.size(); i++) {
    const ChunkHeader &h = run.sent[i].header;
    EXPECT_EQ(h.lines_before, lines) << i;
    EXPECT_EQ(h.problems_before, lines) << i;
    EXPECT_EQ(h.bytes, h.lines * static_cast<uint32_t>(min_line)) << i;
    if (i > 0) {
      EXPECT_LE(h.lines, run.sent[i - 1].header.lines) << i;
    }
    lines += h.lines;
  }
  EXPECT_EQ(lines, 2000);

  // A short file: its share for each of five workers is a tenth of it.
  run = run_schedule(file_with(problems(100)), 5, 1 << 20);
  ASSERT_FALSE(run.sent.empty());
  EXPECT_EQ(run.sent.front().header.lines, 10u);
}

// What reaches a worker is what it must solve: blank lines only counted, lines without a
// problem answered here, long ones sent short; and a pipe's chunk is what has come.
TEST_F(BatchSchedule, ChunksCarryOnlyWhatAWorkerMustSee) {
  std::string p = problems(1);
  std::string q = problems(2).substr(p.size());
  struct Case {
    const char *what;
    std::string input;
    long long lines_before;  // of the first chunk sent
    std::string first_bytes;
    int started;
  } cases[] = {
      {"blank lines of many chunks before a problem", std::string(300000, '\n') + p,
       300000 - 300000 % chunk_bytes, std::string(300000 % chunk_bytes, '\n') + p, 2},
      {"a long line without a problem between two", p + std::string(1000, '7') + "\n" + q, 0,
       p + "x\n" + q, 2},
      {"a long blank line between two", p + std::string(1000, ' ') + "\n" + q, 0, p + " \n" + q, 2},
      {"bad lines only: no worker started", std::string(2000, 'x') + "\nnot a problem\n", -1, "",
       0},
  };
  for (const Case &c : cases) {
    Report one = one_process(c.input);
    Scheduled run = run_schedule(file_with(c.input), 2, 1 << 20);
    EXPECT_EQ(run.report.out, one.out) << c.what;
    EXPECT_EQ(run.report.err, one.err) << c.what;
    EXPECT_EQ(run.started, c.started) << c.what;
    if (c.lines_before < 0) {
      EXPECT_TRUE(run.sent.empty()) << c.what;
      continue;
    }
    ASSERT_FALSE(run.sent.empty()) << c.what;
    EXPECT_EQ(run.sent[0].header.lines_before, c.lines_before) << c.what;
    EXPECT_EQ(run.sent[0].bytes, c.first_bytes) << c.what;
  }

  // From a pipe, a chunk goes out with what has come, without waiting for more.
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  std::string three = problems(3);
  ASSERT_EQ(write(fds[1], three.data(), three.size()), static_cast<ssize_t>(three.size()));
  schedule_init(&schedule, fds[0], 4);
  Hand hand;
  int status;
  while ((status = schedule_next(&schedule, "in", &hand)) == SCHEDULE_NEED_INPUT)
    schedule_fill(&schedule);
  ASSERT_EQ(status, SCHEDULE_HAND_OUT);
  EXPECT_EQ(std::string(hand.bytes, hand.header.bytes), three);
  EXPECT_EQ(schedule_next(&schedule, "in", &hand), SCHEDULE_NEED_INPUT);
  schedule_release(&schedule);
  close(fds[0]);
  close(fds[1]);
}

// Chunks go to the worker holding the fewest problems, while it has room; a worker that hangs
// up, or answers what it was not asked, is a fault the scheduler reports rather than a
// report that lacks its problems.
TEST_F(BatchSchedule, WorkersTakeTurnsAndAWorkerThatDiesIsAFault) {
  schedule_init(&schedule, file_with(problems(3000)), 2);
  std::vector<Sent> sent;
  Hand hand;
  int status;
  while ((status = schedule_next(&schedule, "in", &hand)) == SCHEDULE_HAND_OUT)
    sent.push_back({hand.worker, hand.header, std::string(hand.bytes, hand.header.bytes)});
  // Each worker holds hold_solvable problems at most.
  EXPECT_EQ(status, SCHEDULE_FULL);
  ASSERT_EQ(sent.size(), 4u);
  for (size_t i = 0; i < sent.size(); i++) EXPECT_EQ(sent[i].worker, static_cast<int>(i % 2));
  FILE *out = tmpfile();
  EXPECT_EQ(schedule_write(&schedule, out, out), 0);

  // An answer cut short by a hang-up.
  std::string answer = answer_of(sent[0]);
  char *into;
  size_t want;
  ASSERT_EQ(schedule_reply_room(&schedule, 0, &into, &want), 0);
  memcpy(into, answer.data(), 5);
  EXPECT_EQ(schedule_reply_got(&schedule, 0, 5), 0);
  EXPECT_EQ(schedule_reply_got(&schedule, 0, 0), SCHEDULE_WORKER_GONE);

  // Worker 1 answers both its chunks; the second one waits for the first chunk of worker 0.
  EXPECT_EQ(deliver(1, answer_of(sent[1]), 1000), 1);
  EXPECT_EQ(deliver(1, answer_of(sent[3]), 1000), 1);
  EXPECT_EQ(schedule_write(&schedule, out, out), 0);
  // Holding nothing now, it can only hang up.
  EXPECT_EQ(schedule_reply_room(&schedule, 1, &into, &want), SCHEDULE_WORKER_GONE);
  // And it takes the next chunk.
  ASSERT_EQ(schedule_next(&schedule, "in", &hand), SCHEDULE_HAND_OUT);
  EXPECT_EQ(hand.worker, 1);

  schedule_release(&schedule);
  close(schedule.input.fd);

  // An answer that counts other problems than its chunk's.
  schedule_init(&schedule, file_with(problems(3000)), 2);
  ASSERT_EQ(schedule_next(&schedule, "in", &hand), SCHEDULE_HAND_OUT);
  Sent first = {hand.worker, hand.header, std::string(hand.bytes, hand.header.bytes)};
  std::string wrong = answer_of(first);
  ReplyHeader reply;
  memcpy(&reply, wrong.data(), sizeof reply);
  reply.problems--;
  memcpy(&wrong[0], &reply, sizeof reply);
  EXPECT_EQ(deliver(first.worker, wrong, 1 << 20), SCHEDULE_WORKER_WRONG);
  EXPECT_EQ(schedule_write(&schedule, out, out), 0);
  fclose(out);
  schedule_release(&schedule);
  close(schedule.input.fd);
}

}  // namespace
