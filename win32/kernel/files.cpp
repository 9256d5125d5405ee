// Directories: CreateDirectoryA over mkdir, and the FindFirstFileA / FindNextFileA / FindClose
// search over opendir.
//
// A search pattern is a directory and a last component with the wildcards * and ? (ASCII
// letters compared without regard to case, as Windows does; "*.*" matches every name, with or
// without a dot). The entries "." and ".." come first, as Windows reports them, then the rest
// in the order of the file system. Handles are serial numbers checked against the open
// searches, so a closed or made-up handle fails instead of being followed.
#include <dirent.h>
#include <limits.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include "seam/seam.h"

namespace {

struct Search {
  HANDLE handle;
  DIR *dir;
  char name_pattern[NAME_MAX + 1];
  int next_dot;  // 0: "." comes next, 1: "..", 2: the directory's own entries
  Search *next;
};

Search *searches;
uintptr_t next_search_handle = 0x50000;

Search *find_search(HANDLE h) {
  for (Search *s = searches; s; s = s->next)
    if (s->handle == h) return s;
  return nullptr;
}

int lower(int c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }

int wildcard_match(const char *pattern, const char *name) {
  if (strcmp(pattern, "*.*") == 0) return 1;
  const char *star = nullptr, *resume = nullptr;
  while (*name) {
    if (*pattern == '*') {
      star = pattern++;
      resume = name;
    } else if (*pattern == '?' || (*pattern && lower(*pattern) == lower(*name))) {
      pattern++;
      name++;
    } else if (star) {
      pattern = star + 1;
      name = ++resume;
    } else {
      return 0;
    }
  }
  while (*pattern == '*') pattern++;
  return *pattern == 0;
}

// 100-nanosecond steps since 1601-01-01, Windows' file time.
FILETIME file_time(const struct timespec &t) {
  const uint64_t unix_epoch = 116444736000000000ull;
  uint64_t v = unix_epoch + static_cast<uint64_t>(t.tv_sec) * 10000000ull +
               static_cast<uint64_t>(t.tv_nsec) / 100u;
  return FILETIME{static_cast<DWORD>(v), static_cast<DWORD>(v >> 32)};
}

void fill(Search *s, const char *name, LPWIN32_FIND_DATAA data) {
  *data = WIN32_FIND_DATAA{};
  size_t n = strlen(name);
  if (n > MAX_PATH - 1) n = MAX_PATH - 1;
  memcpy(data->cFileName, name, n);
  struct stat st;
  if (fstatat(dirfd(s->dir), name, &st, 0) != 0) {
    data->dwFileAttributes = FILE_ATTRIBUTE_NORMAL;  // a dangling link, say
    return;
  }
  DWORD attributes = 0;
  if (S_ISDIR(st.st_mode)) attributes |= FILE_ATTRIBUTE_DIRECTORY;
  if (!(st.st_mode & S_IWUSR)) attributes |= FILE_ATTRIBUTE_READONLY;
  data->dwFileAttributes = attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
  if (!S_ISDIR(st.st_mode)) {
    uint64_t size = static_cast<uint64_t>(st.st_size);
    data->nFileSizeHigh = static_cast<DWORD>(size >> 32);
    data->nFileSizeLow = static_cast<DWORD>(size);
  }
  data->ftCreationTime = file_time(st.st_ctim);
  data->ftLastAccessTime = file_time(st.st_atim);
  data->ftLastWriteTime = file_time(st.st_mtim);
}

// The next entry that matches, into `data`: 1, or 0 at the end.
int advance(Search *s, LPWIN32_FIND_DATAA data) {
  while (s->next_dot < 2) {
    const char *name = s->next_dot++ == 0 ? "." : "..";
    if (wildcard_match(s->name_pattern, name)) {
      fill(s, name, data);
      return 1;
    }
  }
  while (struct dirent *e = readdir(s->dir)) {
    if (strcmp(e->d_name, ".") == 0 || strcmp(e->d_name, "..") == 0) continue;
    if (!wildcard_match(s->name_pattern, e->d_name)) continue;
    fill(s, e->d_name, data);
    return 1;
  }
  return 0;
}

void close_search(Search *s) {
  for (Search **p = &searches; *p; p = &(*p)->next) {
    if (*p != s) continue;
    *p = s->next;
    break;
  }
  closedir(s->dir);
  free(s);
}

}  // namespace

// Only the last component is made: a missing parent or an existing name fails.
BOOL WINAPI CreateDirectoryA(LPCSTR path, LPSECURITY_ATTRIBUTES) {
  char p[PATH_MAX];
  if (path_to_posix(path, p, sizeof p) != 0 || !p[0]) return FALSE;
  return mkdir(p, 0777) == 0;
}

HANDLE WINAPI FindFirstFileA(LPCSTR pattern, LPWIN32_FIND_DATAA data) {
  char p[PATH_MAX];
  if (!data || path_to_posix(pattern, p, sizeof p) != 0) return INVALID_HANDLE_VALUE;
  char *slash = strrchr(p, '/');
  const char *name = slash ? slash + 1 : p;
  const char *directory = ".";
  if (slash == p) {
    directory = "/";
  } else if (slash) {
    *slash = 0;
    directory = p;
  }
  if (!*name || strlen(name) > NAME_MAX) return INVALID_HANDLE_VALUE;

  Search *s = static_cast<Search *>(calloc(1, sizeof(Search)));
  if (!s) return INVALID_HANDLE_VALUE;
  strcpy(s->name_pattern, name);
  s->dir = opendir(directory);
  if (!s->dir) {
    free(s);
    return INVALID_HANDLE_VALUE;
  }
  s->handle = reinterpret_cast<HANDLE>(next_search_handle);
  next_search_handle += 4;
  s->next = searches;
  searches = s;
  if (!advance(s, data)) {
    close_search(s);
    return INVALID_HANDLE_VALUE;
  }
  return s->handle;
}

BOOL WINAPI FindNextFileA(HANDLE find, LPWIN32_FIND_DATAA data) {
  Search *s = find_search(find);
  if (!s || !data) return FALSE;
  return advance(s, data);
}

BOOL WINAPI FindClose(HANDLE find) {
  Search *s = find_search(find);
  if (!s) return FALSE;
  close_search(s);
  return TRUE;
}
