// Saving a file safely: the text goes to PATH.tmp beside the target, which replaces the target
// only when every write and the close succeeded. Used by the problem and result files.
#pragma once

#include <stdio.h>

// Opens the temporary file for `path`; its name is stored in `temp` (capacity `cap`).
// Null when the name does not fit or the file cannot be created.
FILE *save_file_open(const char *path, char *temp, int cap);

// Closes `file` and, when no write, flush or close failed, renames the temporary file over
// `path`. Otherwise removes the temporary file and leaves `path` alone. 0 or -1.
int save_file_commit(FILE *file, const char *temp, const char *path);

// For tests of failed writes: the next save writes to `stream` (for instance /dev/full) in
// place of its temporary file and closes it; nothing is renamed, the target stays as it was,
// and the result tells whether the writes and the close succeeded.
void save_file_use_stream_for_testing(FILE *stream);
