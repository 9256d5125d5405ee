// A window procedure that logs every message it gets, sent or posted, and a pump that says
// which is which, so a test can write the expected order as a table and compare it whole.
#pragma once

#include <gtest/gtest.h>
#include <win32_headless.h>
#include <windows.h>

#include <ostream>
#include <vector>

struct Logged {
  HWND hwnd;
  UINT message;
  int posted;  // 1: came through the queue (PeekMessageA + DispatchMessageA); 0: sent
};

inline bool operator==(const Logged &a, const Logged &b) {
  return a.hwnd == b.hwnd && a.message == b.message && a.posted == b.posted;
}

inline const char *message_name(UINT m) {
  switch (m) {
    case WM_CREATE:
      return "WM_CREATE";
    case WM_DESTROY:
      return "WM_DESTROY";
    case WM_PAINT:
      return "WM_PAINT";
    case WM_CLOSE:
      return "WM_CLOSE";
    case WM_QUIT:
      return "WM_QUIT";
    case WM_KEYDOWN:
      return "WM_KEYDOWN";
    case WM_KEYUP:
      return "WM_KEYUP";
    case WM_LBUTTONDOWN:
      return "WM_LBUTTONDOWN";
    case WM_LBUTTONUP:
      return "WM_LBUTTONUP";
    case WM_MBUTTONDOWN:
      return "WM_MBUTTONDOWN";
    case WM_MBUTTONUP:
      return "WM_MBUTTONUP";
    case WM_RBUTTONDOWN:
      return "WM_RBUTTONDOWN";
    case WM_RBUTTONUP:
      return "WM_RBUTTONUP";
    case WM_COMMAND:
      return "WM_COMMAND";
    default:
      return nullptr;
  }
}

inline std::ostream &operator<<(std::ostream &o, const Logged &l) {
  const char *name = message_name(l.message);
  o << "{" << static_cast<const void *>(l.hwnd) << ", ";
  if (name) {
    o << name;
  } else {
    o << "0x" << std::hex << l.message << std::dec;
  }
  return o << (l.posted ? ", posted}" : ", sent}");
}

// What every logging window saw, in order, and what the pump took off the queue.
inline std::vector<Logged> &message_log() {
  static std::vector<Logged> log;
  return log;
}
inline std::vector<Logged> &queue_log() {
  static std::vector<Logged> log;
  return log;
}
inline int &dispatching() {
  static int flag;
  return flag;
}
// What WM_CREATE returns (-1 refuses the creation).
inline LRESULT &create_result() {
  static LRESULT r;
  return r;
}

// Logs, then behaves like an ordinary window: paints by BeginPaint/EndPaint, leaves the rest
// (WM_CLOSE included) to DefWindowProcA.
inline LRESULT CALLBACK logging_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  message_log().push_back(Logged{hwnd, msg, dispatching()});
  dispatching() = 0;  // anything this message causes is sent
  if (msg == WM_CREATE) return create_result();
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    BeginPaint(hwnd, &ps);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wparam, lparam);
}

// Takes every message off the queue (WM_QUIT included: the pump goes on after it, so a test
// sees what follows) and dispatches it. Returns the number taken; stops at `limit`.
inline int pump_all(int limit = 100) {
  MSG m;
  int n = 0;
  while (n < limit && PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
    n++;
    queue_log().push_back(Logged{m.hwnd, m.message, 1});
    if (m.message == WM_QUIT) continue;
    TranslateMessage(&m);
    dispatching() = 1;
    DispatchMessageA(&m);
    dispatching() = 0;
  }
  return n;
}

inline void register_class_once(const char *name, UINT style, WNDPROC proc) {
  WNDCLASSEXA wc = {};
  wc.cbSize = sizeof wc;
  wc.style = style;
  wc.lpfnWndProc = proc;
  wc.lpszClassName = name;
  RegisterClassExA(&wc);  // 0 the second time, which is fine here
}

// Headless backend, the logging classes, empty logs; at the end every window it made is
// destroyed and the queue (quit flag included) is drained, so tests run in any order.
class UserTest : public ::testing::Test {
 protected:
  static constexpr DWORD frame_style = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

  void SetUp() override {
    ASSERT_EQ(headless_select(), 0);
    register_class_once("UserTestLog", 0, logging_proc);
    register_class_once("UserTestOwnDC", CS_OWNDC, logging_proc);
    create_result() = 0;
    drain();
    message_log().clear();
    queue_log().clear();
  }
  void TearDown() override {
    for (HWND h : made) DestroyWindow(h);
    drain();
  }
  static void drain() {
    MSG m;
    for (int i = 0; i < 10000 && PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE); i++) {
    }
  }
  // A window of the logging class (or its CS_OWNDC twin), hidden unless `style` says visible.
  HWND make(DWORD style = frame_style, HWND owner = nullptr, int own_dc = 0, int width = 200,
            int height = 150) {
    HWND h = CreateWindowExA(0, own_dc ? "UserTestOwnDC" : "UserTestLog", "test", style, 10, 20,
                             width, height, owner, nullptr, nullptr, nullptr);
    EXPECT_NE(h, nullptr);
    made.push_back(h);
    return h;
  }
  // A shown window whose first paint has been delivered, with the logs emptied.
  HWND make_shown(HWND owner = nullptr) {
    HWND h = make(frame_style | WS_VISIBLE, owner);
    pump_all();
    message_log().clear();
    queue_log().clear();
    return h;
  }
  std::vector<HWND> made;
};
