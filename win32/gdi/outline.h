// The outline geometry of Ellipse, Arc and Pie: which pixels of each row lie on an ellipse's
// outline, and which of them an arc between two rays takes. Numbers only: the shapes
// (shapes.cpp) write the pixels with the DC's pen and brush. Boxes come ordered, right and
// bottom excluded, in 64-bit coordinates that may lie far outside any surface; everything
// here works one row at a time, so that a shape visits only the rows on its surface.
#pragma once

// Rounding toward minus infinity, for den > 0: a box's centre, a line's minor offsets.
inline long long floor_div(long long num, long long den) {
  return num >= 0 ? num / den : -((-num + den - 1) / den);
}

// ---- the ellipse's outline (outline.cpp says how the walk goes) ----

// The curve through the centres of a w x h box's outer pixels, in doubled coordinates about
// the centre: b²X² + a²Y² = a²b², with a = w - 1 and b = h - 1.
struct Curve {
  long long a, b;
};

// An ellipse's box and its curve.
struct Ring {
  long long left, top, w, h;
  Curve c;
};

Ring make_ring(long long left, long long top, long long right, long long bottom);
// Row j's (of the box, 0 at its top) outline pixels as up to two runs of box columns
// [runs[k][0], runs[k][1]]; returns the count. Where there are two, the row's fill lies
// between them.
int ring_runs(const Ring &r, long long j, long long runs[2][2]);
// The box rows [*first, *last] that fall on a surface `height` rows high.
void visible_rows(const Ring &r, long long height, long long *first, long long *last);

// ---- arcs (outline.cpp says how the points are listed and how a ray picks one) ----

// The box of an arc and the halves its outline is split into.
struct ArcShape {
  Ring ring;
  long long left, top, right, bottom;  // right and bottom excluded
  int thin;                            // one or two wide
  long long mid2x, mid2y;              // twice the middle of the box's pixels
  long long cx, cy;                    // the centre, rounded down
  long long xr, xl;                    // the right half's first column, the left half's last
  long long yt, yb;                    // the upper half's last row, the lower half's first
  long long y_first, y_last;           // the outline's top and bottom rows
};

// A place in the outline's list: quadrant 0..3 and pixel, or quadrant 4, past the last point.
struct ArcPos {
  int q;
  long long x, y;
};

// The quadrants' pixels on one row: has[q], and [lo[q], hi[q]].
struct RowParts {
  int has[4];
  long long lo[4], hi[4];
};

// An arc between its two picks.
struct ArcRun {
  ArcShape a;
  ArcPos start, end, last;  // the picks, and the point before the end's pick
  int round;                // the end's pick does not come after the start's
  ArcPos firsts[4], lasts[4];
  int shared[4];  // quadrant q's last point has the next quadrant's first pixel
};

// The arc in the box from the ray through (xs, ys) to the ray through (xe, ye).
ArcRun make_arc_run(long long left, long long top, long long right, long long bottom, long long xs,
                    long long ys, long long xe, long long ye);
// The outline's pixels on row y, quadrant by quadrant.
RowParts row_parts(const ArcShape &a, long long y);
// The most runs that arc_row_runs gives: in each quadrant two pieces, cut by up to two points.
const int arc_row_max_runs = 4 * 2 * 3;
// Row y of the arc (whose parts are p) as a polyline draws it: each point but the last, when the
// next point has another pixel (each step lights its start and leaves out its end). As runs of
// columns [out[k][0], out[k][1]], none of them empty; returns the count.
int arc_row_runs(const ArcRun &r, const RowParts &p, long long y, long long out[][2]);

inline int upward(int q) { return q == 0 || q == 3; }  // rows travelled bottom to top
inline int leftward(int q) { return q <= 1; }          // rows travelled right to left

// Quadrant q's first and last pixel on a row, in the order travelled.
inline long long first_x(const RowParts &p, int q) { return leftward(q) ? p.hi[q] : p.lo[q]; }
inline long long last_x(const RowParts &p, int q) { return leftward(q) ? p.lo[q] : p.hi[q]; }

inline int same_pos(const ArcPos &p, const ArcPos &s) {
  return p.q == s.q && (p.q == 4 || (p.x == s.x && p.y == s.y));
}

// The list's order: by quadrant, then row, then along the row.
inline int pos_before(const ArcPos &p, const ArcPos &s) {
  if (p.q != s.q) return p.q < s.q;
  if (p.q == 4 || p.y != s.y) return p.q != 4 && (upward(p.q) ? p.y > s.y : p.y < s.y);
  return leftward(p.q) ? p.x > s.x : p.x < s.x;
}

// Whether a point is one of the arc's, from the start's pick to `last` included.
inline int on_arc(const ArcRun &r, const ArcPos &p) {
  int from = !pos_before(p, r.start), to = pos_before(p, r.end);
  return r.round ? from || to : from && to;
}
