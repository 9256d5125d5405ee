// Batch mode over several worker processes. The solver keeps its state per process, so each
// worker is a forked copy of the driver (batch_worker.cpp) that solves the lines it is sent, in
// the order sent. This file starts them, carries the chunks the scheduler (batch_schedule.cpp)
// hands out over a socket to each, gives it the bytes of the answers as they arrive, and waits
// for the input and the workers in one poll().
#include <errno.h>
#include <poll.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>

#include "batch.h"
#include "batch_schedule.h"
#include "batch_worker.h"
#include "driver.h"

namespace {

const int per_worker = 20;  // problems of a short file a worker is forked for, at least

// The parent's end of one worker's socket.
struct WorkerLink {
  int fd;
  pid_t pid;
  Text to_send;  // chunks not yet taken by the socket, from send_start on
  size_t send_start;
};

struct Jobs {
  Schedule schedule;
  WorkerLink links[max_jobs];
  int link_count;
  struct pollfd fds[max_jobs + 1];
  char out_buffer[1 << 16];
};
Jobs jobs_state;

[[noreturn]] void fail(const char *why) {
  fprintf(stderr, "numplace-steps: %s\n", why);
  _Exit(EXIT_BAD_INPUT);
}

[[noreturn]] void worker_failed(int fault) {
  fail(fault == SCHEDULE_WORKER_WRONG ? "a worker process answered what it was not asked"
                                      : "a worker process ended before its problems were solved");
}

void start_workers(Jobs *j, int count, int input_fd, FILE *out, const char *name) {
  check_output(out);  // nothing buffered may be copied into the workers
  fflush(stderr);
  for (int w = 0; w < count; w++) {
    int fd;
    pid_t pid = fork_worker(&fd);
    if (pid < 0) fail("cannot start the worker processes");
    if (pid == 0) {
      close(input_fd);
      close(fileno(out));
      for (int k = 0; k < w; k++) close(j->links[k].fd);
      worker_main(fd, name);
    }
    WorkerLink *k = &j->links[w];
    k->fd = fd;
    k->pid = pid;
    k->to_send.size = 0;
    k->send_start = 0;
  }
  j->link_count = count;
}

void stop_workers(Jobs *j) {
  for (int w = 0; w < j->link_count; w++) close(j->links[w].fd);
  for (int w = 0; w < j->link_count; w++) waitpid(j->links[w].pid, nullptr, 0);
  j->link_count = 0;
}

// Sends what the socket takes now without waiting; 0, or -1 when the worker is gone.
int send_some(WorkerLink *k) {
  while (k->send_start < k->to_send.size) {
    ssize_t sent = send(k->fd, k->to_send.bytes + k->send_start, k->to_send.size - k->send_start,
                        MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent < 0 && errno == EINTR) continue;
    if (sent < 0) return errno == EAGAIN || errno == EWOULDBLOCK ? 0 : -1;
    k->send_start += static_cast<size_t>(sent);
  }
  k->to_send.size = k->send_start = 0;
  return 0;
}

void send_chunk(WorkerLink *k, const Hand &hand) {
  ChunkHeader chunk = hand.header;
  size_t bytes = chunk.bytes;
  // Straight from the input's buffer when nothing waits before it; what the socket does not
  // take now waits in the worker's queue.
  size_t sent = 0;
  if (k->to_send.size == 0) {
    struct iovec parts[2] = {{&chunk, sizeof chunk}, {const_cast<char *>(hand.bytes), bytes}};
    struct msghdr message = {};
    message.msg_iov = parts;
    message.msg_iovlen = 2;
    ssize_t n;
    do {
      n = sendmsg(k->fd, &message, MSG_NOSIGNAL | MSG_DONTWAIT);
    } while (n < 0 && errno == EINTR);
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) worker_failed(SCHEDULE_WORKER_GONE);
    if (n > 0) sent = static_cast<size_t>(n);
  }
  if (sent < sizeof chunk)
    text_append(&k->to_send, reinterpret_cast<const char *>(&chunk) + sent, sizeof chunk - sent);
  size_t from = sent > sizeof chunk ? sent - sizeof chunk : 0;
  if (from < bytes) text_append(&k->to_send, hand.bytes + from, bytes - from);
}

// Receives what has come of the answer worker `w` is sending, up to its end.
void receive_some(Schedule *s, int w, int fd) {
  for (;;) {
    char *into;
    size_t want;
    if (schedule_reply_room(s, w, &into, &want) != 0) worker_failed(SCHEDULE_WORKER_GONE);
    ssize_t got = recv(fd, into, want, MSG_DONTWAIT);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    if (got < 0) worker_failed(SCHEDULE_WORKER_GONE);
    int whole = schedule_reply_got(s, w, static_cast<size_t>(got));
    if (whole < 0) worker_failed(whole);
    if (whole) return;
  }
}

}  // namespace

int batch_processes(int fd, int jobs) {
  if (jobs > max_jobs) jobs = max_jobs;
  if (jobs <= 1) return jobs;
  // A short file gets fewer workers than asked for, one per per_worker problems its size can
  // hold, and one that needs no more than one is solved in this process.
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return jobs;
  long long lines = static_cast<long long>(st.st_size) / min_line;
  long long wanted = (lines + per_worker - 1) / per_worker;
  return wanted < jobs ? static_cast<int>(wanted) : jobs;
}

int run_batch_jobs(int fd, const char *name, int jobs, FILE *out) {
  Jobs *j = &jobs_state;
  Schedule *s = &j->schedule;
  // Answers go out in large writes; nothing has been written to the stream yet.
  setvbuf(out, j->out_buffer, _IOFBF, sizeof j->out_buffer);
  j->link_count = 0;
  schedule_init(s, fd, jobs);
  for (;;) {
    // Hand out chunks while a worker has room for one (or none has been started yet).
    Hand hand;
    int status;
    while ((status = schedule_next(s, name, &hand)) == SCHEDULE_HAND_OUT) {
      if (j->link_count == 0) start_workers(j, s->worker_count, fd, out, name);
      send_chunk(&j->links[hand.worker], hand);
    }
    int want_input = status == SCHEDULE_NEED_INPUT;
    // Answers free room for more chunks: take them before waiting.
    if (schedule_write(s, out, stderr) > 0) continue;
    if (schedule_done(s)) break;

    int nfds = 0;
    if (want_input) j->fds[nfds++] = {fd, POLLIN, 0};
    for (int w = 0; w < j->link_count; w++) {
      WorkerLink *k = &j->links[w];
      short events = s->workers[w].held_chunks > 0 ? POLLIN : 0;
      if (k->send_start < k->to_send.size) events |= POLLOUT;
      j->fds[nfds++] = {k->fd, events, 0};
    }
    int ready = poll(j->fds, nfds, 0);
    if (ready == 0) {
      // About to wait: what is known goes out first.
      check_output(out);
      ready = poll(j->fds, nfds, -1);
    }
    if (ready < 0) {
      if (errno == EINTR) continue;
      fail("cannot wait for the worker processes");
    }
    int i = 0;
    if (want_input) {
      if (j->fds[i].revents) schedule_fill(s);
      i++;
    }
    for (int w = 0; w < j->link_count; w++, i++) {
      short revents = j->fds[i].revents;
      if ((revents & POLLOUT) && send_some(&j->links[w]) != 0) worker_failed(SCHEDULE_WORKER_GONE);
      if (revents & (POLLIN | POLLHUP | POLLERR)) receive_some(s, w, j->links[w].fd);
    }
  }
  stop_workers(j);
  if (s->stop == LINE_TOO_LONG || s->stop == LINE_ERROR)
    batch_input_failed(name, s->input.number + 1, s->stop, s->input.error, &s->counts);
  return batch_summary(out, &s->counts, name);
}
