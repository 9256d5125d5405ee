// The event loop: the order of a pass, the key codes and the held-key bits, the mouse records,
// the timer, quitting, the full key ring and the waits, negative and long ones included (the
// tick wrap: events_headless_test.cpp).
#include <limits.h>

#include "runtime_test_support.h"

#include "pictora.h"
#include "window.h"

namespace {

// What the handlers saw, in order.
std::string log_text;
void note(const std::string &s) { log_text += s + " "; }

int log_down(int x, int y, int button) {
  note("down" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(button));
  return 0;
}
int log_up(int x, int y, int button) {
  note("up" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(button));
  return 0;
}
int log_key_down(int code) {
  char s[16];
  snprintf(s, sizeof s, "k%X", code);
  note(s);
  return 0;
}
int log_key_up(int code) {
  char s[16];
  snprintf(s, sizeof s, "r%X", code);
  note(s);
  return 0;
}

// A timer on every pass marks the passes; the loop ends after `passes_left` of them.
int passes_left;
int timer_marks_pass(void) {
  note("t");
  if (--passes_left == 0) quit_event_loop();
  return 0;
}

// Press, release, one key per pass and the timer, in that order; input posted before the loop
// is recorded by the first pump, so the first pass sees only the timer.
TEST(RuntimeLoop, PassHandsOutPressReleaseOneKeyThenTimer) {
  Program program = [](int, char **) {
    set_mouse_down_handler(log_down);
    set_mouse_up_handler(log_up);
    set_key_down_handler(log_key_down);
    set_key_up_handler(log_key_up);
    test_post_key(main_window, 'A', 1);
    test_post_button(main_window, BUTTON_LEFT, 1, 10, 20);
    test_post_button(main_window, BUTTON_LEFT, 0, 11, 21);
    test_post_key(main_window, 'A', 0);
    passes_left = 4;
    set_timer(timer_marks_pass, 0);
    run_event_loop();
    EXPECT_EQ(log_text, "t down10,20,1 up11,21,1 k61 t r61 t t ");
  };
  EXPECT_EQ(run_program(program), 0);
}

// Virtual-key code, and the code the key handler receives.
struct KeyCase {
  int vk;
  int code;
};
const KeyCase key_cases[] = {
    {VK_PRIOR, 0x75},  {VK_NEXT, 0x76},    {'U', 0x75},       {'V', 0x76},       {VK_LEFT, 0xFF51},
    {VK_UP, 0xFF52},   {VK_RIGHT, 0xFF53}, {VK_DOWN, 0xFF54}, {'A', 'a'},        {'Z', 'z'},
    {'0', '0'},        {'9', '9'},         {VK_NUMPAD0, '0'}, {VK_NUMPAD9, '9'}, {VK_RETURN, 0x0D},
    {VK_ESCAPE, 0x1B}, {VK_BACK, 0x08},    {VK_TAB, 0x09},    {VK_SPACE, 0x20},  {VK_SHIFT, 0},
    {VK_CONTROL, 0},   {VK_F1, 0},         {VK_HOME, 0},      {0xBA, 0},  // ';' key
};
const int key_case_count = sizeof key_cases / sizeof key_cases[0];

std::vector<int> codes;
int collect_code(int code) {
  codes.push_back(code);
  return 0;
}

// After quit_event_loop each run_event_loop is one pass without pumping, which lets a test
// run the passes one by one.
TEST(RuntimeKeys, EachKeyArrivesAsItsCode) {
  Program program = [](int, char **) {
    set_key_down_handler(collect_code);
    quit_event_loop();
    for (const KeyCase &c : key_cases) {
      test_post_key(main_window, c.vk, 1);
      pump();
      run_event_loop();
    }
    ASSERT_EQ(static_cast<int>(codes.size()), key_case_count);
    for (int i = 0; i < key_case_count; i++)
      EXPECT_EQ(codes[i], key_cases[i].code) << "virtual key " << key_cases[i].vk;
  };
  EXPECT_EQ(run_program(program), 0);
}

std::vector<std::string> presses_seen;
int collect_press(int code, int modifiers) {
  char s[32];
  snprintf(s, sizeof s, "%X/%d", code, modifiers);
  presses_seen.push_back(s);
  return 0;
}

// The key-press handler gets the key-down handler's codes (which stay as they were), Home,
// End and Delete as their keysyms, and Shift and Ctrl as they are held at each press.
TEST(RuntimeKeys, KeyPressesCarryTheirModifiers) {
  Program program = [](int, char **) {
    set_key_down_handler(collect_code);
    set_key_press_handler(collect_press);
    quit_event_loop();
    struct Step {
      int vk, pressed;
    } steps[] = {{'V', 1},       {VK_CONTROL, 1}, {'V', 1},     {VK_SHIFT, 1}, {'Z', 1},
                 {'Z', 0},       {VK_CONTROL, 0}, {VK_HOME, 1}, {VK_SHIFT, 0}, {VK_END, 1},
                 {VK_DELETE, 1}, {VK_NUMPAD7, 1}, {VK_LEFT, 1}};
    for (const Step &s : steps) {
      test_post_key(main_window, s.vk, s.pressed);
      pump();
      run_event_loop();
    }
    std::vector<std::string> expected = {"76/0",   "0/4",    "76/4",   "0/5",  "7A/5",
                                         "FF50/1", "FF57/0", "FFFF/0", "37/0", "FF51/0"};
    EXPECT_EQ(presses_seen, expected);
    // Ctrl's and Shift's own presses are KEY_OTHER to both handlers.
    std::vector<int> down = {0x76, 0, 0x76, 0, 'z', 0, 0, 0, '7', 0xFF51};
    EXPECT_EQ(codes, down);
    set_key_press_handler(nullptr);
    test_post_key(main_window, 'A', 1);
    pump();
    run_event_loop();
    EXPECT_EQ(presses_seen.size(), expected.size());
  };
  EXPECT_EQ(run_program(program), 0);
}

// Keys whose keysyms share a low byte share a bit: Left and Q, a digit and its pad twin, and
// all keys without a keysym (bit 0).
TEST(RuntimeKeys, SharedBitsFollowTheLastPressOrRelease) {
  Program program = [](int, char **) {
    unsigned char snap[32];
    get_key_snapshot(snap);
    for (int i = 0; i < 32; i++) EXPECT_EQ(snap[i], 0) << i;

    test_post_key(main_window, VK_LEFT, 1);
    test_post_key(main_window, 'Q', 1);
    test_post_key(main_window, VK_SHIFT, 1);
    wait_ms(0);  // pumps: the presses are recorded
    get_key_snapshot(snap);
    EXPECT_EQ(is_key_down(snap, KEY_LEFT), -1);
    EXPECT_EQ(is_key_down(snap, 'Q'), -1);
    EXPECT_EQ(is_key_down(snap, 0), -1);
    EXPECT_EQ(snap[0], 0x01);           // bit 0
    EXPECT_EQ(snap[0x51 / 8], 1 << 1);  // 0x51: byte 10, bit 1
    EXPECT_EQ(is_key_down(snap, 'R'), 0);

    test_post_key(main_window, 'Q', 0);
    test_post_key(main_window, VK_F5, 0);  // another key without a keysym
    test_post_key(main_window, VK_NUMPAD7, 1);
    wait_ms(0);
    get_key_snapshot(snap);
    EXPECT_EQ(is_key_down(snap, KEY_LEFT), 0) << "Q's release clears Left's bit";
    EXPECT_EQ(is_key_down(snap, 0), 0);
    EXPECT_EQ(is_key_down(snap, '7'), -1);
    EXPECT_EQ(is_key_down(snap, 0xFF37), -1) << "only the low byte counts";
  };
  EXPECT_EQ(run_program(program), 0);
}

// With 15 events waiting a further one is dropped; the waiting ones stay in order.
TEST(RuntimeKeys, EventsBeyondFifteenWaitingAreDropped) {
  Program program = [](int, char **) {
    set_key_down_handler(log_key_down);
    for (int i = 0; i < 20; i++) test_post_key(main_window, 'A' + i, 1);
    pump();
    passes_left = 17;
    set_timer(timer_marks_pass, 0);
    run_event_loop();
    std::string expected;
    for (int i = 0; i < 15; i++) {
      char s[16];
      snprintf(s, sizeof s, "k%X t ", 'a' + i);
      expected += s;
    }
    EXPECT_EQ(log_text, expected + "t t ");
    log_text.clear();
    test_post_key(main_window, 'Z', 1);  // the ring takes events again
    pump();
    run_event_loop();  // after the quit: one pass
    EXPECT_EQ(log_text, "k7A t ");
  };
  EXPECT_EQ(run_program(program), 0);
}

// A record waits for its handler; a second press before a pass replaces the first.
TEST(RuntimeMouse, LatestPressWaitsForItsHandler) {
  Program program = [](int, char **) {
    test_post_button(main_window, BUTTON_LEFT, 1, 5, 6);
    test_post_button(main_window, BUTTON_RIGHT, 1, 599, 599);
    test_post_button(main_window, BUTTON_MIDDLE, 0, 7, 8);
    pump();
    quit_event_loop();  // from here on each call is one pass
    run_event_loop();   // no handlers: both records stay pending
    run_event_loop();
    set_mouse_down_handler(log_down);
    set_mouse_up_handler(log_up);
    run_event_loop();
    run_event_loop();
    EXPECT_EQ(log_text, "down599,599,3 up7,8,2 ");
  };
  EXPECT_EQ(run_program(program), 0);
}

int timer_calls;
int count_timer(void) { return ++timer_calls; }

TEST(RuntimeTimer, NullCallbackStopsButTheDueTimeStillCounts) {
  Program program = [](int, char **) {
    set_timer(count_timer, 0);
    set_timer(nullptr, 500);
    EXPECT_GT(timer_remaining(), 400);
    EXPECT_LE(timer_remaining(), 500);
    int before = timer_remaining();
    wait_ms(30);
    EXPECT_LE(timer_remaining(), before - 30);
    quit_event_loop();
    run_event_loop();
    EXPECT_EQ(timer_calls, 0);
    set_timer(nullptr, 0);
    wait_ms(5);
    EXPECT_LT(timer_remaining(), 0);
  };
  EXPECT_EQ(run_program(program), 0);
}

TEST(RuntimeWait, ZeroWaitPumpsOnce) {
  Program program = [](int, char **) {
    set_canvas_size(50, 50);
    set_color(255, 0, 0);
    buffer_fill_rect(0, 0, 49, 49);
    flip_buffers();
    wait_us(999);  // a wait of 0 ms
    EXPECT_EQ(window_pixel(0, 0), RGB(255, 0, 0)) << "the paint was not pumped";
  };
  EXPECT_EQ(run_program(program), 0);
}

// Closing the main window while a wait pumps ends the process there, with status 0.
TEST(RuntimeWait, ClosingDuringAWaitEndsTheProgram) {
  Program program = [](int, char **) {
    test_queue_answer(IDYES);
    test_request_close(main_window);
    wait_ms(50);
    ADD_FAILURE() << "wait_ms returned to main";
  };
  EXPECT_EQ(run_program(program), 0);
}

// A wait of a negative count, in each of the ways a program comes to one. Each returns as a
// wait of 0 ms does: it pumps (the flipped buffer's paint reaches the window) and ends.
struct NegativeWait {
  const char *what;
  void (*wait)(void);
};
const NegativeWait negative_waits[] = {
    {"wait_ms(-1)", [] { wait_ms(-1); }},
    {"wait_ms(INT_MIN)", [] { wait_ms(INT_MIN); }},
    {"wait_ms(2^31)", [] { wait_ms(0x80000000u); }},
    {"wait_us(-1000)", [] { wait_us(-1000); }},
    {"wait_us(INT_MIN)", [] { wait_us(INT_MIN); }},
    {"wait_ms(timer_remaining()) once it is due",
     [] {
       set_timer(nullptr, 0);
       while (timer_remaining() >= 0) Sleep(1);  // the tick count may move in steps
       wait_ms(timer_remaining());
     }},
};

TEST(RuntimeWait, NegativeWaitsPumpOnceAndReturn) {
  for (const NegativeWait &c : negative_waits) {
    static const NegativeWait *current;
    current = &c;
    Program program = [](int, char **) {
      set_canvas_size(50, 50);
      set_color(255, 0, 0);
      buffer_fill_rect(0, 0, 49, 49);
      flip_buffers();
      DWORD start = GetTickCount();
      current->wait();
      EXPECT_LT(GetTickCount() - start, 2000u) << current->what;
      EXPECT_EQ(window_pixel(0, 0), RGB(255, 0, 0)) << current->what << ": no paint pumped";
    };
    EXPECT_EQ(run_program(program), 0) << c.what;
  }
}

// Intervals of 2^31 ms and more are still ahead when they are set: timer_remaining counts down
// from the interval, or from INT_MAX where the interval does not fit.
TEST(RuntimeTimer, RemainingIsRightForEveryInterval) {
  const unsigned intervals[] = {0x7FFFFFFFu, 0x80000000u, 0x80000000u + 5000, 0xC0000000u,
                                0xFFFFFFFFu};
  for (unsigned interval : intervals) {
    static unsigned current;
    current = interval;
    Program program = [](int, char **) {
      set_timer(count_timer, current);
      long long full = current > INT_MAX ? INT_MAX : current;
      int left = timer_remaining();
      EXPECT_LE(left, full) << "interval " << current;
      EXPECT_GT(left, full - 1000) << "interval " << current;
      quit_event_loop();
      run_event_loop();
      EXPECT_EQ(timer_calls, 0) << "interval " << current;
    };
    EXPECT_EQ(run_program(program), 0) << "interval " << interval;
  }
}

}  // namespace
