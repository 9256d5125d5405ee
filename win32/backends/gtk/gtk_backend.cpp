// The GTK 3 backend: starts GTK, pumps it without blocking, and gathers the slots that the
// shared Win32 core calls (windows and input in gtk_windows.cpp, menu bars in
// gtk_menu_bar.cpp, the question box in gtk_dialog.cpp).
#include <errno.h>
#include <locale.h>
#include <stdio.h>
#include <stdlib.h>

#include "backends/backend.h"
#include "backends/gtk/gtk_windows.h"

namespace {

int gtk_backend_init(void) {
  // GTK would probe GLX and load a GL driver at start: half the start-up time and tens of
  // megabytes, for nothing, since we draw with cairo.
  setenv("GDK_GL", "disable", 1);
  // GTK would switch the whole process to the user's locale; the program's own formatting
  // (numbers above all) stays in the C locale. The character type follows the user, so that
  // X gets titles in its legacy WM_NAME too, and so do GTK's own texts (button labels).
  gtk_disable_setlocale();
  setlocale(LC_CTYPE, "");
  setlocale(LC_MESSAGES, "");
  if (!gtk_init_check(nullptr, nullptr)) {
    const char *display = getenv("DISPLAY");
    fprintf(stderr, "gtk backend: cannot open display: %s\n",
            display != nullptr && *display != 0 ? display : "(unset)");
    return -1;
  }
  return 0;
}

void gtk_backend_menu_changed(HWND hwnd) {
  if (GtkWindowRecord *rec = gtk_windows_find(hwnd)) gtk_menu_bar_rebuild(rec);
}

void gtk_backend_pump(void) {
  gtk_windows_redraw_dirty();
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
  // An open menu holds a GTK grab. Menus are modal on Windows: the program's loop waits until
  // the menu closes, and its command arrives after that.
  while (gtk_grab_get_current() != nullptr) gtk_main_iteration_do(TRUE);
}

int gtk_backend_message_box(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  return gtk_dialog_message_box(owner, text, caption, type);
}

}  // namespace

extern const Backend gtk_backend = {
    "gtk",
    gtk_backend_init,
    gtk_windows_created,
    gtk_windows_destroyed,
    gtk_windows_shown,
    gtk_windows_moved,
    gtk_backend_menu_changed,
    gtk_backend_pump,
    gtk_backend_message_box,
};
