// File and directory helpers over CreateDirectoryA, FindFirstFileA / FindNextFileA / FindClose,
// PathFileExistsA and PathIsDirectoryA. Only Win32 calls: this compiles unchanged against the
// system's own headers.
#include "file_helpers.h"

#include <string.h>

#include <shlwapi.h>
#include <windows.h>

// pictora.h repeats these declarations so that it stands alone; with both included here, the
// definitions below are held against each.
#include "pictora.h"

// Each name is one function. A declaration of one header whose return type differs from the
// other's does not compile; one whose parameters differ declares a second function of that name,
// which would go undefined, and whose address cannot be taken without saying which.
static_assert(sizeof(&path_to_slashes) && sizeof(&path_to_backslashes) && sizeof(&make_directory) &&
                  sizeof(&get_file_mode) && sizeof(&path_exists) && sizeof(&open_directory) &&
                  sizeof(&read_directory) && sizeof(&close_directory),
              "pictora.h and file_helpers.h declare each file helper alike");

namespace {

const int directory_mode = 0x4000;  // the POSIX directory type bit
const size_t pattern_size = 260;

// The one listing: the search in progress, the entry that the next read hands out (its name
// emptied when the search has no further entry), and the copy that the read returns.
HANDLE directory_handle = INVALID_HANDLE_VALUE;
WIN32_FIND_DATAA directory_find_data;
char directory_entry[260];

// Replaces the separator `from` with `to` wherever it is a character of its own: the second
// byte of a double-byte character (表 is 0x95 0x5C in Shift-JIS) is part of that character and
// stays, as Windows reads the path.
void replace_separators(char *path, char from, char to) {
  for (; *path; path++) {
    if (IsDBCSLeadByte(static_cast<BYTE>(*path)) && path[1]) {
      path++;  // the trail byte
      continue;
    }
    if (*path == from) *path = to;
  }
}

}  // namespace

void path_to_slashes(char *path) { replace_separators(path, '\\', '/'); }

void path_to_backslashes(char *path) { replace_separators(path, '/', '\\'); }

int make_directory(char *path) {
  path_to_backslashes(path);
  return CreateDirectoryA(path, nullptr) ? 0 : -1;
}

int get_file_mode(const char *path, int *mode) {
  if (!PathFileExistsA(path)) return -1;
  *mode = 0;
  if (PathIsDirectoryA(path)) *mode |= directory_mode;
  return 0;
}

int path_exists(const char *path, int) { return PathFileExistsA(path) ? 0 : -1; }

void *open_directory(const char *directory) {
  static const char suffix[] = "/*.*";
  size_t length = strlen(directory);
  if (length + sizeof suffix > pattern_size) return nullptr;  // no room: nothing is touched
  // One listing at a time: the one still open is ended, not left behind with its handle.
  if (directory_handle != INVALID_HANDLE_VALUE) close_directory(&directory_handle);
  char pattern[pattern_size];
  memcpy(pattern, directory, length);
  memcpy(pattern + length, suffix, sizeof suffix);
  directory_handle = FindFirstFileA(pattern, &directory_find_data);
  if (directory_handle == INVALID_HANDLE_VALUE) return nullptr;
  return &directory_handle;
}

const char *read_directory(void *stream) {
  if (!stream) return nullptr;
  HANDLE handle = *static_cast<HANDLE *>(stream);
  if (handle == INVALID_HANDLE_VALUE) return nullptr;
  if (directory_find_data.cFileName[0] == 0) return nullptr;
  strncpy(directory_entry, directory_find_data.cFileName, sizeof directory_entry - 1);
  directory_entry[sizeof directory_entry - 1] = 0;
  if (!FindNextFileA(handle, &directory_find_data)) directory_find_data.cFileName[0] = 0;
  return directory_entry;
}

int close_directory(void *stream) {
  if (!stream) return 0;
  HANDLE *handle = static_cast<HANDLE *>(stream);
  FindClose(*handle);
  *handle = INVALID_HANDLE_VALUE;
  return 0;
}
