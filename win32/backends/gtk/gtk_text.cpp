// CP932 to UTF-8 with iconv, and Windows menu labels turned into GTK mnemonic labels.
// The marks are rewritten after decoding: in CP932 '_' (0x5F) can be the second byte of a
// double-byte character, in UTF-8 an ASCII byte is always a character of its own.
#include "backends/gtk/gtk_text.h"

#include <errno.h>
#include <iconv.h>
#include <string.h>

#include <glib.h>

char *gtk_text_utf8(const char *cp932) {
  if (cp932 == nullptr) return g_strdup("");
  size_t in_left = strlen(cp932);
  // A CP932 character of one or two bytes needs at most three UTF-8 bytes (U+FFFD included).
  size_t out_size = in_left * 3 + 1;
  char *out = static_cast<char *>(g_malloc(out_size));
  iconv_t cd = iconv_open("UTF-8", "CP932");
  if (cd == (iconv_t)-1) {  // no converter: keep ASCII, replace the rest
    size_t n = 0;
    for (const char *p = cp932; *p; ++p) out[n++] = (*p & 0x80) ? '?' : *p;
    out[n] = 0;
    return out;
  }
  char *in = const_cast<char *>(cp932);
  char *o = out;
  size_t out_left = out_size - 1;
  while (in_left > 0) {
    if (iconv(cd, &in, &in_left, &o, &out_left) != (size_t)-1) break;
    if (errno != EILSEQ && errno != EINVAL) break;
    // One undecodable byte (or a lone lead byte at the end): U+FFFD, then go on after it.
    if (out_left < 3) break;
    memcpy(o, "\xEF\xBF\xBD", 3);
    o += 3;
    out_left -= 3;
    ++in;
    --in_left;
  }
  iconv_close(cd);
  *o = 0;
  return out;
}

char *gtk_text_menu_label(const char *cp932) {
  char *utf8 = gtk_text_utf8(cp932);
  // Each '_' may double; nothing else grows.
  char *out = static_cast<char *>(g_malloc(strlen(utf8) * 2 + 1));
  char *o = out;
  for (const char *p = utf8; *p; ++p) {
    if (*p == '&') {
      if (p[1] == '&') {
        *o++ = '&';
        ++p;
      } else if (p[1] != 0) {
        *o++ = '_';
      }
    } else if (*p == '_') {
      *o++ = '_';
      *o++ = '_';
    } else {
      *o++ = *p;
    }
  }
  *o = 0;
  g_free(utf8);
  return out;
}
