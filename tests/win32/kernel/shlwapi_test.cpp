// The shell's path tests: existence and directories, with either separator.
#include <gtest/gtest.h>
#include <shlwapi.h>

#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <string>

namespace {

TEST(ShlwapiPaths, ExistenceAndDirectoryTests) {
  char pattern[] = "/tmp/numplace-shlwapi-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  std::string root = pattern;
  ASSERT_EQ(mkdir((root + "/sub").c_str(), 0755), 0);
  FILE *f = fopen((root + "/sub/file.txt").c_str(), "w");
  ASSERT_NE(f, nullptr);
  fclose(f);

  struct Case {
    std::string path;
    bool exists, directory;
  } cases[] = {
      {root + "/sub", true, true},           {root + "\\sub", true, true},
      {root + "/sub/file.txt", true, false}, {root + "\\sub\\file.txt", true, false},
      {root + "/sub/missing", false, false}, {"", false, false},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(PathFileExistsA(c.path.c_str()) != 0, c.exists) << c.path;
    EXPECT_EQ(PathIsDirectoryA(c.path.c_str()) != 0, c.directory) << c.path;
  }
  EXPECT_FALSE(PathFileExistsA(nullptr));
  EXPECT_EQ(system(("rm -rf '" + root + "'").c_str()), 0);
}

// Paths in code page 932 (the plain literals) name the files whose UTF-8 names are on disk (the
// u8 literals). 表 (0x95 0x5C) and ソ (0x83 0x5C) end in the byte of a backslash.
TEST(ShlwapiPaths, JapanesePathsInCodePage932) {
  char pattern[] = "/tmp/numplace-shlwapi-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  std::string root = pattern;
  ASSERT_EQ(mkdir((root + u8"/表").c_str(), 0755), 0);
  ASSERT_EQ(mkdir((root + u8"/表/ソ").c_str(), 0755), 0);
  FILE *f = fopen((root + u8"/表/ソ/能力.txt").c_str(), "w");
  ASSERT_NE(f, nullptr);
  fclose(f);
  ASSERT_EQ(mkdir((root + "/\x95").c_str(), 0755), 0);  // what a byte-wise turn would reach

  struct Case {
    std::string path;
    bool exists, directory;
  } cases[] = {
      {root + "/表", true, true},
      {root + "\\表", true, true},
      {root + "\\表\\ソ", true, true},
      {root + "/表/ソ/能力.txt", true, false},
      {root + "\\表\\ソ\\能力.txt", true, false},
      {root + "/表/ソ/能", false, false},
      {root + "/\x95", false, false},  // a lone lead byte is no character: not the folder above
      {root + "/\x80", false, false},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(PathFileExistsA(c.path.c_str()) != 0, c.exists) << c.path;
    EXPECT_EQ(PathIsDirectoryA(c.path.c_str()) != 0, c.directory) << c.path;
  }
  EXPECT_EQ(system(("rm -rf '" + root + "'").c_str()), 0);
}

}  // namespace
