// Whole files and their lines, for tests that compare a program's output or read fixtures.
#pragma once

#include <string>
#include <vector>

// The bytes of the file at `path`, or an empty string when it cannot be read.
std::string read_file(const std::string &path);
// The lines of `text` without their '\n'; a last line without one counts too.
std::vector<std::string> lines_of(const std::string &text);
