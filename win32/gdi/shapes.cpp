// Lines and shapes: MoveToEx/LineTo, Rectangle, Ellipse, Arc, Pie, Polygon.
//
// Each entry point starts with the same prologue (begin_drawing): it refuses coordinates outside
// the device space (gdi.h), orders its box once (right and bottom excluded) and takes the
// surface; then it hands the shape's pixels to the selected pen's and brush's writers, which
// clip. Which pixels an ellipse's outline and an arc have is worked out in outline.cpp. The work
// follows the rows and columns that lie on the surface: lines are clipped along their major axis,
// shapes visit only the surface's rows, and nothing is allocated per call (Polygon's crossings
// reuse one buffer). The pixel rules are the ones the reference images show:
//  - a line lights its start and not its end; where the ideal line passes half-way between two
//    pixels, the one with the smaller minor coordinate is lit, in both directions;
//  - an ellipse is a walk along the curve through the centres of the box's outer pixels, each
//    step to the neighbouring pixel that best satisfies the curve's equation, filled row by row;
//  - a polygon lights its vertices and edges (right and bottom included) and fills alternately;
//  - an arc is a run of the ellipse outline's points between the picks of its two rays, drawn as
//    a polyline (Arc) or as the polygon that the centre closes (Pie).
#include <math.h>

#include <algorithm>
#include <vector>

#include "gdi/gdi.h"
#include "gdi/outline.h"

namespace {

typedef long long i64;
typedef __int128 i128;

struct Pixel {
  i64 x, y;
};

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

// ---- polygon fills and arc rows ----

// Row y's crossing by the polygon edge from (x0, y0) to (x1, y1), if any: an edge covers the
// rows from its upper end to before its lower one, so a vertex between two edges counts once.
void add_crossing(double *xs, int *n, i64 x0, i64 y0, i64 x1, i64 y1, i64 y) {
  if (y0 == y1 || y < std::min(y0, y1) || y >= std::max(y0, y1)) return;
  xs[(*n)++] = x0 + static_cast<double>(y - y0) * static_cast<double>(x1 - x0) /
                        static_cast<double>(y1 - y0);
}

// Fills row y between crossings taken in pairs: the alternate rule.
void fill_crossings(HDC dc, Surface *s, i64 y, double *xs, int n) {
  std::sort(xs, xs + n);
  for (int k = 0; k + 1 < n; k += 2) {
    dc->brush->span(s, y, static_cast<i64>(ceil(xs[k])), static_cast<i64>(floor(xs[k + 1])),
                    dc->brush->pixel);
  }
}

// Row y of the arc, with the pen.
void arc_row(HDC dc, Surface *s, const ArcRun &r, const RowParts &p, i64 y) {
  i64 runs[arc_row_max_runs][2];
  int n = arc_row_runs(r, p, y, runs);
  HPEN pen = dc->pen;
  for (int i = 0; i < n; i++) pen->span(s, y, runs[i][0], runs[i][1], pen->pixel);
}

// ---- the prologue ----

// What a drawing call's coordinates are, besides the numbers it was given.
enum Given {
  GIVEN_LINE,    // the end of a line that starts at the DC's current position
  GIVEN_BOX,     // a box's corners (left, top, right, bottom), then any radial points
  GIVEN_POINTS,  // a polygon's vertices, at least two of them
};

// A drawing call's DC and surface, and its box when it has one.
struct Drawing {
  HDC dc;
  Surface *s;                    // null when the DC has no surface: nothing is drawn
  i64 left, top, right, bottom;  // GIVEN_BOX: ordered, right and bottom excluded
};

int all_in_device_space(std::initializer_list<i64> values) {
  for (i64 v : values) {
    if (!in_device_space(v)) return 0;
  }
  return 1;
}

void order(i64 &a, i64 &b) {
  if (a > b) std::swap(a, b);
}

// The start that every drawing call shares. The handle must be a live DC and every coordinate
// of the call within device space, or the call fails (0) having touched nothing. Then the box
// is ordered and the DC's surface taken for drawing, which marks it drawn on even where the
// shape turns out to have no pixels.
int begin_drawing(HDC handle, Given given, std::initializer_list<i64> coords, const POINT *points,
                  int count, Drawing *d) {
  d->dc = gdi_dc(handle);
  if (!d->dc || !all_in_device_space(coords)) return 0;
  if (given == GIVEN_LINE && !all_in_device_space({d->dc->position.x, d->dc->position.y})) return 0;
  if (given == GIVEN_POINTS) {
    if (!points || count < 2) return 0;
    for (int i = 0; i < count; i++) {
      if (!all_in_device_space({points[i].x, points[i].y})) return 0;
    }
  }
  if (given == GIVEN_BOX) {
    const i64 *box = coords.begin();
    d->left = box[0];
    d->top = box[1];
    d->right = box[2];
    d->bottom = box[3];
    order(d->left, d->right);
    order(d->top, d->bottom);
  }
  d->s = gdi_target(d->dc, GDI_DRAW);
  return 1;
}

// Whether a box call has pixels to draw: a surface and a box at least one pixel each way.
int box_has_pixels(const Drawing &d) { return d.s && d.right > d.left && d.bottom > d.top; }

}  // namespace

BOOL WINAPI MoveToEx(HDC handle, int x, int y, LPPOINT old) {
  HDC dc = gdi_dc(handle);
  if (!dc) return FALSE;
  if (old) *old = dc->position;
  dc->position = {x, y};
  return TRUE;
}

BOOL WINAPI LineTo(HDC handle, int x, int y) {
  Drawing d;
  if (!begin_drawing(handle, GIVEN_LINE, {x, y}, nullptr, 0, &d)) return FALSE;
  if (d.s) draw_line(d.dc, d.s, d.dc->position.x, d.dc->position.y, x, y);
  d.dc->position = {x, y};
  return TRUE;
}

// The pen draws the closed path round the box's outer pixels, each side leaving out its end
// (so a 1x1 box lights nothing, a 1-wide box a column); the brush fills inside the path.
BOOL WINAPI Rectangle(HDC handle, int left, int top, int right, int bottom) {
  Drawing d;
  if (!begin_drawing(handle, GIVEN_BOX, {left, top, right, bottom}, nullptr, 0, &d)) return FALSE;
  if (!box_has_pixels(d)) return TRUE;
  Surface *s = d.s;
  i64 l = d.left, t = d.top, r = d.right - 1, b = d.bottom - 1;
  HBRUSH brush = d.dc->brush;
  brush->block(s, l + 1, t + 1, r - 1, b - 1, brush->pixel);
  HPEN pen = d.dc->pen;
  pen->span(s, t, l, r - 1, pen->pixel);    // top, left to right
  pen->column(s, r, t, b - 1, pen->pixel);  // right, downwards
  pen->span(s, b, l + 1, r, pen->pixel);    // bottom, right to left
  pen->column(s, l, t + 1, b, pen->pixel);  // left, upwards
  return TRUE;
}

// Each row is filled between its outermost outline pixels, then outlined.
BOOL WINAPI Ellipse(HDC handle, int left, int top, int right, int bottom) {
  Drawing d;
  if (!begin_drawing(handle, GIVEN_BOX, {left, top, right, bottom}, nullptr, 0, &d)) return FALSE;
  if (!box_has_pixels(d)) return TRUE;
  Ring ring = make_ring(d.left, d.top, d.right, d.bottom);
  i64 first, last;
  visible_rows(ring, d.s->height, &first, &last);
  HBRUSH brush = d.dc->brush;
  HPEN pen = d.dc->pen;
  for (i64 j = first; j <= last; j++) {
    i64 runs[2][2];
    int n = ring_runs(ring, j, runs);
    if (n == 0) continue;
    i64 y = d.top + j;
    brush->span(d.s, y, d.left + runs[0][0], d.left + runs[n - 1][1], brush->pixel);
    for (int i = 0; i < n; i++)
      pen->span(d.s, y, d.left + runs[i][0], d.left + runs[i][1], pen->pixel);
  }
  return TRUE;
}

// The arc's points from the start ray's pick, the last left out.
BOOL WINAPI Arc(HDC handle, int left, int top, int right, int bottom, int xs, int ys, int xe,
                int ye) {
  Drawing d;
  if (!begin_drawing(handle, GIVEN_BOX, {left, top, right, bottom, xs, ys, xe, ye}, nullptr, 0, &d))
    return FALSE;
  if (!box_has_pixels(d)) return TRUE;
  ArcRun r = make_arc_run(d.left, d.top, d.right, d.bottom, xs, ys, xe, ye);
  i64 j0, j1;
  visible_rows(r.a.ring, d.s->height, &j0, &j1);
  for (i64 y = d.top + j0; y <= d.top + j1; y++) arc_row(d.dc, d.s, r, row_parts(r.a, y), y);
  return TRUE;
}

// The polygon through the centre and the arc's points, its last one included: the pen along
// its edges (the two radii and the arc), the brush inside by the alternate rule, as Polygon
// draws it. The polygon's edges that cross a row are the radii and, of the arc, the steps from
// one row to the next: one in each quadrant, and those between quadrants.
BOOL WINAPI Pie(HDC handle, int left, int top, int right, int bottom, int xs, int ys, int xe,
                int ye) {
  Drawing d;
  if (!begin_drawing(handle, GIVEN_BOX, {left, top, right, bottom, xs, ys, xe, ye}, nullptr, 0, &d))
    return FALSE;
  if (!box_has_pixels(d)) return TRUE;
  HDC dc = d.dc;
  Surface *s = d.s;
  ArcRun r = make_arc_run(d.left, d.top, d.right, d.bottom, xs, ys, xe, ye);
  // The start's pick past the last point with the end's pick the first: no point at all, and a
  // polygon of the centre alone draws nothing.
  if (r.start.q == 4 && same_pos(r.end, r.firsts[0])) return TRUE;
  const ArcPos first = r.start.q == 4 ? r.firsts[0] : r.start;
  const i64 cx = r.a.cx, cy = r.a.cy;
  i64 j0, j1;
  visible_rows(r.a.ring, s->height, &j0, &j1);
  int fill = dc->brush->span != span_nothing;
  RowParts next = row_parts(r.a, d.top + j0);
  for (i64 y = d.top + j0; y <= d.top + j1; y++) {
    RowParts here = next;
    next = row_parts(r.a, y + 1);
    if (fill) {
      double crossings[10];
      int n = 0;
      add_crossing(crossings, &n, cx, cy, first.x, first.y, y);
      add_crossing(crossings, &n, r.last.x, r.last.y, cx, cy, y);
      for (int q = 0; q < 4; q++) {
        // The step between this row and the next within the quadrant, if it is an edge.
        if (here.has[q] && next.has[q]) {
          ArcPos from = {q, last_x(here, q), y}, to = {q, first_x(next, q), y + 1};
          if (upward(q)) from = {q, last_x(next, q), y + 1}, to = {q, first_x(here, q), y};
          if (on_arc(r, from) && !same_pos(from, r.last))
            add_crossing(crossings, &n, from.x, from.y, to.x, to.y, y);
        }
        // The step from the quadrant's last point to the next quadrant's first.
        const ArcPos &l = r.lasts[q], &f = r.firsts[(q + 1) % 4];
        if (on_arc(r, l) && !same_pos(l, r.last))
          add_crossing(crossings, &n, l.x, l.y, f.x, f.y, y);
      }
      fill_crossings(dc, s, y, crossings, n);
    }
    arc_row(dc, s, r, here, y);
  }
  // The edges from the last point and to the first; an edge of no length draws nothing.
  draw_line(dc, s, cx, cy, first.x, first.y);
  draw_line(dc, s, r.last.x, r.last.y, cx, cy);
  return TRUE;
}

// The brush fills alternately between the edges' crossings of each pixel row; the pen then
// draws the closed path through the vertices.
BOOL WINAPI Polygon(HDC handle, const POINT *points, int count) {
  Drawing d;
  if (!begin_drawing(handle, GIVEN_POINTS, {}, points, count, &d)) return FALSE;
  if (!d.s) return TRUE;
  HDC dc = d.dc;
  Surface *s = d.s;
  i64 ymin = points[0].y, ymax = points[0].y;
  for (int i = 1; i < count; i++) {
    ymin = std::min<i64>(ymin, points[i].y);
    ymax = std::max<i64>(ymax, points[i].y);
  }
  ymin = std::max<i64>(ymin, 0);
  ymax = std::min<i64>(ymax, s->height - 1);
  static std::vector<double> xs;  // one row's crossings; kept between calls
  if (dc->brush->span != span_nothing) {
    xs.resize(static_cast<size_t>(count));
    for (i64 y = ymin; y <= ymax; y++) {
      int n = 0;
      for (int i = 0; i < count; i++) {
        const POINT &p = points[i], &q = points[(i + 1) % count];
        add_crossing(xs.data(), &n, p.x, p.y, q.x, q.y, y);
      }
      fill_crossings(dc, s, y, xs.data(), n);
    }
  }
  for (int i = 0; i < count; i++) {
    const POINT &p = points[i], &q = points[(i + 1) % count];
    draw_line(dc, s, p.x, p.y, q.x, q.y);
  }
  return TRUE;
}
