// The console window's side of the runtime inside the runtime: its procedure, which the
// start-up registers, and whether it is open, which the menu command reads.
#pragma once

#include <windows.h>

// 1 while the console window is open, else 0.
extern int console_visible;

// Paints the last 25 lines of the ring; every other message goes to DefWindowProcA.
LRESULT CALLBACK console_window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
