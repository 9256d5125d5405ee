// GetModuleFileNameA: the running program's own path, read from /proc/self/exe.
#include <string.h>
#include <unistd.h>

#include <windows.h>

// Only the program itself (module NULL) has a path here; any other module fails with 0.
// A path that does not fit is cut to size - 1 bytes and a NUL, and the result is then `size`,
// as on Windows; otherwise the result is the path's length without the NUL.
DWORD WINAPI GetModuleFileNameA(HMODULE module, LPSTR path, DWORD size) {
  if (module || !path || size == 0) return 0;
  char full[4096];
  ssize_t n = readlink("/proc/self/exe", full, sizeof full - 1);
  if (n < 0) return 0;
  if (static_cast<size_t>(n) >= size) {
    memcpy(path, full, size - 1);
    path[size - 1] = 0;
    return size;
  }
  memcpy(path, full, static_cast<size_t>(n));
  path[n] = 0;
  return static_cast<DWORD>(n);
}
