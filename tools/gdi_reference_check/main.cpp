// gdi-reference-check DIR: replays every case of the reference files in DIR (*.txt) on our GDI
// and compares the pixels exactly. Prints one line per differing case and a last line
// "N passed, M failed"; exits 1 when any case differs. A case that cannot be replayed (a canvas
// or bitmap size out of range, a call it does not know) fails with its reason, and the check
// goes on with the next. With NUMPLACE_GDI_DIFF_DIR set, a differing case leaves its actual and
// diff images there (PPM); with NUMPLACE_GDI_ASCII set, it is drawn on standard error.
#include <dirent.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "reference_case.h"

int main(int argc, char **argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: gdi-reference-check DIR\n");
    return 2;
  }
  DIR *dir = opendir(argv[1]);
  if (!dir) {
    fprintf(stderr, "gdi-reference-check: cannot read the folder %s\n", argv[1]);
    return 2;
  }
  std::vector<std::string> files;
  while (dirent *e = readdir(dir)) {
    size_t n = strlen(e->d_name);
    if (n > 4 && strcmp(e->d_name + n - 4, ".txt") == 0) files.push_back(e->d_name);
  }
  closedir(dir);
  std::sort(files.begin(), files.end());
  const char *dump_dir = getenv("NUMPLACE_GDI_DIFF_DIR");
  const char *verbose = getenv("NUMPLACE_GDI_VERBOSE");
  int passed = 0, failed = 0;
  for (const std::string &file : files) {
    std::string error;
    std::vector<ReferenceCase> cases =
        parse_reference_file(std::string(argv[1]) + "/" + file, &error);
    if (!error.empty()) {
      printf("%s: %s\n", file.c_str(), error.c_str());
      failed++;
      continue;
    }
    for (const ReferenceCase &c : cases) {
      std::string why;
      int bad = replay_reference_case(c, dump_dir, &why);
      if (bad > 0) {
        printf("FAIL %s:%d %s: %d pixels differ (%s)\n", file.c_str(), c.line, c.name.c_str(), bad,
               why.c_str());
        failed++;
      } else if (bad < 0) {
        printf("FAIL %s:%d %s: %s\n", file.c_str(), c.line, c.name.c_str(), why.c_str());
        failed++;
      } else {
        if (verbose || c.is_text)
          printf("ok   %s %s %s\n", file.c_str(), c.name.c_str(), why.c_str());
        passed++;
      }
    }
  }
  printf("%d passed, %d failed\n", passed, failed);
  return failed ? 1 : 0;
}
