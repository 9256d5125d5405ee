// The step driver's input over arbitrary bytes: the 81-character parser, the line reader and
// the loader that decides between the two formats.
//
// Lines: every line handed out is at most line_max_bytes bytes and holds no line end, and the
// lines with their line ends put back are exactly the input read so far (after a leading byte
// order mark); the same bytes as a chunk in memory, peeked at or handed out, give the same lines.
// The 81-character parser accepts exactly 81 digits or dots between blanks, and a board it
// accepted, written out again, parses to the same digits. Blank lines change nothing: the loader
// says the same, and fills the board alike, of the input without them.
#include <string.h>
#include <unistd.h>

#include <string>

#include "board.h"
#include "driver.h"
#include "fuzz_check.h"
#include "line_reader.h"

namespace {

void check_exchange_line(const char *line, size_t n) {
  int digits[81];
  int r = parse_exchange_line(line, n, digits);
  FUZZ_CHECK(r == 0 || r == -1);
  size_t begin = 0, end = n;
  while (begin < end && (line[begin] == ' ' || line[begin] == '\t')) begin++;
  while (end > begin && (line[end - 1] == ' ' || line[end - 1] == '\t' || line[end - 1] == '\r'))
    end--;
  int plain = end - begin == 81;
  for (size_t i = begin; plain && i < end; i++)
    plain = line[i] == '.' || (line[i] >= '0' && line[i] <= '9');
  FUZZ_CHECK(r == (plain ? 0 : -1));
  if (r != 0) return;
  char text[84] = "  ";
  for (int i = 0; i < 81; i++) {
    FUZZ_CHECK(digits[i] >= 0 && digits[i] <= 9);
    text[2 + i] = static_cast<char>('0' + digits[i]);
  }
  int again[81];
  FUZZ_CHECK(parse_exchange_line(text, 83, again) == 0);
  FUZZ_CHECK(memcmp(digits, again, sizeof digits) == 0);
}

LineReader reader;

// The input without its blank lines (blanks, tabs and CRs only, within the line limit) after
// the first, which never decide the format nor part two numbers that a line end would not
// part. The first line stays, so that no byte order mark comes to the start.
std::string without_blank_lines(const std::string &input) {
  std::string out;
  size_t at = 0;
  for (int first = 1; at < input.size(); first = 0) {
    size_t end = input.find('\n', at);
    size_t next = end == std::string::npos ? input.size() : end + 1;
    size_t n = (end == std::string::npos ? input.size() : end) - at;  // a CR counts, as read
    if (first || n > line_max_bytes || !is_blank_line(input.data() + at, n))
      out.append(input, at, next - at);
    at = next;
  }
  return out;
}

// load_from_fd over these bytes: its result, and the board's digits after it.
int load_bytes(const std::string &bytes, int digits[81]) {
  int fd = fuzz_memory_file(reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size());
  int read_error;
  int loaded = load_from_fd(fd, &read_error);
  close(fd);
  for (int i = 0; i < 81; i++) digits[i] = get_digit(i % 9, i / 9);
  return loaded;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const char *bytes = reinterpret_cast<const char *>(data);
  check_exchange_line(bytes, size);

  int fd = fuzz_memory_file(data, size);
  line_reader_init(&reader, fd);
  std::string seen;
  const char *line;
  size_t n;
  int status;
  while ((status = line_reader_get(&reader, &line, &n)) == LINE_OK) {
    FUZZ_CHECK(n <= line_max_bytes);
    FUZZ_CHECK(memchr(line, '\n', n) == nullptr);
    check_exchange_line(line, n);
    seen.append(line, n);
    seen += '\n';
  }
  FUZZ_CHECK(status == LINE_END || status == LINE_TOO_LONG);
  close(fd);
  // Put the input in the same form: no mark, "\r\n" as "\n", a last line end added.
  std::string input(bytes, size);
  if (input.compare(0, 3, "\xEF\xBB\xBF") == 0) input.erase(0, 3);
  std::string expected;
  for (size_t i = 0; i < input.size(); i++) {
    if (input[i] == '\r' && i + 1 < input.size() && input[i + 1] == '\n') continue;
    expected += input[i];
  }
  if (!expected.empty() && expected.back() != '\n') {
    // A last line without its end loses a final '\r' like any other.
    if (status == LINE_END && expected.back() == '\r') expected.pop_back();
    expected += '\n';
  }
  if (status == LINE_END) {
    FUZZ_CHECK(seen == expected);
  } else {
    FUZZ_CHECK(expected.compare(0, seen.size(), seen) == 0);
    size_t next_end = expected.find('\n', seen.size());
    FUZZ_CHECK(next_end == std::string::npos || next_end - seen.size() > line_max_bytes);
  }

  // The same bytes as a chunk in memory (which has no mark to skip) are cut into the same lines,
  // and peeking ahead sees the lines that are then handed out.
  if (size <= line_chunk_bytes && !(size >= 3 && memcmp(bytes, "\xEF\xBB\xBF", 3) == 0)) {
    static LineReader chunk;
    FUZZ_CHECK(line_reader_set_chunk(&chunk, bytes, size, 0) == 0);
    std::string peeked;
    size_t at = 0, taken;
    long long count = 0;
    int peek_status;
    while ((peek_status = line_reader_peek(&chunk, at, &line, &n, &taken)) == LINE_OK) {
      FUZZ_CHECK(taken == n || (taken == n + 1 && line[n] == '\n'));
      peeked.append(line, n > 0 && line[n - 1] == '\r' ? n - 1 : n);
      peeked += '\n';
      at += taken;
      count++;
    }
    std::string handed;
    int chunk_status;
    while ((chunk_status = line_reader_next(&chunk, &line, &n)) == LINE_OK) {
      handed.append(line, n);
      handed += '\n';
    }
    FUZZ_CHECK(peeked == handed && peek_status == chunk_status && chunk.number == count);
    FUZZ_CHECK(handed == seen && chunk_status == status);
  }

  // Either format through the loader: the board holds digits 0..9 afterwards, the same as
  // without the blank lines.
  int digits[81], again[81];
  int loaded = load_bytes(std::string(bytes, size), digits);
  FUZZ_CHECK(loaded == 0 || loaded == -2);
  for (int i = 0; i < 81; i++) FUZZ_CHECK(digits[i] >= 0 && digits[i] <= 9);
  std::string shorter = without_blank_lines(std::string(bytes, size));
  if (shorter.size() < size) {
    FUZZ_CHECK(load_bytes(shorter, again) == loaded);
    FUZZ_CHECK(memcmp(digits, again, sizeof digits) == 0);
  }
  return 0;
}
