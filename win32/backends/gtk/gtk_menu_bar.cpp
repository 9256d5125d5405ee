// A window's menu bar as a GtkMenuBar, rebuilt from the menu objects whenever the program
// changes them (SetMenu, DrawMenuBar). Choosing an item posts WM_COMMAND with its identifier.
// Check marks are the program's: a click on a check item does not toggle it.
#include <windows.h>

#include "backends/gtk/gtk_fonts.h"
#include "backends/gtk/gtk_text.h"
#include "backends/gtk/gtk_windows.h"
#include "seam/seam.h"

namespace {

const char item_id_key[] = "numplace-id";
const char item_checked_key[] = "numplace-checked";
const int max_menu_depth = 8;  // a popup that (wrongly) contains itself stops here

void on_item_activate(GtkMenuItem *item, gpointer hwnd) {
  UINT id = GPOINTER_TO_UINT(g_object_get_data(G_OBJECT(item), item_id_key));
  PostMessageA(static_cast<HWND>(hwnd), WM_COMMAND, id & 0xFFFF, 0);
}

// GTK toggles a check item when it is activated; put back the state the program set.
// Setting the state activates the item again, which must not post a second command.
void on_check_toggled(GtkCheckMenuItem *item, gpointer) {
  gboolean checked = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(item), item_checked_key));
  if (gtk_check_menu_item_get_active(item) == checked) return;
  GSignalMatchType by_func = G_SIGNAL_MATCH_FUNC;
  gpointer toggled = reinterpret_cast<gpointer>(on_check_toggled);
  gpointer activate = reinterpret_cast<gpointer>(on_item_activate);
  g_signal_handlers_block_matched(item, by_func, 0, 0, nullptr, toggled, nullptr);
  g_signal_handlers_block_matched(item, by_func, 0, 0, nullptr, activate, nullptr);
  gtk_check_menu_item_set_active(item, checked);
  g_signal_handlers_unblock_matched(item, by_func, 0, 0, nullptr, activate, nullptr);
  g_signal_handlers_unblock_matched(item, by_func, 0, 0, nullptr, toggled, nullptr);
}

// A command item directly on the bar: GTK 3 would only select it on a click (it acts after a
// long press or a second click); Windows acts on the release of one ordinary click.
gboolean on_bar_item_release(GtkWidget *item, GdkEventButton *, gpointer) {
  GtkWidget *bar = gtk_widget_get_parent(item);
  if (GTK_IS_MENU_SHELL(bar)) gtk_menu_shell_deactivate(GTK_MENU_SHELL(bar));
  gtk_menu_item_activate(GTK_MENU_ITEM(item));
  return TRUE;
}

// Windows leaves the mark column of an unchecked item empty, where the theme would draw an
// empty box: once per process, the theme is told to hide the unchecked marks of menus.
void hide_unchecked_marks() {
  static int hidden;
  if (hidden) return;
  hidden = 1;
  GtkCssProvider *css = gtk_css_provider_new();
  gtk_css_provider_load_from_data(
      css,
      "menuitem check:not(:checked) { -gtk-icon-source: none;"
      " border-color: transparent; background: none; box-shadow: none; }",
      -1, nullptr);
  gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(css),
                                            GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_object_unref(css);
}

// Where the items of a menu go: straight onto the window's menu bar, or into a popup.
enum MenuPlace { IN_POPUP, ON_BAR };

void append_items(GtkWidget *shell, HMENU menu, HWND hwnd, MenuPlace place, int depth) {
  int count = menu_item_count(menu);
  for (int i = 0; i < count; ++i) {
    MenuItemView view;
    if (menu_item_view(menu, i, &view) != 0) continue;
    GtkWidget *item;
    if (view.flags & MF_SEPARATOR) {
      item = gtk_separator_menu_item_new();
    } else {
      char *label = gtk_text_menu_label(view.text);
      if (!gtk_fonts_any()) label[0] = '\0';  // nothing to lay it out in: the item without text
      if (place == ON_BAR) gtk_fonts_add_text(label);  // drawn in the first frame
      if ((view.flags & MF_POPUP) && view.popup != nullptr) {
        item = gtk_menu_item_new_with_mnemonic(label);
        GtkWidget *sub = gtk_menu_new();
        if (depth < max_menu_depth) append_items(sub, view.popup, hwnd, IN_POPUP, depth + 1);
        gtk_menu_item_set_submenu(GTK_MENU_ITEM(item), sub);
      } else if (place == ON_BAR) {
        item = gtk_menu_item_new_with_mnemonic(label);
        g_signal_connect(item, "button-release-event", G_CALLBACK(on_bar_item_release), nullptr);
      } else {
        // Every command item in a popup can carry a check mark, so all are check items.
        item = gtk_check_menu_item_new_with_mnemonic(label);
        gboolean checked = (view.state & MFS_CHECKED) != 0;
        g_object_set_data(G_OBJECT(item), item_checked_key, GINT_TO_POINTER(checked));
        gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(item), checked);
        g_signal_connect(item, "toggled", G_CALLBACK(on_check_toggled), nullptr);
      }
      g_free(label);
      if (!(view.flags & MF_POPUP)) {
        g_object_set_data(G_OBJECT(item), item_id_key, GUINT_TO_POINTER(view.id));
        g_signal_connect(item, "activate", G_CALLBACK(on_item_activate), hwnd);
      }
      if ((view.state & MFS_GRAYED) != 0) gtk_widget_set_sensitive(item, FALSE);
    }
    gtk_menu_shell_append(GTK_MENU_SHELL(shell), item);
  }
}

}  // namespace

void gtk_menu_bar_rebuild(GtkWindowRecord *rec) {
  if (rec->menu_bar != nullptr) {
    gtk_widget_destroy(rec->menu_bar);
    rec->menu_bar = nullptr;
  }
  WindowView v;
  if (window_view(rec->hwnd, &v) != 0 || v.menu == nullptr) return;
  hide_unchecked_marks();
  rec->menu_bar = gtk_menu_bar_new();
  append_items(rec->menu_bar, v.menu, rec->hwnd, ON_BAR, 0);
  gtk_box_pack_start(GTK_BOX(rec->box), rec->menu_bar, FALSE, FALSE, 0);
  gtk_box_reorder_child(GTK_BOX(rec->box), rec->menu_bar, 0);
  gtk_widget_show_all(rec->menu_bar);
}
