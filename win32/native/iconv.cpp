// Texts go through UTF-16: MultiByteToWideChar and WideCharToMultiByte for code page 932 and
// UTF-8, by hand for UTF-32LE.
#include "iconv.h"

#include <errno.h>
#include <string.h>
#include <windows.h>

#include <string>

namespace {

// ENC_NONE is 0, so every usable encoding is at least 1 and the smallest packed handle is 17,
// never null. Values must stay below 16, because handle() keeps `from` as the low base-16 digit.
enum Encoding { ENC_NONE, ENC_CP932, ENC_UTF8, ENC_UTF32LE };

// A converter handle is its two encodings packed into a small non-null value.
iconv_t handle(Encoding to, Encoding from) {
  // For example, to UTF-32LE from CP932 packs as 3 * 16 + 1 = 49; to_of gets 3 back by division
  // and from_of 1 by remainder.
  return reinterpret_cast<iconv_t>(static_cast<intptr_t>(to * 16 + from));
}
Encoding to_of(iconv_t cd) { return Encoding(reinterpret_cast<intptr_t>(cd) / 16); }
Encoding from_of(iconv_t cd) { return Encoding(reinterpret_cast<intptr_t>(cd) % 16); }

Encoding encoding_named(const char *name) {
  if (_stricmp(name, "CP932") == 0) return ENC_CP932;
  if (_stricmp(name, "UTF-8") == 0) return ENC_UTF8;
  if (_stricmp(name, "UTF-32LE") == 0) return ENC_UTF32LE;
  return ENC_NONE;
}

// Code page 932 of Windows gives characters to 0x80, 0xA0 and 0xFD..0xFF, which no Shift-JIS
// text holds; they are refused as elsewhere.
bool has_unused_byte(const char *p, size_t n) {
  for (size_t i = 0; i < n; i++) {
    unsigned char b = static_cast<unsigned char>(p[i]);
    bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    if (lead) {
      // The byte after a lead is skipped unexamined: 0x80 is refused alone but is a valid second
      // byte. Whether the pair is a character is left to MultiByteToWideChar.
      i++;
      continue;
    }
    if (b == 0x80 || b == 0xA0 || b >= 0xFD) return true;
  }
  return false;
}

bool decode(Encoding from, const char *p, size_t n, std::wstring *wide) {
  wide->clear();
  if (n == 0) return true;
  if (from == ENC_UTF32LE) {
    if (n % 4 != 0) return false;
    for (size_t i = 0; i < n; i += 4) {
      const unsigned char *u = reinterpret_cast<const unsigned char *>(p + i);
      unsigned long c =
          u[0] | (u[1] << 8) | (u[2] << 16) | (static_cast<unsigned long>(u[3]) << 24);
      // Surrogate values are no characters of their own; let through, they would end up as stray
      // halves in the UTF-16 text.
      if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
      if (c >= 0x10000) {
        c -= 0x10000;
        // For example, U+1F600 leaves 0xF600, whose upper bits give 0xD83D and low ten bits
        // 0xDE00.
        wide->push_back(static_cast<wchar_t>(0xD800 + (c >> 10)));
        wide->push_back(static_cast<wchar_t>(0xDC00 + (c & 0x3FF)));
      } else {
        wide->push_back(static_cast<wchar_t>(c));
      }
    }
    return true;
  }
  if (from == ENC_CP932 && has_unused_byte(p, n)) return false;
  UINT page = from == ENC_CP932 ? 932 : CP_UTF8;
  // This call only measures. The explicit length keeps a terminating NUL out of the count, and
  // MB_ERR_INVALID_CHARS makes malformed input return 0 instead of being replaced.
  int len = MultiByteToWideChar(page, MB_ERR_INVALID_CHARS, p, static_cast<int>(n), nullptr, 0);
  if (len <= 0) return false;
  wide->resize(len);
  MultiByteToWideChar(page, MB_ERR_INVALID_CHARS, p, static_cast<int>(n), &(*wide)[0], len);
  return true;
}

bool encode(Encoding to, const std::wstring &wide, std::string *bytes) {
  bytes->clear();
  if (wide.empty()) return true;
  if (to == ENC_UTF32LE) {
    for (size_t i = 0; i < wide.size(); i++) {
      unsigned long c = static_cast<unsigned short>(wide[i]);
      if (c >= 0xD800 && c <= 0xDBFF && i + 1 < wide.size()) {
        // Undoes the split made in decode; ++i consumes the second half so that the loop does not
        // write it again.
        c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<unsigned short>(wide[++i]) - 0xDC00);
      }
      for (int k = 0; k < 4; k++) bytes->push_back(static_cast<char>((c >> (8 * k)) & 0xFF));
    }
    return true;
  }
  int n = static_cast<int>(wide.size());
  if (to == ENC_UTF8) {
    int len = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), n, nullptr, 0,
                                  nullptr, nullptr);
    if (len <= 0) return false;
    bytes->resize(len);
    WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), n, &(*bytes)[0], len, nullptr,
                        nullptr);
    return true;
  }
  // No best fit: a character without a Shift-JIS form is an error, not a look-alike.
  BOOL defaulted = FALSE;
  int len = WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, wide.data(), n, nullptr, 0, nullptr,
                                &defaulted);
  // A positive length alone does not prove success: an unmappable character is still counted, as
  // the default character, and only `defaulted` tells.
  if (len <= 0 || defaulted) return false;
  bytes->resize(len);
  WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, wide.data(), n, &(*bytes)[0], len, nullptr,
                      &defaulted);
  return !defaulted;
}

}  // namespace

iconv_t iconv_open(const char *to, const char *from) {
  Encoding t = encoding_named(to), f = encoding_named(from);
  if (t == ENC_NONE || f == ENC_NONE) {
    errno = EINVAL;
    return reinterpret_cast<iconv_t>(-1);
  }
  return handle(t, f);
}

size_t iconv(iconv_t cd, char **in, size_t *in_left, char **out, size_t *out_left) {
  // Nothing is carried between calls, so a reset or flush has no work; testing `in` first lets
  // cp932.cpp pass null for every argument.
  if (!in || !*in || !in_left || *in_left == 0) return 0;
  std::wstring wide;
  std::string bytes;
  // Both steps work on local buffers, so a failure leaves the caller's pointers, counts and output
  // untouched.
  if (!decode(from_of(cd), *in, *in_left, &wide) || !encode(to_of(cd), wide, &bytes)) {
    errno = EILSEQ;
    return static_cast<size_t>(-1);
  }
  if (bytes.size() > *out_left) {
    errno = E2BIG;
    return static_cast<size_t>(-1);
  }
  memcpy(*out, bytes.data(), bytes.size());
  *out += bytes.size();
  *out_left -= bytes.size();
  *in += *in_left;
  *in_left = 0;
  return 0;
}

// The handle is a plain number that owns nothing, so there is nothing to release.
int iconv_close(iconv_t) { return 0; }
