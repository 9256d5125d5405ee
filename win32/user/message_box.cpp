// MessageBoxA: the question is the backend's to ask (a modal dialog, or the headless answer
// queue); its answer is the result.
#include "backends/backend.h"

int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  return backend_current()->message_box(owner, text ? text : "", caption ? caption : "", type);
}
