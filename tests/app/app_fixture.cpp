// The front end's test fixture: the runtime started once through WinMain, the program's start
// repeated per test, the console recorded, pixels of the shown buffer read back.
#include "app_fixture.h"

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "scratch_dir.h"
#include "test_platform.h"

std::vector<std::string> console_lines;
bool console_echo_to_stderr = false;

// The front end's calls of console_printf reach wrapped_console_printf first: the link wraps
// the function's (C++) symbol with -Wl,--wrap, and these two names are the linker's for it.
int real_console_printf(const char *format, ...) __asm__("__real__Z14console_printfPKcz");
int wrapped_console_printf(const char *format, ...) __asm__("__wrap__Z14console_printfPKcz");
int wrapped_console_printf(const char *format, ...) {
  char text[4096];
  va_list args;
  va_start(args, format);
  vsnprintf(text, sizeof text, format, args);
  va_end(args);
  console_lines.push_back(text);
  if (console_echo_to_stderr) fputs(text, stderr);
  return real_console_printf("%s", text);
}

const char *const solution =
    "863415279174392586952876134487523691396184725215967348641239857729658413538741962";
const char *const stuck_problem =
    "860015279170092586952876134487523691396104725215960348641239057729658413538741962";
const char *const stuck_end =
    "860015279170092586952876134487523691396184725215967348641239857729658413538741962";

COLORREF shown_pixel(int x, int y) { return GetPixel(canvas.buffer_dc[canvas.shown_index], x, y); }

std::vector<COLORREF> shown_canvas() {
  std::vector<COLORREF> pixels;
  for (int y = 0; y < canvas.height; y++)
    for (int x = 0; x < canvas.width; x++) pixels.push_back(shown_pixel(x, y));
  return pixels;
}

std::vector<COLORREF> text_alone(int x, int bottom, const char *text, COLORREF color) {
  flip_buffers();  // a black drawing buffer
  set_color(GetRValue(color), GetGValue(color), GetBValue(color));
  buffer_text(x, bottom, text);
  flip_buffers();
  return shown_canvas();
}

void put_board(const char *digits) {
  clear_board();
  for (int i = 0; i < 81; i++) {
    int d = digits[i] - '0';
    set_digit(i % 9, i / 9, d);
    set_origin(i % 9, i / 9, d != 0 ? ORIGIN_GIVEN : ORIGIN_NONE);
  }
}

void put_clipboard(const char *text) {
  ASSERT_TRUE(OpenClipboard(main_window));
  EmptyClipboard();
  size_t n = strlen(text) + 1;
  HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, n);
  ASSERT_NE(data, nullptr);
  memcpy(GlobalLock(data), text, n);
  GlobalUnlock(data);
  EXPECT_NE(SetClipboardData(CF_TEXT, data), nullptr);
  CloseClipboard();
}

std::string board_digits() {
  std::string s;
  for (int y = 0; y < 9; y++)
    for (int x = 0; x < 9; x++) s += static_cast<char>('0' + get_digit(x, y));
  return s;
}

void write_file(const char *name, const char *text) {
  FILE *f = fopen(name, "w");
  ASSERT_NE(f, nullptr);
  fputs(text, f);
  fclose(f);
}

void AppTest::SetUp() {
  char here[4096];
  ASSERT_NE(getcwd(here, sizeof here), nullptr);
  previous_folder_ = here;
  folder_ = make_scratch_dir("app_test");
  ASSERT_FALSE(folder_.empty());
  ASSERT_EQ(chdir(folder_.c_str()), 0);
  // The front end's state as the program starts with it, whatever the test before left: the
  // buttons, the automatic run and its timer, the status line.
  static const Button *const at_start = [] {
    static Button copy[BUTTON_COUNT];
    for (int i = 0; i < BUTTON_COUNT; i++) copy[i] = buttons[i];
    return copy;
  }();
  for (int i = 0; i < BUTTON_COUNT; i++) buttons[i] = at_start[i];
  auto_running = 0;
  set_timer(nullptr, 0);
  status_message = nullptr;
  // As main does, before its event loop.
  set_canvas_size(600, 400);
  set_font_size(16);
  use_problem_file("problem.txt");
  reset_cursor();
  initialize();
  render_screen();
  set_mouse_down_handler(on_mouse_down);
  set_key_press_handler(on_key_press);
  console_lines.clear();
}

void AppTest::TearDown() {
  ASSERT_EQ(chdir(previous_folder_.c_str()), 0);
  remove_tree(folder_);
}

void AppTest::run_passes(int passes) {
  // With quit requested each run_event_loop is one pass that returns before it pumps; the
  // wait pumps (input is recorded, paints are made) and sleeps in its place.
  quit_event_loop();
  for (int i = 0; i < passes; i++) {
    wait_ms(1);
    run_event_loop();
  }
  wait_ms(1);
}
