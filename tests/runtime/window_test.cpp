// The main window and the canvas: the start-up as main sees it, the canvas rules of
// set_canvas_size, clear_screen and flip_buffers, the close question from the caption and from
// the menu, and the menu commands that do nothing.
#include <limits.h>
#include <string.h>

#include "runtime_test_support.h"

#include "canvas.h"
#include "console.h"
#include "draw_internal.h"
#include "pictora.h"
#include "window.h"

namespace {

const COLORREF black = RGB(0, 0, 0);
const COLORREF white = RGB(255, 255, 255);
const COLORREF red = RGB(255, 0, 0);

std::string menu_text(HMENU menu, UINT position, UINT *id, UINT *state, HMENU *popup) {
  char text[64] = {0};
  MENUITEMINFOA info = {};
  info.cbSize = sizeof info;
  info.fMask = MIIM_STRING | MIIM_ID | MIIM_STATE | MIIM_SUBMENU;
  info.dwTypeData = text;
  info.cch = sizeof text;
  if (!GetMenuItemInfoA(menu, position, TRUE, &info)) return "(none)";
  *id = info.wID;
  *state = info.fState;
  *popup = info.hSubMenu;
  return text;
}

TEST(RuntimeStart, MainSeesTheWindowTheMenuAndItsPath) {
  Program program = [](int argc, char **argv) {
    EXPECT_EQ(argc, 1);
    char expected[MAX_PATH];
    GetModuleFileNameA(nullptr, expected, sizeof expected);
    for (char *c = expected; *c; c++)
      if (*c == '\\') *c = '/';
    EXPECT_STREQ(argv[0], expected);
    EXPECT_EQ(strchr(argv[0], '\\'), nullptr);
    EXPECT_EQ(argv[1], nullptr);

    ASSERT_TRUE(IsWindow(main_window));
    EXPECT_EQ(position(main_window), "100,100");
    EXPECT_EQ(client_size(main_window), "600 x 600");
    EXPECT_EQ(GetWindowLongA(main_window, GWL_STYLE) &
                  (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_THICKFRAME | WS_MAXIMIZEBOX),
              WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
    EXPECT_EQ(color_count, 77);
    EXPECT_EQ(current_color, white);
    EXPECT_EQ(canvas.font_height, 16);

    HMENU bar = GetMenu(main_window);
    UINT id = 99, state = 99;
    HMENU popup = nullptr;
    EXPECT_EQ(menu_text(bar, 0, &id, &state, &popup), "終了(&Q)");
    EXPECT_EQ(id, static_cast<UINT>(MENU_QUIT));
    EXPECT_EQ(menu_text(bar, 1, &id, &state, &popup), "表示(&V)");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(menu_text(popup, 0, &id, &state, &popup), "コンソール(&C)");
    EXPECT_EQ(id, static_cast<UINT>(MENU_CONSOLE));
    EXPECT_EQ(state & MFS_CHECKED, 0u);
    EXPECT_EQ(menu_text(bar, 2, &id, &state, &popup), "(none)");
  };
  EXPECT_EQ(run_program(program), 0);
}

// Everything a second set_canvas_size resets, after a canvas on which all of it was changed.
TEST(RuntimeCanvas, SecondSizeDiscardsBothBuffersAndKeepsThePosition) {
  Program program = [](int, char **) {
    set_canvas_size(200, 100);
    MoveWindow(main_window, 250, 180, 300, 200, TRUE);  // the user moved it
    set_color(255, 0, 0);
    buffer_fill_rect(0, 0, 199, 99);
    draw_fill_rect(0, 0, 199, 99);
    flip_buffers();
    buffer_fill_rect(0, 0, 199, 99);
    set_font_size(30);
    set_color(0, 0, 255);

    set_canvas_size(320, 150);
    EXPECT_EQ(position(main_window), "250,180");
    EXPECT_EQ(client_size(main_window), "320 x 150");
    EXPECT_EQ(canvas.drawing_index, 0);
    EXPECT_EQ(canvas.shown_index, 1);
    EXPECT_EQ(canvas.width, 320);
    EXPECT_EQ(canvas.height, 150);
    EXPECT_EQ(canvas.font_height, 16);
    EXPECT_EQ(canvas_font.lfHeight, 16);
    EXPECT_EQ(canvas_font.lfCharSet, SHIFTJIS_CHARSET);
    EXPECT_EQ(canvas_font.lfPitchAndFamily, FIXED_PITCH);
    EXPECT_EQ(current_color, white);
    for (int i = 0; i < 2; i++) {
      EXPECT_EQ(buffer_pixel(i, 0, 0), black) << "buffer " << i;
      EXPECT_EQ(buffer_pixel(i, 319, 149), black) << "buffer " << i;
    }
    pump();  // a paint comes from the shown buffer: still black
    EXPECT_EQ(window_pixel(0, 0), black);
    EXPECT_EQ(window_pixel(319, 149), black);
  };
  EXPECT_EQ(run_program(program), 0);
}

// The window is sized from the system's metrics and then measured: the client area is the
// canvas's size exactly, whatever room the menu bar takes (on some systems it is a row higher
// than SM_CYSIZE; here also with the bar taken away), and the window stays where it is.
TEST(RuntimeCanvas, ClientAreaIsTheCanvasWhateverTheMenuBarTakes) {
  Program program = [](int, char **) {
    const struct { int width, height; } sizes[] = {{600, 400}, {200, 100}, {333, 257}};
    for (bool with_menu : {true, false}) {
      if (!with_menu) SetMenu(main_window, nullptr);
      for (const auto &size : sizes) {
        set_canvas_size(size.width, size.height);
        EXPECT_EQ(client_size(main_window),
                  std::to_string(size.width) + " x " + std::to_string(size.height))
            << (with_menu ? "with" : "without") << " the menu bar";
        EXPECT_EQ(position(main_window), "100,100");
      }
    }
  };
  EXPECT_EQ(run_program(program), 0);
}

// Sizes at the ends of the int range are kept within 0 ... 8192 per side: the window and both
// buffers are made at that size without an overflow on the way, the window stays where it is,
// what is drawn reaches the last pixel, and an ordinary size afterwards is made as before.
TEST(RuntimeCanvas, ExtremeSizesAreKeptWithinTheLimit) {
  struct Size {
    int width, height, made_width, made_height;
  };
  const Size sizes[] = {{INT_MAX, INT_MAX, 8192, 8192},
                        {INT_MIN, INT_MIN, 0, 0},
                        {INT_MAX, 1, 8192, 1},
                        {1, INT_MIN, 1, 0},
                        {-1, -1, 0, 0},
                        {8193, 8192, 8192, 8192}};
  for (const Size &size : sizes) {
    static Size current;
    current = size;
    Program program = [](int, char **) {
      const Size &c = current;
      EXPECT_EQ(set_canvas_size(c.width, c.height), 0);
      EXPECT_EQ(canvas.width, c.made_width);
      EXPECT_EQ(canvas.height, c.made_height);
      RECT client = {};
      GetClientRect(main_window, &client);
      if (c.made_width > 0 && c.made_height > 0) {
#ifndef _WIN32  // Windows keeps a window within the screen's reach; the buffers are whole
        EXPECT_EQ(client_size(main_window),
                  std::to_string(c.made_width) + " x " + std::to_string(c.made_height));
#endif
      } else {
        EXPECT_TRUE(client.right == client.left || client.bottom == client.top)
            << client_size(main_window);
      }
      EXPECT_EQ(position(main_window), "100,100");
      set_color(255, 0, 0);
      buffer_fill_rect(0, 0, c.made_width - 1, c.made_height - 1);
      flip_buffers();
      pump();
      if (c.made_width > 0 && c.made_height > 0) {
        EXPECT_EQ(buffer_pixel(canvas.shown_index, c.made_width - 1, c.made_height - 1), red);
        EXPECT_EQ(window_pixel(0, 0), red);
      }

      set_canvas_size(200, 100);
      EXPECT_EQ(client_size(main_window), "200 x 100");
      EXPECT_EQ(position(main_window), "100,100");
      draw_fill_rect(0, 0, 199, 99);
      EXPECT_EQ(window_pixel(199, 99), white);
    };
    EXPECT_EQ(run_program(program), 0) << size.width << " x " << size.height;
  }
}

TEST(RuntimeCanvas, ClearScreenSparesTheDrawingBuffer) {
  Program program = [](int, char **) {
    set_canvas_size(100, 100);
    set_color(255, 0, 0);
    buffer_fill_rect(10, 10, 19, 19);
    draw_fill_rect(50, 50, 59, 59);
    EXPECT_EQ(window_pixel(50, 50), red);
    clear_screen();
    EXPECT_EQ(window_pixel(50, 50), black);
    EXPECT_EQ(buffer_pixel(canvas.shown_index, 50, 50), black);
    EXPECT_EQ(buffer_pixel(canvas.drawing_index, 10, 10), red);
    flip_buffers();
    pump();
    EXPECT_EQ(window_pixel(10, 10), red);
    EXPECT_EQ(window_pixel(50, 50), black);
  };
  EXPECT_EQ(run_program(program), 0);
}

TEST(RuntimeCanvas, EachFlipStartsAFreshBlackBuffer) {
  Program program = [](int, char **) {
    set_canvas_size(100, 100);
    set_color(255, 0, 0);
    buffer_fill_rect(0, 0, 99, 99);
    flip_buffers();
    EXPECT_EQ(canvas.shown_index, 0);
    EXPECT_EQ(canvas.drawing_index, 1);
    pump();
    EXPECT_EQ(window_pixel(99, 99), red);
    flip_buffers();  // nothing drawn in between
    pump();
    EXPECT_EQ(window_pixel(0, 0), black);
    EXPECT_EQ(window_pixel(99, 99), black);
  };
  EXPECT_EQ(run_program(program), 0);
}

// The caption's close button and "終了(&Q)" ask the same question; No changes nothing, Yes ends
// the window and the loop, and no handler runs after the window is gone.
int presses;
int count_press(int, int, int) { return ++presses; }

struct CloseCase {
  const char *name;
  void (*request)(void);
};
void PrintTo(const CloseCase &c, std::ostream *os) { *os << c.name; }
const CloseCase close_cases[] = {
    {"caption", [] { test_request_close(main_window); }},
    {"menu", [] { PostMessageA(main_window, WM_COMMAND, MENU_QUIT, 0); }},
};

class RuntimeClose : public ::testing::TestWithParam<CloseCase> {};

void (*close_request)(void);

TEST_P(RuntimeClose, NoKeepsEverythingYesEndsTheLoop) {
  close_request = GetParam().request;
  Program program = [](int, char **) {
    set_canvas_size(100, 100);
    set_color(255, 0, 0);
    buffer_fill_rect(0, 0, 99, 99);
    flip_buffers();
    test_reset_questions();
    test_queue_answer(IDNO);
    close_request();
    pump();
    ASSERT_EQ(test_question_count(), 1);
    TestQuestion q;
    ASSERT_EQ(test_question(0, &q), 0);
    EXPECT_EQ(q.owner, main_window);
    EXPECT_STREQ(q.text, "プログラムを終了しますか？");
    EXPECT_STREQ(q.caption, "確認");
    EXPECT_EQ(q.type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
    EXPECT_TRUE(IsWindow(main_window));
    EXPECT_EQ(window_pixel(50, 50), red);
    EXPECT_EQ(canvas.shown_index, 0);

    test_queue_answer(IDYES);
    test_post_button(main_window, BUTTON_LEFT, 1, 5, 5);  // recorded, never handed out
    close_request();
    set_mouse_down_handler(count_press);
    run_event_loop();  // returns on the quit message of the destruction
    EXPECT_EQ(test_question_count(), 2);
    EXPECT_FALSE(IsWindow(main_window));
    EXPECT_EQ(canvas.buffer_dc[0], nullptr);
    EXPECT_EQ(canvas.buffer_dc[1], nullptr);
    EXPECT_EQ(presses, 0);
  };
  EXPECT_EQ(run_program(program), 0);
}

INSTANTIATE_TEST_SUITE_P(FromCaptionAndMenu, RuntimeClose, ::testing::ValuesIn(close_cases),
                         [](const ::testing::TestParamInfo<CloseCase> &info) {
                           return std::string(info.param.name);
                         });

// Other identifiers, and WM_COMMAND from a control (lParam not 0), ask nothing and open nothing.
TEST(RuntimeMenu, OtherCommandsAreIgnored) {
  Program program = [](int, char **) {
    test_reset_questions();
    test_queue_answer(IDYES);  // would close the window if anything asked
    const WPARAM ids[] = {1, 3, 100, 0xFFFF};
    for (WPARAM id : ids) PostMessageA(main_window, WM_COMMAND, id, 0);
    PostMessageA(main_window, WM_COMMAND, MENU_QUIT, 1);
    PostMessageA(main_window, WM_COMMAND, MENU_CONSOLE, 1);
    EXPECT_EQ(pump(), 0);
    EXPECT_EQ(test_question_count(), 0);
    EXPECT_TRUE(IsWindow(main_window));
    EXPECT_EQ(console_visible, 0);
    EXPECT_EQ(console_window, nullptr);
  };
  EXPECT_EQ(run_program(program), 0);
}

}  // namespace
