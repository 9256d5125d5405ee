// Calls between the parts of the Win32 layer (GDI, USER, backends) that no caller of the
// Win32 API sees. Each part keeps its own structures private; this is the whole seam.
#pragma once

#include <windows.h>

#include <string>

#include "seam/surface.h"

// ---- offered by USER (windows) ----
// USER keeps at most this many windows at once, and every backend can present them all.
const int max_windows = 64;

// The client-area surface of a live window, or null for a handle that is not a live window.
Surface *window_surface(HWND hwnd);

// ---- offered by USER to the backends (read-only views) ----
// What a backend needs to present a window: its outer rectangle on the screen, its client size
// (the size of its surface), its styles and title, owner, menu bar, visibility, and whether a
// WM_PAINT is due for it.
struct WindowView {
  int x, y, width, height;          // outer rectangle on the screen
  int client_width, client_height;  // = the surface size
  DWORD style, ex_style;
  const char *title;  // CP932 text as given at creation
  HWND owner;
  HMENU menu;
  int visible;
  int paint_due;  // visible with a non-empty update region: PeekMessageA will make WM_PAINT
  Surface *surface;
};
// 0 and *out filled, or -1 for a handle that is not a live window.
int window_view(HWND hwnd, WindowView *out);

// One item of a menu. flags: MF_POPUP and/or MF_SEPARATOR (0 for a plain string item);
// state: MFS_CHECKED and the other MFS_ bits; text: CP932 with its & mnemonics, null for a
// separator; popup: the submenu of an MF_POPUP item, else null.
struct MenuItemView {
  UINT flags;
  UINT id;
  HMENU popup;
  const char *text;
  UINT state;
};
// The number of items, or -1 for a handle that is not a live menu.
int menu_item_count(HMENU menu);
// 0 and *out filled, or -1 for a bad handle or an index out of range.
int menu_item_view(HMENU menu, int index, MenuItemView *out);
// The height in pixels of a window's menu bar (one row), as the frame metrics count it.
int frame_menu_bar_height(void);

// ---- offered by KERNEL32 (to SHLWAPI) ----
// The POSIX path of a Win32 path (code page 932, backslashes or slashes): every backslash that
// is a character of its own turned into a slash (never the second byte of a double-byte
// character), the text in UTF-8 as the file system holds names. 0, or -1 (*out empty) for a
// null path or one holding bytes that are no character of code page 932.
int path_to_posix(const char *path, std::string *out);
// A name from the file system (UTF-8) in code page 932 into `out` (capacity `cap`, NUL
// terminated). 0, or -1 (out empty) when the name is not valid UTF-8, has a character that code
// page 932 cannot write, holds a backslash (which every Win32 caller takes for a separator) or
// does not fit.
int name_from_posix(const char *name, char *out, size_t cap);

// ---- offered by GDI ----
// A device context that draws on window_surface(hwnd), looked up at every call, so it follows
// resizes. USER makes one per CS_OWNDC window (kept until the window is destroyed) and one per
// GetDC/BeginPaint of other windows. A window DC is freed with gdi_delete_window_dc, never
// DeleteDC.
HDC gdi_create_window_dc(HWND hwnd);
void gdi_delete_window_dc(HDC dc);
// The surface that a DC draws on (its selected bitmap's, or its window's), or null.
Surface *gdi_dc_surface(HDC dc);
// The surface of a bitmap, or null for a handle that is not a live bitmap.
Surface *gdi_bitmap_surface(HBITMAP bitmap);
