// The Windows part of a safe save. The new file is created exclusively (_O_EXCL) under a fresh
// name beside the target, in text mode, so that its lines end in CR LF as Windows text files
// do; it is flushed to the disk (_commit) before MoveFileExA puts it in place of the target in
// one step. The C library's rename does not replace an existing file there, and removing the
// old file first would lose it whenever the rename then failed.
//
// Windows has no permission bits to keep. A target that is a folder, or read-only, is refused
// at once, as opening it for writing would be. The path is taken as given: links on Windows
// need rights to make, and MoveFileExA over one replaces the link itself.
#include <errno.h>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include "save_system.h"

namespace {

// Six letters that differ from one try, one save and one process to the next.
std::string fresh_suffix(unsigned attempt) {
  static unsigned counter;
  unsigned long long x =
      GetTickCount64() ^ (static_cast<unsigned long long>(GetCurrentProcessId()) << 20) ^
      (static_cast<unsigned long long>(++counter) << 40) ^ (attempt * 0x9E3779B97F4A7C15ull);
  std::string s = ".";
  for (int i = 0; i < 6; i++) {
    x = x * 6364136223846793005ull + 1442695040888963407ull;
    s += static_cast<char>('a' + (x >> 59) % 26);
  }
  return s;
}

}  // namespace

int save_system_create(const char *path, FILE **file, std::string *temp, std::string *target) {
  if (!path || !*path) return -1;
  std::string p = path;
  if (p.back() == '/' || p.back() == '\\') return -1;  // names a folder, not a file
  DWORD attributes = GetFileAttributesA(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    if (GetLastError() != ERROR_FILE_NOT_FOUND) return -1;  // a missing folder, a bad name
  } else if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) {
    return -1;
  }
  for (unsigned attempt = 0; attempt < 100; attempt++) {
    std::string name = p + fresh_suffix(attempt);
    int fd = _open(name.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_TEXT, _S_IREAD | _S_IWRITE);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return -1;
    }
    *file = _fdopen(fd, "w");
    if (!*file) {
      _close(fd);
      DeleteFileA(name.c_str());
      return -1;
    }
    *temp = name;
    *target = p;
    return 0;
  }
  return -1;
}

int save_system_close(FILE *file) {
  int failed = fflush(file) != 0;
  if (!failed && _commit(_fileno(file)) != 0) failed = 1;  // on disk before it replaces anything
  if (fclose(file) != 0) failed = 1;
  return failed ? -1 : 0;
}

int save_system_replace(const std::string &temp, const std::string &target) {
  if (MoveFileExA(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return 0;
  DeleteFileA(temp.c_str());
  return -1;
}

void save_system_remove(const std::string &temp) { DeleteFileA(temp.c_str()); }
