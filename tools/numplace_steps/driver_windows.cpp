// What the driver needs of Windows. Standard output carries the trace's CP932 bytes as they
// are, the console's own code page on a Japanese system, and without CR LF translation, so
// that they are the same bytes as on every other system. A batch, and a run of --generate, are
// made in this one process: the worker processes of batch_jobs.cpp and generate_jobs.cpp are
// POSIX ones.
//
// Whether the trace ended mid-line is read back: standard output goes to a temporary file
// while the solver runs, and asking for the line start (or the process ending) copies that
// file to the real output and looks at its last byte. (A pipe with a copying thread lost the
// last bytes under Wine when its writing end was closed.)
#include <errno.h>
#include <fcntl.h>
#include <io.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <windows.h>

#include "driver.h"

namespace {

int stdin_closed;   // the process started without a standard input handle
int saved_fd = -1;  // the real standard output while the trace goes to the file
int trace_fd = -1;
char last_byte;  // 0 before the first byte

// Puts the real output back on descriptor 1 and copies the trace to it.
void finish() {
  if (saved_fd < 0) return;
  fflush(stdout);
  _dup2(saved_fd, 1);
  _close(saved_fd);
  saved_fd = -1;
  _lseek(trace_fd, 0, SEEK_SET);
  char buffer[4096];
  int n;
  while ((n = _read(trace_fd, buffer, sizeof buffer)) > 0) {
    last_byte = buffer[n - 1];
    for (int done = 0; done < n;) {
      int w = _write(1, buffer + done, n - done);
      if (w <= 0) break;  // nowhere to report it; the text is lost as with a closed pipe
      done += w;
    }
  }
  _close(trace_fd);  // a temporary file: closing it deletes it
  trace_fd = -1;
}

}  // namespace

// The C runtime keeps descriptors 0, 1 and 2 for the standard handles even when the process
// started without them, so nothing else lands there; only the missing input is noted.
void guard_standard_descriptors() {
  intptr_t handle = _get_osfhandle(0);
  stdin_closed = handle == -1 || handle == -2;
}

int trace_output_install() {
  fflush(stdout);
  _setmode(1, _O_BINARY);
  char dir[MAX_PATH], name[MAX_PATH];
  DWORD n = GetTempPathA(sizeof dir, dir);
  if (n == 0 || n >= sizeof dir || GetTempFileNameA(dir, "nps", 0, name) == 0) return -1;
  trace_fd = _open(name, _O_RDWR | _O_BINARY | _O_TRUNC | _O_TEMPORARY);
  if (trace_fd < 0) {
    DeleteFileA(name);
    return -1;
  }
  saved_fd = _dup(1);
  if (saved_fd < 0 || _dup2(trace_fd, 1) < 0) {
    _close(trace_fd);
    return -1;
  }
  atexit(finish);  // an exit in the middle of the run (a full task stack) still copies all
  return 0;
}

int trace_output_at_line_start() {
  finish();
  return last_byte == 0 || last_byte == '\n';
}

FILE *take_stdout() {
  fflush(stdout);
  _setmode(1, _O_BINARY);
  int fd = _dup(1);
  int null_fd = _open("NUL", _O_WRONLY | _O_BINARY);
  if (fd < 0 || null_fd < 0 || _dup2(null_fd, 1) < 0) return nullptr;
  _close(null_fd);
  return _fdopen(fd, "wb");
}

int open_input(const char *path) {
  int fd = 0;
  if (strcmp(path, "-") == 0 && stdin_closed) {
    errno = EBADF;
    return -1;
  }
  if (strcmp(path, "-") == 0)
    _setmode(0, _O_BINARY);
  else
    fd = _open(path, _O_RDONLY | _O_BINARY | _O_NOINHERIT);
  struct _stat st;
  if (fd >= 0 && _fstat(fd, &st) == 0 && (st.st_mode & _S_IFDIR)) {
    if (fd > 0) _close(fd);
    errno = EISDIR;
    return -1;
  }
  if (fd < 0 && errno == EACCES && (GetFileAttributesA(path) & FILE_ATTRIBUTE_DIRECTORY) &&
      GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES)
    errno = EISDIR;  // Windows does not open a folder as a file at all
  return fd;
}

int processor_count() {
  SYSTEM_INFO info;
  GetSystemInfo(&info);
  return info.dwNumberOfProcessors > 0 ? static_cast<int>(info.dwNumberOfProcessors) : 1;
}

int stderr_is_terminal() {
  // A console answers GetConsoleMode; a file, a pipe and NUL do not (_isatty takes NUL for one).
  DWORD mode;
  return GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
}

double monotonic_seconds() {
  LARGE_INTEGER count, frequency;
  QueryPerformanceCounter(&count);
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

uint64_t clock_entropy() {
  FILETIME t;
  GetSystemTimeAsFileTime(&t);
  uint64_t ticks = (static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
  return ticks ^ (static_cast<uint64_t>(GetCurrentProcessId()) << 40);
}
