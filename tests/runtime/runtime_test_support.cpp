// Each case in a child process of its own, through WinMain (see runtime_test_support.h).
#include "runtime_test_support.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "canvas.h"
#include "events.h"
#include "pictora.h"

namespace {
Program current_program;
}  // namespace

// The runtime's WinMain calls the application's main under this name.
int pictora_main(int argc, char **argv) {
  current_program(argc, argv);
  return 0;
}

int run_program(Program program) {
  fflush(stdout);
  fflush(stderr);
  pid_t child = fork();
  if (child == 0) {
    alarm(20);
    headless_select();
    current_program = program;
    char command_line[] = "";
    int result = WinMain(GetModuleHandleA(nullptr), nullptr, command_line, SW_SHOWNORMAL);
    if (result != 0) ADD_FAILURE() << "WinMain returned " << result;
    fflush(stdout);
    _exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return -1;
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}

int pump(void) { return pump_messages(); }

COLORREF window_pixel(int x, int y) { return headless_window_pixel(main_window, x, y); }

COLORREF buffer_pixel(int index, int x, int y) {
  return headless_bitmap_pixel(canvas.buffer_bitmap[index], x, y);
}

std::string client_size(HWND hwnd) {
  RECT r = {};
  GetClientRect(hwnd, &r);
  return std::to_string(r.right - r.left) + " x " + std::to_string(r.bottom - r.top);
}

std::string position(HWND hwnd) {
  RECT r = {};
  GetWindowRect(hwnd, &r);
  return std::to_string(r.left) + "," + std::to_string(r.top);
}
