// UTF-8 standard output for a program whose texts are CP932 (Shift-JIS) bytes.
//
// The solver and the board write their traces with printf in CP932. On a UTF-8 system those
// bytes are converted once, where they leave the process, instead of at every call site.
#pragma once

#include <stddef.h>
#include <stdio.h>

// Makes `stdout` a stream that converts CP932 to UTF-8 and writes to file descriptor 1.
// Line buffered when fd 1 is a terminal, fully buffered otherwise; flushed at exit.
// Returns 0, or -1 (stdout left as it was) when no stream could be opened.
int stdout_utf8_install(void);

// Flushes stdout and tells whether the text written through the installed stream so far ends
// with a line break (or is empty): 1 or 0. 1 when stdout_utf8_install did not install one.
int stdout_utf8_at_line_start(void);

// Opens a write-only stream that converts CP932 to UTF-8 and writes to the descriptor `fd`.
// A double-byte character split across two writes is kept whole. fclose does not close `fd`.
// A write the descriptor refuses sets the stream's error indicator (ferror), with errno kept.
// Returns null when all streams are in use (there are a few).
FILE *utf8_stream_open(int fd);
