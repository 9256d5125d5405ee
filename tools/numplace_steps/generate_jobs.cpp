// Generate mode over several worker processes. Each worker is a forked copy of the driver that
// makes the problems whose indices it is sent, one at a time; the parent hands out the next
// index to whichever worker has room, on demand (a problem may take a hundred times as long as
// the one before), keeps the answers in a ring until every index before theirs is printed, and
// waits for all workers in one poll().
#include <errno.h>
#include <poll.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "batch.h"
#include "batch_worker.h"
#include "driver.h"
#include "generate.h"

namespace {

// Indices a worker holds at once: the next one waits in its socket while it works.
const int per_worker = 2;
// Answers kept for printing, at most: how far the fastest worker may run ahead of the problem
// printed next.
const int ring_size = 4096;

// Worker to parent: a problem's line, or (kind PROGRESS) tries made since the last message.
enum { ANSWER_LINE, ANSWER_PROGRESS };
struct Answer {
  uint64_t index;
  uint64_t tries;
  uint32_t kind;
  uint32_t length;
  char line[GENERATE_LINE_MAX];
};

struct Worker {
  int fd;
  pid_t pid;
  int held;         // indices sent and not answered yet
  size_t received;  // bytes of the answer coming in
  Answer answer;
};

struct Slot {
  int ready;
  uint32_t length;
  char line[GENERATE_LINE_MAX];
};

struct Jobs {
  Worker workers[max_jobs];
  int count;
  struct pollfd fds[max_jobs];
  Slot ring[ring_size];
  char out_buffer[1 << 16];
};
Jobs jobs_state;

[[noreturn]] void fail(const char *why) {
  fprintf(stderr, "numplace-steps: %s\n", why);
  _Exit(EXIT_BAD_INPUT);
}

// --- the worker ---

struct WorkerState {
  int fd;
  pid_t parent;
  int report;  // progress messages wanted (the parent shows a progress line)
  double next;
  uint64_t tries;  // since the last message
};

void worker_tried(void *context) {
  WorkerState *w = static_cast<WorkerState *>(context);
  w->tries++;
  // A parent gone (killed) leaves nobody to make problems for.
  if (getppid() != w->parent) _exit(1);
  if (!w->report) return;
  double now = monotonic_seconds();
  if (now < w->next) return;
  w->next = now + 0.25;
  Answer a = {};
  a.kind = ANSWER_PROGRESS;
  a.tries = w->tries;
  w->tries = 0;
  if (send_all(w->fd, &a, sizeof a) != 0) _exit(1);
}

[[noreturn]] void worker_main(const GenerateRun *run, int fd, pid_t parent, int report) {
  WorkerState w = {fd, parent, report, report ? monotonic_seconds() + 0.25 : 0, 0};
  for (;;) {
    uint64_t index;
    size_t had = 0;
    while (had < sizeof index) {
      ssize_t got = recv(fd, reinterpret_cast<char *>(&index) + had, sizeof index - had, 0);
      if (got < 0 && errno == EINTR) continue;
      if (got == 0 && had == 0) _exit(0);
      if (got <= 0) _exit(1);
      had += static_cast<size_t>(got);
    }
    Answer a = {};
    a.kind = ANSWER_LINE;
    a.index = index;
    a.length = static_cast<uint32_t>(generate_problem_line(run, index, a.line, worker_tried, &w));
    a.tries = w.tries + 1;
    w.tries = 0;
    if (send_all(fd, &a, sizeof a) != 0) _exit(1);
  }
}

// --- the parent ---

void start_workers(Jobs *j, const GenerateRun *run, int count, FILE *out, int report) {
  check_output(out);  // nothing buffered may be copied into the workers
  fflush(stderr);
  pid_t parent = getpid();
  for (int w = 0; w < count; w++) {
    int fd;
    pid_t pid = fork_worker(&fd);
    if (pid < 0) fail("cannot start the worker processes");
    if (pid == 0) {
      close(fileno(out));
      for (int k = 0; k < w; k++) close(j->workers[k].fd);
      worker_main(run, fd, parent, report);
    }
    j->workers[w] = Worker{fd, pid, 0, 0, {}};
  }
  j->count = count;
}

void stop_workers(Jobs *j) {
  for (int w = 0; w < j->count; w++) close(j->workers[w].fd);
  for (int w = 0; w < j->count; w++) waitpid(j->workers[w].pid, nullptr, 0);
  j->count = 0;
}

[[noreturn]] void worker_gone() { fail("a worker process ended before its problems were made"); }

// Takes what has come from worker `k`: whole answers into the ring or the progress counts.
void receive(Jobs *j, Worker *k, const GenerateRun *run, uint64_t printed, Progress *progress) {
  for (;;) {
    char *into = reinterpret_cast<char *>(&k->answer) + k->received;
    ssize_t got = recv(k->fd, into, sizeof k->answer - k->received, MSG_DONTWAIT);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    if (got <= 0) worker_gone();
    k->received += static_cast<size_t>(got);
    if (k->received < sizeof k->answer) continue;
    k->received = 0;
    const Answer &a = k->answer;
    progress->tries += a.tries;
    if (a.kind == ANSWER_PROGRESS) continue;
    uint64_t end = run->first + static_cast<uint64_t>(run->count);
    if (a.kind != ANSWER_LINE || k->held == 0 || a.index < printed || a.index >= end ||
        a.index - printed >= ring_size || a.length > GENERATE_LINE_MAX)
      fail("a worker process answered what it was not asked");
    Slot *slot = &j->ring[a.index % ring_size];
    slot->ready = 1;
    slot->length = a.length;
    memcpy(slot->line, a.line, a.length);
    k->held--;
    progress->found++;
  }
}

}  // namespace

int run_generate_jobs(const GenerateRun *run, int jobs, FILE *out, Progress *progress) {
  Jobs *j = &jobs_state;
  setvbuf(out, j->out_buffer, _IOFBF, sizeof j->out_buffer);
  if (jobs > max_jobs) jobs = max_jobs;
  start_workers(j, run, jobs, out, progress->on);
  const uint64_t end = run->first + static_cast<uint64_t>(run->count);
  uint64_t handed = run->first, printed = run->first;
  while (printed < end) {
    // Every worker with room gets the next index, as far as the ring reaches.
    for (int w = 0; w < j->count; w++) {
      Worker *k = &j->workers[w];
      while (k->held < per_worker && handed < end && handed - printed < ring_size) {
        if (send_all(k->fd, &handed, sizeof handed) != 0) worker_gone();
        j->ring[handed % ring_size].ready = 0;
        handed++;
        k->held++;
      }
    }
    // What is known in order goes out.
    int wrote = 0;
    for (Slot *slot; printed < end && (slot = &j->ring[printed % ring_size])->ready; printed++) {
      slot->ready = 0;
      if (fwrite(slot->line, 1, slot->length, out) != slot->length) output_failed(errno);
      wrote = 1;
    }
    if (wrote) continue;  // the ring has room again: hand out first
    for (int w = 0; w < j->count; w++) j->fds[w] = {j->workers[w].fd, POLLIN, 0};
    int ready = poll(j->fds, j->count, 0);
    if (ready == 0) {
      // About to wait: what is known goes out first, as a line filter's output does.
      check_output(out);
      progress_tick(progress);
      ready = poll(j->fds, j->count, progress->on ? 250 : -1);
    }
    if (ready < 0) {
      if (errno == EINTR) continue;
      fail("cannot wait for the worker processes");
    }
    for (int w = 0; w < j->count; w++) {
      if (j->fds[w].revents) receive(j, &j->workers[w], run, printed, progress);
    }
    progress_tick(progress);
  }
  check_output(out);
  stop_workers(j);
  return EXIT_SOLVED;
}
