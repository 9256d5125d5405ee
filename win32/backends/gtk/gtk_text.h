// Text at the edge between our CP932 strings and GTK, which takes UTF-8 only.
#pragma once

// CP932 bytes (zero-terminated, null taken as empty) as a UTF-8 string to g_free. A byte
// sequence that code page 932 cannot decode becomes U+FFFD, so a title is never lost whole.
char *gtk_text_utf8(const char *cp932);

// A menu label: UTF-8 as above, with Windows' mnemonic marks turned into GTK's: "&X" marks X,
// "&&" is a literal '&', and a literal '_' is doubled so that GTK does not take it as a mark.
char *gtk_text_menu_label(const char *cp932);
