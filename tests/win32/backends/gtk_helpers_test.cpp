// The GTK backend's pure helpers: CP932 text and menu labels for GTK, and the key table.
#include <windows.h>  // first: GLib defines TRUE and FALSE only where nobody has

#include <gdk/gdkkeysyms.h>
#include <glib.h>
#include <gtest/gtest.h>

#include <string>

#include "backends/gtk/gtk_keys.h"
#include "backends/gtk/gtk_text.h"

namespace {

std::string take(char *s) {
  std::string r(s);
  g_free(s);
  return r;
}

// Literals here are CP932 bytes (the sources are compiled to code page 932); the expected
// UTF-8 is spelled out in escapes.
TEST(GtkText, DecodesCp932ToUtf8) {
  EXPECT_EQ(take(gtk_text_utf8("確認")), "\xE7\xA2\xBA\xE8\xAA\x8D");
  EXPECT_EQ(take(gtk_text_utf8("Pictora-Win32")), "Pictora-Win32");
  EXPECT_EQ(take(gtk_text_utf8(nullptr)), "");
  // Bytes that code page 932 cannot decode stand as U+FFFD; the rest of the text survives.
  EXPECT_EQ(take(gtk_text_utf8("a\xFF"
                               "b")),
            "a\xEF\xBF\xBD"
            "b");
  EXPECT_EQ(take(gtk_text_utf8("ab\x82")), "ab\xEF\xBF\xBD");  // a lead byte cut off at the end
}

TEST(GtkText, MenuLabelsTurnWindowsMnemonicsIntoGtkOnes) {
  struct Case {
    const char *cp932;
    const char *gtk;
  } cases[] = {
      {"終了(&Q)", "\xE7\xB5\x82\xE4\xBA\x86(_Q)"},
      {"&File", "_File"},
      {"A&&B", "A&B"},                // a doubled mark is a literal '&'
      {"snake_case", "snake__case"},  // a literal '_' must not become GTK's mark
      {"end&", "end"},                // a mark with nothing after it marks nothing
      // 0x5F is the second byte of this character in CP932 ("院" is 0x89 0x40; "＼" 0x81 0x5F):
      // it must not be doubled as if it were '_'.
      {"\x81\x5F&X", "\xEF\xBC\xBC_X"},
  };
  for (const Case &c : cases) EXPECT_EQ(take(gtk_text_menu_label(c.cp932)), c.gtk) << c.cp932;
}

TEST(GtkKeys, MapsKeyValuesToVirtualKeys) {
  struct Case {
    unsigned keyval;
    int vk;
  } cases[] = {
      {GDK_KEY_a, 'A'},
      {GDK_KEY_z, 'Z'},
      {GDK_KEY_Q, 'Q'},
      {GDK_KEY_0, '0'},
      {GDK_KEY_9, '9'},
      {GDK_KEY_KP_0, VK_NUMPAD0},
      {GDK_KEY_KP_9, VK_NUMPAD9},
      {GDK_KEY_KP_Multiply, VK_MULTIPLY},
      {GDK_KEY_KP_End, VK_END},
      {GDK_KEY_KP_Enter, VK_RETURN},
      {GDK_KEY_F1, VK_F1},
      {GDK_KEY_F10, VK_F10},
      {GDK_KEY_F12, VK_F12},
      {GDK_KEY_Left, VK_LEFT},
      {GDK_KEY_Down, VK_DOWN},
      {GDK_KEY_Page_Up, VK_PRIOR},
      {GDK_KEY_Page_Down, VK_NEXT},
      {GDK_KEY_ISO_Left_Tab, VK_TAB},
      {GDK_KEY_Shift_R, VK_SHIFT},
      {GDK_KEY_Control_L, VK_CONTROL},
      {GDK_KEY_Alt_L, VK_MENU},
      {GDK_KEY_semicolon, VK_OEM_1},
      {GDK_KEY_minus, VK_OEM_MINUS},
      {GDK_KEY_at, VK_OEM_3},
      {GDK_KEY_yen, VK_OEM_5},
      {GDK_KEY_Henkan, VK_CONVERT},
      {GDK_KEY_Muhenkan, VK_NONCONVERT},
      {GDK_KEY_Zenkaku_Hankaku, VK_KANJI},
      {GDK_KEY_Hiragana_Katakana, VK_KANA},
      // Every other key comes with the code of keys that have none of their own.
      {GDK_KEY_AudioMute, 0xFF},
      {GDK_KEY_VoidSymbol, 0xFF},
      {0, 0xFF},
  };
  for (const Case &c : cases) EXPECT_EQ(gtk_keys_vk(c.keyval), c.vk) << std::hex << c.keyval;
}

}  // namespace
