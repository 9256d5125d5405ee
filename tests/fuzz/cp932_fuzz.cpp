// The CP932 decoder and the UTF-8 conversion over arbitrary bytes: characters are one or two
// bytes and never reach past the end; code points are real ones; the conversion writes valid
// UTF-8 that fits its buffer and, for text of assigned characters, says what the decoder says.
#include <string.h>

#include <string>

#include "fuzz_check.h"
#include "text/cp932.h"

namespace {

void append_utf8(std::string *out, int32_t u) {
  if (u < 0x80) {
    *out += static_cast<char>(u);
  } else if (u < 0x800) {
    *out += static_cast<char>(0xC0 | (u >> 6));
    *out += static_cast<char>(0x80 | (u & 0x3F));
  } else if (u < 0x10000) {
    *out += static_cast<char>(0xE0 | (u >> 12));
    *out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    *out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    *out += static_cast<char>(0xF0 | (u >> 18));
    *out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
    *out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    *out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

// 1 when s[0..n) is well-formed UTF-8 (shortest forms, no surrogates, at most U+10FFFF).
int valid_utf8(const unsigned char *s, size_t n) {
  size_t i = 0;
  while (i < n) {
    unsigned c = s[i];
    int more;
    uint32_t u, min;
    if (c < 0x80) {
      i++;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      more = 1, u = c & 0x1F, min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
      more = 2, u = c & 0x0F, min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
      more = 3, u = c & 0x07, min = 0x10000;
    } else {
      return 0;
    }
    if (i + more >= n) return 0;
    for (int k = 1; k <= more; k++) {
      if ((s[i + k] & 0xC0) != 0x80) return 0;
      u = (u << 6) | (s[i + k] & 0x3F);
    }
    if (u < min || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) return 0;
    i += more + 1;
  }
  return 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const char *bytes = reinterpret_cast<const char *>(data);
  int length = size > 1 << 20 ? 1 << 20 : static_cast<int>(size);
  std::string decoded;  // UTF-8 of the decoder's characters, up to the first NUL
  int all_assigned = 1;
  int nul_at = -1;
  for (int i = 0; i < length;) {
    Cp932Code code;
    int n = cp932_next(bytes, i, length, &code);
    FUZZ_CHECK(n == 1 || n == 2);
    FUZZ_CHECK(i + n <= length);
    unsigned char lead = static_cast<unsigned char>(bytes[i]);
    if (n == 2) {
      unsigned char trail = static_cast<unsigned char>(bytes[i + 1]);
      FUZZ_CHECK((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC));
      FUZZ_CHECK((trail >= 0x40 && trail <= 0x7E) || (trail >= 0x80 && trail <= 0xFC));
      FUZZ_CHECK(code == ((lead << 8) | trail));
      FUZZ_CHECK(cp932_is_double(code) == 1);
    } else {
      FUZZ_CHECK(code == lead);
      FUZZ_CHECK(cp932_is_double(code) == 0);
    }
    int32_t u = cp932_to_unicode(code);
    FUZZ_CHECK(u == -1 || (u >= 0 && u <= 0x10FFFF && !(u >= 0xD800 && u <= 0xDFFF)));
    if (n == 1 && lead < 0x80) FUZZ_CHECK(u == lead);  // CP932's single bytes below 0x80 are ASCII
    if (nul_at < 0) {
      if (lead == 0) {
        nul_at = i;
      } else if (u < 0) {
        all_assigned = 0;
      } else {
        append_utf8(&decoded, u);
      }
    }
    i += n;
  }

  // The text calls' split: a lead byte takes the next byte unless it is a NUL or past the end,
  // and whatever starts with a lead byte draws a character.
  for (int i = 0; i < length;) {
    Cp932Code code;
    int n = cp932_next_drawn(bytes, i, length, &code);
    unsigned char b = static_cast<unsigned char>(bytes[i]);
    int pair = cp932_is_lead(b) && i + 1 < length && bytes[i + 1] != 0;
    FUZZ_CHECK(n == (pair ? 2 : 1));
    FUZZ_CHECK(cp932_is_double(code) == pair);
    int32_t u = cp932_drawn_unicode(code);
    if (cp932_is_lead(b)) FUZZ_CHECK(u > 0);
    i += n;
  }

  // The conversion of the text up to the first NUL, into buffers of several sizes.
  std::string text(bytes, nul_at < 0 ? static_cast<size_t>(length) : static_cast<size_t>(nul_at));
  size_t caps[] = {1, 2, 3, 4, 7, 16, 3 * text.size() + 1};
  for (size_t cap : caps) {
    std::string out(cap + 8, '\x55');
    size_t n = cp932_to_utf8_text(text.c_str(), &out[0], cap);
    FUZZ_CHECK(n < cap);
    FUZZ_CHECK(out[n] == 0);
    FUZZ_CHECK(strlen(out.c_str()) == n);
    FUZZ_CHECK(out[cap] == '\x55');  // nothing written past the buffer
    FUZZ_CHECK(valid_utf8(reinterpret_cast<const unsigned char *>(out.data()), n));
    if (cap == 3 * text.size() + 1 && all_assigned) FUZZ_CHECK(out.substr(0, n) == decoded);
    if (all_assigned) FUZZ_CHECK(decoded.compare(0, n, out, 0, n) == 0);  // a cut keeps a prefix
  }

  // The same bytes, NUL included, in pieces as a stream writes them: a lead byte at the end of
  // a piece is kept back and goes with the next one, and the pieces put together say what the
  // whole text says.
  std::string whole(3 * static_cast<size_t>(length) + 1, 0);
  size_t used = 0;
  size_t whole_n = cp932_to_utf8(bytes, static_cast<size_t>(length), &whole[0], whole.size(), &used,
                                 CP932_WHOLE_TEXT);
  FUZZ_CHECK(used == static_cast<size_t>(length));
  FUZZ_CHECK(valid_utf8(reinterpret_cast<const unsigned char *>(whole.data()), whole_n));
  std::string pieces;
  size_t at = 0;
  size_t step = 1 + (length > 0 ? static_cast<unsigned char>(bytes[0]) % 7 : 0);
  while (at < static_cast<size_t>(length)) {
    size_t n = step < static_cast<size_t>(length) - at ? step : static_cast<size_t>(length) - at;
    int last = at + n == static_cast<size_t>(length);
    char out[64];
    size_t piece_used = 0;
    size_t k = cp932_to_utf8(bytes + at, n, out, sizeof out, &piece_used,
                             last ? CP932_WHOLE_TEXT : CP932_MORE_FOLLOWS);
    FUZZ_CHECK(k <= sizeof out);
    FUZZ_CHECK(piece_used <= n);
    // Only a lead byte at the end of a piece stays behind.
    FUZZ_CHECK(piece_used == n ||
               (piece_used == n - 1 && !last && cp932_is_lead(bytes[at + n - 1])));
    pieces.append(out, k);
    at += piece_used;
    if (piece_used == 0) step++;  // the kept byte goes with a longer piece next time
  }
  FUZZ_CHECK(pieces == whole.substr(0, whole_n));
  return 0;
}
