// The outline geometry (outline.h): an ellipse's outline row by row, found from the walk along
// its curve without stepping it, and an arc's points between the picks of its two rays.
#include "gdi/outline.h"

#include <math.h>

#include <algorithm>

namespace {

typedef long long i64;
typedef __int128 i128;

// ---- the ellipse's walk ----
//
// An ellipse's outline in a box of w x h pixels. Coordinates are doubled offsets from the
// centre, so pixel centres are whole numbers: column i sits at 2i - (w - 1), and the curve
// through the centres of the box's outer pixels has the radii a = w - 1 and b = h - 1, i.e.
// f(X, Y) = b²X² + a²Y² - a²b² = 0.
//
// One quadrant is walked, Bresenham-style, from the end of the horizontal axis (a, b % 2)
// towards the top: each step goes up, diagonally up-left or left, to whichever of the three
// pixels has the smallest |f|; on a tie the diagonal step wins, then the step up. The walk ends
// as soon as it reaches the centre column, so where a tall, thin curve comes down to that column
// below the top, the rows above stay empty (a 3 x 10 box lights 8 rows). In a box of even width
// the centre column is the pair of columns X = ±1, and there the walk goes on up as long as the
// next pixel is inside the curve (f < 0): a 4 x 13 box lights rows 1 to 11, the top two and the
// bottom two only in the middle pair of columns. A box 1 or 2 wide is not walked: all of it is
// outline, except that a 1 x 1 box draws nothing.
// Each row gets the span out to
// the walk's outermost pixel on it (its reach), mirrored to the four quadrants; the outline is
// the pixels of those spans that have a neighbour (left, right, up or down) outside them.
//
// The walk is not stepped from its start: a row's reach is found from the row below. In every
// row the walk reaches, it passes through the pixel of least |f| on that row (ties to the inner
// one; this held for every box up to 300 x 300 pixels when it was checked against the stepped
// walk), so the walk can be taken up there; runs of left steps and of up steps are
// crossed by a search, as each step's choice changes only once along such a run. That makes a
// row's reach cost a few dozen evaluations of f however large the ellipse, and the shapes visit
// only the rows on the surface. (The tests compare this with the step-by-step walk.)
i128 curve_f(const Curve &c, i64 X, i64 Y) {
  return static_cast<i128>(c.b) * c.b * X * X + static_cast<i128>(c.a) * c.a * Y * Y -
         static_cast<i128>(c.a) * c.a * c.b * c.b;
}

i128 mag(i128 v) { return v < 0 ? -v : v; }

// The walk's choice at (X, Y): 0 up, 1 diagonal, 2 left (ties: diagonal, then up).
int walk_step(const Curve &c, i64 X, i64 Y) {
  i128 up = mag(curve_f(c, X, Y + 2)), diag = mag(curve_f(c, X - 2, Y + 2));
  i128 left = mag(curve_f(c, X - 2, Y));
  int best = 1;
  i128 best_f = diag;
  if (up < best_f) best = 0, best_f = up;
  if (left < best_f) best = 2;
  return best;
}

// The X (of the parity of a, in [a % 2, a]) with the least |f| on row Y, ties to the smaller.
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
    if (best < 0 || v <= best_f) best = X, best_f = v;
  }
  return best;
}

// How many steps in a row `step_ok(k)` holds for k = 1, 2, ... (at most `limit`). The first
// few are tried one by one; a longer run is taken to hold up to some k and fail after it.
template <typename F>
i64 run_length(F step_ok, i64 limit) {
  const i64 tried_one_by_one = 8;
  i64 good = 0;
  while (good < limit && good < tried_one_by_one) {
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

// The reach of row Y along the walk itself, -1 where the walk never comes.
i64 walk_reach(const Curve &c, i64 Y) {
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

// The reach of row Y (|Y| of the row's doubled height, the parity of b), -1 where the outline
// has no pixels. Past the walk's end, a box of even width has the centre pair of columns on
// every row inside the curve: f(1, Y) rises with Y, so these rows are the ones from the walk's
// last row up to the curve.
i64 row_reach(const Curve &c, i64 Y) {
  i64 reach = walk_reach(c, Y);
  if (reach < 0 && c.a % 2 == 1 && curve_f(c, 1, Y) < 0) return 1;
  return reach;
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

}  // namespace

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

void visible_rows(const Ring &r, i64 height, i64 *first, i64 *last) {
  *first = std::max<i64>(0, -r.top);
  *last = std::min<i64>(r.h - 1, height - 1 - r.top);
}

// ---- arcs ----
//
// Arc and Pie go round the ellipse's outline as one closed list of points, quadrant by quadrant
// counter-clockwise from the right end of the horizontal axis: the upper right quadrant from the
// axis up to the top, the upper left from the top down to the axis, the lower left from the axis
// down to the bottom, the lower right from the bottom back up. A quadrant lists its outline
// pixels row by row in that order, each row along the way it is travelled; a pixel on the
// centre column or row of an odd box lies in both quadrants beside it. A box one or two wide
// has one point per quadrant, the quadrant's pixel on the box's middle row: the curve has no
// width to walk there, although Ellipse fills the whole column. (This list, the picks and the
// ties below are what the system's GDI does: its arcs and pies agree with them on every box,
// ray and tie tried.)
//
// For the angles, a point stands for its offset from the middle of the box's pixels with the
// halves dropped toward that middle (truncated toward zero), and a ray is the direction from
// the centre rounded down, ((left + right) / 2, (top + bottom) / 2), to its radial point. A ray
// picks the first point of its own quadrant (right half with x >= 0, upper with y <= 0) that
// lies counter-clockwise from it, or the next quadrant's first point when none does; a point
// on the ray counts as past it when the ray points up or sideways, not when it points down.
// The points from the start ray's pick to the one before the end ray's pick are the arc (once
// round when the end's pick does not come after the start's). Arc draws them as a polyline
// does, leaving out the last point, so a point followed by its own pixel (a shared pixel at
// the end of a quadrant) draws nothing either; Pie is the polygon through the centre and those
// points, its last point included.
//
// Each quadrant's points turn one way, so the picks are found by a search over its rows; then
// every row on the surface is cut into the pieces before, between and after the picks.
RowParts row_parts(const ArcShape &a, i64 y) {
  RowParts p = {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}};
  i64 runs[2][2];
  int n = 0;
  if (a.thin) {
    if (y == a.yt || y == a.yb) {
      runs[0][0] = 0;
      runs[0][1] = a.right - 1 - a.left;
      n = 1;
    }
  } else {
    n = ring_runs(a.ring, y - a.top, runs);
  }
  for (int q = 0; q < 4; q++) {
    if (q <= 1 ? y > a.yt : y < a.yb) continue;
    int right_half = upward(q);
    i64 h0 = right_half ? a.xr : a.left, h1 = right_half ? a.right - 1 : a.xl;
    if (a.thin) h0 = h1 = right_half ? a.right - 1 : a.left;
    for (int i = 0; i < n && !p.has[q]; i++) {  // one run at most meets a half
      i64 x0 = std::max(a.left + runs[i][0], h0), x1 = std::min(a.left + runs[i][1], h1);
      if (x0 <= x1) p.has[q] = 1, p.lo[q] = x0, p.hi[q] = x1;
    }
  }
  return p;
}

namespace {

// Quadrant q's k-th row in the order travelled, and how many it has.
i64 quad_rows(const ArcShape &a, int q) {
  return q <= 1 ? a.yt - a.y_first + 1 : a.y_last - a.yb + 1;
}
i64 quad_row(const ArcShape &a, int q, i64 k) {
  return q == 0 ? a.yt - k : q == 1 ? a.y_first + k : q == 2 ? a.yb + k : a.y_last - k;
}

ArcPos first_of(const ArcShape &a, int q) {
  i64 y = quad_row(a, q, 0);
  return {q, first_x(row_parts(a, y), q), y};
}
ArcPos last_of(const ArcShape &a, int q) {
  i64 y = quad_row(a, q, quad_rows(a, q) - 1);
  return {q, last_x(row_parts(a, y), q), y};
}

ArcShape make_arc_shape(i64 left, i64 top, i64 right, i64 bottom) {
  ArcShape a;
  a.ring = make_ring(left, top, right, bottom);
  a.left = left;
  a.top = top;
  a.right = right;
  a.bottom = bottom;
  i64 w = right - left, h = bottom - top;
  a.thin = w <= 2;
  a.mid2x = left + right - 1;
  a.mid2y = top + bottom - 1;
  a.cx = floor_div(left + right, 2);
  a.cy = floor_div(top + bottom, 2);
  a.xr = left + w / 2;
  a.xl = left + (w - 1) / 2;
  a.yt = top + (h - 1) / 2;
  a.yb = top + h / 2;
  a.y_first = a.yt;
  if (!a.thin) {  // a tall, thin walk may leave the top rows empty
    i64 lo = 0, hi = a.yt - top, x0, x1;
    while (lo < hi) {
      i64 mid = lo + (hi - lo) / 2;
      if (ring_span(a.ring, mid, &x0, &x1))
        hi = mid;
      else
        lo = mid + 1;
    }
    a.y_first = top + lo;
  }
  a.y_last = a.thin ? a.yb : bottom - 1 - (a.y_first - top);
  return a;
}

// Whether the point at pixel (x, y) lies past the ray d, counter-clockwise from it.
int past_ray(const ArcShape &a, const i64 d[2], i64 x, i64 y) {
  i64 px = (2 * x - a.mid2x) / 2, py = (2 * y - a.mid2y) / 2;  // truncated toward zero
  i128 cross = static_cast<i128>(d[1]) * px - static_cast<i128>(d[0]) * py;
  return cross > 0 || (cross == 0 && d[1] <= 0);
}

// The point that the ray through the radial point (rx, ry) picks.
ArcPos ray_pick(const ArcShape &a, i64 rx, i64 ry) {
  const i64 d[2] = {rx - a.cx, ry - a.cy};
  int q = d[1] <= 0 ? (d[0] >= 0 ? 0 : 1) : (d[0] >= 0 ? 3 : 2);
  i64 n = quad_rows(a, q), lo = 0, hi = n;
  while (lo < hi) {  // the first row whose last point is past the ray
    i64 mid = lo + (hi - lo) / 2, y = quad_row(a, q, mid);
    RowParts p = row_parts(a, y);
    if (!p.has[q] || past_ray(a, d, last_x(p, q), y))
      hi = mid;
    else
      lo = mid + 1;
  }
  if (lo == n) return q < 3 ? first_of(a, q + 1) : ArcPos{4, 0, 0};
  i64 y = quad_row(a, q, lo);
  RowParts p = row_parts(a, y);
  i64 step = leftward(q) ? -1 : 1, x0 = first_x(p, q), k0 = 0, k1 = p.hi[q] - p.lo[q];
  while (k0 < k1) {  // the first point on it past the ray
    i64 mid = k0 + (k1 - k0) / 2;
    if (past_ray(a, d, x0 + step * mid, y))
      k1 = mid;
    else
      k0 = mid + 1;
  }
  return {q, x0 + step * k0, y};
}

// The point before p in the list.
ArcPos point_before(const ArcShape &a, const ArcPos &p) {
  if (p.q == 4 || same_pos(p, first_of(a, p.q))) return last_of(a, (p.q + 3) % 4);
  RowParts here = row_parts(a, p.y);
  if (p.x != first_x(here, p.q)) return {p.q, p.x + (leftward(p.q) ? 1 : -1), p.y};
  i64 y = p.y + (upward(p.q) ? 1 : -1);
  return {p.q, last_x(row_parts(a, y), p.q), y};
}

}  // namespace

ArcRun make_arc_run(i64 left, i64 top, i64 right, i64 bottom, i64 xs, i64 ys, i64 xe, i64 ye) {
  ArcRun r;
  r.a = make_arc_shape(left, top, right, bottom);
  r.start = ray_pick(r.a, xs, ys);
  r.end = ray_pick(r.a, xe, ye);
  r.last = point_before(r.a, r.end);
  r.round = !pos_before(r.start, r.end);
  for (int q = 0; q < 4; q++) {
    r.firsts[q] = first_of(r.a, q);
    r.lasts[q] = last_of(r.a, q);
  }
  for (int q = 0; q < 4; q++) {
    const ArcPos &l = r.lasts[q], &f = r.firsts[(q + 1) % 4];
    r.shared[q] = l.x == f.x && l.y == f.y;
  }
  return r;
}

namespace {

// The arc's pieces of quadrant q on row y, as up to two runs of columns; the count.
int arc_spans(const ArcRun &r, const RowParts &p, int q, i64 y, i64 out[2][2]) {
  if (!p.has[q]) return 0;
  i64 lo = p.lo[q], hi = p.hi[q];
  // The columns of the row at or after a pick: none, all, or one side of its column. Inlined by
  // force, as it was while the arcs shared one file with their entry points: this runs eight
  // times a row, and as a call it cost Arc a few per cent.
  auto at_or_after = [&](const ArcPos &s, i64 *a0, i64 *a1) __attribute__((always_inline)) {
    ArcPos probe = {q, first_x(p, q), y}, end = {q, last_x(p, q), y};
    *a0 = lo;
    *a1 = hi;
    if (!pos_before(probe, s)) return;  // all
    if (pos_before(end, s)) {           // none
      *a0 = 1;
      *a1 = 0;
    } else if (leftward(q)) {  // s lies on this row
      *a1 = s.x;
    } else {
      *a0 = s.x;
    }
  };
  i64 f0, f1, e0, e1;
  at_or_after(r.start, &f0, &f1);
  at_or_after(r.end, &e0, &e1);
  // Before the end's pick: the rest of the row.
  i64 b0 = lo, b1 = hi;
  if (e0 <= e1) {
    if (e0 == lo && e1 == hi)
      b0 = 1, b1 = 0;
    else if (e0 == lo)
      b0 = e1 + 1;
    else
      b1 = e0 - 1;
  }
  int n = 0;
  auto add = [&](i64 x0, i64 x1) {
    if (x0 <= x1) out[n][0] = x0, out[n][1] = x1, n++;
  };
  if (r.round) {
    add(f0, f1);
    add(b0, b1);
  } else {
    add(std::max(f0, b0), std::min(f1, b1));
  }
  return n;
}

// Adds [x0, x1] to out but for the columns in skip, as the runs between them.
void add_except(i64 x0, i64 x1, i64 *skip, int n, i64 out[][2], int *count) {
  std::sort(skip, skip + n);
  auto add = [&](i64 a0, i64 a1) {
    if (a0 <= a1) out[*count][0] = a0, out[*count][1] = a1, (*count)++;
  };
  for (int i = 0; i < n; i++) {
    if (skip[i] < x0 || skip[i] > x1) continue;
    add(x0, skip[i] - 1);
    x0 = skip[i] + 1;
  }
  add(x0, x1);
}

}  // namespace

int arc_row_runs(const ArcRun &r, const RowParts &p, i64 y, i64 out[][2]) {
  int count = 0;
  for (int q = 0; q < 4; q++) {
    i64 spans[2][2], skip[2];
    int n = arc_spans(r, p, q, y, spans), k = 0;
    if (r.last.q == q && r.last.y == y) skip[k++] = r.last.x;
    if (r.shared[q] && r.lasts[q].y == y) skip[k++] = r.lasts[q].x;
    for (int i = 0; i < n; i++) add_except(spans[i][0], spans[i][1], skip, k, out, &count);
  }
  return count;
}
