// The parts of the event loop that only the subset's headless backend can show: that a pass
// after quit_event_loop does not pump (its count of pumps), the timer and the waits across the
// 32-bit wrap of the tick count (GetTickCount started just before it), and a timer overdue by
// more than an int holds, and how often the menu bar is redrawn for menus added (its count of
// menu changes). The system's own Win32 offers none of these, so these cases are built on
// Linux only.
#include <limits.h>
#include <time.h>
#include <win32_headless.h>

#include "runtime_test_support.h"

#include "pictora.h"
#include "window.h"

namespace {

std::string log_text;
int log_key_down(int code) {
  char s[16];
  snprintf(s, sizeof s, "k%X ", code);
  log_text += s;
  return 0;
}

long long now_ms(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000LL + t.tv_nsec / 1000000;
}

// After quit_event_loop each call runs the handlers once and returns without pumping.
TEST(RuntimeLoop, AfterQuitEachCallIsOnePassWithoutPumping) {
  Program program = [](int, char **) {
    set_key_down_handler(log_key_down);
    test_post_key(main_window, 'A', 1);
    test_post_key(main_window, 'B', 1);
    pump();
    test_post_key(main_window, 'C', 1);  // never pumped below
    quit_event_loop();
    int pumps = headless_counts().pumps;
    run_event_loop();
    run_event_loop();
    run_event_loop();
    EXPECT_EQ(headless_counts().pumps, pumps);
    EXPECT_EQ(log_text, "k61 k62 ");
  };
  EXPECT_EQ(run_program(program), 0);
}

// The tick count starts just before its 32-bit wrap: the timer fires neither early nor never.
std::vector<long long> firings;
long long timer_start;
int note_firing(void) {
  firings.push_back(now_ms() - timer_start);
  if (firings.size() == 4) quit_event_loop();
  return 0;
}

TEST(RuntimeTimer, PeriodsRunOnAcrossTheTickWrap) {
  const DWORD starts[] = {0xFFFFFFFFu - 10, 0xFFFFFFFFu - 45, 0xFFFFFFFFu};
  for (DWORD start : starts) {
    static DWORD tick_start;
    tick_start = start;
    Program program = [](int, char **) {
      headless_set_tick_count(tick_start);
      timer_start = now_ms();
      set_timer(note_firing, 30);
      run_event_loop();
      ASSERT_EQ(firings.size(), 4u);
      for (size_t i = 0; i < firings.size(); i++)
        EXPECT_GE(firings[i], 29 * static_cast<long long>(i + 1)) << "firing " << i;
      EXPECT_LT(firings[3], 2000);
    };
    EXPECT_EQ(run_program(program), 0) << "tick count from " << start;
  }
}

TEST(RuntimeWait, WaitsEndAcrossTheTickWrap) {
  const DWORD starts[] = {0xFFFFFFFFu - 5, 0xFFFFFFFFu - 25, 0xFFFFFFFFu - 26};
  for (DWORD start : starts) {
    static DWORD tick_start;
    tick_start = start;
    Program program = [](int, char **) {
      headless_set_tick_count(tick_start);
      long long t0 = now_ms();
      wait_ms(25);
      long long waited = now_ms() - t0;
      EXPECT_GE(waited, 24);
      EXPECT_LT(waited, 2000);
    };
    EXPECT_EQ(run_program(program), 0) << "tick count from " << start;
  }
}

// A timer overdue by 2^31 ms or more (the tick count moved on past it) stays overdue, and a
// wait for what it has left returns at once.
TEST(RuntimeTimer, OverdueBeyondTheIntRangeStaysNegative) {
  const DWORD overdue[] = {0x7FFFFFFFu, 0x80000000u, 0x80000000u + 5000, 0xF0000000u};
  for (DWORD by : overdue) {
    static DWORD current;
    current = by;
    Program program = [](int, char **) {
      headless_set_tick_count(1000);
      set_timer(nullptr, 0);
      headless_set_tick_count(1000 + current);
      int left = timer_remaining();
      if (current > INT_MAX + 10LL) {
        EXPECT_EQ(left, INT_MIN);
      } else {
        EXPECT_LT(left, -0x7FFFFFF0LL);
      }
      long long t0 = now_ms();
      wait_ms(left);
      EXPECT_LT(now_ms() - t0, 2000);
    };
    EXPECT_EQ(run_program(program), 0) << "overdue by " << by;
  }
}

// Menus added are shown together: the backend hears of them at the next pump, once, however
// many were added, and not again while nothing more is added.
TEST(RuntimeMenus, TheBarIsRedrawnOnceForWhatWasAddedAtTheNextPump) {
  Program program = [](int, char **) {
    pump();
    int before = headless_counts().menu_changed;
    int top = add_menu(-1, "問題(&P)");
    int sub = add_menu(top, "水準(&L)");
    for (int i = 0; i < 10; i++) ASSERT_EQ(add_menu_item(sub, "item", nullptr, i), 0);
    EXPECT_EQ(headless_counts().menu_changed, before);
    pump();
    EXPECT_EQ(headless_counts().menu_changed, before + 1);
    pump();
    wait_ms(0);
    EXPECT_EQ(headless_counts().menu_changed, before + 1);
    ASSERT_EQ(add_menu_item(top, "more", nullptr, 0), 0);
    wait_ms(0);
    EXPECT_EQ(headless_counts().menu_changed, before + 2);
  };
  EXPECT_EQ(run_program(program), 0);
}

}  // namespace
