// The reference for start-up: the least a GTK 3 program does to show a 600 x 400 area at
// (100, 100) painted white, with GL probing off as the real window has it. Only for the
// benchmark (bench/bench_numplace.sh).
#include <stdlib.h>

#include <gtk/gtk.h>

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
  gtk_window_move(GTK_WINDOW(window), 100, 100);
  GtkWidget *area = gtk_drawing_area_new();
  gtk_widget_set_size_request(area, 600, 400);
  gtk_container_add(GTK_CONTAINER(window), area);
  g_signal_connect(area, "draw", G_CALLBACK(on_draw), NULL);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
