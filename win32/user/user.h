// USER's own records behind HWND: the windows with their classes, the queue's and the paint
// code's view of them. Shared by window.cpp, window_frame.cpp, message.cpp, paint.cpp and
// menu.cpp; nothing outside USER includes this (backends read windows through internal.h).
#pragma once

#include <windows.h>

#include "seam/surface.h"

struct WindowRecord {
  HWND handle;  // null: a free slot
  WNDPROC proc;
  UINT class_style;  // CS_OWNDC ...
  DWORD style;       // WS_VISIBLE kept in step with `visible`
  DWORD ex_style;
  char *title;  // CP932 copy of the title, never null while live
  HWND owner;
  HMENU menu;
  HINSTANCE instance;
  int visible;
  int destroying;       // DestroyWindow is under way: no second destruction, no new owned
  RECT rect;            // outer rectangle on the screen
  Surface surface;      // the client area; its size is the client size
  int update_nonempty;  // a WM_PAINT is due once the window is visible
  RECT update;          // bounding rectangle of everything invalidated, client coordinates
  HDC own_dc;           // the CS_OWNDC window's device context, else null
};

// A registered window class (window_class.cpp).
struct WindowClass {
  ATOM atom;  // 0: a free slot
  UINT style;
  WNDPROC proc;
  HINSTANCE instance;
  char name[256];
};
// The class of that name (compared without regard to ASCII case, as Windows does) or of that
// atom (a MAKEINTATOM value below 0x10000), or null.
const WindowClass *window_class_find(LPCSTR name);

// The live window behind a handle (also while its WM_DESTROY runs), or null. Handles are
// serial numbers that are never reused, so a dead handle never finds a newer window.
WindowRecord *user_window(HWND hwnd);
// A fresh handle value for a window or a menu (one sequence for both, so no value is ever
// both a window and a menu).
uintptr_t user_next_handle(void);
// Live windows in slot order: start with null, stop at null.
WindowRecord *user_window_next(WindowRecord *after);

// Frame metrics (window_frame.cpp): the thickness of the frame around the client area on each
// side for a style, counting the menu bar when `menu` is non-zero.
void frame_edges(DWORD style, DWORD ex_style, int menu, RECT *edges);
// Sets the window's client surface to the size its outer rectangle leaves for it, keeping the
// pixels when the size is unchanged. Returns 1 when the size changed.
int window_fit_surface(WindowRecord *w);

// The queue (message.cpp): drops every posted message for a window that is being destroyed.
void queue_drop_window(HWND hwnd);
// Paint (paint.cpp): whole client area invalid; temporary DCs of a window freed at its end.
void paint_invalidate_all(WindowRecord *w);
void paint_forget_window(HWND hwnd);
// Menus (menu.cpp): non-zero for a live menu.
int menu_is_live(HMENU menu);
