// Scratch directories for tests that work with files, on every system the tests run on.
#pragma once

#include <string>

// Creates a new empty directory in the system's temporary folder, its name starting with
// `prefix`, and returns its path (slashes, no trailing one); an empty string when that fails.
std::string make_scratch_dir(const char *prefix);
// Removes `path` and everything below it. 0, or -1 when something is left.
int remove_tree(const std::string &path);
// Creates the one directory `path` (its parent must exist). 0, or -1.
int make_dir(const std::string &path);
