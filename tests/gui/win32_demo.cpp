// A small program on the Win32 subset that the end-to-end tests drive under Xvfb: a window
// like the runtime's main window (600x400 client area, the two-item menu, a CS_OWNDC device
// context painted from an off-screen buffer with BitBlt, the close question) and an owned
// window like its console. It prints one line per message it receives, so the driver can wait
// for what arrived, and writes the window's pixels as a PPM file after each paint.
//
//   win32_demo [--ppm FILE] [--linger] [--since NANOSECONDS]
// --linger: after WM_QUIT go on pumping until standard input ends, so the driver can look at
// the screen after the windows were destroyed. --since: the CLOCK_REALTIME instant the driver
// started it; the demo prints how long it took until its first frame was pumped to the screen.
#include <windows.h>

#include <poll.h>
#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

namespace {

const UINT ID_QUIT = 0, ID_CONSOLE = 2, ID_MARK = 3;
const int canvas_width = 600, canvas_height = 400;
const DWORD main_style = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

HWND main_window, console_window;
HMENU menu_bar;
HDC window_dc, buffer_dc;
HBITMAP buffer_bitmap;
int frame_number;  // which pattern the buffer holds; 'D' draws the next
const char *ppm_path;
long long started_ns = -1;
int first_frame_pending = 1;
int painted;  // WM_PAINT came at least once

void say(const char *format, ...) __attribute__((format(printf, 1, 2)));
void say(const char *format, ...) {
  va_list args;
  va_start(args, format);
  vprintf(format, args);
  va_end(args);
  putchar('\n');
  fflush(stdout);
}

// A pattern in which every pixel tells its position and the frame: a misplaced, scaled or
// stale pixel never matches.
void draw_pattern(int n) {
  for (int y = 0; y < canvas_height; ++y)
    for (int x = 0; x < canvas_width; ++x)
      SetPixel(buffer_dc, x, y,
               RGB((x + 97 * n) & 0xFF, (y + 31 * n) & 0xFF,
                   ((x >> 8) << 6) ^ (y >> 8) ^ (x * y) ^ (n << 7)));
  // A one-pixel frame in a colour of its own marks the edges of the client area.
  for (int x = 0; x < canvas_width; ++x) {
    SetPixel(buffer_dc, x, 0, RGB(255, 0, 255));
    SetPixel(buffer_dc, x, canvas_height - 1, RGB(255, 0, 255));
  }
  for (int y = 0; y < canvas_height; ++y) {
    SetPixel(buffer_dc, 0, y, RGB(255, 0, 255));
    SetPixel(buffer_dc, canvas_width - 1, y, RGB(255, 0, 255));
  }
}

void write_ppm(void) {
  if (ppm_path == nullptr) return;
  char tmp[4096];
  snprintf(tmp, sizeof tmp, "%s.tmp", ppm_path);
  FILE *f = fopen(tmp, "wb");
  if (f == nullptr) return;
  fprintf(f, "P6\n%d %d\n255\n", canvas_width, canvas_height);
  for (int y = 0; y < canvas_height; ++y)
    for (int x = 0; x < canvas_width; ++x) {
      COLORREF c = GetPixel(window_dc, x, y);
      unsigned char rgb[3] = {GetRValue(c), GetGValue(c), GetBValue(c)};
      fwrite(rgb, 1, 3, f);
    }
  fclose(f);
  rename(tmp, ppm_path);  // the driver never reads half a file
}

void set_console_check(UINT state) {
  MENUITEMINFOA info;
  memset(&info, 0, sizeof info);
  info.cbSize = sizeof info;
  info.fMask = MIIM_STATE;
  info.fState = state;
  SetMenuItemInfoA(menu_bar, ID_CONSOLE, FALSE, &info);
  DrawMenuBar(main_window);
}

void toggle_console(void) {
  if (console_window != nullptr) {
    SendMessageA(console_window, WM_CLOSE, 0, 0);
    console_window = nullptr;
    set_console_check(0);
    return;
  }
  RECT r;
  SetRect(&r, 0, 0, 568, 358);
  AdjustWindowRectEx(&r, WS_VISIBLE | WS_CAPTION, FALSE, 0);
  console_window =
      CreateWindowExA(0, "DemoConsoleClass", "コンソール", WS_VISIBLE | WS_CAPTION, 640, 100,
                      r.right - r.left, r.bottom - r.top, main_window, nullptr, nullptr, nullptr);
  if (console_window != nullptr) set_console_check(MFS_CHECKED);
}

LRESULT CALLBACK main_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      BitBlt(window_dc, 0, 0, canvas_width, canvas_height, buffer_dc, 0, 0, SRCCOPY);
      EndPaint(hwnd, &ps);
      painted = 1;
      write_ppm();
      say("main painted %d", frame_number);
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: {
      static const char *names[] = {"WM_LBUTTONDOWN", "WM_LBUTTONUP", "",
                                    "WM_RBUTTONDOWN", "WM_RBUTTONUP", "",
                                    "WM_MBUTTONDOWN", "WM_MBUTTONUP"};
      say("main %s %d %d", names[msg - WM_LBUTTONDOWN], static_cast<short>(LOWORD(lparam)),
          static_cast<short>(HIWORD(lparam)));
      return 0;
    }
    case WM_KEYDOWN:
    case WM_KEYUP:
      say("main %s 0x%02X", msg == WM_KEYDOWN ? "WM_KEYDOWN" : "WM_KEYUP",
          static_cast<unsigned>(wparam));
      if (msg == WM_KEYDOWN && wparam == 'D') {
        draw_pattern(++frame_number);
        InvalidateRect(hwnd, nullptr, FALSE);
      } else if (msg == WM_KEYDOWN && wparam == 'O') {
        say("MessageBoxA %d",
            MessageBoxA(hwnd, "お知らせです。", "情報", MB_OK | MB_ICONINFORMATION));
      }
      return 0;
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
      say("main %s 0x%02X", msg == WM_SYSKEYDOWN ? "WM_SYSKEYDOWN" : "WM_SYSKEYUP",
          static_cast<unsigned>(wparam));
      return 0;
    case WM_COMMAND:
      say("main WM_COMMAND %u %ld", static_cast<unsigned>(LOWORD(wparam)),
          static_cast<long>(lparam));
      if (lparam != 0) return 0;
      if (LOWORD(wparam) == ID_QUIT) SendMessageA(hwnd, WM_CLOSE, 0, 0);
      if (LOWORD(wparam) == ID_CONSOLE) toggle_console();
      return 0;  // ID_MARK: nothing, its check mark stays as it is
    case WM_CLOSE: {
      say("main WM_CLOSE");
      int answer =
          MessageBoxA(hwnd, "プログラムを終了しますか？", "確認", MB_YESNO | MB_ICONQUESTION);
      say("MessageBoxA %d", answer);
      if (answer == IDNO) return 0;
      break;
    }
    case WM_DESTROY:
      say("main WM_DESTROY");
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcA(hwnd, msg, wparam, lparam);
}

LRESULT CALLBACK console_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      PatBlt(dc, 0, 0, 568, 358, BLACKNESS);
      EndPaint(hwnd, &ps);
      say("console painted");
      return 0;
    }
    case WM_KEYDOWN:
      say("console WM_KEYDOWN 0x%02X", static_cast<unsigned>(wparam));
      return 0;
    case WM_CLOSE:
      say("console WM_CLOSE");
      break;
    case WM_DESTROY:
      say("console WM_DESTROY");
      if (hwnd == console_window) console_window = nullptr;
      return 0;
  }
  return DefWindowProcA(hwnd, msg, wparam, lparam);
}

int register_class(const char *name, WNDPROC proc) {
  WNDCLASSEXA wc;
  memset(&wc, 0, sizeof wc);
  wc.cbSize = sizeof wc;
  wc.style = CS_OWNDC;
  wc.lpfnWndProc = proc;
  wc.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(COLOR_WINDOW + 1));
  wc.lpszClassName = name;
  return RegisterClassExA(&wc) != 0;
}

long long now_ns(void) {
  struct timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

// Pumps every waiting message; 0 once WM_QUIT came.
int pump_messages(void) {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) return 0;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return 1;
}

int stdin_ended(void) {
  struct pollfd p = {0, POLLIN, 0};
  if (poll(&p, 1, 0) <= 0) return 0;
  char buf[256];
  return read(0, buf, sizeof buf) <= 0;
}

}  // namespace

int main(int argc, char **argv) {
  int linger = 0;
  for (int i = 1; i < argc; ++i) {
    if (strcmp(argv[i], "--ppm") == 0 && i + 1 < argc)
      ppm_path = argv[++i];
    else if (strcmp(argv[i], "--linger") == 0)
      linger = 1;
    else if (strcmp(argv[i], "--since") == 0 && i + 1 < argc)
      started_ns = atoll(argv[++i]);
  }
  if (!register_class("DemoMainClass", main_proc) ||
      !register_class("DemoConsoleClass", console_proc))
    return 2;
  // Outer size as the runtime computes it: the canvas plus SM_CYSIZE, framed without the menu,
  // whose bar then takes its rows out of the client area.
  RECT r;
  SetRect(&r, 0, 0, canvas_width, canvas_height + GetSystemMetrics(SM_CYSIZE));
  AdjustWindowRect(&r, main_style, FALSE);
  main_window =
      CreateWindowExA(WS_EX_APPWINDOW, "DemoMainClass", "デモ窓", main_style, 100, 100,
                      r.right - r.left, r.bottom - r.top, nullptr, nullptr, nullptr, nullptr);
  if (main_window == nullptr) return 2;
  menu_bar = CreateMenu();
  HMENU view = CreatePopupMenu();
  AppendMenuA(menu_bar, MF_STRING, ID_QUIT, "終了(&Q)");
  AppendMenuA(menu_bar, MF_POPUP, reinterpret_cast<UINT_PTR>(view), "表示(&V)");
  AppendMenuA(view, MF_STRING, ID_CONSOLE, "コンソール(&C)");
  AppendMenuA(view, MF_STRING | MF_CHECKED, ID_MARK, "印(&M)");
  SetMenu(main_window, menu_bar);

  window_dc = GetDC(main_window);
  buffer_dc = CreateCompatibleDC(window_dc);
  buffer_bitmap = CreateCompatibleBitmap(window_dc, canvas_width, canvas_height);
  SelectObject(buffer_dc, buffer_bitmap);
  draw_pattern(0);
  ShowWindow(main_window, SW_SHOW);
  UpdateWindow(main_window);

  RECT client, outer;
  GetClientRect(main_window, &client);
  GetWindowRect(main_window, &outer);
  say("ready client %d %d window %d %d", static_cast<int>(client.right),
      static_cast<int>(client.bottom), static_cast<int>(outer.left), static_cast<int>(outer.top));

  for (;;) {
    int painted_before = painted;
    if (!pump_messages()) break;
    if (first_frame_pending && painted_before && started_ns >= 0) {
      // A pump after the first paint: the backend has drawn the frame and handed it to X.
      first_frame_pending = 0;
      say("first-frame-ms %.1f", (now_ns() - started_ns) / 1e6);
    }
    Sleep(1);
  }
  say("quit");
  while (linger && !stdin_ended()) {
    pump_messages();
    Sleep(1);
  }
  DeleteDC(buffer_dc);
  DeleteObject(buffer_bitmap);
  return 0;
}
