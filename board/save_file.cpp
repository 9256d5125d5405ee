// Saving through the system's safe save, or through a test's stream.
#include "save_file.h"

#include "save_system.h"

namespace {

FILE *test_stream;

}  // namespace

void save_file_use_stream_for_testing(FILE *stream) { test_stream = stream; }

int save_file(const char *path, const char *text, size_t length) {
  if (test_stream) {
    FILE *stream = test_stream;  // no file of ours: nothing to replace or remove
    test_stream = nullptr;
    int failed = fwrite(text, 1, length, stream) != length;
    if (fclose(stream) != 0) failed = 1;  // a failed flush of the last bytes shows here
    return failed ? -1 : 0;
  }
  return save_system_save(path, text, length);
}
