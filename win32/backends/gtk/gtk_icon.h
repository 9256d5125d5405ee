// The program's icon for its GTK windows: the icon theme's of the program's name where one is
// installed, otherwise the PNGs built into the program (gtk_icon_data.cpp, made from data/icons).
#pragma once

struct GtkIconPng {
  const unsigned char *data;
  unsigned long size;
};
extern const GtkIconPng gtk_icon_pngs[];
extern const int gtk_icon_png_count;

// Sets the icon every window of the process takes that has none of its own; once, before the
// first window is made. Nothing is set when neither source gives one.
void gtk_icon_set_default(void);
