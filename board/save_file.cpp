// Write-then-rename saving, so that a full disk never leaves a truncated problem file.
#include "save_file.h"

static FILE *test_stream;

void save_file_use_stream_for_testing(FILE *stream) { test_stream = stream; }

FILE *save_file_open(const char *path, char *temp, int cap) {
  int n = snprintf(temp, cap, "%s.tmp", path);
  if (n < 0 || n >= cap) return nullptr;
  if (test_stream) {
    FILE *stream = test_stream;
    test_stream = nullptr;
    temp[0] = '\0';  // no temporary file of ours: nothing to rename or remove
    return stream;
  }
  return fopen(temp, "w");
}

int save_file_commit(FILE *file, const char *temp, const char *path) {
  int failed = ferror(file) != 0;
  if (fclose(file) != 0)  // a failed flush of the last buffered bytes shows here
    failed = 1;
  if (temp[0] == '\0') return failed ? -1 : 0;
  if (failed) {
    remove(temp);
    return -1;
  }
  if (rename(temp, path) != 0) {
#ifdef _WIN32
    // The C library of Windows does not rename over an existing file.
    if (remove(path) == 0 && rename(temp, path) == 0) return 0;
#endif
    remove(temp);
    return -1;
  }
  return 0;
}
