// The clipboard, text only: the text itself is the backend's (GTK's clipboard, or the headless
// one), so that other programs see what the program copies and the program what they copy.
// USER keeps only whether the clipboard is open and the data it last gave out.
#include <stdlib.h>
#include <string.h>

#include "backends/backend.h"

namespace {

int clipboard_open;
HGLOBAL data_given;  // the last GetClipboardData's, the clipboard's until replaced

void forget_data_given() {
  if (data_given) GlobalFree(data_given);
  data_given = nullptr;
}

}  // namespace

BOOL WINAPI OpenClipboard(HWND) {
  if (clipboard_open) return FALSE;
  clipboard_open = 1;
  forget_data_given();
  return TRUE;
}

BOOL WINAPI CloseClipboard(void) {
  if (!clipboard_open) return FALSE;
  clipboard_open = 0;
  return TRUE;
}

BOOL WINAPI EmptyClipboard(void) {
  if (!clipboard_open) return FALSE;
  forget_data_given();
  backend_current()->clipboard_set_text("");
  return TRUE;
}

HANDLE WINAPI SetClipboardData(UINT format, HANDLE data) {
  if (!clipboard_open || format != CF_TEXT || !data) return nullptr;
  // The text ends at its NUL or at the block's end, whichever comes first.
  const char *text = static_cast<const char *>(GlobalLock(data));
  size_t n = strnlen(text, GlobalSize(data));
  char *copy = static_cast<char *>(malloc(n + 1));
  if (!copy) return nullptr;
  memcpy(copy, text, n);
  copy[n] = '\0';
  backend_current()->clipboard_set_text(copy);
  free(copy);
  GlobalFree(data);  // the clipboard's now, and the backend keeps its own copy
  return data;
}

HANDLE WINAPI GetClipboardData(UINT format) {
  if (!clipboard_open || format != CF_TEXT) return nullptr;
  forget_data_given();
  char *text = backend_current()->clipboard_text();
  if (!text) return nullptr;
  size_t n = strlen(text);
  data_given = GlobalAlloc(GMEM_MOVEABLE, n + 1);
  if (data_given) memcpy(GlobalLock(data_given), text, n + 1);
  free(text);
  return data_given;
}
