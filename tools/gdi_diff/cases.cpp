// The cases, primitive by primitive. Small canvases (32x32) keep the dumps short; the sizes and
// angles are the ones where rounding and end-point rules show: 0, 1 and 2 wide or high, odd
// and even, corners given either way round, rays on the axes, shapes and lines that leave the
// canvas.
#include "cases.h"

#include <math.h>
#include <stdarg.h>
#include <stdio.h>

#include <algorithm>
#include <string>
#include <utility>

namespace {

std::string fmt(const char *format, ...) __attribute__((format(printf, 1, 2)));
std::string fmt(const char *format, ...) {
  char buf[512];
  va_list args;
  va_start(args, format);
  vsnprintf(buf, sizeof buf, format, args);
  va_end(args);
  return buf;
}

std::string num(int v) { return v < 0 ? "m" + std::to_string(-v) : std::to_string(v); }

const char canvas_32x32[] = "canvas=32x32; ";
const char blue_brush[] = "brush=RGB(0,160,255); ";
const int box_sides[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 16, 21};

// Corners given as (a, b) - (c, d), in each of the four orders.
void corners(int order, int l, int t, int r, int b, int *a, int *bb, int *c, int *d) {
  *a = order & 1 ? r : l;
  *c = order & 1 ? l : r;
  *bb = order & 2 ? b : t;
  *d = order & 2 ? t : b;
}

// Whether the outline of an ellipse in a w x h box leaves the box's top and bottom rows empty,
// as it does in some tall, narrow boxes. The outline is a walk from the end of the horizontal
// axis, in coordinates doubled about the centre, up, diagonally or left to the pixel nearest the
// curve b²X² + a²Y² = a²b² (a = w - 1, b = h - 1; ties to the diagonal, then up), ending at the
// centre column; the rows above its end are empty (the centre pair of columns of an even width
// goes on up, but never to the top row). In those rows the system's brush lights stray pixels,
// even outside the box, and different ones from run to run, so such boxes are drawn without a
// brush only.
int leaves_rows_empty(long long w, long long h) {
  if (w < 3) return 0;  // a box 1 or 2 wide is all outline
  long long a = w - 1, b = h - 1, X = a, Y = b % 2;
  auto f = [&](long long x, long long y) {
    long long v = b * b * x * x + a * a * y * y - a * a * b * b;
    return v < 0 ? -v : v;
  };
  while (X > a % 2 && Y < b) {
    long long diag = f(X - 2, Y + 2), up = f(X, Y + 2), left = f(X - 2, Y);
    if (diag <= up && diag <= left)
      X -= 2, Y += 2;
    else if (up <= left)
      Y += 2;
    else
      X -= 2;
  }
  return Y < b;
}

void boxes(std::vector<GeneratedCase> &out, const char *call, const char *prefix) {
  for (int brush = 0; brush < 2; brush++) {
    for (int w : box_sides) {
      for (int h : box_sides) {
        for (int order = 0; order < 4; order++) {
          // Every order for the smallest boxes, where the edge rules decide everything; the
          // larger ones in the given and the fully reversed order.
          if ((w > 5 || h > 5) && order != 0 && order != 3) continue;
          if (brush && call[0] == 'E' && leaves_rows_empty(w, h)) continue;
          int l = 5, t = 4, a, b, c, d;
          corners(order, l, t, l + w, t + h, &a, &b, &c, &d);
          out.push_back(
              {fmt("%s_%dx%d_o%d%s", prefix, w, h, order, brush ? "_brush" : ""),
               fmt("%s%s%s(%d,%d,%d,%d)", canvas_32x32, brush ? blue_brush : "", call, a, b, c, d),
               0});
        }
      }
    }
  }
  // Boxes across each edge and corner of the canvas, and wholly outside it.
  const int clipped[][4] = {{-3, 6, 9, 15}, {25, 6, 40, 17},  {6, -4, 19, 8},   {7, 27, 18, 41},
                            {-5, -5, 6, 7}, {26, 27, 38, 39}, {-9, -9, 41, 41}, {-8, 3, -1, 12},
                            {32, 3, 40, 9}, {3, 32, 11, 40}};
  for (const auto &r : clipped) {
    for (int brush = 0; brush < 2; brush++) {
      out.push_back({fmt("%s_clip_%s_%s_%s_%s%s", prefix, num(r[0]).c_str(), num(r[1]).c_str(),
                         num(r[2]).c_str(), num(r[3]).c_str(), brush ? "_brush" : ""),
                     fmt("%s%s%s(%d,%d,%d,%d)", canvas_32x32, brush ? blue_brush : "", call, r[0],
                         r[1], r[2], r[3]),
                     0});
    }
  }
}

// Every ellipse of 3 to 48 pixels a side, outline only, and the narrow ones (up to 10 pixels
// across, flat and tall) with a brush too, where that is sound (leaves_rows_empty): where the
// curve meets the centre column or row, the walk's ties and its ends decide single pixels.
void ellipse_sizes(std::vector<GeneratedCase> &out) {
  for (int w = 3; w <= 48; w++) {
    for (int h = 3; h <= 48; h++) {
      out.push_back({fmt("ellipse_size_%dx%d", w, h),
                     fmt("canvas=64x64; Ellipse(%d,%d,%d,%d)", 5, 4, 5 + w, 4 + h), 0});
    }
  }
  for (int w = 3; w <= 48; w++) {
    for (int h = 3; h <= 48; h++) {
      if (std::min(w, h) > 10 || leaves_rows_empty(w, h)) continue;
      // Corners reversed, one pixel further in.
      out.push_back({fmt("ellipse_size_%dx%d_brush", w, h),
                     fmt("canvas=64x64; %sEllipse(%d,%d,%d,%d)", blue_brush, 6 + w, 5 + h, 6, 5),
                     0});
    }
  }
}

// The radial points as the reference computed them: far out along the angle.
void radial(int deg, int cx, int cy, int *x, int *y) {
  double a = deg * 3.14159265359 / 180;
  *x = cx + static_cast<int>(1000 * cos(a));
  *y = cy - static_cast<int>(1000 * sin(a));
}

int half_down(int v) { return v >= 0 ? v / 2 : -((1 - v) / 2); }

// Random boxes 0 to 40 pixels each way (a quarter of them tiny, some one or two wide or high,
// some far off the canvas), corners in any order, with radial points of every kind: far out at
// whole degrees as the application gives them or in any direction, next to the centre, on the
// box's corners and edges, anywhere near, and the end's the same as the start's.
void random_arcs(std::vector<GeneratedCase> &out, const char *call, const char *prefix, int brush) {
  unsigned seed = brush ? 4242 : 2121;
  auto next = [&](int n) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) % static_cast<unsigned>(n));
  };
  for (int k = 0; k < 500; k++) {
    int kind = next(10), w, h;
    if (kind < 3) {
      w = next(7);
      h = next(7);
    } else if (kind == 3) {
      w = next(3);
      h = next(41);
      if (next(2)) std::swap(w, h);
    } else {
      w = next(41);
      h = next(41);
    }
    int l = next(10) ? next(49 - w) - 8 : next(81) - 40, t = next(49 - h) - 8;
    int r = l + w, b = t + h, cx = half_down(l + r), cy = half_down(t + b);
    int pts[2][2];
    for (auto &p : pts) {
      switch (next(6)) {
        case 0:
          radial(next(360), cx, cy, &p[0], &p[1]);
          break;
        case 1: {  // a point of the square 1000 out: any direction
          int side = next(4), along = next(2001) - 1000;
          p[0] = cx + (side == 0 ? 1000 : side == 1 ? -1000 : along);
          p[1] = cy + (side == 2 ? 1000 : side == 3 ? -1000 : along);
          break;
        }
        case 2:
          p[0] = cx + next(7) - 3;
          p[1] = cy + next(7) - 3;
          break;
        case 3:
          p[0] = next(3) ? (next(2) ? l : r) : l + next(w + 1);
          p[1] = next(3) ? (next(2) ? t : b) : t + next(h + 1);
          break;
        default:
          p[0] = next(61) - 10;
          p[1] = next(61) - 10;
      }
    }
    if (next(10) == 0) pts[1][0] = pts[0][0], pts[1][1] = pts[0][1];
    int order = next(4), a, bb, c, d;
    corners(order, l, t, r, b, &a, &bb, &c, &d);
    out.push_back(
        {fmt("%s_random%d", prefix, k),
         fmt("canvas=40x40; %s%s(%d,%d,%d,%d,%d,%d,%d,%d)", brush && next(5) ? blue_brush : "",
             call, a, bb, c, d, pts[0][0], pts[0][1], pts[1][0], pts[1][1]),
         0});
  }
}

void arcs(std::vector<GeneratedCase> &out, const char *call, const char *prefix, int brush) {
  // A circle of even size, one of odd size and a flat ellipse; the angles every 30 degrees
  // (which puts rays on both axes) and, on the circle, every 45 degrees too.
  const struct {
    int l, t, r, b, step;
  } shapes[] = {{6, 6, 26, 26, 30}, {7, 7, 26, 26, 30}, {3, 9, 28, 22, 30}, {6, 6, 26, 26, 45}};
  for (const auto &s : shapes) {
    int cx = (s.l + s.r) / 2, cy = (s.t + s.b) / 2;
    for (int start = 0; start < 360; start += s.step) {
      for (int end = 0; end < 360; end += s.step) {
        if (s.step == 45 && start % 90 == 0 && end % 90 == 0) continue;  // already above
        int xs, ys, xe, ye;
        radial(start, cx, cy, &xs, &ys);
        radial(end, cx, cy, &xe, &ye);
        out.push_back({fmt("%s_%dx%d_%d_%d", prefix, s.r - s.l, s.b - s.t, start, end),
                       fmt("%s%s%s(%d,%d,%d,%d,%d,%d,%d,%d)", canvas_32x32, brush ? blue_brush : "",
                           call, s.l, s.t, s.r, s.b, xs, ys, xe, ye),
                       0});
      }
    }
  }
  // Small boxes, where the ends of the arc are most of it, and radial points on the box.
  for (int w : {1, 2, 3, 4, 5}) {
    for (int h : {1, 2, 3, 5}) {
      for (int q = 0; q < 4; q++) {
        int xs, ys, xe, ye;
        radial(q * 90, 10, 10, &xs, &ys);
        radial(q * 90 + 90, 10, 10, &xe, &ye);
        out.push_back(
            {fmt("%s_small_%dx%d_q%d", prefix, w, h, q),
             fmt("%s%s%s(%d,%d,%d,%d,%d,%d,%d,%d)", canvas_32x32, brush ? blue_brush : "", call,
                 10 - w / 2, 10 - h / 2, 10 - w / 2 + w, 10 - h / 2 + h, xs, ys, xe, ye),
             0});
      }
    }
  }
  // Radial points close to the centre, and at the centre itself.
  const int points[][4] = {{16, 16, 16, 16}, {17, 16, 16, 15}, {16, 16, 20, 10}, {20, 16, 16, 20}};
  for (const auto &p : points) {
    out.push_back({fmt("%s_near_%d_%d_%d_%d", prefix, p[0], p[1], p[2], p[3]),
                   fmt("%s%s%s(6,6,26,26,%d,%d,%d,%d)", canvas_32x32, brush ? blue_brush : "", call,
                       p[0], p[1], p[2], p[3]),
                   0});
  }
  // Rays that run exactly through outline pixels: radial points one or two pixels from the
  // centre, every pair of eight directions, on boxes odd and even each way, round and flat.
  const int dirs[8][2] = {{1, 0}, {2, -1}, {1, -1}, {0, -1}, {-1, -2}, {-1, 1}, {0, 2}, {2, 1}};
  const int tie_boxes[][4] = {{8, 8, 17, 17}, {8, 8, 18, 18},  {8, 8, 17, 18},
                              {8, 8, 18, 17}, {4, 12, 19, 18}, {12, 3, 18, 18}};
  for (const auto &t : tie_boxes) {
    int cx = (t[0] + t[2]) / 2, cy = (t[1] + t[3]) / 2;
    for (int i = 0; i < 8; i++) {
      for (int k = 0; k < 8; k++) {
        out.push_back({fmt("%s_tie_%dx%d_%d_%d", prefix, t[2] - t[0], t[3] - t[1], i, k),
                       fmt("%s%s%s(%d,%d,%d,%d,%d,%d,%d,%d)", canvas_32x32, brush ? blue_brush : "",
                           call, t[0], t[1], t[2], t[3], cx + dirs[i][0], cy + dirs[i][1],
                           cx + dirs[k][0], cy + dirs[k][1]),
                       0});
      }
    }
  }
  random_arcs(out, call, prefix, brush);
}

std::string point_list(const std::vector<std::pair<int, int>> &pts) {
  std::string s = "[";
  for (size_t i = 0; i < pts.size(); i++)
    s += fmt("%s(%d,%d)", i ? "," : "", pts[i].first, pts[i].second);
  return s + "]";
}

void polygons(std::vector<GeneratedCase> &out) {
  const struct {
    const char *name;
    std::vector<std::pair<int, int>> pts;
  } fixed[] = {
      {"one_point", {{10, 10}}},
      {"two_points", {{3, 4}, {20, 11}}},
      {"collinear_three", {{2, 2}, {10, 10}, {20, 20}}},
      {"collinear_back", {{2, 2}, {20, 20}, {10, 10}}},
      {"square_collinear_side", {{4, 4}, {12, 4}, {20, 4}, {20, 20}, {4, 20}}},
      {"bowtie", {{4, 4}, {24, 20}, {24, 4}, {4, 20}}},
      {"bowtie_tall", {{4, 3}, {20, 28}, {4, 28}, {20, 3}}},
      {"star", {{16, 2}, {24, 28}, {3, 11}, {29, 11}, {8, 28}}},
      {"spike_back", {{4, 16}, {28, 16}, {10, 16}, {10, 4}}},
      {"double_square", {{4, 4}, {20, 4}, {20, 20}, {4, 20}, {4, 4}, {20, 4}, {20, 20}, {4, 20}}},
      {"horizontal_only", {{3, 9}, {28, 9}, {15, 9}}},
      {"vertical_only", {{9, 3}, {9, 28}, {9, 15}}},
      {"thin_triangle", {{2, 2}, {29, 3}, {2, 4}}},
      {"steep_triangle", {{5, 1}, {7, 30}, {6, 1}}},
      {"repeated_vertex", {{5, 5}, {5, 5}, {20, 8}, {20, 8}, {9, 22}}},
      {"concave_notch", {{3, 3}, {28, 3}, {28, 28}, {16, 10}, {3, 28}}},
      {"overlap_loops", {{4, 4}, {22, 4}, {22, 22}, {10, 10}, {28, 10}, {28, 28}, {4, 28}}},
      {"off_canvas", {{-10, 5}, {40, 12}, {10, 45}}},
      {"around_canvas", {{-5, -5}, {40, -5}, {40, 40}, {-5, 40}}},
      {"unit_square", {{10, 10}, {11, 10}, {11, 11}, {10, 11}}},
      {"diamond", {{16, 4}, {28, 16}, {16, 28}, {4, 16}}},
      {"diamond_odd", {{15, 4}, {26, 15}, {15, 26}, {4, 15}}},
      {"tri_right", {{4, 4}, {28, 4}, {4, 28}}},
      {"tri_left", {{28, 4}, {28, 28}, {4, 28}}},
  };
  for (const auto &f : fixed) {
    for (int brush = 0; brush < 2; brush++) {
      out.push_back({fmt("polygon_%s%s", f.name, brush ? "_brush" : ""),
                     fmt("%s%sPolygon(%s,%d)", canvas_32x32, brush ? blue_brush : "",
                         point_list(f.pts).c_str(), static_cast<int>(f.pts.size())),
                     0});
    }
  }
  // Random ones from a fixed sequence: 3 to 7 points, some past the edges.
  unsigned seed = 12345;
  auto next = [&](int n) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) % static_cast<unsigned>(n));
  };
  for (int k = 0; k < 60; k++) {
    int n = 3 + next(5);
    std::vector<std::pair<int, int>> pts;
    for (int i = 0; i < n; i++) pts.push_back({next(40) - 4, next(40) - 4});
    out.push_back({fmt("polygon_random%d", k),
                   fmt("%s%sPolygon(%s,%d)", canvas_32x32, blue_brush, point_list(pts).c_str(), n),
                   0});
  }
}

void lines(std::vector<GeneratedCase> &out) {
  // From the centre to every point of a square ring: every direction in steps of one pixel.
  for (int r : {3, 11}) {
    for (int i = -r; i < r; i++) {
      const int ends[4][2] = {{i, -r}, {r, i}, {-i, r}, {-r, -i}};
      for (const auto &e : ends) {
        out.push_back(
            {fmt("line_r%d_%s_%s", r, num(e[0]).c_str(), num(e[1]).c_str()),
             fmt("%sMoveToEx(16,16,NULL); LineTo(%d,%d)", canvas_32x32, 16 + e[0], 16 + e[1]), 0});
      }
    }
  }
  // Lines that leave the canvas, enter it, or pass it by, each both ways.
  const int clipped[][4] = {
      {16, 16, -20, 5}, {16, 16, 50, 23},  {16, 16, 9, -40}, {16, 16, 21, 70}, {-10, -3, 45, 37},
      {-7, 40, 40, -9}, {-20, 10, -1, 30}, {33, 0, 50, 31},  {-5, 36, 36, 36}, {-5, 31, 36, 31},
      {0, -5, 0, 40},   {31, -5, 31, 40},  {-3, -1, 33, 34}, {5, -30, 26, 62}};
  for (const auto &c : clipped) {
    for (int back = 0; back < 2; back++) {
      int x0 = back ? c[2] : c[0], y0 = back ? c[3] : c[1], x1 = back ? c[0] : c[2],
          y1 = back ? c[1] : c[3];
      out.push_back({fmt("line_clip_%s_%s_%s_%s", num(x0).c_str(), num(y0).c_str(), num(x1).c_str(),
                         num(y1).c_str()),
                     fmt("%sMoveToEx(%d,%d,NULL); LineTo(%d,%d)", canvas_32x32, x0, y0, x1, y1),
                     0});
    }
  }
  out.push_back({"line_zero", fmt("%sMoveToEx(7,7,NULL); LineTo(7,7)", canvas_32x32), 0});
  out.push_back({"line_polyline",
                 fmt("%sMoveToEx(3,3,NULL); LineTo(20,7); LineTo(9,25); LineTo(3,3); LineTo(28,28)",
                     canvas_32x32),
                 0});
}

const char *const pat_rops[] = {"BLACKNESS", "WHITENESS", "PATCOPY", "DSTINVERT"};

// A destination that is not one colour, so that the operations that read it show.
const char ground[] =
    "PatBlt(0,0,32,32,PATCOPY) with brush RGB(40,200,90); "
    "PatBlt(0,0,16,32,PATCOPY) with brush RGB(230,20,120); ";

void patblts(std::vector<GeneratedCase> &out) {
  const int places[][2] = {{8, 9}, {0, 0}, {29, 30}, {-2, 3}};
  const int extents[] = {-5, -1, 0, 1, 2, 5};
  for (const char *rop : pat_rops) {
    for (const auto &p : places) {
      for (int w : extents) {
        for (int h : extents) {
          out.push_back({fmt("patblt_%s_%s_%s_%s_%s", rop, num(p[0]).c_str(), num(p[1]).c_str(),
                             num(w).c_str(), num(h).c_str()),
                         fmt("%s%s%sPatBlt(%d,%d,%d,%d,%s)", canvas_32x32, blue_brush, ground, p[0],
                             p[1], w, h, rop),
                         0});
        }
      }
    }
  }
  out.push_back(
      {"patblt_null_brush_patcopy", fmt("%s%sPatBlt(3,3,10,10,PATCOPY)", canvas_32x32, ground), 0});
  out.push_back({"patblt_whole_dstinvert",
                 fmt("%s%sPatBlt(-4,-4,40,40,DSTINVERT)", canvas_32x32, ground), 0});
}

void bitblts(std::vector<GeneratedCase> &out) {
  // A 6x5 source, every pixel its own colour.
  std::string source = "source S 6x5 (";
  for (int y = 0; y < 5; y++) {
    for (int x = 0; x < 6; x++) {
      unsigned v = (0x30u + 0x25u * x) << 16 | (0x20u + 0x31u * y) << 8 | ((x * 7 + y * 13) & 0xFF);
      source += fmt("%s%06X", x || y ? "|" : "", v);
    }
  }
  source += "); ";
  const char *const rops[] = {"SRCCOPY",   "SRCAND",    "SRCPAINT", "SRCINVERT",
                              "BLACKNESS", "WHITENESS", "PATCOPY",  "DSTINVERT"};
  const int blits[][6] = {
      // x, y, w, h, source x, source y
      {14, 10, 6, 5, 0, 0},  {14, 10, 4, 3, 1, 1},  {14, 10, 6, 5, -2, -1}, {14, 10, 6, 5, 3, 2},
      {14, 10, 10, 9, 0, 0}, {-2, -3, 6, 5, 0, 0},  {28, 29, 6, 5, 0, 0},   {14, 10, -4, -3, 4, 3},
      {14, 10, -4, 3, 4, 0}, {14, 10, 4, -3, 0, 3}, {14, 10, 0, 5, 0, 0},   {14, 10, 6, 0, 0, 0},
      {14, 10, 1, 1, 5, 4},  {14, 10, 6, 5, 6, 0},  {14, 10, 6, 5, -6, 0},  {30, 10, 6, 5, -3, 1},
  };
  for (const char *rop : rops) {
    for (const auto &b : blits) {
      out.push_back(
          {fmt("bitblt_%s_%s_%s_%s_%s_%s_%s", rop, num(b[0]).c_str(), num(b[1]).c_str(),
               num(b[2]).c_str(), num(b[3]).c_str(), num(b[4]).c_str(), num(b[5]).c_str()),
           fmt("%s%s%s%sBitBlt(%d,%d,%d,%d,S,%d,%d,%s)", canvas_32x32, blue_brush, ground,
               source.c_str(), b[0], b[1], b[2], b[3], b[4], b[5], rop),
           0});
    }
  }
}

void setpixels(std::vector<GeneratedCase> &out) {
  const int places[] = {-1, 0, 1, 30, 31, 32};
  for (int x : places) {
    for (int y : places) {
      out.push_back({fmt("setpixel_%s_%s", num(x).c_str(), num(y).c_str()),
                     fmt("%sSetPixel(%d,%d,RGB(255,128,3))", canvas_32x32, x, y), 0});
    }
  }
  out.push_back({"setpixel_over",
                 fmt("%sSetPixel(4,4,RGB(1,2,3)); SetPixel(4,4,RGB(9,8,7))", canvas_32x32), 0});
}

void texts(std::vector<GeneratedCase> &out) {
  const struct {
    const char *name, *bytes;
    int count;
  } strings[] = {
      {"ascii_A", "41", 1},
      {"ascii_AB12", "41 42 31 32", 4},
      {"ascii_space_tilde", "20 7E 21", 3},
      {"halfwidth_kana", "B1 B2 B3", 3},
      {"halfwidth_marks", "A1 A2 DE DF", 4},
      {"hiragana_a", "82 A0", 2},
      {"katakana_a", "83 41", 2},
      {"kanji_first", "88 9F", 2},
      {"kanji_pair", "8E 9F 90 94", 4},
      {"fullwidth_A", "82 60", 2},
      {"ideographic_space", "81 40", 2},
      {"kanji_E0", "E0 40", 2},
      {"mixed", "41 B1 82 A0 31 88 9F", 7},
      {"lone_lead_alone", "82", 1},
      {"lone_lead_after_ascii", "41 42 88", 3},
      {"cut_double_byte", "88 9F 88 9F", 3},
      {"empty", "41", 0},
      // Bytes that are no character: a lead byte takes any byte after it but a NUL, and what
      // it starts draws the default character; single bytes without one, control characters
      // and the user-defined area draw the font's missing-glyph sign.
      {"lone_lead_E0", "E0", 1},
      {"lone_lead_FC_after_ascii", "41 FC", 2},
      {"lead_before_space", "88 20", 2},
      {"lead_before_nul", "88 00 41", 3},
      {"lead_before_7F", "81 7F 41", 3},
      {"lead_before_FD", "81 FD 41", 3},
      {"lead_before_lead", "88 88 41", 3},
      {"unassigned_pairs", "85 40 81 AD 87 9D EB 40", 8},
      {"no_character_singles", "80 A0 FD FE FF", 5},
      {"control_characters", "09 0A 0D 1B 7F", 5},
      {"nul_inside", "41 00 42", 3},
      {"user_defined_area", "F0 40 F9 FC", 4},
      {"nec_and_ibm_extensions", "87 90 ED 40 FA 40 FC 4B", 8},
      {"halfwidth_ends", "A1 DF", 2},
      {"backslash_tilde", "5C 7E", 2},
      {"broken_mix", "41 85 40 80 0A 88 9F 88", 8},
  };
  for (const auto &s : strings) {
    out.push_back({fmt("text_%s", s.name), fmt("TextOutA(0,0,bytes %s,%d)", s.bytes, s.count), 1});
  }
}

}  // namespace

std::vector<GeneratedCase> generated_cases() {
  std::vector<GeneratedCase> out;
  boxes(out, "Rectangle", "rect");
  boxes(out, "Ellipse", "ellipse");
  ellipse_sizes(out);
  arcs(out, "Arc", "arc", 0);
  arcs(out, "Pie", "pie", 1);
  polygons(out);
  lines(out);
  patblts(out);
  bitblts(out);
  setpixels(out);
  texts(out);
  return out;
}
