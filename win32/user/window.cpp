// Windows: creation and destruction, their rectangles, visibility and long values, and the
// read-only views that backends and GDI take of them.
//
// Every window is top-level; the parent argument of CreateWindowExA is its owner. An owned
// window is destroyed with its owner, before it. Creation sends WM_CREATE only (lParam 0, no
// CREATESTRUCT), and a result of -1 undoes the creation; no WM_NCCREATE, WM_SIZE or WM_MOVE is
// sent anywhere. A new window, and one shown again, has its whole client area invalid.
#include <limits.h>
#include <stdlib.h>
#include <string.h>

#include "backends/backend.h"
#include "seam/seam.h"
#include "user/user.h"

namespace {

const int default_width = 640;  // for CW_USEDEFAULT
const int default_height = 480;

WindowRecord windows[max_windows];
// One past the highest slot ever taken: lookups, and every pump's search for a window to
// paint, stop there instead of reading all the slots.
int slots_used;
// Handles are serial numbers, never reused; USER's menus count in the same sequence.
uintptr_t next_handle = 0x10000;

void set_visible(WindowRecord *w, int visible) {
  if (w->visible == visible) return;
  w->visible = visible;
  if (visible) {
    w->style |= WS_VISIBLE;
    paint_invalidate_all(w);
  } else {
    w->style &= ~WS_VISIBLE;
  }
  backend_current()->window_shown(w->handle, visible);
}

int clamp_to_int(long long v) {
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

}  // namespace

uintptr_t user_next_handle(void) {
  uintptr_t h = next_handle;
  next_handle += 4;
  return h;
}

WindowRecord *user_window(HWND hwnd) {
  if (!hwnd) return nullptr;
  for (int i = 0; i < slots_used; i++)
    if (windows[i].handle == hwnd) return &windows[i];
  return nullptr;
}

WindowRecord *user_window_next(WindowRecord *after) {
  for (int i = after ? static_cast<int>(after - windows) + 1 : 0; i < slots_used; i++)
    if (windows[i].handle) return &windows[i];
  return nullptr;
}

int window_fit_surface(WindowRecord *w) {
  RECT e;
  frame_edges(w->style, w->ex_style, w->menu != nullptr, &e);
  int cw = w->rect.right - w->rect.left - e.left - e.right;
  int ch = w->rect.bottom - w->rect.top - e.top - e.bottom;
  if (cw < 0) cw = 0;
  if (ch < 0) ch = 0;
  if (cw == w->surface.width && ch == w->surface.height && (w->surface.pixels || !cw || !ch))
    return 0;
  surface_resize(&w->surface, cw, ch);
  return 1;
}

Surface *window_surface(HWND hwnd) {
  WindowRecord *w = user_window(hwnd);
  return w ? &w->surface : nullptr;
}

int window_view(HWND hwnd, WindowView *out) {
  WindowRecord *w = user_window(hwnd);
  if (!w || !out) return -1;
  out->x = w->rect.left;
  out->y = w->rect.top;
  out->width = w->rect.right - w->rect.left;
  out->height = w->rect.bottom - w->rect.top;
  out->client_width = w->surface.width;
  out->client_height = w->surface.height;
  out->style = w->style;
  out->ex_style = w->ex_style;
  out->title = w->title;
  out->owner = w->owner;
  out->menu = w->menu;
  out->visible = w->visible;
  out->paint_due = w->visible && w->update_nonempty;
  out->surface = &w->surface;
  return 0;
}

HWND WINAPI CreateWindowExA(DWORD ex_style, LPCSTR class_name, LPCSTR window_name, DWORD style,
                            int x, int y, int width, int height, HWND owner, HMENU menu,
                            HINSTANCE instance, LPVOID) {
  const WindowClass *c = window_class_find(class_name);
  if (!c) return nullptr;
  if (owner && (!user_window(owner) || user_window(owner)->destroying)) return nullptr;
  if (menu && !menu_is_live(menu)) return nullptr;
  WindowRecord *w = nullptr;
  for (int i = 0; i < max_windows && !w; i++)
    if (!windows[i].handle) w = &windows[i];
  if (!w) return nullptr;
  char *title = strdup(window_name ? window_name : "");
  if (!title) return nullptr;
  if (w - windows >= slots_used) slots_used = static_cast<int>(w - windows) + 1;

  const Backend *backend = backend_current();
  *w = WindowRecord{};
  w->handle = reinterpret_cast<HWND>(user_next_handle());
  w->proc = c->proc;
  w->class_style = c->style;
  w->style = style & ~WS_VISIBLE;
  w->ex_style = ex_style;
  w->title = title;
  w->owner = owner;
  w->menu = menu;
  w->instance = instance;
  if (x == CW_USEDEFAULT) x = y = 0;
  if (width == CW_USEDEFAULT) {
    width = default_width;
    height = default_height;
  }
  w->rect = RECT{x, y, x + width, y + height};
  window_fit_surface(w);
  if (w->class_style & CS_OWNDC) w->own_dc = gdi_create_window_dc(w->handle);
  HWND hwnd = w->handle;

  backend->window_created(hwnd);
  if (menu) backend->menu_changed(hwnd);
  if (SendMessageA(hwnd, WM_CREATE, 0, 0) == -1) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  w = user_window(hwnd);  // WM_CREATE may have destroyed it
  if (!w) return nullptr;
  if (style & WS_VISIBLE) set_visible(w, 1);
  return hwnd;
}

BOOL WINAPI DestroyWindow(HWND hwnd) {
  WindowRecord *w = user_window(hwnd);
  if (!w || w->destroying) return FALSE;
  w->destroying = 1;
  for (WindowRecord *o = user_window_next(nullptr); o; o = user_window_next(o))
    if (o->owner == hwnd) DestroyWindow(o->handle);
  SendMessageA(hwnd, WM_DESTROY, 0, 0);
  backend_current()->window_destroyed(hwnd);

  w = user_window(hwnd);
  queue_drop_window(hwnd);
  paint_forget_window(hwnd);
  if (w->own_dc) gdi_delete_window_dc(w->own_dc);
  if (w->menu) DestroyMenu(w->menu);
  surface_free(&w->surface);
  free(w->title);
  *w = WindowRecord{};
  return TRUE;
}

BOOL WINAPI IsWindow(HWND hwnd) { return user_window(hwnd) != nullptr; }

BOOL WINAPI ShowWindow(HWND hwnd, int cmd) {
  WindowRecord *w = user_window(hwnd);
  if (!w) return FALSE;
  int was_visible = w->visible;
  set_visible(w, cmd != SW_HIDE);
  return was_visible;
}

BOOL WINAPI MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  WindowRecord *w = user_window(hwnd);
  if (!w) return FALSE;
  w->rect = RECT{x, y, x + width, y + height};
  window_fit_surface(w);
  if (repaint) paint_invalidate_all(w);
  backend_current()->window_moved(hwnd);
  return TRUE;
}

void window_placed_by_user(HWND hwnd, int x, int y) {
  WindowRecord *w = user_window(hwnd);
  if (!w) return;
  // The size as it was, in 64 bits: the rectangle came from whatever MoveWindow was given.
  long long width = static_cast<long long>(w->rect.right) - w->rect.left;
  long long height = static_cast<long long>(w->rect.bottom) - w->rect.top;
  w->rect = RECT{x, y, clamp_to_int(x + width), clamp_to_int(y + height)};
}

BOOL WINAPI GetWindowRect(HWND hwnd, LPRECT rect) {
  WindowRecord *w = user_window(hwnd);
  if (!w || !rect) return FALSE;
  *rect = w->rect;
  return TRUE;
}

BOOL WINAPI GetClientRect(HWND hwnd, LPRECT rect) {
  WindowRecord *w = user_window(hwnd);
  if (!w || !rect) return FALSE;
  *rect = RECT{0, 0, w->surface.width, w->surface.height};
  return TRUE;
}

// 64-bit code reads the instance handle with GetWindowLongPtrA: GetWindowLongA cuts it to 32
// bits, as it does on 64-bit Windows, and what that leaves is the caller's business.
LONG_PTR WINAPI GetWindowLongPtrA(HWND hwnd, int index) {
  WindowRecord *w = user_window(hwnd);
  if (!w) return 0;
  switch (index) {
    case GWL_HINSTANCE:
      return reinterpret_cast<LONG_PTR>(w->instance);
    case GWL_STYLE:
      return static_cast<LONG>(w->style);
    case GWL_EXSTYLE:
      return static_cast<LONG>(w->ex_style);
    default:
      return 0;
  }
}

LONG WINAPI GetWindowLongA(HWND hwnd, int index) {
  return static_cast<LONG>(GetWindowLongPtrA(hwnd, index));
}
