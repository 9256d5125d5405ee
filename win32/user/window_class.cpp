// Window classes: RegisterClassExA and the lookup that CreateWindowExA uses; the icon and cursor
// handles that a class names (nothing draws them, so they are placeholders).
#include <string.h>
#include <strings.h>

#include "user/user.h"

namespace {

const int max_classes = 32;
// Windows hands out string atoms from 0xC000 up; ours are 0xC000 + slot.
const ATOM first_atom = 0xC000;

WindowClass classes[max_classes];

}  // namespace

const WindowClass *window_class_find(LPCSTR name) {
  if (!name) return nullptr;
  uintptr_t value = reinterpret_cast<uintptr_t>(name);
  for (int i = 0; i < max_classes; i++) {
    const WindowClass *c = &classes[i];
    if (!c->atom) continue;
    if (value < 0x10000 ? c->atom == value : strcasecmp(c->name, name) == 0) return c;
  }
  return nullptr;
}

ATOM WINAPI RegisterClassExA(const WNDCLASSEXA *wc) {
  if (!wc || wc->cbSize != sizeof(WNDCLASSEXA) || !wc->lpfnWndProc || !wc->lpszClassName) return 0;
  if (reinterpret_cast<uintptr_t>(wc->lpszClassName) < 0x10000) return 0;
  if (strlen(wc->lpszClassName) >= sizeof classes[0].name) return 0;
  if (window_class_find(wc->lpszClassName)) return 0;
  for (int i = 0; i < max_classes; i++) {
    WindowClass *c = &classes[i];
    if (c->atom) continue;
    c->atom = static_cast<ATOM>(first_atom + i);
    c->style = wc->style;
    c->proc = wc->lpfnWndProc;
    c->instance = wc->hInstance;
    strcpy(c->name, wc->lpszClassName);
    return c->atom;
  }
  return 0;
}

// Any non-null value will do: a class only stores these.
HICON WINAPI LoadIconA(HINSTANCE, LPCSTR name) {
  return reinterpret_cast<HICON>(static_cast<uintptr_t>(0x10000 | LOWORD(name)));
}

HCURSOR WINAPI LoadCursorA(HINSTANCE, LPCSTR name) {
  return reinterpret_cast<HCURSOR>(static_cast<uintptr_t>(0x20000 | LOWORD(name)));
}
