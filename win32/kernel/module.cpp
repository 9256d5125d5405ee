// The program's own module: GetModuleHandleA gives its handle, and GetModuleFileNameA its path,
// read from /proc/self/exe and given in code page 932 like every path of the ANSI calls.
#include <limits.h>
#include <string.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <windows.h>

#include "seam/seam.h"
#include "text/cp932.h"

namespace {

// The link's whole text, however long. 0 or -1.
int program_path(std::string *path) {
  for (size_t size = PATH_MAX;; size *= 2) {
    path->resize(size);
    ssize_t n = readlink("/proc/self/exe", &(*path)[0], size);
    if (n < 0) return -1;
    if (static_cast<size_t>(n) < size) {
      path->resize(static_cast<size_t>(n));
      return 0;
    }
    if (size > (1u << 20)) return -1;
  }
}

// The longest start of `text` (length n) that ends at a character boundary and has at most
// `room` bytes, so that a cut never leaves half a double-byte character.
size_t whole_characters(const char *text, size_t n, size_t room) {
  size_t i = 0;
  while (i < n) {
    Cp932Code code;
    int rest = n - i > 2 ? 2 : static_cast<int>(n - i);
    size_t taken = static_cast<size_t>(cp932_next(text + i, 0, rest, &code));
    if (i + taken > room) break;
    i += taken;
  }
  return i;
}

// The program's module handle is the address of this byte: unique, never null, and no other
// module exists here.
const char program_module = 0;
HMODULE program_handle() { return reinterpret_cast<HMODULE>(const_cast<char *>(&program_module)); }

}  // namespace

// Only the program itself is loaded: a null name gives its handle, any name fails with null.
HMODULE WINAPI GetModuleHandleA(LPCSTR name) { return name ? nullptr : program_handle(); }

// Only the program itself (module NULL or its handle) has a path here; any other module fails with
// 0, and so does a path that code page 932 cannot write or with a backslash in a name (no CP932
// path would name the program). A path that does not fit is cut at a whole character to at most
// size - 1 bytes and a NUL, and the result is then `size`, as on Windows; otherwise the result
// is the path's length without the NUL.
DWORD WINAPI GetModuleFileNameA(HMODULE module, LPSTR path, DWORD size) {
  if ((module && module != program_handle()) || !path || size == 0) return 0;
  std::string utf8;
  // A backslash in a folder's name would read as a separator: no CP932 path names it either.
  if (program_path(&utf8) != 0 || utf8.find('\\') != std::string::npos) return 0;
  // A CP932 text is never longer than its UTF-8 form.
  std::vector<char> cp932(utf8.size() + 1);
  long n = cp932_from_utf8_text(utf8.c_str(), cp932.data(), cp932.size());
  if (n < 0) return 0;
  size_t length = static_cast<size_t>(n);
  if (length >= size) {
    size_t kept = whole_characters(cp932.data(), length, size - 1);
    memcpy(path, cp932.data(), kept);
    path[kept] = 0;
    return size;
  }
  memcpy(path, cp932.data(), length + 1);
  return static_cast<DWORD>(length);
}
