// Directories: CreateDirectoryA over mkdir, and the FindFirstFileA / FindNextFileA / FindClose
// search over opendir.
//
// A search pattern is a directory and a last component with the wildcards * and ?, matched
// character by character in code page 932 (? takes a double-byte character whole; ASCII letters
// compared without regard to case, as Windows does, but never a trail byte; "*.*" matches every
// name, with or without a dot). The entries "." and ".." come first, as Windows reports them,
// then the rest in the order of the file system. Paths go to the system in UTF-8 and names come
// back in code page 932 (path.cpp). Handles are serial numbers checked against the open
// searches, so a closed or made-up handle fails instead of being followed.
#include <dirent.h>
#include <limits.h>
#include <string.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "seam/seam.h"
#include "text/cp932.h"

namespace {

struct Search {
  HANDLE handle;
  DIR *dir;
  std::vector<Cp932Code> name_pattern;  // the last component, one code per character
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

// The characters of a CP932 text, one code each, ending with a 0.
std::vector<Cp932Code> characters(const char *text) {
  std::vector<Cp932Code> codes;
  int length = static_cast<int>(strlen(text));
  for (int i = 0; i < length;) {
    Cp932Code code;
    i += cp932_next(text, i, length, &code);
    codes.push_back(code);
  }
  codes.push_back(0);
  return codes;
}

// Single-byte codes only: a double-byte character is never folded.
Cp932Code lower(Cp932Code c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }

int wildcard_match(const std::vector<Cp932Code> &pattern_codes, const char *name_text) {
  static const Cp932Code every_name[] = {'*', '.', '*', 0};
  if (pattern_codes.size() == 4 &&
      std::equal(pattern_codes.begin(), pattern_codes.end(), every_name))
    return 1;
  std::vector<Cp932Code> name_codes = characters(name_text);
  const Cp932Code *pattern = pattern_codes.data(), *name = name_codes.data();
  const Cp932Code *star = nullptr, *resume = nullptr;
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

// The entry `name` (as the file system has it) with its CP932 form `shown`.
void fill(Search *s, const char *name, const char *shown, LPWIN32_FIND_DATAA data) {
  *data = WIN32_FIND_DATAA{};
  strcpy(data->cFileName, shown);  // fits: name_from_posix was given its size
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
//
// An entry whose name has no code page 932 form is skipped. Windows would hand out its name
// with '?' for the characters it cannot write; here such a name would not name the entry (and
// may name another file, '?' being an ordinary character on this system), and failing the call
// would end the listing early and hide every entry after it. So the search goes on as if the
// entry were not there.
int advance(Search *s, LPWIN32_FIND_DATAA data) {
  while (s->next_dot < 2) {
    const char *name = s->next_dot++ == 0 ? "." : "..";
    if (wildcard_match(s->name_pattern, name)) {
      fill(s, name, name, data);
      return 1;
    }
  }
  while (struct dirent *e = readdir(s->dir)) {
    if (strcmp(e->d_name, ".") == 0 || strcmp(e->d_name, "..") == 0) continue;
    char shown[MAX_PATH];
    if (name_from_posix(e->d_name, shown, sizeof shown) != 0) continue;
    if (!wildcard_match(s->name_pattern, shown)) continue;
    fill(s, e->d_name, shown, data);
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
  delete s;
}

}  // namespace

// Only the last component is made: a missing parent or an existing name fails.
// A path too long for the system fails in mkdir, never cut.
BOOL WINAPI CreateDirectoryA(LPCSTR path, LPSECURITY_ATTRIBUTES) {
  std::string p;
  if (path_to_posix(path, &p) != 0 || p.empty()) return FALSE;
  return mkdir(p.c_str(), 0777) == 0;
}

HANDLE WINAPI FindFirstFileA(LPCSTR pattern, LPWIN32_FIND_DATAA data) {
  std::string p;
  if (!data || path_to_posix(pattern, &p) != 0) return INVALID_HANDLE_VALUE;
  // UTF-8 has no slash inside a character, so the last one ends the directory.
  size_t slash = p.rfind('/');
  std::string name = slash == std::string::npos ? p : p.substr(slash + 1);
  std::string directory = slash == std::string::npos ? "." : slash == 0 ? "/" : p.substr(0, slash);
  // The name pattern in code page 932 again, where the names it is matched against are.
  char name_pattern[MAX_PATH];
  if (name.empty() || name.size() > NAME_MAX ||
      cp932_from_utf8_text(name.c_str(), name_pattern, sizeof name_pattern) < 0)
    return INVALID_HANDLE_VALUE;

  Search *s = new Search();
  s->name_pattern = characters(name_pattern);
  s->dir = opendir(directory.c_str());
  if (!s->dir) {
    delete s;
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
