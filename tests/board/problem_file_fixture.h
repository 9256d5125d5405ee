// The scratch folder and file helpers shared by the problem-file tests.
#pragma once

#include <gtest/gtest.h>

#include <dirent.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board.h"
#include "problem_file.h"
#include "scratch_dir.h"

// Gives the problem-file tests one sample problem, as file text and as the expected board, and a
// fixture that starts each test with a new scratch folder and a cleared board. Tests plant files
// through the helpers, run a load or save, then compare text or folder listings.
inline const char *const sample_rows[9] = {
    "5 0 0 0 0 0 0 0 1 ", "0 0 7 0 0 0 4 0 0 ", "0 2 0 0 9 0 0 8 0 ",
    "0 0 0 3 0 0 0 0 0 ", "0 0 0 0 0 0 0 0 0 ", "0 0 0 0 0 0 0 0 6 ",
    "0 0 0 0 0 0 0 0 0 ", "0 0 0 0 0 0 0 0 0 ", "9 0 0 0 0 0 0 0 8 ",
};

inline std::string sample_file() {
  std::string text;
  // Each row is 18 characters, every digit followed by a space, so with its newline it takes 19
  // bytes and the whole text 171. Tests compare saved files with this exactly, trailing spaces
  // included.
  for (const char *row : sample_rows) text += std::string(row) + "\n";
  return text;
}

// The same cells row by row, with a dot for 0: the 7 in row 1, column 2 is at index 9 + 2 = 11.
inline const std::string sample_digits =
    "5.......1"
    "..7...4.."
    ".2..9..8."
    "...3....."
    "........."
    "........6"
    "........."
    "........."
    "9.......8";

class ProblemFileTest : public ::testing::Test {
 protected:
  std::string dir;

  void SetUp() override {
    dir = make_scratch_dir("numplace-board-");
    ASSERT_NE(dir, "");
    // The board outlives a single test, so digits left by the previous one must go.
    clear_board();
  }
  void TearDown() override { ASSERT_EQ(remove_tree(dir), 0); }
  std::string path(const char *name) const { return dir + "/" + name; }

  void write(const std::string &file, const std::string &text) const {
    // Text mode, replacing any earlier content.
    FILE *f = fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    fputs(text.c_str(), f);
    fclose(f);
  }
  std::string read(const std::string &file) const {
    std::string text;
    FILE *f = fopen(file.c_str(), "r");
    // A marker instead of a test failure, so that a test can expect a file to be absent.
    if (!f) return "<missing>";
    int c;
    while ((c = fgetc(f)) != EOF) text += static_cast<char>(c);
    fclose(f);
    return text;
  }
  // The names in the scratch folder, sorted: a save leaves nothing of its own behind.
  std::vector<std::string> entries(const char *folder = "") const {
    std::vector<std::string> names;
    DIR *d = opendir((dir + "/" + folder).c_str());
    // A folder that cannot be opened gives the same empty list as an empty one.
    if (!d) return names;
    while (struct dirent *e = readdir(d))
      if (strcmp(e->d_name, ".") != 0 && strcmp(e->d_name, "..") != 0) names.push_back(e->d_name);
    closedir(d);
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string read_bytes(const std::string &file) const {
    std::string bytes;
    // Binary mode keeps the CR LF that read() would turn into a newline on Windows.
    FILE *f = fopen(file.c_str(), "rb");
    if (!f) return "<missing>";
    int c;
    while ((c = fgetc(f)) != EOF) bytes += static_cast<char>(c);
    fclose(f);
    return bytes;
  }
  int load_text(const std::string &text) {
    // Each call overwrites the same p.txt.
    write(path("p.txt"), text);
    return load_problem_from(path("p.txt").c_str());
  }
};

// The board that several saves write: 7 in the top-left corner.
inline std::string seven_file() {
  std::string text = "7 0 0 0 0 0 0 0 0 \n";
  for (int y = 1; y < 9; y++) text += "0 0 0 0 0 0 0 0 0 \n";
  return text;
}
