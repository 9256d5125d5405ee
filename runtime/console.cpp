// The console: a ring of the last 25 lines of at most 80 bytes that the application writes to
// whether or not the console window is open, and that window, which shows the ring white on
// black and is opened and closed from the main window's menu.
#include <stdarg.h>
#include <stdio.h>

#include <windows.h>

#include "console.h"
#include "pictora.h"
#include "system_text.h"
#include "window.h"

ConsoleRing console_ring;
HWND console_window;
int console_visible;

namespace {
const int console_x = 640;
const int console_y = 100;
LOGFONTA console_font;

// A caption without a system menu, so without a close button.
const DWORD console_style = WS_VISIBLE | WS_CAPTION;

void next_line(void) {
  console_ring.current_line = (console_ring.current_line + 1) % CONSOLE_LINES;
  console_ring.write_column = 0;
  console_ring.lines[console_ring.current_line][0] = 0;
}

void set_check_mark(UINT state) {
  MENUITEMINFOA info = {};
  info.cbSize = sizeof info;
  info.fMask = MIIM_STATE;
  info.fState = state;
  SetMenuItemInfoA(GetMenu(main_window), MENU_CONSOLE, FALSE, &info);
  DrawMenuBar(main_window);
}

void paint(void) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(console_window, &ps);
  HFONT font = system_create_font(&console_font);
  HGDIOBJ kept = SelectObject(dc, font);
  PatBlt(dc, 0, 0, 568, 358, BLACKNESS);
  for (int r = 0; r < CONSOLE_LINES; r++) {  // the oldest line at the top
    const char *line = console_ring.lines[(console_ring.current_line + 1 + r) % CONSOLE_LINES];
    int n = 0;
    while (line[n]) n++;
    system_text_out(dc, 4, 4 + 14 * r, line, n);
  }
  SelectObject(dc, kept);
  DeleteObject(font);
  EndPaint(console_window, &ps);
}

}  // namespace

int console_write(const char *text) {
  if (console_window) InvalidateRect(console_window, nullptr, FALSE);
  char *line = console_ring.lines[console_ring.current_line];
  for (const char *p = text; *p; p++) {
    if (*p == '\n') {
      // The line ends here; whatever follows the first newline of a call is not kept.
      line[console_ring.write_column] = 0;
      next_line();
      return 0;
    }
    line[console_ring.write_column++] = *p;
    if (console_ring.write_column == CONSOLE_COLUMNS) {
      line[CONSOLE_COLUMNS] = 0;
      next_line();
      line = console_ring.lines[console_ring.current_line];
    }
  }
  line[console_ring.write_column] = 0;  // the line stays open for the next call
  return 0;
}

int console_printf(const char *format, ...) {
  char text[4096];  // longer output is cut, and the area always ends with a zero byte
  va_list args;
  va_start(args, format);
  vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return console_write(text);
}

int console_puts(const char *text) { return console_printf("%s\n", text); }

void console_open(void) {
  if (console_window) return;  // already open: one console window at a time
  RECT outer;
  SetRect(&outer, 0, 0, 568, 358);
  AdjustWindowRectEx(&outer, console_style, FALSE, 0);
  HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(main_window, GWLP_HINSTANCE));
  console_window = system_create_window(0, "PictoraConsoleClass", "Pictora Console", console_style,
                                        console_x, console_y, outer.right - outer.left,
                                        outer.bottom - outer.top, main_window, nullptr, instance);
  if (!console_window) return;  // no check mark; the next menu choice tries again
  set_check_mark(MFS_CHECKED);
  console_visible = 1;
  HDC dc = GetDC(console_window);  // CS_OWNDC: these settings hold for every paint
  SetTextColor(dc, RGB(255, 255, 255));
  SetBkMode(dc, TRANSPARENT);
  console_font = LOGFONTA{};
  console_font.lfCharSet = SHIFTJIS_CHARSET;
  console_font.lfPitchAndFamily = FIXED_PITCH;
  console_font.lfHeight = 14;
}

void console_close(void) {
  SendMessageA(console_window, WM_CLOSE, 0, 0);  // the default procedure destroys it
  console_window = nullptr;
  set_check_mark(0);
  console_visible = 0;
}

LRESULT CALLBACK console_window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message != WM_PAINT) return system_default_procedure(hwnd, message, wparam, lparam);
  paint();
  return 0;
}
