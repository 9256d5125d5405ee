// Lines and shapes: MoveToEx/LineTo, Rectangle, Ellipse, Arc, Pie, Polygon.
//
// Each entry point refuses coordinates outside the device space (gdi.h), orders its box once
// (right and bottom excluded), and hands the shape's pixels to the selected pen's and brush's
// writers, which clip. The work follows the rows and columns that lie on the surface: lines
// are clipped along their major axis, shapes visit only the surface's rows, and nothing is
// allocated per call (Polygon's crossings reuse one buffer). The pixel rules are the ones the
// reference images show:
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
  i64 x, y;
};

i64 floor_div(i64 num, i64 den) {  // den > 0
  return num >= 0 ? num / den : -((-num + den - 1) / den);
}

// ---- lines ----

// The line from (x0, y0) to (x1, y1), end excluded: along the major axis by s, the minor
// offset is s * minor / major rounded half down.
struct Line {
  i64 x0, y0, dx, dy, steps;
  int x_major;
};

Line make_line(i64 x0, i64 y0, i64 x1, i64 y1) {
  Line l;
  l.x0 = x0;
  l.y0 = y0;
  l.dx = x1 - x0;
  l.dy = y1 - y0;
  i64 adx = l.dx < 0 ? -l.dx : l.dx, ady = l.dy < 0 ? -l.dy : l.dy;
  l.x_major = adx >= ady;
  l.steps = std::max(adx, ady);
  return l;
}

// floor((2 * s * minor + major - 1) / (2 * major)): the minor offset of step s.
i64 minor_at(const Line &l, i64 s) {
  i64 t = s * (l.x_major ? l.dy : l.dx);
  return floor_div(2 * t + l.steps - 1, 2 * l.steps);
}

Pixel line_pixel(const Line &l, i64 s) {
  i64 m = minor_at(l, s);
  if (l.x_major) return {l.x0 + (l.dx < 0 ? -s : s), l.y0 + m};
  return {l.x0 + m, l.y0 + (l.dy < 0 ? -s : s)};
}

// The steps [*lo, *hi] whose major coordinate lies in [0, limit).
void clip_steps(const Line &l, i64 limit, i64 *lo, i64 *hi) {
  i64 start = l.x_major ? l.x0 : l.y0;
  int down = (l.x_major ? l.dx : l.dy) < 0;
  *lo = 0;
  *hi = l.steps - 1;
  if (!down) {
    *lo = std::max(*lo, -start);
    *hi = std::min(*hi, limit - 1 - start);
  } else {
    *lo = std::max(*lo, start - (limit - 1));
    *hi = std::min(*hi, start);
  }
}

void draw_line(HDC dc, Surface *s, i64 x0, i64 y0, i64 x1, i64 y1) {
  Line l = make_line(x0, y0, x1, y1);
  if (l.steps == 0) return;
  HPEN pen = dc->pen;
  if (l.dy == 0) {  // a row or a column is one run
    if (l.dx > 0)
      pen->span(s, y0, x0, x1 - 1, pen->pixel);
    else
      pen->span(s, y0, x1 + 1, x0, pen->pixel);
    return;
  }
  if (l.dx == 0) {
    if (l.dy > 0)
      pen->column(s, x0, y0, y1 - 1, pen->pixel);
    else
      pen->column(s, x0, y1 + 1, y0, pen->pixel);
    return;
  }
  if (pen->plot == plot_nothing) return;
  i64 lo, hi;
  clip_steps(l, l.x_major ? s->width : s->height, &lo, &hi);
  for (i64 k = lo; k <= hi; k++) {
    Pixel p = line_pixel(l, k);
    pen->plot(s, p.x, p.y, pen->pixel);
  }
}

// The pixels of a line on row y: [*x_lo, *x_hi], false when it has none there.
int line_row(const Line &l, i64 y, i64 *x_lo, i64 *x_hi) {
  if (l.steps == 0) return 0;
  if (!l.x_major) {
    i64 k = l.dy < 0 ? l.y0 - y : y - l.y0;
    if (k < 0 || k >= l.steps) return 0;
    *x_lo = *x_hi = line_pixel(l, k).x;
    return 1;
  }
  // The minor offset moves monotonically with the step: search the steps of this row.
  i64 want = y - l.y0;
  int up = l.dy >= 0;
  auto before = [&](i64 k) { return up ? minor_at(l, k) < want : minor_at(l, k) > want; };
  auto upto = [&](i64 k) { return up ? minor_at(l, k) <= want : minor_at(l, k) >= want; };
  i64 lo = 0, hi = l.steps;  // first step not before the row
  while (lo < hi) {
    i64 mid = lo + (hi - lo) / 2;
    if (before(mid))
      lo = mid + 1;
    else
      hi = mid;
  }
  i64 first = lo;
  hi = l.steps;  // first step past the row
  while (lo < hi) {
    i64 mid = lo + (hi - lo) / 2;
    if (upto(mid))
      lo = mid + 1;
    else
      hi = mid;
  }
  if (lo == first) return 0;
  i64 xa = line_pixel(l, first).x, xb = line_pixel(l, lo - 1).x;
  *x_lo = std::min(xa, xb);
  *x_hi = std::max(xa, xb);
  return 1;
}

// ---- the ellipse's walk ----
//
// An ellipse's outline in a box of w x h pixels. Coordinates are doubled offsets from the
// centre, so pixel centres are whole numbers: column i sits at 2i - (w - 1), and the curve
// through the centres of the box's outer pixels has the radii a = w - 1 and b = h - 1, i.e.
// f(X, Y) = b²X² + a²Y² - a²b² = 0.
//
// One quadrant is walked, Bresenham-style, from the end of the horizontal axis (a, b % 2)
// towards the top: each step goes up, diagonally up-left or left, to whichever of the three
// pixels has the smallest |f| (on a tie, the one outside the curve, which is also the nearer).
// The walk ends as soon as it reaches the centre column, so where a tall, thin curve comes down
// to that column below the top, the rows above stay empty (a 3 x 10 box lights 8 rows). A box
// 1 or 2 wide is not walked: all of it is outline, except that a 1 x 1 box draws nothing.
// Each row gets the span out to
// the walk's outermost pixel on it (its reach), mirrored to the four quadrants; the outline is
// the pixels of those spans that have a neighbour (left, right, up or down) outside them.
//
// The walk is not stepped from its start: a row's reach is found from the row below. In every
// row the walk reaches, it passes through the pixel of least |f| on that row (ties to the
// outer one; this held for every box up to 300 x 300 pixels when it was checked against the
// stepped walk), so the walk can be taken up there; runs of left steps and of up steps are
// crossed by a search, as each step's choice changes only once along such a run. That makes a
// row's reach cost a few dozen evaluations of f however large the ellipse, and the shapes visit
// only the rows on the surface. (The tests compare this with the step-by-step walk.)
struct Curve {
  i64 a, b;
};

i128 curve_f(const Curve &c, i64 X, i64 Y) {
  return static_cast<i128>(c.b) * c.b * X * X + static_cast<i128>(c.a) * c.a * Y * Y -
         static_cast<i128>(c.a) * c.a * c.b * c.b;
}

i128 mag(i128 v) { return v < 0 ? -v : v; }

// The walk's choice at (X, Y): 0 up, 1 diagonal, 2 left (a tie keeps the earlier one).
int walk_step(const Curve &c, i64 X, i64 Y) {
  i128 up = mag(curve_f(c, X, Y + 2)), diag = mag(curve_f(c, X - 2, Y + 2));
  i128 left = mag(curve_f(c, X - 2, Y));
  int best = 0;
  i128 best_f = up;
  if (diag < best_f) best = 1, best_f = diag;
  if (left < best_f) best = 2;
  return best;
}

// The X (of the parity of a, in [a % 2, a]) with the least |f| on row Y, ties to the larger.
i64 row_nearest(const Curve &c, i64 Y) {
  i64 lo = c.a % 2;
  if (c.b == 0) return c.a;
  long double q = 1.0L - (static_cast<long double>(Y) / c.b) * (static_cast<long double>(Y) / c.b);
  i64 guess = static_cast<i64>(c.a * sqrtl(q > 0 ? q : 0));
  guess -= (guess - lo) % 2;  // same parity as a
  i64 best = -1;
  i128 best_f = 0;
  for (i64 X = guess + 6; X >= guess - 6; X -= 2) {
    if (X < lo || X > c.a) continue;
    i128 v = mag(curve_f(c, X, Y));
    if (best < 0 || v < best_f) best = X, best_f = v;
  }
  return best;
}

// How many steps in a row `step_ok(k)` holds for k = 1, 2, ... (at most `limit`). The first
// few are tried one by one; a longer run is taken to hold up to some k and fail after it.
template <typename F>
i64 run_length(F step_ok, i64 limit) {
  const i64 kLinear = 8;
  i64 good = 0;
  while (good < limit && good < kLinear) {
    if (!step_ok(good + 1)) return good;
    good++;
  }
  if (good == limit) return good;
  i64 probe = 2 * good;
  while (probe <= limit && step_ok(probe)) {
    good = probe;
    probe *= 2;
  }
  i64 bad = std::min(probe, limit + 1);
  while (bad - good > 1) {
    i64 mid = good + (bad - good) / 2;
    if (step_ok(mid))
      good = mid;
    else
      bad = mid;
  }
  return good;
}

// Walks on from the walk's pixel (X, Y) to the first pixel of row `target` (> Y). Returns its X,
// or -1 when the walk ends (reaches the centre column) before that row.
i64 walk_to_row(const Curve &c, i64 X, i64 Y, i64 target) {
  i64 end = c.a % 2;
  while (true) {
    if (X <= end) return -1;
    // Left steps along row Y, as long as they are the walk's choice.
    i64 lefts =
        run_length([&](i64 k) { return walk_step(c, X - 2 * (k - 1), Y) == 2; }, (X - end) / 2);
    X -= 2 * lefts;
    if (X <= end) return -1;
    int step = walk_step(c, X, Y);
    if (step == 1) {
      X -= 2;
      Y += 2;
      if (Y >= target) return X;
      continue;
    }
    // Up steps along column X.
    i64 ups =
        run_length([&](i64 k) { return walk_step(c, X, Y + 2 * (k - 1)) == 0; }, (target - Y) / 2);
    Y += 2 * ups;
    if (Y >= target) return X;
  }
}

// The reach of row Y (|Y| of the row's doubled height, the parity of b), -1 where the walk
// never comes.
i64 row_reach(const Curve &c, i64 Y) {
  if (Y > c.b) return -1;
  if (Y == c.b % 2) return c.a;
  i64 from = Y - 2;
  i64 X = row_nearest(c, from);
  // Near the centre column the walk may have ended below `from`: there, start from the last
  // row whose nearest pixel lies well away from the centre column (or from the walk's start).
  if (X < c.a % 2 + 4) {
    i64 lo = 0, hi = (from - c.b % 2) / 2;  // row indices (Y - b % 2) / 2 that qualify: 0..lo
    if (row_nearest(c, c.b % 2) < c.a % 2 + 4) return walk_to_row(c, c.a, c.b % 2, Y);
    while (lo < hi) {
      i64 mid = lo + (hi - lo + 1) / 2;
      if (row_nearest(c, c.b % 2 + 2 * mid) >= c.a % 2 + 4)
        lo = mid;
      else
        hi = mid - 1;
    }
    from = c.b % 2 + 2 * lo;
    X = from == c.b % 2 ? c.a : row_nearest(c, from);
  }
  return walk_to_row(c, X, from, Y);
}

// An ellipse's box and the rows of its outline.
struct Ring {
  i64 left, top, w, h;
  Curve c;
};

Ring make_ring(i64 left, i64 top, i64 right, i64 bottom) {
  Ring r;
  r.left = left;
  r.top = top;
  r.w = right - left;
  r.h = bottom - top;
  r.c.a = r.w - 1;
  r.c.b = r.h - 1;
  return r;
}

// Row j's span as columns [*lo, *hi] of the box, false if it is empty.
int ring_span(const Ring &r, i64 j, i64 *lo, i64 *hi) {
  if (j < 0 || j >= r.h) return 0;
  if (r.w <= 2) {  // a box one or two wide is all outline, bar the single pixel
    if (r.w == 1 && r.h == 1) return 0;
    *lo = 0;
    *hi = r.w - 1;
    return 1;
  }
  i64 Y = 2 * j - r.c.b;
  i64 reach = row_reach(r.c, Y < 0 ? -Y : Y);
  if (reach < 0) return 0;
  *lo = (r.c.a - reach) / 2;
  *hi = (r.c.a + reach) / 2;
  return 1;
}

// The outline pixels of row j as up to two runs of box columns; the count.
int ring_runs(const Ring &r, i64 j, i64 runs[2][2]) {
  i64 lo, hi, ulo, uhi, dlo, dhi;
  if (!ring_span(r, j, &lo, &hi)) return 0;
  // Inside pixels: strictly within the row's ends and within the rows above and below.
  i64 in_lo = lo + 1, in_hi = hi - 1;
  if (ring_span(r, j - 1, &ulo, &uhi) && ring_span(r, j + 1, &dlo, &dhi)) {
    in_lo = std::max(in_lo, std::max(ulo, dlo));
    in_hi = std::min(in_hi, std::min(uhi, dhi));
  } else {
    in_hi = in_lo - 1;
  }
  if (in_lo > in_hi) {
    runs[0][0] = lo;
    runs[0][1] = hi;
    return 1;
  }
  runs[0][0] = lo;
  runs[0][1] = in_lo - 1;
  runs[1][0] = in_hi + 1;
  runs[1][1] = hi;
  return 2;
}

// The box rows [*first, *last] that fall on the surface.
void visible_rows(const Ring &r, const Surface *s, i64 *first, i64 *last) {
  *first = std::max<i64>(0, -r.top);
  *last = std::min<i64>(r.h - 1, s->height - 1 - r.top);
}

// ---- arcs ----

// Angles counter-clockwise on the screen (y down), in [0, 2π).
double screen_angle(i64 dx, i64 dy) {
  double a = atan2(static_cast<double>(-dy), static_cast<double>(dx));
  return a < 0 ? a + 2 * M_PI : a;
}

// The arc between two rays from the box's centre. A pixel is taken at (x, y + half_y) against
// the box's centre (half_y in halves of a pixel); a pixel exactly on a ray gets the ray's own
// angle, or with `left_of_ray` counts as lying a hair to the left of it (towards smaller x):
// that is how the reference decides Arc's pixels on a ray. Pie leaves them out, unless the
// two rays coincide and the whole outline is kept. Coordinates are doubled, so they are whole
// numbers and the test is exact.
struct ArcRays {
  Ring ring;
  i64 cx2, cy2;  // twice the box's centre
  i64 rays[2][2];
  double start, span;
  int whole, half_y, left_of_ray;
};

// Which call's rule decides the pixels on and near the rays.
enum RayRule {
  PIE_RAYS,  // pixels taken at their centres; a pixel on a ray has the ray's angle
  ARC_RAYS,  // pixels taken half a pixel lower, and a pixel on a ray a hair to its left
};

ArcRays make_arc(const Ring &ring, i64 xs, i64 ys, i64 xe, i64 ye, RayRule rule) {
  int half_y = rule == ARC_RAYS, left_of_ray = rule == ARC_RAYS;
  ArcRays a;
  a.ring = ring;
  a.cx2 = 2 * ring.left + ring.w;
  a.cy2 = 2 * ring.top + ring.h;
  a.rays[0][0] = 2 * xs - a.cx2;
  a.rays[0][1] = 2 * ys - a.cy2;
  a.rays[1][0] = 2 * xe - a.cx2;
  a.rays[1][1] = 2 * ye - a.cy2;
  a.start = screen_angle(a.rays[0][0], a.rays[0][1]);
  a.span = screen_angle(a.rays[1][0], a.rays[1][1]) - a.start;
  if (a.span < 0) a.span += 2 * M_PI;
  a.whole = a.span == 0;  // the same direction twice: the whole ellipse
  if (a.whole) a.span = 2 * M_PI;
  a.half_y = half_y;
  a.left_of_ray = left_of_ray;
  return a;
}

// The pixel's angle past the start ray, in [0, 2π).
double arc_offset(const ArcRays &a, i64 x, i64 y) {
  i64 px = 2 * x - a.cx2, py = 2 * y + a.half_y - a.cy2;
  double angle = -1;
  for (const i64 *r : a.rays) {
    i64 rx = r[0], ry = r[1];
    if ((rx != 0 || ry != 0) && static_cast<i128>(rx) * py == static_cast<i128>(ry) * px &&
        static_cast<i128>(rx) * px + static_cast<i128>(ry) * py > 0) {
      double on = screen_angle(rx, ry), hair = a.left_of_ray ? 1e-9 : 0;
      // Moving left turns a point on a ray that points down (ry > 0) clockwise, on one that
      // points up counter-clockwise.
      on += ry > 0 ? -hair : hair;
      angle = on < 0 ? on + 2 * M_PI : on >= 2 * M_PI ? on - 2 * M_PI : on;
      break;
    }
  }
  if (angle < 0) angle = screen_angle(px, py);
  double d = angle - a.start;
  return d < 0 ? d + 2 * M_PI : d;
}

int arc_keeps(const ArcRays &a, double d) { return (d > 0 && d < a.span) || a.whole; }

// A run of outline pixels on one row cut into pieces that lie wholly between the rays: along a
// row the angle from the centre moves one way, so it can only meet a ray (or pass the centre)
// where the cross product with the ray changes sign. The pixels next to each such place are
// pieces of their own; every other piece is kept or left out as a whole, and its offsets grow
// or shrink from one end to the other.
struct Piece {
  i64 x0, x1;
  int kept;
};

int arc_pieces(const ArcRays &a, i64 y, i64 x0, i64 x1, Piece out[16]) {
  i64 cuts[8];
  int n = 0;
  i64 py = 2 * y + a.half_y - a.cy2;
  // px = 2x - cx2; cross = rx * py - ry * px is zero at x = (rx * py + ry * cx2) / (2 ry).
  for (const i64 *r : a.rays) {
    if (r[1] == 0) continue;
    i128 num = static_cast<i128>(r[0]) * py + static_cast<i128>(r[1]) * a.cx2;
    i128 den = 2 * static_cast<i128>(r[1]);
    if (den < 0) num = -num, den = -den;
    i128 f = num >= 0 ? num / den : -((-num + den - 1) / den);
    cuts[n++] = static_cast<i64>(f);
    cuts[n++] = static_cast<i64>(f) + 1;
  }
  cuts[n++] = floor_div(a.cx2, 2);
  cuts[n++] = floor_div(a.cx2 + 1, 2);
  for (int i = 1; i < n; i++) {  // at most six: an insertion sort
    for (int k = i; k > 0 && cuts[k - 1] > cuts[k]; k--) std::swap(cuts[k - 1], cuts[k]);
  }
  int count = 0;
  i64 x = x0;
  auto add = [&](i64 from, i64 to) {
    if (from > to) return;
    out[count++] = {from, to, arc_keeps(a, arc_offset(a, from, y))};
  };
  for (int i = 0; i < n && x <= x1; i++) {
    i64 c = cuts[i];
    if (c < x || c > x1) continue;
    add(x, c - 1);
    add(c, c);
    x = c + 1;
  }
  add(x, x1);
  return count;
}

// The outline's kept pixels of row y (a surface row), as pieces; the count.
int arc_row(const ArcRays &a, i64 y, Piece out[32]) {
  i64 runs[2][2];
  int n = ring_runs(a.ring, y - a.ring.top, runs), count = 0;
  for (int i = 0; i < n; i++)
    count += arc_pieces(a, y, a.ring.left + runs[i][0], a.ring.left + runs[i][1], out + count);
  return count;
}

// The box row where ray i passes the outline. Along a quadrant the outline's pixels turn one
// way, row after row, so the rows on the ray's side split into those whose outermost pixel
// comes before the ray and those past it (or that the walk never reached); the first and last
// kept pixels lie in the rows where that changes.
i64 ray_row(const ArcRays &a, int i) {
  const Ring &r = a.ring;
  i64 rx = a.rays[i][0], ry = a.rays[i][1];
  if (ry == 0) return r.c.b / 2;
  int sx = rx > 0 ? 1 : rx < 0 ? -1 : 0, sy = ry > 0 ? 1 : -1;
  i128 arx = rx < 0 ? -rx : rx, ary = ry < 0 ? -ry : ry;
  auto row_of = [&](i64 k) { return (sy * (r.c.b % 2 + 2 * k) + r.c.b) / 2; };
  auto past = [&](i64 k) {
    i64 reach = row_reach(r.c, r.c.b % 2 + 2 * k);
    if (reach < 0) return true;
    if (sx == 0) return false;
    i64 x = r.left + (sx > 0 ? (r.c.a + reach) / 2 : (r.c.a - reach) / 2);
    i64 y = r.top + row_of(k);
    i128 u = static_cast<i128>(2 * x - a.cx2) * sx,
         v = static_cast<i128>(2 * y + a.half_y - a.cy2) * sy;
    return u * ary < v * arx;
  };
  i64 lo = 0, hi = r.c.b / 2 + 1;
  while (lo < hi) {
    i64 mid = lo + (hi - lo) / 2;
    if (past(mid))
      hi = mid;
    else
      lo = mid + 1;
  }
  return row_of(lo);
}

// The first and last kept pixels in counter-clockwise order from the start ray (ties in the
// ring's row-by-row order, first and last). They lie next to the start and end rays, where
// the rays cross the curve; small ellipses are searched whole. False when nothing is kept.
int arc_ends(const ArcRays &a, Pixel *first, Pixel *last) {
  const Ring &r = a.ring;
  double best_lo = 0, best_hi = 0;
  int found = 0;
  auto consider = [&](i64 x, i64 y) {
    double d = arc_offset(a, x, y);
    if (!found || d < best_lo) best_lo = d, *first = {x, y};
    if (!found || d >= best_hi) best_hi = d, *last = {x, y};  // later pixels come later
    found = 1;
  };
  auto search_rows = [&](i64 from, i64 to) {
    from = std::max(from, r.top);
    to = std::min(to, r.top + r.h - 1);
    for (i64 y = from; y <= to; y++) {
      Piece pieces[32];
      int n = arc_row(a, y, pieces);
      for (int i = 0; i < n; i++) {
        if (!pieces[i].kept) continue;
        consider(pieces[i].x0, y);
        if (pieces[i].x1 != pieces[i].x0) consider(pieces[i].x1, y);
      }
    }
  };
  const i64 kWhole = 64, kNear = 8;
  if (r.h <= kWhole) {
    search_rows(r.top, r.top + r.h - 1);
  } else {
    // Both rays, since with the whole ellipse or a narrow gap the last pixel is next to the
    // start ray.
    i64 rows[2] = {r.top + ray_row(a, 0), r.top + ray_row(a, 1)};
    if (rows[0] > rows[1]) std::swap(rows[0], rows[1]);
    if (rows[1] - rows[0] <= 2 * kNear) {
      search_rows(rows[0] - kNear, rows[1] + kNear);
    } else {
      search_rows(rows[0] - kNear, rows[0] + kNear);
      search_rows(rows[1] - kNear, rows[1] + kNear);
    }
  }
  return found;
}

// ---- checks ----

int all_in_device_space(std::initializer_list<i64> values) {
  for (i64 v : values) {
    if (!in_device_space(v)) return 0;
  }
  return 1;
}

void order(i64 &a, i64 &b) {
  if (a > b) std::swap(a, b);
}

}  // namespace

BOOL WINAPI MoveToEx(HDC handle, int x, int y, LPPOINT old) {
  HDC dc = gdi_dc(handle);
  if (!dc) return FALSE;
  if (old) *old = dc->position;
  dc->position = {x, y};
  return TRUE;
}

BOOL WINAPI LineTo(HDC handle, int x, int y) {
  HDC dc = gdi_dc(handle);
  if (!dc) return FALSE;
  if (!all_in_device_space({dc->position.x, dc->position.y, x, y})) return FALSE;
  Surface *s = gdi_target(dc, GDI_DRAW);
  if (s) draw_line(dc, s, dc->position.x, dc->position.y, x, y);
  dc->position = {x, y};
  return TRUE;
}

// The pen draws the closed path round the box's outer pixels, each side leaving out its end
// (so a 1x1 box lights nothing, a 1-wide box a column); the brush fills inside the path.
BOOL WINAPI Rectangle(HDC handle, int left_, int top_, int right_, int bottom_) {
  HDC dc = gdi_dc(handle);
  if (!dc) return FALSE;
  if (!all_in_device_space({left_, top_, right_, bottom_})) return FALSE;
  i64 left = left_, top = top_, right = right_, bottom = bottom_;
  order(left, right);
  order(top, bottom);
  Surface *s = gdi_target(dc, GDI_DRAW);
  if (!s || right - left < 1 || bottom - top < 1) return TRUE;
  i64 r = right - 1, b = bottom - 1;
  HBRUSH brush = dc->brush;
  brush->block(s, left + 1, top + 1, r - 1, b - 1, brush->pixel);
  HPEN pen = dc->pen;
  pen->span(s, top, left, r - 1, pen->pixel);    // top, left to right
  pen->column(s, r, top, b - 1, pen->pixel);     // right, downwards
  pen->span(s, b, left + 1, r, pen->pixel);      // bottom, right to left
  pen->column(s, left, top + 1, b, pen->pixel);  // left, upwards
  return TRUE;
}

// Each row is filled between its outermost outline pixels, then outlined.
BOOL WINAPI Ellipse(HDC handle, int left_, int top_, int right_, int bottom_) {
  HDC dc = gdi_dc(handle);
  if (!dc) return FALSE;
  if (!all_in_device_space({left_, top_, right_, bottom_})) return FALSE;
  i64 left = left_, top = top_, right = right_, bottom = bottom_;
  order(left, right);
  order(top, bottom);
  Surface *s = gdi_target(dc, GDI_DRAW);
  if (!s || right == left || bottom == top) return TRUE;
  Ring ring = make_ring(left, top, right, bottom);
  i64 first, last;
  visible_rows(ring, s, &first, &last);
  for (i64 j = first; j <= last; j++) {
    i64 runs[2][2];
    int n = ring_runs(ring, j, runs);
    if (n == 0) continue;
    i64 y = top + j;
    dc->brush->span(s, y, left + runs[0][0], left + runs[n - 1][1], dc->brush->pixel);
    for (int i = 0; i < n; i++)
      dc->pen->span(s, y, left + runs[i][0], left + runs[i][1], dc->pen->pixel);
  }
  return TRUE;
}

// The outline from the start ray counter-clockwise to the end ray, the last pixel left out as
// LineTo leaves out its end.
BOOL WINAPI Arc(HDC handle, int left_, int top_, int right_, int bottom_, int xs, int ys, int xe,
                int ye) {
  HDC dc = gdi_dc(handle);
  if (!dc) return FALSE;
  if (!all_in_device_space({left_, top_, right_, bottom_, xs, ys, xe, ye})) return FALSE;
  i64 left = left_, top = top_, right = right_, bottom = bottom_;
  order(left, right);
  order(top, bottom);
  Surface *s = gdi_target(dc, GDI_DRAW);
  if (!s || right == left || bottom == top) return TRUE;
  ArcRays a = make_arc(make_ring(left, top, right, bottom), xs, ys, xe, ye, ARC_RAYS);
  Pixel first, last;
  if (!arc_ends(a, &first, &last)) return TRUE;
  i64 j0, j1;
  visible_rows(a.ring, s, &j0, &j1);
  HPEN pen = dc->pen;
  for (i64 y = top + j0; y <= top + j1; y++) {
    Piece pieces[32];
    int n = arc_row(a, y, pieces);
    for (int i = 0; i < n; i++) {
      const Piece &p = pieces[i];
      if (!p.kept) continue;
      if (last.y == y && last.x >= p.x0 && last.x <= p.x1) {
        pen->span(s, y, p.x0, last.x - 1, pen->pixel);
        pen->span(s, y, last.x + 1, p.x1, pen->pixel);
      } else {
        pen->span(s, y, p.x0, p.x1, pen->pixel);
      }
    }
  }
  return TRUE;
}

// The arc between the rays, the two radii from the centre to its end pixels (both ends lit),
// and the brush over the wedge they close: each row between its outermost edge pixels.
BOOL WINAPI Pie(HDC handle, int left_, int top_, int right_, int bottom_, int xs, int ys, int xe,
                int ye) {
  HDC dc = gdi_dc(handle);
  if (!dc) return FALSE;
  if (!all_in_device_space({left_, top_, right_, bottom_, xs, ys, xe, ye})) return FALSE;
  i64 left = left_, top = top_, right = right_, bottom = bottom_;
  order(left, right);
  order(top, bottom);
  Surface *s = gdi_target(dc, GDI_DRAW);
  if (!s || right == left || bottom == top) return TRUE;
  ArcRays a = make_arc(make_ring(left, top, right, bottom), xs, ys, xe, ye, PIE_RAYS);
  Pixel first, last;
  if (!arc_ends(a, &first, &last)) return TRUE;
  i64 cx = left + (right - left) / 2, cy = top + (bottom - top) / 2;
  Line radii[2] = {make_line(cx, cy, first.x, first.y), make_line(cx, cy, last.x, last.y)};
  const Pixel points[3] = {{cx, cy}, first, last};
  i64 j0, j1;
  visible_rows(a.ring, s, &j0, &j1);
  // The wedge's rows cannot reach past the box: the centre and the radii lie inside it. Each
  // row is filled and gets its arc pixels; the radii, which cross rows, come last.
  HPEN pen = dc->pen;
  for (i64 y = top + j0; y <= top + j1; y++) {
    Piece pieces[32];
    int n = arc_row(a, y, pieces);
    i64 lo = 0, hi = -1;
    int any = 0;
    auto take = [&](i64 x0, i64 x1) {
      if (!any || x0 < lo) lo = x0;
      if (!any || x1 > hi) hi = x1;
      any = 1;
    };
    for (int i = 0; i < n; i++) {
      if (pieces[i].kept) take(pieces[i].x0, pieces[i].x1);
    }
    for (const Line &l : radii) {
      i64 x0, x1;
      if (line_row(l, y, &x0, &x1)) take(x0, x1);
    }
    for (const Pixel &p : points) {
      if (p.y == y) take(p.x, p.x);
    }
    if (any) dc->brush->span(s, y, lo, hi, dc->brush->pixel);
    for (int i = 0; i < n; i++) {
      if (pieces[i].kept) pen->span(s, y, pieces[i].x0, pieces[i].x1, pen->pixel);
    }
    for (const Pixel &p : points) {
      if (p.y == y) pen->plot(s, p.x, p.y, pen->pixel);
    }
  }
  for (const Pixel &end : {first, last}) draw_line(dc, s, cx, cy, end.x, end.y);
  return TRUE;
}

// The brush fills alternately between the edges' crossings of each pixel row; the pen then
// draws the closed path through the vertices.
BOOL WINAPI Polygon(HDC handle, const POINT *points, int count) {
  HDC dc = gdi_dc(handle);
  if (!dc || !points || count < 2) return FALSE;
  for (int i = 0; i < count; i++) {
    if (!all_in_device_space({points[i].x, points[i].y})) return FALSE;
  }
  Surface *s = gdi_target(dc, GDI_DRAW);
  if (!s) return TRUE;
  i64 ymin = points[0].y, ymax = points[0].y;
  for (int i = 1; i < count; i++) {
    ymin = std::min<i64>(ymin, points[i].y);
    ymax = std::max<i64>(ymax, points[i].y);
  }
  ymin = std::max<i64>(ymin, 0);
  ymax = std::min<i64>(ymax, s->height - 1);
  static std::vector<double> xs;  // one row's crossings; kept between calls
  if (dc->brush->span != span_nothing) {
    for (i64 y = ymin; y <= ymax; y++) {
      xs.clear();
      for (int i = 0; i < count; i++) {
        const POINT &p = points[i], &q = points[(i + 1) % count];
        if (p.y == q.y) continue;
        i64 y0 = std::min(p.y, q.y), y1 = std::max(p.y, q.y);
        if (y < y0 || y >= y1) continue;  // half-open, so a vertex counts once
        xs.push_back(p.x + static_cast<double>(y - p.y) * (static_cast<double>(q.x) - p.x) /
                               (static_cast<double>(q.y) - p.y));
      }
      std::sort(xs.begin(), xs.end());
      for (size_t k = 0; k + 1 < xs.size(); k += 2) {
        dc->brush->span(s, y, static_cast<i64>(ceil(xs[k])), static_cast<i64>(floor(xs[k + 1])),
                        dc->brush->pixel);
      }
    }
  }
  for (int i = 0; i < count; i++) {
    const POINT &p = points[i], &q = points[(i + 1) % count];
    draw_line(dc, s, p.x, p.y, q.x, q.y);
  }
  return TRUE;
}
