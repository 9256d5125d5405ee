// The CP932 text of the program to the window system (system_text.h).
#include "system_text.h"

#ifdef _WIN32
#include <stddef.h>
#include <stdlib.h>
#include <string.h>

namespace {

// On Windows, widens the program's CP932 strings to UTF-16 for the length of one call: each
// wrapper fills a local Wide, passes its text to the wide function and releases it before
// returning. Elsewhere the same wrappers hand the bytes unchanged to the ANSI functions.
const UINT program_code_page = 932;

// A string in UTF-16, in the local buffer when it fits; text of length -1 ends at its NUL,
// which is then kept. A null string stays null.
struct Wide {
  // Since text may point into this same record, a Wide must not be copied: the copy's text would
  // still be the first one's buffer, and release would pass that to free.
  wchar_t local[256];
  wchar_t *text;
  int length;
};

void widen(Wide *w, const char *text, int length) {
  // Set before the early returns, so that a null string or a failed malloc leaves a null text,
  // which release can take.
  w->text = nullptr;
  w->length = 0;
  if (text == nullptr) return;
  // The first call only measures. Length 0 is kept from it because MultiByteToWideChar refuses
  // that length; n = 0 then gives an empty string.
  int n = length == 0 ? 0 : MultiByteToWideChar(program_code_page, 0, text, length, nullptr, 0);
  wchar_t *out =
      n < static_cast<int>(sizeof w->local / sizeof w->local[0])
          ? w->local
          : static_cast<wchar_t *>(malloc((static_cast<size_t>(n) + 1) * sizeof(wchar_t)));
  if (out == nullptr) return;
  if (n > 0) MultiByteToWideChar(program_code_page, 0, text, length, out, n);
  // One unit past the converted ones, hence the strict comparison above: 255 units still fit in
  // local, 256 go to malloc. "abc" with length -1 gives n = 4 and length 3; with length 3 it gives
  // n = 3 and length 3.
  out[n] = 0;
  w->text = out;
  w->length = length < 0 && n > 0 ? n - 1 : n;  // without the NUL
}

void release(Wide *w) {
  if (w->text != w->local) free(w->text);
}

}  // namespace

ATOM system_register_class(const WNDCLASSEXA *wc) {
  Wide name;
  widen(&name, wc->lpszClassName, -1);
  WNDCLASSEXW w = {};
  w.cbSize = sizeof w;
  w.style = wc->style;
  w.lpfnWndProc = wc->lpfnWndProc;
  w.cbClsExtra = wc->cbClsExtra;
  w.cbWndExtra = wc->cbWndExtra;
  w.hInstance = wc->hInstance;
  w.hIcon = wc->hIcon;
  w.hCursor = wc->hCursor;
  w.hbrBackground = wc->hbrBackground;
  w.lpszClassName = name.text;
  w.hIconSm = wc->hIconSm;
  ATOM atom = RegisterClassExW(&w);
  release(&name);
  return atom;
}

HWND system_create_window(DWORD ex_style, const char *class_name, const char *title, DWORD style,
                          int x, int y, int width, int height, HWND parent, HMENU menu,
                          HINSTANCE instance) {
  Wide cls, text;
  widen(&cls, class_name, -1);
  widen(&text, title, -1);
  HWND hwnd = CreateWindowExW(ex_style, cls.text, text.text, style, x, y, width, height, parent,
                              menu, instance, nullptr);
  release(&cls);
  release(&text);
  return hwnd;
}

// Must stay the wide call to match RegisterClassExW: DefWindowProcA would read the UTF-16 title
// that arrives at creation as bytes.
LRESULT system_default_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

BOOL system_append_menu(HMENU menu, UINT flags, UINT_PTR id, const char *text) {
  Wide w;
  widen(&w, text, -1);
  BOOL done = AppendMenuW(menu, flags, id, w.text);
  release(&w);
  return done;
}

int system_message_box(HWND owner, const char *text, const char *caption, UINT type) {
  Wide t, c;
  widen(&t, text, -1);
  widen(&c, caption, -1);
  // The buttons in Japanese, as the question is, where the system has the language's texts
  // (otherwise it takes its own language).
  int answer =
      MessageBoxExW(owner, t.text, c.text, type, MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT));
  release(&t);
  release(&c);
  return answer;
}

HFONT system_create_font(const LOGFONTA *font) {
  LOGFONTW w;
  memcpy(&w, font, offsetof(LOGFONTA, lfFaceName));  // the fields before the name are alike
  // One byte longer than the field, so a name that fills all 32 bytes without a NUL still ends.
  // Sixteen two-byte characters then fit as 17 units, while 32 single-byte ones need 33 and the
  // conversion returns 0.
  char face[LF_FACESIZE + 1] = {0};
  memcpy(face, font->lfFaceName, LF_FACESIZE);
  int n = MultiByteToWideChar(program_code_page, 0, face, -1, w.lfFaceName, LF_FACESIZE);
  if (n == 0) w.lfFaceName[0] = 0;  // a name too long for the record: the mapper chooses
  w.lfFaceName[LF_FACESIZE - 1] = 0;
  return CreateFontIndirectW(&w);
}

// The length counts CP932 bytes, but TextOutW wants UTF-16 units, so w.length is passed: two
// double-byte characters come in as 4 and go out as 2.
BOOL system_text_out(HDC dc, int x, int y, const char *text, int length) {
  Wide w;
  widen(&w, text, length);
  BOOL done = TextOutW(dc, x, y, w.text, w.length);
  release(&w);
  return done;
}

#else

ATOM system_register_class(const WNDCLASSEXA *wc) { return RegisterClassExA(wc); }

HWND system_create_window(DWORD ex_style, const char *class_name, const char *title, DWORD style,
                          int x, int y, int width, int height, HWND parent, HMENU menu,
                          HINSTANCE instance) {
  return CreateWindowExA(ex_style, class_name, title, style, x, y, width, height, parent, menu,
                         instance, nullptr);
}

LRESULT system_default_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  return DefWindowProcA(hwnd, message, wparam, lparam);
}

BOOL system_append_menu(HMENU menu, UINT flags, UINT_PTR id, const char *text) {
  return AppendMenuA(menu, flags, id, text);
}

int system_message_box(HWND owner, const char *text, const char *caption, UINT type) {
  return MessageBoxA(owner, text, caption, type);
}

HFONT system_create_font(const LOGFONTA *font) { return CreateFontIndirectA(font); }

// Here the length stays a byte count, as TextOutA expects.
BOOL system_text_out(HDC dc, int x, int y, const char *text, int length) {
  return TextOutA(dc, x, y, text, length);
}

#endif
