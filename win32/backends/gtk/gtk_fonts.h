// The fonts made ready in a thread while GTK starts and loads its theme: fontconfig's
// configuration and caches, then a Pango font map with the fonts and metrics that GTK's labels
// ask for first. The program's main thread adopts the font map as its default, so the menu bar
// and the question box find their fonts loaded rather than load them on the way to the first
// frame. Only fontconfig, Pango and cairo run in the thread (each safe there with a font map
// of the thread's own); GTK and GDK stay in the main thread.
#pragma once

// Starts the thread; once, before gtk_init (fontconfig needs no display).
void gtk_fonts_start(void);
// After gtk_init, or after it failed: tells the thread the font, resolution and rendering
// options that GTK derives from the display's settings, which its first text will use.
void gtk_fonts_describe(int display_open);
// Before the first GTK widget that may show text: waits for the thread if it still runs, and
// makes its font map the default of this thread, which GTK takes. Later calls do nothing.
void gtk_fonts_adopt(void);
