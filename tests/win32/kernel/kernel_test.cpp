// KERNEL32 over POSIX: the tick count, the program's own path, directory creation and the
// directory search with its wildcards, order and entry data.
#include <gtest/gtest.h>
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

TEST(KernelTime, TickCountRisesWithSleep) {
  DWORD start = GetTickCount();
  DWORD last = start;
  for (int i = 0; i < 1000; i++) {  // never goes back (as an unsigned distance)
    DWORD now = GetTickCount();
    EXPECT_LT(now - last, 1000u);
    last = now;
  }
  Sleep(20);
  EXPECT_GE(GetTickCount() - start, 20u);
}

TEST(KernelModule, ModulePathIsThisProgram) {
  char path[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
  ASSERT_GT(n, 0u);
  ASSERT_LT(n, (DWORD)MAX_PATH);
  EXPECT_EQ(strlen(path), n);
  EXPECT_EQ(path[0], '/');
  const char *base = strrchr(path, '/') + 1;
  EXPECT_STREQ(base, "win32_tests");
  struct stat mine, self;
  ASSERT_EQ(stat(path, &mine), 0);
  ASSERT_EQ(stat("/proc/self/exe", &self), 0);
  EXPECT_EQ(mine.st_ino, self.st_ino);
  EXPECT_EQ(GetModuleFileNameA(reinterpret_cast<HMODULE>(0x1000), path, sizeof path), 0u);
}

TEST(KernelModule, ShortBufferIsCutAndTerminated) {
  char full[MAX_PATH];
  DWORD length = GetModuleFileNameA(nullptr, full, sizeof full);
  ASSERT_GT(length, 4u);
  struct Case {
    DWORD size, result;
    size_t kept;
  } cases[] = {
      {1, 1, 0},
      {5, 5, 4},
      {length, length, length - 1},
      {length + 1, length, length},
  };
  for (const Case &c : cases) {
    char buffer[MAX_PATH + 1];
    memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(GetModuleFileNameA(nullptr, buffer, c.size), c.result) << c.size;
    EXPECT_EQ(strlen(buffer), c.kept) << c.size;
    EXPECT_EQ(memcmp(buffer, full, c.kept), 0) << c.size;
    EXPECT_EQ(buffer[c.size], '#') << "wrote past the buffer of " << c.size;
  }
  char untouched = '#';
  EXPECT_EQ(GetModuleFileNameA(nullptr, &untouched, 0), 0u);
  EXPECT_EQ(untouched, '#');
}

// A scratch directory: files one.txt (5 bytes) and noext, directory sub.
class KernelFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/numplace-kernel-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root = pattern;
    dir = root + "/dir";
    ASSERT_EQ(mkdir(dir.c_str(), 0755), 0);
    ASSERT_EQ(mkdir((dir + "/sub").c_str(), 0755), 0);
    write_file(dir + "/one.txt", "hello");
    write_file(dir + "/noext", "");
  }
  void TearDown() override {
    std::string cmd = "rm -rf '" + root + "'";
    ASSERT_EQ(system(cmd.c_str()), 0);
  }
  static void write_file(const std::string &path, const char *text) {
    FILE *f = fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    fputs(text, f);
    fclose(f);
  }
  // Every name the search yields, in order, with its data kept by name.
  std::vector<std::string> list(const std::string &pattern) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA d;
    HANDLE h = FindFirstFileA(pattern.c_str(), &d);
    if (h == INVALID_HANDLE_VALUE) return names;
    do {
      names.push_back(d.cFileName);
      found.push_back(d);
    } while (FindNextFileA(h, &d));
    EXPECT_FALSE(FindNextFileA(h, &d));  // stays at its end
    EXPECT_TRUE(FindClose(h));
    EXPECT_FALSE(FindClose(h));  // a closed handle is refused, not followed
    EXPECT_FALSE(FindNextFileA(h, &d));
    return names;
  }
  const WIN32_FIND_DATAA *data_of(const char *name) {
    for (const WIN32_FIND_DATAA &d : found)
      if (strcmp(d.cFileName, name) == 0) return &d;
    return nullptr;
  }
  std::string root, dir;
  std::vector<WIN32_FIND_DATAA> found;
};

TEST_F(KernelFiles, EveryNamePatternListsDotsFirstThenAllEntries) {
  for (std::string pattern : {dir + "/*.*", dir + "\\*.*", dir + "/*"}) {
    std::vector<std::string> names = list(pattern);
    ASSERT_EQ(names.size(), 5u) << pattern;
    EXPECT_EQ(names[0], ".");
    EXPECT_EQ(names[1], "..");
    std::vector<std::string> rest(names.begin() + 2, names.end());
    std::sort(rest.begin(), rest.end());
    EXPECT_EQ(rest, (std::vector<std::string>{"noext", "one.txt", "sub"})) << pattern;
  }
}

TEST_F(KernelFiles, EntriesCarryAttributesAndSizes) {
  list(dir + "/*");
  const WIN32_FIND_DATAA *one = data_of("one.txt"), *sub = data_of("sub"), *dot = data_of(".");
  ASSERT_TRUE(one && sub && dot);
  EXPECT_EQ(one->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY, 0u);
  EXPECT_EQ(one->nFileSizeLow, 5u);
  EXPECT_EQ(one->nFileSizeHigh, 0u);
  EXPECT_NE(sub->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY, 0u);
  EXPECT_NE(dot->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY, 0u);
}

TEST_F(KernelFiles, WildcardsSelectNames) {
  struct Case {
    const char *pattern;
    std::vector<std::string> names;
  } cases[] = {
      {"/*.txt", {"one.txt"}}, {"/O?E.*", {"one.txt"}},  // ASCII letters without regard to case
      {"/noext", {"noext"}},   {"/s*", {"sub"}},        {"/*x*", {"noext", "one.txt"}},
      {"/nothing*", {}},
  };
  for (const Case &c : cases) {
    std::vector<std::string> names = list(dir + c.pattern);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, c.names) << c.pattern;
  }
}

TEST_F(KernelFiles, SearchFailsWhereThereIsNothingToSearch) {
  WIN32_FIND_DATAA d;
  for (std::string pattern : {root + "/missing/*.*", dir + "/one.txt/*", dir + "/", std::string()})
    EXPECT_EQ(FindFirstFileA(pattern.c_str(), &d), INVALID_HANDLE_VALUE) << pattern;
  EXPECT_FALSE(FindClose(INVALID_HANDLE_VALUE));
}

TEST_F(KernelFiles, CreateDirectoryMakesOnlyTheLastComponent) {
  std::string made = root + "/made";
  EXPECT_TRUE(CreateDirectoryA(made.c_str(), nullptr));
  EXPECT_FALSE(CreateDirectoryA(made.c_str(), nullptr));  // exists
  EXPECT_FALSE(CreateDirectoryA((root + "/missing/child").c_str(), nullptr));
  EXPECT_FALSE(CreateDirectoryA((dir + "/one.txt").c_str(), nullptr));  // a file has the name
  EXPECT_TRUE(CreateDirectoryA((root + "\\made\\inner").c_str(), nullptr));
  struct stat st;
  ASSERT_EQ(stat((made + "/inner").c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
}

}  // namespace
