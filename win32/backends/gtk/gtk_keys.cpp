// The key table: GDK key values (X11 keysyms) to virtual-key codes. Runs of keys with
// consecutive codes on both sides (letters, digits, keypad digits, function keys) are ranges.
// Punctuation takes the codes of a US keyboard, with the Japanese keyboard's own keys (":",
// "@", "^", the yen key and the input-method keys) beside them; every other key comes as 0xFF,
// the code Windows gives a key that has none of its own, so that every key reaches the
// program.
#include "backends/gtk/gtk_keys.h"

#include <gdk/gdkkeysyms.h>
#include <windows.h>

namespace {

struct KeyRange {
  unsigned first_keyval;
  unsigned last_keyval;
  int first_vk;
};

// keyval range | first virtual-key code
const KeyRange key_ranges[] = {
    {GDK_KEY_a, GDK_KEY_z, 'A'},      {GDK_KEY_A, GDK_KEY_Z, 'A'},
    {GDK_KEY_0, GDK_KEY_9, '0'},      {GDK_KEY_KP_0, GDK_KEY_KP_9, VK_NUMPAD0},
    {GDK_KEY_F1, GDK_KEY_F24, VK_F1},  // VK_F1..VK_F24 are consecutive too
};

struct KeyPair {
  unsigned keyval;
  int vk;
};

// keyval | virtual-key code
const KeyPair key_pairs[] = {
    {GDK_KEY_BackSpace, VK_BACK},
    {GDK_KEY_Tab, VK_TAB},
    {GDK_KEY_ISO_Left_Tab, VK_TAB},
    {GDK_KEY_Return, VK_RETURN},
    {GDK_KEY_KP_Enter, VK_RETURN},
    {GDK_KEY_Escape, VK_ESCAPE},
    {GDK_KEY_space, VK_SPACE},
    {GDK_KEY_KP_Space, VK_SPACE},
    {GDK_KEY_Page_Up, VK_PRIOR},
    {GDK_KEY_KP_Page_Up, VK_PRIOR},
    {GDK_KEY_Page_Down, VK_NEXT},
    {GDK_KEY_KP_Page_Down, VK_NEXT},
    {GDK_KEY_End, VK_END},
    {GDK_KEY_KP_End, VK_END},
    {GDK_KEY_Home, VK_HOME},
    {GDK_KEY_KP_Home, VK_HOME},
    {GDK_KEY_Left, VK_LEFT},
    {GDK_KEY_KP_Left, VK_LEFT},
    {GDK_KEY_Up, VK_UP},
    {GDK_KEY_KP_Up, VK_UP},
    {GDK_KEY_Right, VK_RIGHT},
    {GDK_KEY_KP_Right, VK_RIGHT},
    {GDK_KEY_Down, VK_DOWN},
    {GDK_KEY_KP_Down, VK_DOWN},
    {GDK_KEY_Insert, VK_INSERT},
    {GDK_KEY_KP_Insert, VK_INSERT},
    {GDK_KEY_Delete, VK_DELETE},
    {GDK_KEY_KP_Delete, VK_DELETE},
    {GDK_KEY_KP_Begin, VK_CLEAR},
    {GDK_KEY_Clear, VK_CLEAR},
    {GDK_KEY_KP_Multiply, VK_MULTIPLY},
    {GDK_KEY_KP_Add, VK_ADD},
    {GDK_KEY_KP_Separator, VK_SEPARATOR},
    {GDK_KEY_KP_Subtract, VK_SUBTRACT},
    {GDK_KEY_KP_Decimal, VK_DECIMAL},
    {GDK_KEY_KP_Divide, VK_DIVIDE},
    {GDK_KEY_Shift_L, VK_SHIFT},
    {GDK_KEY_Shift_R, VK_SHIFT},
    {GDK_KEY_Control_L, VK_CONTROL},
    {GDK_KEY_Control_R, VK_CONTROL},
    {GDK_KEY_Alt_L, VK_MENU},
    {GDK_KEY_Alt_R, VK_MENU},
    {GDK_KEY_Meta_L, VK_MENU},
    {GDK_KEY_Meta_R, VK_MENU},
    {GDK_KEY_ISO_Level3_Shift, VK_MENU},
    {GDK_KEY_Super_L, VK_LWIN},
    {GDK_KEY_Super_R, VK_RWIN},
    {GDK_KEY_Menu, VK_APPS},
    {GDK_KEY_Pause, VK_PAUSE},
    {GDK_KEY_Caps_Lock, VK_CAPITAL},
    {GDK_KEY_Num_Lock, VK_NUMLOCK},
    {GDK_KEY_Scroll_Lock, VK_SCROLL},
    {GDK_KEY_Print, VK_SNAPSHOT},
    {GDK_KEY_semicolon, VK_OEM_1},
    {GDK_KEY_colon, VK_OEM_1},
    {GDK_KEY_equal, VK_OEM_PLUS},
    {GDK_KEY_comma, VK_OEM_COMMA},
    {GDK_KEY_minus, VK_OEM_MINUS},
    {GDK_KEY_period, VK_OEM_PERIOD},
    {GDK_KEY_slash, VK_OEM_2},
    {GDK_KEY_grave, VK_OEM_3},
    {GDK_KEY_at, VK_OEM_3},
    {GDK_KEY_bracketleft, VK_OEM_4},
    {GDK_KEY_backslash, VK_OEM_5},
    {GDK_KEY_yen, VK_OEM_5},
    {GDK_KEY_bracketright, VK_OEM_6},
    {GDK_KEY_apostrophe, VK_OEM_7},
    {GDK_KEY_asciicircum, VK_OEM_7},
    {GDK_KEY_exclam, VK_OEM_8},
    {GDK_KEY_less, VK_OEM_102},
    {GDK_KEY_Zenkaku_Hankaku, VK_KANJI},
    {GDK_KEY_Kanji, VK_KANJI},
    {GDK_KEY_Henkan, VK_CONVERT},
    {GDK_KEY_Muhenkan, VK_NONCONVERT},
    {GDK_KEY_Hiragana_Katakana, VK_KANA},
    {GDK_KEY_Eisu_toggle, VK_CAPITAL},
};

// A key without a code of its own.
const int vk_unassigned = 0xFF;

}  // namespace

int gtk_keys_vk(unsigned keyval) {
  for (const KeyRange &r : key_ranges)
    if (keyval >= r.first_keyval && keyval <= r.last_keyval)
      return r.first_vk + static_cast<int>(keyval - r.first_keyval);
  for (const KeyPair &p : key_pairs)
    if (p.keyval == keyval) return p.vk;
  return vk_unassigned;
}
