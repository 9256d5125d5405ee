// The thread's message queue and the calls that move messages: posting, the quit flag,
// PeekMessageA, sending, dispatching, and the default window procedure.
//
// PeekMessageA first lets the backend turn its pending input into posted messages, then looks,
// in this order, for: the oldest posted message that passes the filters; WM_QUIT once
// PostQuitMessage was called (whatever the filters, as on Windows); WM_PAINT for a visible
// window whose update region is not empty. WM_PAINT is never queued: it is made while a window
// needs painting, so only BeginPaint (or DefWindowProcA) stops it.
#include <string.h>

#include "backends/backend.h"
#include "seam/seam.h"
#include "user/user.h"

namespace {

// Windows allows 10000 posted messages per thread; a few hundred are plenty here.
const int queue_capacity = 1024;

MSG queue[queue_capacity];  // oldest first
int queue_length;
int quit_posted;
int quit_code;

// NULL: every message; (HWND)-1: only messages posted with a null window; else that window.
int window_passes(HWND message_hwnd, HWND filter) {
  if (!filter) return 1;
  if (filter == reinterpret_cast<HWND>(-1)) return message_hwnd == nullptr;
  return message_hwnd == filter;
}

int range_passes(UINT message, UINT min, UINT max) {
  if (min == 0 && max == 0) return 1;
  return message >= min && message <= max;
}

void remove_at(int i) {
  memmove(&queue[i], &queue[i + 1], sizeof(MSG) * (queue_length - i - 1));
  queue_length--;
}

}  // namespace

void queue_drop_window(HWND hwnd) {
  for (int i = 0; i < queue_length;) {
    if (queue[i].hwnd == hwnd) {
      remove_at(i);
    } else {
      i++;
    }
  }
}

BOOL WINAPI PostMessageA(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (hwnd && !user_window(hwnd)) return FALSE;
  if (queue_length == queue_capacity) return FALSE;
  MSG m = {};
  m.hwnd = hwnd;
  m.message = msg;
  m.wParam = wparam;
  m.lParam = lparam;
  m.time = GetTickCount();
  queue[queue_length++] = m;
  return TRUE;
}

void WINAPI PostQuitMessage(int exit_code) {
  quit_posted = 1;
  quit_code = exit_code;
}

BOOL WINAPI PeekMessageA(LPMSG msg, HWND hwnd, UINT filter_min, UINT filter_max, UINT remove) {
  backend_current()->pump();
  if (!msg) return FALSE;
  int take = (remove & PM_REMOVE) != 0;
  for (int i = 0; i < queue_length; i++) {
    if (!window_passes(queue[i].hwnd, hwnd) ||
        !range_passes(queue[i].message, filter_min, filter_max))
      continue;
    *msg = queue[i];
    if (take) remove_at(i);
    return TRUE;
  }
  if (quit_posted) {
    *msg = MSG{};
    msg->message = WM_QUIT;
    msg->wParam = static_cast<WPARAM>(quit_code);
    msg->time = GetTickCount();
    if (take) quit_posted = 0;
    return TRUE;
  }
  if (!range_passes(WM_PAINT, filter_min, filter_max)) return FALSE;
  for (WindowRecord *w = user_window_next(nullptr); w; w = user_window_next(w)) {
    if (!w->visible || !w->update_nonempty || !window_passes(w->handle, hwnd)) continue;
    *msg = MSG{};
    msg->hwnd = w->handle;
    msg->message = WM_PAINT;
    msg->time = GetTickCount();
    return TRUE;
  }
  return FALSE;
}

// No characters are made from keys (nothing here reads WM_CHAR); the result is Windows' all
// the same: non-zero for the four key messages.
BOOL WINAPI TranslateMessage(const MSG *msg) {
  if (!msg) return FALSE;
  switch (msg->message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
      return TRUE;
    default:
      return FALSE;
  }
}

LRESULT WINAPI SendMessageA(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  WindowRecord *w = user_window(hwnd);
  if (!w) return 0;
  return w->proc(hwnd, msg, wparam, lparam);
}

LRESULT WINAPI DispatchMessageA(const MSG *msg) {
  if (!msg) return 0;
  return SendMessageA(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

// WM_CLOSE destroys the window. WM_PAINT validates it, as Windows' default does, so that a
// window procedure that leaves painting to the default does not get WM_PAINT for ever.
// Everything else: 0.
LRESULT WINAPI DefWindowProcA(HWND hwnd, UINT msg, WPARAM, LPARAM) {
  switch (msg) {
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      if (BeginPaint(hwnd, &ps)) EndPaint(hwnd, &ps);
      return 0;
    }
    default:
      return 0;
  }
}
