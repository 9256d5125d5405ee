// GDI objects and device contexts: creation, selection, deletion, the stock objects, the DC
// settings, and the seam that USER uses for window DCs.
//
// Every handle is a pointer to one of the structs in gdi.h. A handle is looked up in the set
// of live objects where it enters the API, so a stale or foreign handle gets a failure result
// and is never dereferenced. An object that is deleted while still selected into a DC is only
// marked: it can no longer be selected, and it is freed when the last DC lets go of it.
#include <stdlib.h>
#include <string.h>

#include <unordered_set>

#include "gdi/gdi.h"
#include "seam/seam.h"

namespace {

std::unordered_set<const void *> live_objects;

uint32_t stock_bitmap_pixel;

HBRUSH__ stock_brushes[6] = {
    {{GDI_BRUSH, 1, 0, 0}, 0xFFFFFF, span_fill},     // WHITE_BRUSH
    {{GDI_BRUSH, 1, 0, 0}, 0xC0C0C0, span_fill},     // LTGRAY_BRUSH
    {{GDI_BRUSH, 1, 0, 0}, 0x808080, span_fill},     // GRAY_BRUSH
    {{GDI_BRUSH, 1, 0, 0}, 0x404040, span_fill},     // DKGRAY_BRUSH
    {{GDI_BRUSH, 1, 0, 0}, 0x000000, span_fill},     // BLACK_BRUSH
    {{GDI_BRUSH, 1, 0, 0}, 0x000000, span_nothing},  // NULL_BRUSH
};
HPEN__ stock_pens[3] = {
    {{GDI_PEN, 1, 0, 0}, 0xFFFFFF, plot_pixel, span_fill, column_fill},          // WHITE_PEN
    {{GDI_PEN, 1, 0, 0}, 0x000000, plot_pixel, span_fill, column_fill},          // BLACK_PEN
    {{GDI_PEN, 1, 0, 0}, 0x000000, plot_nothing, span_nothing, column_nothing},  // NULL_PEN
};
// The default font: what a new DC holds, a 16-pixel Shift-JIS fixed-pitch request.
HFONT__ stock_font = {{GDI_FONT, 1, 0, 0},
                      {16, 0, 0, 0, 0, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, FIXED_PITCH, {0}}};
HFONT__ stock_gui_font = {{GDI_FONT, 1, 0, 0},
                          {16, 0, 0, 0, 0, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, FIXED_PITCH, {0}}};
// What a new memory DC holds until a bitmap of the caller's is selected.
HBITMAP__ stock_bitmap = {{GDI_BITMAP, 1, 0, 0}, {1, 1, &stock_bitmap_pixel, 0}};

int is_stock(const void *p) {
  auto in = [p](const void *first, size_t bytes) {
    const char *c = static_cast<const char *>(p), *f = static_cast<const char *>(first);
    return c >= f && c < f + bytes;
  };
  return in(stock_brushes, sizeof stock_brushes) || in(stock_pens, sizeof stock_pens) ||
         p == &stock_font || p == &stock_gui_font || p == &stock_bitmap;
}

// The header of a live object of any kind, or null.
GdiHeader *live_header(const void *handle) {
  if (!handle) return nullptr;
  if (is_stock(handle) || live_objects.count(handle)) {
    return static_cast<GdiHeader *>(const_cast<void *>(handle));
  }
  return nullptr;
}

template <typename T>
T *new_object(int kind) {
  T *obj = static_cast<T *>(calloc(1, sizeof(T)));
  if (!obj) return nullptr;
  obj->head.kind = kind;
  live_objects.insert(obj);
  return obj;
}

void free_object(GdiHeader *h) {
  if (h->stock) return;
  if (h->kind == GDI_BITMAP) surface_free(&reinterpret_cast<HBITMAP__ *>(h)->surface);
  live_objects.erase(h);
  free(h);
}

void hold(GdiHeader *h) { h->select_count++; }

void release(GdiHeader *h) {
  if (--h->select_count == 0 && h->delete_pending) free_object(h);
}

HDC new_dc(HWND window) {
  HDC dc = new_object<HDC__>(GDI_DC);
  if (!dc) return nullptr;
  dc->window = window;
  dc->pen = &stock_pens[1];
  dc->brush = &stock_brushes[0];
  dc->font = &stock_font;
  dc->bitmap = window ? nullptr : &stock_bitmap;
  dc->bk_mode = OPAQUE;
  dc->text_color = RGB(0, 0, 0);
  dc->bk_color = RGB(255, 255, 255);
  hold(&dc->pen->head);
  hold(&dc->brush->head);
  hold(&dc->font->head);
  if (dc->bitmap) hold(&dc->bitmap->head);
  return dc;
}

void free_dc(HDC dc) {
  release(&dc->pen->head);
  release(&dc->brush->head);
  release(&dc->font->head);
  if (dc->bitmap) release(&dc->bitmap->head);
  live_objects.erase(dc);
  free(dc);
}

// Replaces the object in `slot` by `obj`, returning the old one.
template <typename T>
HGDIOBJ swap_selected(T *&slot, T *obj) {
  T *old = slot;
  hold(&obj->head);
  slot = obj;
  release(&old->head);  // never frees: a pending delete of `old` is the caller's to keep
  return old;
}

}  // namespace

HDC gdi_dc(HDC dc) {
  GdiHeader *h = live_header(dc);
  return h && h->kind == GDI_DC ? dc : nullptr;
}

Surface *gdi_target(HDC dc, GdiAccess access) {
  Surface *s = dc->window ? window_surface(dc->window) : &dc->bitmap->surface;
  if (!s || !s->pixels) return nullptr;
  if (access == GDI_DRAW) s->dirty = 1;
  return s;
}

HDC gdi_create_window_dc(HWND hwnd) { return hwnd ? new_dc(hwnd) : nullptr; }

void gdi_delete_window_dc(HDC dc) {
  if (gdi_dc(dc) && dc->window) free_dc(dc);
}

Surface *gdi_dc_surface(HDC dc) { return gdi_dc(dc) ? gdi_target(dc, GDI_READ) : nullptr; }

Surface *gdi_bitmap_surface(HBITMAP bitmap) {
  GdiHeader *h = live_header(bitmap);
  if (!h || h->kind != GDI_BITMAP || h->delete_pending) return nullptr;
  return &bitmap->surface;
}

HDC WINAPI CreateCompatibleDC(HDC dc) {
  if (dc && !gdi_dc(dc)) return nullptr;
  return new_dc(nullptr);
}

BOOL WINAPI DeleteDC(HDC dc) {
  if (!gdi_dc(dc) || dc->window) return FALSE;  // window DCs belong to USER
  free_dc(dc);
  return TRUE;
}

// Every bitmap is 32 bits a pixel whatever the DC, and starts black. A 0 size gives a 1x1
// bitmap, as Windows does; a negative one fails.
HBITMAP WINAPI CreateCompatibleBitmap(HDC dc, int width, int height) {
  if (dc && !gdi_dc(dc)) return nullptr;
  if (width < 0 || height < 0) return nullptr;
  if (width == 0 || height == 0) width = height = 1;
  HBITMAP bitmap = new_object<HBITMAP__>(GDI_BITMAP);
  if (!bitmap) return nullptr;
  if (surface_resize(&bitmap->surface, width, height) != 0) {
    free_object(&bitmap->head);
    return nullptr;
  }
  return bitmap;
}

HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ obj) {
  GdiHeader *h = live_header(obj);
  if (!gdi_dc(dc) || !h || h->delete_pending) return nullptr;
  switch (h->kind) {
    case GDI_PEN:
      return swap_selected(dc->pen, static_cast<HPEN>(obj));
    case GDI_BRUSH:
      return swap_selected(dc->brush, static_cast<HBRUSH>(obj));
    case GDI_FONT:
      return swap_selected(dc->font, static_cast<HFONT>(obj));
    case GDI_BITMAP: {
      HBITMAP bitmap = static_cast<HBITMAP>(obj);
      if (dc->window) return nullptr;
      if (bitmap == dc->bitmap) return bitmap;
      // A bitmap is in one DC at a time (the stock one excepted, as every new DC has it).
      if (!h->stock && h->select_count > 0) return nullptr;
      return swap_selected(dc->bitmap, bitmap);
    }
    default:
      return nullptr;  // DCs are not selectable
  }
}

BOOL WINAPI DeleteObject(HGDIOBJ obj) {
  GdiHeader *h = live_header(obj);
  if (!h || h->kind == GDI_DC || h->delete_pending) return FALSE;
  if (h->stock) return TRUE;
  if (h->select_count > 0) {
    h->delete_pending = 1;
    return TRUE;
  }
  free_object(h);
  return TRUE;
}

HGDIOBJ WINAPI GetStockObject(int index) {
  switch (index) {
    case WHITE_BRUSH:
    case LTGRAY_BRUSH:
    case GRAY_BRUSH:
    case DKGRAY_BRUSH:
    case BLACK_BRUSH:
    case NULL_BRUSH:
      return &stock_brushes[index - WHITE_BRUSH];
    case WHITE_PEN:
    case BLACK_PEN:
    case NULL_PEN:
      return &stock_pens[index - WHITE_PEN];
    case SYSTEM_FONT:
      return &stock_font;
    case DEFAULT_GUI_FONT:
      return &stock_gui_font;
    default:
      return nullptr;
  }
}

int WINAPI SetBkMode(HDC dc, int mode) {
  if (!gdi_dc(dc) || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  int old = dc->bk_mode;
  dc->bk_mode = mode;
  return old;
}

COLORREF WINAPI SetTextColor(HDC dc, COLORREF color) {
  if (!gdi_dc(dc)) return CLR_INVALID;
  COLORREF old = dc->text_color;
  dc->text_color = color & 0x00FFFFFF;
  return old;
}

// Only solid and null pens exist here; every width draws 1 pixel wide, and an unknown style
// draws solid.
HPEN WINAPI CreatePen(int style, int, COLORREF color) {
  HPEN pen = new_object<HPEN__>(GDI_PEN);
  if (!pen) return nullptr;
  pen->pixel = pixel_from_colorref(color);
  int null = style == PS_NULL;
  pen->plot = null ? plot_nothing : plot_pixel;
  pen->span = null ? span_nothing : span_fill;
  pen->column = null ? column_nothing : column_fill;
  return pen;
}

HBRUSH WINAPI CreateSolidBrush(COLORREF color) {
  HBRUSH brush = new_object<HBRUSH__>(GDI_BRUSH);
  if (!brush) return nullptr;
  brush->pixel = pixel_from_colorref(color);
  brush->span = span_fill;
  return brush;
}

HFONT WINAPI CreateFontIndirectA(const LOGFONTA *font) {
  if (!font) return nullptr;
  HFONT f = new_object<HFONT__>(GDI_FONT);
  if (!f) return nullptr;
  f->logfont = *font;
  return f;
}
