// The headless backend: windows and surfaces without a screen, for tests and for machines
// without a display. Nothing is presented and pump has nothing to do; input comes from the
// test interface (win32_headless.h), which posts it as a real backend would.
#include <stdio.h>
#include <string.h>

#include <string>

#include "backends/backend.h"
#include "seam/seam.h"
#include "win32_headless.h"

namespace {

const int max_answers = 16;
const int kept_questions = 32;

int answers[max_answers];  // a ring: oldest at answer_first
int answer_first;
int answer_count;

HeadlessQuestion questions[kept_questions];  // question i is at i % kept_questions
int question_count;

HeadlessCounts counts;

int init(void) { return 0; }
void window_created(HWND) { counts.created++; }
void window_destroyed(HWND) { counts.destroyed++; }
// Hiding counts here too, since the visibility argument is ignored.
void window_shown(HWND, int) { counts.shown++; }
void window_moved(HWND) { counts.moved++; }
void menu_changed(HWND) { counts.menu_changed++; }
void pump(void) { counts.pumps++; }

// The low four bits of type name the button set, so icon flags do not matter: MB_YESNO |
// MB_ICONQUESTION is 0x24, and 0x24 & 0xF = 4 gives IDNO.
int default_answer(UINT type) {
  switch (type & 0xF) {
    case MB_YESNO:
      return IDNO;
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
      return IDCANCEL;
    default:
      return IDOK;
  }
}

// Never waits: the oldest queued answer is used up, whatever buttons type offers, and the default
// serves only when the queue is empty.
int message_box(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  int answer = default_answer(type);
  if (answer_count > 0) {
    answer = answers[answer_first];
    answer_first = (answer_first + 1) % max_answers;
    answer_count--;
  }
  // Question 32 lands in slot 0 again, over question 0; texts longer than their fields are cut.
  HeadlessQuestion *q = &questions[question_count % kept_questions];
  q->owner = owner;
  snprintf(q->text, sizeof q->text, "%s", text);
  snprintf(q->caption, sizeof q->caption, "%s", caption);
  q->type = type;
  q->answer = answer;
  question_count++;
  return answer;
}

std::string clipboard;
int clipboard_has_text;

// Empty text counts as no text here, whereas headless_set_clipboard("") leaves an empty text that
// is present.
void clipboard_set_text(const char *text) {
  clipboard = text;
  clipboard_has_text = text[0] != '\0';
}

// The copy comes from malloc and is the caller's to free.
char *clipboard_text(void) { return clipboard_has_text ? strdup(clipboard.c_str()) : nullptr; }

COLORREF read_pixel(const Surface *s, int x, int y) {
  if (!s || !s->pixels || x < 0 || y < 0 || x >= s->width || y >= s->height) return CLR_INVALID;
  return colorref_from_pixel(s->pixels[y * s->width + x] & 0x00FFFFFFu);
}

}  // namespace

extern const Backend headless_backend = {
    "headless",   init, window_created, window_destroyed,   window_shown,   window_moved,
    menu_changed, pump, message_box,    clipboard_set_text, clipboard_text,
};

void headless_set_clipboard(const char *text) {
  clipboard_has_text = text != nullptr;
  clipboard = text ? text : "";
}

// Returns the full length even when out was too small, so a size of 0 measures the text without
// touching out; -1 means no text.
int headless_clipboard(char *out, size_t size) {
  if (!clipboard_has_text) return -1;
  if (size > 0) snprintf(out, size, "%s", clipboard.c_str());
  return static_cast<int>(clipboard.size());
}

int headless_select(void) { return backend_select("headless"); }

void headless_post_button(HWND hwnd, int button, int down, int x, int y) {
  static const UINT messages[3][2] = {
      {WM_LBUTTONUP, WM_LBUTTONDOWN},
      {WM_MBUTTONUP, WM_MBUTTONDOWN},
      {WM_RBUTTONUP, WM_RBUTTONDOWN},
  };
  if (button < 1 || button > 3) return;
  PostMessageA(hwnd, messages[button - 1][down ? 1 : 0], 0, MAKELPARAM(x, y));
}

void headless_post_key(HWND hwnd, int vk, int down) {
  // A release sets bits 31 and 30 (key going up, was down before) with repeat count 1; a press
  // never looks like auto-repeat.
  LPARAM lparam = down ? 1 : static_cast<LPARAM>(0xC0000001u);
  PostMessageA(hwnd, down ? WM_KEYDOWN : WM_KEYUP, static_cast<WPARAM>(vk), lparam);
}

void headless_request_close(HWND hwnd) { PostMessageA(hwnd, WM_CLOSE, 0, 0); }

// A full queue drops the new answer. With answer_first 14 and 3 waiting, the next goes to (14 + 3)
// % 16 = 1.
void headless_queue_answer(int answer) {
  if (answer_count == max_answers) return;
  answers[(answer_first + answer_count) % max_answers] = answer;
  answer_count++;
}

// Clipboard and call counts stay as they are.
void headless_reset_questions(void) {
  answer_first = answer_count = 0;
  question_count = 0;
}

int headless_question_count(void) { return question_count; }

int headless_question(int index, HeadlessQuestion *out) {
  // Only the last 32 are still held: after 40 questions, indices 8 to 39 can be read, and 7 fails
  // because question 39 took its slot.
  if (!out || index < 0 || index >= question_count || index < question_count - kept_questions)
    return -1;
  *out = questions[index % kept_questions];
  return 0;
}

HeadlessCounts headless_counts(void) { return counts; }

COLORREF headless_window_pixel(HWND hwnd, int x, int y) {
  return read_pixel(window_surface(hwnd), x, y);
}

// A deleted bitmap, even one still selected into a DC, has no surface here and gives CLR_INVALID.
COLORREF headless_bitmap_pixel(HBITMAP bitmap, int x, int y) {
  return read_pixel(gdi_bitmap_surface(bitmap), x, y);
}
