// Saves against what other users and the system can put in their way: links in shared sticky
// folders, files that a rename would change (hard links, owners, groups, attributes, folders
// this user may not write), saves killed at random, and long link texts. The cases
// with other users' files run as root (chown to the user nobody, saves as nobody in a child)
// and are skipped without it. Not built for Windows.
#include <gtest/gtest.h>

#include <errno.h>
#include <fcntl.h>
#include <grp.h>
#include <limits.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "board.h"
#include "problem_file.h"
#include "problem_file_fixture.h"

namespace {

const uid_t nobody = 65534;
const gid_t nogroup = 65534;

std::string link_of(const std::string &file) {
  char text[8192];
  ssize_t n = readlink(file.c_str(), text, sizeof text);
  return n < 0 ? "<no link>" : std::string(text, static_cast<size_t>(n));
}

struct stat status_of(const std::string &file) {
  struct stat st;
  memset(&st, 0, sizeof st);
  lstat(file.c_str(), &st);
  return st;
}

// The result of save_problem_to(target) in a child: as the user nobody when `as_nobody`, and
// with files limited to `file_limit` bytes when that is not 0. 0, -1, or 2 when the child
// went wrong.
int save_in_child(const std::string &target, bool as_nobody, rlim_t file_limit = 0) {
  pid_t pid = fork();
  if (pid < 0) return 2;
  if (pid == 0) {
    if (as_nobody && (setgroups(0, nullptr) != 0 || setgid(nogroup) != 0 || setuid(nobody) != 0))
      _exit(2);
    if (file_limit) {
      signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG instead
      struct rlimit limit = {file_limit, file_limit};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(2);
    }
    _exit(save_problem_to(target.c_str()) == 0 ? 0 : 1);
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return 2;
  int code = WEXITSTATUS(status);
  return code == 0 ? 0 : code == 1 ? -1 : 2;
}

class SaveTest : public ProblemFileTest {
 protected:
  const std::string saved = seven_file(), old = sample_file();
  void SetUp() override {
    ProblemFileTest::SetUp();
    ASSERT_EQ(chmod(dir.c_str(), 0755), 0);  // children as nobody must reach their folders
    set_digit(0, 0, 7);
  }
  // A new folder for one case, and its path.
  std::string case_folder(int n) {
    std::string f = path(("case" + std::to_string(n)).c_str());
    EXPECT_EQ(mkdir(f.c_str(), 0755), 0);
    return f;
  }
  std::vector<std::string> listing(const std::string &folder) const {
    return entries(folder.substr(dir.size() + 1).c_str());
  }
  void own(const std::string &file, uid_t uid, gid_t gid) const {
    ASSERT_EQ(lchown(file.c_str(), uid, gid), 0) << file;
  }
};

// A link is followed only as the kernel follows the last name of a path when it protects links
// (fs.protected_symlinks), whether it does here or not: in a sticky folder that everyone may
// write, only the saver's links and the folder owner's; another user's link there fails the
// save and its file stays as it was. Links on the way to a folder are not checked.
TEST_F(SaveTest, LinksInSharedStickyFoldersAreFollowedOnlyAsTheKernelAllows) {
  if (geteuid() != 0) GTEST_SKIP() << "other users' links can only be made by root";
  struct Case {
    const char *what;
    mode_t shared_mode;  // of the folder "shared"
    uid_t shared_owner;
    std::function<void(const std::string &)> plant;  // given the case's folder
    const char *target;
    int result;
    const char *written;  // the file that holds the new text afterwards, or nullptr for none
  };
  Case cases[] = {
      {"another user's link in a shared sticky folder", 01777, 0,
       [&](const std::string &f) {
         write(f + "/real.txt", old);
         ASSERT_EQ(symlink("../real.txt", (f + "/shared/problem.txt").c_str()), 0);
         own(f + "/shared/problem.txt", nobody, nogroup);
       },
       "shared/problem.txt", -1, nullptr},
      {"another user's dangling link there", 01777, 0,
       [&](const std::string &f) {
         ASSERT_EQ(symlink("../made.txt", (f + "/shared/problem.txt").c_str()), 0);
         own(f + "/shared/problem.txt", nobody, nogroup);
       },
       "shared/problem.txt", -1, nullptr},
      {"a chain whose second link is another user's there", 01777, 0,
       [&](const std::string &f) {
         write(f + "/real.txt", old);
         ASSERT_EQ(symlink("../real.txt", (f + "/shared/second").c_str()), 0);
         own(f + "/shared/second", nobody, nogroup);
         ASSERT_EQ(symlink("shared/second", (f + "/problem.txt").c_str()), 0);
       },
       "problem.txt", -1, nullptr},
      {"the saver's own link there", 01777, 0,
       [&](const std::string &f) {
         write(f + "/real.txt", old);
         ASSERT_EQ(symlink("../real.txt", (f + "/shared/problem.txt").c_str()), 0);
       },
       "shared/problem.txt", 0, "real.txt"},
      {"the folder owner's link there", 01777, nobody,
       [&](const std::string &f) {
         write(f + "/real.txt", old);
         ASSERT_EQ(symlink("../real.txt", (f + "/shared/problem.txt").c_str()), 0);
         own(f + "/shared/problem.txt", nobody, nogroup);
       },
       "shared/problem.txt", 0, "real.txt"},
      {"another user's link in a sticky folder only its owner may write", 01755, 0,
       [&](const std::string &f) {
         write(f + "/real.txt", old);
         ASSERT_EQ(symlink("../real.txt", (f + "/shared/problem.txt").c_str()), 0);
         own(f + "/shared/problem.txt", nobody, nogroup);
       },
       "shared/problem.txt", 0, "real.txt"},
      {"another user's link in a folder everyone may write, not sticky", 0777, 0,
       [&](const std::string &f) {
         write(f + "/real.txt", old);
         ASSERT_EQ(symlink("../real.txt", (f + "/shared/problem.txt").c_str()), 0);
         own(f + "/shared/problem.txt", nobody, nogroup);
       },
       "shared/problem.txt", 0, "real.txt"},
      {"another user's link to a folder on the way", 01777, 0,
       [&](const std::string &f) {
         ASSERT_EQ(mkdir((f + "/d").c_str(), 0755), 0);
         write(f + "/d/problem.txt", old);
         ASSERT_EQ(symlink("../d", (f + "/shared/dl").c_str()), 0);
         own(f + "/shared/dl", nobody, nogroup);
       },
       "shared/dl/problem.txt", 0, "d/problem.txt"},
  };
  int n = 0;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    std::string f = case_folder(n++);
    ASSERT_EQ(mkdir((f + "/shared").c_str(), 0755), 0);
    ASSERT_EQ(chmod((f + "/shared").c_str(), c.shared_mode), 0);
    own(f + "/shared", c.shared_owner, 0);
    c.plant(f);
    std::vector<std::string> before = listing(f), shared_before = listing(f + "/shared");
    std::string real_before = read(f + "/real.txt");
    EXPECT_EQ(save_problem_to((f + "/" + c.target).c_str()), c.result);
    if (c.written) {
      EXPECT_EQ(read(f + "/" + c.written), saved);
    } else {
      EXPECT_EQ(read(f + "/real.txt"), real_before);
      EXPECT_EQ(read(f + "/made.txt"), "<missing>");
    }
    EXPECT_EQ(listing(f), before);  // links stay links, nothing is left beside them
    EXPECT_EQ(listing(f + "/shared"), shared_before);
  }
}

// Where a new file renamed over the target would change what the user sees, or cannot be made,
// the text is written over the old file: its other names, owner, group, bits and attributes
// stay, and so does its inode. An ordinary file of the saver's is still replaced.
TEST_F(SaveTest, SavesThatARenameWouldChangeAreWrittenInPlace) {
  struct Case {
    const char *what;
    bool needs_root;
    bool as_nobody;
    std::function<void(const std::string &)> plant;  // makes "problem.txt" in the given folder
    const char *target;                              // relative to the case's folder
    std::function<void(const std::string &)> check;  // besides the text, the inode and listing
    bool replaced;                                   // a new inode in place of the old
  };
  std::string longer = old + std::string(300, ' ') + "\n";  // cut to the new length
  Case cases[] = {
      {"a file with a second hard link", false, false,
       [&](const std::string &f) {
         write(f + "/problem.txt", longer);
         ASSERT_EQ(link((f + "/problem.txt").c_str(), (f + "/other.txt").c_str()), 0);
       },
       "problem.txt",
       [&](const std::string &f) {
         EXPECT_EQ(read(f + "/other.txt"), saved);
         EXPECT_EQ(status_of(f + "/problem.txt").st_nlink, 2u);
       },
       false},
      {"a file of the saver's in a folder the saver may not write", true, true,
       [&](const std::string &f) {
         write(f + "/problem.txt", longer);
         own(f + "/problem.txt", nobody, nogroup);
         own(f, nobody, nogroup);
         ASSERT_EQ(chmod(f.c_str(), 0555), 0);
       },
       "problem.txt", [&](const std::string &) {}, false},
      {"another user's writable file in a shared sticky folder", true, true,
       [&](const std::string &f) {
         ASSERT_EQ(chmod(f.c_str(), 01777), 0);
         write(f + "/problem.txt", longer);
         ASSERT_EQ(chmod((f + "/problem.txt").c_str(), 0666), 0);
       },
       "problem.txt",
       [&](const std::string &f) {
         struct stat st = status_of(f + "/problem.txt");
         EXPECT_EQ(st.st_uid, 0u);
         EXPECT_EQ(st.st_mode, mode_t(S_IFREG | 0666));
       },
       false},
      {"a file of a group the saver is not in", true, true,
       [&](const std::string &f) {
         own(f, nobody, nogroup);
         write(f + "/problem.txt", longer);
         own(f + "/problem.txt", nobody, 0);
         ASSERT_EQ(chmod((f + "/problem.txt").c_str(), 0664), 0);
       },
       "problem.txt",
       [&](const std::string &f) {
         struct stat st = status_of(f + "/problem.txt");
         EXPECT_EQ(st.st_uid, nobody);
         EXPECT_EQ(st.st_gid, 0u);
       },
       false},
      {"a file with an attribute of the user's", false, false,
       [&](const std::string &f) {
         write(f + "/problem.txt", longer);
         if (setxattr((f + "/problem.txt").c_str(), "user.numplace", "kept", 4, 0) != 0)
           printf("no user attributes here (%s): the attribute case saves a plain file\n",
                  strerror(errno));
       },
       "problem.txt",
       [&](const std::string &f) {
         char value[16] = {};
         ssize_t n = getxattr((f + "/problem.txt").c_str(), "user.numplace", value, sizeof value);
         if (n >= 0 || errno != ENOTSUP) {
           EXPECT_STREQ(value, "kept");
         }
       },
       false},
      // With root's right to give files away, the new file takes the old one's owner and group.
      {"another user's file saved by root", true, false,
       [&](const std::string &f) {
         write(f + "/problem.txt", longer);
         own(f + "/problem.txt", nobody, nogroup);
         ASSERT_EQ(chmod((f + "/problem.txt").c_str(), 0640), 0);
       },
       "problem.txt",
       [&](const std::string &f) {
         struct stat st = status_of(f + "/problem.txt");
         EXPECT_EQ(st.st_uid, nobody);
         EXPECT_EQ(st.st_gid, nogroup);
         EXPECT_EQ(st.st_mode, mode_t(S_IFREG | 0640));
       },
       true},
      {"an ordinary file of the saver's", false, false,
       [&](const std::string &f) { write(f + "/problem.txt", longer); }, "problem.txt",
       [&](const std::string &) {}, true},
  };
  int n = 0;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    if (c.needs_root && geteuid() != 0) {
      printf("not root: \"%s\" left out\n", c.what);
      continue;
    }
    std::string f = case_folder(n++);
    c.plant(f);
    std::vector<std::string> before = listing(f);
    ino_t inode = status_of(f + "/" + c.target).st_ino;
    EXPECT_EQ(save_in_child(f + "/" + c.target, c.as_nobody), 0);
    EXPECT_EQ(read(f + "/" + c.target), saved);
    c.check(f);
    EXPECT_EQ(status_of(f + "/" + c.target).st_ino != inode, c.replaced);
    EXPECT_EQ(listing(f), before);
    ASSERT_EQ(chmod(f.c_str(), 0755), 0);
  }
}

// A write in place that fails (here past a limit of the file's size) fails the save and leaves
// the old bytes that it did not reach: the file is never cut before its text is in.
TEST_F(SaveTest, AFailedWriteInPlaceKeepsWhatItDidNotReach) {
  std::string f = case_folder(0), longer = old + std::string(300, 'x');
  write(f + "/problem.txt", longer);
  ASSERT_EQ(link((f + "/problem.txt").c_str(), (f + "/other.txt").c_str()), 0);
  EXPECT_EQ(save_in_child(f + "/problem.txt", false, 100), -1);
  std::string now = read(f + "/other.txt");
  ASSERT_EQ(now.size(), longer.size());
  EXPECT_EQ(now.substr(0, 100), saved.substr(0, 100));
  EXPECT_EQ(now.substr(100), longer.substr(100));
}

// The result drawing of the board as it now is, as save_result_text writes it.
bool is_whole_drawing(const std::string &text) {
  if (text.size() != 19 * 20) return false;
  for (int line = 0; line < 19; line++) {
    std::string l = text.substr(static_cast<size_t>(line) * 20, 20);
    for (int i = 0; i < 19; i++) {
      char c = l[static_cast<size_t>(i)];
      bool ok = line % 2 == 0 ? c == (i % 2 ? '-' : '+')
                              : (i % 2 ? c == ' ' || (c >= '1' && c <= '9') : c == '|');
      if (!ok) return false;
    }
    if (l[19] != '\n') return false;
  }
  return true;
}

// The text of problem.txt for the board as it now is.
std::string problem_text_of_board() {
  std::string text;
  for (int y = 0; y < 9; y++) {
    for (int x = 0; x < 9; x++) text += std::to_string(get_digit(x, y)) + " ";
    text += "\n";
  }
  return text;
}

// A process that saves both files in a loop, killed at random moments 400 times: each time
// both files are whole, and at most one temporary file (hidden) is left, for the next save to
// remove.
TEST_F(SaveTest, SavesKilledAtRandomLeaveWholeFilesAndAtMostOneTemporaryFile) {
  std::string f = case_folder(0), problem = f + "/problem.txt", result = f + "/result.txt";
  ASSERT_EQ(save_problem_to(problem.c_str()), 0);
  ASSERT_EQ(save_result_text_to(result.c_str()), 0);
  std::mt19937 random(12345);
  int killed_with_temp = 0, bad = 0, round = 0;
  for (; round < 400 && bad < 5; round++) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      for (unsigned i = static_cast<unsigned>(round) * 7;; i++) {
        set_digit(static_cast<int>(i % 9), static_cast<int>(i / 9 % 9),
                  static_cast<int>(1 + i % 9));
        save_problem_to(problem.c_str());
        save_result_text_to(result.c_str());
      }
    }
    struct timespec pause = {0, static_cast<long>(random() % 4000) * 1000};
    nanosleep(&pause, nullptr);
    kill(pid, SIGKILL);
    int status;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);

    std::string text = read(problem);
    bool problem_whole = load_problem_from(problem.c_str()) == 0 && text == problem_text_of_board();
    bool result_whole = is_whole_drawing(read(result));
    std::vector<std::string> names = listing(f), temps;
    for (const std::string &name : names)
      if (name != "problem.txt" && name != "result.txt") temps.push_back(name);
    bool hidden = temps.empty() || temps[0][0] == '.';
    if (!problem_whole || !result_whole || temps.size() > 1 || !hidden) {
      bad++;
      ADD_FAILURE() << "round " << round << ": problem.txt " << (problem_whole ? "whole" : "broken")
                    << ", result.txt " << (result_whole ? "whole" : "broken") << ", "
                    << temps.size() << " temporary files" << (temps.empty() ? "" : ", first ")
                    << (temps.empty() ? "" : temps[0]);
    }
    killed_with_temp += !temps.empty();
  }
  printf("%d of %d kills left a temporary file\n", killed_with_temp, round);
}

// Link texts up to PATH_MAX bytes, the longest the system stores, relative and absolute, in a
// chain and dangling: each is followed to its file, whatever the length of the path before it.
TEST_F(SaveTest, LinkTextsUpToPathMaxAreFollowed) {
  // `prefix` then "./" as often as it takes, then `name`: a text of exactly `length` bytes.
  auto padded = [](const std::string &prefix, const std::string &name, size_t length) {
    std::string text = prefix;
    while (text.size() + name.size() + 2 <= length) text += "./";
    if (text.size() + name.size() < length) text += "/";  // "x//y" is "x/y"
    return text + name;
  };
  struct Case {
    const char *what;
    std::function<void(const std::string &)> plant;
    const char *written;
  };
  Case cases[] = {
      {"a relative text of PATH_MAX - 1 bytes",
       [&](const std::string &f) {
         write(f + "/real.txt", old);
         ASSERT_EQ(
             symlink(padded("", "real.txt", PATH_MAX - 1).c_str(), (f + "/problem.txt").c_str()),
             0);
       },
       "real.txt"},
      {"an absolute text of PATH_MAX - 1 bytes",
       [&](const std::string &f) {
         write(f + "/real.txt", old);
         ASSERT_EQ(symlink(padded(f + "/", "real.txt", PATH_MAX - 1).c_str(),
                           (f + "/problem.txt").c_str()),
                   0);
       },
       "real.txt"},
      {"two long texts in a chain, the second in a folder",
       [&](const std::string &f) {
         ASSERT_EQ(mkdir((f + "/d").c_str(), 0755), 0);
         write(f + "/d/real.txt", old);
         ASSERT_EQ(symlink(padded("", "real.txt", 4000).c_str(), (f + "/d/second").c_str()), 0);
         ASSERT_EQ(symlink(padded("d/", "second", 4000).c_str(), (f + "/problem.txt").c_str()), 0);
       },
       "d/real.txt"},
      {"a long dangling text: its file is made",
       [&](const std::string &f) {
         ASSERT_EQ(
             symlink(padded("", "made.txt", PATH_MAX - 1).c_str(), (f + "/problem.txt").c_str()),
             0);
       },
       "made.txt"},
  };
  int n = 0;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    std::string f = case_folder(n++);
    c.plant(f);
    std::string text = link_of(f + "/problem.txt");
    EXPECT_EQ(save_problem_to((f + "/problem.txt").c_str()), 0);
    EXPECT_EQ(read(f + "/" + c.written), saved);
    EXPECT_EQ(link_of(f + "/problem.txt"), text);
  }
}

}  // namespace
