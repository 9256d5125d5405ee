// The POSIX part of the problem files. A save follows the target's links itself, one at a time,
// each relative to a descriptor of the folder that holds it, so that the new file goes beside
// the file they lead to and the rule for links in shared folders is applied to each; the
// folders on the way, in the path and in link texts, are left to the kernel.
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/xattr.h>
#endif

#include <string>

#include "save_names.h"
#include "save_system.h"

namespace {

// As many links as the kernel follows in one path before it gives ELOOP.
const int max_links = 40;

// The file a save writes: a name in an open folder.
struct Target {
  int folder;        // the folder's descriptor (or -1)
  std::string name;  // the file's name in it, without a slash
  int exists;        // whether the name exists; it is then a regular file, `st` its status
  struct stat st;
};

// Splits `path` at its last slash. 0 with the folder ("." for none, "" for the root) and the
// name; -1 for an empty path or one that ends in a slash (a folder, never a file).
int split(const std::string &path, std::string *folder, std::string *name) {
  if (path.empty() || path.back() == '/') return -1;
  size_t slash = path.rfind('/');
  *folder = slash == std::string::npos ? "." : path.substr(0, slash);
  *name = slash == std::string::npos ? path : path.substr(slash + 1);
  return 0;
}

// A descriptor of the folder `folder`, relative to `at`, or -1. With "/." after it, a link that
// names the folder is followed as it would be on the way to a file in it, not as the last
// name of a path. A folder this user may pass through but not list is held by path alone.
int open_folder(int at, const std::string &folder) {
  std::string p = folder + "/.";
  int fd = openat(at, p.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
#ifdef O_PATH
  if (fd < 0 && errno == EACCES) fd = openat(at, p.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
#endif
  return fd;
}

// The text of the link `name` in `folder`, read whole whatever its length. 0 or -1.
int read_link(int folder, const std::string &name, std::string *text) {
  for (size_t size = 256;; size *= 2) {
    text->resize(size);
    ssize_t n = readlinkat(folder, name.c_str(), &(*text)[0], size);
    if (n < 0) return -1;
    if (static_cast<size_t>(n) < size) {
      text->resize(static_cast<size_t>(n));
      return 0;
    }
    if (size > (1u << 20)) return -1;  // no link text is this long
  }
}

// The kernel's rule for a link at the end of a path (fs.protected_symlinks), applied here
// whether the kernel applies it or not: in a sticky folder that everyone may write, only a link
// of this user or of the folder's owner is followed, so that nobody else can point this user's
// save at a file of their choosing.
int may_follow(int folder, const struct stat &link) {
  struct stat dir;
  if (fstat(folder, &dir) != 0) return 0;
  if ((dir.st_mode & (S_ISVTX | S_IWOTH)) != (S_ISVTX | S_IWOTH)) return 1;
  return link.st_uid == geteuid() || link.st_uid == dir.st_uid;
}

// Follows `path` through its links to the file a save writes. 0 with *t set; -1 for a loop of
// links, a link that may not be followed, a path the system refuses, or a target that exists
// and is no regular file. t->folder is open (or -1) either way.
int resolve(const char *path, Target *t) {
  std::string folder, name;
  if (split(path, &folder, &name) != 0) return -1;
  t->folder = open_folder(AT_FDCWD, folder);
  if (t->folder < 0) return -1;
  t->name = name;
  for (int links = 0;; links++) {
    if (fstatat(t->folder, t->name.c_str(), &t->st, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno != ENOENT) return -1;
      t->exists = 0;
      return 0;
    }
    if (!S_ISLNK(t->st.st_mode)) {
      // A directory, fifo, socket or device is never replaced, nor opened (a fifo would block).
      t->exists = 1;
      return S_ISREG(t->st.st_mode) ? 0 : -1;
    }
    if (links == max_links || !may_follow(t->folder, t->st)) return -1;
    std::string text;
    if (read_link(t->folder, t->name, &text) != 0 || split(text, &folder, &name) != 0) return -1;
    // Relative to the link's folder: the text alone reaches the system, never joined to the
    // path before it, so any text the system takes works.
    int next = open_folder(text[0] == '/' ? AT_FDCWD : t->folder, folder);
    close(t->folder);
    t->folder = next;
    if (next < 0) return -1;
    t->name = name;
  }
}

// Whether `fd` is the file that `name` in `folder` names.
int same_file(int fd, int folder, const char *name) {
  struct stat a, b;
  return fstat(fd, &a) == 0 && fstatat(folder, name, &b, AT_SYMLINK_NOFOLLOW) == 0 &&
         a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Removes what saves killed before their end left in `folder`: regular files of this user
// under a temporary file's name that no live save holds. A save holds its file by an flock
// from its creation to its rename, and the kernel lets go of a killed one's; the name is
// checked again once the lock is ours, and removed before it is let go.
void remove_stale_temps(int folder) {
  int fd = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;  // a folder this user may not list has nothing of ours to find
  DIR *listing = fdopendir(fd);
  if (!listing) {
    close(fd);
    return;
  }
  uid_t me = geteuid();
  while (struct dirent *e = readdir(listing)) {
    if (!is_save_temp_name(e->d_name)) continue;
    struct stat st;
    if (fstatat(folder, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
        st.st_uid != me)
      continue;
    // Its bits are the target's, which this user may read or at least write.
    int flags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int temp = openat(folder, e->d_name, O_RDONLY | flags);
    if (temp < 0) temp = openat(folder, e->d_name, O_WRONLY | flags);
    if (temp < 0) continue;
    if (flock(temp, LOCK_EX | LOCK_NB) == 0 && same_file(temp, folder, e->d_name))
      unlinkat(folder, e->d_name, 0);
    close(temp);
  }
  closedir(listing);
}

// A fresh temporary name for `name`, its part of it cut so that the whole fits a name's limit.
std::string temp_name(const std::string &name) {
  static unsigned long long state;
  if (!state) {
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    state = (static_cast<unsigned long long>(now.tv_nsec) ^
             (static_cast<unsigned long long>(now.tv_sec) << 30) ^
             (static_cast<unsigned long long>(getpid()) << 40)) |
            1;
  }
  return save_temp_name(name, &state);
}

// Creates the new file beside the target, exclusively (never through a name that exists, a
// planted link included), and holds it. The descriptor with *temp its name, or -1.
int create_temp(const Target &t, mode_t mode, std::string *temp) {
  for (int attempt = 0; attempt < 100; attempt++) {
    std::string name = temp_name(t.name);
    int fd =
        openat(t.folder, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return -1;
    }
    // Another save's clean-up that took the file before this lock removes it: try another.
    // Where the system has no flock, nothing is held and nothing is cleaned up either.
    int held = flock(fd, LOCK_EX | LOCK_NB) == 0;
    if ((!held && errno == EWOULDBLOCK) || (held && !same_file(fd, t.folder, name.c_str()))) {
      close(fd);
      continue;
    }
    *temp = name;
    return fd;
  }
  return -1;
}

// Opens the existing target for writing, as a plain save would, so that the kernel decides
// whether this user may write it. The descriptor with *st its status, or -1.
int open_target(const Target &t, struct stat *st) {
  int fd =
      openat(t.folder, t.name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  if (fstat(fd, st) != 0 || !S_ISREG(st->st_mode) || st->st_dev != t.st.st_dev ||
      st->st_ino != t.st.st_ino) {
    close(fd);
    return -1;
  }
  return fd;
}

// Whether the file carries extended attributes that a new file would not get, such as an
// access list (security.* labels are the system's to give).
int has_own_attributes(int fd) {
#ifdef __linux__
  char names[4096];
  ssize_t n = flistxattr(fd, names, sizeof names);
  if (n < 0) return errno == ERANGE;  // more names than fit: some of them are the user's
  for (const char *p = names; p < names + n; p += strlen(p) + 1)
    if (strncmp(p, "security.", 9) != 0) return 1;
#else
  (void)fd;
#endif
  return 0;
}

// The whole text at `offset`, in one write unless the system takes less. 0 or -1.
int write_all(int fd, const char *text, size_t length) {
  off_t offset = 0;
  while (length > 0) {
    ssize_t n = pwrite(fd, text, length, offset);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return -1;
    text += n;
    length -= static_cast<size_t>(n);
    offset += n;
  }
  return 0;
}

// Writes the text over the old file as a plain save would, except that nothing is cut before
// the text is written: a failed write leaves the old bytes that it did not reach. 0 or -1.
int write_in_place(int fd, const char *text, size_t length) {
  if (write_all(fd, text, length) != 0) return -1;
  if (ftruncate(fd, static_cast<off_t>(length)) != 0) return -1;
  return fsync(fd) == 0 ? 0 : -1;
}

// Gives the new file the old one's owner, group and permission bits. 0, or -1 when the owner
// or group cannot be given (another user's file, a group this user is not in).
int keep_owner_and_mode(int fd, const struct stat &old) {
  struct stat st;
  if (fstat(fd, &st) != 0) return -1;
  if ((st.st_uid != old.st_uid || st.st_gid != old.st_gid) &&
      fchown(fd, old.st_uid, old.st_gid) != 0)
    return -1;
  return fchmod(fd, old.st_mode & 0777);  // after fchown, which may clear bits
}

// Saves through a new file renamed over the target; writes in place where the new file cannot
// be made or given the old file's owner. `old` is the open target, or -1 when there is none.
int replace(const Target &t, int old, const struct stat &old_st, const char *text, size_t length) {
  std::string temp;
  // A new file is created as a plain save creates one (the mask and a folder's default access
  // list apply); a replacement is private until it has the old file's bits.
  int fd = create_temp(t, old >= 0 ? 0600 : 0666, &temp);
  if (fd < 0) return old >= 0 ? write_in_place(old, text, length) : -1;
  if (old >= 0 && keep_owner_and_mode(fd, old_st) != 0) {
    unlinkat(t.folder, temp.c_str(), 0);
    close(fd);
    return write_in_place(old, text, length);
  }
  if (write_all(fd, text, length) != 0 || fsync(fd) != 0 ||
      renameat(t.folder, temp.c_str(), t.folder, t.name.c_str()) != 0) {
    unlinkat(t.folder, temp.c_str(), 0);
    close(fd);
    return -1;
  }
  close(fd);  // synced already; the lock is let go only now that the name is the target's
  // The rename on disk too. A folder held by path alone, or a file system that does not sync
  // folders, is left as it is; an error of the disk fails the save, although its text is in.
  if (fsync(t.folder) != 0 && errno != EBADF && errno != EINVAL) return -1;
  return 0;
}

int save_target(const Target &t, const char *text, size_t length) {
  struct stat st = t.st;
  int old = -1;
  if (t.exists && (old = open_target(t, &st)) < 0) return -1;
  remove_stale_temps(t.folder);
  int result;
  // A rename would split hard links, or drop the user's attributes.
  if (old >= 0 && (st.st_nlink > 1 || has_own_attributes(old)))
    result = write_in_place(old, text, length);
  else
    result = replace(t, old, st, text, length);
  if (old >= 0 && close(old) != 0) result = -1;
  return result;
}

}  // namespace

FILE *load_system_open(const char *path) {
  struct stat st;
  // Checked before the open too, so that no device is opened at all.
  if (!path || stat(path, &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
  int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  int flags = fcntl(fd, F_GETFL);
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || flags < 0 ||
      fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    close(fd);
    return nullptr;
  }
  FILE *file = fdopen(fd, "r");
  if (!file) close(fd);
  return file;
}

int save_system_save(const char *path, const char *text, size_t length) {
  if (!path) return -1;
  Target t;
  t.folder = -1;
  t.exists = 0;
  int result = resolve(path, &t) == 0 ? save_target(t, text, length) : -1;
  if (t.folder >= 0) close(t.folder);
  return result;
}
