// Arc and Pie against their plain definition: the whole outline listed, sorted by angle,
// its pixels kept between the rays (Arc leaving out the last, Pie closing the wedge with two
// radii and filling it row by row). The drawing code finds the same pixels from the surface's
// rows only; here boxes of up to a few thousand pixels, placed at random over a small canvas,
// must come out pixel for pixel as the definition gives.
#include <gtest/gtest.h>
#include <math.h>
#include <windows.h>

#include <algorithm>
#include <vector>

#include "seam/seam.h"

namespace {

typedef long long i64;
typedef __int128 i128;

struct Pixel {
  int x, y;
};

// The pixels of a line from (x0, y0) to (x1, y1), end excluded.
void line_pixels(int x0, int y0, int x1, int y1, std::vector<Pixel> *out) {
  i64 dx = static_cast<i64>(x1) - x0, dy = static_cast<i64>(y1) - y0;
  i64 adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  i64 steps = std::max(adx, ady);
  for (i64 s = 0; s < steps; s++) {
    // Along the major axis by s; the minor offset is s * minor / major rounded half down,
    // i.e. floor((2 * s * minor + major - 1) / (2 * major)) with a floor division.
    i64 major = steps, t = s * (adx >= ady ? dy : dx);
    i64 num = 2 * t + major - 1, den = 2 * major;
    i64 minor = num >= 0 ? num / den : -((-num + den - 1) / den);
    if (adx >= ady) {
      out->push_back({static_cast<int>(x0 + (dx < 0 ? -s : s)), static_cast<int>(y0 + minor)});
    } else {
      out->push_back({static_cast<int>(x0 + minor), static_cast<int>(y0 + (dy < 0 ? -s : s))});
    }
  }
}

void ellipse_pixels(int left, int top, int w, int h, std::vector<Pixel> *out) {
  i64 a = w - 1, b = h - 1;
  auto f = [&](i64 X, i64 Y) {
    return static_cast<i128>(b) * b * X * X + static_cast<i128>(a) * a * Y * Y -
           static_cast<i128>(a) * a * b * b;
  };
  auto mag = [](i128 v) { return v < 0 ? -v : v; };
  // reach[Y / 2]: for the row at doubled height Y (same parity as b), the outermost X the walk
  // lit there, -1 where it never came.
  std::vector<i64> reach(static_cast<size_t>(b / 2 + 1), -1);
  i64 X = a, Y = b % 2;
  reach[static_cast<size_t>(Y / 2)] = X;
  while (X > a % 2) {
    // Up, diagonal, left: f falls in that order, and up never passes the top row (there, going
    // left keeps f smaller than either step up).
    const i64 next[3][2] = {{X, Y + 2}, {X - 2, Y + 2}, {X - 2, Y}};
    int best = 0;
    i128 best_f = f(next[0][0], next[0][1]);
    for (int k = 1; k < 3; k++) {
      i128 fk = f(next[k][0], next[k][1]);
      if (mag(fk) < mag(best_f)) best = k, best_f = fk;  // a tie keeps the earlier, outer one
    }
    X = next[best][0];
    Y = next[best][1];
    if (reach[static_cast<size_t>(Y / 2)] < 0) reach[static_cast<size_t>(Y / 2)] = X;
  }
  auto span = [&](int j, int *lo, int *hi) {  // row j's span, false if it is empty
    if (j < 0 || j >= h) return false;
    i64 Y = 2 * static_cast<i64>(j) - b;
    i64 r = reach[static_cast<size_t>((Y < 0 ? -Y : Y) / 2)];
    if (r < 0) return false;
    *lo = static_cast<int>((a - r) / 2);
    *hi = static_cast<int>((a + r) / 2);
    return true;
  };
  for (int j = 0; j < h; j++) {
    int lo, hi, ulo, uhi, dlo, dhi;
    if (!span(j, &lo, &hi)) continue;
    // Inside pixels: strictly within the row's ends and within the rows above and below.
    int in_lo = lo + 1, in_hi = hi - 1;
    if (span(j - 1, &ulo, &uhi) && span(j + 1, &dlo, &dhi)) {
      in_lo = std::max(in_lo, std::max(ulo, dlo));
      in_hi = std::min(in_hi, std::min(uhi, dhi));
    } else {
      in_hi = in_lo - 1;
    }
    if (in_lo > in_hi) {
      for (int i = lo; i <= hi; i++) out->push_back({left + i, top + j});
    } else {
      for (int i = lo; i < in_lo; i++) out->push_back({left + i, top + j});
      for (int i = in_hi + 1; i <= hi; i++) out->push_back({left + i, top + j});
    }
  }
}

double screen_angle(i64 dx, i64 dy) {
  double a = atan2(static_cast<double>(-dy), static_cast<double>(dx));
  return a < 0 ? a + 2 * M_PI : a;
}

double point_angle(i64 px, i64 py, const i64 (*rays)[2], int ray_count, int left_of_ray) {
  for (int i = 0; i < ray_count; i++) {
    i64 rx = rays[i][0], ry = rays[i][1];
    if ((rx != 0 || ry != 0) && rx * py == ry * px && rx * px + ry * py > 0) {
      double a = screen_angle(rx, ry), hair = left_of_ray ? 1e-9 : 0;
      // Moving left turns a point on a ray that points down (ry > 0) clockwise, on one that
      // points up counter-clockwise.
      a += ry > 0 ? -hair : hair;
      return a < 0 ? a + 2 * M_PI : a >= 2 * M_PI ? a - 2 * M_PI : a;
    }
  }
  return screen_angle(px, py);
}

std::vector<Pixel> arc_run(int left, int top, int right, int bottom, int xs, int ys, int xe, int ye,
                           int half_y, int left_of_ray) {
  std::vector<Pixel> ring;
  ellipse_pixels(left, top, right - left, bottom - top, &ring);
  i64 cx2 = static_cast<i64>(left) + right, cy2 = static_cast<i64>(top) + bottom;
  const i64 rays[2][2] = {{2 * static_cast<i64>(xs) - cx2, 2 * static_cast<i64>(ys) - cy2},
                          {2 * static_cast<i64>(xe) - cx2, 2 * static_cast<i64>(ye) - cy2}};
  double start = screen_angle(rays[0][0], rays[0][1]);
  double span = screen_angle(rays[1][0], rays[1][1]) - start;
  if (span < 0) span += 2 * M_PI;
  int whole = span == 0;  // the same direction twice: the whole ellipse
  if (whole) span = 2 * M_PI;
  std::vector<std::pair<double, Pixel>> kept;
  for (const Pixel &p : ring) {
    double d = point_angle(2 * static_cast<i64>(p.x) - cx2,
                           2 * static_cast<i64>(p.y) + half_y - cy2, rays, 2, left_of_ray) -
               start;
    if (d < 0) d += 2 * M_PI;
    if ((d > 0 && d < span) || whole) kept.push_back({d, p});
  }
  std::stable_sort(kept.begin(), kept.end(),
                   [](const std::pair<double, Pixel> &a, const std::pair<double, Pixel> &b) {
                     return a.first < b.first;
                   });
  std::vector<Pixel> run;
  for (auto &k : kept) run.push_back(k.second);
  return run;
}

// The definition, drawn on a w x h canvas of words: pen pixels 1, brush pixels 2.
struct Plain {
  int w, h;
  std::vector<uint32_t> px;
  void plot(const Pixel &p) {
    if (p.x >= 0 && p.y >= 0 && p.x < w && p.y < h) px[p.y * w + p.x] = 1;
  }
  void fill_rows(const std::vector<Pixel> &sorted) {
    for (size_t i = 0; i < sorted.size();) {
      size_t j = i;
      while (j + 1 < sorted.size() && sorted[j + 1].y == sorted[i].y) j++;
      int y = sorted[i].y;
      for (int x = std::max(sorted[i].x, 0); y >= 0 && y < h && x <= std::min(sorted[j].x, w - 1);
           x++)
        px[y * w + x] = 2;
      i = j + 1;
    }
  }
};

void plain_arc(Plain *c, const int b[8]) {
  std::vector<Pixel> run = arc_run(b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], 1, 1);
  if (!run.empty()) run.pop_back();
  for (const Pixel &p : run) c->plot(p);
}

void plain_pie(Plain *c, const int b[8]) {
  std::vector<Pixel> run = arc_run(b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], 0, 0);
  if (run.empty()) return;
  int cx = b[0] + (b[2] - b[0]) / 2, cy = b[1] + (b[3] - b[1]) / 2;
  std::vector<Pixel> edge = run;
  line_pixels(cx, cy, run.front().x, run.front().y, &edge);
  line_pixels(cx, cy, run.back().x, run.back().y, &edge);
  edge.push_back({cx, cy});
  edge.push_back(run.front());
  edge.push_back(run.back());
  std::vector<Pixel> sorted = edge;
  std::sort(sorted.begin(), sorted.end(),
            [](const Pixel &p, const Pixel &q) { return p.y != q.y ? p.y < q.y : p.x < q.x; });
  c->fill_rows(sorted);
  for (const Pixel &p : edge) c->plot(p);
}

TEST(GdiArcs, ArcAndPieAgreeWithTheSortedOutline) {
  const int kW = 48, kH = 40;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, kW, kH);
  SelectObject(dc, bitmap);
  Surface *s = gdi_bitmap_surface(bitmap);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
  HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
  SelectObject(dc, pen);
  SelectObject(dc, brush);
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
    int left = -next(w + kW) + kW / 2, top = -next(h + kH) + kH / 2;
    int b[8] = {left, top, left + w, top + h, 0, 0, 0, 0};
    for (int k = 4; k < 8; k++) {
      int span = (k % 2 ? h : w) * 2 + 10;
      b[k] = (k % 2 ? top : left) - span / 4 + next(span);
    }
    for (int pie = 0; pie < 2; pie++) {
      Plain plain{kW, kH, std::vector<uint32_t>(kW * kH, 0)};
      if (pie)
        plain_pie(&plain, b);
      else
        plain_arc(&plain, b);
      for (int i = 0; i < kW * kH; i++) s->pixels[i] = 0;
      ASSERT_TRUE(pie ? Pie(dc, b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7])
                      : Arc(dc, b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7]));
      for (int i = 0; i < kW * kH; i++) {
        uint32_t want = plain.px[i] == 1 ? 0x00FFFFFFu : plain.px[i] == 2 ? 0x000000FFu : 0;
        lit += want != 0;
        ASSERT_EQ(s->pixels[i], want) << (pie ? "Pie(" : "Arc(") << b[0] << "," << b[1] << ","
                                      << b[2] << "," << b[3] << "," << b[4] << "," << b[5] << ","
                                      << b[6] << "," << b[7] << ") at " << i % kW << "," << i / kW;
      }
    }
  }
  EXPECT_GT(lit, 0);
  SelectObject(dc, GetStockObject(WHITE_BRUSH));
  SelectObject(dc, GetStockObject(BLACK_PEN));
  DeleteObject(brush);
  DeleteObject(pen);
  DeleteDC(dc);
  DeleteObject(bitmap);
}

}  // namespace
