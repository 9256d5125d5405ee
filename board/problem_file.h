// The problem file "problem.txt" (81 numbers in row order, 0 for an empty cell) and the text
// drawing "result.txt", both in the working directory.
#pragma once

#include <stddef.h>
#include <stdio.h>

// The most of a file that a load reads to find its 81 numbers: far above any problem (about 170
// bytes, or more with white space between the numbers), low enough that no file holds the
// window for more than a fraction of a second.
const size_t problem_file_limit = 1 << 20;

// Empties the board, then fills it from "problem.txt". 0 on success; -1 when the file cannot
// be opened, holds fewer than 81 numbers, a token that is not a number, a number too large for
// an int or a value outside 0..9 (the cells read before it stay on the board). Only a regular
// file is opened: a fifo, device, socket or folder fails at once, before anything is read. The
// file is read in blocks as far as the 81st number, and fails when that lies beyond its first
// problem_file_limit bytes (the cells before the limit stay on the board). A file that fails so
// but holds, within those bytes, a problem in the one-line form or the nine-line grid
// (problem_formats.h) loads that problem instead, with 0.
int load_problem();
// The same over any file.
int load_problem_from(const char *path);
// The same over the `length` bytes at `text` (NUL bytes included, no terminator needed), for
// callers that have already read their input; the other forms are looked for in all of them.
int load_problem_from_text(const char *text, size_t length);
// What load_problem_from_text would load, into `digits` (row order, 0 for empty) and not the
// board, which stays as it is: 0, or -1 when the text is no problem (`digits` then undefined).
int parse_problem(const char *text, size_t length, int digits[81]);

// Write the board to "problem.txt" / the drawing to "result.txt". 0 on success; -1 when the
// file cannot be created, is no regular file, may not be written, is reached through a link
// that may not be followed, or the write or the sync fails. The whole text is formed first and
// goes to a new file beside the target that replaces it only when complete, or, where
// replacing would change the file's owner, links or attributes, over the old file in one write
// (save_file.h); a failed save leaves the old file as it was (or, in place, what the write did
// not reach). A symbolic link stays a link and its file is saved.
int save_problem();
int save_result_text();

// The same to any path.
int save_problem_to(const char *path);
int save_result_text_to(const char *path);

// Writes the drawing of "result.txt" (19 lines) to an open file.
void write_result_drawing(FILE *file);
// Writes one separator line "+-+-...+\n" to an open file.
void write_result_separator(FILE *file);
