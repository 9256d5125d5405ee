// Top-level windows as GtkWindows: a drawing area that shows the window's surface pixel for
// pixel, below the menu bar; button and key events on it become posted messages, the window
// manager's close request a posted WM_CLOSE. GTK never destroys one of our windows by itself.
#include "backends/gtk/gtk_windows.h"

#include <math.h>
#include <stdio.h>

#include "backends/backend.h"
#include "backends/gtk/gtk_fonts.h"
#include "backends/gtk/gtk_icon.h"
#include "backends/gtk/gtk_keys.h"
#include "backends/gtk/gtk_put_image.h"
#include "backends/gtk/gtk_text.h"
#include "seam/seam.h"

namespace {

// The wParam key-state flags of mouse messages (Windows' values).
const WPARAM mk_lbutton = 0x0001, mk_rbutton = 0x0002, mk_shift = 0x0004, mk_control = 0x0008,
             mk_mbutton = 0x0010;

GtkWindowRecord records[max_windows];
int records_used;  // one past the highest record ever taken: the pump's scan stops there

// Which virtual keys are down, for the previous-state bit (30) of key messages.
unsigned char keys_down[256];

// The first and last rows of the surface that hold a pixel which is not black; 0 when every
// pixel is black. A pixel is its low three bytes (the top one is no colour: cairo's RGB24 and
// a depth-24 X drawable ignore it).
int ink_rows(const Surface *s, int *top, int *bottom) {
  const int w = s->width, h = s->height;
  auto row_blank = [s, w](int y) {
    const uint32_t *p = s->pixels + static_cast<size_t>(y) * w;
    for (int x = 0; x < w; x++)
      if (p[x] & 0x00FFFFFFu) return 0;
    return 1;
  };
  int y0 = 0;
  while (y0 < h && row_blank(y0)) y0++;
  if (y0 == h) return 0;
  int y1 = h - 1;
  while (row_blank(y1)) y1--;
  *top = y0;
  *bottom = y1;
  return 1;
}

gboolean on_draw(GtkWidget *area, cairo_t *cr, gpointer data) {
  GtkWindowRecord *rec = static_cast<GtkWindowRecord *>(data);
  rec->first_draw_due = 0;
  Surface *s = window_surface(rec->hwnd);
  int shown_w = 0, shown_h = 0;
  if (s != nullptr && s->pixels != nullptr && s->width > 0 && s->height > 0 &&
      cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, s->width) == s->width * 4) {
    int y0 = 0, y1 = s->height - 1;
    int ink = ink_rows(s, &y0, &y1);
    // Only the rows with ink go to the X server as an image; the black above and below them
    // is filled there: the same pixels, for less to copy on both sides (a board screen is
    // mostly black). The rows go whole, so that Xlib sends them from our pixels as they lie,
    // without copying them into a block of its own first.
    cairo_set_source_rgb(cr, 0, 0, 0);
    if (!ink) {
      cairo_rectangle(cr, 0, 0, s->width, s->height);
    } else {
      cairo_rectangle(cr, 0, 0, s->width, y0);
      cairo_rectangle(cr, 0, y1 + 1, s->width, s->height - y1 - 1);
    }
    cairo_fill(cr);
    if (ink && !gtk_put_image_block(cr, s, 0, y0, s->width - 1, y1)) {
      // The surface is the backing store: cairo reads our pixels where they are.
      cairo_surface_t *image = cairo_image_surface_create_for_data(
          reinterpret_cast<unsigned char *>(s->pixels), CAIRO_FORMAT_RGB24, s->width, s->height,
          s->width * 4);
      cairo_set_source_surface(cr, image, 0, 0);
      // At scale 1 a pixel is a pixel; at a larger device scale each becomes a square block.
      cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
      cairo_rectangle(cr, 0, y0, s->width, y1 - y0 + 1);
      cairo_fill(cr);
      cairo_surface_destroy(image);
    }
    shown_w = s->width;
    shown_h = s->height;
  }
  // Between a resize of the surface and the area's, show black where there are no pixels.
  int area_w = gtk_widget_get_allocated_width(area), area_h = gtk_widget_get_allocated_height(area);
  if (area_w > shown_w || area_h > shown_h) {
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_rectangle(cr, shown_w, 0, area_w - shown_w, area_h);
    cairo_rectangle(cr, 0, shown_h, shown_w, area_h - shown_h);
    cairo_fill(cr);
  }
  return TRUE;
}

WPARAM mouse_key_flags(guint state) {
  WPARAM flags = 0;
  if (state & GDK_BUTTON1_MASK) flags |= mk_lbutton;
  if (state & GDK_BUTTON2_MASK) flags |= mk_mbutton;
  if (state & GDK_BUTTON3_MASK) flags |= mk_rbutton;
  if (state & GDK_SHIFT_MASK) flags |= mk_shift;
  if (state & GDK_CONTROL_MASK) flags |= mk_control;
  return flags;
}

gboolean on_button(GtkWidget *, GdkEventButton *ev, gpointer data) {
  GtkWindowRecord *rec = static_cast<GtkWindowRecord *>(data);
  // GTK adds a 2BUTTON/3BUTTON event after the plain press of a quick second click; without
  // CS_DBLCLKS Windows reports that click as a plain press, which has been posted already.
  if (ev->type != GDK_BUTTON_PRESS && ev->type != GDK_BUTTON_RELEASE) return TRUE;
  int press = ev->type == GDK_BUTTON_PRESS;
  static const UINT downs[] = {WM_LBUTTONDOWN, WM_MBUTTONDOWN, WM_RBUTTONDOWN};
  static const UINT ups[] = {WM_LBUTTONUP, WM_MBUTTONUP, WM_RBUTTONUP};
  static const guint masks[] = {GDK_BUTTON1_MASK, GDK_BUTTON2_MASK, GDK_BUTTON3_MASK};
  if (ev->button < 1 || ev->button > 3) return FALSE;
  int b = static_cast<int>(ev->button) - 1;
  // GDK's state is from before the event; Windows' flags from after it.
  guint state = press ? (ev->state | masks[b]) : (ev->state & ~masks[b]);
  int x = static_cast<int>(floor(ev->x)), y = static_cast<int>(floor(ev->y));
  PostMessageA(rec->hwnd, press ? downs[b] : ups[b], mouse_key_flags(state), MAKELPARAM(x, y));
  return TRUE;
}

// The key value that names the key itself: unshifted, so that Shift+1 is the 1 key. The keypad
// keeps the value X gives it, which follows Num Lock (digits, or the navigation keys).
guint key_base_value(GdkEventKey *ev) {
  if (ev->keyval >= GDK_KEY_KP_Space && ev->keyval <= GDK_KEY_KP_Equal) return ev->keyval;
  guint base = 0;
  GdkKeymap *keymap = gdk_keymap_get_for_display(gdk_window_get_display(ev->window));
  if (gdk_keymap_translate_keyboard_state(keymap, ev->hardware_keycode, GdkModifierType(0),
                                          ev->group, &base, nullptr, nullptr, nullptr))
    return base;
  return ev->keyval;
}

int has_sysmenu(HWND hwnd) {
  WindowView v;
  return window_view(hwnd, &v) == 0 && (v.style & WS_SYSMENU) != 0;
}

gboolean on_key(GtkWidget *, GdkEventKey *ev, gpointer data) {
  GtkWindowRecord *rec = static_cast<GtkWindowRecord *>(data);
  int press = ev->type == GDK_KEY_PRESS;
  int vk = gtk_keys_vk(key_base_value(ev));
  int alt = (ev->state & GDK_MOD1_MASK) != 0;
  // Alt+F4 closes, as the system menu does on Windows (a window manager usually takes it first).
  if (vk == VK_F4 && alt) {
    if (press && has_sysmenu(rec->hwnd)) PostMessageA(rec->hwnd, WM_CLOSE, 0, 0);
    return TRUE;
  }
  // With Alt held, and F10, keys are Windows' system keys: they belong to the menus
  // (mnemonics, GTK's menu-bar key), not to the program.
  if (vk == VK_F10 || (alt && vk != VK_MENU)) return FALSE;
  // The release of a key whose press went elsewhere (to a menu or a dialog that has closed
  // since, such as the Return that chose a menu item) is not the program's either.
  if (!press && !keys_down[vk]) return FALSE;
  LPARAM scan = ev->hardware_keycode > 8 ? ev->hardware_keycode - 8 : 0;  // evdev = set-1 codes
  LPARAM lparam = 1 | (scan & 0xFF) << 16;  // repeat count 1, scan code
  if (press) {
    if (keys_down[vk])
      lparam |= static_cast<LPARAM>(1) << 30;  // auto-repeat: the key was down already
    keys_down[vk] = 1;
  } else {
    lparam |= (static_cast<LPARAM>(1) << 30) | (static_cast<LPARAM>(1) << 31);
    keys_down[vk] = 0;
  }
  // Alt itself is a system key too: WM_SYSKEYDOWN and WM_SYSKEYUP, as Windows sends them.
  UINT message;
  if (vk == VK_MENU) {
    message = press ? WM_SYSKEYDOWN : WM_SYSKEYUP;
    lparam |= static_cast<LPARAM>(1) << 29;  // the context bit: Alt is down
  } else {
    message = press ? WM_KEYDOWN : WM_KEYUP;
  }
  PostMessageA(rec->hwnd, message, static_cast<WPARAM>(vk), lparam);
  // GTK still sees the modifiers (Alt shows the mnemonics); other keys are the program's alone
  // (no focus moves on Tab, no default activation on Return).
  return vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU ? FALSE : TRUE;
}

gboolean on_delete(GtkWidget *, GdkEvent *, gpointer data) {
  GtkWindowRecord *rec = static_cast<GtkWindowRecord *>(data);
  // The program's WM_CLOSE handling decides; a window without a system menu has no close
  // button on Windows and ignores the request.
  if (has_sysmenu(rec->hwnd)) PostMessageA(rec->hwnd, WM_CLOSE, 0, 0);
  return TRUE;
}

// The window manager (or, without one, whoever moved the X window) placed the window: USER
// learns where, so that the program's next MoveWindow from GetWindowRect keeps it there. GTK
// gives the outer frame's corner, which is what gtk_window_move places; our own moves come
// back here with the place they asked for, which changes nothing.
gboolean on_configure(GtkWidget *window, GdkEventConfigure *, gpointer data) {
  GtkWindowRecord *rec = static_cast<GtkWindowRecord *>(data);
  if (gtk_widget_get_mapped(window)) {
    int x = 0, y = 0;
    gtk_window_get_position(GTK_WINDOW(window), &x, &y);
    window_placed_by_user(rec->hwnd, x, y);
  }
  return FALSE;  // GTK's own handling (the allocation) follows
}

void on_destroy(GtkWidget *, gpointer data) {
  GtkWindowRecord *rec = static_cast<GtkWindowRecord *>(data);
  *rec = GtkWindowRecord{};
}

}  // namespace

GtkWindowRecord *gtk_windows_find(HWND hwnd) {
  if (hwnd == nullptr) return nullptr;
  for (int i = 0; i < records_used; i++)
    if (records[i].hwnd == hwnd) return &records[i];
  return nullptr;
}

GtkWindow *gtk_windows_toplevel(HWND hwnd) {
  GtkWindowRecord *rec = gtk_windows_find(hwnd);
  return rec ? GTK_WINDOW(rec->window) : nullptr;
}

int gtk_windows_show_due(void) {
  for (int i = 0; i < records_used; i++)
    if (records[i].hwnd != nullptr && records[i].show_pending != show_none) return 1;
  return 0;
}

int gtk_windows_first_draw_due(void) {
  for (int i = 0; i < records_used; i++)
    if (records[i].hwnd != nullptr && records[i].first_draw_due) return 1;
  return 0;
}

int gtk_windows_redraw_dirty(void) {
  int queued = 0;
  for (int i = 0; i < records_used; i++) {
    GtkWindowRecord &rec = records[i];
    if (rec.hwnd == nullptr) continue;
    Surface *s = window_surface(rec.hwnd);
    if (s != nullptr && s->dirty) {
      s->dirty = 0;
      gtk_widget_queue_draw(rec.area);
      queued++;
    }
  }
  return queued;
}

void gtk_windows_created(HWND hwnd) {
  WindowView v;
  if (window_view(hwnd, &v) != 0 || gtk_windows_find(hwnd) != nullptr) return;
  GtkWindowRecord *rec = nullptr;
  for (GtkWindowRecord &r : records)
    if (r.hwnd == nullptr) {
      rec = &r;
      break;
    }
  if (rec == nullptr) {
    fprintf(stderr, "gtk backend: more than %d windows; window not shown\n", max_windows);
    return;
  }
  if (rec - records >= records_used) records_used = static_cast<int>(rec - records) + 1;
  rec->hwnd = hwnd;
  // The server reads the window's frames from its pixels where they lie.
  if (Surface *s = window_surface(hwnd)) surface_use_store(s, gtk_put_image_store());
  gtk_icon_set_default();  // before the first window is made, which then takes it
  rec->window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  GtkWindow *window = GTK_WINDOW(rec->window);
  // Without a system menu a window has no close button, as on Windows.
  gtk_window_set_deletable(window, (v.style & WS_SYSMENU) != 0);
  char *title = gtk_text_utf8(v.title);
  gtk_window_set_title(window, title);
  g_free(title);
  gtk_window_set_resizable(window, (v.style & WS_THICKFRAME) != 0);
  if (GtkWindow *owner = gtk_windows_toplevel(v.owner)) {
    gtk_window_set_transient_for(window, owner);
    gtk_window_set_destroy_with_parent(window, TRUE);
    gtk_window_set_focus_on_map(window, FALSE);
  }
  gtk_window_move(window, v.x, v.y);

  rec->box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  rec->area = gtk_drawing_area_new();
  gtk_widget_set_size_request(rec->area, v.client_width, v.client_height);
  gtk_widget_set_halign(rec->area, GTK_ALIGN_START);
  gtk_widget_set_valign(rec->area, GTK_ALIGN_START);
  gtk_widget_add_events(rec->area, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK);
  gtk_box_pack_end(GTK_BOX(rec->box), rec->area, FALSE, FALSE, 0);
  gtk_container_add(GTK_CONTAINER(rec->window), rec->box);

  g_signal_connect(rec->area, "draw", G_CALLBACK(on_draw), rec);
  g_signal_connect(rec->area, "button-press-event", G_CALLBACK(on_button), rec);
  g_signal_connect(rec->area, "button-release-event", G_CALLBACK(on_button), rec);
  g_signal_connect(rec->window, "key-press-event", G_CALLBACK(on_key), rec);
  g_signal_connect(rec->window, "key-release-event", G_CALLBACK(on_key), rec);
  g_signal_connect(rec->window, "delete-event", G_CALLBACK(on_delete), rec);
  g_signal_connect(rec->window, "configure-event", G_CALLBACK(on_configure), rec);
  g_signal_connect(rec->window, "destroy", G_CALLBACK(on_destroy), rec);
  gtk_widget_show_all(rec->box);

  if (v.menu != nullptr) gtk_menu_bar_rebuild(rec);
  rec->show_pending = v.visible ? show_due : show_none;
}

void gtk_windows_destroyed(HWND hwnd) {
  GtkWindowRecord *rec = gtk_windows_find(hwnd);
  if (rec == nullptr) return;
  gtk_widget_destroy(rec->window);  // on_destroy frees the record
}

void gtk_windows_shown(HWND hwnd, int visible) {
  GtkWindowRecord *rec = gtk_windows_find(hwnd);
  if (rec == nullptr) return;
  if (visible)
    rec->show_pending = show_due;
  else {
    rec->show_pending = show_none;
    rec->first_draw_due = 0;
    gtk_widget_hide(rec->window);
  }
}

int gtk_windows_show_pending(int waiting_for_paint) {
  int shown = 0;
  for (int i = 0; i < records_used; i++) {
    GtkWindowRecord &rec = records[i];
    if (rec.hwnd == nullptr || rec.show_pending == show_none) continue;
    WindowView v;
    if (waiting_for_paint && rec.show_pending == show_due && window_view(rec.hwnd, &v) == 0 &&
        v.paint_due) {
      rec.show_pending = show_due_unpainted;  // one pump more, at the most
      continue;
    }
    rec.show_pending = show_none;
    if (!gtk_widget_get_visible(rec.window)) rec.first_draw_due = 1;
    // The window's text is laid out from here on.
    gtk_fonts_adopt();
    gtk_widget_show(rec.window);
    shown++;
  }
  return shown;
}

void gtk_windows_moved(HWND hwnd) {
  GtkWindowRecord *rec = gtk_windows_find(hwnd);
  WindowView v;
  if (rec == nullptr || window_view(hwnd, &v) != 0) return;
  gtk_window_move(GTK_WINDOW(rec->window), v.x, v.y);
  gtk_widget_set_size_request(rec->area, v.client_width, v.client_height);
  // A fixed-size window follows its contents' request by itself; a sizable one shrinks to it.
  if (gtk_window_get_resizable(GTK_WINDOW(rec->window)))
    gtk_window_resize(GTK_WINDOW(rec->window), 1, 1);
  gtk_widget_queue_draw(rec->area);
}
