// The Windows part of the problem files. The new file is created exclusively under a hidden
// name beside the target, ".NAME.numplace-XXXXXX", written in text mode so that its lines end in
// CR LF as Windows text files do, flushed to the disk (_commit), and put in place of the target
// by MoveFileExA in one step while it is still open. The C library's rename does not replace
// an existing file there, and removing the old file first would lose it whenever the rename
// then failed.
//
// The new file stays open for writing, sharing only reads and its rename, until it is in place;
// a save's clean-up deletes a file of that form only when it can open it without sharing
// writes, so never one that a running save holds, and the system closes a killed save's.
//
// Windows has no permission bits to keep. A target that is a folder, or read-only, is refused
// at once, as opening it for writing would be. The path is taken as given: links on Windows
// need rights to make, and MoveFileExA over one replaces the link itself.
#include <fcntl.h>
#include <io.h>
#include <stdint.h>
#include <sys/stat.h>
#include <windows.h>

#include <string>

#include "save_names.h"
#include "save_system.h"

namespace {

// A temporary name for `name` whose letters differ from one try, one save and one process to
// the next.
std::string fresh_temp_name(const std::string &name, unsigned attempt) {
  static unsigned counter;
  unsigned long long x =
      GetTickCount64() ^ (static_cast<unsigned long long>(GetCurrentProcessId()) << 20) ^
      (static_cast<unsigned long long>(++counter) << 40) ^ (attempt * 0x9E3779B97F4A7C15ull);
  return save_temp_name(name, &x);
}

// Deletes what saves killed before their end left in `folder` (empty, or ending in a
// separator): files of a temporary file's form that nobody holds open for writing.
void remove_stale_temps(const std::string &folder) {
  WIN32_FIND_DATAA found;
  HANDLE find = FindFirstFileA((folder + ".*").c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    const DWORD skipped =
        FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_READONLY;
    if ((found.dwFileAttributes & skipped) || !is_save_temp_name(found.cFileName)) continue;
    HANDLE file = CreateFileA((folder + found.cFileName).c_str(), DELETE, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  } while (FindNextFileA(find, &found));
  FindClose(find);
}

}  // namespace

FILE *load_system_open(const char *path) {
  if (!path) return nullptr;
  FILE *file = fopen(path, "r");
  if (!file) return nullptr;
  // A device (CON, NUL, a port) or a pipe is no problem file: it could wait for input.
  struct _stat64 st;
  if (_fstat64(_fileno(file), &st) != 0 || (st.st_mode & _S_IFMT) != _S_IFREG) {
    fclose(file);
    return nullptr;
  }
  return file;
}

int save_system_save(const char *path, const char *text, size_t length) {
  if (!path || !*path) return -1;
  std::string p = path;
  if (p.back() == '/' || p.back() == '\\') return -1;  // names a folder, not a file
  DWORD attributes = GetFileAttributesA(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    if (GetLastError() != ERROR_FILE_NOT_FOUND) return -1;  // a missing folder, a bad name
  } else if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) {
    return -1;
  }
  size_t cut = p.find_last_of("/\\:");
  std::string folder = cut == std::string::npos ? "" : p.substr(0, cut + 1);
  std::string name = cut == std::string::npos ? p : p.substr(cut + 1);
  remove_stale_temps(folder);
  for (unsigned attempt = 0; attempt < 100; attempt++) {
    std::string temp = folder + fresh_temp_name(name, attempt);
    HANDLE handle = CreateFileA(temp.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      DWORD error = GetLastError();
      if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) continue;
      return -1;
    }
    int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_TEXT);
    if (fd < 0) {
      CloseHandle(handle);
      DeleteFileA(temp.c_str());
      return -1;
    }
    FILE *file = _fdopen(fd, "w");
    if (!file) {
      _close(fd);
      DeleteFileA(temp.c_str());
      return -1;
    }
    int failed = fwrite(text, 1, length, file) != length || fflush(file) != 0 ||
                 _commit(fd) != 0;  // on disk before it replaces anything
    if (!failed &&
        !MoveFileExA(temp.c_str(), path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      failed = 1;
    fclose(file);  // written and committed already: the close adds nothing to fail
    if (failed) {
      DeleteFileA(temp.c_str());
      return -1;
    }
    return 0;
  }
  return -1;
}
