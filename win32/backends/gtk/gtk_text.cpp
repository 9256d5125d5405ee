// CP932 to UTF-8 through the codec, and Windows menu labels turned into GTK mnemonic labels.
// The marks are rewritten after decoding: in CP932 '_' (0x5F) can be the second byte of a
// double-byte character, in UTF-8 an ASCII byte is always a character of its own.
#include "backends/gtk/gtk_text.h"

#include <string.h>

#include <glib.h>

#include "text/cp932.h"

char *gtk_text_utf8(const char *cp932) {
  if (cp932 == nullptr) cp932 = "";
  size_t cap = cp932_utf8_capacity(strlen(cp932));
  char *out = static_cast<char *>(g_malloc(cap));
  cp932_to_utf8_text(cp932, out, cap);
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
