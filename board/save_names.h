// The names of a save's temporary files, the same on every system: ".NAME.numplace-XXXXXX",
// hidden, saying whose they are, beside the file NAME that they will replace.
#pragma once

#include <string>

// A fresh temporary name for the file `name`, its part of it cut so that the whole fits a
// file name's 255 bytes. The six letters come from `*state`, which each call moves on.
std::string save_temp_name(const std::string &name, unsigned long long *state);
// Whether `name` has the form of such a name: ".", a name, the mark, and six letters or digits.
int is_save_temp_name(const char *name);
