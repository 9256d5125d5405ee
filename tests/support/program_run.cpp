// run_program (program_run.h): posix_spawn with the output redirected to files.
#include "program_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include "text_file.h"

// Starts a child with posix_spawn, waits for it to end, then reads its two captured streams back
// from their files.
extern char **environ;

ProgramOutcome run_program(const std::string &program, const std::vector<std::string> &args,
                           const std::string &dir, int in_dir) {
  std::string name = program;
  // argv needs writable strings that stay in place until the spawn, so it points into these local
  // copies, not into the const arguments.
  std::vector<std::string> copy = args;
  std::vector<char *> argv{&name[0]};
  for (std::string &a : copy) argv.push_back(&a[0]);
  argv.push_back(nullptr);
  std::string out_path = dir + "/.stdout", err_path = dir + "/.stderr";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Only the child changes directory; the test process keeps its own.
  if (in_dir) posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  pid_t pid;
  ProgramOutcome o{-1, "", ""};
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
    int status;
    waitpid(pid, &status, 0);
    // An exit with 3 gives 3; an end by signal 11 gives 128 + 11 = 139.
    o.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  o.out = read_file(out_path);
  o.err = read_file(err_path);
  return o;
}
