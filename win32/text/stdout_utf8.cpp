// CP932-to-UTF-8 output streams over a file descriptor (glibc fopencookie and iconv).
//
// printf buffers in the FILE and hands the cookie arbitrary slices of the text, so a
// double-byte character can arrive as its lead byte at the end of one write and its trail byte
// at the start of the next: the lead byte is held back until the rest arrives.
#include "text/stdout_utf8.h"

#include <errno.h>
#include <iconv.h>
#include <string.h>
#include <unistd.h>

namespace {

const char replacement[] = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

struct Utf8Sink {
  int used;
  int fd;
  iconv_t cd;
  int npending;  // 0 or 1: a lead byte waiting for its trail byte
  char pending;
  char last;  // the last byte handed to the stream, 0 before the first
};

Utf8Sink sinks[4];
Utf8Sink *stdout_sink;  // the sink behind the installed stdout, null before

void write_all(int fd, const char *p, size_t n) {
  while (n > 0) {
    ssize_t w = write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return;  // nowhere to report it; the text is lost as with a closed pipe
    }
    p += w;
    n -= (size_t)w;
  }
}

// Converts in[0..n) to fd; returns how many bytes at the end form an incomplete character.
size_t convert_to_fd(Utf8Sink *s, char *in, size_t n) {
  char out[4096];
  char *ip = in;
  size_t il = n;
  while (il > 0) {
    char *op = out;
    size_t ol = sizeof out;
    size_t r = iconv(s->cd, &ip, &il, &op, &ol);
    int err = errno;
    write_all(s->fd, out, (size_t)(op - out));
    if (r != (size_t)-1) break;
    if (err == E2BIG) continue;
    if (err == EINVAL) return il;
    // EILSEQ: one byte that starts no CP932 character.
    write_all(s->fd, replacement, 3);
    ip++;
    il--;
    iconv(s->cd, nullptr, nullptr, nullptr, nullptr);
  }
  return 0;
}

ssize_t sink_write(void *cookie, const char *buf, size_t size) {
  Utf8Sink *s = (Utf8Sink *)cookie;
  if (size > 0) s->last = buf[size - 1];
  char in[4097];
  size_t done = 0;
  while (done < size) {
    size_t n = 0;
    if (s->npending) in[n++] = s->pending;
    size_t take = size - done;
    if (take > sizeof in - n) take = sizeof in - n;
    memcpy(in + n, buf + done, take);
    n += take;
    done += take;
    size_t left = convert_to_fd(s, in, n);
    // CP932 characters have at most two bytes, so at most one byte is ever left over.
    s->npending = left ? 1 : 0;
    if (left) s->pending = in[n - 1];
  }
  return (ssize_t)size;
}

int sink_close(void *cookie) {
  Utf8Sink *s = (Utf8Sink *)cookie;
  if (s->npending) write_all(s->fd, replacement, 3);
  iconv_close(s->cd);
  if (s == stdout_sink) stdout_sink = nullptr;
  s->used = 0;
  s->npending = 0;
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
  iconv_t cd = iconv_open("UTF-8", "CP932");
  if (cd == (iconv_t)-1) return nullptr;
  s->used = 1;
  s->fd = fd;
  s->cd = cd;
  s->npending = 0;
  s->last = 0;
  cookie_io_functions_t io = {nullptr, sink_write, nullptr, sink_close};
  FILE *f = fopencookie(s, "w", io);
  if (!f) {
    iconv_close(cd);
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

size_t utf8_from_cp932(const char *text, char *out, size_t cap) {
  size_t n = 0;
  iconv_t cd = iconv_open("UTF-8", "CP932");
  if (cd == (iconv_t)-1) {
    out[0] = 0;
    return 0;
  }
  char *ip = (char *)text;
  size_t il = strlen(text);
  while (il > 0) {
    char *op = out + n;
    size_t ol = cap - 1 - n;
    size_t r = iconv(cd, &ip, &il, &op, &ol);
    n = (size_t)(op - out);
    if (r != (size_t)-1 || errno == E2BIG) break;
    // EILSEQ or EINVAL (a lead byte at the very end): one byte becomes U+FFFD.
    if (cap - 1 - n < 3) break;
    memcpy(out + n, replacement, 3);
    n += 3;
    ip++;
    il--;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  iconv_close(cd);
  out[n] = 0;
  return n;
}
