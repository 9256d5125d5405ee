// File and directory helpers: separator conversions, directory creation, modes and existence,
// and the one shared listing with its order, its end and its misuse.
#include <gtest/gtest.h>

#include <dirent.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "file_helpers.h"

namespace {

TEST(PathSeparators, ConvertEveryByteInPlace) {
  struct Case {
    const char *in, *slashes, *backslashes;
  } cases[] = {
      {"D:\\dir\\prog.exe", "D:/dir/prog.exe", "D:\\dir\\prog.exe"},
      {"out/data", "out/data", "out\\data"},
      {"plain", "plain", "plain"},
      {"", "", ""},
      // 表 (0x95 0x5C), ソ (0x83 0x5C) and 能 (0x94 0x5C) end in the byte of a backslash,
      // which is part of the character and never turned.
      {"a\\表", "a/表", "a\\表"},
      {"C:\\表\\ソフト/能力.txt", "C:/表/ソフト/能力.txt", "C:\\表\\ソフト\\能力.txt"},
      {"ソ\\", "ソ/", "ソ\\"},
      {"\x95", "\x95", "\x95"},  // a lead byte at the very end stays a byte of its own
  };
  for (const Case &c : cases) {
    char s[64], b[64];
    strcpy(s, c.in);
    strcpy(b, c.in);
    path_to_slashes(s);
    path_to_backslashes(b);
    EXPECT_STREQ(s, c.slashes) << c.in;
    EXPECT_STREQ(b, c.backslashes) << c.in;
  }
}

// A scratch directory holding the file file.txt and the directory out.
class FileHelpers : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/numplace-port-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root = pattern;
    ASSERT_EQ(mkdir((root + "/out").c_str(), 0755), 0);
    FILE *f = fopen((root + "/file.txt").c_str(), "w");
    ASSERT_NE(f, nullptr);
    fclose(f);
  }
  void TearDown() override { ASSERT_EQ(system(("rm -rf '" + root + "'").c_str()), 0); }
  std::string root;
};

TEST_F(FileHelpers, MakeDirectoryTurnsTheCallersPathAndCreatesOnce) {
  std::string path = root + "/out/data";
  char buffer[512];
  strcpy(buffer, path.c_str());
  EXPECT_EQ(make_directory(buffer), 0);
  std::string turned = path;
  for (char &c : turned)
    if (c == '/') c = '\\';
  EXPECT_EQ(buffer, turned);  // the caller's string itself was changed
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));

  strcpy(buffer, path.c_str());
  EXPECT_EQ(make_directory(buffer), -1);  // exists already
  strcpy(buffer, (root + "/missing/data").c_str());
  EXPECT_EQ(make_directory(buffer), -1);  // parent missing
}

TEST_F(FileHelpers, ModeAndExistenceOfFileDirectoryAndMissingPath) {
  struct Case {
    std::string path;
    int result, mode, exists;
  } cases[] = {
      {root + "/file.txt", 0, 0, 0},
      {root + "/out", 0, 0x4000, 0},
      {root + "\\out", 0, 0x4000, 0},
      {root + "/missing", -1, 0x1234, -1},  // the mode word keeps what it held
  };
  for (const Case &c : cases) {
    int mode = 0x1234;
    EXPECT_EQ(get_file_mode(c.path.c_str(), &mode), c.result) << c.path;
    EXPECT_EQ(mode, c.mode) << c.path;
    EXPECT_EQ(path_exists(c.path.c_str(), 0), c.exists) << c.path;
  }
}

TEST_F(FileHelpers, ListingGivesDotsThenTheEntryThenEnds) {
  std::string dir = root + "/out";
  FILE *f = fopen((dir + "/only.txt").c_str(), "w");
  ASSERT_NE(f, nullptr);
  fclose(f);

  void *stream = open_directory(dir.c_str());
  ASSERT_NE(stream, nullptr);
  const char *expected[] = {".", "..", "only.txt"};
  for (const char *name : expected) {
    const char *got = read_directory(stream);
    ASSERT_NE(got, nullptr);
    EXPECT_STREQ(got, name);
  }
  EXPECT_EQ(read_directory(stream), nullptr);
  EXPECT_EQ(read_directory(stream), nullptr);
  EXPECT_EQ(close_directory(stream), 0);
  EXPECT_EQ(read_directory(stream), nullptr);  // closed
  EXPECT_EQ(close_directory(stream), 0);       // a second close is harmless
}

TEST_F(FileHelpers, ReadsWithoutAnOpenListingGiveNull) {
  EXPECT_EQ(read_directory(nullptr), nullptr);
  void *stream = open_directory(root.c_str());
  ASSERT_NE(stream, nullptr);
  ASSERT_STREQ(read_directory(stream), ".");
  close_directory(stream);
  EXPECT_EQ(read_directory(stream), nullptr);  // the waiting ".." is not handed out

  stream = open_directory(root.c_str());
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(open_directory((root + "/missing").c_str()), nullptr);
  EXPECT_EQ(read_directory(stream), nullptr);  // the failed open ended the listing
  EXPECT_EQ(open_directory((root + "/file.txt").c_str()), nullptr);
}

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

TEST_F(FileHelpers, OverlongPathIsRefusedWithoutTouchingTheListing) {
  // A directory whose path is exactly 255 bytes: with "/*.*" it just fits the 260-byte pattern.
  std::string fits = root + "/" + std::string(255 - root.size() - 1, 'd');
  ASSERT_EQ(fits.size(), 255u);
  ASSERT_EQ(mkdir(fits.c_str(), 0755), 0);

  void *stream = open_directory(root.c_str());
  ASSERT_NE(stream, nullptr);
  ASSERT_STREQ(read_directory(stream), ".");
  EXPECT_EQ(open_directory((fits + "x").c_str()), nullptr);
  EXPECT_EQ(open_directory(std::string(5000, 'y').c_str()), nullptr);
  EXPECT_STREQ(read_directory(stream), "..");  // the open listing goes on
  close_directory(stream);

  stream = open_directory(fits.c_str());
  ASSERT_NE(stream, nullptr);
  EXPECT_STREQ(read_directory(stream), ".");
  close_directory(stream);
}

}  // namespace
