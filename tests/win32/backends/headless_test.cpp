// The headless backend and its test interface: message box answers and the record of
// questions, input posted as a real backend posts it, pixel reads, and the choice of backend.
#include "user_log.h"

#include "backends/backend.h"

namespace {

using Log = std::vector<Logged>;

// Questions are numbered from the last reset, so clearing the record before each test lets a test
// count its own from 0, whatever earlier tests asked.
class UserHeadless : public UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    headless_reset_questions();
  }
};

// Queued answers are used first in, first out, one per call. The third call finds the queue empty
// and falls back to the default for its type, IDNO for MB_YESNO.
TEST_F(UserHeadless, MessageBoxTakesQueuedAnswersThenTheDefault) {
  HWND owner = make();
  headless_queue_answer(IDYES);
  headless_queue_answer(IDNO);
  EXPECT_EQ(MessageBoxA(owner, "プログラムを終了しますか？", "確認", MB_YESNO | MB_ICONQUESTION),
            IDYES);
  EXPECT_EQ(MessageBoxA(owner, "二度目", "確認", MB_YESNO), IDNO);
  // A null text is recorded as an empty string, which the look at question 2 below confirms.
  EXPECT_EQ(MessageBoxA(nullptr, nullptr, nullptr, MB_YESNO), IDNO);  // nothing queued

  ASSERT_EQ(headless_question_count(), 3);
  HeadlessQuestion q;
  ASSERT_EQ(headless_question(0, &q), 0);
  EXPECT_EQ(q.owner, owner);
  EXPECT_STREQ(q.text, "プログラムを終了しますか？");
  EXPECT_STREQ(q.caption, "確認");
  EXPECT_EQ(q.type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
  EXPECT_EQ(q.answer, IDYES);
  ASSERT_EQ(headless_question(2, &q), 0);
  EXPECT_STREQ(q.text, "");
  EXPECT_EQ(q.answer, IDNO);
  // Valid indices run from 0 to the count less one, so with three questions index 3 is already
  // refused.
  EXPECT_EQ(headless_question(3, &q), -1);
}

// With nothing queued, the answer is Cancel where the box offers it, No where it offers only Yes
// and No, and OK only when that is the sole button.
TEST_F(UserHeadless, DefaultAnswerCommitsToNothing) {
  struct Case {
    UINT type;
    int answer;
  } cases[] = {
      {MB_OK, IDOK},
      {MB_OKCANCEL, IDCANCEL},
      {MB_YESNO | MB_ICONQUESTION, IDNO},
      {MB_YESNOCANCEL, IDCANCEL},
  };
  for (const Case &c : cases) EXPECT_EQ(MessageBoxA(nullptr, "?", "", c.type), c.answer) << c.type;
}

// The count and the indices go on rising after old entries are dropped: after 40 questions the
// newest is still index 39, while index 0 gives -1.
TEST_F(UserHeadless, OnlyTheLatestQuestionsAreKept) {
  for (int i = 0; i < 40; i++) MessageBoxA(nullptr, i == 39 ? "last" : "old", "", MB_OK);
  HeadlessQuestion q;
  EXPECT_EQ(headless_question_count(), 40);
  EXPECT_EQ(headless_question(0, &q), -1);
  ASSERT_EQ(headless_question(39, &q), 0);
  EXPECT_STREQ(q.text, "last");
}

TEST_F(UserHeadless, PostedInputCarriesStandardParameters) {
  HWND h = make_shown();
  struct Case {
    int button, down;
    UINT message;
  } buttons[] = {
      {1, 1, WM_LBUTTONDOWN}, {1, 0, WM_LBUTTONUP},   {2, 1, WM_MBUTTONDOWN},
      {2, 0, WM_MBUTTONUP},   {3, 1, WM_RBUTTONDOWN}, {3, 0, WM_RBUTTONUP},
  };
  for (const Case &c : buttons) {
    // Each message is taken off the queue before the next is posted, and is never dispatched, so
    // the log compared at the end holds no button messages. The position is packed with x in the
    // low word and y in the high one: 398 * 65536 + 599.
    headless_post_button(h, c.button, c.down, 599, 398);
    MSG m;
    ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.hwnd, h);
    EXPECT_EQ(m.message, c.message);
    EXPECT_EQ(LOWORD(m.lParam), 599);
    EXPECT_EQ(HIWORD(m.lParam), 398);
  }
  headless_post_button(h, 4, 1, 0, 0);  // no such button: nothing
  headless_post_key(h, VK_PRIOR, 1);
  headless_post_key(h, 'Q', 0);
  headless_request_close(h);
  pump_all();
  EXPECT_EQ(queue_log(), (Log{{h, WM_KEYDOWN, 1}, {h, WM_KEYUP, 1}, {h, WM_CLOSE, 1}}));
  // The close request travels through the queue behind the keys, and the window is gone once it
  // has been dispatched.
  EXPECT_FALSE(IsWindow(h));
}

TEST_F(UserHeadless, KeyMessagesHoldTheVirtualKey) {
  HWND h = make();
  headless_post_key(h, VK_LEFT, 1);
  headless_post_key(h, VK_LEFT, 0);
  MSG down, up;
  ASSERT_TRUE(PeekMessageA(&down, nullptr, 0, 0, PM_REMOVE));
  ASSERT_TRUE(PeekMessageA(&up, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(down.wParam, static_cast<WPARAM>(VK_LEFT));
  EXPECT_EQ(up.wParam, static_cast<WPARAM>(VK_LEFT));
  // TranslateMessage reports true for a key message even when the key, like this arrow, yields no
  // character; the mouse message below gives false.
  EXPECT_TRUE(TranslateMessage(&down));
  // The cast to an unsigned 32-bit value keeps the shift from copying the sign bit down: bits 31
  // and 30 both set give exactly 3.
  EXPECT_EQ(static_cast<DWORD>(up.lParam) >> 30, 3u);  // previous state down, transition up
  MSG click = {};
  click.message = WM_LBUTTONDOWN;
  EXPECT_FALSE(TranslateMessage(&click));
}

TEST_F(UserHeadless, PixelsReadBackFromWindowsAndBitmaps) {
  HWND h = make(frame_style, nullptr, 1);
  HDC dc = GetDC(h);
  SetPixel(dc, 3, 4, RGB(10, 20, 30));
  EXPECT_EQ(headless_window_pixel(h, 3, 4), RGB(10, 20, 30));
  EXPECT_EQ(headless_window_pixel(h, 4, 4), RGB(0, 0, 0));
  EXPECT_EQ(headless_window_pixel(h, -1, 0), CLR_INVALID);
  // Columns run from 0 to 193, so 194 is the first one outside.
  EXPECT_EQ(headless_window_pixel(h, 194, 0), CLR_INVALID);  // client is 194 wide

  HDC memory = CreateCompatibleDC(dc);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 8, 8);
  HGDIOBJ old = SelectObject(memory, bitmap);
  SetPixel(memory, 7, 7, RGB(200, 100, 50));
  EXPECT_EQ(headless_bitmap_pixel(bitmap, 7, 7), RGB(200, 100, 50));
  EXPECT_EQ(headless_bitmap_pixel(bitmap, 8, 7), CLR_INVALID);
  // The bitmap has to leave the DC before it is deleted, since GDI does not delete one that is
  // still selected.
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(bitmap);
  EXPECT_EQ(headless_bitmap_pixel(bitmap, 0, 0), CLR_INVALID);

  DestroyWindow(h);
  EXPECT_EQ(headless_window_pixel(h, 3, 4), CLR_INVALID);
}

TEST(BackendChoice, NamesPickBackendsAndTheDefaultIsTheFirst) {
  ASSERT_NE(backend_find("headless"), nullptr);
  EXPECT_STREQ(backend_find("headless")->name, "headless");
  EXPECT_EQ(backend_find("nonesuch"), nullptr);
  const Backend *gtk = backend_find("gtk");
  // The gtk backend may be absent from a build, so the expected default depends on whether it is
  // found; a null name and an empty one both ask for the default.
  EXPECT_EQ(backend_find(nullptr), gtk ? gtk : backend_find("headless"));
  EXPECT_EQ(backend_find(""), backend_find(nullptr));
}

TEST(BackendChoice, UnknownNameEndsTheProcessWithStatusOne) {
  // The threadsafe style runs the child by starting the test program afresh, not by carrying on
  // from a fork of this process.
  testing::FLAGS_gtest_death_test_style = "threadsafe";
  EXPECT_EXIT(backend_start("nonesuch"), testing::ExitedWithCode(1),
              "unknown backend \"nonesuch\"");
}

// Choosing the backend already in use succeeds again; only a different name is turned down, with
// -1.
TEST(BackendChoice, SelectingAnotherBackendLaterIsRefused) {
  ASSERT_EQ(headless_select(), 0);
  EXPECT_EQ(backend_select("headless"), 0);
  EXPECT_EQ(backend_current(), backend_find("headless"));
  EXPECT_EQ(backend_select("gtk"), -1);
}

}  // namespace
