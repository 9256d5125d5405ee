// Shift-JIS character boundaries and decoding. The converter is opened at the first decode and
// kept; decoding happens only when a glyph is not cached yet, so its cost does not matter.
#include "text/cp932.h"

#include <iconv.h>

static iconv_t converter = reinterpret_cast<iconv_t>(-1);
static int converter_tried = 0;

static int is_lead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
static int is_trail(unsigned char b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

int cp932_next(const char *bytes, int i, int length, Cp932Code *code) {
  unsigned char b = static_cast<unsigned char>(bytes[i]);
  if (is_lead(b) && i + 1 < length) {
    unsigned char t = static_cast<unsigned char>(bytes[i + 1]);
    if (is_trail(t)) {
      *code = static_cast<Cp932Code>((b << 8) | t);
      return 2;
    }
  }
  *code = b;
  return 1;
}

int cp932_is_double(Cp932Code code) { return code > 0xFF; }

int32_t cp932_to_unicode(Cp932Code code) {
  if (!converter_tried) {
    converter_tried = 1;
    converter = iconv_open("UTF-32LE", "CP932");
  }
  if (converter == reinterpret_cast<iconv_t>(-1)) {
    // No converter on this system: ASCII is still ASCII in code page 932.
    return code < 0x80 ? code : -1;
  }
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
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  if (iconv(converter, &in_p, &in_left, &out_p, &out_left) == static_cast<size_t>(-1)) return -1;
  if (in_left != 0 || sizeof out - out_left != 4) return -1;
  return static_cast<int32_t>(out[0] | (out[1] << 8) | (out[2] << 16) |
                              (static_cast<uint32_t>(out[3]) << 24));
}
