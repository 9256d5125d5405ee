// Win32 paths for POSIX calls: Win32 takes backslashes and slashes alike as separators.
#include <string.h>

#include "seam/seam.h"

int path_to_posix(const char *path, char *out, size_t size) {
  if (!path || !out || size == 0) return -1;
  size_t n = strlen(path);
  if (n >= size) return -1;
  for (size_t i = 0; i <= n; i++) out[i] = path[i] == '\\' ? '/' : path[i];
  return 0;
}
