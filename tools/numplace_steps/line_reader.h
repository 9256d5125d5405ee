// Lines from one open file descriptor, read once, in one pass, in blocks; or from a chunk of
// lines in memory, split the same way.
//
// A line is at most line_max_bytes bytes before its line end; input that goes on longer without
// one (NUL bytes, /dev/zero, a binary file) is an error, not an endless read. A UTF-8 byte order
// mark at the very start is skipped. The last line may lack its line end.
#pragma once

#include <stddef.h>
#include <string.h>

const int line_max_bytes = 4096;
const int line_block_bytes = 65536;
// Bytes of a chunk in memory at most: a block's worth and the line that crosses its end.
const int line_chunk_bytes = line_block_bytes + line_max_bytes;

struct LineReader {
  int fd;
  int started;  // 1 once the byte order mark has been looked for
  int at_end;   // 1 after read() returned 0
  int error;    // errno of a failed read(), else 0
  size_t start, fill;
  long long number;  // of the last line handed out, 1-based
  long long offset;  // of buf[start], counted from where reading began
  char buf[line_chunk_bytes + 1];
};

enum LineStatus {
  LINE_OK,         // a line was handed out
  LINE_NEED_MORE,  // no whole line is buffered: call line_reader_fill
  LINE_END,        // no more lines
  LINE_TOO_LONG,   // line `number + 1` has no line end within line_max_bytes bytes
  LINE_ERROR,      // read() failed; `error` says why
};

void line_reader_init(LineReader *r, int fd);
// Makes the reader hand out the lines of `n` bytes in memory, numbered from `lines_before` + 1,
// and nothing after them: no descriptor, no byte order mark. 0, or -1 when `n` is above
// line_chunk_bytes.
int line_reader_set_chunk(LineReader *r, const char *bytes, size_t n, long long lines_before);
// Hands out the next buffered line: `*line` points into the buffer (valid until the next call),
// `*length` excludes the line end ("\n", or "\r\n"). Never reads.
int line_reader_next(LineReader *r, const char **line, size_t *length);
// One read() into the buffer; on a descriptor set not to block, it waits for bytes first as a
// blocking read() would. Returns what line_reader_next would now say of a failure or the end,
// or LINE_OK when bytes arrived.
int line_reader_fill(LineReader *r);
// line_reader_next, filling (and so blocking) as needed. Never returns LINE_NEED_MORE.
int line_reader_get(LineReader *r, const char **line, size_t *length);

// Looks at the buffered line that starts `skip` bytes past the next one to hand out, without
// handing it out or changing the buffer: what line_reader_next would say of it there, with
// `*length` before its line end (a CR kept) and `*taken` with it. Never reads. Inline, as is
// line_reader_skip: the parent of a batch calls them for every line of its input.
inline int line_reader_peek(LineReader *r, size_t skip, const char **line, size_t *length,
                            size_t *taken) {
  if (!r->started) {
    // The mark is only known once three bytes (or the end) are in.
    if (r->fill < 3 && !r->at_end && !r->error) return LINE_NEED_MORE;
    if (r->fill >= 3 && memcmp(r->buf, "\xEF\xBB\xBF", 3) == 0) {
      r->start = 3;
      r->offset += 3;
    }
    r->started = 1;
  }
  const char *begin = r->buf + r->start + skip;
  size_t avail = r->fill - r->start - skip;
  const char *nl = static_cast<const char *>(memchr(begin, '\n', avail));
  size_t n, with_end;
  if (nl) {
    n = static_cast<size_t>(nl - begin);
    with_end = n + 1;
  } else {
    if (avail > line_max_bytes) return LINE_TOO_LONG;
    if (r->error) return LINE_ERROR;
    if (!r->at_end) return LINE_NEED_MORE;
    if (avail == 0) return LINE_END;
    n = with_end = avail;  // the last line, without its line end
  }
  if (n > line_max_bytes) return LINE_TOO_LONG;
  *line = begin;
  *length = n;
  *taken = with_end;
  return LINE_OK;
}

// Moves past `bytes` bytes holding `lines` whole lines that line_reader_peek looked at, as if
// they had been handed out.
inline void line_reader_skip(LineReader *r, size_t bytes, long long lines) {
  r->start += bytes;
  r->offset += static_cast<long long>(bytes);
  r->number += lines;
}
