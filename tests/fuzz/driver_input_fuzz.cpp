// The step driver's input over arbitrary bytes: the 81-character parser, the line reader and
// the loader that decides between the two formats.
//
// Lines: every line handed out is at most LINE_MAX_BYTES bytes and holds no line end, and the
// lines with their line ends put back are exactly the input read so far (after a leading byte
// order mark). The 81-character parser accepts exactly 81 digits or dots between blanks, and a
// board it accepted, written out again, parses to the same digits.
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
    text[2 + i] = (char)('0' + digits[i]);
  }
  int again[81];
  FUZZ_CHECK(parse_exchange_line(text, 83, again) == 0);
  FUZZ_CHECK(memcmp(digits, again, sizeof digits) == 0);
}

LineReader reader;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const char *bytes = (const char *)data;
  check_exchange_line(bytes, size);

  int fd = fuzz_memory_file(data, size);
  line_reader_init(&reader, fd);
  std::string seen;
  const char *line;
  size_t n;
  int status;
  while ((status = line_reader_get(&reader, &line, &n)) == LINE_OK) {
    FUZZ_CHECK(n <= LINE_MAX_BYTES);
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
    FUZZ_CHECK(next_end == std::string::npos || next_end - seen.size() > LINE_MAX_BYTES);
  }

  // Either format through the loader: the board holds digits 0..9 afterwards.
  fd = fuzz_memory_file(data, size);
  int read_error;
  int loaded = load_from_fd(fd, &read_error);
  close(fd);
  FUZZ_CHECK(loaded == 0 || loaded == -2);
  for (int i = 0; i < 81; i++) {
    int d = get_digit(i % 9, i / 9);
    FUZZ_CHECK(d >= 0 && d <= 9);
  }
  return 0;
}
