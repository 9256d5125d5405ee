// Shift-JIS character boundaries, decoding and conversion to and from UTF-8.
// Decoding goes one character at a time through a table filled on first use from iconv's CP932
// converter, so the converter is opened once and each character is looked up once.
#include "text/cp932.h"

#include <errno.h>
#include <iconv.h>
#include <string.h>

namespace {

const iconv_t no_converter = reinterpret_cast<iconv_t>(-1);

iconv_t to_utf32 = no_converter;
int to_utf32_tried = 0;
iconv_t from_utf8 = no_converter;
int from_utf8_tried = 0;

// Per code: 0 while not looked up, `unmapped` for a code without a character, else its
// Unicode character + 1.
const int32_t unmapped = -1;
int32_t decoded[0x10000];

const char replacement[] = "\xEF\xBF\xBD";  // U+FFFD

int32_t look_up(Cp932Code code) {
  if (!to_utf32_tried) {
    to_utf32_tried = 1;
    to_utf32 = iconv_open("UTF-32LE", "CP932");
  }
  // No converter on this system: ASCII is still ASCII in code page 932.
  if (to_utf32 == no_converter) return code < 0x80 ? code : unmapped;
  char in[2];
  size_t in_left = 0;
  if (cp932_is_double(code)) {
    in[0] = static_cast<char>(code >> 8);
    in[1] = static_cast<char>(code & 0xFF);
    in_left = 2;
  } else {
    in[0] = static_cast<char>(code);
    in_left = 1;
  }
  unsigned char out[8];
  char *in_p = in;
  char *out_p = reinterpret_cast<char *>(out);
  size_t out_left = sizeof out;
  iconv(to_utf32, nullptr, nullptr, nullptr, nullptr);
  if (iconv(to_utf32, &in_p, &in_left, &out_p, &out_left) == static_cast<size_t>(-1))
    return unmapped;
  if (in_left != 0 || sizeof out - out_left != 4) return unmapped;
  return static_cast<int32_t>(out[0] | (out[1] << 8) | (out[2] << 16) |
                              (static_cast<uint32_t>(out[3]) << 24));
}

// The UTF-8 form of a Unicode character into out (room for 4); returns its length.
size_t utf8_encode(int32_t u, char *out) {
  unsigned char *o = reinterpret_cast<unsigned char *>(out);
  if (u < 0x80) {
    o[0] = static_cast<unsigned char>(u);
    return 1;
  }
  if (u < 0x800) {
    o[0] = static_cast<unsigned char>(0xC0 | (u >> 6));
    o[1] = static_cast<unsigned char>(0x80 | (u & 0x3F));
    return 2;
  }
  if (u < 0x10000) {
    o[0] = static_cast<unsigned char>(0xE0 | (u >> 12));
    o[1] = static_cast<unsigned char>(0x80 | ((u >> 6) & 0x3F));
    o[2] = static_cast<unsigned char>(0x80 | (u & 0x3F));
    return 3;
  }
  o[0] = static_cast<unsigned char>(0xF0 | (u >> 18));
  o[1] = static_cast<unsigned char>(0x80 | ((u >> 12) & 0x3F));
  o[2] = static_cast<unsigned char>(0x80 | ((u >> 6) & 0x3F));
  o[3] = static_cast<unsigned char>(0x80 | (u & 0x3F));
  return 4;
}

}  // namespace

int cp932_is_lead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
int cp932_is_trail(unsigned char b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

int cp932_next(const char *bytes, int i, int length, Cp932Code *code) {
  unsigned char b = static_cast<unsigned char>(bytes[i]);
  if (cp932_is_lead(b) && i + 1 < length) {
    unsigned char t = static_cast<unsigned char>(bytes[i + 1]);
    if (cp932_is_trail(t)) {
      *code = static_cast<Cp932Code>((b << 8) | t);
      return 2;
    }
  }
  *code = b;
  return 1;
}

int cp932_next_drawn(const char *bytes, int i, int length, Cp932Code *code) {
  unsigned char b = static_cast<unsigned char>(bytes[i]);
  if (cp932_is_lead(b) && i + 1 < length && bytes[i + 1] != 0) {
    *code = static_cast<Cp932Code>((b << 8) | static_cast<unsigned char>(bytes[i + 1]));
    return 2;
  }
  *code = b;
  return 1;
}

int cp932_is_double(Cp932Code code) { return code > 0xFF; }

int32_t cp932_to_unicode(Cp932Code code) {
  int32_t &slot = decoded[code];
  if (slot == 0) {
    int32_t u = look_up(code);
    slot = u == unmapped ? unmapped : u + 1;
  }
  return slot == unmapped ? unmapped : slot - 1;
}

int32_t cp932_drawn_unicode(Cp932Code code) {
  int32_t u = cp932_to_unicode(code);
  if (u < 0 && (cp932_is_double(code) || cp932_is_lead(static_cast<unsigned char>(code))))
    return CP932_DEFAULT_CHARACTER;
  return u;
}

size_t cp932_to_utf8(const char *bytes, size_t length, char *out, size_t cap, size_t *used,
                     Cp932Input input) {
  size_t i = 0, n = 0;
  while (i < length) {
    unsigned char b = static_cast<unsigned char>(bytes[i]);
    if (input == CP932_MORE_FOLLOWS && i + 1 == length && cp932_is_lead(b)) break;
    Cp932Code code;
    // Pieces are handed over as int lengths; two bytes are all a character needs.
    int rest = length - i > 2 ? 2 : static_cast<int>(length - i);
    int taken = cp932_next(bytes + i, 0, rest, &code);
    int32_t u = cp932_to_unicode(code);
    char utf8[4];
    size_t k;
    if (u < 0) {
      // Like iconv: one bad byte is replaced, and the next byte starts afresh.
      memcpy(utf8, replacement, 3);
      k = 3;
      taken = 1;
    } else {
      k = utf8_encode(u, utf8);
    }
    if (cap - n < k) break;
    memcpy(out + n, utf8, k);
    n += k;
    i += static_cast<size_t>(taken);
  }
  if (used) *used = i;
  return n;
}

size_t cp932_to_utf8_text(const char *text, char *out, size_t cap) {
  if (!text) text = "";
  size_t n = cp932_to_utf8(text, strlen(text), out, cap - 1, nullptr, CP932_WHOLE_TEXT);
  out[n] = 0;
  return n;
}

long cp932_from_utf8_text(const char *utf8, char *out, size_t cap) {
  out[0] = 0;
  if (!from_utf8_tried) {
    from_utf8_tried = 1;
    from_utf8 = iconv_open("CP932", "UTF-8");
  }
  if (from_utf8 == no_converter || cap == 0) return -1;
  char *in = const_cast<char *>(utf8);
  size_t in_left = strlen(utf8);
  char *o = out;
  size_t out_left = cap - 1;
  iconv(from_utf8, nullptr, nullptr, nullptr, nullptr);
  if (iconv(from_utf8, &in, &in_left, &o, &out_left) == static_cast<size_t>(-1) ||
      iconv(from_utf8, nullptr, nullptr, &o, &out_left) == static_cast<size_t>(-1)) {
    out[0] = 0;
    return -1;
  }
  *o = 0;
  return o - out;
}
