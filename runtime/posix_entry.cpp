// The process entry on systems without Win32: the runtime's own main calls WinMain with the
// program's module handle, as Windows' start-up code does. A Windows build leaves this file
// out; there WinMain is the entry itself.
#include <windows.h>

#include "text/stdout_utf8.h"
#include "window.h"

int main(int argc, char **argv) {
  // The application's trace is CP932, as a Japanese Windows console shows it; a UTF-8 terminal
  // gets it converted where it leaves the process.
  stdout_utf8_install();
  set_command_line(argc, argv);
  char command_line[] = "";
  return WinMain(GetModuleHandleA(nullptr), nullptr, command_line, SW_SHOWNORMAL);
}
