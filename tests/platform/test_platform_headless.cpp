// The test platform over the Win32 subset's headless backend; a case runs in a fork.
#include "test_platform.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <win32_headless.h>

#include <stdio.h>
#include <string.h>

// Each call goes straight to the headless backend, which holds the windows, the answers and the
// question record, so this code keeps no state of its own. Only two functions do more: one copies
// a question into the tests' own struct, the other forks to run a case and turns the child's end
// into a number.
int test_platform_start(void) { return headless_select(); }

void test_post_button(HWND hwnd, int button, int down, int x, int y) {
  headless_post_button(hwnd, button, down, x, y);
}
void test_post_key(HWND hwnd, int vk, int down) { headless_post_key(hwnd, vk, down); }
void test_request_close(HWND hwnd) { headless_request_close(hwnd); }

void test_queue_answer(int answer) { headless_queue_answer(answer); }
void test_reset_questions(void) { headless_reset_questions(); }
int test_question_count(void) { return headless_question_count(); }

int test_question(int index, TestQuestion *out) {
  HeadlessQuestion q;
  if (headless_question(index, &q) != 0) return -1;
  out->owner = q.owner;
  snprintf(out->text, sizeof out->text, "%s", q.text);
  snprintf(out->caption, sizeof out->caption, "%s", q.caption);
  out->type = q.type;
  out->answer = q.answer;
  return 0;
}

int test_windows_created(void) { return headless_counts().created; }

COLORREF test_window_pixel(HWND hwnd, int x, int y) { return headless_window_pixel(hwnd, x, y); }
COLORREF test_bitmap_pixel(HBITMAP bitmap, int x, int y) {
  return headless_bitmap_pixel(bitmap, x, y);
}

int test_run_isolated(void (*body)(void)) {
  // Text still buffered at the fork would be copied into the child and printed twice.
  fflush(stdout);
  fflush(stderr);
  pid_t child = fork();
  if (child == 0) {
    // SIGALRM is not handled here, so it ends the child; as signal 14 it comes back as 128 + 14 =
    // 142.
    alarm(20);
    body();
    fflush(stdout);
    // _exit leaves out the exit handlers and static destructors inherited from the parent.
    _exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return -1;
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}
