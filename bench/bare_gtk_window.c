// The reference for start-up: the least a GTK 3 program does to show a 600 x 400 area at
// (100, 100) painted white below a menu bar like the program's (終了 and 表示 with its
// コンソール item), with GL probing off as the real window has it. Only for the benchmark
// (bench/bench_numplace.sh).
#include <stdlib.h>

#include <gtk/gtk.h>

// The labels as UTF-8 bytes: the build turns the project's string literals into CP932.
#define LABEL_QUIT "\xE7\xB5\x82\xE4\xBA\x86(_Q)"
#define LABEL_VIEW "\xE8\xA1\xA8\xE7\xA4\xBA(_V)"
#define LABEL_CONSOLE "\xE3\x82\xB3\xE3\x83\xB3\xE3\x82\xBD\xE3\x83\xBC\xE3\x83\xAB(_C)"

static gboolean on_draw(GtkWidget *area, cairo_t *cr, gpointer data) {
  (void)area;
  (void)data;
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  return TRUE;
}

int main(int argc, char **argv) {
  setenv("GDK_GL", "disable", 1);
  gtk_init(&argc, &argv);
  GtkWidget *window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "bare");
  gtk_window_move(GTK_WINDOW(window), 100, 100);
  GtkWidget *box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  gtk_container_add(GTK_CONTAINER(window), box);
  GtkWidget *bar = gtk_menu_bar_new();
  gtk_menu_shell_append(GTK_MENU_SHELL(bar), gtk_menu_item_new_with_mnemonic(LABEL_QUIT));
  GtkWidget *view = gtk_menu_item_new_with_mnemonic(LABEL_VIEW);
  GtkWidget *view_menu = gtk_menu_new();
  gtk_menu_shell_append(GTK_MENU_SHELL(view_menu), gtk_menu_item_new_with_mnemonic(LABEL_CONSOLE));
  gtk_menu_item_set_submenu(GTK_MENU_ITEM(view), view_menu);
  gtk_menu_shell_append(GTK_MENU_SHELL(bar), view);
  gtk_box_pack_start(GTK_BOX(box), bar, FALSE, FALSE, 0);
  GtkWidget *area = gtk_drawing_area_new();
  gtk_widget_set_size_request(area, 600, 400);
  gtk_box_pack_end(GTK_BOX(box), area, FALSE, FALSE, 0);
  g_signal_connect(area, "draw", G_CALLBACK(on_draw), NULL);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
