// The parent's scheduler of numplace-steps --jobs: the input cut into chunks, chunks handed to
// workers, answers taken into the ring and written in input order (see batch_schedule.h).
#include "batch_schedule.h"

#include <errno.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "driver.h"

namespace {

// The lines of a problem's length a chunk should hold: of a regular file, a share of what is
// left that keeps every worker busy to the end; of a pipe, what has come, up to chunk_solvable.
int chunk_target(const Schedule *s) {
  if (!s->regular) return chunk_solvable;
  long long offset = s->base + s->input.offset;
  long long left = (s->size - offset) / min_line / (2 * s->planned_workers);
  return left < 1 ? 1 : left > chunk_solvable ? chunk_solvable : static_cast<int>(left);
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

// A chunk as cut from the input.
struct Chunk {
  const char *begin;
  size_t bytes;
  int lines, problems, solvable;
  long long lines_before, problems_before;
};

// The next chunk of whole lines in the buffer, with at most `target` lines of a problem's
// length and chunk_lines that are not blank, ending with the line that reaches chunk_bytes:
// LINE_OK with the chunk in *c, the input moved past it; else what stops it, as the reader
// says it of the line after the last chunk (too long, the read failed, the end, or more
// needed). A long line without a problem's length goes as a short one that the worker says
// the same of ("x", or a blank), so that such lines cost the parent little more than their
// reading.
int next_chunk(Schedule *s, int target, Chunk *c) {
  LineReader *r = &s->input;
  size_t at = 0;  // past the reader's position
  int count = 0, nonblank = 0, solvable_lines = 0, stop = LINE_OK;
  int shortened = 0;  // the chunk so far is in chunk_text
  while (solvable_lines < target && nonblank < chunk_lines && at < chunk_bytes) {
    const char *line;
    size_t n, taken;
    stop = line_reader_peek(r, at, &line, &n, &taken);
    if (stop != LINE_OK) break;
    int blank = is_blank_line(line, n);
    int solvable_line = 0;
    if (!blank) {
      nonblank++;
      solvable_line = solvable_length(line, n);
      solvable_lines += solvable_line;
    }
    int stand_in = !solvable_line && n > min_line;
    if (stand_in && !shortened) {
      s->chunk_text.size = 0;
      text_append(&s->chunk_text, line - at, at);
      shortened = 1;
    }
    if (stand_in)
      text_append(&s->chunk_text, blank ? " \n" : "x\n", taken > n ? 2 : 1);
    else if (shortened)
      text_append(&s->chunk_text, line, taken);
    count++;
    at += taken;
  }
  if (count == 0) return stop;
  c->begin = shortened ? s->chunk_text.bytes : r->buf + r->start;
  c->bytes = shortened ? s->chunk_text.size : at;
  c->lines = count;
  c->problems = nonblank;
  c->solvable = solvable_lines;
  c->lines_before = r->number;
  c->problems_before = s->problems;
  line_reader_skip(r, at, count);
  s->problems += nonblank;
  return LINE_OK;
}

// 0 when the ring has room for another chunk, else -1.
int ring_room(const Schedule *s) {
  return s->ring_count < s->ring_limit && s->ring_solvable < s->ring_solvable_limit ? 0 : -1;
}

// The worker that takes the next chunk: the one holding the fewest lines to solve among those
// with room, or -1 when none has room or the ring is full. Of a regular file a worker holds the
// chunk it solves and the next one only, so that the rest go to whichever worker gets through
// its own first: problems can differ a hundredfold in what they cost (the advanced rules).
int next_worker(const Schedule *s) {
  if (ring_room(s) < 0) return -1;
  int most_chunks = s->regular ? file_hold_chunks : hold_chunks;
  int best = -1;
  for (int w = 0; w < s->worker_count; w++) {
    const WorkerLoad *k = &s->workers[w];
    if (k->held_chunks < most_chunks && k->held_solvable + chunk_solvable <= hold_solvable &&
        (best < 0 || k->held_solvable < s->workers[best].held_solvable))
      best = w;
  }
  return best;
}

// Takes the next slot of the ring for a chunk; returns its position.
int add_slot(Schedule *s, const Chunk &c) {
  int at = (s->ring_head + s->ring_count++) % s->ring_limit;
  s->ring_solvable += c.solvable;
  Slot *slot = &s->ring[at];
  slot->answered = 0;
  if (s->spare_count > 0) {
    slot->text = s->spare_texts[--s->spare_count];
    s->spare_room -= slot->text.room;
  }
  slot->problems = c.problems;
  slot->solvable = c.solvable;
  return at;
}

ChunkHeader header_of(const Chunk &c) {
  return ChunkHeader{static_cast<uint32_t>(c.bytes), static_cast<uint32_t>(c.lines), c.lines_before,
                     c.problems_before};
}

// A chunk with no line to solve is answered here, as a worker would answer it: that costs less
// than sending it, and no worker need be started for it.
void answer_here(Schedule *s, const char *name, const Chunk &c) {
  Slot *slot = &s->ring[add_slot(s, c)];
  ChunkHeader chunk = header_of(c);
  line_reader_set_chunk(&s->here, c.begin, c.bytes, c.lines_before);
  s->here_messages.size = 0;
  slot->reply = answer_chunk(name, chunk, &s->here, &slot->text, &s->here_messages);
  text_append(&slot->text, s->here_messages.bytes, s->here_messages.size);
  slot->answered = 1;
}

void free_text(Text *t) {
  free(t->bytes);
  *t = Text{nullptr, 0, 0};
}

}  // namespace

void schedule_init(Schedule *s, int fd, int jobs) {
  if (jobs > max_jobs) jobs = max_jobs;
  line_reader_init(&s->input, fd);
  struct stat st;
  s->regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  s->size = s->regular ? static_cast<long long>(st.st_size) : 0;
  s->base = s->regular ? static_cast<long long>(lseek(fd, 0, SEEK_CUR)) : 0;
  if (s->base < 0) s->base = 0;
  s->problems = 0;
  s->stop = LINE_OK;
  s->worker_count = 0;
  s->planned_workers = jobs;
  for (int w = 0; w < jobs; w++) {
    WorkerLoad *k = &s->workers[w];
    k->held_chunks = k->held_solvable = 0;
    k->owed_head = 0;
    k->header_fill = 0;
  }
  s->ring_head = s->ring_count = s->ring_solvable = 0;
  s->ring_limit = jobs * ring_per_job;
  // Beyond what the workers hold, room for answers that wait for an earlier chunk: when the
  // system sets one worker aside for a while (a machine shared with other work), the others go
  // on twice as far before they run dry.
  s->ring_solvable_limit = jobs * hold_solvable * 3;
  s->spare_room_limit = static_cast<size_t>(jobs) * hold_solvable * answer_bytes;
  s->counts = BatchCounts{0, 0, 0, 0};
}

void schedule_release(Schedule *s) {
  free_text(&s->chunk_text);
  free_text(&s->here_messages);
  for (Slot &slot : s->ring) free_text(&slot.text);
  for (int i = 0; i < s->spare_count; i++) free_text(&s->spare_texts[i]);
  s->spare_count = 0;
  s->spare_room = 0;
}

int schedule_next(Schedule *s, const char *name, Hand *hand) {
  while (s->stop == LINE_OK) {
    int taker = s->worker_count > 0 ? next_worker(s) : ring_room(s);
    if (taker < 0) return SCHEDULE_FULL;
    int target = chunk_target(s);
    // A regular file never makes the reader wait: read on rather than send a short chunk.
    if (s->regular &&
        s->input.fill - s->input.start < static_cast<size_t>(target) * min_line + line_max_bytes)
      line_reader_fill(&s->input);
    Chunk c;
    int status = next_chunk(s, target, &c);
    if (status == LINE_NEED_MORE) return SCHEDULE_NEED_INPUT;
    if (status != LINE_OK) {
      s->stop = status;
      break;
    }
    if (c.problems == 0) continue;  // blank lines only: nothing to solve, nothing to say
    if (c.solvable == 0) {
      answer_here(s, name, c);
      continue;
    }
    if (s->worker_count == 0) {
      s->worker_count = s->planned_workers;
      taker = next_worker(s);
    }
    int at = add_slot(s, c);
    WorkerLoad *k = &s->workers[taker];
    k->owed[(k->owed_head + k->held_chunks) % hold_chunks] = at;
    k->held_chunks++;
    k->held_solvable += c.solvable;
    hand->worker = taker;
    hand->header = header_of(c);
    hand->bytes = c.begin;
    return SCHEDULE_HAND_OUT;
  }
  return SCHEDULE_ENDED;
}

void schedule_fill(Schedule *s) { line_reader_fill(&s->input); }

int schedule_reply_room(Schedule *s, int w, char **into, size_t *want) {
  WorkerLoad *k = &s->workers[w];
  // Only a hang-up is awaited from a worker that holds nothing.
  if (k->held_chunks == 0) return SCHEDULE_WORKER_GONE;
  const size_t header = sizeof(ReplyHeader);
  if (k->header_fill < header) {
    *want = header - k->header_fill;
    *into = reinterpret_cast<char *>(&k->reply) + k->header_fill;
    return 0;
  }
  Slot *slot = &s->ring[k->owed[k->owed_head]];
  size_t whole = k->reply.out_bytes + static_cast<size_t>(k->reply.err_bytes);
  // Room for the whole answer and no more: answers waiting are what the parent's memory is.
  if (slot->text.room < whole) {
    char *bytes = static_cast<char *>(realloc(slot->text.bytes, whole));
    if (!bytes) {
      fprintf(stderr, "numplace-steps: out of memory\n");
      _Exit(EXIT_BAD_INPUT);
    }
    slot->text.bytes = bytes;
    slot->text.room = whole;
  }
  *want = whole - slot->text.size;
  *into = slot->text.bytes + slot->text.size;
  return 0;
}

int schedule_reply_got(Schedule *s, int w, size_t got) {
  WorkerLoad *k = &s->workers[w];
  if (got == 0 || k->held_chunks == 0) return SCHEDULE_WORKER_GONE;
  Slot *slot = &s->ring[k->owed[k->owed_head]];
  const size_t header = sizeof(ReplyHeader);
  if (k->header_fill < header)
    k->header_fill += got;
  else
    slot->text.size += got;
  if (k->header_fill < header ||
      slot->text.size < k->reply.out_bytes + static_cast<size_t>(k->reply.err_bytes))
    return 0;
  if (k->reply.problems != slot->problems) return SCHEDULE_WORKER_WRONG;
  slot->reply = k->reply;
  slot->answered = 1;
  k->header_fill = 0;
  k->owed_head = (k->owed_head + 1) % hold_chunks;
  k->held_chunks--;
  k->held_solvable -= slot->solvable;
  return 1;
}

int schedule_write(Schedule *s, FILE *out, FILE *err) {
  int written = 0;
  while (s->ring_count > 0 && s->ring[s->ring_head].answered) {
    Slot *slot = &s->ring[s->ring_head];
    if (slot->reply.err_bytes > 0)
      fwrite(slot->text.bytes + slot->reply.out_bytes, 1, slot->reply.err_bytes, err);
    // A chunk of blank lines has no text at all.
    if (slot->reply.out_bytes > 0 &&
        fwrite(slot->text.bytes, 1, slot->reply.out_bytes, out) != slot->reply.out_bytes)
      output_failed(errno);
    s->counts.problems += slot->reply.problems;
    s->counts.solved += slot->reply.solved;
    s->counts.stuck += slot->reply.stuck;
    s->counts.bad += slot->reply.bad;
    slot->text.size = 0;
    if (s->spare_room + slot->text.room <= s->spare_room_limit) {
      s->spare_texts[s->spare_count++] = slot->text;
      s->spare_room += slot->text.room;
    } else {
      free(slot->text.bytes);
    }
    slot->text = Text{nullptr, 0, 0};
    s->ring_solvable -= slot->solvable;
    s->ring_head = (s->ring_head + 1) % s->ring_limit;
    s->ring_count--;
    written++;
  }
  return written;
}

int schedule_done(const Schedule *s) { return s->stop != LINE_OK && s->ring_count == 0; }
