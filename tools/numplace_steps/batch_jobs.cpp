// Batch mode over several worker processes. The solver keeps its state per process, so each
// worker is a forked copy of the driver that solves the lines it is sent, in the order sent.
//
// The parent reads the input in blocks and cuts it into chunks of whole lines, counting only
// lines and problems (a line that is not blank), so that each chunk goes out with the number
// of its first line and of its first problem. A worker checks and solves every line of its
// chunk and answers with the chunk's result lines and messages, written as the one-process
// batch writes them, and its counts. The parent writes the answers out in input order as they
// come back: it never parses a line nor formats a result, so its time per problem is a few
// bytes scanned and copied. A chunk answered before an earlier one waits in a ring of at most
// a few chunks per worker, so memory stays the same however long the input is.
//
// Lines that are not a problem's length cost next to nothing, so that sending them costs more
// than one process takes over them: a chunk is bounded by its lines of a problem's length (the
// ones solved), by its other lines and by its bytes; a long line of another length goes as a
// short one the worker says the same of; a chunk of blank lines is only counted; and a chunk
// with no line to solve is answered by the parent itself, which starts the workers only once a
// line is to be solved. So --jobs keeps up with one process whatever the lines hold.
#include <errno.h>
#include <poll.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>

#include "driver.h"
#include "line_reader.h"

namespace {

enum {
  CHUNK_SOLVABLE = 128,  // lines of a problem's length a chunk holds at most: about 4 ms
  CHUNK_LINES = 512,     // lines that are not blank a chunk holds at most: its answer's size
  CHUNK_BYTES = 65536,   // bytes a chunk reaches at most before its last line: one read
  HOLD_SOLVABLE = 256,   // lines of a problem's length a worker holds, being solved or waiting
  HOLD_CHUNKS = 8,       // chunks a worker holds at most (short ones come from a slow pipe)
  RING_PER_JOB = 16,     // chunks handed out and not yet written, per worker
  RING_SLOTS = MAX_JOBS * RING_PER_JOB,
  PER_WORKER = 20,     // problems of a short file a worker is forked for, at least
  MIN_LINE = 82,       // bytes of the shortest problem line, with its line end
  ANSWER_BYTES = 100,  // of a usual result line
};

// Parent to worker: the chunk's lines follow, `bytes` of them, the last one possibly without
// its line end (the input's last line).
struct ChunkHeader {
  uint32_t bytes;
  uint32_t lines;
  int64_t lines_before;     // lines of the input before the chunk's first line
  int64_t problems_before;  // problems among them
};

// Worker to parent: the chunk's result lines follow, `out_bytes` of them, then its messages.
struct ReplyHeader {
  uint32_t out_bytes, err_bytes;
  int64_t problems, solved, stuck, bad;
};

struct Worker {
  int fd;
  pid_t pid;
  int held_chunks, held_solvable;  // handed out, not yet answered
  int owed[HOLD_CHUNKS];           // ring positions of the chunks held, oldest first
  int owed_head;
  Text to_send;  // chunks not yet taken by the socket, from send_start on
  size_t send_start;
  ReplyHeader reply;   // the answer being received: its header, then its text into the slot
  size_t header_fill;  // bytes of that header received so far
};

Worker workers[MAX_JOBS];
int worker_count;
int planned_workers;  // to be started once a chunk has a line to solve

// A chunk handed out and not yet written, in input order.
struct Slot {
  int answered;
  int solvable;  // lines of a problem's length
  long long problems;
  ReplyHeader reply;
  Text text;  // the result lines, then the messages
};
Slot ring[RING_SLOTS];
int ring_head, ring_count, ring_solvable;
// Slots and lines of a problem's length in the ring at most; it wraps at ring_limit, so that only
// the pages of the slots in use are ever touched.
int ring_limit, ring_solvable_limit;
// Texts of written slots, their room kept for the next answers up to spare_room_limit bytes:
// as many as were waiting at once, which is far fewer than the ring's slots.
Text spare_texts[RING_SLOTS];
int spare_count;
size_t spare_room, spare_room_limit;

// The input as the parent sees it: blocks of bytes cut into chunks at line ends.
struct Input {
  LineReader r;               // its buffer, descriptor and state; its line count is not used here
  int regular;                // a regular file: reading never waits, and its size is known
  long long size;             // of a regular file, when the batch started
  long long offset;           // of r.buf[r.start] in the input
  long long lines, problems;  // before r.buf[r.start]
};
Input input;

char out_buffer[1 << 16];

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

// 1 when all `n` bytes came, 0 at the end of the stream before any, -1 otherwise.
int recv_all(int fd, char *p, size_t n) {
  size_t had = 0;
  while (had < n) {
    ssize_t got = recv(fd, p + had, n - had, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return got == 0 && had == 0 ? 0 : -1;
    had += (size_t)got;
  }
  return 1;
}

// Checks and solves every line of a chunk as the one-process batch does: its result lines are
// appended to `answer`, its messages to `messages`. Returns the reply's header.
ReplyHeader answer_chunk(const char *name, const ChunkHeader &chunk, const char *bytes,
                         Text *answer, Text *messages) {
  size_t results = answer->size;
  BatchCounts counts = {chunk.problems_before, 0, 0, 0};
  long long number = chunk.lines_before;
  size_t at = 0;
  while (at < chunk.bytes) {
    const char *line = bytes + at;
    const char *end = (const char *)memchr(line, '\n', chunk.bytes - at);
    size_t n = end ? (size_t)(end - line) : chunk.bytes - at;
    at += n + (end ? 1 : 0);
    if (n > 0 && line[n - 1] == '\r') n--;
    int digits[81];
    if (batch_line(name, ++number, line, n, digits, &counts, messages) == 1)
      batch_solve(answer, digits, &counts);
  }
  return ReplyHeader{(uint32_t)(answer->size - results),
                     (uint32_t)messages->size,
                     counts.problems - chunk.problems_before,
                     counts.solved,
                     counts.stuck,
                     counts.bad};
}

// The worker's side: chunks in, answers out, until the parent closes the socket.
[[noreturn]] void worker_main(int fd, const char *name) {
  static Text lines, answer, messages;
  for (;;) {
    ChunkHeader chunk;
    int got = recv_all(fd, (char *)&chunk, sizeof chunk);
    if (got == 0) _exit(0);
    if (got < 0) _exit(1);
    lines.size = 0;
    if (recv_all(fd, text_reserve(&lines, chunk.bytes), chunk.bytes) != 1) _exit(1);
    lines.size = chunk.bytes;

    answer.size = 0;
    text_reserve(&answer, sizeof(ReplyHeader));
    answer.size = sizeof(ReplyHeader);
    messages.size = 0;
    ReplyHeader reply = answer_chunk(name, chunk, lines.bytes, &answer, &messages);
    memcpy(answer.bytes, &reply, sizeof reply);
    text_append(&answer, messages.bytes, messages.size);
    if (send_all(fd, answer.bytes, answer.size) != 0) _exit(1);
  }
}

void start_workers(int jobs, int input_fd, FILE *out, const char *name) {
  check_output(out);  // nothing buffered may be copied into the workers
  fflush(stderr);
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
      worker_main(fds[1], name);
    }
    close(fds[1]);
    Worker *k = &workers[w];
    k->fd = fds[0];
    k->pid = pid;
    k->held_chunks = k->held_solvable = 0;
    k->owed_head = 0;
    k->to_send.size = 0;
    k->send_start = 0;
    k->header_fill = 0;
  }
  worker_count = jobs;
}

void stop_workers() {
  for (int w = 0; w < worker_count; w++) close(workers[w].fd);
  for (int w = 0; w < worker_count; w++) waitpid(workers[w].pid, nullptr, 0);
  worker_count = 0;
}

void input_init(int fd) {
  Input *in = &input;
  line_reader_init(&in->r, fd);
  struct stat st;
  in->regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  in->size = in->regular ? (long long)st.st_size : 0;
  in->offset = in->regular ? (long long)lseek(fd, 0, SEEK_CUR) : 0;
  if (in->offset < 0) in->offset = 0;
  in->lines = in->problems = 0;
}

// One read() behind what is buffered.
void input_fill() {
  if (input.r.at_end || input.r.error) return;
  line_reader_fill(&input.r);
}

// The lines of a problem's length a chunk should hold: of a regular file, a share of what is
// left that keeps every worker busy to the end; of a pipe, what has come, up to CHUNK_SOLVABLE.
int chunk_target() {
  if (!input.regular) return CHUNK_SOLVABLE;
  long long left = (input.size - input.offset) / MIN_LINE / (2 * planned_workers);
  return left < 1 ? 1 : left > CHUNK_SOLVABLE ? CHUNK_SOLVABLE : (int)left;
}

// 1 when the line (its CR kept) has a problem's length, 81 characters between blanks, as
// parse_exchange_line measures it: only such a line can be solved. Its characters are the
// worker's to judge.
int solvable_length(const char *line, size_t n) {
  size_t begin = 0;
  while (begin < n && (line[begin] == ' ' || line[begin] == '\t')) begin++;
  while (n > begin && (line[n - 1] == ' ' || line[n - 1] == '\t' || line[n - 1] == '\r')) n--;
  return n - begin == 81;
}

// A chunk whose lines were not all sent as they came.
Text chunk_text;

// The next chunk of whole lines in the buffer, with at most `target` lines of a problem's
// length and CHUNK_LINES that are not blank, ending with the line that reaches CHUNK_BYTES:
// LINE_OK with the chunk at *begin, *bytes long, its *lines, *problems (lines not blank) and
// *solvable in it; else what stops it, as line_reader_next says it (the line after the last
// chunk too long, the read failed, the end, or more needed). The lines are judged as
// LineReader judges them, so that the same lines reach the workers. A long line without a
// problem's length goes as a short one that the worker says the same of ("x", or a blank), so
// that such lines cost the parent little more than their reading.
int next_chunk(int target, const char **begin, size_t *bytes, int *lines, int *problems,
               int *solvable) {
  Input *in = &input;
  if (!in->r.started) {
    if (in->r.fill < 3 && !in->r.at_end && !in->r.error) return LINE_NEED_MORE;
    if (in->r.fill >= 3 && memcmp(in->r.buf, "\xEF\xBB\xBF", 3) == 0) {
      in->r.start = 3;
      in->offset += 3;
    }
    in->r.started = 1;
  }
  size_t at = in->r.start;
  int count = 0, nonblank = 0, solvable_lines = 0, stop = LINE_OK;
  int shortened = 0;  // the chunk so far is in chunk_text
  while (solvable_lines < target && nonblank < CHUNK_LINES && at - in->r.start < CHUNK_BYTES) {
    const char *line = in->r.buf + at;
    size_t avail = in->r.fill - at;
    const char *end = (const char *)memchr(line, '\n', avail);
    size_t n, taken;
    if (end) {
      n = (size_t)(end - line);
      taken = n + 1;
    } else {
      if (avail > LINE_MAX_BYTES)
        stop = LINE_TOO_LONG;
      else if (in->r.error)
        stop = LINE_ERROR;
      else if (!in->r.at_end)
        stop = LINE_NEED_MORE;
      else if (avail == 0)
        stop = LINE_END;
      if (stop != LINE_OK) break;
      n = taken = avail;  // the last line, without its line end
    }
    if (n > LINE_MAX_BYTES) {
      stop = LINE_TOO_LONG;
      break;
    }
    int blank = is_blank_line(line, n);
    int solvable_line = 0;
    if (!blank) {
      nonblank++;
      solvable_line = solvable_length(line, n);
      solvable_lines += solvable_line;
    }
    int stand_in = !solvable_line && n > MIN_LINE;
    if (stand_in && !shortened) {
      chunk_text.size = 0;
      text_append(&chunk_text, in->r.buf + in->r.start, at - in->r.start);
      shortened = 1;
    }
    if (stand_in)
      text_append(&chunk_text, blank ? " \n" : "x\n", end ? 2 : 1);
    else if (shortened)
      text_append(&chunk_text, line, taken);
    count++;
    at += taken;
  }
  if (count == 0) return stop;
  *begin = shortened ? chunk_text.bytes : in->r.buf + in->r.start;
  *bytes = shortened ? chunk_text.size : at - in->r.start;
  *lines = count;
  *problems = nonblank;
  *solvable = solvable_lines;
  in->offset += (long long)(at - in->r.start);
  in->r.start = at;
  return LINE_OK;
}

// 0 when the ring has room for another chunk, else -1.
int ring_room() { return ring_count < ring_limit && ring_solvable < ring_solvable_limit ? 0 : -1; }

// The worker that takes the next chunk: the one holding the fewest lines to solve among those
// with room, or -1 when none has room or the ring is full.
int next_worker() {
  if (ring_room() < 0) return -1;
  int best = -1;
  for (int w = 0; w < worker_count; w++) {
    Worker *k = &workers[w];
    if (k->held_chunks < HOLD_CHUNKS && k->held_solvable + CHUNK_SOLVABLE <= HOLD_SOLVABLE &&
        (best < 0 || k->held_solvable < workers[best].held_solvable))
      best = w;
  }
  return best;
}

// Sends what the socket takes now without waiting; 0, or -1 when the worker is gone.
int send_some(Worker *k) {
  while (k->send_start < k->to_send.size) {
    ssize_t sent = send(k->fd, k->to_send.bytes + k->send_start, k->to_send.size - k->send_start,
                        MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent < 0 && errno == EINTR) continue;
    if (sent < 0) return errno == EAGAIN || errno == EWOULDBLOCK ? 0 : -1;
    k->send_start += (size_t)sent;
  }
  k->to_send.size = k->send_start = 0;
  return 0;
}

// Takes the next slot of the ring for a chunk of the input, which the input's counts then pass;
// returns its position.
int add_slot(int lines, int problems, int solvable) {
  input.lines += lines;
  input.problems += problems;
  int at = (ring_head + ring_count++) % ring_limit;
  ring_solvable += solvable;
  Slot *s = &ring[at];
  s->answered = 0;
  if (spare_count > 0) {
    s->text = spare_texts[--spare_count];
    spare_room -= s->text.room;
  }
  s->problems = problems;
  s->solvable = solvable;
  return at;
}

// A chunk with no line to solve is answered here, as a worker would answer it: that costs less
// than sending it, and no worker need be started for it.
void answer_here(const char *name, const char *begin, size_t bytes, int lines, int problems) {
  static Text messages;
  ChunkHeader chunk = {(uint32_t)bytes, (uint32_t)lines, input.lines, input.problems};
  Slot *s = &ring[add_slot(lines, problems, 0)];
  messages.size = 0;
  s->reply = answer_chunk(name, chunk, begin, &s->text, &messages);
  text_append(&s->text, messages.bytes, messages.size);
  s->answered = 1;
}

void hand_out(int w, const char *begin, size_t bytes, int lines, int problems, int solvable) {
  Worker *k = &workers[w];
  ChunkHeader chunk = {(uint32_t)bytes, (uint32_t)lines, input.lines, input.problems};
  // Straight from the input's buffer when nothing waits before it; what the socket does not
  // take now waits in the worker's queue.
  size_t sent = 0;
  if (k->to_send.size == 0) {
    struct iovec parts[2] = {{&chunk, sizeof chunk}, {(void *)begin, bytes}};
    struct msghdr message = {};
    message.msg_iov = parts;
    message.msg_iovlen = 2;
    ssize_t n;
    do {
      n = sendmsg(k->fd, &message, MSG_NOSIGNAL | MSG_DONTWAIT);
    } while (n < 0 && errno == EINTR);
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
      fail("a worker process ended before its problems were solved");
    if (n > 0) sent = (size_t)n;
  }
  if (sent < sizeof chunk)
    text_append(&k->to_send, (const char *)&chunk + sent, sizeof chunk - sent);
  size_t from = sent > sizeof chunk ? sent - sizeof chunk : 0;
  if (from < bytes) text_append(&k->to_send, begin + from, bytes - from);
  int at = add_slot(lines, problems, solvable);
  k->owed[(k->owed_head + k->held_chunks) % HOLD_CHUNKS] = at;
  k->held_chunks++;
  k->held_solvable += solvable;
}

// Receives what has come of the answer a worker is sending: its header, then its text straight
// into the chunk's slot. 1 when the answer is whole.
int receive_some(Worker *k) {
  // Only a hang-up is awaited from a worker that holds nothing.
  if (k->held_chunks == 0) fail("a worker process ended before its problems were solved");
  Slot *s = &ring[k->owed[k->owed_head]];
  const size_t header = sizeof(ReplyHeader);
  for (;;) {
    int in_header = k->header_fill < header;
    size_t want;
    char *into;
    if (in_header) {
      want = header - k->header_fill;
      into = (char *)&k->reply + k->header_fill;
    } else {
      size_t whole = k->reply.out_bytes + (size_t)k->reply.err_bytes;
      want = whole - s->text.size;
      if (want == 0) break;
      // Room for the whole answer and no more: answers waiting are what the parent's memory is.
      if (s->text.room < whole) {
        char *bytes = (char *)realloc(s->text.bytes, whole);
        if (!bytes) fail("out of memory");
        s->text.bytes = bytes;
        s->text.room = whole;
      }
      into = s->text.bytes + s->text.size;
    }
    ssize_t got = recv(k->fd, into, want, MSG_DONTWAIT);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return 0;
    if (got <= 0) fail("a worker process ended before its problems were solved");
    if (in_header)
      k->header_fill += (size_t)got;
    else
      s->text.size += (size_t)got;
  }
  if (k->reply.problems != s->problems) fail("a worker process answered what it was not asked");
  s->reply = k->reply;
  s->answered = 1;
  k->header_fill = 0;
  k->owed_head = (k->owed_head + 1) % HOLD_CHUNKS;
  k->held_chunks--;
  k->held_solvable -= s->solvable;
  return 1;
}

// Writes the answers that have arrived for the oldest chunks; returns how many.
int write_answers(FILE *out, BatchCounts *counts) {
  int written = 0;
  while (ring_count > 0 && ring[ring_head].answered) {
    Slot *s = &ring[ring_head];
    if (s->reply.err_bytes > 0)
      fwrite(s->text.bytes + s->reply.out_bytes, 1, s->reply.err_bytes, stderr);
    // A chunk of blank lines has no text at all.
    if (s->reply.out_bytes > 0 &&
        fwrite(s->text.bytes, 1, s->reply.out_bytes, out) != s->reply.out_bytes)
      output_failed(errno);
    counts->problems += s->reply.problems;
    counts->solved += s->reply.solved;
    counts->stuck += s->reply.stuck;
    counts->bad += s->reply.bad;
    s->text.size = 0;
    if (spare_room + s->text.room <= spare_room_limit) {
      spare_texts[spare_count++] = s->text;
      spare_room += s->text.room;
    } else {
      free(s->text.bytes);
    }
    s->text = Text{nullptr, 0, 0};
    ring_solvable -= s->solvable;
    ring_head = (ring_head + 1) % ring_limit;
    ring_count--;
    written++;
  }
  return written;
}

// A fork costs as much as solving a few problems, so a short file gets fewer workers than
// asked for, one per PER_WORKER problems its size can hold, and one that needs no more than one
// is solved in this process.
int workers_for(int fd, int jobs) {
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return jobs;
  long long lines = (long long)st.st_size / MIN_LINE;
  long long wanted = (lines + PER_WORKER - 1) / PER_WORKER;
  return wanted < jobs ? (int)wanted : jobs;
}

}  // namespace

int run_batch_jobs(int fd, const char *name, int jobs, FILE *out) {
  if (jobs > MAX_JOBS) jobs = MAX_JOBS;
  jobs = workers_for(fd, jobs);
  if (jobs <= 1) return run_batch(fd, name, 1, out);
  // Answers go out in large writes; nothing has been written to the stream yet.
  setvbuf(out, out_buffer, _IOFBF, sizeof out_buffer);
  planned_workers = jobs;
  worker_count = 0;
  input_init(fd);
  ring_head = ring_count = ring_solvable = 0;
  ring_limit = jobs * RING_PER_JOB;
  // Beyond what the workers hold, room for answers that wait for an earlier chunk: when the
  // system sets one worker aside for a while (a machine shared with other work), the others go
  // on twice as far before they run dry.
  ring_solvable_limit = jobs * HOLD_SOLVABLE * 3;
  spare_room_limit = (size_t)jobs * HOLD_SOLVABLE * ANSWER_BYTES;
  BatchCounts counts = {0, 0, 0, 0};
  int stop = LINE_OK;  // what ended the input
  static struct pollfd fds[MAX_JOBS + 1];
  for (;;) {
    // Hand out chunks while a worker has room for one (or none has been started yet).
    int want_input = 0;
    int taker;
    while (stop == LINE_OK && (taker = worker_count > 0 ? next_worker() : ring_room()) >= 0) {
      int target = chunk_target();
      // A regular file never makes the reader wait: read on rather than send a short chunk.
      if (input.regular &&
          input.r.fill - input.r.start < (size_t)target * MIN_LINE + LINE_MAX_BYTES)
        input_fill();
      const char *begin = nullptr;
      size_t bytes = 0;
      int lines = 0, problems = 0, solvable = 0;
      int status = next_chunk(target, &begin, &bytes, &lines, &problems, &solvable);
      if (status == LINE_NEED_MORE) {
        want_input = 1;
        break;
      }
      if (status != LINE_OK) {
        stop = status;
        break;
      }
      if (problems == 0) {
        input.lines += lines;  // blank lines only: nothing to solve, nothing to say
        continue;
      }
      if (solvable == 0) {
        answer_here(name, begin, bytes, lines, problems);
        continue;
      }
      if (worker_count == 0) {
        start_workers(planned_workers, fd, out, name);
        taker = next_worker();
      }
      hand_out(taker, begin, bytes, lines, problems, solvable);
    }
    // Answers free room for more chunks: take them before waiting.
    if (write_answers(out, &counts) > 0) continue;
    if (stop != LINE_OK && ring_count == 0) break;

    int nfds = 0;
    if (want_input) fds[nfds++] = {fd, POLLIN, 0};
    for (int w = 0; w < worker_count; w++) {
      Worker *k = &workers[w];
      short events = k->held_chunks > 0 ? POLLIN : 0;
      if (k->send_start < k->to_send.size) events |= POLLOUT;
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
      if (fds[i].revents) input_fill();
      i++;
    }
    for (int w = 0; w < worker_count; w++, i++) {
      Worker *k = &workers[w];
      short revents = fds[i].revents;
      if ((revents & POLLOUT) && send_some(k) != 0)
        fail("a worker process ended before its problems were solved");
      if (revents & (POLLIN | POLLHUP | POLLERR)) receive_some(k);
    }
  }
  stop_workers();
  if (stop == LINE_TOO_LONG || stop == LINE_ERROR)
    batch_input_failed(name, input.lines + 1, stop, input.r.error, &counts);
  return batch_summary(out, &counts, name);
}
