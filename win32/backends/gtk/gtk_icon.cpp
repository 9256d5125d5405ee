// The default icon of the process's windows. The theme's icon named after the program comes
// first, so that an installed program follows the desktop's theme; the built-in PNGs serve a
// build that was never installed.
#include "backends/gtk/gtk_icon.h"

#include <gtk/gtk.h>

namespace {

int icon_set = 0;

GdkPixbuf *pixbuf_from_png(const GtkIconPng &png) {
  GdkPixbufLoader *loader = gdk_pixbuf_loader_new_with_type("png", nullptr);
  if (loader == nullptr) return nullptr;
  GdkPixbuf *pixbuf = nullptr;
  if (gdk_pixbuf_loader_write(loader, png.data, png.size, nullptr) &&
      gdk_pixbuf_loader_close(loader, nullptr)) {
    pixbuf = gdk_pixbuf_loader_get_pixbuf(loader);
    if (pixbuf != nullptr) g_object_ref(pixbuf);
  } else {
    gdk_pixbuf_loader_close(loader, nullptr);
  }
  g_object_unref(loader);
  return pixbuf;
}

}  // namespace

void gtk_icon_set_default(void) {
  if (icon_set) return;
  icon_set = 1;
  const char *name = g_get_prgname();
  if (name != nullptr && gtk_icon_theme_has_icon(gtk_icon_theme_get_default(), name)) {
    gtk_window_set_default_icon_name(name);
    return;
  }
  GList *icons = nullptr;
  for (int i = 0; i < gtk_icon_png_count; i++)
    if (GdkPixbuf *pixbuf = pixbuf_from_png(gtk_icon_pngs[i])) icons = g_list_append(icons, pixbuf);
  if (icons == nullptr) return;
  gtk_window_set_default_icon_list(icons);  // takes its own references
  g_list_free_full(icons, g_object_unref);
}
