// The console: the ring's newline and wrap rules, the bounded formatting, and the console
// window (menu, check mark, position, style) with the pixels it paints.
#include <string.h>

#include <vector>

#include "runtime_test_support.h"

#include "canvas.h"
#include "console.h"
#include "pictora.h"
#include "window.h"

namespace {

// The ring's rows as the window shows them, the oldest first.
std::vector<std::string> rows(void) {
  // The slot after current_line is the oldest in the ring, so counting starts there and the modulo
  // carries it past the end. The last step, r = 24, lands on current_line itself: from 3 it gives
  // (3 + 1 + 24) % 25 = 3.
  std::vector<std::string> out;
  for (int r = 0; r < CONSOLE_LINES; r++)
    out.push_back(console_ring.lines[(console_ring.current_line + 1 + r) % CONSOLE_LINES]);
  return out;
}

// Rows expected at the bottom of the window (the current line last); all above are empty.
std::vector<std::string> bottom_rows(std::vector<std::string> newest) {
  // newest may hold at most CONSOLE_LINES rows; the subtraction is unsigned, so a longer list
  // would wrap to a huge size.
  std::vector<std::string> out(CONSOLE_LINES - newest.size());
  out.insert(out.end(), newest.begin(), newest.end());
  return out;
}

struct RingCase {
  const char *name;
  std::vector<std::string> writes;  // one console_write each
  std::vector<std::string> newest;
  // Bytes already in the current line once all the writes are done, which is also where the next
  // write goes on.
  int write_column;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name for a parameter
// instead of its raw bytes.
void PrintTo(const RingCase &c, std::ostream *os) { *os << c.name; }

// These stand above ring_cases because globals in one source file are initialised in order, and
// the table copies their text.
const std::string x79(79, 'x'), x80(80, 'x');

// The wrap comes with the 80th byte, not with the 81st. So 80 bytes and a newline move on twice,
// leaving an empty line between the text and the current line.
const RingCase ring_cases[] = {
    {"calls_continue_the_line", {"ab", "cd\n"}, {"abcd", ""}, 0},
    {"open_line_waits", {"ab"}, {"ab"}, 2},
    {"text_after_first_newline_is_dropped", {"a\nb\n"}, {"a", ""}, 0},
    {"81_bytes_wrap_after_80", {x80 + "y"}, {x80, "y"}, 1},
    {"80_bytes_and_newline_leave_an_empty_line", {x80 + "\n"}, {x80, "", ""}, 0},
    {"double_byte_character_is_split", {x79 + "\x82\xa0\n"}, {x79 + "\x82", "\xa0", ""}, 0},
    {"lines_before_25_leave_empty_rows_above", {"one\n", "two\n"}, {"one", "two", ""}, 0},
};

class ConsoleRingRules : public ::testing::TestWithParam<RingCase> {};

// The program lambda captures nothing, so the test hands it the parameter through this pointer,
// set before run_program.
const RingCase *ring_case;

TEST_P(ConsoleRingRules, RowsComeOutAsExpected) {
  ring_case = &GetParam();
  Program program = [](int, char **) {
    for (const std::string &w : ring_case->writes) EXPECT_EQ(console_write(w.c_str()), 0);
    EXPECT_EQ(rows(), bottom_rows(ring_case->newest));
    EXPECT_EQ(console_ring.write_column, ring_case->write_column);
  };
  EXPECT_EQ(run_program(program), 0);
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ConsoleRingRules, ::testing::ValuesIn(ring_cases),
                         [](const ::testing::TestParamInfo<RingCase> &info) {
                           return std::string(info.param.name);
                         });

TEST(ConsoleRing, KeepsTheLast25Lines) {
  Program program = [](int, char **) {
    for (int i = 0; i < 30; i++) console_printf("line %d\n", i);
    std::vector<std::string> expected;
    for (int i = 6; i < 30; i++) expected.push_back("line " + std::to_string(i));
    expected.push_back("");
    EXPECT_EQ(rows(), expected);
  };
  EXPECT_EQ(run_program(program), 0);
}

// Formatting is cut at 4095 bytes and a zero byte: 51 full lines and 15 bytes.
TEST(ConsoleRing, LongFormattedTextIsCut) {
  Program program = [](int, char **) {
    std::string big(5000, 'z');
    EXPECT_EQ(console_printf("%s", big.c_str()), 0);
    EXPECT_EQ(console_ring.write_column, 4095 % 80);
    EXPECT_EQ(rows().back(), std::string(4095 % 80, 'z'));
    EXPECT_EQ(rows()[CONSOLE_LINES - 2], std::string(80, 'z'));
    // console_puts continues the open line at column 15 and then ends it, so the joined text moves
    // up to the second row from the bottom.
    console_puts(" end");
    EXPECT_EQ(rows()[CONSOLE_LINES - 2], std::string(15, 'z') + " end");
    EXPECT_EQ(rows().back(), "");
  };
  EXPECT_EQ(run_program(program), 0);
}

UINT console_item_state(void) {
  MENUITEMINFOA info = {};
  info.cbSize = sizeof info;
  info.fMask = MIIM_STATE;
  // FALSE makes the lookup go by command identifier, not by position in the menu bar.
  GetMenuItemInfoA(GetMenu(main_window), MENU_CONSOLE, FALSE, &info);
  return info.fState;
}

// Each call toggles the console. PostMessageA only queues the command, so console_window changes
// during the pump.
void choose_console_item(void) {
  PostMessageA(main_window, WM_COMMAND, MENU_CONSOLE, 0);
  pump();
}

// The console's client area, compared pixel by pixel with the rows drawn the way the console
// promises: black, each row at (4, 4 + 14 r) in white 14-pixel fixed-pitch text.
void expect_console_shows(const std::vector<std::string> &expected) {
  HDC dc = CreateCompatibleDC(window_dc);
  HBITMAP bitmap = CreateCompatibleBitmap(window_dc, 568, 358);
  SelectObject(dc, bitmap);
  // A new bitmap's contents are undefined, so it is blackened first. Its height fits the rows
  // exactly: 4 + 25 * 14 + 4 = 358.
  PatBlt(dc, 0, 0, 568, 358, BLACKNESS);
  SetTextColor(dc, RGB(255, 255, 255));
  SetBkMode(dc, TRANSPARENT);
  LOGFONTA lf = {};
  lf.lfHeight = 14;
  lf.lfCharSet = SHIFTJIS_CHARSET;
  lf.lfPitchAndFamily = FIXED_PITCH;
  HFONT font = CreateFontIndirectA(&lf);
  HGDIOBJ kept = SelectObject(dc, font);
  // Counts expected pixels that are not black. Without it, text that failed to draw on both sides
  // would compare as equal.
  int lit = 0;
  for (int r = 0; r < CONSOLE_LINES; r++)
    TextOutA(dc, 4, 4 + 14 * r, expected[r].c_str(), static_cast<int>(expected[r].size()));
  int wrong = 0;
  for (int y = 0; y < 358; y++) {
    for (int x = 0; x < 568; x++) {
      COLORREF want = GetPixel(dc, x, y);
      COLORREF got = test_window_pixel(console_window, x, y);
      if (want != 0) lit++;
      // wrong goes up only for a differing pixel, because && skips it otherwise; the first one is
      // reported in detail and the rest are just counted.
      if (got != want && wrong++ == 0)
        ADD_FAILURE() << "first wrong pixel (" << x << ", " << y << "): " << std::hex << got
                      << " instead of " << want;
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_GT(lit, 0) << "the expected text drew nothing";
  // GDI objects must not be deleted while selected: the old font goes back in before the font is
  // deleted, and the DC goes before its bitmap.
  SelectObject(dc, kept);
  DeleteObject(font);
  DeleteDC(dc);
  DeleteObject(bitmap);
}

TEST(ConsoleWindow, MenuOpensItWithTheTextSoFarAndClosesIt) {
  Program program = [](int, char **) {
    console_printf("written while closed\n");
    // No newline here, so the later " and more" has to join this row.
    console_printf("WWWWWWWW");
    choose_console_item();
    ASSERT_NE(console_window, nullptr);
    EXPECT_EQ(console_visible, 1);
    EXPECT_EQ(console_item_state() & MFS_CHECKED, static_cast<UINT>(MFS_CHECKED));
    EXPECT_EQ(position(console_window), "640,100");
    EXPECT_EQ(client_size(console_window), "568 x 358");
    LONG style = GetWindowLongA(console_window, GWL_STYLE);
    // Masking both bits and expecting WS_CAPTION alone also proves that WS_SYSMENU is clear.
    EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU), WS_CAPTION) << "no close button";
    pump();
    expect_console_shows(bottom_rows({"written while closed", "WWWWWWWW"}));

    console_printf(" and more\n");  // asks for a repaint
    pump();
    expect_console_shows(bottom_rows({"written while closed", "WWWWWWWW and more", ""}));

    // The handle is kept because closing resets console_window to null, and IsWindow needs the old
    // value.
    HWND first = console_window;
    choose_console_item();
    EXPECT_FALSE(IsWindow(first));
    EXPECT_EQ(console_window, nullptr);
    EXPECT_EQ(console_visible, 0);
    EXPECT_EQ(console_item_state() & MFS_CHECKED, 0u);

    MoveWindow(main_window, 300, 250, 400, 300, TRUE);
    choose_console_item();
    EXPECT_EQ(position(console_window), "640,100") << "wherever the main window is";
    EXPECT_EQ(console_visible, 1);
  };
  EXPECT_EQ(run_program(program), 0);
}

TEST(ConsoleWindow, OpeningAnOpenConsoleMakesNoSecondWindow) {
  Program program = [](int, char **) {
    console_open();
    HWND first = console_window;
    // Counted after the first open, so any window made by the second one would show as a
    // difference.
    int created = test_windows_created();
    console_open();
    EXPECT_EQ(console_window, first);
    EXPECT_EQ(test_windows_created(), created);
    console_close();
    EXPECT_FALSE(IsWindow(first));
    EXPECT_EQ(console_item_state() & MFS_CHECKED, 0u);
  };
  EXPECT_EQ(run_program(program), 0);
}

TEST(ConsoleWindow, GoesWithTheMainWindow) {
  Program program = [](int, char **) {
    choose_console_item();
    HWND console = console_window;
    ASSERT_TRUE(IsWindow(console));
    // The answer is queued before the close is requested, so that it is already waiting when the
    // event loop handles the close.
    test_queue_answer(IDYES);
    test_request_close(main_window);
    run_event_loop();
    EXPECT_FALSE(IsWindow(main_window));
    EXPECT_FALSE(IsWindow(console));
  };
  EXPECT_EQ(run_program(program), 0);
}

}  // namespace
