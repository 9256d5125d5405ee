// The names of a save's temporary files (see save_names.h).
#include "save_names.h"

#include <string.h>

namespace {

const char temp_mark[] = ".numplace-";
const size_t temp_mark_length = sizeof temp_mark - 1;
const size_t temp_letters = 6;
const size_t max_name = 255;  // NAME_MAX of the common file systems
const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

}  // namespace

std::string save_temp_name(const std::string &name, unsigned long long *state) {
  // The dot, 10 bytes of mark and 6 letters leave 255 - 17 = 238 bytes for the name.
  std::string s = "." + name.substr(0, max_name - 1 - temp_mark_length - temp_letters) + temp_mark;
  for (size_t i = 0; i < temp_letters; i++) {
    *state = *state * 6364136223846793005ull + 1442695040888963407ull;
    // The low bits of this generator repeat in short cycles, so the letter is picked from the high
    // ones.
    s += letters[(*state >> 33) % (sizeof letters - 1)];
  }
  return s;
}

int is_save_temp_name(const char *name) {
  size_t n = strlen(name), tail = temp_mark_length + temp_letters;
  // At least 18 bytes: the dot, one byte of name and the tail's 16, so the subtractions below stay
  // inside the string.
  if (n < 2 + tail || name[0] != '.') return 0;
  if (memcmp(name + n - tail, temp_mark, temp_mark_length) != 0) return 0;
  for (size_t i = n - temp_letters; i < n; i++)
    if (!memchr(letters, name[i], sizeof letters - 1)) return 0;
  return 1;
}
