// The main window and the canvas: WinMain's start-up, the main window's procedure (painting,
// the close question, destruction, menu commands) and the canvas operations over the two
// off-screen buffers, whose state the drawing keeps (canvas.h).
#include <stdlib.h>

#include <windows.h>

#include "canvas.h"
#include "console.h"
#include "draw_internal.h"
#include "events.h"
#include "pictora.h"
#include "system_text.h"
#include "window.h"

HWND main_window;

namespace {

// A caption with the system menu and a minimise box: no sizing border, no maximise box.
const DWORD main_window_style = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

// The largest side of the canvas: more than any screen shows, and small enough that each of the
// canvas's surfaces (two buffers, the window's) stays within 256 MB and that no sum of the
// window's edges and sizes comes near the end of the int range.
const int canvas_side_limit = 8192;

int canvas_side(int pixels) {
  if (pixels < 0) return 0;
  return pixels > canvas_side_limit ? canvas_side_limit : pixels;
}

// Both classes share every field but the procedure and the name.
ATOM register_window_class(HINSTANCE instance, WNDPROC procedure, const char *name) {
  WNDCLASSEXA wc = {};
  wc.cbSize = sizeof wc;
  wc.style = CS_OWNDC;
  wc.lpfnWndProc = procedure;
  wc.hInstance = instance;
  wc.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
#ifdef _WIN32
  // The program's own icon where it has one, as its resource 1.
  if (HICON own = LoadIconA(instance, MAKEINTRESOURCEA(1))) wc.hIcon = own;
#endif
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<intptr_t>(COLOR_WINDOW + 1));
  wc.lpszClassName = name;
  return system_register_class(&wc);
}

void build_menu(void) {
  HMENU bar = CreateMenu();
  HMENU view = CreatePopupMenu();
  system_append_menu(bar, MF_STRING, MENU_QUIT, "終了(&Q)");
  system_append_menu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(view), "表示(&V)");
  system_append_menu(view, MF_STRING, MENU_CONSOLE, "コンソール(&C)");
  SetMenu(main_window, bar);
}

// The application's check item, once add_check_menu has made it.
int check_item_added;
int check_item_checked;

void set_check_item(int checked) {
  check_item_checked = checked;
  MENUITEMINFOA info = {};
  info.cbSize = sizeof info;
  info.fMask = MIIM_STATE;
  info.fState = checked ? MFS_CHECKED : MFS_UNCHECKED;
  SetMenuItemInfoA(GetMenu(main_window), MENU_CHECK_ITEM, FALSE, &info);
  DrawMenuBar(main_window);
}

// The application's command menus and items (add_menu, add_menu_item), and whether the menu
// bar shows them all yet.
const int max_application_menus = 16;
const int max_application_items = 128;
HMENU application_menus[max_application_menus];
int application_menu_count;
struct ApplicationItem {
  MenuItemHandler handler;
  int command;
};
ApplicationItem application_items[max_application_items];
int application_item_count;
int menus_added_unshown;

void paint(void) {
  PAINTSTRUCT ps;
  BeginPaint(main_window, &ps);
  // The paint that UpdateWindow makes at start comes before the buffers exist.
  HDC shown = canvas.buffer_dc[canvas.shown_index];
  if (shown) BitBlt(window_dc, 0, 0, canvas.width, canvas.height, shown, 0, 0, SRCCOPY);
  EndPaint(main_window, &ps);
}

LRESULT close_after_question(HWND hwnd, WPARAM wparam, LPARAM lparam) {
  int answer = system_message_box(main_window, "プログラムを終了しますか？", "確認",
                                  MB_YESNO | MB_ICONQUESTION);
  if (answer == IDNO) return 0;
  return system_default_procedure(hwnd, WM_CLOSE, wparam, lparam);
}

void release_canvas(void) {
  PostQuitMessage(0);
  free_pixmaps();
  for (int i = 0; i < 2; i++) {
    DeleteDC(canvas.buffer_dc[i]);
    DeleteObject(canvas.buffer_bitmap[i]);
    // Forgotten, so that nothing paints from or deletes them again.
    canvas.buffer_dc[i] = nullptr;
    canvas.buffer_bitmap[i] = nullptr;
  }
  ReleaseDC(main_window, window_dc);
}

void menu_command(WPARAM wparam, LPARAM lparam) {
  if (lparam != 0) return;  // a control's notification, not a menu choice
  switch (LOWORD(wparam)) {
    case MENU_QUIT:
      SendMessageA(main_window, WM_CLOSE, 0, 0);  // the same question as the close button
      break;
    case MENU_CONSOLE:
      if (console_visible == 1) {
        console_close();
      } else {
        console_open();
      }
      break;
    case MENU_CHECK_ITEM:
      if (!check_item_added) break;
      set_check_item(check_item_checked ? 0 : -1);
      record_check_item(check_item_checked);  // the handler runs from the event loop
      break;
    default: {
      int item = LOWORD(wparam) - MENU_FIRST_ITEM;
      if (item < 0 || item >= application_item_count) break;
      record_menu_item(application_items[item].handler, application_items[item].command);
      break;
    }
  }
}

}  // namespace

LRESULT CALLBACK main_window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_PAINT:
      paint();
      return 0;
    case WM_CLOSE:
      return close_after_question(hwnd, wparam, lparam);
    case WM_DESTROY:
      release_canvas();
      return 0;
    case WM_COMMAND:
      menu_command(wparam, lparam);
      return 0;
    default:
      if (record_input(message, wparam, lparam)) return 0;
      return system_default_procedure(hwnd, message, wparam, lparam);
  }
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR command_line_text, int) {
  adopt_command_line(command_line_text);
  run_start_handler();  // --help and the like, before any window
  if (!register_window_class(instance, main_window_proc, "PictoraWin32Class")) return 0;
  main_window = system_create_window(WS_EX_APPWINDOW, "PictoraWin32Class", main_window_title(),
                                     main_window_style, 100, 100, canvas.width, canvas.height,
                                     nullptr, nullptr, instance);
  if (!main_window) return 0;
  if (!register_window_class(instance, console_window_proc, "PictoraConsoleClass")) return 0;
  build_menu();
  ShowWindow(main_window, SW_SHOW);
  UpdateWindow(main_window);
  window_dc = GetDC(main_window);
  set_canvas_size(600, 600);
  count_colors();
  build_key_map();

  char path[MAX_PATH] = {0};
  GetModuleFileNameA(nullptr, path, sizeof path);
  path_to_slashes(path);
  // The program's own path first, then its arguments as they came.
  int given;
  char **given_argv;
  command_line(&given, &given_argv);
  int argc = given > 1 ? given : 1;
  char **argv = static_cast<char **>(calloc(static_cast<size_t>(argc) + 1, sizeof(char *)));
  if (!argv) return 0;
  argv[0] = path;
  for (int i = 1; i < argc; i++) argv[i] = given_argv[i];
  pictora_main(argc, argv);
  free(argv);
  return 0;
}

int set_canvas_size(int width, int height) {
  width = canvas_side(width);
  height = canvas_side(height);
  canvas.width = width;
  canvas.height = height;

  RECT now;
  GetWindowRect(main_window, &now);
  // The menu bar takes its row out of this rectangle's client area; SM_CYSIZE makes up for it.
  RECT outer;
  SetRect(&outer, 0, 0, width, height + GetSystemMetrics(SM_CYSIZE));
  AdjustWindowRect(&outer, main_window_style, FALSE);
  int outer_width = outer.right - outer.left;
  int outer_height = outer.bottom - outer.top;
  MoveWindow(main_window, now.left, now.top, outer_width, outer_height, TRUE);
  // SM_CYSIZE is only about the menu bar's height (some systems draw the bar a pixel or more
  // higher, or none is attached): the client area is measured and the window grown or shrunk
  // once by what it lacks, so that no row or column of the canvas is hidden.
  RECT client;
  GetClientRect(main_window, &client);
  int missing_width = width - (client.right - client.left);
  int missing_height = height - (client.bottom - client.top);
  if (missing_width != 0 || missing_height != 0)
    MoveWindow(main_window, now.left, now.top, outer_width + missing_width,
               outer_height + missing_height, TRUE);

  for (int i = 0; i < 2; i++) {
    if (canvas.buffer_bitmap[i]) {
      DeleteDC(canvas.buffer_dc[i]);
      DeleteObject(canvas.buffer_bitmap[i]);
    }
    canvas.buffer_dc[i] = CreateCompatibleDC(window_dc);
    canvas.buffer_bitmap[i] = CreateCompatibleBitmap(window_dc, width, height);  // starts black
    SelectObject(canvas.buffer_dc[i], canvas.buffer_bitmap[i]);
  }
  canvas.drawing_index = 0;
  canvas.shown_index = 1;

  HGDIOBJ null_brush = GetStockObject(NULL_BRUSH);
  for (int i = 0; i < 2; i++) SetBkMode(canvas.buffer_dc[i], TRANSPARENT);
  SelectObject(window_dc, null_brush);
  for (int i = 0; i < 2; i++) SelectObject(canvas.buffer_dc[i], null_brush);
  SetBkMode(window_dc, TRANSPARENT);
  for (int i = 0; i < 2; i++) SetBkMode(canvas.buffer_dc[i], TRANSPARENT);

  canvas_font = LOGFONTA{};
  canvas_font.lfCharSet = SHIFTJIS_CHARSET;
  canvas_font.lfPitchAndFamily = FIXED_PITCH;
  set_font_size(16);
  set_color(255, 255, 255);
  clear_screen();
  return 0;
}

int flip_buffers(void) {
  canvas.shown_index = canvas.drawing_index;
  canvas.drawing_index = 1 - canvas.shown_index;
  PatBlt(canvas.buffer_dc[canvas.drawing_index], 0, 0, canvas.width, canvas.height, BLACKNESS);
  InvalidateRect(main_window, nullptr, FALSE);
  return 0;
}

int clear_screen(void) {
  PatBlt(window_dc, 0, 0, canvas.width, canvas.height, BLACKNESS);
  PatBlt(canvas.buffer_dc[canvas.shown_index], 0, 0, canvas.width, canvas.height, BLACKNESS);
  return 0;
}

int set_font_size(int height) {
  canvas.font_height = height;
  canvas_font.lfHeight = height;
  return 0;
}

int add_check_menu(const char *title, const char *label, CheckItemHandler handler) {
  HMENU bar = GetMenu(main_window);
  if (check_item_added || !bar) return -1;
  HMENU popup = CreatePopupMenu();
  if (!popup) return -1;
  if (!system_append_menu(popup, MF_STRING, MENU_CHECK_ITEM, label) ||
      !system_append_menu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), title)) {
    DestroyMenu(popup);
    return -1;
  }
  check_item_added = 1;
  check_item_checked = 0;
  set_check_item_handler(handler);
  DrawMenuBar(main_window);
  return 0;
}

int check_menu_state(void) { return check_item_checked ? -1 : 0; }

int add_menu(int parent, const char *title) {
  HMENU into = parent == -1 ? GetMenu(main_window) : nullptr;
  if (parent >= 0 && parent < application_menu_count) into = application_menus[parent];
  if (!into || application_menu_count == max_application_menus) return -1;
  HMENU popup = CreatePopupMenu();
  if (!popup) return -1;
  if (!system_append_menu(into, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), title)) {
    DestroyMenu(popup);
    return -1;
  }
  application_menus[application_menu_count] = popup;
  menus_added_unshown = 1;
  return application_menu_count++;
}

int add_menu_item(int menu, const char *label, MenuItemHandler handler, int command) {
  if (menu < 0 || menu >= application_menu_count || application_item_count == max_application_items)
    return -1;
  UINT id = static_cast<UINT>(MENU_FIRST_ITEM + application_item_count);
  if (!system_append_menu(application_menus[menu], MF_STRING, id, label)) return -1;
  application_items[application_item_count++] = ApplicationItem{handler, command};
  menus_added_unshown = 1;
  return 0;
}

void show_added_menus(void) {
  if (!menus_added_unshown) return;
  menus_added_unshown = 0;
  DrawMenuBar(main_window);
}
