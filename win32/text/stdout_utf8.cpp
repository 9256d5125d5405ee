// CP932-to-UTF-8 output streams over a file descriptor (glibc fopencookie and the codec).
//
// printf buffers in the FILE and hands the cookie arbitrary slices of the text, so a
// double-byte character can arrive as its lead byte at the end of one write and its trail byte
// at the start of the next: the lead byte is held back until the rest arrives.
#include "text/stdout_utf8.h"

#include <errno.h>
#include <string.h>
#include <unistd.h>

#include "text/cp932.h"

namespace {

struct Utf8Sink {
  int used;
  int fd;
  int npending;  // 0 or 1: a lead byte waiting for its trail byte
  char pending;
  char last;   // the last byte handed to the stream, 0 before the first
  int failed;  // errno of a write the descriptor refused, 0 while none was
};

Utf8Sink sinks[4];
Utf8Sink *stdout_sink;  // the sink behind the installed stdout, null before

// Writes everything, or records in the sink why the descriptor refused (a full disk, a closed
// pipe); after a refusal nothing more is written.
void write_all(Utf8Sink *s, const char *p, size_t n) {
  while (n > 0 && !s->failed) {
    ssize_t w = write(s->fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      s->failed = errno;
      return;
    }
    p += w;
    n -= static_cast<size_t>(w);
  }
}

// Converts in[0..n) to the sink's descriptor; a lead byte at the end stays pending.
void convert_to_fd(Utf8Sink *s, const char *in, size_t n, Cp932Input input) {
  char out[4096];
  size_t done = 0;
  while (done < n) {
    size_t used = 0;
    size_t k = cp932_to_utf8(in + done, n - done, out, sizeof out, &used, input);
    write_all(s, out, k);
    done += used;
    if (used == 0) break;  // only a kept-back lead byte is left
  }
  s->npending = done < n ? 1 : 0;
  if (s->npending) s->pending = in[n - 1];
}

ssize_t sink_write(void *cookie, const char *buf, size_t size) {
  Utf8Sink *s = static_cast<Utf8Sink *>(cookie);
  if (size == 0) return 0;
  s->last = buf[size - 1];
  size_t start = 0;
  if (s->npending) {
    // The held lead byte and the first new byte form one character (or two bad bytes).
    char pair[2] = {s->pending, buf[0]};
    s->npending = 0;
    convert_to_fd(s, pair, 2, CP932_WHOLE_TEXT);
    start = 1;
  }
  convert_to_fd(s, buf + start, size - start, CP932_MORE_FOLLOWS);
  if (s->failed) {
    // The stream sets its error indicator; its writer sees why in errno.
    errno = s->failed;
    return -1;
  }
  return static_cast<ssize_t>(size);
}

int sink_close(void *cookie) {
  Utf8Sink *s = static_cast<Utf8Sink *>(cookie);
  if (s->npending) convert_to_fd(s, &s->pending, 1, CP932_WHOLE_TEXT);
  if (s == stdout_sink) stdout_sink = nullptr;
  s->used = 0;
  s->npending = 0;
  if (s->failed) {
    errno = s->failed;
    return -1;
  }
  return 0;
}

FILE *open_sink(int fd, Utf8Sink **sink) {
  Utf8Sink *s = nullptr;
  for (Utf8Sink &slot : sinks) {
    if (!slot.used) {
      s = &slot;
      break;
    }
  }
  if (!s) return nullptr;
  s->used = 1;
  s->fd = fd;
  s->npending = 0;
  s->last = 0;
  s->failed = 0;
  cookie_io_functions_t io = {nullptr, sink_write, nullptr, sink_close};
  FILE *f = fopencookie(s, "w", io);
  if (!f) {
    s->used = 0;
    return nullptr;
  }
  setvbuf(f, nullptr, isatty(fd) ? _IOLBF : _IOFBF, BUFSIZ);
  *sink = s;
  return f;
}

}  // namespace

FILE *utf8_stream_open(int fd) {
  Utf8Sink *unused;
  return open_sink(fd, &unused);
}

int stdout_utf8_install(void) {
  fflush(stdout);
  Utf8Sink *s;
  FILE *f = open_sink(1, &s);
  if (!f) return -1;
  // glibc's stdout is an ordinary variable; printf and puts write to whatever it names.
  // exit() flushes every open stream, this one included.
  stdout = f;
  stdout_sink = s;
  return 0;
}

int stdout_utf8_at_line_start(void) {
  fflush(stdout);
  if (!stdout_sink) return 1;
  return stdout_sink->last == 0 || stdout_sink->last == '\n';
}
