// The test platform over the system's own windows. Input is posted with PostMessageA; message
// boxes are seen by a hook on this thread's window procedures when their dialog has been set up
// (WM_INITDIALOG), read back from the dialog's controls and answered by posting the button's
// command; pixels are read with GetPixel; a case runs in a new process of the test program.
#include "test_platform.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <deque>
#include <string>

namespace {

// Two hooks on the test thread watch the system's windows: one counts top-level windows as they
// are created, the other catches a dialog once it is set up, records its question and posts an
// answer. The answer queue, the question ring and the counters are shared by the hooks and the
// test functions without locking, since both run on that one thread. test_platform_start must come
// before the first window or message box, or neither is seen. Isolated cases start the test
// program again and pass their number through the environment.
const int kept_questions = 32;
std::deque<int> answers;
// A ring: question n sits in slot n % 32, so question 40 overwrites question 8.
TestQuestion questions[kept_questions];
int question_total;
int created_total;

// A window's text as the program's CP932, read wide: the ANSI call would encode it by the
// system's ANSI code page, which need not be 932.
void read_text(HWND hwnd, char *out, int size) {
  wchar_t wide[512] = {0};
  GetWindowTextW(hwnd, wide, sizeof wide / sizeof wide[0]);
  if (WideCharToMultiByte(932, 0, wide, -1, out, size, nullptr, nullptr) == 0) out[0] = 0;
}

bool has_class(HWND hwnd, const char *name) {
  char cls[64] = {0};
  GetClassNameA(hwnd, cls, sizeof cls);
  return strcmp(cls, name) == 0;
}

// A message box may build every button and then take away or hide the ones it does not show.
bool has_button(HWND dialog, int id) {
  HWND button = GetDlgItem(dialog, id);
  // The style bit is read because IsWindowVisible also asks whether the parent is visible, and a
  // dialog is not yet shown while it handles WM_INITDIALOG.
  return button && (GetWindowLongA(button, GWL_STYLE) & WS_VISIBLE);
}

UINT buttons_of(HWND dialog) {
  bool yes = has_button(dialog, IDYES), no = has_button(dialog, IDNO);
  bool ok = has_button(dialog, IDOK), cancel = has_button(dialog, IDCANCEL);
  // Cancel alone does not decide, as it appears in two of the sets. A single button, whichever its
  // id, falls through to MB_OK.
  if (yes && no) return cancel ? MB_YESNOCANCEL : MB_YESNO;
  if (ok && cancel) return MB_OKCANCEL;
  return MB_OK;
}

// The icon control holds one of the system's shared icons; the text is the other static.
struct DialogParts {
  UINT icon;
  char text[512];
};
BOOL CALLBACK read_child(HWND child, LPARAM param) {
  DialogParts *parts = reinterpret_cast<DialogParts *>(param);
  if (!has_class(child, "Static")) return TRUE;
  if ((GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
    HICON icon = reinterpret_cast<HICON>(SendMessageA(child, STM_GETICON, 0, 0));
    const struct {
      LPCSTR id;
      UINT flag;
    } icons[] = {{IDI_QUESTION, MB_ICONQUESTION},
                 {IDI_HAND, MB_ICONHAND},
                 {IDI_EXCLAMATION, MB_ICONEXCLAMATION},
                 {IDI_ASTERISK, MB_ICONASTERISK}};
    for (const auto &i : icons)
      if (icon && icon == LoadIconA(nullptr, i.id)) parts->icon = i.flag;
  } else if (parts->text[0] == 0) {
    read_text(child, parts->text, sizeof parts->text);
  }
  return TRUE;
}

void answer_dialog(HWND dialog) {
  TestQuestion q = {};
  q.owner = GetWindow(dialog, GW_OWNER);
  read_text(dialog, q.caption, sizeof q.caption);
  DialogParts parts = {};
  EnumChildWindows(dialog, read_child, reinterpret_cast<LPARAM>(&parts));
  snprintf(q.text, sizeof q.text, "%s", parts.text);
  UINT buttons = buttons_of(dialog);
  q.type = buttons | parts.icon;
  if (!answers.empty()) {
    q.answer = answers.front();
    answers.pop_front();
  } else {
    q.answer = buttons == MB_YESNO ? IDNO : buttons == MB_OK ? IDOK : IDCANCEL;
  }
  questions[question_total % kept_questions] = q;
  question_total++;
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(q.answer, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, q.answer)));
}

// This kind of hook runs after the window procedure has handled the message, so the controls can
// already be read. #32770 is the class of every system dialog, so a dialog other than a message
// box would be answered too.
LRESULT CALLBACK after_procedure(int code, WPARAM wparam, LPARAM lparam) {
  const CWPRETSTRUCT *m = reinterpret_cast<const CWPRETSTRUCT *>(lparam);
  if (code == HC_ACTION && m->message == WM_INITDIALOG && has_class(m->hwnd, "#32770"))
    answer_dialog(m->hwnd);
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

LRESULT CALLBACK window_events(int code, WPARAM wparam, LPARAM lparam) {
  if (code == HCBT_CREATEWND) {
    const CBT_CREATEWNDA *c = reinterpret_cast<const CBT_CREATEWNDA *>(lparam);
    // Owned pop-ups and message boxes lack WS_CHILD, so they count as top-level windows.
    if (!(c->lpcs->style & WS_CHILD)) created_total++;
  }
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

}  // namespace

int test_platform_start(void) {
  // The hooks are set once and stay for the life of the thread. A later call changes nothing,
  // except that it tries again for a hook that failed.
  static HHOOK procedure_hook, window_hook;
  if (!procedure_hook)
    procedure_hook =
        SetWindowsHookExA(WH_CALLWNDPROCRET, after_procedure, nullptr, GetCurrentThreadId());
  if (!window_hook)
    window_hook = SetWindowsHookExA(WH_CBT, window_events, nullptr, GetCurrentThreadId());
  return procedure_hook && window_hook ? 0 : -1;
}

void test_post_button(HWND hwnd, int button, int down, int x, int y) {
  static const UINT messages[3][2] = {{WM_LBUTTONUP, WM_LBUTTONDOWN},
                                      {WM_MBUTTONUP, WM_MBUTTONDOWN},
                                      {WM_RBUTTONUP, WM_RBUTTONDOWN}};
  // The table has rows for buttons 1 to 3 only; the check keeps the index within 0 to 2.
  if (button < 1 || button > 3) return;
  PostMessageA(hwnd, messages[button - 1][down ? 1 : 0], 0, MAKELPARAM(x, y));
}

void test_post_key(HWND hwnd, int vk, int down) {
  LPARAM lparam = 1;
  // For a release the low 32 bits become 0xC0000001: repeat count 1 with bits 30 and 31 set.
  if (!down) lparam |= (1L << 30) | (1UL << 31);
  PostMessageA(hwnd, down ? WM_KEYDOWN : WM_KEYUP, vk, lparam);
}

void test_request_close(HWND hwnd) { PostMessageA(hwnd, WM_CLOSE, 0, 0); }

void test_queue_answer(int answer) { answers.push_back(answer); }
void test_reset_questions(void) {
  answers.clear();
  // The old records stay in the ring but a total of 0 puts them out of reach. The count of created
  // windows is not reset.
  question_total = 0;
}
int test_question_count(void) { return question_total; }

int test_question(int index, TestQuestion *out) {
  // After 40 questions the indexes 8 to 39 are accepted; 7 has been overwritten by 39.
  if (index < 0 || index >= question_total || index < question_total - kept_questions) return -1;
  *out = questions[index % kept_questions];
  return 0;
}

int test_windows_created(void) { return created_total; }

COLORREF test_window_pixel(HWND hwnd, int x, int y) {
  RECT client;
  // A client rectangle starts at (0, 0), so right and bottom are its width and height and lie just
  // outside it.
  if (!GetClientRect(hwnd, &client) || x < 0 || y < 0 || x >= client.right || y >= client.bottom)
    return CLR_INVALID;
  HDC dc = GetDC(hwnd);
  COLORREF c = GetPixel(dc, x, y);
  ReleaseDC(hwnd, dc);
  return c;
}

COLORREF test_bitmap_pixel(HBITMAP bitmap, int x, int y) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  // A bitmap can be in only one device context at a time; when another holds it, SelectObject
  // fails and the result is CLR_INVALID.
  COLORREF c = old ? GetPixel(dc, x, y) : CLR_INVALID;
  if (old) SelectObject(dc, old);
  DeleteDC(dc);
  return c;
}

// The child is this program again, for the current test alone; NUMPLACE_TEST_CALL tells it
// which of the test's isolated runs is its own.
int test_run_isolated(void (*body)(void)) {
  // Calls are numbered from 0 within each test. Parent and child must reach them in the same
  // order, or the child runs a different body from the one the parent waits for.
  static std::string last_test;
  static int calls;
  const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string test = std::string(info->test_suite_name()) + "." + info->name();
  if (test != last_test) {
    last_test = test;
    calls = 0;
  }
  int index = calls++;

  char wanted[16] = {0};
  if (GetEnvironmentVariableA("NUMPLACE_TEST_CALL", wanted, sizeof wanted) > 0) {
    // In the child, earlier calls pass as successes until its own number comes up. That call ends
    // the process, so the rest of the test does not run there.
    if (atoi(wanted) != index) return 0;
    body();
    fflush(stdout);
    fflush(stderr);
    ExitProcess(::testing::Test::HasFailure() ? 1 : 0);
  }

  char program[MAX_PATH] = {0};
  GetModuleFileNameA(nullptr, program, sizeof program);
  std::string command = std::string("\"") + program + "\" --gtest_brief=1 --gtest_filter=" + test;
  // The child inherits the variable. It is removed right after the start, or the parent's next
  // call would take itself for a child.
  SetEnvironmentVariableA("NUMPLACE_TEST_CALL", std::to_string(index).c_str());
  fflush(stdout);
  fflush(stderr);
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION child = {};
  BOOL started = CreateProcessA(program, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                &startup, &child);
  SetEnvironmentVariableA("NUMPLACE_TEST_CALL", nullptr);
  if (!started) return -1;
  DWORD status = 1;
  if (WaitForSingleObject(child.hProcess, 30000) == WAIT_TIMEOUT) {
    TerminateProcess(child.hProcess, 128 + 14);  // as SIGALRM ends a forked case
    // TerminateProcess does not wait for the end; without this wait the exit code could still read
    // as that of a running process.
    WaitForSingleObject(child.hProcess, INFINITE);
  }
  GetExitCodeProcess(child.hProcess, &status);
  CloseHandle(child.hThread);
  CloseHandle(child.hProcess);
  // 0, 1 and the timeout's 142 pass unchanged. Other codes, such as 0xC0000005 for an access
  // violation, become 139, the value a segmentation fault gives in a forked case.
  return status <= 1 || status == 128 + 14 ? static_cast<int>(status) : 128 + 11;  // a crash
}
