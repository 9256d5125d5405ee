// The POSIX part of a safe save: links followed by hand, the new file from mkostemp in the
// target's folder (O_EXCL: never through a name that exists, a planted link included), rename
// over the target. Paths are strings of any length; one longer than the system takes fails in
// the call that gets it.
#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "save_system.h"

namespace {

// As many links as the kernel follows in one path before it gives ELOOP.
const int max_links = 40;

std::string folder_of(const std::string &path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The link's text, read whole whatever its length. 0 or -1.
int read_link(const std::string &path, std::string *text) {
  for (size_t size = 256;; size *= 2) {
    text->resize(size);
    ssize_t n = readlink(path.c_str(), &(*text)[0], size);
    if (n < 0) return -1;
    if (static_cast<size_t>(n) < size) {
      text->resize(static_cast<size_t>(n));
      return 0;
    }
    if (size > (1u << 20)) return -1;  // no link text is this long
  }
}

// Follows `path` through its links to the file a save replaces. 0 with *target set and
// *exists (with *st) telling whether it exists; -1 for a loop of links, a path the system
// refuses, or a target that is no regular file.
int resolve_target(const char *path, std::string *target, struct stat *st, int *exists) {
  std::string p = path;
  for (int links = 0;; links++) {
    if (lstat(p.c_str(), st) != 0) {
      if (errno != ENOENT) return -1;
      *exists = 0;
      break;
    }
    if (!S_ISLNK(st->st_mode)) {
      // A directory, fifo, socket or device is never replaced, nor opened (a fifo would block).
      if (!S_ISREG(st->st_mode)) return -1;
      *exists = 1;
      break;
    }
    if (links == max_links) return -1;
    std::string link;
    if (read_link(p, &link) != 0 || link.empty()) return -1;
    p = link[0] == '/' ? link : folder_of(p) + "/" + link;  // relative to the link's folder
  }
  if (p.empty() || p.back() == '/') return -1;  // names a folder, not a file
  *target = p;
  return 0;
}

mode_t current_umask() {
  mode_t mask = umask(0);  // one thread: nothing else sees the moment without a mask
  umask(mask);
  return mask;
}

}  // namespace

int save_system_create(const char *path, FILE **file, std::string *temp, std::string *target) {
  struct stat st;
  int exists = 0;
  if (!path || resolve_target(path, target, &st, &exists) != 0) return -1;
  // A file we may not write stays as it is, as when it was opened for writing in place.
  if (exists && faccessat(AT_FDCWD, target->c_str(), W_OK, AT_EACCESS) != 0) return -1;
  mode_t mode = exists ? (st.st_mode & 0777) : (0666 & ~current_umask());

  std::string name = *target + ".XXXXXX";  // in the target's folder, so rename can replace it
  int fd = mkostemp(&name[0], O_CLOEXEC);
  if (fd < 0) return -1;
  if (fchmod(fd, mode) != 0) {
    close(fd);
    unlink(name.c_str());
    return -1;
  }
  *file = fdopen(fd, "w");
  if (!*file) {
    close(fd);
    unlink(name.c_str());
    return -1;
  }
  *temp = name;
  return 0;
}

int save_system_close(FILE *file) {
  int failed = fflush(file) != 0;
  if (!failed && fsync(fileno(file)) != 0) failed = 1;  // on disk before it replaces anything
  if (fclose(file) != 0) failed = 1;
  return failed ? -1 : 0;
}

int save_system_replace(const std::string &temp, const std::string &target) {
  if (rename(temp.c_str(), target.c_str()) == 0) return 0;
  unlink(temp.c_str());
  return -1;
}

void save_system_remove(const std::string &temp) { unlink(temp.c_str()); }
