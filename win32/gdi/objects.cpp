// GDI objects and device contexts: creation, selection, deletion, the stock objects, the DC
// settings, and the seam that USER uses for window DCs.
//
// The objects live in a fixed pool of slots (see gdi.h). A handle is looked up where it enters
// the API: its index must name a slot in use and its value must be the one that slot handed
// out, so a stale or foreign handle gets a failure result and is never dereferenced. An object
// that is deleted while still selected into a DC is only marked: it can no longer be selected,
// and it is freed when the last DC lets go of it.
#include <stdint.h>

#include "gdi/gdi.h"
#include "seam/seam.h"

namespace {

// A handle is (generation << index_bits) | index. Generations count from 1 and wrap after
// far more reuses of one slot than a process makes.
const int index_bits = 14;
const uintptr_t index_mask = (uintptr_t{1} << index_bits) - 1;
const uintptr_t generation_max = UINTPTR_MAX >> index_bits;
static_assert(gdi_object_limit <= index_mask + 1, "slot indices must fit the handle");

union Slot {
  GdiHeader head;  // every member starts with it
  HDC__ dc;
  HPEN__ pen;
  HBRUSH__ brush;
  HFONT__ font;
  HBITMAP__ bitmap;
};

// Untouched slots stay zero (free) and cost no memory until they are first used, which is
// why the free list holds only slots given back and `never_used` marks the rest.
Slot slots[gdi_object_limit];
int free_list = -1;  // the slot freed last, then the one before, ...

// The stock objects take the first slots, made when first asked for.
enum {
  STOCK_BRUSHES = 0,  // WHITE_BRUSH ... NULL_BRUSH
  STOCK_PENS = 6,     // WHITE_PEN, BLACK_PEN, NULL_PEN
  STOCK_FONT = 9,
  STOCK_GUI_FONT = 10,
  STOCK_BITMAP = 11,  // what a new memory DC holds until a bitmap of the caller's is selected
  STOCK_COUNT = 12
};
int never_used = STOCK_COUNT;
uint32_t stock_bitmap_pixel;

// Makes a cleared object in slot `index`, with a handle of a generation that the slot has not
// handed out before. Only the object's own size is cleared: a pen is smaller than a DC.
template <typename T>
T *make_in_slot(int kind, int index) {
  Slot *slot = &slots[index];
  uintptr_t generation = (slot->head.handle >> index_bits) + 1;
  if (generation > generation_max) generation = 1;
  T *obj = reinterpret_cast<T *>(slot);
  *obj = T{};
  obj->head.kind = kind;
  obj->head.handle = generation << index_bits | static_cast<uintptr_t>(index);
  obj->head.next_free = -1;
  return obj;
}

// A new object of type T; null when every slot is taken.
template <typename T>
T *new_object(int kind) {
  int index;
  if (free_list >= 0) {
    index = free_list;
    free_list = slots[index].head.next_free;
  } else if (never_used < gdi_object_limit) {
    index = never_used++;
  } else {
    return nullptr;
  }
  return make_in_slot<T>(kind, index);
}

void make_stock(void) {
  static const uint32_t brush_pixels[5] = {0xFFFFFF, 0xC0C0C0, 0x808080, 0x404040, 0x000000};
  for (int i = 0; i < 6; i++) {
    HBRUSH b = make_in_slot<HBRUSH__>(GDI_BRUSH, STOCK_BRUSHES + i);
    b->pixel = i < 5 ? brush_pixels[i] : 0;
    b->span = i < 5 ? span_fill : span_nothing;  // NULL_BRUSH
    b->block = i < 5 ? block_fill : block_nothing;
  }
  for (int i = 0; i < 3; i++) {
    HPEN p = make_in_slot<HPEN__>(GDI_PEN, STOCK_PENS + i);
    int null = i == 2;  // NULL_PEN
    p->pixel = i == 0 ? 0xFFFFFF : 0x000000;
    p->plot = null ? plot_nothing : plot_pixel;
    p->span = null ? span_nothing : span_fill;
    p->column = null ? column_nothing : column_fill;
  }
  // The default font: what a new DC holds, a 16-pixel Shift-JIS fixed-pitch request.
  for (int index : {STOCK_FONT, STOCK_GUI_FONT}) {
    HFONT f = make_in_slot<HFONT__>(GDI_FONT, index);
    f->logfont.lfHeight = 16;
    f->logfont.lfCharSet = SHIFTJIS_CHARSET;
    f->logfont.lfPitchAndFamily = FIXED_PITCH;
  }
  HBITMAP bitmap = make_in_slot<HBITMAP__>(GDI_BITMAP, STOCK_BITMAP);
  bitmap->surface = {1, 1, &stock_bitmap_pixel, 0, 0, nullptr, nullptr};
  for (int i = 0; i < STOCK_COUNT; i++) slots[i].head.stock = 1;
}

Slot *stock_slot(int index) {
  if (!slots[0].head.kind) make_stock();
  return &slots[index];
}

// The header of a live object of any kind, or null.
GdiHeader *live_header(const void *handle) {
  uintptr_t value = reinterpret_cast<uintptr_t>(handle);
  uintptr_t index = value & index_mask;
  if (index >= gdi_object_limit) return nullptr;
  GdiHeader *h = &slots[index].head;
  return h->kind && h->handle == value ? h : nullptr;
}

HGDIOBJ handle_of(const GdiHeader *h) { return reinterpret_cast<HGDIOBJ>(h->handle); }

void free_object(GdiHeader *h) {
  if (h->stock) return;
  if (h->kind == GDI_BITMAP) surface_free(&reinterpret_cast<HBITMAP__ *>(h)->surface);
  h->kind = 0;
  int index = static_cast<int>(h->handle & index_mask);
  h->next_free = free_list;
  free_list = index;
}

void hold(GdiHeader *h) { h->select_count++; }

void release(GdiHeader *h) {
  if (--h->select_count == 0 && h->delete_pending) free_object(h);
}

HDC new_dc(HWND window) {
  Slot *stock = stock_slot(0);
  HDC dc = new_object<HDC__>(GDI_DC);
  if (!dc) return nullptr;
  dc->window = window;
  dc->pen = &stock[STOCK_PENS + 1].pen;     // BLACK_PEN
  dc->brush = &stock[STOCK_BRUSHES].brush;  // WHITE_BRUSH
  dc->font = &stock[STOCK_FONT].font;
  dc->bitmap = window ? nullptr : &stock[STOCK_BITMAP].bitmap;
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
  free_object(&dc->head);
}

// Replaces the object in `slot` by `obj`, returning the old one's handle.
template <typename T>
HGDIOBJ swap_selected(T *&slot, T *obj) {
  T *old = slot;
  hold(&obj->head);
  slot = obj;
  release(&old->head);  // never frees: a pending delete of `old` is the caller's to keep
  return handle_of(&old->head);
}

}  // namespace

HDC__ *gdi_dc(HDC handle) {
  GdiHeader *h = live_header(handle);
  return h && h->kind == GDI_DC ? reinterpret_cast<HDC__ *>(h) : nullptr;
}

Surface *gdi_target(HDC dc, GdiAccess access) {
  Surface *s = dc->window ? window_surface(dc->window) : &dc->bitmap->surface;
  if (!s || !s->pixels) return nullptr;
  if (access == GDI_DRAW) surface_drawn(s);
  return s;
}

HDC gdi_create_window_dc(HWND hwnd) {
  HDC dc = hwnd ? new_dc(hwnd) : nullptr;
  return dc ? static_cast<HDC>(handle_of(&dc->head)) : nullptr;
}

void gdi_delete_window_dc(HDC handle) {
  HDC dc = gdi_dc(handle);
  if (dc && dc->window) free_dc(dc);
}

Surface *gdi_dc_surface(HDC handle) {
  HDC dc = gdi_dc(handle);
  return dc ? gdi_target(dc, GDI_READ) : nullptr;
}

Surface *gdi_bitmap_surface(HBITMAP handle) {
  GdiHeader *h = live_header(handle);
  if (!h || h->kind != GDI_BITMAP || h->delete_pending) return nullptr;
  return &reinterpret_cast<HBITMAP__ *>(h)->surface;
}

HDC WINAPI CreateCompatibleDC(HDC handle) {
  if (handle && !gdi_dc(handle)) return nullptr;
  HDC dc = new_dc(nullptr);
  return dc ? static_cast<HDC>(handle_of(&dc->head)) : nullptr;
}

BOOL WINAPI DeleteDC(HDC handle) {
  HDC dc = gdi_dc(handle);
  if (!dc || dc->window) return FALSE;  // window DCs belong to USER
  free_dc(dc);
  return TRUE;
}

// Every bitmap is 32 bits a pixel whatever the DC, and starts black. A 0 size gives a 1x1
// bitmap, as Windows does; a negative one fails.
HBITMAP WINAPI CreateCompatibleBitmap(HDC handle, int width, int height) {
  if (handle && !gdi_dc(handle)) return nullptr;
  if (width < 0 || height < 0) return nullptr;
  if (width == 0 || height == 0) width = height = 1;
  HBITMAP bitmap = new_object<HBITMAP__>(GDI_BITMAP);
  if (!bitmap) return nullptr;
  if (surface_resize(&bitmap->surface, width, height) != 0) {
    free_object(&bitmap->head);
    return nullptr;
  }
  return static_cast<HBITMAP>(handle_of(&bitmap->head));
}

HGDIOBJ WINAPI SelectObject(HDC handle, HGDIOBJ obj) {
  HDC dc = gdi_dc(handle);
  GdiHeader *h = live_header(obj);
  if (!dc || !h || h->delete_pending) return nullptr;
  switch (h->kind) {
    case GDI_PEN:
      return swap_selected(dc->pen, reinterpret_cast<HPEN>(h));
    case GDI_BRUSH:
      return swap_selected(dc->brush, reinterpret_cast<HBRUSH>(h));
    case GDI_FONT:
      return swap_selected(dc->font, reinterpret_cast<HFONT>(h));
    case GDI_BITMAP: {
      HBITMAP bitmap = reinterpret_cast<HBITMAP>(h);
      if (dc->window) return nullptr;
      if (bitmap == dc->bitmap) return obj;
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
      return handle_of(&stock_slot(STOCK_BRUSHES + index - WHITE_BRUSH)->head);
    case WHITE_PEN:
    case BLACK_PEN:
    case NULL_PEN:
      return handle_of(&stock_slot(STOCK_PENS + index - WHITE_PEN)->head);
    case SYSTEM_FONT:
      return handle_of(&stock_slot(STOCK_FONT)->head);
    case DEFAULT_GUI_FONT:
      return handle_of(&stock_slot(STOCK_GUI_FONT)->head);
    default:
      return nullptr;
  }
}

int WINAPI SetBkMode(HDC handle, int mode) {
  HDC dc = gdi_dc(handle);
  if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  int old = dc->bk_mode;
  dc->bk_mode = mode;
  return old;
}

COLORREF WINAPI SetTextColor(HDC handle, COLORREF color) {
  HDC dc = gdi_dc(handle);
  if (!dc) return CLR_INVALID;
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
  return static_cast<HPEN>(handle_of(&pen->head));
}

HBRUSH WINAPI CreateSolidBrush(COLORREF color) {
  HBRUSH brush = new_object<HBRUSH__>(GDI_BRUSH);
  if (!brush) return nullptr;
  brush->pixel = pixel_from_colorref(color);
  brush->span = span_fill;
  brush->block = block_fill;
  return static_cast<HBRUSH>(handle_of(&brush->head));
}

HFONT WINAPI CreateFontIndirectA(const LOGFONTA *font) {
  if (!font) return nullptr;
  HFONT f = new_object<HFONT__>(GDI_FONT);
  if (!f) return nullptr;
  f->logfont = *font;
  return static_cast<HFONT>(handle_of(&f->head));
}
