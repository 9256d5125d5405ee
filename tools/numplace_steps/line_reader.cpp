// Lines from a file descriptor, or from a chunk in memory: one pass, bounded lines, a leading
// byte order mark skipped. With line_reader_peek (in the header), the one place where the
// driver's input is cut into lines.
#include "line_reader.h"

#include <errno.h>
#include <string.h>
#include <unistd.h>
#ifndef _WIN32
#include <poll.h>
#endif

void line_reader_init(LineReader *r, int fd) {
  r->fd = fd;
  r->started = 0;
  r->at_end = 0;
  r->error = 0;
  r->start = 0;
  r->fill = 0;
  r->number = 0;
  r->offset = 0;
}

int line_reader_set_chunk(LineReader *r, const char *bytes, size_t n, long long lines_before) {
  if (n > line_chunk_bytes) return -1;
  line_reader_init(r, -1);
  r->started = 1;  // a chunk is cut from lines already past the mark
  r->at_end = 1;
  if (n > 0) memcpy(r->buf, bytes, n);
  r->fill = n;
  r->number = lines_before;
  return 0;
}

int line_reader_next(LineReader *r, const char **line, size_t *length) {
  const char *seen;
  size_t n, taken;
  int status = line_reader_peek(r, 0, &seen, &n, &taken);
  if (status != LINE_OK) return status;
  char *begin = r->buf + r->start;
  line_reader_skip(r, taken, 1);
  if (n > 0 && begin[n - 1] == '\r') n--;
  begin[n] = 0;  // the '\n' (or '\r') goes; past a last line there is always room for it
  *line = begin;
  *length = n;
  return LINE_OK;
}

int line_reader_fill(LineReader *r) {
  if (r->at_end) return LINE_END;
  if (r->error) return LINE_ERROR;
  // Keep the unfinished line at the front, then read as much as the block allows.
  if (r->start > 0) {
    memmove(r->buf, r->buf + r->start, r->fill - r->start);
    r->fill -= r->start;
    r->start = 0;
  }
  size_t room = sizeof r->buf - 1 - r->fill;
  if (room > line_block_bytes) room = line_block_bytes;
  ssize_t got;
  for (;;) {
    got = read(r->fd, r->buf + r->fill, room);
    if (got >= 0) break;
    if (errno == EINTR) continue;
#ifndef _WIN32
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      // A descriptor set not to block, by a shell or a parent that shares it: wait for bytes as
      // a blocking read would, and leave its flags as they are.
      struct pollfd p = {r->fd, POLLIN, 0};
      if (poll(&p, 1, -1) >= 0 || errno == EINTR) continue;
    }
#endif
    break;
  }
  if (got < 0) {
    r->error = errno;
    return LINE_ERROR;
  }
  if (got == 0) {
    r->at_end = 1;
    return LINE_END;
  }
  r->fill += static_cast<size_t>(got);
  return LINE_OK;
}

int line_reader_get(LineReader *r, const char **line, size_t *length) {
  for (;;) {
    int status = line_reader_next(r, line, length);
    if (status != LINE_NEED_MORE) return status;
    line_reader_fill(r);
  }
}
