// Points, lines, rectangles, circles, arcs, pie wedges and polygons: one worker per shape on a
// given device context, and the direct and buffered variants over it. The pen (in the current
// colour) and the null brush are already selected in every canvas device context; a filled
// shape brings a brush of its own for the one call.
#include <limits.h>
#include <math.h>
#include <stddef.h>

#include <windows.h>

#include "canvas.h"
#include "draw_internal.h"

namespace {

// The polygon's vertices go to Polygon as they are, so the record must be laid out as POINT.
static_assert(sizeof(CanvasPoint) == sizeof(POINT), "CanvasPoint is laid out as POINT");
static_assert(offsetof(CanvasPoint, x) == offsetof(POINT, x), "CanvasPoint is laid out as POINT");
static_assert(offsetof(CanvasPoint, y) == offsetof(POINT, y), "CanvasPoint is laid out as POINT");

// The value of pi the arcs are computed with; a more precise one moves some radial points.
const double arc_pi = 3.14159265359;

// A corner or radial point worked out in 64 bits, kept at the end of the int range when it lies
// past it, and then *in_range cleared. Windows keeps device coordinates in 27 bits and draws
// nothing for a shape with a coordinate beyond them, so a shape with such a value is left out
// rather than given to GDI with a value that is not its own (some GDIs do not refuse those).
int to_coordinate(long long v, int *in_range) {
  if (v >= INT_MIN && v <= INT_MAX) return static_cast<int>(v);
  *in_range = 0;
  return v < INT_MIN ? INT_MIN : INT_MAX;
}

HDC shown_dc() { return canvas.buffer_dc[canvas.shown_index]; }
HDC drawing_dc() { return canvas.buffer_dc[canvas.drawing_index]; }

// A solid brush in the current colour, selected for one call; the null brush afterwards.
HGDIOBJ begin_fill(HDC dc, HBRUSH *brush) {
  *brush = CreateSolidBrush(current_color);
  return SelectObject(dc, *brush);
}
void end_fill(HDC dc, HGDIOBJ kept, HBRUSH brush) {
  SelectObject(dc, kept);
  DeleteObject(brush);
}

// Rectangle leaves out the right and bottom edge of its box, so the box of a rectangle whose
// corners are both included ends one past the second corner. For a box of one pixel GDI draws
// nothing at all, so that pixel is set directly.
void rect_call(HDC dc, int x1, int y1, int x2, int y2) {
  if (x1 == x2 && y1 == y2)
    SetPixel(dc, x1, y1, current_color);
  else if (x2 < INT_MAX && y2 < INT_MAX)  // else the box's end lies past the int range
    Rectangle(dc, x1, y1, x2 + 1, y2 + 1);
}

// Unlike the rectangles, the circle's box goes to Ellipse unchanged.
void circle_call(HDC dc, int x, int y, int r) {
  int in_range = 1;
  int left = to_coordinate(static_cast<long long>(x) - r, &in_range);
  int top = to_coordinate(static_cast<long long>(y) - r, &in_range);
  int right = to_coordinate(static_cast<long long>(x) + r, &in_range);
  int bottom = to_coordinate(static_cast<long long>(y) + r, &in_range);
  if (in_range) Ellipse(dc, left, top, right, bottom);
}

}  // namespace

ArcGeometry arc_geometry(int x, int y, int rx, int ry, int start, int end) {
  double a = start * arc_pi / 180;
  double b = end * arc_pi / 180;
  // The casts truncate toward zero, as the radial points are specified; y grows downwards.
  ArcGeometry g;
  g.in_range = 1;
  g.left = to_coordinate(static_cast<long long>(x) - rx, &g.in_range);
  g.top = to_coordinate(static_cast<long long>(y) - ry, &g.in_range);
  g.right = to_coordinate(static_cast<long long>(x) + rx, &g.in_range);
  g.bottom = to_coordinate(static_cast<long long>(y) + ry, &g.in_range);
  g.xs = to_coordinate(x + static_cast<long long>(1000 * cos(a)), &g.in_range);
  g.ys = to_coordinate(y - static_cast<long long>(1000 * sin(a)), &g.in_range);
  g.xe = to_coordinate(x + static_cast<long long>(1000 * cos(b)), &g.in_range);
  g.ye = to_coordinate(y - static_cast<long long>(1000 * sin(b)), &g.in_range);
  return g;
}

int dc_point(HDC dc, int x, int y) {
  SetPixel(dc, x, y, current_color);
  return 0;
}

int dc_line(HDC dc, int x1, int y1, int x2, int y2) {
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
  SetPixel(dc, x2, y2, current_color);  // LineTo leaves out the last pixel
  return 0;
}

int dc_rect(HDC dc, int x1, int y1, int x2, int y2) {
  rect_call(dc, x1, y1, x2, y2);
  return 0;
}

int dc_fill_rect(HDC dc, int x1, int y1, int x2, int y2) {
  HBRUSH brush;
  HGDIOBJ kept = begin_fill(dc, &brush);
  rect_call(dc, x1, y1, x2, y2);
  end_fill(dc, kept, brush);
  return 0;
}

int dc_circle(HDC dc, int x, int y, int r) {
  circle_call(dc, x, y, r);
  return 0;
}

int dc_fill_circle(HDC dc, int x, int y, int r) {
  HBRUSH brush;
  HGDIOBJ kept = begin_fill(dc, &brush);
  circle_call(dc, x, y, r);
  end_fill(dc, kept, brush);
  return 0;
}

int dc_arc(HDC dc, int x, int y, int rx, int ry, int start, int end) {
  ArcGeometry g = arc_geometry(x, y, rx, ry, start, end);
  if (!g.in_range) return 0;
  Arc(dc, g.left, g.top, g.right, g.bottom, g.xs, g.ys, g.xe, g.ye);
  return 0;
}

int dc_fill_arc(HDC dc, int x, int y, int rx, int ry, int start, int end) {
  ArcGeometry g = arc_geometry(x, y, rx, ry, start, end);
  if (!g.in_range) return 0;
  HBRUSH brush;
  HGDIOBJ kept = begin_fill(dc, &brush);
  Pie(dc, g.left, g.top, g.right, g.bottom, g.xs, g.ys, g.xe, g.ye);
  end_fill(dc, kept, brush);
  return 0;
}

int dc_fill_polygon(HDC dc, int count, const CanvasPoint *points) {
  HBRUSH brush;
  HGDIOBJ kept = begin_fill(dc, &brush);
  Polygon(dc, reinterpret_cast<const POINT *>(points), count);
  end_fill(dc, kept, brush);
  return 0;
}

// ---- direct (window, then shown buffer) and buffered (drawing buffer) variants ----
// The buffers are looked up at each call, so a flip between two calls redirects them.

int draw_point(int x, int y) {
  dc_point(window_dc, x, y);
  dc_point(shown_dc(), x, y);
  return 0;
}
int buffer_point(int x, int y) { return dc_point(drawing_dc(), x, y); }

int draw_line(int x1, int y1, int x2, int y2) {
  dc_line(window_dc, x1, y1, x2, y2);
  dc_line(shown_dc(), x1, y1, x2, y2);
  return 0;
}
int buffer_line(int x1, int y1, int x2, int y2) { return dc_line(drawing_dc(), x1, y1, x2, y2); }

int draw_rect(int x1, int y1, int x2, int y2) {
  dc_rect(window_dc, x1, y1, x2, y2);
  dc_rect(shown_dc(), x1, y1, x2, y2);
  return 0;
}
int buffer_rect(int x1, int y1, int x2, int y2) { return dc_rect(drawing_dc(), x1, y1, x2, y2); }

int draw_fill_rect(int x1, int y1, int x2, int y2) {
  dc_fill_rect(window_dc, x1, y1, x2, y2);
  dc_fill_rect(shown_dc(), x1, y1, x2, y2);
  return 0;
}
int buffer_fill_rect(int x1, int y1, int x2, int y2) {
  return dc_fill_rect(drawing_dc(), x1, y1, x2, y2);
}

int draw_circle(int x, int y, int r) {
  dc_circle(window_dc, x, y, r);
  dc_circle(shown_dc(), x, y, r);
  return 0;
}
int buffer_circle(int x, int y, int r) { return dc_circle(drawing_dc(), x, y, r); }

int draw_fill_circle(int x, int y, int r) {
  dc_fill_circle(window_dc, x, y, r);
  dc_fill_circle(shown_dc(), x, y, r);
  return 0;
}
int buffer_fill_circle(int x, int y, int r) { return dc_fill_circle(drawing_dc(), x, y, r); }

int draw_arc(int x, int y, int rx, int ry, int start, int end) {
  dc_arc(window_dc, x, y, rx, ry, start, end);
  dc_arc(shown_dc(), x, y, rx, ry, start, end);
  return 0;
}
int buffer_arc(int x, int y, int rx, int ry, int start, int end) {
  return dc_arc(drawing_dc(), x, y, rx, ry, start, end);
}

int draw_fill_arc(int x, int y, int rx, int ry, int start, int end) {
  dc_fill_arc(window_dc, x, y, rx, ry, start, end);
  dc_fill_arc(shown_dc(), x, y, rx, ry, start, end);
  return 0;
}
int buffer_fill_arc(int x, int y, int rx, int ry, int start, int end) {
  return dc_fill_arc(drawing_dc(), x, y, rx, ry, start, end);
}

int draw_fill_polygon(int count, const CanvasPoint *points) {
  dc_fill_polygon(window_dc, count, points);
  dc_fill_polygon(shown_dc(), count, points);
  return 0;
}
int buffer_fill_polygon(int count, const CanvasPoint *points) {
  return dc_fill_polygon(drawing_dc(), count, points);
}

int draw_text(int x, int y, const char *text) {
  dc_text(window_dc, x, y, text);
  dc_text(shown_dc(), x, y, text);
  return 0;
}
int buffer_text(int x, int y, const char *text) { return dc_text(drawing_dc(), x, y, text); }
