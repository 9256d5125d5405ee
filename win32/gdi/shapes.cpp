// Lines and shapes: MoveToEx/LineTo, Rectangle, Ellipse, Arc, Pie, Polygon.
//
// Each entry point orders its box once (right and bottom excluded), works out the pixels of
// the shape, and hands them to the selected pen's plot and brush's span functions, which clip.
// The pixel rules are the ones the reference images show:
//  - a line lights its start and not its end; where the ideal line passes half-way between two
//    pixels, the one with the smaller minor coordinate is lit, in both directions;
//  - an ellipse is a walk along the curve through the centres of the box's outer pixels, each
//    step to the neighbouring pixel that best satisfies the curve's equation, filled row by row;
//  - a polygon lights its vertices and edges (right and bottom included) and fills alternately.
#include <math.h>

#include <algorithm>
#include <vector>

#include "gdi/gdi.h"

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

void plot_all(HDC dc, Surface *s, const std::vector<Pixel> &pixels) {
  for (const Pixel &p : pixels) dc->pen->plot(s, p.x, p.y, dc->pen->pixel);
}

void order(int &a, int &b) {
  if (a > b) std::swap(a, b);
}

// An ellipse's outline in a box of w x h pixels from (left, top), w, h >= 1, sorted by row and
// column. Coordinates are doubled offsets from the centre, so pixel centres are whole numbers:
// column i sits at 2i - (w - 1), and the curve through the centres of the box's outer pixels has
// the radii a = w - 1 and b = h - 1, i.e. f(X, Y) = b²X² + a²Y² - a²b² = 0.
//
// One quadrant is walked, Bresenham-style, from the end of the horizontal axis (a, b % 2)
// towards the top: each step goes up, diagonally up-left or left, to whichever of the three
// pixels has the smallest |f| (on a tie, the one outside the curve, which is also the nearer).
// The walk ends as soon as it reaches the centre column, so where a tall, thin curve comes down
// to that column below the top, the rows above stay empty (a 3 x 10 box lights 8 rows; a box 1
// or 2 wide starts there, so only its middle row or two are lit). Each row gets the span out to
// the walk's outermost pixel on it, mirrored to the four quadrants; the outline is the pixels of
// those spans that have a neighbour (left, right, up or down) outside them.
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

// Fills each row between its outermost outline pixels.
void fill_rows(HDC dc, Surface *s, const std::vector<Pixel> &sorted_outline) {
  for (size_t i = 0; i < sorted_outline.size();) {
    size_t j = i;
    while (j + 1 < sorted_outline.size() && sorted_outline[j + 1].y == sorted_outline[i].y) j++;
    dc->brush->span(s, sorted_outline[i].y, sorted_outline[i].x, sorted_outline[j].x,
                    dc->brush->pixel);
    i = j + 1;
  }
}

// Angles counter-clockwise on the screen (y down), in [0, 2π).
double screen_angle(i64 dx, i64 dy) {
  double a = atan2(static_cast<double>(-dy), static_cast<double>(dx));
  return a < 0 ? a + 2 * M_PI : a;
}

// The angle of the point (px, py) seen from the centre. A point exactly on one of the rays
// (rx, ry) gets the ray's own angle, or with `left_of_ray` counts as lying a hair to the left
// of it (towards smaller x): that is how the reference decides Arc's pixels on a ray.
// Coordinates are doubled, so they are whole numbers and the test is exact.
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

// The outline pixels that Arc and Pie keep, in counter-clockwise order from the start ray.
// A pixel is taken at (x, y + half_y) against the box's centre (half_y in halves of a pixel).
// Arc decides pixels on a ray as point_angle's hair to the left; Pie leaves them out, unless
// the two rays coincide and the whole outline is kept.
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

}  // namespace

BOOL WINAPI MoveToEx(HDC dc, int x, int y, LPPOINT old) {
  if (!gdi_dc(dc)) return FALSE;
  if (old) *old = dc->position;
  dc->position = {x, y};
  return TRUE;
}

BOOL WINAPI LineTo(HDC dc, int x, int y) {
  if (!gdi_dc(dc)) return FALSE;
  Surface *s = gdi_target(dc, 1);
  if (s) {
    std::vector<Pixel> pixels;
    line_pixels(dc->position.x, dc->position.y, x, y, &pixels);
    plot_all(dc, s, pixels);
  }
  dc->position = {x, y};
  return TRUE;
}

// The pen draws the closed path round the box's outer pixels, each side leaving out its end
// (so a 1x1 box lights nothing, a 1-wide box a column); the brush fills inside the path.
BOOL WINAPI Rectangle(HDC dc, int left, int top, int right, int bottom) {
  if (!gdi_dc(dc)) return FALSE;
  order(left, right);
  order(top, bottom);
  Surface *s = gdi_target(dc, 1);
  if (!s || right - left < 1 || bottom - top < 1) return TRUE;
  int r = right - 1, b = bottom - 1;
  for (int y = top + 1; y < b; y++) dc->brush->span(s, y, left + 1, r - 1, dc->brush->pixel);
  std::vector<Pixel> path;
  line_pixels(left, top, r, top, &path);
  line_pixels(r, top, r, b, &path);
  line_pixels(r, b, left, b, &path);
  line_pixels(left, b, left, top, &path);
  plot_all(dc, s, path);
  return TRUE;
}

BOOL WINAPI Ellipse(HDC dc, int left, int top, int right, int bottom) {
  if (!gdi_dc(dc)) return FALSE;
  order(left, right);
  order(top, bottom);
  Surface *s = gdi_target(dc, 1);
  if (!s || right == left || bottom == top) return TRUE;
  std::vector<Pixel> outline;
  ellipse_pixels(left, top, right - left, bottom - top, &outline);
  fill_rows(dc, s, outline);
  plot_all(dc, s, outline);
  return TRUE;
}

// The outline from the start ray counter-clockwise to the end ray, the last pixel left out as
// LineTo leaves out its end.
BOOL WINAPI Arc(HDC dc, int left, int top, int right, int bottom, int xs, int ys, int xe, int ye) {
  if (!gdi_dc(dc)) return FALSE;
  order(left, right);
  order(top, bottom);
  Surface *s = gdi_target(dc, 1);
  if (!s || right == left || bottom == top) return TRUE;
  std::vector<Pixel> run = arc_run(left, top, right, bottom, xs, ys, xe, ye, 1, 1);
  if (!run.empty()) run.pop_back();
  plot_all(dc, s, run);
  return TRUE;
}

// The arc between the rays, the two radii from the centre to its end pixels (both ends lit),
// and the brush over the wedge they close.
BOOL WINAPI Pie(HDC dc, int left, int top, int right, int bottom, int xs, int ys, int xe, int ye) {
  if (!gdi_dc(dc)) return FALSE;
  order(left, right);
  order(top, bottom);
  Surface *s = gdi_target(dc, 1);
  if (!s || right == left || bottom == top) return TRUE;
  std::vector<Pixel> run = arc_run(left, top, right, bottom, xs, ys, xe, ye, 0, 0);
  if (run.empty()) return TRUE;
  int cx = left + (right - left) / 2, cy = top + (bottom - top) / 2;
  std::vector<Pixel> edge = run;
  line_pixels(cx, cy, run.front().x, run.front().y, &edge);
  line_pixels(cx, cy, run.back().x, run.back().y, &edge);
  edge.push_back({cx, cy});
  edge.push_back(run.front());
  edge.push_back(run.back());
  // The wedge: between the outermost edge pixels of each row.
  std::vector<Pixel> sorted = edge;
  std::sort(sorted.begin(), sorted.end(),
            [](const Pixel &p, const Pixel &q) { return p.y != q.y ? p.y < q.y : p.x < q.x; });
  fill_rows(dc, s, sorted);
  plot_all(dc, s, edge);
  return TRUE;
}

// The brush fills alternately between the edges' crossings of each pixel row; the pen then
// draws the closed path through the vertices.
BOOL WINAPI Polygon(HDC dc, const POINT *points, int count) {
  if (!gdi_dc(dc) || !points || count < 2) return FALSE;
  Surface *s = gdi_target(dc, 1);
  if (!s) return TRUE;
  int ymin = points[0].y, ymax = points[0].y;
  for (int i = 1; i < count; i++) {
    ymin = std::min<int>(ymin, points[i].y);
    ymax = std::max<int>(ymax, points[i].y);
  }
  ymin = std::max(ymin, 0);
  ymax = std::min(ymax, s->height - 1);
  std::vector<double> xs;
  for (int y = ymin; y <= ymax; y++) {
    xs.clear();
    for (int i = 0; i < count; i++) {
      const POINT &p = points[i], &q = points[(i + 1) % count];
      if (p.y == q.y) continue;
      int y0 = std::min(p.y, q.y), y1 = std::max(p.y, q.y);
      if (y < y0 || y >= y1) continue;  // half-open, so a vertex counts once
      xs.push_back(p.x + static_cast<double>(y - p.y) * (q.x - p.x) / (q.y - p.y));
    }
    std::sort(xs.begin(), xs.end());
    for (size_t k = 0; k + 1 < xs.size(); k += 2) {
      dc->brush->span(s, y, static_cast<int>(ceil(xs[k])), static_cast<int>(floor(xs[k + 1])),
                      dc->brush->pixel);
    }
  }
  std::vector<Pixel> path;
  for (int i = 0; i < count; i++) {
    const POINT &p = points[i], &q = points[(i + 1) % count];
    line_pixels(p.x, p.y, q.x, q.y, &path);
  }
  plot_all(dc, s, path);
  return TRUE;
}
