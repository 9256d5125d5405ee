// File and directory helpers: separator conversions, directory creation, modes and existence,
// and the one shared listing with its order, its end and its misuse. The cases that look at
// Linux itself (its descriptors, UTF-8 names on disk) are in file_helpers_linux_test.cpp.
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
#include "file_helpers_fixture.h"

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

TEST_F(FileHelpers, OverlongPathIsRefusedWithoutTouchingTheListing) {
  // A directory whose path is exactly 255 bytes: with "/*.*" it just fits the 260-byte pattern.
  std::string fits = root + "/" + std::string(255 - root.size() - 1, 'd');
  ASSERT_EQ(fits.size(), 255u);
  ASSERT_EQ(make_dir(fits), 0);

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
