// The clipboard's text through the Win32 calls: the system's on Windows, the subset's (GTK's
// clipboard, or the headless one) elsewhere.
#include <string.h>

#include <windows.h>

#include "pictora.h"
#include "window.h"

int clipboard_text(char *buffer, int size) {
  if (!OpenClipboard(main_window)) return -1;
  int length = -1;
  HANDLE data = GetClipboardData(CF_TEXT);
  const char *text = data ? static_cast<const char *>(GlobalLock(data)) : nullptr;
  if (text) {
    // The text ends at its NUL, or at the block's end if another program left none.
    size_t n = strnlen(text, GlobalSize(data));
    if (n > 0x7FFFFFFE) n = 0x7FFFFFFE;
    length = static_cast<int>(n);
    if (size > 0) {
      size_t kept = n < static_cast<size_t>(size) ? n : static_cast<size_t>(size) - 1;
      memcpy(buffer, text, kept);
      buffer[kept] = '\0';
    }
    GlobalUnlock(data);
  }
  CloseClipboard();
  return length;
}

int set_clipboard_text(const char *text) {
  size_t n = strlen(text);
  HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, n + 1);
  if (!data) return -1;
  char *bytes = static_cast<char *>(GlobalLock(data));
  if (!bytes) {
    GlobalFree(data);
    return -1;
  }
  memcpy(bytes, text, n + 1);
  GlobalUnlock(data);
  if (!OpenClipboard(main_window)) {
    GlobalFree(data);
    return -1;
  }
  EmptyClipboard();
  int result = 0;
  if (!SetClipboardData(CF_TEXT, data)) {  // else the data is the clipboard's now
    GlobalFree(data);
    result = -1;
  }
  CloseClipboard();
  return result;
}
