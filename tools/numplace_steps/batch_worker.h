// numplace-steps --jobs: a worker process, and what parent and worker say to each other over
// their socket. The parent sends chunks of whole lines, each after a ChunkHeader; the worker
// answers each, in the order sent, with a ReplyHeader, the chunk's result lines and its
// messages.
#pragma once

#include <stdint.h>
#include <sys/types.h>

#include "batch.h"
#include "line_reader.h"

// Parent to worker: the chunk's lines follow, `bytes` of them (at most line_chunk_bytes), the
// last one possibly without its line end (the input's last line).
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

// A socket pair and a worker process. In the parent: the worker's pid, with the parent's end of
// the pair in *fd; in the worker: 0, with the worker's end. -1 when either cannot be made.
pid_t fork_worker(int *fd);

// Sends all `n` bytes over the socket, again where a signal cut a send short: 0, or -1 when
// the other end is gone (no SIGPIPE).
int send_all(int fd, const void *bytes, size_t n);

// Checks and solves every line of the chunk in `lines` (fed with its bytes) as the one-process
// batch does: its result lines are appended to `answer`, its messages to `messages`. Returns
// the reply's header.
ReplyHeader answer_chunk(const char *name, const ChunkHeader &chunk, LineReader *lines,
                         Text *answer, Text *messages);
// The worker's side of socket `fd`: chunks in, answers out, until the parent closes it. Ends
// the process: status 0 then, 1 when the socket fails or a chunk does not fit.
[[noreturn]] void worker_main(int fd, const char *name);
