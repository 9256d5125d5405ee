// Saving a file safely, for the problem and result files. The whole text is formed first and
// handed over at once; a save either puts all of it in the file or fails, and a failure leaves
// the old file byte for byte, except where the save had to write in place (below).
//
// The target is the given path with its symbolic links followed: a link stays a link and the
// file it names gets the new content (created if the link dangles, as opening it for writing
// would). A target that exists and is not a regular file (directory, fifo, device), or that
// this process may not open for writing, is refused at once without being written.
//
// The text goes to a new file that the save creates for itself beside the target (a hidden
// name that says it is numplace's, created exclusively), synced to the disk, and put in place
// of the target in one step, so that a full disk or a killed save never leaves a truncated
// file. The target's owner, group and permission bits are kept. A temporary file left by a save
// that was killed is removed by the next save into that folder (never one that a save still
// running holds).
//
// Where replacing would change what the user sees or no new file can be made there (a folder
// this user may not write holding a file they may, another user's file, a file with more than
// one hard link), the text is written over the old file as a plain save would, in one write
// from its start, and the file is cut to the new length and synced only after that; when that
// write fails the save fails, and what it did not reach of the old file stays. save_system.h
// says what each system does.
#pragma once

#include <stddef.h>
#include <stdio.h>

// Saves the `length` bytes at `text` as the whole content of `path`, in text mode. 0 or -1.
int save_file(const char *path, const char *text, size_t length);

// For tests of failed writes: the next save writes to `stream` (for instance /dev/full) in
// place of its file and closes it; nothing is created or renamed, the target stays as it was,
// and the result tells whether the write and the close succeeded.
void save_file_use_stream_for_testing(FILE *stream);
