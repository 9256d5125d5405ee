// The GTK 3 backend: starts GTK and gathers the slots that the shared Win32 core calls (the
// pump in gtk_pump.cpp, windows and input in gtk_windows.cpp, menu bars in gtk_menu_bar.cpp,
// the question box in gtk_dialog.cpp).
#include <errno.h>
#include <locale.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include "backends/backend.h"
#include "backends/gtk/gtk_fonts.h"
#include "backends/gtk/gtk_windows.h"

// After windows.h and GTK (gtk_windows.h): Xlib's macros do not meet the Win32 names here.
#include <gdk/gdkx.h>

namespace {

// Xlib calls this when the connection to the X server breaks (the server ended, the session
// closed) and ends the process if it returns. GDK's own handler ends it without a word; ours
// says why on standard error, writes out what the program has printed, and ends it with the
// same status, without the exit handlers, which would talk to the display that is gone.
int on_display_lost(Display *display) {
  const char *name = display != nullptr ? DisplayString(display) : nullptr;
  fprintf(stderr, "gtk backend: lost the connection to the display %s\n",
          name != nullptr && *name != 0 ? name : "(unknown)");
  fflush(stdout);
  _exit(1);
}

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
  // The fonts are made ready beside GTK's start (gtk_fonts.h), in the locale set just above.
  gtk_fonts_start();
  int display_open = gtk_init_check(nullptr, nullptr);
  gtk_fonts_describe(display_open);
  if (!display_open) {
    const char *display = getenv("DISPLAY");
    fprintf(stderr, "gtk backend: cannot open display: %s\n",
            display != nullptr && *display != 0 ? display : "(unset)");
    return -1;
  }
  // GDK sets its handler when it opens the display: ours replaces it from here on.
  if (GDK_IS_X11_DISPLAY(gdk_display_get_default())) XSetIOErrorHandler(on_display_lost);
  return 0;
}

// The slots that call into GTK; each may leave work in GLib's context or events in a queue.
void gtk_backend_window_created(HWND hwnd) {
  gtk_pump_touched();
  gtk_windows_created(hwnd);
}

void gtk_backend_window_destroyed(HWND hwnd) {
  gtk_pump_touched();
  gtk_windows_destroyed(hwnd);
}

void gtk_backend_window_shown(HWND hwnd, int visible) {
  gtk_pump_touched();
  gtk_windows_shown(hwnd, visible);
}

void gtk_backend_window_moved(HWND hwnd) {
  gtk_pump_touched();
  gtk_windows_moved(hwnd);
}

void gtk_backend_menu_changed(HWND hwnd) {
  gtk_pump_touched();
  if (GtkWindowRecord *rec = gtk_windows_find(hwnd)) gtk_menu_bar_rebuild(rec);
}

int gtk_backend_message_box(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  gtk_pump_touched();
  gtk_fonts_adopt();
  gtk_windows_show_pending(0);  // the box's owner, shown just before, is on screen under it
  int answer = gtk_dialog_message_box(owner, text, caption, type);
  gtk_pump_touched();  // its own loop ran
  return answer;
}

}  // namespace

extern const Backend gtk_backend = {
    "gtk",
    gtk_backend_init,
    gtk_backend_window_created,
    gtk_backend_window_destroyed,
    gtk_backend_window_shown,
    gtk_backend_window_moved,
    gtk_backend_menu_changed,
    gtk_pump,
    gtk_backend_message_box,
    gtk_clipboard_put_text,
    gtk_clipboard_take_text,
};
