// Fonts made ready in a thread (see gtk_fonts.h). Fontconfig reads its configuration and font
// caches at its first use, and Pango sorts the fonts for a description, opens them and measures
// their glyphs at its first layout: several milliseconds each, which would come when the first
// window with a menu bar is sized, on the way to the first frame. The thread does both while
// the main thread waits for the X server in gtk_init and then loads the theme, and lays out and
// draws the menu bar's labels while the program makes its first picture. It opens the
// program's own font too, with the glyphs it is likeliest to draw first (text_prepare).
//
// Pango's caches are its font map's, keyed by the font description, the resolution and the
// rendering options. The thread's layout fills them only when it asks with what GTK will ask
// with, so the main thread works those out from the display's settings the way GTK's settings
// do (the font name, the Xft settings, GDK_DPI_SCALE). Where they differ after all (a theme
// with its own font, say), the caches hold one more entry and the labels load their own fonts:
// what is drawn never depends on what the thread did.
#include "backends/gtk/gtk_fonts.h"

#include <pthread.h>
#include <sched.h>
#include <stdlib.h>
#include <string.h>

// windows.h (through seam/text.h) before GTK: GLib defines TRUE and FALSE only where nobody has.
#include "seam/text.h"

#include <fontconfig/fontconfig.h>
#include <gtk/gtk.h>

namespace {

// What the first labels ask for: GTK's font (the family's fonts) and a few characters of the
// kinds a menu label has, Latin letters and digits, brackets and Japanese, so that the fonts
// that cover them are opened too. The metrics are those GTK's labels take for their widths.
const char sample_text[] = "Aa0(_)\xe3\x81\x82\xe3\x82\xa2\xe5\xad\x97";  // Aa0(_)あア字

struct FontRequest {
  int described;     // set by gtk_fonts_describe
  int adopting;      // set by gtk_fonts_adopt: the thread ends once its texts are laid out
  GPtrArray *texts;  // laid out next, each a string to g_free
  int display_open;  // 0: GTK did not start, the thread has nothing to lay out
  char *font_name;
  double dpi;
  cairo_font_options_t *options;
};

GMutex request_lock;
GCond request_described;
FontRequest request;
pthread_t thread;
int started, adopted;

// Whether fontconfig has any font at all, once looked at (under request_lock while the thread
// runs): without one, Pango lays text out with no font, and the sizes it gives are undefined.
GCond fonts_counted;
int fonts_known, any_font;

int fontconfig_has_fonts(void) {
  if (!FcInit()) return 0;
  FcFontSet *system = FcConfigGetFonts(nullptr, FcSetSystem);
  FcFontSet *application = FcConfigGetFonts(nullptr, FcSetApplication);
  return (system != nullptr && system->nfont > 0) ||
         (application != nullptr && application->nfont > 0);
}

// The processors the process may run on, which the thread takes back once it runs when it was
// started away from its maker's.
cpu_set_t process_processors;
int started_elsewhere;

void *prepare_fonts(void *) {
  pthread_setname_np(pthread_self(), "fonts");
  if (started_elsewhere) sched_setaffinity(0, sizeof process_processors, &process_processors);
  int any = fontconfig_has_fonts();
  g_mutex_lock(&request_lock);
  any_font = any;
  fonts_known = 1;
  g_cond_broadcast(&fonts_counted);
  g_mutex_unlock(&request_lock);
  text_prepare();  // the program's own font, beside GTK's (which says so when there is none)
  g_mutex_lock(&request_lock);
  while (!request.described) g_cond_wait(&request_described, &request_lock);
  g_mutex_unlock(&request_lock);
  if (!request.display_open || !any) return nullptr;

  PangoFontMap *map = pango_cairo_font_map_new();
  PangoContext *context = pango_font_map_create_context(map);
  pango_cairo_context_set_resolution(context, request.dpi);
  pango_cairo_context_set_font_options(context, request.options);
  PangoFontDescription *font = pango_font_description_from_string(request.font_name);
  pango_context_set_font_description(context, font);
  PangoLayout *layout = pango_layout_new(context);
  pango_layout_set_text(layout, sample_text, -1);
  int width = 0, height = 0;
  pango_layout_get_size(layout, &width, &height);
  pango_font_metrics_unref(
      pango_context_get_metrics(context, font, pango_context_get_language(context)));
  // Then the texts that the program's first windows will show, as they come, drawn too: their
  // glyphs' shapes are kept with the fonts, for the labels' first draw.
  for (;;) {
    g_mutex_lock(&request_lock);
    while (request.texts == nullptr && !request.adopting)
      g_cond_wait(&request_described, &request_lock);
    GPtrArray *texts = request.texts;
    request.texts = nullptr;
    int last = request.adopting;
    g_mutex_unlock(&request_lock);
    for (guint i = 0; texts != nullptr && i < texts->len; i++) {
      pango_layout_set_text(layout, static_cast<const char *>(g_ptr_array_index(texts, i)), -1);
      pango_layout_get_pixel_size(layout, &width, &height);
      if (width > 0 && height > 0) {
        cairo_surface_t *image = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
        cairo_t *cr = cairo_create(image);
        pango_cairo_show_layout(cr, layout);
        cairo_destroy(cr);
        cairo_surface_destroy(image);
      }
    }
    if (texts != nullptr) g_ptr_array_unref(texts);
    if (last) break;
  }
  g_object_unref(layout);
  pango_font_description_free(font);
  g_object_unref(context);
  return map;
}

// Settings of the display (XSETTINGS, or GDK's defaults from the X resources), as GTK's
// settings read them.
int int_setting(GdkScreen *screen, const char *name, int unset) {
  GValue value = G_VALUE_INIT;
  g_value_init(&value, G_TYPE_INT);
  int result = gdk_screen_get_setting(screen, name, &value) ? g_value_get_int(&value) : unset;
  g_value_unset(&value);
  return result;
}

char *string_setting(GdkScreen *screen, const char *name) {
  GValue value = G_VALUE_INIT;
  g_value_init(&value, G_TYPE_STRING);
  char *result =
      gdk_screen_get_setting(screen, name, &value) ? g_value_dup_string(&value) : nullptr;
  g_value_unset(&value);
  return result;
}

// The rendering options GTK gives the screen from the Xft settings: hinted metrics, the hint
// style and subpixel order named, grey or subpixel antialiasing when antialiasing is on.
cairo_font_options_t *screen_font_options(GdkScreen *screen) {
  int antialias = int_setting(screen, "gtk-xft-antialias", -1);
  int hinting = int_setting(screen, "gtk-xft-hinting", -1);
  char *hint_style_name = string_setting(screen, "gtk-xft-hintstyle");
  char *rgba = string_setting(screen, "gtk-xft-rgba");
  cairo_font_options_t *options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
  cairo_hint_style_t hint_style = CAIRO_HINT_STYLE_DEFAULT;
  if (hinting == 0) {
    hint_style = CAIRO_HINT_STYLE_NONE;
  } else if (hinting == 1 && hint_style_name != nullptr) {
    if (strcmp(hint_style_name, "hintnone") == 0)
      hint_style = CAIRO_HINT_STYLE_NONE;
    else if (strcmp(hint_style_name, "hintslight") == 0)
      hint_style = CAIRO_HINT_STYLE_SLIGHT;
    else if (strcmp(hint_style_name, "hintmedium") == 0)
      hint_style = CAIRO_HINT_STYLE_MEDIUM;
    else if (strcmp(hint_style_name, "hintfull") == 0)
      hint_style = CAIRO_HINT_STYLE_FULL;
  }
  cairo_font_options_set_hint_style(options, hint_style);
  cairo_subpixel_order_t order = CAIRO_SUBPIXEL_ORDER_DEFAULT;
  if (rgba != nullptr) {
    if (strcmp(rgba, "rgb") == 0)
      order = CAIRO_SUBPIXEL_ORDER_RGB;
    else if (strcmp(rgba, "bgr") == 0)
      order = CAIRO_SUBPIXEL_ORDER_BGR;
    else if (strcmp(rgba, "vrgb") == 0)
      order = CAIRO_SUBPIXEL_ORDER_VRGB;
    else if (strcmp(rgba, "vbgr") == 0)
      order = CAIRO_SUBPIXEL_ORDER_VBGR;
  }
  cairo_font_options_set_subpixel_order(options, order);
  cairo_antialias_t mode = CAIRO_ANTIALIAS_DEFAULT;
  if (antialias == 0)
    mode = CAIRO_ANTIALIAS_NONE;
  else if (antialias == 1)
    mode = order != CAIRO_SUBPIXEL_ORDER_DEFAULT ? CAIRO_ANTIALIAS_SUBPIXEL : CAIRO_ANTIALIAS_GRAY;
  cairo_font_options_set_antialias(options, mode);
  g_free(hint_style_name);
  g_free(rgba);
  return options;
}

// GTK's resolution: the Xft setting (1024ths of a dot per inch) times GDK_DPI_SCALE, else 96.
double screen_dpi(GdkScreen *screen) {
  int xft_dpi = int_setting(screen, "gtk-xft-dpi", -1);
  if (xft_dpi <= 0) return 96.0;
  double dpi = xft_dpi / 1024.0;
  if (const char *scale = getenv("GDK_DPI_SCALE")) {
    double factor = g_ascii_strtod(scale, nullptr);
    if (factor != 0) dpi *= factor;
  }
  return dpi;
}

}  // namespace

void gtk_fonts_start(void) {
  if (started) return;
  // A new thread would start on this processor and share it with GTK's start until Linux
  // balances its load (milliseconds later, about as long as fontconfig takes): it starts on
  // another one instead, where the process has more than one.
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  int here = sched_getcpu();
  if (sched_getaffinity(0, sizeof process_processors, &process_processors) == 0 && here >= 0 &&
      CPU_ISSET(here, &process_processors) && CPU_COUNT(&process_processors) > 1) {
    cpu_set_t elsewhere = process_processors;
    CPU_CLR(here, &elsewhere);
    started_elsewhere = pthread_attr_setaffinity_np(&attributes, sizeof elsewhere, &elsewhere) == 0;
  }
  started = pthread_create(&thread, &attributes, prepare_fonts, nullptr) == 0;
  pthread_attr_destroy(&attributes);
}

void gtk_fonts_describe(int display_open) {
  GdkScreen *screen = display_open ? gdk_screen_get_default() : nullptr;
  g_mutex_lock(&request_lock);
  if (screen != nullptr) {
    request.display_open = 1;
    request.font_name = string_setting(screen, "gtk-font-name");
    if (request.font_name == nullptr) request.font_name = g_strdup("Sans 10");  // GTK's default
    request.dpi = screen_dpi(screen);
    request.options = screen_font_options(screen);
  }
  request.described = 1;
  g_cond_signal(&request_described);
  g_mutex_unlock(&request_lock);
}

void gtk_fonts_add_text(const char *mnemonic_label) {
  if (adopted || !started) return;
  // The text GTK shows: each '_' marks the next character, "__" is a '_' of its own.
  GString *text = g_string_new(nullptr);
  for (const char *p = mnemonic_label; *p; p++) {
    if (*p == '_' && *++p == 0) break;
    g_string_append_c(text, *p);
  }
  g_mutex_lock(&request_lock);
  if (request.texts == nullptr) request.texts = g_ptr_array_new_with_free_func(g_free);
  g_ptr_array_add(request.texts, g_string_free(text, FALSE));
  g_cond_signal(&request_described);
  g_mutex_unlock(&request_lock);
}

void gtk_fonts_adopt(void) {
  if (adopted || !started) return;
  adopted = 1;
  g_mutex_lock(&request_lock);
  request.adopting = 1;
  g_cond_signal(&request_described);
  g_mutex_unlock(&request_lock);
  void *map = nullptr;
  pthread_join(thread, &map);
  if (map != nullptr) {
    pango_cairo_font_map_set_default(PANGO_CAIRO_FONT_MAP(map));
    g_object_unref(map);
  }
  g_free(request.font_name);
  request.font_name = nullptr;
  if (request.options != nullptr) cairo_font_options_destroy(request.options);
  request.options = nullptr;
}

int gtk_fonts_any(void) {
  g_mutex_lock(&request_lock);
  if (started && !fonts_known) {
    while (!fonts_known) g_cond_wait(&fonts_counted, &request_lock);
  } else if (!fonts_known) {
    any_font = fontconfig_has_fonts();
    fonts_known = 1;
  }
  int any = any_font;
  g_mutex_unlock(&request_lock);
  return any;
}
