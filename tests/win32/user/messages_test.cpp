// USER's message model: the queue's order and filters, sending, destruction with owned
// windows, WM_CLOSE through the default procedure, and painting on request.
#include "user_log.h"

#include "seam/seam.h"

namespace {

using Log = std::vector<Logged>;

// Each test posts, sends or invalidates, then compares two process-wide logs with a whole expected
// table. pump_all records what it takes off the queue in queue_log and dispatches it to the
// window's procedure, which writes message_log; the third field of an entry is 1 for posted and 0
// for sent. make() leaves its WM_CREATE in message_log while make_shown() empties both logs, so a
// test using make() must clear the log or count that entry. SetUp and TearDown drain the queue, so
// no message or quit flag reaches the next test.
class UserMessages : public UserTest {};

TEST_F(UserMessages, PostedMessagesComeFirstThenQuitThenPaint) {
  HWND a = make_shown();
  HWND b = make_shown();
  // The paint and the quit are requested before any post, so a plain first-come queue would give a
  // different table.
  InvalidateRect(a, nullptr, FALSE);
  PostQuitMessage(3);
  PostMessageA(b, WM_USER + 1, 0, 0);
  // A message for no window has no procedure to run: it shows in queue_log but not in message_log.
  PostMessageA(nullptr, WM_USER + 2, 0, 0);
  PostMessageA(a, WM_USER + 3, 0, 0);

  MSG peeked;
  ASSERT_TRUE(PeekMessageA(&peeked, nullptr, 0, 0, PM_NOREMOVE));  // looks, leaves it there
  EXPECT_EQ(peeked.message, WM_USER + 1u);
  pump_all();

  EXPECT_EQ(queue_log(), (Log{{b, WM_USER + 1, 1},
                              {nullptr, WM_USER + 2, 1},
                              {a, WM_USER + 3, 1},
                              {nullptr, WM_QUIT, 1},
                              {a, WM_PAINT, 1}}));
  // Five messages were taken but three arrive here: the windowless one reaches no procedure, and
  // pump_all does not dispatch WM_QUIT.
  EXPECT_EQ(message_log(), (Log{{b, WM_USER + 1, 1}, {a, WM_USER + 3, 1}, {a, WM_PAINT, 1}}));
  MSG m;
  EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));  // painted: nothing is left
}

TEST_F(UserMessages, QuitCarriesItsCodeAndIsDeliveredOnce) {
  PostQuitMessage(7);
  MSG m;
  ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(m.message, static_cast<UINT>(WM_QUIT));
  ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(m.wParam, 7u);
  EXPECT_EQ(m.hwnd, nullptr);
  EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(UserMessages, FiltersPickByWindowAndRange) {
  HWND a = make_shown();
  HWND b = make_shown();
  PostMessageA(a, WM_USER + 1, 0, 0);
  PostMessageA(b, WM_USER + 2, 0, 0);
  PostMessageA(a, WM_KEYDOWN, 0, 0);
  InvalidateRect(b, nullptr, FALSE);

  struct Case {
    HWND hwnd;
    UINT min, max;
    HWND want_hwnd;
    UINT want;
  } cases[] = {
      {b, 0, 0, b, WM_USER + 2},                   // b's posted message before b's paint
      {a, WM_KEYDOWN, WM_KEYDOWN, a, WM_KEYDOWN},  // range skips the older WM_USER + 1
      {nullptr, WM_PAINT, WM_PAINT, b, WM_PAINT},  // the paint alone
  };
  // Looking without removing keeps the queue the same for every row, so the rows do not depend on
  // their order. A range of 0, 0 means no range filter.
  for (const Case &c : cases) {
    MSG m;
    ASSERT_TRUE(PeekMessageA(&m, c.hwnd, c.min, c.max, PM_NOREMOVE));
    EXPECT_EQ(m.hwnd, c.want_hwnd);
    EXPECT_EQ(m.message, c.want);
  }
  MSG m;
  // Two messages for a are still waiting, but neither is WM_COMMAND, so even PM_REMOVE takes
  // nothing.
  EXPECT_FALSE(PeekMessageA(&m, a, WM_COMMAND, WM_COMMAND, PM_REMOVE));
  PostQuitMessage(0);  // WM_QUIT ignores every filter
  ASSERT_TRUE(PeekMessageA(&m, a, WM_COMMAND, WM_COMMAND, PM_REMOVE));
  EXPECT_EQ(m.message, static_cast<UINT>(WM_QUIT));
}

TEST_F(UserMessages, SendCallsTheProcedureAtOnceAndReturnsItsResult) {
  HWND a = make();
  message_log().clear();
  EXPECT_EQ(SendMessageA(a, WM_CREATE, 0, 0), 0);
  // logging_proc returns this value for any WM_CREATE, so sending one by hand to a living window
  // shows the result coming back unchanged.
  create_result() = 42;
  EXPECT_EQ(SendMessageA(a, WM_CREATE, 0, 0), 42);
  EXPECT_EQ(message_log(), (Log{{a, WM_CREATE, 0}, {a, WM_CREATE, 0}}));
  MSG m;
  EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));  // nothing went through the queue
}

TEST_F(UserMessages, CreationSendsCreateAndMinusOneRefusesIt) {
  HWND a = make();
  EXPECT_EQ(message_log(), (Log{{a, WM_CREATE, 0}}));
  create_result() = -1;
  EXPECT_EQ(
      CreateWindowExA(0, "UserTestLog", "no", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr),
      nullptr);
  // The first entry is a's own WM_CREATE. The size must be asserted because index 2 is read next,
  // and the log is the one place to get the refused window's handle, as creation returned null.
  ASSERT_EQ(message_log().size(), 3u);  // its WM_CREATE, then its WM_DESTROY
  EXPECT_EQ(message_log()[2].message, static_cast<UINT>(WM_DESTROY));
  EXPECT_FALSE(IsWindow(message_log()[2].hwnd));
}

TEST_F(UserMessages, CreationFailsForUnknownClassAndDeadOwner) {
  EXPECT_EQ(
      CreateWindowExA(0, "NoSuchClass", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr),
      nullptr);
  HWND owner = make();
  // The handle stays in made, so TearDown destroys it a second time; that call just returns FALSE.
  DestroyWindow(owner);
  EXPECT_EQ(
      CreateWindowExA(0, "UserTestLog", "", 0, 0, 0, 10, 10, owner, nullptr, nullptr, nullptr),
      nullptr);
}

TEST_F(UserMessages, DestroyingAnOwnerDestroysOwnedWindowsFirst) {
  // top owns mid and side, and mid owns leaf; other stands alone.
  HWND top = make();
  HWND mid = make(frame_style, top);
  HWND leaf = make(frame_style, mid);
  HWND side = make(frame_style, top);
  HWND other = make();
  PostMessageA(leaf, WM_USER, 0, 0);
  PostMessageA(other, WM_USER + 1, 0, 0);
  message_log().clear();

  EXPECT_TRUE(DestroyWindow(top));
  // Depth first: leaf goes before its owner mid, then side, created after mid, and top last.
  EXPECT_EQ(message_log(), (Log{{leaf, WM_DESTROY, 0},
                                {mid, WM_DESTROY, 0},
                                {side, WM_DESTROY, 0},
                                {top, WM_DESTROY, 0}}));
  for (HWND dead : {top, mid, leaf, side}) {
    RECT r;
    EXPECT_FALSE(IsWindow(dead));
    EXPECT_FALSE(DestroyWindow(dead));
    EXPECT_FALSE(GetWindowRect(dead, &r));
    // A post to a dead handle must fail and queue nothing, or the queue_log table below would gain
    // entries.
    EXPECT_FALSE(PostMessageA(dead, WM_USER, 0, 0));
    EXPECT_EQ(SendMessageA(dead, WM_USER, 0, 0), 0);
    EXPECT_EQ(GetDC(dead), nullptr);
    EXPECT_EQ(window_surface(dead), nullptr);
  }
  EXPECT_TRUE(IsWindow(other));
  pump_all();  // the message posted to leaf went with it; other's stays
  EXPECT_EQ(queue_log(), (Log{{other, WM_USER + 1, 1}}));
}

// A procedure that is still running when its window dies must not bring it back.
LRESULT CALLBACK destroy_twice_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_DESTROY) {
    message_log().push_back(Logged{hwnd, msg, 0});
    EXPECT_TRUE(IsWindow(hwnd));                     // still alive while WM_DESTROY runs
    EXPECT_FALSE(DestroyWindow(hwnd));               // but already on its way out
    EXPECT_TRUE(PostMessageA(hwnd, WM_USER, 0, 0));  // accepted, then dropped with it
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wparam, lparam);
}

TEST_F(UserMessages, DestroyFromInsideWmDestroyIsRefused) {
  // This procedure logs WM_DESTROY alone, so the table needs no clearing after creation. A second
  // entry would mean the nested DestroyWindow had sent the message again.
  register_class_once("UserTestDestroyTwice", 0, destroy_twice_proc);
  HWND h = CreateWindowExA(0, "UserTestDestroyTwice", "", 0, 0, 0, 50, 50, nullptr, nullptr,
                           nullptr, nullptr);
  ASSERT_NE(h, nullptr);
  EXPECT_TRUE(DestroyWindow(h));
  EXPECT_EQ(message_log(), (Log{{h, WM_DESTROY, 0}}));
  EXPECT_EQ(pump_all(), 0);
}

TEST_F(UserMessages, CloseRequestDestroysThroughTheDefaultProcedure) {
  HWND a = make_shown();
  HWND owned = make_shown(a);
  headless_request_close(a);
  pump_all();
  // WM_CLOSE came through the queue. logging_proc resets dispatching() before calling
  // DefWindowProcA, so the destructions that follow count as sent.
  EXPECT_EQ(message_log(), (Log{{a, WM_CLOSE, 1}, {owned, WM_DESTROY, 0}, {a, WM_DESTROY, 0}}));
  EXPECT_FALSE(IsWindow(a));
  EXPECT_FALSE(IsWindow(owned));
}

TEST_F(UserMessages, UpdateWindowPaintsAtOnceOnlyWhenInvalidAndVisible) {
  HWND shown = make_shown();
  HWND hidden = make();
  message_log().clear();

  EXPECT_TRUE(UpdateWindow(shown));  // valid: nothing
  InvalidateRect(hidden, nullptr, FALSE);
  EXPECT_TRUE(UpdateWindow(hidden));  // not visible: nothing
  EXPECT_EQ(message_log(), Log{});

  InvalidateRect(shown, nullptr, FALSE);
  EXPECT_TRUE(UpdateWindow(shown));
  // UpdateWindow calls the procedure directly, hence 0; the same paint taken by pump_all would be
  // logged with 1.
  EXPECT_EQ(message_log(), (Log{{shown, WM_PAINT, 0}}));
  EXPECT_TRUE(UpdateWindow(shown));  // BeginPaint validated it
  EXPECT_EQ(message_log().size(), 1u);

  // The refused UpdateWindow left the hidden window invalid, so showing it is enough to bring a
  // queued paint.
  ShowWindow(hidden, SW_SHOW);  // its paint is due now
  pump_all();
  EXPECT_EQ(message_log().back(), (Logged{hidden, WM_PAINT, 1}));
}

TEST_F(UserMessages, BeginPaintGivesTheUnionClippedAndValidates) {
  HWND a = make_shown();  // client 194 x 121
  // The union runs from left 10 (r1) and top 5 (r2) to 900, 900 (r3), which the client area cuts
  // to 194, 121.
  RECT r1 = {10, 10, 20, 20}, r2 = {30, 5, 40, 15}, r3 = {150, 100, 900, 900};
  InvalidateRect(a, &r1, FALSE);
  InvalidateRect(a, &r2, FALSE);
  InvalidateRect(a, &r3, FALSE);
  PAINTSTRUCT ps;
  ASSERT_NE(BeginPaint(a, &ps), nullptr);
  EXPECT_EQ(ps.rcPaint.left, 10);
  EXPECT_EQ(ps.rcPaint.top, 5);
  EXPECT_EQ(ps.rcPaint.right, 194);
  EXPECT_EQ(ps.rcPaint.bottom, 121);
  // All three InvalidateRect calls passed FALSE for erasing.
  EXPECT_FALSE(ps.fErase);
  EndPaint(a, &ps);
  MSG m;
  EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
}

LRESULT CALLBACK default_paint_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  // The 1 is fixed here, not read from dispatching(), so it does not prove the paint was queued;
  // the count from pump_all does.
  if (msg == WM_PAINT) message_log().push_back(Logged{hwnd, msg, 1});
  return DefWindowProcA(hwnd, msg, wparam, lparam);
}

TEST_F(UserMessages, PaintLeftToTheDefaultProcedureIsDeliveredOnce) {
  register_class_once("UserTestDefaultPaint", 0, default_paint_proc);
  HWND h = CreateWindowExA(0, "UserTestDefaultPaint", "", WS_VISIBLE, 0, 0, 50, 50, nullptr,
                           nullptr, nullptr, nullptr);
  made.push_back(h);
  // If DefWindowProcA left the window invalid, WM_PAINT would come again each time and the pump
  // would stop only at its limit of 100.
  EXPECT_EQ(pump_all(), 1);
  EXPECT_EQ(message_log(), (Log{{h, WM_PAINT, 1}}));
}

}  // namespace
