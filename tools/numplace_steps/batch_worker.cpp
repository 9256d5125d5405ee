// A worker process of numplace-steps --jobs: a forked copy of the driver that checks and solves
// the chunks of lines it is sent, in the order sent, and answers each with its result lines,
// messages and counts, written as the one-process batch writes them.
#include "batch_worker.h"

#include <errno.h>
#include <string.h>
#include <sys/socket.h>
#include <unistd.h>

pid_t fork_worker(int *fd) {
  int fds[2];
  if (socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0) return -1;
  pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return -1;
  }
  close(fds[pid == 0 ? 0 : 1]);
  *fd = fds[pid == 0 ? 1 : 0];
  return pid;
}

int send_all(int fd, const void *bytes, size_t n) {
  const char *p = static_cast<const char *>(bytes);
  while (n > 0) {
    ssize_t w = send(fd, p, n, MSG_NOSIGNAL);
    if (w < 0 && errno == EINTR) continue;
    if (w < 0) return -1;
    p += w;
    n -= static_cast<size_t>(w);
  }
  return 0;
}

namespace {

// 1 when all `n` bytes came, 0 at the end of the stream before any, -1 otherwise.
int recv_all(int fd, char *p, size_t n) {
  size_t had = 0;
  while (had < n) {
    ssize_t got = recv(fd, p + had, n - had, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return got == 0 && had == 0 ? 0 : -1;
    had += static_cast<size_t>(got);
  }
  return 1;
}

}  // namespace

ReplyHeader answer_chunk(const char *name, const ChunkHeader &chunk, LineReader *lines,
                         Text *answer, Text *messages) {
  size_t results = answer->size;
  BatchCounts counts = {chunk.problems_before, 0, 0, 0};
  const char *line;
  size_t n;
  while (line_reader_next(lines, &line, &n) == LINE_OK) {
    int digits[81];
    if (batch_line(name, lines->number, line, n, digits, &counts, messages) == 1)
      batch_solve(answer, digits, &counts);
  }
  return ReplyHeader{static_cast<uint32_t>(answer->size - results),
                     static_cast<uint32_t>(messages->size),
                     counts.problems - chunk.problems_before,
                     counts.solved,
                     counts.stuck,
                     counts.bad};
}

void worker_main(int fd, const char *name) {
  static Text bytes, answer, messages;
  static LineReader lines;
  for (;;) {
    ChunkHeader chunk;
    int got = recv_all(fd, reinterpret_cast<char *>(&chunk), sizeof chunk);
    if (got == 0) _exit(0);
    if (got < 0) _exit(1);
    bytes.size = 0;
    if (recv_all(fd, text_reserve(&bytes, chunk.bytes), chunk.bytes) != 1) _exit(1);
    if (line_reader_set_chunk(&lines, bytes.bytes, chunk.bytes, chunk.lines_before) != 0) _exit(1);

    answer.size = 0;
    text_reserve(&answer, sizeof(ReplyHeader));
    answer.size = sizeof(ReplyHeader);
    messages.size = 0;
    ReplyHeader reply = answer_chunk(name, chunk, &lines, &answer, &messages);
    memcpy(answer.bytes, &reply, sizeof reply);
    text_append(&answer, messages.bytes, messages.size);
    if (send_all(fd, answer.bytes, answer.size) != 0) _exit(1);
  }
}
