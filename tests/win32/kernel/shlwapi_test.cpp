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

}  // namespace
