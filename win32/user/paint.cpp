// Painting: the update region of each window (kept as one bounding rectangle), BeginPaint and
// EndPaint, UpdateWindow, and the device contexts that GetDC hands out.
//
// A CS_OWNDC window has one DC, made with the window and freed with it, returned by every
// GetDC and BeginPaint, so settings made on it stay. Other windows get a fresh DC per GetDC or
// BeginPaint, freed by ReleaseDC or EndPaint (or with the window). The background is never
// erased (fErase is FALSE) and painting is not clipped to the update region.
#include "seam/seam.h"
#include "user/user.h"

namespace {

// The temporary DCs handed out and not yet given back.
struct LentDc {
  HDC dc;
  HWND hwnd;
};
const int max_lent = 32;
LentDc lent[max_lent];

HDC lend_dc(WindowRecord *w) {
  if (w->own_dc) return w->own_dc;
  for (int i = 0; i < max_lent; i++) {
    if (lent[i].dc) continue;
    HDC dc = gdi_create_window_dc(w->handle);
    if (dc) lent[i] = LentDc{dc, w->handle};
    return dc;
  }
  return nullptr;
}

// 1 when `dc` was the window's to give back (its own DC, or one lent to it).
int take_back_dc(HWND hwnd, HDC dc) {
  WindowRecord *w = user_window(hwnd);
  if (w && dc && dc == w->own_dc) return 1;
  for (int i = 0; i < max_lent; i++) {
    if (lent[i].dc != dc || lent[i].hwnd != hwnd || !dc) continue;
    gdi_delete_window_dc(dc);
    lent[i] = LentDc{};
    return 1;
  }
  return 0;
}

void add_to_update(WindowRecord *w, RECT r) {
  if (r.left < 0) r.left = 0;
  if (r.top < 0) r.top = 0;
  if (r.right > w->surface.width) r.right = w->surface.width;
  if (r.bottom > w->surface.height) r.bottom = w->surface.height;
  if (r.left >= r.right || r.top >= r.bottom) return;
  if (!w->update_nonempty) {
    w->update = r;
    w->update_nonempty = 1;
    return;
  }
  RECT &u = w->update;
  if (r.left < u.left) u.left = r.left;
  if (r.top < u.top) u.top = r.top;
  if (r.right > u.right) u.right = r.right;
  if (r.bottom > u.bottom) u.bottom = r.bottom;
}

}  // namespace

void paint_invalidate_all(WindowRecord *w) {
  add_to_update(w, RECT{0, 0, w->surface.width, w->surface.height});
}

void paint_forget_window(HWND hwnd) {
  for (int i = 0; i < max_lent; i++) {
    if (lent[i].hwnd != hwnd) continue;
    gdi_delete_window_dc(lent[i].dc);
    lent[i] = LentDc{};
  }
}

// A null window invalidates every window, as on Windows.
BOOL WINAPI InvalidateRect(HWND hwnd, const RECT *rect, BOOL) {
  if (!hwnd) {
    for (WindowRecord *w = user_window_next(nullptr); w; w = user_window_next(w))
      paint_invalidate_all(w);
    return TRUE;
  }
  WindowRecord *w = user_window(hwnd);
  if (!w) return FALSE;
  if (rect) {
    add_to_update(w, *rect);
  } else {
    paint_invalidate_all(w);
  }
  return TRUE;
}

HDC WINAPI BeginPaint(HWND hwnd, LPPAINTSTRUCT ps) {
  WindowRecord *w = user_window(hwnd);
  if (!w || !ps) return nullptr;
  *ps = PAINTSTRUCT{};
  ps->hdc = lend_dc(w);
  ps->fErase = FALSE;
  if (w->update_nonempty) ps->rcPaint = w->update;
  w->update_nonempty = 0;
  w->update = RECT{};
  return ps->hdc;
}

BOOL WINAPI EndPaint(HWND hwnd, const PAINTSTRUCT *ps) {
  if (ps) take_back_dc(hwnd, ps->hdc);
  return TRUE;
}

HDC WINAPI GetDC(HWND hwnd) {
  WindowRecord *w = user_window(hwnd);
  return w ? lend_dc(w) : nullptr;
}

int WINAPI ReleaseDC(HWND hwnd, HDC dc) { return take_back_dc(hwnd, dc); }

BOOL WINAPI UpdateWindow(HWND hwnd) {
  WindowRecord *w = user_window(hwnd);
  if (!w) return FALSE;
  if (w->visible && w->update_nonempty) SendMessageA(hwnd, WM_PAINT, 0, 0);
  return TRUE;
}
