// Batch mode over several worker processes. The solver keeps its state per process, so each
// worker is a forked copy of the driver that solves the problems it is sent, in the order sent.
// The parent reads the input once, checks each line, hands each problem to the worker with the
// fewest problems in hand, and prints the results in input order as they come back: answers
// that arrive before an earlier one wait in a ring of WINDOW problems. A worker holds at most
// IN_FLIGHT problems and the ring bounds the rest, so memory stays the same however long the
// input is.
#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "board.h"
#include "driver.h"
#include "line_reader.h"
#include "solver.h"

namespace {

enum {
  IN_FLIGHT = 128,  // problems a worker holds at most
  LOW_WATER = 32,   // a worker down to this many is topped up to IN_FLIGHT in one go
  SEND_AFTER = 16,  // a worker sends its results at least this often
  WINDOW = 8192,    // problems handed out and not yet printed, at most
  PER_WORKER = 20,  // problems of a short file a worker is forked for, at least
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
  int in_flight;        // problems sent and not yet answered
  int topping_up;       // 1 from LOW_WATER until IN_FLIGHT: problems go out in runs, not one by one
  int owed[IN_FLIGHT];  // ring positions of the problems in flight, oldest first
  int owed_head;
  char to_send[IN_FLIGHT * 81];
  size_t send_start, send_fill;
  char answers[IN_FLIGHT * sizeof(Answer)];  // bytes received, not yet a whole answer
  size_t answers_fill;
};

Worker workers[MAX_JOBS];
int worker_count;

// The problems handed out and not yet printed, in input order.
struct Pending {
  long long index;  // among the input's problems
  int answered;
  Answer answer;
};
Pending ring[WINDOW];
int ring_head, ring_count;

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
    k->topping_up = 1;
    k->owed_head = 0;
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

// The worker that takes the next problem: the one with the fewest among those being topped up,
// or -1 when none is or the ring is full.
int next_worker() {
  if (ring_count == WINDOW) return -1;
  int best = -1;
  for (int w = 0; w < worker_count; w++)
    if (workers[w].topping_up && (best < 0 || workers[w].in_flight < workers[best].in_flight))
      best = w;
  return best;
}

void hand_out(int best, const int digits[81], long long index) {
  Worker *k = &workers[best];
  if (k->send_start > 0) {
    memmove(k->to_send, k->to_send + k->send_start, k->send_fill - k->send_start);
    k->send_fill -= k->send_start;
    k->send_start = 0;
  }
  for (int i = 0; i < 81; i++) k->to_send[k->send_fill++] = (char)('0' + digits[i]);
  int at = (ring_head + ring_count++) % WINDOW;
  ring[at].index = index;
  ring[at].answered = 0;
  k->owed[(k->owed_head + k->in_flight) % IN_FLIGHT] = at;
  k->in_flight++;
  if (k->in_flight == IN_FLIGHT) k->topping_up = 0;
}

// Takes the whole answers among the bytes received from a worker into their ring places.
void take_answers(Worker *k) {
  size_t at = 0;
  while (k->answers_fill - at >= sizeof(Answer)) {
    if (k->in_flight == 0) fail("a worker process answered what it was not asked");
    Pending *p = &ring[k->owed[k->owed_head]];
    memcpy(&p->answer, k->answers + at, sizeof(Answer));
    p->answered = 1;
    at += sizeof(Answer);
    k->owed_head = (k->owed_head + 1) % IN_FLIGHT;
    k->in_flight--;
    if (k->in_flight <= LOW_WATER) k->topping_up = 1;
  }
  memmove(k->answers, k->answers + at, k->answers_fill - at);
  k->answers_fill -= at;
}

// Prints the answers that have arrived for the oldest problems; returns how many.
int print_answers(FILE *out, BatchCounts *counts) {
  int printed = 0;
  while (ring_count > 0 && ring[ring_head].answered) {
    Pending *p = &ring[ring_head];
    char board[82];
    memcpy(board, p->answer.board, 81);
    board[81] = 0;
    batch_result(out, p->index, p->answer.result, p->answer.steps, board, counts);
    ring_head = (ring_head + 1) % WINDOW;
    ring_count--;
    printed++;
  }
  return printed;
}

// A fork costs as much as solving a few problems, so a short file gets fewer workers than
// asked for, one per PER_WORKER problems its size can hold (a problem line is at least 82
// bytes), and one that needs no more than one is solved in this process.
int workers_for(int fd, int jobs) {
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return jobs;
  long long lines = (long long)st.st_size / 82;
  long long wanted = (lines + PER_WORKER - 1) / PER_WORKER;
  return wanted < jobs ? (int)wanted : jobs;
}

}  // namespace

int run_batch_jobs(int fd, const char *name, int jobs, FILE *out) {
  if (jobs > MAX_JOBS) jobs = MAX_JOBS;
  jobs = workers_for(fd, jobs);
  if (jobs <= 1) return run_batch(fd, name, 1, out);
  start_workers(jobs, fd, out);
  static LineReader reader;
  line_reader_init(&reader, fd);
  BatchCounts counts = {0, 0, 0, 0};
  int input_done = 0;
  int want_input = 0;
  static struct pollfd fds[MAX_JOBS + 1];
  for (;;) {
    // Take lines while a worker is being topped up.
    want_input = 0;
    int taker;
    while (!input_done && (taker = next_worker()) >= 0) {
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
        hand_out(taker, digits, counts.problems);
    }
    // Answers free room for more lines: take them before waiting.
    if (print_answers(out, &counts) > 0) continue;
    if (input_done && ring_count == 0) break;

    int nfds = 0;
    if (want_input) fds[nfds++] = {fd, POLLIN, 0};
    for (int w = 0; w < worker_count; w++) {
      Worker *k = &workers[w];
      // Answers are awaited while some are owed; the buffer holds all that can be owed.
      short events = k->in_flight > 0 ? POLLIN : 0;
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
        if (got > 0) {
          k->answers_fill += (size_t)got;
          take_answers(k);
        }
      }
    }
  }
  stop_workers();
  return batch_summary(out, &counts, name);
}
