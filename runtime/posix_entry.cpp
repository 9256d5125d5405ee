// The process entry on systems without Win32: the runtime's own main calls WinMain with the
// program's module handle, as Windows' start-up code does. A Windows build leaves this file
// out; there WinMain is the entry itself.
#include <windows.h>

int main(void) {
  char command_line[] = "";
  return WinMain(GetModuleHandleA(nullptr), nullptr, command_line, SW_SHOWNORMAL);
}
