// KERNEL32 over POSIX: the tick count, the program's own path, directory creation and the
// directory search with its wildcards, order and entry data.
#include <gtest/gtest.h>
#include <win32_headless.h>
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

// A test can start the count anywhere, just before the 32-bit wrap too, and it goes on rising
// through the wrap as an unsigned distance.
TEST(KernelTime, TickCountCanBeMovedAndWraps) {
  headless_set_tick_count(0xFFFFFFF0u);
  DWORD start = GetTickCount();
  EXPECT_GE(start, 0xFFFFFFF0u);
  Sleep(40);
  DWORD later = GetTickCount();
  EXPECT_LT(later, 0x1000u) << "the count did not wrap";
  EXPECT_GE(later - start, 40u);
  EXPECT_LT(later - start, 1000u);
  headless_set_tick_count(1000);
  EXPECT_LT(GetTickCount() - 1000u, 100u);
}

TEST(KernelModule, ProgramHandleIsTheOnlyModule) {
  HMODULE self = GetModuleHandleA(nullptr);
  ASSERT_NE(self, nullptr);
  EXPECT_EQ(GetModuleHandleA(nullptr), self);
  EXPECT_EQ(GetModuleHandleA("user32.dll"), nullptr);
  char by_null[MAX_PATH], by_handle[MAX_PATH];
  ASSERT_GT(GetModuleFileNameA(nullptr, by_null, sizeof by_null), 0u);
  ASSERT_GT(GetModuleFileNameA(self, by_handle, sizeof by_handle), 0u);
  EXPECT_STREQ(by_handle, by_null);
}

TEST(KernelModule, ModulePathIsThisProgram) {
  char path[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
  ASSERT_GT(n, 0u);
  ASSERT_LT(n, static_cast<DWORD>(MAX_PATH));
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

// Japanese names: paths are given in code page 932 (the literals here are CP932) and held on
// disk in UTF-8 (the u8 literals). ソ (0x83 0x5C), 表 (0x95 0x5C) and 能 (0x94 0x5C) end in the
// byte of a backslash, which must stay part of its character.
class KernelJapaneseNames : public KernelFiles {
 protected:
  void SetUp() override {
    KernelFiles::SetUp();
    table = root + u8"/表";
    ASSERT_EQ(mkdir(table.c_str(), 0755), 0);
    for (const char *name : {u8"ソフト.txt", u8"能力", u8"ヂ.txt"})
      write_file(table + "/" + name, "");
    // No CP932 form: a character outside the code page, bytes that are not UTF-8, and a name
    // holding a backslash, which every Win32 caller would split.
    for (const char *name : {u8"smile\U0001F600.txt", "bad\xff\xfe.txt", "back\\slash.txt"})
      write_file(table + "/" + name, "");
  }
  std::string table;  // root/表 on disk
};

TEST_F(KernelJapaneseNames, SearchGivesNamesInCodePage932AndSkipsNamesWithoutOne) {
  for (std::string pattern : {root + "\\表\\*", root + "/表/*.*"}) {
    std::vector<std::string> names = list(pattern);
    std::sort(names.begin(), names.end());
    std::vector<std::string> expected = {".", "..", "ソフト.txt", "能力", "ヂ.txt"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected) << pattern;
  }
}

TEST_F(KernelJapaneseNames, WildcardsTakeWholeCharacters) {
  struct Case {
    const char *pattern;
    std::vector<std::string> names;
  } cases[] = {
      {"\\表\\?.txt", {"ヂ.txt"}},    // ? is one double-byte character
      {"\\表\\??.txt", {}},           // not two bytes of one
      {"\\表\\*力", {"能力"}},        // 力 0x97 0xCD
      {"\\表\\ソ*", {"ソフト.txt"}},  // the pattern's own 0x5C trail byte is no separator
      {"\\表\\ア.txt", {}},           // ア 0x83 0x41 is not ヂ 0x83 0x61: trail bytes never fold
      {"\\表\\SMILE*", {}},           // the name without a CP932 form is not there at all
  };
  for (const Case &c : cases) {
    std::vector<std::string> names = list(root + c.pattern);
    EXPECT_EQ(names, c.names) << c.pattern;
  }
}

TEST_F(KernelJapaneseNames, CreateDirectoryMakesTheUtf8Name) {
  struct Case {
    std::string path;  // CP932
    std::string made;  // on disk, UTF-8
  } cases[] = {
      {root + "\\表\\ソ", table + u8"/ソ"},  // ends in a 0x5C trail byte
      {root + "\\表\\ソ\\能", table + u8"/ソ/能"},
      {root + "/新しい表", root + u8"/新しい表"},
  };
  for (const Case &c : cases) {
    EXPECT_TRUE(CreateDirectoryA(c.path.c_str(), nullptr)) << c.made;
    struct stat st;
    ASSERT_EQ(stat(c.made.c_str(), &st), 0) << c.made;
    EXPECT_TRUE(S_ISDIR(st.st_mode)) << c.made;
  }
  EXPECT_FALSE(CreateDirectoryA((root + "\\表\\ソ").c_str(), nullptr));  // exists now
  // Bytes that are no character of code page 932 name nothing: a lone lead byte, 0x80, 0xFF.
  for (const char *bad : {"/a\x95", "/b\x80", "/c\xff"}) {
    EXPECT_FALSE(CreateDirectoryA((root + bad).c_str(), nullptr)) << bad;
    WIN32_FIND_DATAA d;
    EXPECT_EQ(FindFirstFileA((root + bad + "/*").c_str(), &d), INVALID_HANDLE_VALUE) << bad;
  }
  EXPECT_EQ(list(root + "/*").size(), 5u);  // ., .., dir, 表, 新しい表: nothing else was made
}

// Paths longer than any fixed buffer reach the system whole, which refuses them.
TEST_F(KernelFiles, OverlongPathsFailCleanly) {
  std::string overlong = root;
  while (overlong.size() < 5000) overlong += "/" + std::string(200, 'x');
  WIN32_FIND_DATAA d;
  EXPECT_FALSE(CreateDirectoryA(overlong.c_str(), nullptr));
  EXPECT_EQ(FindFirstFileA((overlong + "/*").c_str(), &d), INVALID_HANDLE_VALUE);
  EXPECT_EQ(FindFirstFileA((dir + "/" + std::string(300, '*')).c_str(), &d), INVALID_HANDLE_VALUE);
}

// The program's own path in code page 932: a copy of a small program that prints what it gets,
// run from folders whose names are Japanese or have no CP932 form.
TEST(KernelModule, ModulePathIsGivenInCodePage932) {
  char pattern[] = "/tmp/numplace-module-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  std::string root = pattern;
  struct Case {
    std::string folder;    // on disk, UTF-8
    std::string expected;  // what the program gets, CP932; empty: the call fails
  } cases[] = {
      {root + u8"/表ソ能", root + "/表ソ能/probe"},
      {root + u8"/smile\U0001F600", ""},
      {root + "/back\\slash", ""},
  };
  for (const Case &c : cases) {
    ASSERT_EQ(mkdir(c.folder.c_str(), 0755), 0);
    std::string copy = c.folder + "/probe";
    std::string command = "cp '" NUMPLACE_MODULE_PROBE "' '" + copy + "'";
    ASSERT_EQ(system(command.c_str()), 0);
    FILE *out = popen(("'" + copy + "'").c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::string got;
    int ch;
    while ((ch = fgetc(out)) != EOF) got += static_cast<char>(ch);
    EXPECT_EQ(pclose(out), 0);
    std::string expected =
        c.expected.empty() ? "0\n" : std::to_string(c.expected.size()) + " " + c.expected + "\n";
    EXPECT_EQ(got, expected) << c.folder;
  }
  EXPECT_EQ(system(("rm -rf '" + root + "'").c_str()), 0);
}

}  // namespace
