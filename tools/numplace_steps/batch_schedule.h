// numplace-steps --jobs: the parent's scheduler. It reads the input in blocks and cuts it into
// chunks of whole lines, counting only lines and problems (a line that is not blank), so that
// each chunk goes out with the number of its first line and of its first problem; it hands
// each chunk to the worker that holds the least, takes the workers' answers into a ring of
// chunks in input order, and writes them out in that order as they come back. It never parses
// a line nor formats a result, so its time per problem is a few bytes scanned and copied. A
// chunk answered before an earlier one waits in the ring, of at most a few chunks per worker,
// so memory stays the same however long the input is.
//
// Lines that are not a problem's length cost next to nothing, so that sending them costs more
// than one process takes over them: a chunk is bounded by its lines of a problem's length (the
// ones solved), by its other lines and by its bytes; a long line of another length goes as a
// short one the worker says the same of; a chunk of blank lines is only counted; and a chunk
// with no line to solve is answered here, as a worker would answer it, and the workers are
// wanted only once a line is to be solved. So --jobs keeps up with one process whatever the
// lines hold.
//
// The scheduler knows the workers by number only: sending the chunks it hands out, and giving
// it the bytes of their answers as they arrive, is the caller's (batch_jobs.cpp), so that it
// runs the same without processes.
#pragma once

#include <stddef.h>
#include <stdio.h>

#include "batch.h"
#include "batch_worker.h"
#include "line_reader.h"

// The bounds of a chunk, of what a worker holds and of the ring.
const int chunk_solvable = 128;  // lines of a problem's length a chunk holds at most: about 4 ms
const int chunk_lines = 512;    // lines that are not blank a chunk holds at most: its answer's size
const int chunk_bytes = 65536;  // bytes a chunk reaches at most before its last line: one read
// Lines of a problem's length a worker holds, being solved or waiting.
const int hold_solvable = 256;
const int hold_chunks = 8;       // chunks a worker holds at most (short ones come from a slow pipe)
const int file_hold_chunks = 2;  // the same of a regular file, whose chunks are cut to size
const int ring_per_job = 16;     // chunks handed out and not yet written, per worker
const int ring_slots = max_jobs * ring_per_job;
const int min_line = 82;       // bytes of the shortest problem line, with its line end
const int answer_bytes = 100;  // of a usual result line

// What the scheduler knows of one worker.
struct WorkerLoad {
  int held_chunks, held_solvable;  // handed out, not yet answered
  int owed[hold_chunks];           // ring positions of the chunks held, oldest first
  int owed_head;
  ReplyHeader reply;   // the answer being received: its header, then its text into the slot
  size_t header_fill;  // bytes of that header received so far
};

// A chunk handed out and not yet written, in input order.
struct Slot {
  int answered;
  int solvable;  // lines of a problem's length
  long long problems;
  ReplyHeader reply;
  Text text;  // the result lines, then the messages
};

struct Schedule {
  // The input: blocks of bytes cut into chunks at line ends. The reader's line count is the
  // lines before its position.
  LineReader input;
  int regular;         // a regular file: reading never waits, and its size is known
  long long size;      // of a regular file, when the batch started
  long long base;      // its offset when the batch started
  long long problems;  // before the reader's position
  int stop;            // LINE_OK, or the LineStatus that ended the input
  Text chunk_text;     // a chunk whose lines were not all sent as they came
  LineReader here;     // a chunk answered here, and its messages
  Text here_messages;

  WorkerLoad workers[max_jobs];
  int worker_count;     // started: none until a chunk has a line to solve
  int planned_workers;  // to be started then

  Slot ring[ring_slots];
  int ring_head, ring_count, ring_solvable;
  // Slots and lines of a problem's length in the ring at most; it wraps at ring_limit, so that
  // only the pages of the slots in use are ever touched.
  int ring_limit, ring_solvable_limit;
  // Texts of written slots, their room kept for the next answers up to spare_room_limit bytes:
  // as many as were waiting at once, which is far fewer than the ring's slots.
  Text spare_texts[ring_slots];
  int spare_count;
  size_t spare_room, spare_room_limit;

  BatchCounts counts;  // of the answers written
};

// A chunk for a worker: send `header`, then its `header.bytes` bytes at `bytes` (valid until
// the next schedule_next).
struct Hand {
  int worker;
  ChunkHeader header;
  const char *bytes;
};

enum ScheduleStatus {
  SCHEDULE_HAND_OUT,    // a chunk for a worker is in the Hand
  SCHEDULE_FULL,        // no worker or no slot has room for another chunk: wait for answers
  SCHEDULE_NEED_INPUT,  // no whole line is buffered: wait for the input, then schedule_fill
  SCHEDULE_ENDED,       // no more chunks: the input ended, `stop` says how
};

enum ScheduleFault {
  SCHEDULE_WORKER_GONE = -1,   // a worker hung up, or sent more than it owed
  SCHEDULE_WORKER_WRONG = -2,  // an answer does not count the problems of its chunk
};

// Readies `s` (zero, or released) for a batch read from `fd` over `jobs` workers, at least 2.
void schedule_init(Schedule *s, int fd, int jobs);
// Frees the texts `s` holds.
void schedule_release(Schedule *s);
// Cuts the next chunks and places them: chunks of blank lines counted, chunks without a line to
// solve answered here, until one is for a worker (SCHEDULE_HAND_OUT; the first of these starts
// `planned_workers` workers: worker_count goes from 0 to it) or nothing more can be placed now.
int schedule_next(Schedule *s, const char *name, Hand *hand);
// One read of the input after SCHEDULE_NEED_INPUT.
void schedule_fill(Schedule *s);
// Where the next bytes of worker `w`'s answer go: 0, with at most `*want` of them at `*into`;
// SCHEDULE_WORKER_GONE when it holds no chunk, so that nothing but a hang-up can come.
int schedule_reply_room(Schedule *s, int w, char **into, size_t *want);
// `got` bytes came where schedule_reply_room said: 1 when that made the answer whole, 0 when
// more is to come, or a ScheduleFault (`got` 0: the worker hung up).
int schedule_reply_got(Schedule *s, int w, size_t got);
// Writes the answers that have arrived for the oldest chunks, the results to `out` and the
// messages to `err`, and counts them; returns how many chunks.
int schedule_write(Schedule *s, FILE *out, FILE *err);
// 1 once the input has ended and every chunk is written.
int schedule_done(const Schedule *s);
