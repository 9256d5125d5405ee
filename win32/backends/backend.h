// The contract between the shared Win32 core and a backend that presents windows and brings
// input. The core owns windows, surfaces, menus and the message queue; a backend only shows
// them and turns its input into posted messages (through the core's PostMessageA), and tells
// USER where the user put a window (window_placed_by_user).
// Backends are fixed when compiling (backend_list.cpp); one is chosen when running.
//
// Every slot is required: USER calls each one without looking for null, so a backend with
// nothing to do in a slot still gives one (the headless backend's only count their calls).
// All are called from the program's thread.
//
// Waiting: the headless backend never waits. The GTK backend (backends/gtk/) waits only where
// a slot below says so, for as long as it says; elsewhere it returns without waiting for the
// user, and for the X server only as any Xlib client may (a request written to a server that
// reads slowly, a reply that GTK asks for). When it waits for its fonts thread (gtk_fonts.h),
// the wait is bounded by that thread's work, never by the X server or the user: fontconfig's
// start and the program's font first; at the end, Pango's fonts for GTK's labels and the menu
// bar's labels laid out and drawn. From any slot it ends the process, with one line on
// standard error and status 1, when the connection to the X server breaks.
#pragma once

#include <windows.h>

struct Backend {
  const char *name;  // "gtk", "headless"
  // Makes the backend ready. 0 on success; -1 when it cannot run here (no display, say),
  // after writing one line to standard error that says why.
  // gtk: starts its fonts thread, then opens the display and starts GTK, waiting for the X
  // server's replies and for GTK's theme to load; it sets no bound of its own.
  int (*init)(void);
  // A top-level window was created (hidden), or is about to be destroyed (its owned windows
  // went first).
  // gtk, created with a menu bar: the first menu bar waits until the fonts thread knows
  // whether fontconfig has any font (the first thing it finds out).
  void (*window_created)(HWND hwnd);
  void (*window_destroyed)(HWND hwnd);
  // ShowWindow: visible or not.
  // gtk: a window made visible is shown by a later pump (see there), a hidden one at once.
  void (*window_shown)(HWND hwnd, int visible);
  // MoveWindow: position or size changed; the client surface already has its new size.
  void (*window_moved)(HWND hwnd);
  // SetMenu or DrawMenuBar: the window's menu bar is to be shown as the menu objects now are.
  // gtk: the first menu bar waits for the fonts thread as in window_created.
  void (*menu_changed)(HWND hwnd);
  // Handles pending input and presentation; input becomes posted messages. PeekMessageA calls
  // it before it looks at the queue, about a thousand times a second in the program's loop.
  // headless: only counts the call.
  // gtk: returns at once while nothing can be pending, and otherwise handles what is without
  // waiting, with two exceptions. A pump that shows windows made visible (each once its first
  // WM_PAINT has been handled, or one pump later at the most) waits up to 50 ms in GTK's loop
  // until GTK has drawn them, so that their first frames reach the screen at once; the first
  // such pump waits before that for the fonts thread to end. And while a menu of a menu bar is
  // open, the pump does not return until it closes, however long that takes (menus are modal
  // on Windows): the command chosen is posted on the way, and GTK still draws the windows from
  // their surfaces meanwhile.
  void (*pump)(void);
  // A modal question; returns the IDYES/IDNO/IDOK/IDCANCEL answer. While it is up, the caller
  // does not get control back; windows may still be repainted.
  // headless: answers at once, with the next queued answer or the one that changes nothing.
  // gtk: shows at once the windows still waiting for a pump, waits for the fonts thread the
  // first time as the pump does, then blocks in GTK's loop until the question is answered,
  // however long that takes; GTK still draws the windows from their surfaces meanwhile.
  int (*message_box)(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
  // The clipboard's text becomes `text` (CP932, NUL-terminated; "" empties it), which the
  // backend copies.
  // gtk: the text goes to the display's CLIPBOARD selection as UTF-8, without waiting.
  void (*clipboard_set_text)(const char *text);
  // The clipboard's text in CP932, NUL-terminated, in memory from malloc that the caller frees;
  // null when it holds no text.
  // gtk: waits in GTK's loop for the selection's owner to answer (GTK gives up on an owner that
  // does not); text that code page 932 cannot write counts as none.
  char *(*clipboard_text)(void);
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
