// The clipboard over GTK's CLIPBOARD selection: CP932 text from the program as UTF-8 to other
// programs, and their UTF-8 text back as CP932.
#include <stdlib.h>
#include <string.h>

#include "backends/gtk/gtk_text.h"
#include "backends/gtk/gtk_windows.h"
#include "text/cp932.h"

void gtk_clipboard_put_text(const char *text) {
  gtk_pump_touched();
  char *utf8 = gtk_text_utf8(text);
  GtkClipboard *clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
  if (utf8[0] == '\0') {
    gtk_clipboard_clear(clipboard);
  } else {
    gtk_clipboard_set_text(clipboard, utf8, -1);
  }
  g_free(utf8);
}

char *gtk_clipboard_take_text(void) {
  gtk_pump_touched();
  gchar *utf8 = gtk_clipboard_wait_for_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
  gtk_pump_touched();  // its own loop ran
  if (!utf8) return nullptr;
  // A CP932 character is never longer than its UTF-8 form.
  size_t cap = strlen(utf8) + 1;
  char *text = static_cast<char *>(malloc(cap));
  if (text && cp932_from_utf8_text(utf8, text, cap) < 0) {
    free(text);
    text = nullptr;
  }
  g_free(utf8);
  return text;
}
