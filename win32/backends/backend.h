// The contract between the shared Win32 core and a backend that presents windows and brings
// input. The core owns windows, surfaces, menus and the message queue; a backend only shows
// them and turns its input into posted messages (through the core's PostMessageA), and tells
// USER where the user put a window (window_placed_by_user).
// Backends are fixed when compiling (backend_list.cpp); one is chosen when running.
#pragma once

#include <windows.h>

struct Backend {
  const char *name;  // "gtk", "headless"
  // Makes the backend ready. 0 on success; -1 when it cannot run here (no display, say),
  // after writing one line to standard error that says why.
  int (*init)(void);
  // A top-level window was created (hidden), or is about to be destroyed (its owned windows
  // went first).
  void (*window_created)(HWND hwnd);
  void (*window_destroyed)(HWND hwnd);
  // ShowWindow: visible or not.
  void (*window_shown)(HWND hwnd, int visible);
  // MoveWindow: position or size changed; the client surface already has its new size.
  void (*window_moved)(HWND hwnd);
  // SetMenu or DrawMenuBar: the window's menu bar is to be shown as the menu objects now are.
  void (*menu_changed)(HWND hwnd);
  // Handles pending input and presentation without blocking; input becomes posted messages.
  // PeekMessageA calls it before it looks at the queue.
  void (*pump)(void);
  // A modal question; returns the IDYES/IDNO/IDOK/IDCANCEL answer. While it is up, the caller
  // does not get control back; windows may still be repainted.
  int (*message_box)(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
};

// Offered by USER to the backends: the user (through the window manager) put the window's outer
// rectangle at (x, y) on the screen, so GetWindowRect answers where it really is and a later
// MoveWindow from there does not put it back. Its size and client surface stay as they are; no
// message is sent and no backend is told (the backend itself reported it).
void window_placed_by_user(HWND hwnd, int x, int y);

// The chosen backend, initialised at the first call (NUMPLACE_BACKEND=gtk|headless, else gtk
// when built in, else headless). A backend whose init fails ends the process with status 1.
const Backend *backend_current(void);

// The built-in backend of that name, or null; a null or empty name gives the default (gtk when
// built in, else headless).
const Backend *backend_find(const char *name);
// backend_find, then init: the ready backend. An unknown name ends the process with status 1
// after one line on standard error; so does a failed init, after the backend's own line.
const Backend *backend_start(const char *name);
// Makes the named backend the current one when none was chosen yet (a test that picks
// headless without the environment variable). 0 when that backend is now current, -1 when
// another one already is.
int backend_select(const char *name);
