// The event loop: input recorded by the main window's procedure (the last mouse press, the
// last mouse release, key events in a ring of 16), handed to the application's handlers one
// pass at a time together with the one periodic timer and the choice of an application's menu
// item; the key map from virtual-key codes to keysyms; the held-key bits; and the waits that
// keep the windows alive.
//
// Tick counts are compared as unsigned distances from where a period or wait started, so the
// 32-bit wrap of the count (every 49.7 days) neither stops the timer nor makes a wait endless.
// A period or a wait is thus measured up to 2^32 - 1 ms; a wait of 2^31 ms or more is what a
// negative count becomes on its way to the unsigned parameter, and ends at once.
#include <limits.h>
#include <stdlib.h>

#include <windows.h>

#include "events.h"
#include "pictora.h"
#include "window.h"

namespace {

struct KeyPair {
  BYTE vk;
  WORD keysym;
};

// virtual-key code | keysym: 57 pairs
const KeyPair key_pairs[] = {
    {0x08, 0xFF08}, {0x09, 0xFF09}, {0x0D, 0xFF0D}, {0x1B, 0xFF1B},  // BackSpace Tab Return Escape
    {0x20, 0x0020}, {0x21, 0xFF55}, {0x22, 0xFF56},                  // space Prior Next
    {0x30, 0x0030}, {0x31, 0x0031}, {0x32, 0x0032}, {0x33, 0x0033}, {0x34, 0x0034},  // 0 ... 4
    {0x35, 0x0035}, {0x36, 0x0036}, {0x37, 0x0037}, {0x38, 0x0038}, {0x39, 0x0039},  // 5 ... 9
    {0x41, 0x0041}, {0x42, 0x0042}, {0x43, 0x0043}, {0x44, 0x0044}, {0x45, 0x0045},  // A ... E
    {0x46, 0x0046}, {0x47, 0x0047}, {0x48, 0x0048}, {0x49, 0x0049}, {0x4A, 0x004A},  // F ... J
    {0x4B, 0x004B}, {0x4C, 0x004C}, {0x4D, 0x004D}, {0x4E, 0x004E}, {0x4F, 0x004F},  // K ... O
    {0x50, 0x0050}, {0x51, 0x0051}, {0x52, 0x0052}, {0x53, 0x0053}, {0x54, 0x0054},  // P ... T
    {0x55, 0x0055}, {0x56, 0x0056}, {0x57, 0x0057}, {0x58, 0x0058}, {0x59, 0x0059},  // U ... Y
    {0x5A, 0x005A},                                                                  // Z
    {0x60, 0x0030}, {0x61, 0x0031}, {0x62, 0x0032}, {0x63, 0x0033}, {0x64, 0x0034},  // pad 0 ... 4
    {0x65, 0x0035}, {0x66, 0x0036}, {0x67, 0x0037}, {0x68, 0x0038}, {0x69, 0x0039},  // pad 5 ... 9
    {0x25, 0xFF51}, {0x26, 0xFF52}, {0x27, 0xFF53}, {0x28, 0xFF54},  // Left Up Right Down
};
static_assert(sizeof key_pairs / sizeof key_pairs[0] == 57, "the key map has 57 pairs");

WORD key_map[256];
unsigned char key_bits[32];

// Keys the key map leaves out, for the key-press handler alone: virtual-key code | keysym.
const KeyPair more_key_pairs[] = {{0x24, 0xFF50}, {0x23, 0xFF57}, {0x2E, 0xFFFF}};  // Home End Del
const int vk_shift = 0x10, vk_control = 0x11;
int modifiers_held;

struct KeyEvent {
  int code;
  int pressed;     // -1 press, 0 release
  int press_code;  // as the key-press handler gets it
  int modifiers;
};

const int key_queue_size = 16;
KeyEvent key_queue[key_queue_size];
int key_read_index;
int key_write_index;

struct MouseEvent {
  int x, y, button;
  int pending;  // -1 until handed to a handler
};
MouseEvent mouse_press;
MouseEvent mouse_release;

struct EventState {
  DWORD timer_due;
  TimerCallback timer_callback;
  unsigned timer_interval;
  KeyHandler key_down_handler;
  KeyHandler key_up_handler;
  KeyPressHandler key_press_handler;
  MouseHandler mouse_down_handler;
  MouseHandler mouse_up_handler;
  int quit_requested;
  CheckItemHandler check_item_handler;
  int check_item_pending;  // -1 until the latest choice of the check item is handed over
  int check_item_state;
};
EventState events = {0,       nullptr, 1000, nullptr, nullptr, nullptr,
                     nullptr, nullptr, 0,    nullptr, 0,       0};

struct MenuItemChoice {
  MenuItemHandler handler;
  int command;
  int pending;  // -1 until handed to the handler
};
MenuItemChoice menu_item_choice;

// The arrows keep their keysyms; every other key gives its keysym's low byte, in lower case.
int key_code(WORD keysym) {
  if (keysym >= 0xFF51 && keysym <= 0xFF54) return keysym;
  int n = keysym & 0xFF;
  if (n >= 'A' && n <= 'Z') return n - 'A' + 'a';
  return n;
}

// The code of the key-press handler: the key-down handler's, or a key of more_key_pairs.
int press_code(WPARAM vk, int code) {
  for (const KeyPair &p : more_key_pairs)
    if (p.vk == vk) return p.keysym;
  return code;
}

void note_modifier(WPARAM vk, int pressed) {
  int bit = vk == vk_shift ? KEY_SHIFT_HELD : vk == vk_control ? KEY_CTRL_HELD : 0;
  if (pressed) {
    modifiers_held |= bit;
  } else {
    modifiers_held &= ~bit;
  }
}

void record_key(WPARAM vk, int pressed) {
  note_modifier(vk, pressed);
  WORD keysym = vk < 256 ? key_map[vk] : 0;
  int n = keysym & 0xFF;
  if (pressed) {
    key_bits[n / 8] |= static_cast<unsigned char>(1u << (n % 8));
  } else {
    key_bits[n / 8] &= static_cast<unsigned char>(~(1u << (n % 8)));
  }
  // With 15 waiting the ring is full: the new event is dropped and the waiting ones stay. The
  // bits above follow it all the same, so that they tell which keys are held.
  int next = (key_write_index + 1) % key_queue_size;
  if (next == key_read_index) return;
  int code = key_code(keysym);
  key_queue[key_write_index] = KeyEvent{code, pressed, press_code(vk, code), modifiers_held};
  key_write_index = next;
}

void record_mouse(MouseEvent *record, int button, LPARAM lparam) {
  record->pending = -1;
  record->button = button;
  record->x = LOWORD(lparam);
  record->y = HIWORD(lparam);
}

// The timer's period started timer_interval before timer_due.
int timer_is_due(void) {
  DWORD started = events.timer_due - events.timer_interval;
  return GetTickCount() - started >= events.timer_interval;
}

}  // namespace

void build_key_map(void) {
  for (const KeyPair &p : key_pairs) key_map[p.vk] = p.keysym;
}

int record_input(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_KEYDOWN:
      record_key(wparam, -1);
      return 1;
    case WM_KEYUP:
      record_key(wparam, 0);
      return 1;
    case WM_LBUTTONDOWN:
      record_mouse(&mouse_press, BUTTON_LEFT, lparam);
      return 1;
    case WM_MBUTTONDOWN:
      record_mouse(&mouse_press, BUTTON_MIDDLE, lparam);
      return 1;
    case WM_RBUTTONDOWN:
      record_mouse(&mouse_press, BUTTON_RIGHT, lparam);
      return 1;
    case WM_LBUTTONUP:
      record_mouse(&mouse_release, BUTTON_LEFT, lparam);
      return 1;
    case WM_MBUTTONUP:
      record_mouse(&mouse_release, BUTTON_MIDDLE, lparam);
      return 1;
    case WM_RBUTTONUP:
      record_mouse(&mouse_release, BUTTON_RIGHT, lparam);
      return 1;
    default:
      return 0;
  }
}

int pump_messages(void) {
  show_added_menus();
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) return -1;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return 0;
}

int set_mouse_down_handler(MouseHandler handler) {
  events.mouse_down_handler = handler;
  return 0;
}

int set_mouse_up_handler(MouseHandler handler) {
  events.mouse_up_handler = handler;
  return 0;
}

int set_key_down_handler(KeyHandler handler) {
  events.key_down_handler = handler;
  return 0;
}

int set_key_up_handler(KeyHandler handler) {
  events.key_up_handler = handler;
  return 0;
}

int set_key_press_handler(KeyPressHandler handler) {
  events.key_press_handler = handler;
  return 0;
}

int set_timer(TimerCallback callback, unsigned interval_ms) {
  events.timer_due = GetTickCount() + interval_ms;
  events.timer_callback = callback;
  events.timer_interval = interval_ms;
  return 0;
}

// Counted within the period, which may be longer than an int holds: the interval less the time
// since the period started, kept within the int range.
int timer_remaining(void) {
  DWORD started = events.timer_due - events.timer_interval;
  DWORD elapsed = GetTickCount() - started;
  long long left = static_cast<long long>(events.timer_interval) - elapsed;
  if (left > INT_MAX) return INT_MAX;
  if (left < INT_MIN) return INT_MIN;
  return static_cast<int>(left);
}

void quit_event_loop(void) { events.quit_requested = -1; }

void set_check_item_handler(CheckItemHandler handler) { events.check_item_handler = handler; }

void record_check_item(int checked) {
  events.check_item_pending = -1;
  events.check_item_state = checked;
}

void record_menu_item(MenuItemHandler handler, int command) {
  menu_item_choice = MenuItemChoice{handler, command, -1};
}

void run_event_loop(void) {
  for (;;) {
    // Handlers are read afresh at each step: a handler may change any of them.
    if (events.mouse_down_handler && mouse_press.pending) {
      mouse_press.pending = 0;
      events.mouse_down_handler(mouse_press.x, mouse_press.y, mouse_press.button);
    }
    if (events.mouse_up_handler && mouse_release.pending) {
      mouse_release.pending = 0;
      events.mouse_up_handler(mouse_release.x, mouse_release.y, mouse_release.button);
    }
    if (key_read_index != key_write_index) {
      // Taken off before its handler runs, so a handler that waits sees the ring as it is.
      KeyEvent e = key_queue[key_read_index];
      key_read_index = (key_read_index + 1) % key_queue_size;
      if (e.pressed) {
        if (events.key_down_handler) events.key_down_handler(e.code);
        if (events.key_press_handler) events.key_press_handler(e.press_code, e.modifiers);
      } else {
        if (events.key_up_handler) events.key_up_handler(e.code);
      }
    }
    if (events.check_item_pending) {
      events.check_item_pending = 0;
      if (events.check_item_handler) events.check_item_handler(events.check_item_state);
    }
    if (menu_item_choice.pending) {
      menu_item_choice.pending = 0;
      if (menu_item_choice.handler) menu_item_choice.handler(menu_item_choice.command);
    }
    if (events.timer_callback && timer_is_due()) {
      // The next period counts from this firing; missed periods are not made up.
      events.timer_due = GetTickCount() + events.timer_interval;
      events.timer_callback();
    }
    if (events.quit_requested) return;
    if (pump_messages()) return;
    Sleep(1);
  }
}

int get_key_snapshot(unsigned char snapshot[32]) {
  for (int i = 0; i < 32; i++) snapshot[i] = key_bits[i];
  return 0;
}

int is_key_down(const unsigned char snapshot[32], int keysym) {
  int n = keysym & 0xFF;
  return (snapshot[n / 8] >> (n % 8)) & 1 ? -1 : 0;
}

int wait_ms(unsigned ms) {
  if (ms > INT_MAX) ms = 0;  // a negative count (wait_ms(-1), an overdue timer_remaining)
  DWORD start = GetTickCount();
  do {
    if (pump_messages()) exit(0);  // the main window was closed: the program ends here
    Sleep(1);
  } while (GetTickCount() - start <= ms);
  return 0;
}

int wait_us(int us) { return wait_ms(us < 0 ? 0u : static_cast<unsigned>(us / 1000)); }
