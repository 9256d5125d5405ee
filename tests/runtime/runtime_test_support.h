// Running the runtime in a test: each case is a program of its own, started through WinMain
// in a process of its own (test_run_isolated), so that it begins with a fresh runtime (the
// window classes, the canvas, the event records and the console ring all live once per
// process), on the subset's headless backend or, on Windows, in the system's real windows.
#pragma once

#include <gtest/gtest.h>
#include <test_platform.h>
#include <windows.h>

#include <string>

// The application's main for one case: argc and argv as WinMain passes them.
using Program = void (*)(int argc, char **argv);

// Runs `program` as the application's main inside WinMain in a process of its own and returns
// how it ended, as test_run_isolated says: 0 when WinMain returned 0 and no check failed
// inside, 1 when a check failed, 128 + a signal when it was stopped or crashed. Its check
// failures are printed as usual.
int run_program(Program program);

// Pumps the pending messages as the event loop does, without running a pass: input is
// recorded, windows are painted. Returns -1 if WM_QUIT was read, else 0.
int pump(void);

// The colour of a pixel of the main window's client area, of a canvas buffer, of any window.
COLORREF window_pixel(int x, int y);
COLORREF buffer_pixel(int index, int x, int y);

// "w x h" of a window's client area and "left,top" of its screen rectangle, for messages.
std::string client_size(HWND hwnd);
std::string position(HWND hwnd);
