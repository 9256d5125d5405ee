// Software GDI on memory DCs: the object model, clipping of every primitive, block transfers,
// raster operation arithmetic, pixel access, and the reference cases.
#include <gtest/gtest.h>
#include <windows.h>

#include <limits.h>
#include <malloc.h>
#include <stdint.h>
#include <stdlib.h>

#include <functional>
#include <new>

#include <vector>

#include "ellipse_walk.h"
#include "seam/seam.h"

// Every operator new of this program is counted while `counting_allocations` is set. All the
// plain forms are replaced together, so that each delete meets the new it belongs to.
namespace {

int counting_allocations = 0;
long allocations = 0;

// Out of line, so that the compiler does not pair an inlined malloc with a delete expression.
__attribute__((noinline)) void *counted_malloc(size_t size) {
  if (counting_allocations) allocations++;
  return malloc(size ? size : 1);
}
__attribute__((noinline)) void counted_free(void *p) { free(p); }

}  // namespace

void *operator new(size_t size) {
  void *p = counted_malloc(size);
  if (!p) throw std::bad_alloc();
  return p;
}
void *operator new[](size_t size) { return operator new(size); }
void *operator new(size_t size, const std::nothrow_t &) noexcept { return counted_malloc(size); }
void *operator new[](size_t size, const std::nothrow_t &) noexcept { return counted_malloc(size); }
void operator delete(void *p) noexcept { counted_free(p); }
void operator delete[](void *p) noexcept { counted_free(p); }
void operator delete(void *p, size_t) noexcept { counted_free(p); }
void operator delete[](void *p, size_t) noexcept { counted_free(p); }
void operator delete(void *p, const std::nothrow_t &) noexcept { counted_free(p); }
void operator delete[](void *p, const std::nothrow_t &) noexcept { counted_free(p); }

namespace {

const uint32_t loud = 0xA5C3E1F7;  // fills the canvas first, so stray or missed pixels show

// A memory DC with its own bitmap, filled with loud; a white pen and the null brush.
struct Canvas {
  HDC dc;
  HBITMAP bitmap;
  HPEN pen;
  Surface *s;
};

Canvas make_canvas(int w, int h) {
  Canvas c;
  c.dc = CreateCompatibleDC(nullptr);
  c.bitmap = CreateCompatibleBitmap(c.dc, w, h);
  SelectObject(c.dc, c.bitmap);
  c.pen = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
  SelectObject(c.dc, c.pen);
  SelectObject(c.dc, GetStockObject(NULL_BRUSH));
  c.s = gdi_bitmap_surface(c.bitmap);
  surface_drawn(c.s);  // written here, behind GDI's back
  for (int i = 0; i < w * h; i++) c.s->pixels[i] = loud;
  return c;
}

void free_canvas(Canvas *c) {
  DeleteDC(c->dc);
  DeleteObject(c->bitmap);
  DeleteObject(c->pen);
}

uint32_t at(const Canvas &c, int x, int y) { return c.s->pixels[y * c.s->width + x]; }

int count_not_loud(const Canvas &c) {
  int n = 0;
  for (int i = 0; i < c.s->width * c.s->height; i++) n += c.s->pixels[i] != loud;
  return n;
}

TEST(GdiObjects, SelectObjectReturnsWhatItReplacesStartingWithTheStockObjects) {
  HDC dc = CreateCompatibleDC(nullptr);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
  HBRUSH brush = CreateSolidBrush(RGB(4, 5, 6));
  LOGFONTA lf = {};
  lf.lfHeight = 14;
  HFONT font = CreateFontIndirectA(&lf);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 4, 4);
  EXPECT_EQ(SelectObject(dc, pen), GetStockObject(BLACK_PEN));
  EXPECT_EQ(SelectObject(dc, brush), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(SelectObject(dc, font), GetStockObject(SYSTEM_FONT));
  HGDIOBJ stock_bitmap = SelectObject(dc, bitmap);
  EXPECT_NE(stock_bitmap, nullptr);
  EXPECT_EQ(SelectObject(dc, GetStockObject(NULL_PEN)), pen);
  EXPECT_EQ(SelectObject(dc, stock_bitmap), bitmap);
  // A bitmap is in one DC at a time; a DC is not selectable; junk is refused.
  HDC other = CreateCompatibleDC(dc);
  EXPECT_EQ(SelectObject(dc, bitmap), stock_bitmap);
  EXPECT_EQ(SelectObject(other, bitmap), nullptr);
  EXPECT_EQ(SelectObject(dc, other), nullptr);
  int junk = 0;
  EXPECT_EQ(SelectObject(dc, &junk), nullptr);
  EXPECT_EQ(SelectObject(reinterpret_cast<HDC>(&junk), pen), nullptr);
  EXPECT_TRUE(DeleteDC(other));
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_FALSE(DeleteDC(dc));  // already gone
  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_TRUE(DeleteObject(font));
  EXPECT_TRUE(DeleteObject(bitmap));
  EXPECT_FALSE(DeleteObject(pen));
}

TEST(GdiObjects, StockObjectsSurviveDeleteObject) {
  for (int index :
       {WHITE_BRUSH, BLACK_BRUSH, NULL_BRUSH, WHITE_PEN, BLACK_PEN, NULL_PEN, SYSTEM_FONT}) {
    HGDIOBJ obj = GetStockObject(index);
    ASSERT_NE(obj, nullptr) << index;
    EXPECT_TRUE(DeleteObject(obj));
    EXPECT_EQ(GetStockObject(index), obj);
  }
  HDC dc = CreateCompatibleDC(nullptr);
  EXPECT_NE(SelectObject(dc, GetStockObject(WHITE_PEN)), nullptr);  // still selectable
  DeleteDC(dc);
  EXPECT_EQ(GetStockObject(12345), nullptr);
}

TEST(GdiObjects, NewBitmapIsBlackAndThirtyTwoBitsWhateverTheDc) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 7, 3);
  Surface *s = gdi_bitmap_surface(bitmap);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->width, 7);
  EXPECT_EQ(s->height, 3);
  for (int i = 0; i < 21; i++) EXPECT_EQ(s->pixels[i], 0u);
  EXPECT_EQ(CreateCompatibleBitmap(dc, -1, 3), nullptr);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

// Black over a fresh bitmap is skipped (nothing has been drawn on it), so every kind of drawing
// must leave the bitmap no longer blank: black over it afterwards clears what was drawn.
TEST(GdiObjects, BlackClearsWhatAnyDrawingLeftOnAFreshBitmap) {
  struct Case {
    const char *name;
    std::function<void(HDC, HDC)> draw;  // on the first DC; the second holds a white bitmap
  };
  const Case cases[] = {
      {"SetPixel", [](HDC dc, HDC) { SetPixel(dc, 3, 2, RGB(255, 255, 255)); }},
      {"LineTo",
       [](HDC dc, HDC) {
         MoveToEx(dc, 0, 0, nullptr);
         LineTo(dc, 20, 9);
       }},
      {"Rectangle", [](HDC dc, HDC) { Rectangle(dc, 1, 1, 9, 6); }},
      {"Ellipse", [](HDC dc, HDC) { Ellipse(dc, 2, 2, 12, 10); }},
      {"PatBlt", [](HDC dc, HDC) { PatBlt(dc, 5, 5, 4, 4, WHITENESS); }},
      {"BitBlt", [](HDC dc, HDC white) { BitBlt(dc, 2, 3, 5, 5, white, 0, 0, SRCCOPY); }},
      {"TextOutA",
       [](HDC dc, HDC) {
         SetTextColor(dc, RGB(255, 255, 255));
         TextOutA(dc, 0, 0, "AB", 2);
       }},
  };
  HDC white = CreateCompatibleDC(nullptr);
  HBITMAP white_bitmap = CreateCompatibleBitmap(white, 8, 8);
  SelectObject(white, white_bitmap);
  PatBlt(white, 0, 0, 8, 8, WHITENESS);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
  for (const Case &c : cases) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP fresh = CreateCompatibleBitmap(dc, 24, 16);
    SelectObject(dc, fresh);
    SelectObject(dc, pen);
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    Surface *s = gdi_bitmap_surface(fresh);
    c.draw(dc, white);
    int lit = 0;
    for (int i = 0; i < 24 * 16; i++) lit += s->pixels[i] != 0;
    EXPECT_GT(lit, 0) << c.name;
    ASSERT_TRUE(PatBlt(dc, 0, 0, 24, 16, BLACKNESS)) << c.name;
    for (int i = 0; i < 24 * 16; i++) ASSERT_EQ(s->pixels[i], 0u) << c.name << " at " << i;
    DeleteDC(dc);
    DeleteObject(fresh);
  }
  DeleteObject(pen);
  DeleteDC(white);
  DeleteObject(white_bitmap);
}

// SetPixel through a deleted-but-selected bitmap must still work (no dangling surface), and
// the bitmap goes away only when the DC lets go of it.
TEST(GdiObjects, DeletingASelectedObjectIsDeferredUntilItIsDeselected) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 4, 4);
  HGDIOBJ stock_bitmap = SelectObject(dc, bitmap);
  HBRUSH brush = CreateSolidBrush(RGB(9, 9, 9));
  SelectObject(dc, brush);
  EXPECT_TRUE(DeleteObject(bitmap));
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_EQ(SetPixel(dc, 1, 1, RGB(10, 20, 30)), RGB(10, 20, 30));
  EXPECT_EQ(GetPixel(dc, 1, 1), RGB(10, 20, 30));
  EXPECT_TRUE(PatBlt(dc, 0, 0, 4, 4, PATCOPY));
  EXPECT_EQ(GetPixel(dc, 3, 3), RGB(9, 9, 9));
  HDC other = CreateCompatibleDC(nullptr);
  EXPECT_EQ(SelectObject(other, brush), nullptr);  // a deleted object cannot be selected again
  EXPECT_EQ(gdi_bitmap_surface(bitmap), nullptr);
  EXPECT_EQ(SelectObject(dc, stock_bitmap), bitmap);  // frees it
  EXPECT_FALSE(DeleteObject(bitmap));
  DeleteDC(dc);  // frees the brush
  EXPECT_FALSE(DeleteObject(brush));
  DeleteDC(other);
}

TEST(GdiObjects, SettingsReturnThePreviousValueAndRejectBadHandles) {
  HDC dc = CreateCompatibleDC(nullptr);
  EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
  EXPECT_EQ(SetBkMode(dc, OPAQUE), TRANSPARENT);
  EXPECT_EQ(SetBkMode(dc, 99), 0);
  EXPECT_EQ(SetTextColor(dc, RGB(1, 2, 3)), RGB(0, 0, 0));
  EXPECT_EQ(SetTextColor(dc, RGB(4, 5, 6)), RGB(1, 2, 3));
  DeleteDC(dc);
  EXPECT_EQ(SetTextColor(dc, 0), CLR_INVALID);
  EXPECT_EQ(SetBkMode(nullptr, OPAQUE), 0);
  EXPECT_FALSE(Rectangle(dc, 0, 0, 2, 2));
  EXPECT_FALSE(BitBlt(dc, 0, 0, 1, 1, dc, 0, 0, SRCCOPY));
  EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);
}

TEST(GdiObjects, WindowDcDrawsOnNothingWithoutAWindowSurfaceAndIsNotDeletedByDeleteDc) {
  HWND fake = reinterpret_cast<HWND>(0x1234);
  HDC dc = gdi_create_window_dc(fake);
  ASSERT_NE(dc, nullptr);
  EXPECT_FALSE(DeleteDC(dc));
  EXPECT_TRUE(Rectangle(dc, 0, 0, 10, 10));  // no surface (no such window): draws nothing, no crash
  EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);
  gdi_delete_window_dc(dc);
  EXPECT_EQ(gdi_dc_surface(dc), nullptr);
}

// Each kind, made, destroyed and made again: the new object's handle is not the old one's (its
// slot is the same), and the old handle is refused everywhere.
TEST(GdiObjects, AHandleOfADeletedObjectIsRefusedEvenOnceItsSlotIsReused) {
  LOGFONTA lf = {};
  lf.lfHeight = 12;
  struct Kind {
    const char *name;
    std::function<HGDIOBJ()> make;
    std::function<BOOL(HGDIOBJ)> destroy;
  };
  auto delete_object = [](HGDIOBJ h) { return DeleteObject(h); };
  const Kind kinds[] = {
      {"pen", [] { return HGDIOBJ(CreatePen(PS_SOLID, 1, RGB(1, 2, 3))); }, delete_object},
      {"brush", [] { return HGDIOBJ(CreateSolidBrush(RGB(4, 5, 6))); }, delete_object},
      {"font", [&] { return HGDIOBJ(CreateFontIndirectA(&lf)); }, delete_object},
      {"bitmap", [] { return HGDIOBJ(CreateCompatibleBitmap(nullptr, 3, 3)); }, delete_object},
      {"dc", [] { return HGDIOBJ(CreateCompatibleDC(nullptr)); },
       [](HGDIOBJ h) { return DeleteDC(static_cast<HDC>(h)); }},
  };
  HDC dc = CreateCompatibleDC(nullptr);
  for (const Kind &k : kinds) {
    HGDIOBJ old = k.make();
    ASSERT_NE(old, nullptr) << k.name;
    EXPECT_TRUE(k.destroy(old)) << k.name;
    HGDIOBJ now = k.make();
    ASSERT_NE(now, nullptr) << k.name;
    EXPECT_NE(now, old) << k.name;
    EXPECT_FALSE(k.destroy(old)) << k.name;
    EXPECT_FALSE(DeleteObject(old)) << k.name;
    EXPECT_EQ(SelectObject(dc, old), nullptr) << k.name;
    HDC old_dc = static_cast<HDC>(old);
    EXPECT_FALSE(Rectangle(old_dc, 0, 0, 2, 2)) << k.name;
    EXPECT_EQ(GetPixel(old_dc, 0, 0), CLR_INVALID) << k.name;
    EXPECT_EQ(gdi_bitmap_surface(static_cast<HBITMAP>(old)), nullptr) << k.name;
    EXPECT_TRUE(k.destroy(now)) << k.name;
  }
  // A deferred delete keeps its slot until the DC lets go; then the handle is dead for good.
  HBRUSH brush = CreateSolidBrush(RGB(7, 8, 9));
  SelectObject(dc, brush);
  EXPECT_TRUE(DeleteObject(brush));
  SelectObject(dc, GetStockObject(BLACK_BRUSH));
  HBRUSH next = CreateSolidBrush(RGB(7, 8, 9));
  EXPECT_NE(next, brush);
  EXPECT_EQ(SelectObject(dc, brush), nullptr);
  EXPECT_NE(SelectObject(dc, next), nullptr);
  SelectObject(dc, GetStockObject(BLACK_BRUSH));
  EXPECT_TRUE(DeleteObject(next));
  DeleteDC(dc);
}

// The objects come from a fixed pool. Filling it makes every kind of creation fail with a
// null handle while what exists goes on working; freed slots serve new objects again.
TEST(GdiObjects, CreationFailsWithANullHandleWhenThePoolIsFullAndWorksAgainAfterDeletes) {
  Canvas c = make_canvas(8, 8);
  auto fill_pool = [](std::vector<HPEN> *pens) {
    while (pens->size() < (1u << 20)) {
      HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, pens->size() & 0xFF));
      if (!pen) return;
      pens->push_back(pen);
    }
  };
  std::vector<HPEN> pens;
  pens.reserve(1u << 16);
  fill_pool(&pens);
  ASSERT_LT(pens.size(), 1u << 20) << "no limit reached";
  // Room for 512 pixmaps of two bitmaps each, and more.
  EXPECT_GE(pens.size(), 2u * 512 + 100);
  LOGFONTA lf = {};
  EXPECT_EQ(CreatePen(PS_SOLID, 1, 0), nullptr);
  EXPECT_EQ(CreateSolidBrush(0), nullptr);
  EXPECT_EQ(CreateFontIndirectA(&lf), nullptr);
  EXPECT_EQ(CreateCompatibleBitmap(c.dc, 4, 4), nullptr);
  EXPECT_EQ(CreateCompatibleDC(c.dc), nullptr);
  EXPECT_EQ(gdi_create_window_dc(reinterpret_cast<HWND>(0x1234)), nullptr);
  // What exists still works, the newest pen included.
  EXPECT_NE(SelectObject(c.dc, pens.back()), nullptr);
  EXPECT_TRUE(Rectangle(c.dc, 0, 0, 8, 8));
  EXPECT_EQ(GetPixel(c.dc, 0, 0), RGB(0, 0, (pens.size() - 1) & 0xFF));
  SelectObject(c.dc, c.pen);
  // One slot back: one new object, then full again.
  EXPECT_TRUE(DeleteObject(pens[7]));
  HBRUSH brush = CreateSolidBrush(RGB(9, 9, 9));
  EXPECT_NE(brush, nullptr);
  EXPECT_EQ(CreateSolidBrush(0), nullptr);
  EXPECT_TRUE(DeleteObject(brush));
  pens.erase(pens.begin() + 7);
  // All back: as many again.
  size_t filled = pens.size() + 1;
  for (HPEN pen : pens) EXPECT_TRUE(DeleteObject(pen));
  pens.clear();
  fill_pool(&pens);
  EXPECT_EQ(pens.size(), filled);
  for (HPEN pen : pens) EXPECT_TRUE(DeleteObject(pen));
  free_canvas(&c);
}

// Objects are made, selected and deleted in the pool: no operator new, and while they live
// the heap holds no more than before.
TEST(GdiObjects, MakingSelectingAndDeletingObjectsTakesNoHeap) {
  HDC dc = CreateCompatibleDC(nullptr);
  LOGFONTA lf = {};
  lf.lfHeight = 12;
  const int n = 64;
  HGDIOBJ made[4 * n];
  auto round = [&] {
    for (int i = 0; i < n; i++) {
      made[4 * i] = CreatePen(PS_SOLID, 1, RGB(i, 0, 0));
      made[4 * i + 1] = CreateSolidBrush(RGB(0, i, 0));
      made[4 * i + 2] = CreateFontIndirectA(&lf);
      made[4 * i + 3] = CreateCompatibleDC(dc);
      for (int k = 0; k < 3; k++) SelectObject(dc, made[4 * i + k]);
    }
    size_t in_use = mallinfo2().uordblks;
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    for (int i = 0; i < 4 * n; i++) {
      if (i % 4 == 3) {
        EXPECT_TRUE(DeleteDC(static_cast<HDC>(made[i])));
      } else {
        EXPECT_TRUE(DeleteObject(made[i]));
      }
    }
    return in_use;
  };
  round();  // the pool's pages are touched
  size_t before = mallinfo2().uordblks;
  allocations = 0;
  counting_allocations = 1;
  size_t during = round();
  counting_allocations = 0;
  EXPECT_EQ(allocations, 0);
#if !defined(__SANITIZE_ADDRESS__)  // the sanitizer's allocator keeps its own books
  EXPECT_EQ(during, before);
#else
  (void)before;
  (void)during;
#endif
  DeleteDC(dc);
}

TEST(GdiPixels, SetPixelStoresRgbInTheSurfaceWordAndGetPixelReadsItBack) {
  Canvas c = make_canvas(4, 4);
  EXPECT_EQ(SetPixel(c.dc, 1, 2, RGB(255, 0, 0)), RGB(255, 0, 0));
  EXPECT_EQ(at(c, 1, 2), 0x00FF0000u);
  SetPixel(c.dc, 2, 2, RGB(0x12, 0x34, 0x56));
  EXPECT_EQ(at(c, 2, 2), 0x00123456u);
  EXPECT_EQ(GetPixel(c.dc, 2, 2), RGB(0x12, 0x34, 0x56));
  // Outside: nothing changes, the colour still comes back; GetPixel is invalid there.
  for (POINT p : {POINT{-1, 0}, POINT{4, 0}, POINT{0, -1}, POINT{0, 4}}) {
    EXPECT_EQ(SetPixel(c.dc, p.x, p.y, RGB(1, 2, 3)), RGB(1, 2, 3));
    EXPECT_EQ(GetPixel(c.dc, p.x, p.y), CLR_INVALID);
  }
  EXPECT_EQ(count_not_loud(c), 2);
  free_canvas(&c);
}

// Every primitive drawn across each edge of a small canvas: nothing is written outside (the
// sanitizer build watches the memory), and what lands inside is exactly the in-bounds part.
TEST(GdiClipping, EveryPrimitiveClipsAtAllFourEdges) {
  struct Shape {
    const char *name;
    void (*draw)(HDC dc, int x, int y);  // a shape about 12 pixels across at (x, y)
  };
  const Shape shapes[] = {
      {"line",
       [](HDC dc, int x, int y) {
         MoveToEx(dc, x, y, nullptr);
         LineTo(dc, x + 12, y + 5);
       }},
      {"rect", [](HDC dc, int x, int y) { Rectangle(dc, x, y, x + 12, y + 12); }},
      {"ellipse", [](HDC dc, int x, int y) { Ellipse(dc, x, y, x + 12, y + 12); }},
      {"arc", [](HDC dc, int x,
                 int y) { Arc(dc, x, y, x + 12, y + 12, x + 1000, y + 6, x + 6, y - 1000); }},
      {"pie", [](HDC dc, int x,
                 int y) { Pie(dc, x, y, x + 12, y + 12, x + 1000, y + 6, x + 6, y + 1000); }},
      {"polygon",
       [](HDC dc, int x, int y) {
         POINT p[3] = {{x, y}, {x + 12, y + 3}, {x + 4, y + 12}};
         Polygon(dc, p, 3);
       }},
      {"patblt", [](HDC dc, int x, int y) { PatBlt(dc, x, y, 12, 12, PATCOPY); }},
  };
  const POINT origins[] = {{-6, 4}, {14, 4}, {4, -6}, {4, 14}, {-100, -100}, {-6, -6}};
  for (const Shape &shape : shapes) {
    int inside = 0;  // over all origins: the comparison must not be between two empty canvases
    for (POINT o : origins) {
      // The same shape on a big canvas, shifted so nothing clips, is the truth for the small one.
      Canvas big = make_canvas(60, 60), small = make_canvas(20, 20);
      HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
      SelectObject(big.dc, brush);
      SelectObject(small.dc, brush);
      shape.draw(big.dc, o.x + 20, o.y + 20);
      shape.draw(small.dc, o.x, o.y);
      for (int y = 0; y < 20; y++) {
        for (int x = 0; x < 20; x++) {
          ASSERT_EQ(at(small, x, y), at(big, x + 20, y + 20))
              << shape.name << " at " << o.x << "," << o.y;
          inside += at(small, x, y) != loud;
        }
      }
      SelectObject(big.dc, GetStockObject(NULL_BRUSH));
      SelectObject(small.dc, GetStockObject(NULL_BRUSH));
      DeleteObject(brush);
      free_canvas(&big);
      free_canvas(&small);
    }
    EXPECT_GT(inside, 0) << shape.name;
  }
}

TEST(GdiBlt, RasterOperationsCombineSourceBrushAndDestination) {
  struct Case {
    DWORD rop;
    uint32_t expected;  // with D = 0x00F0F0F0 (top byte 0), S = 0x00FF00CC, brush P = 0x00123456
  };
  const Case cases[] = {
      {SRCCOPY, 0x00FF00CC},   {SRCAND, 0x00F000C0},    {SRCPAINT, 0x00FFF0FC},
      {SRCINVERT, 0x000FF03C}, {DSTINVERT, 0xFF0F0F0F}, {PATCOPY, 0x00123456},
      {BLACKNESS, 0x00000000}, {WHITENESS, 0xFFFFFFFF},
  };
  for (const Case &k : cases) {
    Canvas dst = make_canvas(2, 1), src = make_canvas(2, 1);
    dst.s->pixels[0] = dst.s->pixels[1] = 0x00F0F0F0;
    src.s->pixels[0] = src.s->pixels[1] = 0x00FF00CC;
    HBRUSH brush = CreateSolidBrush(RGB(0x12, 0x34, 0x56));
    SelectObject(dst.dc, brush);
    EXPECT_TRUE(BitBlt(dst.dc, 1, 0, 1, 1, src.dc, 0, 0, k.rop)) << std::hex << k.rop;
    EXPECT_EQ(dst.s->pixels[1], k.expected) << std::hex << k.rop;
    EXPECT_EQ(dst.s->pixels[0], 0x00F0F0F0u) << std::hex << k.rop;
    SelectObject(dst.dc, GetStockObject(NULL_BRUSH));
    DeleteObject(brush);
    free_canvas(&dst);
    free_canvas(&src);
  }
  Canvas c = make_canvas(2, 1);
  EXPECT_FALSE(BitBlt(c.dc, 0, 0, 1, 1, c.dc, 0, 0, 0x00AA0029));  // an operation we lack
  EXPECT_FALSE(PatBlt(c.dc, 0, 0, 1, 1, SRCCOPY));                 // needs a source
  EXPECT_EQ(count_not_loud(c), 0);
  free_canvas(&c);
}

// Copying a block onto itself shifted, in all four directions, must read the old pixels, for
// a plain copy and for an operation that also reads the destination.
TEST(GdiBlt, OverlappingCopyOnOneSurfaceReadsTheOriginal) {
  const POINT shifts[] = {{2, 0}, {-2, 0}, {0, 2}, {0, -2}, {1, 1}, {-1, -1}};
  for (DWORD rop : {SRCCOPY, SRCINVERT}) {
    for (POINT d : shifts) {
      Canvas c = make_canvas(8, 8);
      for (int i = 0; i < 64; i++) c.s->pixels[i] = static_cast<uint32_t>(i * 0x01010101);
      ASSERT_TRUE(BitBlt(c.dc, 2 + d.x, 2 + d.y, 4, 4, c.dc, 2, 2, rop));
      for (int y = 0; y < 8; y++) {
        for (int x = 0; x < 8; x++) {
          int sx = x - d.x, sy = y - d.y;
          bool in_dst = x >= 2 + d.x && x < 6 + d.x && y >= 2 + d.y && y < 6 + d.y;
          uint32_t old = static_cast<uint32_t>((y * 8 + x) * 0x01010101);
          uint32_t src = static_cast<uint32_t>((sy * 8 + sx) * 0x01010101);
          uint32_t want = !in_dst ? old : rop == SRCCOPY ? src : old ^ src;
          ASSERT_EQ(at(c, x, y), want)
              << std::hex << rop << " shift " << d.x << "," << d.y << " at " << x << "," << y;
        }
      }
      free_canvas(&c);
    }
  }
}

// A block hanging over the edges of the destination or the source moves only the part that
// exists in both, each pixel to its own place.
TEST(GdiBlt, PartiallyClippedTransferKeepsPixelsAligned) {
  Canvas src = make_canvas(4, 4), dst = make_canvas(6, 6);
  for (int i = 0; i < 16; i++) src.s->pixels[i] = 0x100 + static_cast<uint32_t>(i);
  // Destination at (-1, 4): one column off the left, rows 6.. off the bottom; source from
  // (-1, 0): the column that falls off the left of the source too.
  ASSERT_TRUE(BitBlt(dst.dc, -1, 4, 5, 5, src.dc, -1, 0, SRCCOPY));
  for (int y = 0; y < 6; y++) {
    for (int x = 0; x < 6; x++) {
      int sx = x, sy = y - 4;  // dst (x, y) comes from src (x, y - 4)
      bool moved = sx < 4 && sy >= 0;
      uint32_t want = moved ? 0x100 + static_cast<uint32_t>(sy * 4 + sx) : loud;
      EXPECT_EQ(at(dst, x, y), want) << x << "," << y;
    }
  }
  free_canvas(&src);
  free_canvas(&dst);
}

TEST(GdiShapes, NullBrushFillsNothingAndNullPenDrawsNothing) {
  Canvas c = make_canvas(20, 20);
  Rectangle(c.dc, 2, 2, 12, 12);
  EXPECT_EQ(at(c, 6, 6), loud);  // inside untouched
  EXPECT_EQ(at(c, 2, 2), 0x00FFFFFFu);
  SelectObject(c.dc, GetStockObject(NULL_PEN));
  HBRUSH brush = CreateSolidBrush(RGB(0, 255, 0));
  SelectObject(c.dc, brush);
  Ellipse(c.dc, 0, 14, 6, 20);
  EXPECT_EQ(at(c, 3, 17), 0x0000FF00u);
  EXPECT_EQ(at(c, 0, 14), loud);
  SelectObject(c.dc, c.pen);
  SelectObject(c.dc, GetStockObject(NULL_BRUSH));
  DeleteObject(brush);
  free_canvas(&c);
}

// The start that every shape shares. A call it refuses (a deleted DC, a coordinate outside the
// device space, LineTo from a current position outside it, Polygon without two vertices)
// returns FALSE and leaves the pixels, the surface's flags and the current position as they
// were; a call it lets through counts as drawing, which sets the flags, even when no pixel of
// the shape lands (an empty box, a line of no length, a shape off the canvas).
TEST(GdiShapes, RefusedShapesTouchNothingAndEmptyOnesStillCountAsDrawing) {
  const int out_of_space = 134217728;  // the first coordinate outside the device space
  static HDC deleted;
  struct Case {
    const char *name;
    BOOL (*call)(HDC dc);  // with the current position at (2, 3)
    BOOL returns;
    POINT position;  // afterwards
  };
  const Case cases[] = {
      {"LineTo to outside", [](HDC dc) { return LineTo(dc, out_of_space, 1); }, FALSE, {2, 3}},
      {"LineTo from outside",
       [](HDC dc) {
         MoveToEx(dc, 1, -out_of_space, nullptr);
         return LineTo(dc, 1, 1);
       },
       FALSE,
       {1, -out_of_space}},
      {"Rectangle to outside",
       [](HDC dc) { return Rectangle(dc, 0, 0, 4, out_of_space); },
       FALSE,
       {2, 3}},
      {"Ellipse from outside",
       [](HDC dc) { return Ellipse(dc, -out_of_space, 0, 4, 4); },
       FALSE,
       {2, 3}},
      {"Arc with its start ray's point outside",
       [](HDC dc) { return Arc(dc, 0, 0, 8, 8, out_of_space, 0, 0, 1); },
       FALSE,
       {2, 3}},
      {"Pie with its end ray's point outside",
       [](HDC dc) { return Pie(dc, 0, 0, 8, 8, 1, 0, 0, -out_of_space); },
       FALSE,
       {2, 3}},
      {"Polygon with a vertex outside",
       [](HDC dc) {
         const POINT p[3] = {{1, 1}, {out_of_space, 5}, {5, 1}};
         return Polygon(dc, p, 3);
       },
       FALSE,
       {2, 3}},
      {"Polygon of one vertex",
       [](HDC dc) {
         const POINT p[2] = {{1, 1}, {5, 5}};
         return Polygon(dc, p, 1);
       },
       FALSE,
       {2, 3}},
      {"Polygon without its vertices",
       [](HDC dc) { return Polygon(dc, nullptr, 3); },
       FALSE,
       {2, 3}},
      {"LineTo on a deleted DC", [](HDC) { return LineTo(deleted, 5, 5); }, FALSE, {2, 3}},
      {"Rectangle on a deleted DC",
       [](HDC) { return Rectangle(deleted, 0, 0, 5, 5); },
       FALSE,
       {2, 3}},
      {"Ellipse on a deleted DC", [](HDC) { return Ellipse(deleted, 0, 0, 5, 5); }, FALSE, {2, 3}},
      {"Arc on a deleted DC",
       [](HDC) { return Arc(deleted, 0, 0, 5, 5, 1, 0, 0, 1); },
       FALSE,
       {2, 3}},
      {"Pie on a deleted DC",
       [](HDC) { return Pie(deleted, 0, 0, 5, 5, 1, 0, 0, 1); },
       FALSE,
       {2, 3}},
      {"Polygon on a deleted DC",
       [](HDC) {
         const POINT p[3] = {{1, 1}, {5, 5}, {1, 5}};
         return Polygon(deleted, p, 3);
       },
       FALSE,
       {2, 3}},
      // Let through, with no pixel to draw.
      {"LineTo its own position", [](HDC dc) { return LineTo(dc, 2, 3); }, TRUE, {2, 3}},
      {"LineTo off the canvas",
       [](HDC dc) {
         MoveToEx(dc, -9, -9, nullptr);
         return LineTo(dc, -9, 40);
       },
       TRUE,
       {-9, 40}},
      {"Rectangle with no width", [](HDC dc) { return Rectangle(dc, 4, 1, 4, 9); }, TRUE, {2, 3}},
      {"Ellipse with no height", [](HDC dc) { return Ellipse(dc, 1, 5, 9, 5); }, TRUE, {2, 3}},
      {"Arc with no width", [](HDC dc) { return Arc(dc, 3, 0, 3, 8, 1, 0, 0, 1); }, TRUE, {2, 3}},
      {"Pie with no height", [](HDC dc) { return Pie(dc, 0, 6, 8, 6, 1, 0, 0, 1); }, TRUE, {2, 3}},
      {"Rectangle off the canvas",
       [](HDC dc) { return Rectangle(dc, 30, 1, 40, 9); },
       TRUE,
       {2, 3}},
      {"Polygon off the canvas",
       [](HDC dc) {
         const POINT p[3] = {{1, -9}, {9, -9}, {5, -1}};
         return Polygon(dc, p, 3);
       },
       TRUE,
       {2, 3}},
  };
  HDC dead = CreateCompatibleDC(nullptr);
  DeleteDC(dead);
  deleted = dead;
  HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
  for (const Case &k : cases) {
    Canvas c = make_canvas(16, 12);
    SelectObject(c.dc, brush);
    MoveToEx(c.dc, 2, 3, nullptr);
    c.s->dirty = 0;
    c.s->blank = 1;
    EXPECT_EQ(k.call(c.dc), k.returns) << k.name;
    EXPECT_EQ(count_not_loud(c), 0) << k.name;
    EXPECT_EQ(c.s->dirty, k.returns ? 1 : 0) << k.name;
    EXPECT_EQ(c.s->blank, k.returns ? 0 : 1) << k.name;
    POINT pos;
    MoveToEx(c.dc, 0, 0, &pos);
    EXPECT_EQ(pos.x, k.position.x) << k.name;
    EXPECT_EQ(pos.y, k.position.y) << k.name;
    SelectObject(c.dc, GetStockObject(NULL_BRUSH));
    free_canvas(&c);
  }
  DeleteObject(brush);
}

// For every small box: the filled ellipse is one span per row, centred in the box, the same
// upside down, widening towards the middle, where it fills the whole width; the pen draws the
// same outline with or without the brush, and that outline is exactly the filled pixels with a
// neighbour (left, right, up or down) outside the shape; nothing lands outside the box.
TEST(GdiShapes, EllipseIsOneCentredSpanPerRowOutlinedByItsEdge) {
  const int box_left = 3, box_top = 2;
  HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
  for (int w = 1; w <= 24; w++) {
    for (int h = 1; h <= 24; h++) {
      Canvas open = make_canvas(30, 30), filled = make_canvas(30, 30);
      SelectObject(filled.dc, brush);
      Ellipse(open.dc, box_left, box_top, box_left + w, box_top + h);
      Ellipse(filled.dc, box_left + w, box_top + h, box_left,
              box_top);  // corners swapped: the same box
      auto in = [&](int i, int j) {
        return i >= 0 && i < w && j >= 0 && j < h && at(filled, box_left + i, box_top + j) != loud;
      };
      std::vector<int> width(h, 0);
      for (int y = 0; y < 30; y++) {
        for (int x = 0; x < 30; x++) {
          int i = x - box_left, j = y - box_top;
          bool inside_box = i >= 0 && i < w && j >= 0 && j < h;
          uint32_t p = at(filled, x, y), q = at(open, x, y);
          if (!inside_box) {
            ASSERT_EQ(p, loud) << w << "x" << h << " at " << x << "," << y;
            ASSERT_EQ(q, loud) << w << "x" << h << " at " << x << "," << y;
            continue;
          }
          if (!in(i, j)) {
            ASSERT_EQ(q, loud) << w << "x" << h << " at " << x << "," << y;
            continue;
          }
          width[j]++;
          bool edge = !in(i - 1, j) || !in(i + 1, j) || !in(i, j - 1) || !in(i, j + 1);
          // Pen white on the edge; inside, the brush's blue, or nothing without a brush.
          ASSERT_EQ(p, edge ? 0x00FFFFFFu : 0x000000FFu)
              << w << "x" << h << " at " << x << "," << y;
          ASSERT_EQ(q, edge ? 0x00FFFFFFu : loud) << w << "x" << h << " at " << x << "," << y;
        }
      }
      for (int j = 0; j < h; j++) {
        if (width[j] == 0) continue;
        int first = (w - width[j]) / 2;  // one run, centred
        ASSERT_EQ((w - width[j]) % 2, 0) << w << "x" << h << " row " << j;
        for (int i = 0; i < width[j]; i++) {
          ASSERT_TRUE(in(first + i, j)) << w << "x" << h << " row " << j;
        }
        ASSERT_EQ(width[j], width[h - 1 - j]) << w << "x" << h << " row " << j;
        if (2 * j + 1 < h) {
          ASSERT_LE(width[j], width[j + 1]) << w << "x" << h << " row " << j;
        }
      }
      // The middle row is the whole width, except in a 1x1 box, which draws nothing.
      ASSERT_EQ(width[h / 2], w * h == 1 ? 0 : w) << w << "x" << h;
      SelectObject(filled.dc, GetStockObject(NULL_BRUSH));
      free_canvas(&open);
      free_canvas(&filled);
    }
  }
  DeleteObject(brush);
}

TEST(GdiText, TextOutDrawsInTheTextColourAndExtentCountsCells) {
  Canvas c = make_canvas(64, 20);
  LOGFONTA lf = {};
  lf.lfHeight = 16;
  lf.lfCharSet = SHIFTJIS_CHARSET;
  lf.lfPitchAndFamily = FIXED_PITCH;
  HFONT font = CreateFontIndirectA(&lf);
  SelectObject(c.dc, font);
  SetBkMode(c.dc, TRANSPARENT);
  SetTextColor(c.dc, RGB(255, 0, 0));
  SIZE size;
  ASSERT_TRUE(GetTextExtentPoint32A(c.dc, "A問", 3, &size));
  EXPECT_EQ(size.cx, 24);
  EXPECT_EQ(size.cy, 16);
  ASSERT_TRUE(TextOutA(c.dc, 0, 0, "A問", 3));
  int red = 0;
  for (int i = 0; i < 64 * 20; i++) {
    uint32_t p = c.s->pixels[i];
    if (p != loud) {
      EXPECT_EQ(p, 0x00FF0000u);
      EXPECT_LT(i % 64, 24);
    }
    red += p == 0x00FF0000u;
  }
  EXPECT_GT(red, 0);
  EXPECT_TRUE(TextOutA(c.dc, 0, 0, nullptr, 0));
  EXPECT_FALSE(TextOutA(c.dc, 0, 0, nullptr, 3));
  SelectObject(c.dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
  free_canvas(&c);
}

// Calls at the ends of the int range. Beyond the 27-bit device space a call fails and draws
// nothing; inside it, a shape far larger than the surface draws exactly its visible part, and
// (as every shape only visits the surface's rows and columns) returns at once.
TEST(GdiExtremes, CallsBeyondTheDeviceSpaceFailAndHugeShapesDrawOnlyWhatShows) {
  const int last_inside = 134217727;  // the last coordinate inside the device space
  const uint32_t pen_pixel = 0x00FFFFFF, brush_pixel = 0x000000FF;
  // What a case leaves on the 40 x 30 canvas: untouched, or by row: loud above `edge`, pen on
  // it, brush below it.
  enum Result { UNTOUCHED, ALL_BRUSH, EDGE_ROW, PEN_ROW };
  struct Case {
    const char *name;
    BOOL (*call)(HDC dc, HDC other);
    BOOL returns;
    Result result;
    int edge;
  };
  const Case cases[] = {
      // Boxes whose width or height overflows an int, and coordinates of two billion.
      {"ellipse of the whole int range",
       [](HDC dc, HDC) { return Ellipse(dc, INT_MIN, INT_MIN, INT_MAX, INT_MAX); }, FALSE,
       UNTOUCHED, 0},
      {"ellipse two billion tall",
       [](HDC dc, HDC) { return Ellipse(dc, 0, -2000000000, 10, 2000000000); }, FALSE, UNTOUCHED,
       0},
      {"pie of the whole int range",
       [](HDC dc, HDC) { return Pie(dc, INT_MIN, INT_MIN, INT_MAX, INT_MAX, 1, 0, 0, 1); }, FALSE,
       UNTOUCHED, 0},
      {"arc two billion wide",
       [](HDC dc, HDC) { return Arc(dc, -2000000000, 0, 2000000000, 20, 1, 0, 0, 1); }, FALSE,
       UNTOUCHED, 0},
      {"arc with a ray point beyond",
       [](HDC dc, HDC) { return Arc(dc, 0, 0, 20, 20, 2000000000, 0, 0, 1); }, FALSE, UNTOUCHED, 0},
      {"line to two billion",
       [](HDC dc, HDC) {
         MoveToEx(dc, 0, 0, nullptr);
         return LineTo(dc, 2000000000, 2000000000);
       },
       FALSE, UNTOUCHED, 0},
      {"rectangle of two billion",
       [](HDC dc, HDC) { return Rectangle(dc, -2000000000, -2000000000, 2000000000, 2000000000); },
       FALSE, UNTOUCHED, 0},
      {"polygon with a vertex at two billion",
       [](HDC dc, HDC) {
         POINT p[3] = {{0, 0}, {2000000000, 5}, {5, 2000000000}};
         return Polygon(dc, p, 3);
       },
       FALSE, UNTOUCHED, 0},
      {"patblt with huge negative extents",
       [](HDC dc, HDC) { return PatBlt(dc, 10, 10, INT_MIN, INT_MIN, PATCOPY); }, FALSE, UNTOUCHED,
       0},
      {"patblt whose end overflows",
       [](HDC dc, HDC) { return PatBlt(dc, INT_MAX - 5, 0, 100, 10, PATCOPY); }, FALSE, UNTOUCHED,
       0},
      {"bitblt whose extent overflows",
       [](HDC dc, HDC src) { return BitBlt(dc, 10, 10, INT_MAX, INT_MAX, src, 0, 0, SRCCOPY); },
       FALSE, UNTOUCHED, 0},
      {"bitblt with huge negative extents",
       [](HDC dc, HDC src) { return BitBlt(dc, 0, 0, INT_MIN, INT_MIN, src, 0, 0, SRCCOPY); },
       FALSE, UNTOUCHED, 0},
      {"bitblt from two billion",
       [](HDC dc, HDC src) { return BitBlt(dc, 0, 0, 10, 10, src, -2000000000, 0, SRCCOPY); },
       FALSE, UNTOUCHED, 0},
      {"opaque text at the end of the int range",
       [](HDC dc, HDC) {
         SetBkMode(dc, OPAQUE);
         return TextOutA(dc, INT_MAX - 3, INT_MAX - 3, "AB", 2);
       },
       TRUE, UNTOUCHED, 0},
      // Inside the device space, far larger than the surface.
      {"ellipse round the canvas",
       [](HDC dc, HDC) {
         return Ellipse(dc, -last_inside, -last_inside, last_inside, last_inside);
       },
       TRUE, ALL_BRUSH, 0},
      {"ellipse whose top crosses the canvas",
       [](HDC dc, HDC) { return Ellipse(dc, -100000000, 10, 100000000, 100000010); }, TRUE,
       EDGE_ROW, 10},
      {"rectangle round the canvas",
       [](HDC dc, HDC) {
         return Rectangle(dc, -last_inside, -last_inside, last_inside, last_inside);
       },
       TRUE, ALL_BRUSH, 0},
      {"rectangle whose top crosses the canvas",
       [](HDC dc, HDC) { return Rectangle(dc, -last_inside, 7, last_inside, last_inside); }, TRUE,
       EDGE_ROW, 7},
      {"polygon round the canvas",
       [](HDC dc, HDC) {
         POINT p[3] = {{-100000000, -100000000}, {100000000, -100000000}, {0, 100000000}};
         return Polygon(dc, p, 3);
       },
       TRUE, ALL_BRUSH, 0},
      {"line across the device space",
       [](HDC dc, HDC) {
         MoveToEx(dc, -last_inside, 4, nullptr);
         return LineTo(dc, last_inside, 4);
       },
       TRUE, PEN_ROW, 4},
      {"pie whose wedge is below and left of its centre",  // start radius along row 10
       [](HDC dc, HDC) {
         const int k = 100000000;
         return Pie(dc, 60 - k, 10 - k, 60 + k, 10 + k, -940, 10, 60, 1010);
       },
       TRUE, EDGE_ROW, 10},
      {"arc over the top half of a huge box",
       [](HDC dc, HDC) {
         return Arc(dc, -100000000, 3, 100000000, 100000003, 1000, 50000003, -1000, 50000003);
       },
       TRUE, PEN_ROW, 3},
      {"patblt from far outside",
       [](HDC dc, HDC) {
         return PatBlt(dc, 100, 100, -last_inside + 1000, -last_inside + 1000, PATCOPY);
       },
       TRUE, ALL_BRUSH, 0},
      {"bitblt from far off the source",
       [](HDC dc, HDC src) {
         return BitBlt(dc, 0, 0, last_inside, last_inside, src, -50000000, 0, SRCCOPY);
       },
       TRUE, UNTOUCHED, 0},
  };
  for (const Case &k : cases) {
    Canvas c = make_canvas(40, 30), src = make_canvas(40, 30);
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
    SelectObject(c.dc, brush);
    EXPECT_EQ(k.call(c.dc, src.dc), k.returns) << k.name;
    for (int y = 0; y < 30; y++) {
      for (int x = 0; x < 40; x++) {
        uint32_t want = loud;
        if (k.result == ALL_BRUSH) want = brush_pixel;
        if (k.result == EDGE_ROW && y >= k.edge) want = y == k.edge ? pen_pixel : brush_pixel;
        if (k.result == PEN_ROW && y == k.edge) want = pen_pixel;
        ASSERT_EQ(at(c, x, y), want) << k.name << " at " << x << "," << y;
      }
    }
    SelectObject(c.dc, GetStockObject(NULL_BRUSH));
    DeleteObject(brush);
    free_canvas(&c);
    free_canvas(&src);
  }
  // A failed LineTo leaves the current position where it was.
  Canvas c = make_canvas(4, 4);
  MoveToEx(c.dc, 1, 2, nullptr);
  EXPECT_FALSE(LineTo(c.dc, INT_MAX, 0));
  POINT pos;
  MoveToEx(c.dc, 0, 0, &pos);
  EXPECT_EQ(pos.x, 1);
  EXPECT_EQ(pos.y, 2);
  free_canvas(&c);
}

// The ellipse's rows are found without stepping its walk from the start; here the walk is
// stepped, on boxes up to a few thousand pixels placed so that any part of them can be on the
// canvas, and every pixel must agree.
TEST(GdiShapes, EllipseRowsAgreeWithTheStepByStepWalk) {
  typedef long long i64;
  const int canvas_w = 64, canvas_h = 48;
  struct Box {
    int w, h;
  } boxes[] = {{3, 2000},   {4, 3001},   {7, 2500},   {2000, 3},   {3001, 6},   {1500, 1400},
               {4001, 333}, {333, 4001}, {120, 2900}, {2900, 120}, {1001, 1001}};
  HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
  unsigned seed = 12345;
  for (const Box &box : boxes) {
    std::vector<i64> reach = ellipse_walk::reach(box.w, box.h);
    for (int trial = 0; trial < 12; trial++) {
      seed = seed * 1103515245 + 12345;
      int left = -static_cast<int>(seed % static_cast<unsigned>(box.w + canvas_w)) + canvas_w / 2;
      seed = seed * 1103515245 + 12345;
      int top = -static_cast<int>(seed % static_cast<unsigned>(box.h + canvas_h)) + canvas_h / 2;
      Canvas c = make_canvas(canvas_w, canvas_h);
      SelectObject(c.dc, brush);
      ASSERT_TRUE(Ellipse(c.dc, left, top, left + box.w, top + box.h));
      for (int y = 0; y < canvas_h; y++) {
        i64 j = y - top, lo = 0, hi = -1, in_lo = 0, in_hi = -1;
        bool lit = ellipse_walk::span(reach, box.w, box.h, j, &lo, &hi);
        if (lit) ellipse_walk::inside(reach, box.w, box.h, j, lo, hi, &in_lo, &in_hi);
        for (int x = 0; x < canvas_w; x++) {
          i64 i = x - left;
          uint32_t want = loud;
          if (lit && i >= lo && i <= hi)
            want = i >= in_lo && i <= in_hi ? 0x000000FFu : 0x00FFFFFFu;
          ASSERT_EQ(at(c, x, y), want)
              << box.w << "x" << box.h << " at " << left << "," << top << ": " << x << "," << y;
        }
      }
      SelectObject(c.dc, GetStockObject(NULL_BRUSH));
      free_canvas(&c);
    }
  }
  DeleteObject(brush);
}

// Drawing calls work in the surface's own rows: once the glyphs are cached (and Polygon's row
// buffer has grown), none of them allocates.
TEST(GdiShapes, DrawingCallsAllocateNothing) {
  Canvas c = make_canvas(64, 48);
  HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
  SelectObject(c.dc, brush);
  auto draw = [&]() {
    Rectangle(c.dc, 2, 3, 40, 30);
    Ellipse(c.dc, -1000, -900, 1000, 900);
    Ellipse(c.dc, 5, 5, 30, 20);
    Arc(c.dc, -500, 4, 500, 400, 600, 100, -600, 100);
    Pie(c.dc, 3, 3, 60, 45, 60, 10, 3, 40);
    MoveToEx(c.dc, -100, -70, nullptr);
    LineTo(c.dc, 100, 90);
    POINT p[5] = {{1, 1}, {60, 5}, {30, 40}, {50, 45}, {2, 30}};
    Polygon(c.dc, p, 5);
    PatBlt(c.dc, 10, 10, -20, 30, DSTINVERT);
    BitBlt(c.dc, 3, 0, 40, 40, c.dc, 0, 0, SRCINVERT);
    TextOutA(c.dc, 4, 20, "A問", 3);
  };
  draw();  // fills the glyph cache
  int changed = count_not_loud(c);
  allocations = 0;
  counting_allocations = 1;
  draw();
  counting_allocations = 0;
  EXPECT_EQ(allocations, 0);
  EXPECT_GT(changed, 0);
  SelectObject(c.dc, GetStockObject(NULL_BRUSH));
  DeleteObject(brush);
  free_canvas(&c);
}

}  // namespace
