// Batch mode over several worker processes. The solver keeps its state per process, so each
// worker is a forked copy of the driver that solves the problems it is sent, in the order sent.
// The parent reads the input once, checks each line, hands each problem to the worker with the
// fewest problems in hand, and prints the results in input order as they come back. Every
// worker holds at most IN_FLIGHT problems, so memory stays the same however long the input is.
#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "board.h"
#include "driver.h"
#include "line_reader.h"
#include "solver.h"

namespace {

enum {
  IN_FLIGHT = 64,   // problems a worker holds at most
  SEND_AFTER = 16,  // a worker sends its results at least this often
};

// What a worker sends back for each problem.
struct Answer {
  int32_t result;  // STEP_SOLVED or STEP_STUCK
  int32_t steps;
  char board[81];
};

struct Worker {
  int fd;
  pid_t pid;
  int in_flight;
  char to_send[IN_FLIGHT * 81];
  size_t send_start, send_fill;
  char answers[IN_FLIGHT * sizeof(Answer)];
  size_t answers_fill;
};

Worker workers[MAX_JOBS];
int worker_count;

// The problems in hand, oldest first: which worker holds each, and its index in the input.
struct Pending {
  int worker;
  long long index;
};
Pending pending[MAX_JOBS * IN_FLIGHT];
int pending_head, pending_count;

[[noreturn]] void fail(const char *why) {
  fprintf(stderr, "numplace-steps: %s\n", why);
  _Exit(EXIT_BAD_INPUT);
}

int send_all(int fd, const char *p, size_t n) {
  while (n > 0) {
    ssize_t w = send(fd, p, n, MSG_NOSIGNAL);
    if (w < 0 && errno == EINTR) continue;
    if (w < 0) return -1;
    p += w;
    n -= (size_t)w;
  }
  return 0;
}

// The worker's side: problems in, answers out, until the parent closes the socket.
[[noreturn]] void worker_main(int fd) {
  static char in[IN_FLIGHT * 81];
  static Answer out[SEND_AFTER];
  size_t fill = 0;
  int ready = 0;
  for (;;) {
    ssize_t got = recv(fd, in + fill, sizeof in - fill, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) _exit(0);
    fill += (size_t)got;
    size_t at = 0;
    while (fill - at >= 81) {
      int digits[81];
      for (int i = 0; i < 81; i++) digits[i] = in[at + i] - '0';
      at += 81;
      int steps;
      Answer *a = &out[ready++];
      a->result = solve_problem(digits, &steps);
      a->steps = steps;
      char board[82];
      board_digits(board);
      memcpy(a->board, board, 81);
      // Send when nothing more is waiting here, so that a result never waits for later input.
      if (ready == SEND_AFTER || fill - at < 81) {
        if (send_all(fd, (const char *)out, ready * sizeof(Answer)) != 0) _exit(1);
        ready = 0;
      }
    }
    memmove(in, in + at, fill - at);
    fill -= at;
  }
}

void start_workers(int jobs, int input_fd, FILE *out) {
  check_output(out);  // nothing buffered may be copied into the workers
  for (int w = 0; w < jobs; w++) {
    int fds[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0) fail("cannot start the worker processes");
    pid_t pid = fork();
    if (pid < 0) fail("cannot start the worker processes");
    if (pid == 0) {
      close(fds[0]);
      close(input_fd);
      close(fileno(out));
      for (int k = 0; k < w; k++) close(workers[k].fd);
      worker_main(fds[1]);
    }
    close(fds[1]);
    Worker *k = &workers[w];
    k->fd = fds[0];
    k->pid = pid;
    k->in_flight = 0;
    k->send_start = k->send_fill = 0;
    k->answers_fill = 0;
  }
  worker_count = jobs;
}

void stop_workers() {
  for (int w = 0; w < worker_count; w++) close(workers[w].fd);
  for (int w = 0; w < worker_count; w++) waitpid(workers[w].pid, nullptr, 0);
  worker_count = 0;
}

void hand_out(const int digits[81], long long index) {
  int best = 0;
  for (int w = 1; w < worker_count; w++)
    if (workers[w].in_flight < workers[best].in_flight) best = w;
  Worker *k = &workers[best];
  if (k->send_start > 0) {
    memmove(k->to_send, k->to_send + k->send_start, k->send_fill - k->send_start);
    k->send_fill -= k->send_start;
    k->send_start = 0;
  }
  for (int i = 0; i < 81; i++) k->to_send[k->send_fill++] = (char)('0' + digits[i]);
  k->in_flight++;
  pending[(pending_head + pending_count) % (MAX_JOBS * IN_FLIGHT)] = {best, index};
  pending_count++;
}

// Prints the answers that have arrived for the oldest problems in hand.
void print_answers(FILE *out, BatchCounts *counts) {
  while (pending_count > 0) {
    Pending p = pending[pending_head];
    Worker *k = &workers[p.worker];
    if (k->answers_fill < sizeof(Answer)) return;
    Answer a;
    memcpy(&a, k->answers, sizeof a);
    memmove(k->answers, k->answers + sizeof a, k->answers_fill - sizeof a);
    k->answers_fill -= sizeof a;
    k->in_flight--;
    pending_head = (pending_head + 1) % (MAX_JOBS * IN_FLIGHT);
    pending_count--;
    char board[82];
    memcpy(board, a.board, 81);
    board[81] = 0;
    batch_result(out, p.index, a.result, a.steps, board, counts);
  }
}

}  // namespace

int run_batch_jobs(int fd, const char *name, int jobs, FILE *out) {
  if (jobs > MAX_JOBS) jobs = MAX_JOBS;
  start_workers(jobs, fd, out);
  static LineReader reader;
  line_reader_init(&reader, fd);
  BatchCounts counts = {0, 0, 0, 0};
  int input_done = 0;
  int want_input = 0;
  static struct pollfd fds[MAX_JOBS + 1];
  for (;;) {
    // Take lines while a worker has room.
    want_input = 0;
    while (!input_done && pending_count < worker_count * IN_FLIGHT) {
      const char *line;
      size_t n;
      int status = line_reader_next(&reader, &line, &n);
      if (status == LINE_NEED_MORE) {
        want_input = 1;
        break;
      }
      if (status == LINE_END) {
        input_done = 1;
        break;
      }
      if (status != LINE_OK) {
        batch_input_failed(name, reader.number + 1, status, reader.error, &counts);
        input_done = 1;
        break;
      }
      int digits[81];
      if (batch_line(name, reader.number, line, n, digits, &counts) == 1)
        hand_out(digits, counts.problems);
    }
    print_answers(out, &counts);
    if (input_done && pending_count == 0) break;

    int nfds = 0;
    if (want_input) fds[nfds++] = {fd, POLLIN, 0};
    for (int w = 0; w < worker_count; w++) {
      Worker *k = &workers[w];
      // Answers are awaited while some are owed; the buffer holds all that can be owed.
      short events = k->answers_fill < k->in_flight * sizeof(Answer) ? POLLIN : 0;
      if (k->send_fill > k->send_start) events |= POLLOUT;
      fds[nfds++] = {k->fd, events, 0};
    }
    int ready = poll(fds, nfds, 0);
    if (ready == 0) {
      // About to wait: what is known goes out first.
      check_output(out);
      ready = poll(fds, nfds, -1);
    }
    if (ready < 0) {
      if (errno == EINTR) continue;
      fail("cannot wait for the worker processes");
    }
    int i = 0;
    if (want_input) {
      if (fds[i].revents) line_reader_fill(&reader);
      i++;
    }
    for (int w = 0; w < worker_count; w++, i++) {
      Worker *k = &workers[w];
      short revents = fds[i].revents;
      if (revents & POLLOUT) {
        ssize_t sent = send(k->fd, k->to_send + k->send_start, k->send_fill - k->send_start,
                            MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0 && errno != EAGAIN && errno != EINTR)
          fail("a worker process ended before its problems were solved");
        if (sent > 0) k->send_start += (size_t)sent;
      }
      if (revents & (POLLIN | POLLHUP | POLLERR)) {
        ssize_t got = recv(k->fd, k->answers + k->answers_fill, sizeof k->answers - k->answers_fill,
                           MSG_DONTWAIT);
        if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR))
          fail("a worker process ended before its problems were solved");
        if (got > 0) k->answers_fill += (size_t)got;
      }
    }
  }
  stop_workers();
  return batch_summary(out, &counts, name);
}
