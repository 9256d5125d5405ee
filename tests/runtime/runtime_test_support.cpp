// Each case in a process of its own, through WinMain (see runtime_test_support.h).
#include "runtime_test_support.h"

#include "canvas.h"
#include "events.h"
#include "pictora.h"
#include "window.h"

namespace {
// Hands the case from run_program to pictora_main, which WinMain calls with argc and argv only; it
// must be set before test_run_isolated runs start_runtime.
Program current_program;

void start_runtime(void) {
  // ADD_FAILURE records the failure and carries on, so WinMain is still called afterwards.
  if (test_platform_start() != 0) ADD_FAILURE() << "the test platform did not start";
  // An array rather than a literal, because WinMain takes a pointer to writable characters.
  char command_line[] = "";
  int result = WinMain(GetModuleHandleA(nullptr), nullptr, command_line, SW_SHOWNORMAL);
  if (result != 0) ADD_FAILURE() << "WinMain returned " << result;
}
}  // namespace

// The runtime's WinMain calls the application's main under this name.
int pictora_main(int argc, char **argv) {
  current_program(argc, argv);
  // Zero even when checks failed inside the case: those are reported through the test framework,
  // not this value.
  return 0;
}

int run_program(Program program) {
  current_program = program;
  return test_run_isolated(start_runtime);
}

int pump(void) { return pump_messages(); }

COLORREF window_pixel(int x, int y) { return test_window_pixel(main_window, x, y); }

COLORREF buffer_pixel(int index, int x, int y) { return GetPixel(canvas.buffer_dc[index], x, y); }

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
