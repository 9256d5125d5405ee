// The fonts made ready in a thread while GTK starts and loads its theme: fontconfig's
// configuration and caches, then a Pango font map with the fonts and metrics that GTK's labels
// ask for first, and the menu bar's labels as the program sets them. The main thread adopts the
// font map as its default when it shows its first window, so the menu bar and the question box
// find their fonts loaded and their glyphs measured rather than do that on the way to the
// first frame. The thread also opens the program's own font (text_prepare). Only fontconfig,
// FreeType, Pango and cairo run in the thread (each safe there with a font map
// of the thread's own); GTK and GDK stay in the main thread.
#pragma once

// Starts the thread; once, before gtk_init (fontconfig needs no display).
void gtk_fonts_start(void);
// After gtk_init, or after it failed: tells the thread the font, resolution and rendering
// options that GTK derives from the display's settings, which its first text will use.
void gtk_fonts_describe(int display_open);
// A text that the first frame will show (a menu label, with GTK's mnemonic marks): laid out
// and drawn in the thread too, while the program makes its first picture. Nothing once the
// fonts are adopted.
void gtk_fonts_add_text(const char *mnemonic_label);
// Before GTK lays out its first text (a window's first show, a question box): waits for the
// thread to finish, and makes its font map the default of this thread, which GTK takes. Later
// calls do nothing.
void gtk_fonts_adopt(void);
// Whether fontconfig has any font at all, as the thread found (waiting for it to look, which is
// the first thing it does). Without one, every text GTK lays out gets undefined sizes from
// Pango (a window grows to GDK's limit of 32767 pixels), so widgets must then show no text;
// the text layer has said on standard error that there is no font.
int gtk_fonts_any(void);
