// The system's part of the problem files: opening one for loading, and saving a text safely
// (see save_file.h for what a save promises). save_system_posix.cpp does this with POSIX
// calls; a Windows build gives the same two functions over its own calls.
#pragma once

#include <stddef.h>
#include <stdio.h>

// Opens `path` for reading in text mode, only when it is a regular file: a fifo, socket,
// device or folder gives nullptr at once, without waiting for a writer or reading a byte
// (POSIX: checked before the open, the open is non-blocking, and checked again on what was
// opened). nullptr also when it cannot be opened.
FILE *load_system_open(const char *path);

// Saves the `length` bytes at `text` as the whole content of the file at `path`, in text mode
// (lines end in CR LF on Windows). 0, or -1 with the old file as it was, except where the
// text had to be written in place and the write itself failed (save_file.h).
//
// POSIX:
// - Links are followed as the kernel follows them for this user, and more strictly where it
//   would not check: a link in a sticky folder that everyone may write is followed only when
//   it belongs to this user or to the folder's owner, whether fs.protected_symlinks is on or
//   not; otherwise the save fails. Link texts of any length the system takes (up to
//   PATH_MAX) work. The target must be absent or a regular file that this process may open
//   for writing.
// - The text goes to a new file ".NAME.numplace-XXXXXX" beside the target (the name cut so
//   that it fits), created exclusively with the target's owner, group and permission bits (a
//   new file's as a plain create would give them), synced, renamed over the target, and the
//   folder synced after the rename.
// - Where the new file cannot be made, or replacing the target would change what the user
//   sees (the target has more than one hard link, carries extended attributes such as an
//   access list, or its owner or group cannot be given to the new file), the text is written
//   in place as a plain write would: one write at offset 0, then the file cut to the new
//   length, then synced; nothing is cut before the text is written.
// - Every save first removes the temporary files that killed saves left in that folder: a
//   regular file of this user with a name of that form that no live save holds (each save
//   holds an exclusive flock on its new file until it is renamed).
int save_system_save(const char *path, const char *text, size_t length);
