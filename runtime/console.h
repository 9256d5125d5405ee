// The console inside the runtime: the ring of lines, the window with its procedure (which the
// start-up registers) and whether it is open (which the menu command reads).
#pragma once

#include <windows.h>

enum { CONSOLE_LINES = 25, CONSOLE_COLUMNS = 80 };

// The last 25 lines written. The oldest is the one after current_line; bytes are kept as they
// come (Shift-JIS), each line ends with a zero byte.
struct ConsoleRing {
  char lines[CONSOLE_LINES][CONSOLE_COLUMNS + 1];
  int current_line;  // the newest line, being written
  int write_column;  // where its next byte goes
};
extern ConsoleRing console_ring;

// The console window, null while it is closed; 1 while it is open, else 0.
extern HWND console_window;
extern int console_visible;

// Paints the last 25 lines of the ring; every other message goes to DefWindowProcA.
LRESULT CALLBACK console_window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
