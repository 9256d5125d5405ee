// The runtime's CP932 text as the system holds it, read back with the wide calls: the menu
// items (the runtime's and an application's check menu), the window's title and the close
// question must be the right UTF-16 whatever the ANSI code page, the question's buttons
// Japanese whatever the system's language. Built for Windows only; the
// test run has them once more under an English locale, whose ANSI code page is 1252.
#include "runtime_test_support.h"

#include "pictora.h"
#include "window.h"

namespace {

std::wstring menu_string(HMENU menu, UINT position) {
  wchar_t text[64] = {0};
  if (!GetMenuStringW(menu, position, text, 64, MF_BYPOSITION)) return L"(none)";
  return text;
}

int ignore_check(int) { return 0; }

// The labels of the question's Yes and No buttons, read wide as its dialog is set up.
std::wstring yes_label, no_label;
LRESULT CALLBACK read_buttons(int code, WPARAM wparam, LPARAM lparam) {
  const CWPRETSTRUCT *m = reinterpret_cast<const CWPRETSTRUCT *>(lparam);
  if (code == HC_ACTION && m->message == WM_INITDIALOG) {
    wchar_t text[64] = {0};
    GetWindowTextW(GetDlgItem(m->hwnd, IDYES), text, 64);
    yes_label = text;
    GetWindowTextW(GetDlgItem(m->hwnd, IDNO), text, 64);
    no_label = text;
  }
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

TEST(RuntimeSystemText, MenusTitleAndQuestionReachTheSystemAsUnicode) {
  Program program = [](int, char **) {
    EXPECT_TRUE(IsWindowUnicode(main_window));
    wchar_t title[64] = {0};
    GetWindowTextW(main_window, title, 64);
    EXPECT_STREQ(title, L"Pictora-Win32");

    ASSERT_EQ(add_check_menu("規則(&R)", "上級(&A)", ignore_check), 0);
    HMENU bar = GetMenu(main_window);
    struct {
      HMENU menu;
      UINT position;
      const wchar_t *text;
    } items[] = {
        {bar, 0, L"\u7D42\u4E86(&Q)"},                                   // 終了
        {bar, 1, L"\u8868\u793A(&V)"},                                   // 表示
        {GetSubMenu(bar, 1), 0, L"\u30B3\u30F3\u30BD\u30FC\u30EB(&C)"},  // コンソール
        {bar, 2, L"\u898F\u5247(&R)"},                                   // 規則
        {GetSubMenu(bar, 2), 0, L"\u4E0A\u7D1A(&A)"},                    // 上級
    };
    for (const auto &item : items)
      EXPECT_EQ(menu_string(item.menu, item.position), item.text) << item.position;

    // The question's caption and text, read wide and encoded by code page 932 again by the
    // test platform.
    // Its buttons are the Japanese ones (はい, いいえ) whatever the system's language.
    HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROCRET, read_buttons, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    test_reset_questions();
    test_queue_answer(IDNO);
    test_request_close(main_window);
    pump();
    UnhookWindowsHookEx(hook);
    EXPECT_EQ(yes_label, L"\u306F\u3044(&Y)");
    EXPECT_EQ(no_label, L"\u3044\u3044\u3048(&N)");
    ASSERT_EQ(test_question_count(), 1);
    TestQuestion q;
    ASSERT_EQ(test_question(0, &q), 0);
    EXPECT_STREQ(q.caption, "確認");
    EXPECT_STREQ(q.text, "プログラムを終了しますか？");
  };
  EXPECT_EQ(run_program(program), 0);
}

}  // namespace
