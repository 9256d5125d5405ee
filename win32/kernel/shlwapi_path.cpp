// The shell's path tests over stat: whether a path names anything, and whether a directory.
#include <sys/stat.h>

#include <shlwapi.h>

#include "seam/seam.h"

namespace {

int stat_win32_path(LPCSTR path, struct stat *st) {
  std::string p;
  if (path_to_posix(path, &p) != 0 || p.empty()) return -1;
  return stat(p.c_str(), st);
}

}  // namespace

BOOL WINAPI PathFileExistsA(LPCSTR path) {
  struct stat st;
  return stat_win32_path(path, &st) == 0;
}

// Windows returns FILE_ATTRIBUTE_DIRECTORY, not 1, for a directory; callers test non-zero.
BOOL WINAPI PathIsDirectoryA(LPCSTR path) {
  struct stat st;
  return stat_win32_path(path, &st) == 0 && S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FALSE;
}
