// File and directory helpers over the Win32 subset, the cases that look at Linux itself: the
// descriptors behind the searches (/proc/self/fd) and the UTF-8 names on disk that CP932 paths
// map to. Not built for Windows.
#include <gtest/gtest.h>

#include <dirent.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "file_helpers.h"
#include "file_helpers_fixture.h"

namespace {

// The open descriptors of this process (and the one that counts them), from /proc/self/fd.
int open_descriptors() {
  DIR *fds = opendir("/proc/self/fd");
  if (!fds) return -1;
  int n = 0;
  while (readdir(fds)) n++;
  closedir(fds);
  return n;
}

// A second open_directory ends the listing still open: its search (and the descriptor behind
// it) is closed, not lost, and the stream goes on with the new listing.
TEST_F(FileHelpers, OpeningAgainEndsTheListingStillOpen) {
  int before = open_descriptors();
  ASSERT_GT(before, 0);
  void *stream = nullptr;
  for (int i = 0; i < 50; i++) {
    stream = open_directory(i % 2 ? root.c_str() : (root + "/out").c_str());
    ASSERT_NE(stream, nullptr);
    ASSERT_STREQ(read_directory(stream), ".");
  }
  EXPECT_EQ(open_descriptors(), before + 1);  // only the last listing is open
  std::vector<std::string> rest;
  while (const char *name = read_directory(stream)) rest.push_back(name);
  std::sort(rest.begin(), rest.end());
  EXPECT_EQ(rest, (std::vector<std::string>{"..", "file.txt", "out"}));  // the last one, root
  EXPECT_EQ(open_descriptors(), before + 1);
  EXPECT_EQ(open_directory((root + "/missing").c_str()), nullptr);
  EXPECT_EQ(open_descriptors(), before);  // a failed open ends the earlier listing too
  close_directory(stream);
}

// Japanese names through the helpers: CP932 paths in, CP932 names out, UTF-8 on disk.
TEST_F(FileHelpers, JapaneseNamesThroughEveryHelper) {
  std::string made = root + "/表";
  char buffer[512];
  strcpy(buffer, made.c_str());
  EXPECT_EQ(make_directory(buffer), 0);
  strcpy(buffer, (root + "/表/ソ").c_str());
  EXPECT_EQ(make_directory(buffer), 0);
  std::string turned = root + "/表/ソ";
  path_to_backslashes(&turned[0]);
  EXPECT_EQ(buffer, turned);
  struct stat st;
  ASSERT_EQ(stat((root + u8"/表/ソ").c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  FILE *f = fopen((root + u8"/表/能力.txt").c_str(), "w");
  ASSERT_NE(f, nullptr);
  fclose(f);
  f = fopen((root + u8"/表/none\U0001F600").c_str(), "w");  // no CP932 form: never listed
  ASSERT_NE(f, nullptr);
  fclose(f);

  int mode = -1;
  EXPECT_EQ(get_file_mode((root + "\\表\\ソ").c_str(), &mode), 0);
  EXPECT_EQ(mode, 0x4000);
  EXPECT_EQ(get_file_mode((root + "/表/能力.txt").c_str(), &mode), 0);
  EXPECT_EQ(mode, 0);
  EXPECT_EQ(path_exists((root + "/表/能力.txt").c_str(), 0), 0);
  EXPECT_EQ(path_exists((root + "/表/能").c_str(), 0), -1);

  void *stream = open_directory((root + "\\表").c_str());
  ASSERT_NE(stream, nullptr);
  std::vector<std::string> names;
  while (const char *name = read_directory(stream)) names.push_back(name);
  close_directory(stream);
  std::sort(names.begin(), names.end());
  std::vector<std::string> expected = {".", "..", "ソ", "能力.txt"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names, expected);

  // The program's path as WinMain turns it: the 0x5C trail bytes survive, the separators turn.
  std::string program = root + "\\表\\ソ";
  path_to_slashes(&program[0]);
  EXPECT_EQ(program, root + "/表/ソ");
  EXPECT_EQ(get_file_mode(program.c_str(), &mode), 0);
  EXPECT_EQ(mode, 0x4000);
}

}  // namespace
