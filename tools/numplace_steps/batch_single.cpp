// Batch mode in one process: every line of the input is a problem of 81 characters. The input
// is read once, line by line; each line is checked as it comes, solved from scratch, and its
// result printed as soon as it is known. A bad line is reported on standard error and counted
// apart.
#include <errno.h>

#include "batch.h"
#include "driver.h"
#include "line_reader.h"

int run_batch_single(int fd, const char *name, FILE *out) {
  static LineReader reader;
  line_reader_init(&reader, fd);
  BatchCounts counts = {0, 0, 0, 0};
  static Text result, message;
  int digits[81];
  for (;;) {
    const char *line;
    size_t n;
    int status = line_reader_next(&reader, &line, &n);
    if (status == LINE_NEED_MORE) {
      // Everything known so far goes out before waiting for more input.
      check_output(out);
      line_reader_fill(&reader);
      continue;
    }
    if (status == LINE_END) break;
    if (status != LINE_OK) {
      batch_input_failed(name, reader.number + 1, status, reader.error, &counts);
      break;
    }
    int kind = batch_line(name, reader.number, line, n, digits, &counts, &message);
    if (message.size > 0) {
      fwrite(message.bytes, 1, message.size, stderr);
      message.size = 0;
    }
    if (kind != 1) continue;
    batch_solve(&result, digits, &counts);
    if (fwrite(result.bytes, 1, result.size, out) != result.size) output_failed(errno);
    result.size = 0;
  }
  return batch_summary(out, &counts, name);
}
