// USER's windows: frame metrics as the canvas and the console size their windows, the client
// surface through moves, own device contexts, long values, classes, and the backend hooks.
#include "user_log.h"

#include "backends/backend.h"
#include "seam/seam.h"

namespace {

// Checks what the window calls report against what the backend sees of the same window, through
// window_view, headless_window_pixel and headless_counts. Sizes are worked out from the frame
// metrics instead of being fixed, except where a test needs exact pixels. Windows made by make are
// destroyed by TearDown; a test that calls CreateWindowExA itself adds the handle to made or
// destroys the window before it ends. Several setters return the old value, and the tests use that
// to read a setting, so such a read also changes it.
class UserWindows : public UserTest {};

// Starts from -1 so that a failed GetClientRect shows as an impossible size, not as an empty
// client area. The area begins at 0,0, so right and bottom are its width and height.
RECT client_of(HWND h) {
  RECT r = {-1, -1, -1, -1};
  GetClientRect(h, &r);
  return r;
}

// The canvas sizing step: a window with a menu bar, sized for client height + SM_CYSIZE
// through AdjustWindowRect without the menu flag, comes out with exactly the canvas.
TEST_F(UserWindows, CanvasSizingGivesExactlyTheCanvas) {
  HWND h = CreateWindowExA(WS_EX_APPWINDOW, "UserTestOwnDC", "Pictora-Win32", frame_style, 100, 100,
                           600, 600, nullptr, nullptr, nullptr, nullptr);
  made.push_back(h);
  HMENU bar = CreateMenu();
  AppendMenuA(bar, MF_STRING, 0, "終了(&Q)");
  ASSERT_TRUE(SetMenu(h, bar));

  // The second height starts from a window that already has its bar and its first size, so the
  // step must also work when repeated.
  for (int height : {600, 400}) {
    RECT now, r;
    GetWindowRect(h, &now);
    // The extra SM_CYSIZE pays for the menu bar, which AdjustWindowRect is not told about. The two
    // heights are equal, so for 600 the bar takes back just what was added and 600 rows remain.
    SetRect(&r, 0, 0, 600, height + GetSystemMetrics(SM_CYSIZE));
    AdjustWindowRect(&r, frame_style, FALSE);
    // AdjustWindowRect moves left and top below zero, so the outer size is a difference of edges,
    // and the position is taken from the window instead.
    MoveWindow(h, now.left, now.top, r.right - r.left, r.bottom - r.top, TRUE);

    RECT c = client_of(h), w;
    GetWindowRect(h, &w);
    EXPECT_EQ(c.right, 600);
    EXPECT_EQ(c.bottom, height);
    EXPECT_EQ(w.left, 100);  // the window keeps its place
    EXPECT_EQ(w.top, 100);
    // The surface must follow the client area, not the outer size.
    WindowView v;
    ASSERT_EQ(window_view(h, &v), 0);
    EXPECT_EQ(v.surface->width, 600);
    EXPECT_EQ(v.surface->height, height);
  }
}

// A window the user moved (the backend reports where) is where GetWindowRect says, and the
// canvas sizing step from there keeps it in its new place; its size, pixels and messages do
// not change, and no backend hears of it again.
TEST_F(UserWindows, PlaceReportedByTheBackendIsTheWindowsPlace) {
  HWND h = make_shown();
  pump_all();
  RECT before;
  GetWindowRect(h, &before);
  const int width = before.right - before.left, height = before.bottom - before.top;
  struct Place {
    int x, y;
  } places[] = {{300, 200}, {0, 0}, {-40, -30}, {1270, 1000}, {300, 200}};
  for (const Place &p : places) {
    HDC dc = GetDC(h);
    SetPixel(dc, 3, 4, RGB(10, 20, 30));
    ReleaseDC(h, dc);
    message_log().clear();
    HeadlessCounts counts = headless_counts();
    window_placed_by_user(h, p.x, p.y);
    RECT r, c = client_of(h);
    GetWindowRect(h, &r);
    EXPECT_EQ(r.left, p.x);
    EXPECT_EQ(r.top, p.y);
    EXPECT_EQ(r.right - r.left, width);
    EXPECT_EQ(r.bottom - r.top, height);
    EXPECT_EQ(headless_window_pixel(h, 3, 4), RGB(10, 20, 30)) << p.x << "," << p.y;
    EXPECT_EQ(headless_counts().moved, counts.moved);
    EXPECT_EQ(pump_all(), 0);
    EXPECT_TRUE(message_log().empty());

    MoveWindow(h, r.left, r.top, width, height + 10, TRUE);
    GetWindowRect(h, &r);
    EXPECT_EQ(r.left, p.x);
    EXPECT_EQ(r.top, p.y);
    EXPECT_EQ(client_of(h).bottom, c.bottom + 10);
    MoveWindow(h, r.left, r.top, width, height, TRUE);
    pump_all();
  }
  window_placed_by_user(nullptr, 1, 1);  // not a window: nothing happens
}

TEST_F(UserWindows, ConsoleSizingGivesItsClientArea) {
  HWND owner = make();
  RECT r;
  SetRect(&r, 0, 0, 568, 358);
  // The rectangle grows from the wanted client area to the outer size that CreateWindowExA takes;
  // the client area read back must be 568 x 358 again.
  AdjustWindowRectEx(&r, WS_VISIBLE | WS_CAPTION, FALSE, 0);
  HWND console =
      CreateWindowExA(0, "UserTestOwnDC", "Pictora Console", WS_VISIBLE | WS_CAPTION, 640, 100,
                      r.right - r.left, r.bottom - r.top, owner, nullptr, nullptr, nullptr);
  made.push_back(console);
  RECT c = client_of(console), w;
  GetWindowRect(console, &w);
  EXPECT_EQ(c.right, 568);
  EXPECT_EQ(c.bottom, 358);
  EXPECT_EQ(w.left, 640);
  EXPECT_EQ(w.top, 100);
}

TEST_F(UserWindows, FrameDependsOnStyleAndMenu) {
  // The extras count both sides together: a plain border is 1 pixel a side, a caption frame 3 and
  // a thick one 4.
  struct Case {
    DWORD style;
    BOOL menu;
    int extra_width, extra_height;
  } cases[] = {
      {WS_POPUP, FALSE, 0, 0},
      {WS_POPUP | WS_BORDER, FALSE, 2, 2},
      {WS_CAPTION, FALSE, 6, 6 + GetSystemMetrics(SM_CYCAPTION)},
      {WS_CAPTION | WS_THICKFRAME, FALSE, 8, 8 + GetSystemMetrics(SM_CYCAPTION)},
      {WS_CAPTION, TRUE, 6, 6 + GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYMENU)},
  };
  // The canvas sizing step relies on this equality; with a different bar height its client area
  // would be off by the difference.
  EXPECT_EQ(GetSystemMetrics(SM_CYMENU), GetSystemMetrics(SM_CYSIZE));
  EXPECT_EQ(frame_menu_bar_height(), GetSystemMetrics(SM_CYSIZE));
  for (const Case &c : cases) {
    RECT r = {10, 20, 110, 70};
    ASSERT_TRUE(AdjustWindowRect(&r, c.style, c.menu));
    EXPECT_EQ(r.right - r.left, 100 + c.extra_width) << std::hex << c.style;
    EXPECT_EQ(r.bottom - r.top, 50 + c.extra_height) << std::hex << c.style;
    // Half the extra width is one side's border, and the bottom edge has the same. With a caption,
    // bottom goes from 70 to 73 and the top edge takes the other 3 and the caption.
    EXPECT_EQ(r.bottom, 70 + c.extra_width / 2);  // only the top edge holds caption and menu
  }
}

TEST_F(UserWindows, SetMenuTakesTheBarOutOfTheClientArea) {
  HWND h = make();
  RECT before = client_of(h);
  HMENU bar = CreateMenu();
  ASSERT_TRUE(SetMenu(h, bar));
  EXPECT_EQ(GetMenu(h), bar);
  EXPECT_EQ(client_of(h).bottom, before.bottom - GetSystemMetrics(SM_CYMENU));
  EXPECT_EQ(client_of(h).right, before.right);
  // A refused call must leave the old bar in place.
  EXPECT_FALSE(SetMenu(h, reinterpret_cast<HMENU>(0x1234)));  // not a menu
  EXPECT_EQ(GetMenu(h), bar);
}

TEST_F(UserWindows, MoveWindowResizesTheSurfaceToTheClientArea) {
  // An own device context, so that the dc fetched once below can draw after every resize.
  HWND h = make(frame_style, nullptr, 1);
  HDC dc = GetDC(h);
  // The frame takes 6 across and 29 down, so 300 x 200 leaves 294 x 171. The repeated size tests
  // the unchanged case, 6 x 26 leaves no client width at all, 2 x 2 is smaller than the frame, and
  // the last size grows back from that.
  struct Case {
    int width, height;
  } sizes[] = {{300, 200}, {300, 200}, {50, 40}, {6, 26}, {2, 2}, {640, 480}};
  for (const Case &s : sizes) {
    RECT old_client = client_of(h);
    // Marks the corner before each move, so that it shows afterwards whether the surface was kept
    // or started anew.
    SetPixel(dc, 0, 0, RGB(255, 0, 255));
    ASSERT_TRUE(MoveWindow(h, 5, 6, s.width, s.height, FALSE));
    RECT c = client_of(h);
    WindowView v;
    ASSERT_EQ(window_view(h, &v), 0);
    EXPECT_EQ(v.surface->width, c.right);
    EXPECT_EQ(v.surface->height, c.bottom);
    EXPECT_EQ(v.x, 5);
    EXPECT_EQ(v.width, s.width);
    int same = c.right == old_client.right && c.bottom == old_client.bottom;
    // An empty client area has no pixel 0,0 to look at.
    if (c.right > 0 &&
        c.bottom > 0) {  // a new size starts black; an unchanged one keeps its pixels
      EXPECT_EQ(headless_window_pixel(h, 0, 0), same ? RGB(255, 0, 255) : RGB(0, 0, 0))
          << s.width << "x" << s.height;
    }
  }
  EXPECT_EQ(client_of(h).right, 634);
  EXPECT_EQ(client_of(h).bottom, 451);
}

TEST_F(UserWindows, MoveWindowInvalidatesOnlyWhenAskedTo) {
  HWND h = make_shown();
  MSG m;
  MoveWindow(h, 0, 0, 120, 90, FALSE);
  EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE));
  MoveWindow(h, 0, 0, 120, 90, TRUE);
  ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(m.message, static_cast<UINT>(WM_PAINT));
}

TEST_F(UserWindows, OwnDcKeepsItsSettingsForEveryGetDcAndPaint) {
  HWND h = make(frame_style | WS_VISIBLE, nullptr, 1);
  HDC dc = GetDC(h);
  ASSERT_NE(dc, nullptr);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(1, 2, 3));
  // Reports success, but the context and its settings live on.
  EXPECT_EQ(ReleaseDC(h, dc), 1);

  HDC again = GetDC(h);
  EXPECT_EQ(again, dc);
  EXPECT_EQ(SetBkMode(again, OPAQUE), TRANSPARENT);  // the old setting comes back
  EXPECT_EQ(SetTextColor(again, RGB(1, 2, 3)), RGB(1, 2, 3));
  // Reading the mode above switched it to OPAQUE; this puts it back for the check after EndPaint.
  SetBkMode(again, TRANSPARENT);
  PAINTSTRUCT ps;
  EXPECT_EQ(BeginPaint(h, &ps), dc);
  EndPaint(h, &ps);
  EXPECT_EQ(SetBkMode(dc, TRANSPARENT), TRANSPARENT);  // EndPaint did not free or reset it
  EXPECT_EQ(gdi_dc_surface(dc), window_surface(h));

  DestroyWindow(h);
  EXPECT_EQ(gdi_dc_surface(dc), nullptr);  // freed with its window
}

TEST_F(UserWindows, OtherWindowsGetAFreshDcEachTime) {
  HWND h = make();
  HDC first = GetDC(h);
  ASSERT_NE(first, nullptr);
  SetTextColor(first, RGB(1, 2, 3));
  EXPECT_EQ(ReleaseDC(h, first), 1);
  EXPECT_EQ(ReleaseDC(h, first), 0);  // already given back
  EXPECT_EQ(gdi_dc_surface(first), nullptr);
  HDC second = GetDC(h);
  // SetTextColor returns the previous colour, which must not be the one set on the first context.
  EXPECT_NE(SetTextColor(second, 0), RGB(1, 2, 3));
  HWND other = make();
  // The refusal leaves the context lent, so giving it back to the right window afterwards still
  // succeeds.
  EXPECT_EQ(ReleaseDC(other, second), 0);  // not lent to that window
  EXPECT_EQ(ReleaseDC(h, second), 1);
}

TEST_F(UserWindows, LongValuesGiveInstanceAndStyles) {
  HINSTANCE instance = reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(0x12345678));
  HWND h = CreateWindowExA(WS_EX_APPWINDOW, "UserTestLog", "", frame_style, 0, 0, 50, 50, nullptr,
                           nullptr, instance, nullptr);
  made.push_back(h);
  EXPECT_EQ(GetWindowLongPtrA(h, GWLP_HINSTANCE), reinterpret_cast<LONG_PTR>(instance));
  EXPECT_EQ(GetWindowLongA(h, GWL_HINSTANCE), 0x12345678);
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(h, GWL_STYLE)), static_cast<DWORD>(frame_style));
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(h, GWL_EXSTYLE)),
            static_cast<DWORD>(WS_EX_APPWINDOW));
  EXPECT_FALSE(ShowWindow(h, SW_SHOW));  // was hidden
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(h, GWL_STYLE)),
            static_cast<DWORD>(frame_style | WS_VISIBLE));
  EXPECT_TRUE(ShowWindow(h, SW_HIDE));
  DestroyWindow(h);
  EXPECT_EQ(GetWindowLongPtrA(h, GWLP_HINSTANCE), 0);
}

TEST_F(UserWindows, ClassRegistrationRefusesDuplicatesAndBadRecords) {
  // One record is used throughout with a field changed at a time, so each refusal has a single
  // cause.
  WNDCLASSEXA wc = {};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = logging_proc;
  wc.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  EXPECT_NE(wc.hIcon, nullptr);
  EXPECT_NE(wc.hCursor, nullptr);
  // No other test may register this name, in any case of letters, or the first registration here
  // would return 0.
  wc.lpszClassName = "UserTestFresh";
  ATOM atom = RegisterClassExA(&wc);
  EXPECT_NE(atom, 0);
  EXPECT_EQ(RegisterClassExA(&wc), 0);
  wc.lpszClassName = "USERTESTFRESH";  // class names ignore case
  EXPECT_EQ(RegisterClassExA(&wc), 0);
  wc.lpszClassName = "UserTestOther";
  // The name is new, so the wrong size alone must cause the refusal.
  wc.cbSize = 0;
  EXPECT_EQ(RegisterClassExA(&wc), 0);
  // An atom names the class as well as its name does.
  HWND h = CreateWindowExA(0, reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(atom)), "", 0, 0, 0,
                           10, 10, nullptr, nullptr, nullptr, nullptr);
  EXPECT_NE(h, nullptr);
  made.push_back(h);
}

// Lookups and the search for a window to paint stop at the highest slot in use: windows
// left in high slots when the low ones are freed, and new windows in the freed slots, must
// all still be found and painted.
TEST_F(UserWindows, WindowsInEverySlotAreFoundAndPainted) {
  HWND h[5];
  for (HWND &w : h) w = make();
  // Frees the four older windows and leaves the newest, so the one survivor has only freed slots
  // before it.
  for (int i = 0; i < 4; i++) DestroyWindow(h[i]);
  EXPECT_FALSE(IsWindow(h[0]));
  ASSERT_TRUE(IsWindow(h[4]));
  ShowWindow(h[4], SW_SHOW);
  pump_all();
  EXPECT_EQ(message_log().back(), (Logged{h[4], WM_PAINT, 1}));

  HWND again = make(frame_style | WS_VISIBLE);  // takes a freed slot
  pump_all();
  // h[4] was painted and validated above, so the last paint belongs to the new window.
  EXPECT_EQ(message_log().back(), (Logged{again, WM_PAINT, 1}));
  EXPECT_TRUE(IsWindow(again));
  EXPECT_TRUE(IsWindow(h[4]));
}

// What a backend reads before it shows a window: whether its WM_PAINT is still to come.
TEST_F(UserWindows, ViewSaysWhenAPaintIsDue) {
  HWND h = make();
  // Takes a new view at each call, because a WindowView already filled in would not show later
  // changes.
  auto due = [&] {
    WindowView v;
    EXPECT_EQ(window_view(h, &v), 0);
    return v.paint_due;
  };
  EXPECT_FALSE(due()) << "hidden, though invalid";
  ShowWindow(h, SW_SHOW);
  EXPECT_TRUE(due()) << "shown: the whole client area is invalid";
  pump_all();
  EXPECT_FALSE(due()) << "painted";
  InvalidateRect(h, nullptr, FALSE);
  EXPECT_TRUE(due()) << "invalidated";
  // The area is still invalid, but a hidden window has no paint to come.
  ShowWindow(h, SW_HIDE);
  EXPECT_FALSE(due()) << "hidden again";
}

TEST_F(UserWindows, BackendHearsOfEveryChange) {
  // The numbers are totals since the start of the test, not the change made by one step.
  struct Step {
    const char *what;
    int created, destroyed, shown, moved, menu_changed;
  };
  // Later counts are compared with this snapshot, so windows made by earlier tests do not matter.
  HeadlessCounts base = headless_counts();
  HWND h = nullptr;
  HMENU bar = CreateMenu();
  auto check = [&](const Step &s) {
    HeadlessCounts c = headless_counts();
    EXPECT_EQ(c.created - base.created, s.created) << s.what;
    EXPECT_EQ(c.destroyed - base.destroyed, s.destroyed) << s.what;
    EXPECT_EQ(c.shown - base.shown, s.shown) << s.what;
    EXPECT_EQ(c.moved - base.moved, s.moved) << s.what;
    EXPECT_EQ(c.menu_changed - base.menu_changed, s.menu_changed) << s.what;
  };
  h = CreateWindowExA(0, "UserTestLog", "", frame_style | WS_VISIBLE, 0, 0, 80, 80, nullptr,
                      nullptr, nullptr, nullptr);
  check({"create visible", 1, 0, 1, 0, 0});
  // The window is already visible, so shown stays at 1.
  ShowWindow(h, SW_SHOW);
  check({"show again", 1, 0, 1, 0, 0});
  MoveWindow(h, 1, 1, 90, 90, TRUE);
  check({"move", 1, 0, 1, 1, 0});
  // Counts twice over: moved goes from 1 to 2 and menu_changed from 0 to 1. DrawMenuBar below adds
  // to menu_changed alone.
  SetMenu(h, bar);
  check({"set menu", 1, 0, 1, 2, 1});
  DrawMenuBar(h);
  check({"draw menu bar", 1, 0, 1, 2, 2});
  DestroyWindow(h);
  check({"destroy", 1, 1, 1, 2, 2});

  // Read just before the call, so that exactly one pump of the backend for one PeekMessageA can be
  // checked.
  int pumps = headless_counts().pumps;
  MSG m;
  PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE);
  EXPECT_EQ(headless_counts().pumps, pumps + 1);
}

}  // namespace
