// What the tests of the runtime, the drawing and the front end need of the system, the same on
// every platform: input posted to a window as the system posts it, message boxes answered from
// a queue with a record of each question, pixels read back, and a case run in a process of its
// own. On Linux it stands on the Win32 subset's headless backend (test_platform_headless.cpp),
// on Windows on the system's own windows (test_platform_windows.cpp); CMake picks one.
#pragma once

#include <windows.h>

// Readies the platform for driving windows: on Linux makes the headless backend current, on
// Windows starts answering message boxes of this thread. 0 on success.
int test_platform_start(void);

// ---- input, posted ----
// Button 1 left, 2 middle, 3 right: WM_LBUTTONDOWN ... WM_RBUTTONUP with MAKELPARAM(x, y) in
// client coordinates and wParam 0. Any other button posts nothing.
void test_post_button(HWND hwnd, int button, int down, int x, int y);
// WM_KEYDOWN / WM_KEYUP with the virtual-key code in wParam; lParam holds a repeat count of 1,
// and for a release the previous-state and transition bits (30 and 31).
void test_post_key(HWND hwnd, int vk, int down);
// WM_CLOSE posted, as the caption's close button does.
void test_request_close(HWND hwnd);

// ---- message boxes ----
// Each MessageBoxA takes the oldest queued answer. With none queued it gets the answer that
// commits to nothing: IDNO for MB_YESNO, IDCANCEL for MB_OKCANCEL and MB_YESNOCANCEL, IDOK for
// MB_OK. So a test that forgets to answer the close question keeps its window.
void test_queue_answer(int answer);
// Forgets the queued answers and the record of questions.
void test_reset_questions(void);

struct TestQuestion {
  HWND owner;
  char text[512];  // CP932, cut to fit
  char caption[128];
  UINT type;  // buttons and icon, as far as they can be seen
  int answer;
};
// The number of message boxes since the start (or the last reset).
int test_question_count(void);
// The question number `index` (0 the oldest; the last 32 are kept). 0, or -1 when it is not
// kept or does not exist.
int test_question(int index, TestQuestion *out);

// The number of top-level windows created since the start.
int test_windows_created(void);

// ---- pixels ----
// The colour of a pixel of a window's client area (read from the screen on Windows, so the
// window must be shown and not covered there) or of a bitmap that no device context holds, or
// CLR_INVALID for a point outside it.
COLORREF test_window_pixel(HWND hwnd, int x, int y);
COLORREF test_bitmap_pixel(HBITMAP bitmap, int x, int y);

// ---- a process per case ----
// Runs `body` in a process of its own that starts where the calling test starts, and returns
// how it ended: 0 when body returned and no check failed in it, 1 when a check failed, 128 +
// a signal number when it was stopped (after 20 s, 30 s on Windows, where a process starts
// slower) or crashed. On Linux the process is a fork; on Windows the test program runs again
// for the current test only, and there the test's other isolated runs return 0 at once.
int test_run_isolated(void (*body)(void));
