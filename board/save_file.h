// Saving a file safely, for the problem and result files. The text is written to a new file
// that the save creates for itself (unique name, created exclusively, in the folder of the file
// it replaces) and that replaces the target only when every write, the flush and the close
// succeeded; on every failure it is removed and the old file stays byte for byte.
//
// The target is the given path with its symbolic links followed: a link stays a link and the
// file it names gets the new content (created if the link dangles, as opening it for writing
// would). An existing target keeps its permission bits. A target that exists and is not a
// regular file (directory, fifo, device), or that this process may not write, is refused at
// once without being opened.
#pragma once

#include <stdio.h>

#include <string>

struct SaveFile {
  FILE *file;          // where the text goes
  std::string temp;    // the new file; empty when a test stream stands in for it
  std::string target;  // the file that the new one replaces
};

// Prepares a save of `path`: 0 with `save` ready for writing to save->file, or -1 with nothing
// created.
int save_file_open(SaveFile *save, const char *path);

// Closes save->file and, when no write, flush or close failed, puts the new file in place of
// the target. Otherwise removes the new file and leaves the target alone. 0 or -1.
int save_file_commit(SaveFile *save);

// For tests of failed writes: the next save writes to `stream` (for instance /dev/full) in
// place of its new file and closes it; nothing is created or renamed, the target stays as it
// was, and the result tells whether the writes and the close succeeded.
void save_file_use_stream_for_testing(FILE *stream);
