// What the driver needs of a POSIX system: standard descriptors that stay where they are,
// standard output with the trace converted to UTF-8 (the terminal's text), the null device, the
// input's descriptor, the processor count, and the terminal and clocks of --generate.
#include <errno.h>
#include <fcntl.h>
#include <sched.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include "driver.h"
#include "text/stdout_utf8.h"

namespace {

int stdin_closed;  // descriptor 0 was closed when the driver started

}  // namespace

void guard_standard_descriptors() {
  for (int fd = 0; fd <= 2; fd++) {
    if (fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
    if (fd == 0) stdin_closed = 1;
    // The lowest free descriptor is this one, the ones below being open. Opened the other way,
    // so that reading standard input or writing the others fails as it did when closed.
    int null_fd = open("/dev/null", fd == 0 ? O_WRONLY : O_RDONLY);
    if (null_fd >= 0 && null_fd != fd) {
      dup2(null_fd, fd);
      close(null_fd);
    }
  }
}

int trace_output_install() { return stdout_utf8_install(); }

int trace_output_at_line_start() { return stdout_utf8_at_line_start(); }

FILE *take_stdout() {
  fflush(stdout);
  int fd = dup(1);
  int null_fd = open("/dev/null", O_WRONLY);
  if (fd < 0 || null_fd < 0 || dup2(null_fd, 1) < 0) return nullptr;
  close(null_fd);
  return fdopen(fd, "w");
}

int open_input(const char *path) {
  int standard = strcmp(path, "-") == 0;
  if (standard && stdin_closed) {
    errno = EBADF;
    return -1;
  }
  int fd = standard ? 0 : open(path, O_RDONLY | O_CLOEXEC);
  struct stat st;
  if (fd >= 0 && fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    if (fd > 0) close(fd);
    errno = EISDIR;
    return -1;
  }
  return fd;
}

int processor_count() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set);
  long n = sysconf(_SC_NPROCESSORS_ONLN);
  return n > 0 ? static_cast<int>(n) : 1;
}

int stderr_is_terminal() { return isatty(2); }

double monotonic_seconds() {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

uint64_t clock_entropy() {
  struct timespec t;
  clock_gettime(CLOCK_REALTIME, &t);
  uint64_t ns = static_cast<uint64_t>(t.tv_sec) * 1000000000u + static_cast<uint64_t>(t.tv_nsec);
  return ns ^ (static_cast<uint64_t>(getpid()) << 40);
}
