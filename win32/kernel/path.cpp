// Win32 paths for POSIX calls and names back: code page 932 on our side, UTF-8 on the system's;
// and IsDBCSLeadByte, which callers use to walk such paths a character at a time.
// Win32 takes backslashes and slashes alike as separators; a backslash byte that is the second
// byte of a double-byte character (表 is 0x95 0x5C) belongs to its character.
#include <limits.h>
#include <string.h>

#include "seam/seam.h"
#include "text/cp932.h"

int path_to_posix(const char *path, std::string *out) {
  out->clear();
  if (!path) return -1;
  size_t n = strlen(path);
  if (n > INT_MAX / 3) return -1;  // far beyond any path the system takes
  std::string slashed;
  slashed.reserve(n);
  int length = static_cast<int>(n);
  for (int i = 0; i < length;) {
    Cp932Code code;
    int taken = cp932_next(path, i, length, &code);
    // A byte that is no character would become U+FFFD and name some other file: refused.
    if (cp932_to_unicode(code) < 0) return -1;
    if (code == '\\')
      slashed += '/';
    else
      slashed.append(path + i, static_cast<size_t>(taken));
    i += taken;
  }
  out->resize(cp932_utf8_capacity(n));
  out->resize(cp932_to_utf8_text(slashed.c_str(), &(*out)[0], out->size()));
  return 0;
}

int name_from_posix(const char *name, char *out, size_t cap) {
  if (cap == 0) return -1;
  out[0] = 0;
  // A backslash is a separator to every Win32 caller: such a name could never be given back.
  if (!name || strchr(name, '\\')) return -1;
  return cp932_from_utf8_text(name, out, cap) < 0 ? -1 : 0;
}

BOOL WINAPI IsDBCSLeadByte(BYTE byte) { return cp932_is_lead(byte) ? TRUE : FALSE; }
