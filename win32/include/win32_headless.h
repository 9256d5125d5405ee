// The headless backend's interface for tests: windows without a screen, input posted the way a
// real backend posts it, message boxes answered from a queue with a record of every question,
// and pixels read back from window and bitmap surfaces.
#pragma once

#include <windows.h>

// Makes the headless backend the current one unless another was chosen already (for a test
// program run without NUMPLACE_BACKEND=headless). 0 when headless is current, else -1.
int headless_select(void);

// ---- input, as a real backend posts it ----
// Button 1 left, 2 middle, 3 right: WM_LBUTTONDOWN ... WM_RBUTTONUP with MAKELPARAM(x, y) in
// client coordinates and wParam 0. Any other button posts nothing.
void headless_post_button(HWND hwnd, int button, int down, int x, int y);
// WM_KEYDOWN / WM_KEYUP with the virtual-key code in wParam; lParam holds a repeat count of 1,
// and for a release the previous-state and transition bits (30 and 31).
void headless_post_key(HWND hwnd, int vk, int down);
// WM_CLOSE posted, as the window manager's close button does.
void headless_request_close(HWND hwnd);

// ---- message boxes ----
// Each MessageBoxA takes the oldest queued answer. With none queued it gets the answer that
// commits to nothing: IDNO for MB_YESNO, IDCANCEL for MB_OKCANCEL and MB_YESNOCANCEL, IDOK for
// MB_OK. So a test that forgets to answer the close question keeps its window.
void headless_queue_answer(int answer);
// Forgets the queued answers and the record of questions.
void headless_reset_questions(void);

struct HeadlessQuestion {
  HWND owner;
  char text[512];  // CP932, cut to fit
  char caption[128];
  UINT type;
  int answer;  // what MessageBoxA returned
};
// The number of MessageBoxA calls since the start (or the last reset).
int headless_question_count(void);
// The question number `index` (0 the oldest; the last 32 are kept). 0, or -1 when it is not
// kept or does not exist.
int headless_question(int index, HeadlessQuestion *out);

// ---- the clipboard ----
// What other programs would have put there: CP932 text, or null for none (the clipboard is
// empty at the start).
void headless_set_clipboard(const char *text);
// The clipboard's text, cut to fit `size` bytes with its NUL: its length, or -1 when it holds
// none (also after EmptyClipboard).
int headless_clipboard(char *out, size_t size);

// ---- what the core told the backend ----
struct HeadlessCounts {
  int created, destroyed, shown, moved, menu_changed, pumps;
};
HeadlessCounts headless_counts(void);

// ---- time ----
// GetTickCount returns `ms` now and goes on rising from there, wrapping at 32 bits; a test
// starts the count just before the wrap with it.
void headless_set_tick_count(DWORD ms);

// ---- pixels ----
// The colour of a pixel of a window's client surface or of a bitmap, or CLR_INVALID for a
// point outside it or a handle that is not live.
COLORREF headless_window_pixel(HWND hwnd, int x, int y);
COLORREF headless_bitmap_pixel(HBITMAP bitmap, int x, int y);
