// The GTK side of our windows: one record per top-level window, shared by the files of the
// GTK backend (windows and input, menus, the question box, the pump).
#pragma once

// windows.h first: GLib defines TRUE and FALSE only where nobody has.
#include <windows.h>

#include <gtk/gtk.h>

// Where a window is on its way to being shown in GTK (gtk_windows_show_pending).
enum ShowPending {
  show_none,          // nothing to show: hidden, or shown by GTK already
  show_due,           // shown by the program, not yet by GTK
  show_due_unpainted  // as show_due, and one pump passed waiting for its first WM_PAINT
};

struct GtkWindowRecord {
  HWND hwnd;                 // null: a free record
  GtkWidget *window;         // the GtkWindow
  GtkWidget *box;            // vertical: the menu bar (when there is one) above the area
  GtkWidget *menu_bar;       // null without a menu
  GtkWidget *area;           // the client area: a GtkDrawingArea of the surface's size
  ShowPending show_pending;  // whether a pump is still to show it
  int first_draw_due;        // shown by GTK, and not drawn since
};

// The record of a window, or null when the backend does not show it.
GtkWindowRecord *gtk_windows_find(HWND hwnd);
// The GtkWindow of a window, or null.
GtkWindow *gtk_windows_toplevel(HWND hwnd);
// Shows in GTK the windows that the program showed since the last call; the number shown.
// GTK draws a window as soon as the X server has mapped it, and draws again only a frame
// period (about 16 ms) later; so a window is shown from the pump, not at once, with the size
// the program gave it meanwhile, and, with waiting_for_paint, only once its first WM_PAINT has
// been handled (or one pump later at the most, for a program that never validates): its first
// frame is then the program's picture, not an empty surface followed by it.
int gtk_windows_show_pending(int waiting_for_paint);
// 1 while a window that the program showed is still to be shown by GTK.
int gtk_windows_show_due(void);
// 1 while a window that GTK has shown has not been drawn yet.
int gtk_windows_first_draw_due(void);
// Queues a redraw of every window whose surface changed since the last call; the number queued.
int gtk_windows_redraw_dirty(void);

void gtk_windows_created(HWND hwnd);
void gtk_windows_destroyed(HWND hwnd);
void gtk_windows_shown(HWND hwnd, int visible);
void gtk_windows_moved(HWND hwnd);

// The pump (gtk_pump.cpp). gtk_pump_touched whenever the program is about to call into GTK
// outside the pump, since such a call may leave work in GLib's main context or read X events
// into a queue; gtk_pump is the backend's pump slot, which handles what is pending and waits
// only as backend.h says (for the first draws of windows it shows, and while a menu is open).
void gtk_pump_touched(void);
void gtk_pump(void);

// Rebuilds the record's menu bar from the window's menu objects (gtk_menu_bar.cpp).
void gtk_menu_bar_rebuild(GtkWindowRecord *rec);

// MessageBoxA as a modal GTK dialog (gtk_dialog.cpp).
int gtk_dialog_message_box(HWND owner, const char *text, const char *caption, UINT type);

// The clipboard slots over GTK's CLIPBOARD selection (gtk_clipboard.cpp).
void gtk_clipboard_put_text(const char *text);
char *gtk_clipboard_take_text(void);
