// Write-then-replace saving, so that a full disk never leaves a truncated problem file.
#include "save_file.h"

#include "save_system.h"

static FILE *test_stream;

void save_file_use_stream_for_testing(FILE *stream) { test_stream = stream; }

int save_file_open(SaveFile *save, const char *path) {
  save->file = nullptr;
  save->temp.clear();
  save->target.clear();
  if (test_stream) {
    save->file = test_stream;  // no new file of ours: nothing to replace or remove
    test_stream = nullptr;
    return 0;
  }
  return save_system_create(path, &save->file, &save->temp, &save->target);
}

int save_file_commit(SaveFile *save) {
  int failed = ferror(save->file) != 0;
  if (save->temp.empty()) {
    if (fclose(save->file) != 0) failed = 1;  // a failed flush of the last bytes shows here
    save->file = nullptr;
    return failed ? -1 : 0;
  }
  if (save_system_close(save->file) != 0) failed = 1;
  save->file = nullptr;
  if (failed) {
    save_system_remove(save->temp);
    return -1;
  }
  return save_system_replace(save->temp, save->target);
}
