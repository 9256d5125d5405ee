// File and directory helpers in the manner of the POSIX calls, written over the Win32 file
// functions and the shell's path tests, and in-place conversions of path separators.
//
// Paths are NUL-terminated byte strings in the ANSI code page (Shift-JIS); the conversions
// leave the second byte of a double-byte character alone even where it is 0x5C, the byte of a
// backslash. Failures are results: -1 or a null pointer. pictora.h repeats these declarations
// for applications; file_helpers.cpp is compiled against both.
#pragma once

// Every backslash character becomes a slash, in place.
void path_to_slashes(char *path);
// Every slash character becomes a backslash, in place.
void path_to_backslashes(char *path);

// Creates the last component of `path` (its parent must exist). The caller's string is turned
// to backslashes first. 0 created, -1 not (existing name, missing parent, anything else).
int make_directory(char *path);
// 0 with *mode set (0x4000 for a directory, 0 for anything else) when the path exists; -1
// with *mode untouched when it does not.
int get_file_mode(const char *path, int *mode);
// 0 when the path exists (file or directory), -1 when not; `mode` is not used.
int path_exists(const char *path, int mode);

// One listing at a time for the whole process: an open_directory that searches ends the
// listing still open first (one refused for its length touches nothing). open_directory gives
// the stream (the address of the shared search handle) or null when the directory cannot be
// searched or its path leaves no room for "/*.*" in 260 bytes; read_directory gives the next
// entry name ("." and ".." included when the system reports them), valid until the next call,
// or null at the end and whenever no listing is open; close_directory ends the listing and
// returns 0.
void *open_directory(const char *directory);
const char *read_directory(void *stream);
int close_directory(void *stream);
