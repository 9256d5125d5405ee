// Arc and Pie against their plain definition: the whole outline listed quadrant by quadrant,
// the rays' picks found by going through it, the points between them drawn as a polyline (Arc)
// or as the polygon through them and the centre (Pie, drawn here by Polygon). The drawing code
// finds the same pixels from the surface's rows only; here boxes of up to a few thousand pixels,
// placed at random over a small canvas, corners either way round, must come out pixel for pixel
// as the definition gives.
#include <gtest/gtest.h>
#include <math.h>
#include <windows.h>

#include <algorithm>
#include <vector>

#include "ellipse_walk.h"
#include "seam/seam.h"

namespace {

typedef long long i64;
typedef __int128 i128;

struct Pixel {
  int x, y;
};

// The outline's pixels, row by row, by the plain walk.
void ellipse_pixels(int left, int top, int w, int h, std::vector<Pixel> *out) {
  std::vector<i64> reach = ellipse_walk::reach(w, h);
  for (int j = 0; j < h; j++) {
    i64 lo, hi, in_lo, in_hi;
    if (!ellipse_walk::span(reach, w, h, j, &lo, &hi)) continue;
    ellipse_walk::inside(reach, w, h, j, lo, hi, &in_lo, &in_hi);
    for (i64 i = lo; i <= hi; i++)
      if (i < in_lo || i > in_hi) out->push_back({left + static_cast<int>(i), top + j});
  }
}

// The outline as one list, quadrant by quadrant counter-clockwise from the right end of the
// horizontal axis, each quadrant's pixels in the order travelled; starts[q] is where quadrant q
// begins (starts[4] the length). A box one or two wide has one point per quadrant.
struct Outline {
  std::vector<Pixel> points;
  size_t starts[5];
};

Outline outline_list(int left, int top, int right, int bottom) {
  int w = right - left, h = bottom - top;
  i64 mid2x = static_cast<i64>(left) + right - 1, mid2y = static_cast<i64>(top) + bottom - 1;
  std::vector<Pixel> ring;
  if (w <= 2) {
    int yt = top + (h - 1) / 2, yb = top + h / 2;
    ring = {{right - 1, yt}, {left, yt}, {left, yb}, {right - 1, yb}};
  } else {
    ellipse_pixels(left, top, w, h, &ring);
  }
  Outline o;
  typedef std::pair<std::pair<i64, i64>, Pixel> Keyed;
  for (int q = 0; q < 4; q++) {
    o.starts[q] = o.points.size();
    int right_half = q == 0 || q == 3, upper = q <= 1;
    std::vector<Keyed> quadrant;
    for (size_t i = 0; i < ring.size(); i++) {
      const Pixel &p = ring[i];
      i64 rx = 2 * static_cast<i64>(p.x) - mid2x, ry = 2 * static_cast<i64>(p.y) - mid2y;
      if (w <= 2 ? i != static_cast<size_t>(q)
                 : (right_half ? rx < 0 : rx > 0) || (upper ? ry > 0 : ry < 0))
        continue;
      // Upper right: rows upwards, right to left; upper left: downwards, right to left; lower
      // left: downwards, left to right; lower right: upwards, left to right.
      quadrant.push_back({{right_half ? -p.y : p.y, upper ? -p.x : p.x}, p});
    }
    std::sort(quadrant.begin(), quadrant.end(),
              [](const Keyed &a, const Keyed &b) { return a.first < b.first; });
    for (const Keyed &k : quadrant) o.points.push_back(k.second);
  }
  o.starts[4] = o.points.size();
  return o;
}

i64 floor_half(i64 v) { return v >= 0 ? v / 2 : -((-v + 1) / 2); }

// The index that the ray through the radial point (x, y) picks: the first point of the ray's
// quadrant counter-clockwise from it (or on it, when the ray points up or sideways), else the
// next quadrant's first.
size_t pick(const Outline &o, const int b[8], int x, int y) {
  i64 dx = x - floor_half(static_cast<i64>(b[0]) + b[2]);
  i64 dy = y - floor_half(static_cast<i64>(b[1]) + b[3]);
  int q = dy <= 0 ? (dx >= 0 ? 0 : 1) : (dx >= 0 ? 3 : 2);
  i64 mid2x = static_cast<i64>(b[0]) + b[2] - 1, mid2y = static_cast<i64>(b[1]) + b[3] - 1;
  for (size_t i = o.starts[q]; i < o.starts[q + 1]; i++) {
    i64 px = (2 * static_cast<i64>(o.points[i].x) - mid2x) / 2;  // halves dropped toward 0
    i64 py = (2 * static_cast<i64>(o.points[i].y) - mid2y) / 2;
    i128 cross = static_cast<i128>(dy) * px - static_cast<i128>(dx) * py;
    if (cross > 0 || (cross == 0 && dy <= 0)) return i;
  }
  return o.starts[q + 1];
}

// The arc's points: from the start's pick to before the end's, once round if need be.
std::vector<Pixel> arc_points(const int b[8]) {
  Outline o = outline_list(std::min(b[0], b[2]), std::min(b[1], b[3]), std::max(b[0], b[2]),
                           std::max(b[1], b[3]));
  size_t n = o.points.size(), i1 = pick(o, b, b[4], b[5]), i2 = pick(o, b, b[6], b[7]);
  if (i2 <= i1) i2 += n;
  std::vector<Pixel> run;
  for (size_t k = i1; k < i2; k++) run.push_back(o.points[k % n]);
  return run;
}

// As a polyline: each point but the last, where the next one has another pixel.
void plain_arc(std::vector<uint32_t> *px, int w, int h, const int b[8]) {
  std::vector<Pixel> run = arc_points(b);
  for (size_t i = 0; i + 1 < run.size(); i++) {
    const Pixel &p = run[i];
    if ((p.x != run[i + 1].x || p.y != run[i + 1].y) && p.x >= 0 && p.y >= 0 && p.x < w && p.y < h)
      (*px)[static_cast<size_t>(p.y) * w + p.x] = 0x00FFFFFFu;
  }
}

// The polygon through the centre and the arc's points.
std::vector<POINT> pie_polygon(const int b[8]) {
  std::vector<POINT> polygon = {{static_cast<LONG>(floor_half(static_cast<i64>(b[0]) + b[2])),
                                 static_cast<LONG>(floor_half(static_cast<i64>(b[1]) + b[3]))}};
  for (const Pixel &p : arc_points(b)) polygon.push_back({p.x, p.y});
  return polygon;
}

TEST(GdiArcs, ArcAndPieAgreeWithTheOutlineList) {
  const int canvas_w = 48, canvas_h = 40;
  HDC dcs[2];
  Surface *surfaces[2];
  HBITMAP bitmaps[2];
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
  HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
  for (int i = 0; i < 2; i++) {  // the call's and the definition's
    dcs[i] = CreateCompatibleDC(nullptr);
    bitmaps[i] = CreateCompatibleBitmap(dcs[i], canvas_w, canvas_h);
    SelectObject(dcs[i], bitmaps[i]);
    surfaces[i] = gdi_bitmap_surface(bitmaps[i]);
    SelectObject(dcs[i], pen);
    SelectObject(dcs[i], brush);
  }
  unsigned seed = 2024;
  auto next = [&](int n) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 8) % static_cast<unsigned>(n));
  };
  int lit = 0;
  for (int trial = 0; trial < 600; trial++) {
    // Boxes from tiny to a few thousand pixels, thin and round, over any part of the canvas.
    int scale = trial % 3 == 0 ? 3000 : trial % 3 == 1 ? 300 : 40;
    int w = 1 + next(scale), h = 1 + (trial % 5 == 0 ? next(8) : next(scale));
    if (trial % 7 == 0) std::swap(w, h);
    int left = -next(w + canvas_w) + canvas_w / 2, top = -next(h + canvas_h) + canvas_h / 2;
    int b[8] = {left, top, left + w, top + h, 0, 0, 0, 0};
    if (trial % 4 == 1) std::swap(b[0], b[2]);
    if (trial % 4 == 2) std::swap(b[1], b[3]);
    for (int k = 4; k < 8; k++) {
      int span = (k % 2 ? h : w) * 2 + 10;
      b[k] = (k % 2 ? top : left) - span / 4 + next(span);
    }
    for (int pie = 0; pie < 2; pie++) {
      std::vector<uint32_t> want(canvas_w * canvas_h, 0);
      for (int i = 0; i < 2; i++) {
        for (int k = 0; k < canvas_w * canvas_h; k++) surfaces[i]->pixels[k] = 0;
      }
      if (pie) {
        std::vector<POINT> polygon = pie_polygon(b);
        Polygon(dcs[1], polygon.data(), static_cast<int>(polygon.size()));
        for (int k = 0; k < canvas_w * canvas_h; k++) want[k] = surfaces[1]->pixels[k];
      } else {
        plain_arc(&want, canvas_w, canvas_h, b);
      }
      ASSERT_TRUE(pie ? Pie(dcs[0], b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7])
                      : Arc(dcs[0], b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7]));
      for (int i = 0; i < canvas_w * canvas_h; i++) {
        lit += want[i] != 0;
        ASSERT_EQ(surfaces[0]->pixels[i], want[i])
            << (pie ? "Pie(" : "Arc(") << b[0] << "," << b[1] << "," << b[2] << "," << b[3] << ","
            << b[4] << "," << b[5] << "," << b[6] << "," << b[7] << ") at " << i % canvas_w << ","
            << i / canvas_w;
      }
    }
  }
  EXPECT_GT(lit, 0);
  for (int i = 0; i < 2; i++) {
    SelectObject(dcs[i], GetStockObject(WHITE_BRUSH));
    SelectObject(dcs[i], GetStockObject(BLACK_PEN));
    DeleteDC(dcs[i]);
    DeleteObject(bitmaps[i]);
  }
  DeleteObject(brush);
  DeleteObject(pen);
}

}  // namespace
