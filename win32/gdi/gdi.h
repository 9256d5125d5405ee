// GDI's own structures: device contexts, pens, brushes, fonts and bitmaps behind the handle
// types that windows.h leaves incomplete, and the helpers its files share. Nothing outside
// the gdi*.cpp files includes this.
#pragma once

#include <windows.h>

#include "seam/surface.h"

enum GdiKind { GDI_DC = 1, GDI_PEN, GDI_BRUSH, GDI_FONT, GDI_BITMAP };

// Every object, the stock ones included, lives in one slot of a fixed pool (objects.cpp), so
// making and deleting objects never touches the heap (a bitmap's pixels excepted). When all
// slots are taken, creation fails with a null handle, as Windows does when a process has used
// up its GDI objects. The limit leaves room for 512 pixmaps of two bitmaps each, the canvas
// buffers, their DCs and the pens, brushes and fonts of the drawing calls many times over.
const int gdi_object_limit = 10000;

// A handle is not the object's address: it holds the slot's index and a generation that
// changes each time the slot is reused, so that a handle to a deleted object is refused even
// when its slot holds a new one. Inside GDI, HDC, HPEN etc. point at the objects themselves
// (found from a handle by gdi_dc or the lookup in objects.cpp); only those are dereferenced.
// The header is the first member of every object.
struct GdiHeader {
  int kind;            // GdiKind; 0: a free slot
  int stock;           // 1: stock object, never freed
  int select_count;    // device contexts that have it selected
  int delete_pending;  // DeleteObject came while selected: freed when the last DC lets go
  uintptr_t handle;    // what the API hands out for it; kept when freed, for the next generation
  int next_free;       // a free slot: the next free one, or -1
};

// Pixel writers. The pen and brush that are selected decide which one draws, so a null pen
// or brush is an empty writer and the shape code never looks at styles. Coordinates are 64-bit
// so that the shape code can pass ends that lie far outside the surface; every writer clips.
typedef void (*PlotFn)(Surface *s, long long x, long long y, uint32_t pixel);
// A run along row y from x0 to x1, both included (nothing when x1 < x0).
typedef void (*SpanFn)(Surface *s, long long y, long long x0, long long x1, uint32_t pixel);
// A run down column x from y0 to y1, both included (nothing when y1 < y0).
typedef void (*ColumnFn)(Surface *s, long long x, long long y0, long long y1, uint32_t pixel);
// The box from (x0, y0) to (x1, y1), all included (nothing when x1 < x0 or y1 < y0).
typedef void (*BlockFn)(Surface *s, long long x0, long long y0, long long x1, long long y1,
                        uint32_t pixel);

struct HPEN__ {
  GdiHeader head;
  uint32_t pixel;  // 0x00RRGGBB
  PlotFn plot;
  SpanFn span;
  ColumnFn column;
};

struct HBRUSH__ {
  GdiHeader head;
  uint32_t pixel;
  SpanFn span;
  BlockFn block;
};

struct HFONT__ {
  GdiHeader head;
  LOGFONTA logfont;
};

struct HBITMAP__ {
  GdiHeader head;
  Surface surface;
};

// The selected objects are held as the objects, not their handles.
struct HDC__ {
  GdiHeader head;
  HWND window;     // window DC: draws on window_surface(window); null for a memory DC
  HBITMAP bitmap;  // memory DC: the selected bitmap (the stock 1x1 one at first)
  HPEN pen;
  HBRUSH brush;
  HFONT font;
  int bk_mode;
  COLORREF text_color;
  COLORREF bk_color;
  POINT position;  // MoveToEx / LineTo
};

// The live DC behind a handle, or null for anything else (a stale, foreign or null handle).
HDC__ *gdi_dc(HDC handle);
// What a call does with the DC's surface: reads it, or draws on it (which marks it dirty and
// no longer blank).
enum GdiAccess { GDI_READ, GDI_DRAW };
// The DC's surface, or null when it has none.
Surface *gdi_target(HDC dc, GdiAccess access);

// Clipped writers (span.cpp).
void plot_pixel(Surface *s, long long x, long long y, uint32_t pixel);
void plot_nothing(Surface *s, long long x, long long y, uint32_t pixel);
void span_fill(Surface *s, long long y, long long x0, long long x1, uint32_t pixel);
void span_nothing(Surface *s, long long y, long long x0, long long x1, uint32_t pixel);
void column_fill(Surface *s, long long x, long long y0, long long y1, uint32_t pixel);
void column_nothing(Surface *s, long long x, long long y0, long long y1, uint32_t pixel);
void block_fill(Surface *s, long long x0, long long y0, long long x1, long long y1, uint32_t pixel);
void block_nothing(Surface *s, long long x0, long long y0, long long x1, long long y1,
                   uint32_t pixel);
// Fills `count` words with `pixel`: the inner loop of every span and block fill.
void fill_words(uint32_t *row, size_t count, uint32_t pixel);

// Windows keeps device coordinates in 27 bits: a drawing call with any coordinate (or end of
// an extent) outside +-134,217,727 fails and draws nothing. This subset has no mapping modes
// or DC origins, so logical and device coordinates are the same numbers.
const long long device_limit = (1LL << 27) - 1;
inline int in_device_space(long long v) { return v >= -device_limit && v <= device_limit; }
