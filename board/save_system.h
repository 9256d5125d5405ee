// The system's part of a safe save (see save_file.h): finding the target, creating the new
// file beside it, and putting it in place. save_system_posix.cpp does this with POSIX calls; a
// Windows build gives the same four functions over its own calls (MoveFileExA to replace).
#pragma once

#include <stdio.h>

#include <string>

// Follows the symbolic links of `path` to the file a save replaces, checks that it is absent
// or a regular file this process may write, and creates the new file in its folder, exclusively
// under a fresh name, with the old file's permission bits (or the default ones for a new file).
// 0 with *file open for writing, *temp its name and *target the file to replace; -1 with
// nothing created.
int save_system_create(const char *path, FILE **file, std::string *temp, std::string *target);

// Makes the written file durable and closes it. 0, or -1 when the flush, the sync or the close
// failed (the file is closed either way).
int save_system_close(FILE *file);

// Puts the new file `temp` in place of `target` in one step. 0, or -1 with `temp` removed.
int save_system_replace(const std::string &temp, const std::string &target);

// Removes the new file after a failed save.
void save_system_remove(const std::string &temp);
