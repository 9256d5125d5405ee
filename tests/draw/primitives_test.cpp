// The primitives' pixels: the included corners and end pixels, the one-pixel rectangle, the
// boxes passed to the shape calls, the arc's radial points, the brush put back after a fill,
// and which device contexts the direct and the buffered variants reach.
#include <vector>

#include "draw_fixture.h"
#include "window.h"

namespace {

const COLORREF white = 0xFFFFFF, green = 0x00FF00, red = 0x0000FF, blue = 0xFF0000;

using Primitives = CanvasTest;

TEST_F(Primitives, OnePixelRectangleSetsThatPixel) {
  buffer_rect(10, 10, 10, 10);
  EXPECT_EQ(lit_pixels(drawing_buffer()), lit_at({{10, 10}}, white));
  set_canvas_size(200, 400);
  set_color(0, 255, 0);
  buffer_fill_rect(10, 10, 10, 10);
  EXPECT_EQ(lit_pixels(drawing_buffer()), lit_at({{10, 10}}, green));
}

TEST_F(Primitives, RectanglesIncludeBothCorners) {
  set_color(0, 255, 0);
  buffer_fill_rect(0, 0, 9, 9);
  std::vector<Lit> lit = lit_pixels(drawing_buffer());
  ASSERT_EQ(lit.size(), 100u);
  for (const Lit &p : lit) {
    EXPECT_LE(p.x, 9);
    EXPECT_LE(p.y, 9);
    EXPECT_EQ(p.color, green);  // edge and inside alike
  }

  set_canvas_size(200, 400);
  buffer_rect(5, 5, 8, 7);
  EXPECT_EQ(lit_pixels(drawing_buffer()),
            lit_at({{5, 5}, {6, 5}, {7, 5}, {8, 5}, {5, 6}, {8, 6}, {5, 7}, {6, 7}, {7, 7}, {8, 7}},
                   white));

  // A rectangle one pixel wide is a column of pixels.
  set_canvas_size(200, 400);
  buffer_fill_rect(3, 1, 3, 3);
  EXPECT_EQ(lit_pixels(drawing_buffer()), lit_at({{3, 1}, {3, 2}, {3, 3}}, white));
}

TEST_F(Primitives, LinesIncludeTheirLastPixel) {
  buffer_line(0, 0, 5, 0);
  EXPECT_EQ(lit_pixels(drawing_buffer()),
            lit_at({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}, white));

  set_canvas_size(200, 400);
  buffer_line(7, 7, 7, 7);
  EXPECT_EQ(lit_pixels(drawing_buffer()), lit_at({{7, 7}}, white));

  set_canvas_size(200, 400);
  buffer_line(4, 4, 0, 0);
  EXPECT_EQ(lit_pixels(drawing_buffer()), lit_at({{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}, white));

  set_canvas_size(200, 400);
  buffer_point(3, 9);
  EXPECT_EQ(lit_pixels(drawing_buffer()), lit_at({{3, 9}}, white));
}

// Draws a shape with the worker on the drawing buffer and with the GDI calls themselves on the
// shown buffer (pen and brush in the current colour): the pixels must be the same.
class SameAsGdi : public CanvasTest {
 protected:
  void expect_same(const char *what) {
    std::vector<Lit> drawn = lit_pixels(drawing_buffer());
    EXPECT_FALSE(drawn.empty()) << what;
    EXPECT_EQ(drawn, lit_pixels(shown_buffer())) << what;
  }
  // The GDI call on the shown buffer with a solid brush in the current colour.
  template <typename F>
  void filled(F call) {
    HDC dc = shown_buffer();
    HBRUSH brush = CreateSolidBrush(current_color);
    HGDIOBJ kept = SelectObject(dc, brush);
    call(dc);
    SelectObject(dc, kept);
    DeleteObject(brush);
  }
};

TEST_F(SameAsGdi, CircleBoxHasNoExtraPixelRectangleBoxHasOne) {
  buffer_circle(100, 100, 10);
  Ellipse(shown_buffer(), 90, 90, 110, 110);
  expect_same("circle");

  set_canvas_size(200, 400);
  set_color(255, 0, 0);
  buffer_fill_circle(50, 60, 7);
  filled([](HDC dc) { Ellipse(dc, 43, 53, 57, 67); });
  expect_same("filled circle");

  set_canvas_size(200, 400);
  buffer_rect(90, 90, 110, 110);
  Rectangle(shown_buffer(), 90, 90, 111, 111);
  expect_same("rectangle");
}

TEST_F(SameAsGdi, ArcAndPieTakeTheBoxAndRadialPoints) {
  const int x = 100, y = 100;
  buffer_arc(x, y, 50, 30, 0, 90);
  Arc(shown_buffer(), x - 50, y - 30, x + 50, y + 30, x + 1000, y, x, y - 1000);
  expect_same("arc 0..90");
  // The upper-right quarter of the ellipse, counter-clockwise from 0 to 90 degrees.
  for (const Lit &p : lit_pixels(drawing_buffer())) {
    EXPECT_GE(p.x, x);
    EXPECT_LE(p.y, y);
  }

  set_canvas_size(200, 400);
  set_color(0, 0, 255);
  buffer_fill_arc(x, y, 40, 25, 200, 340);
  ArcGeometry g = arc_geometry(x, y, 40, 25, 200, 340);
  filled([&](HDC dc) { Pie(dc, x - 40, y - 25, x + 40, y + 25, g.xs, g.ys, g.xe, g.ye); });
  expect_same("pie 200..340");
  // The wedge below the centre.
  for (const Lit &p : lit_pixels(drawing_buffer())) EXPECT_GE(p.y, y);
}

// Equal radial points make Arc draw the whole ellipse (GDI leaves out at most the pixel where
// it starts); a full turn gives the same radial points as no turn.
TEST_F(SameAsGdi, EqualAnglesAndAFullTurnDrawTheWholeEllipse) {
  buffer_arc(100, 100, 20, 20, 0, 360);
  Arc(shown_buffer(), 80, 80, 120, 120, 1100, 100, 1100, 100);
  expect_same("arc 0..360");

  struct Pair {
    int start, end, start2, end2;
  } pairs[] = {{0, 360, 0, 0}, {270, -90, 270, 270}, {90, 450, -270, 90}};
  for (const Pair &p : pairs) {
    set_canvas_size(200, 400);
    buffer_arc(100, 100, 20, 20, p.start, p.end);
    std::vector<Lit> first = lit_pixels(drawing_buffer());
    EXPECT_GT(first.size(), 100u) << p.start << ".." << p.end;
    set_canvas_size(200, 400);
    buffer_arc(100, 100, 20, 20, p.start2, p.end2);
    EXPECT_EQ(lit_pixels(drawing_buffer()), first) << p.start << ".." << p.end;
  }
}

TEST_F(SameAsGdi, PolygonFilledWithTheCurrentColour) {
  CanvasPoint star[] = {{32, 5}, {48, 58}, {5, 24}, {59, 24}, {16, 58}};
  POINT star_points[] = {{32, 5}, {48, 58}, {5, 24}, {59, 24}, {16, 58}};
  set_color(0, 255, 0);
  buffer_fill_polygon(5, star);
  filled([&](HDC dc) { Polygon(dc, star_points, 5); });
  expect_same("star");
}

TEST(ArcGeometry, RadialPointsTruncateTowardZeroWithTheSystemsPi) {
  struct Case {
    int angle, dx, dy;
  } cases[] = {
      {0, 1000, 0},    {45, 707, -707},   {60, 499, -866},  // cos 60 falls just below 0.5
      {90, 0, -1000},  {135, -707, -707},                   // truncated, not floored
      {180, -1000, 0}, {270, 0, 1000},    {-90, 0, 1000},  {360, 1000, 0}, {405, 707, -707},
  };
  for (const Case &c : cases) {
    ArcGeometry g = arc_geometry(300, 200, 50, 30, c.angle, 0);
    EXPECT_EQ(g.xs - 300, c.dx) << c.angle;
    EXPECT_EQ(g.ys - 200, c.dy) << c.angle;
    ArcGeometry h = arc_geometry(300, 200, 50, 30, 0, c.angle);
    EXPECT_EQ(h.xe - 300, c.dx) << c.angle;
    EXPECT_EQ(h.ye - 200, c.dy) << c.angle;
  }
  ArcGeometry g = arc_geometry(300, 200, 50, 30, 0, 90);
  EXPECT_EQ(g.left, 250);
  EXPECT_EQ(g.top, 170);
  EXPECT_EQ(g.right, 350);  // no + 1, unlike the rectangles
  EXPECT_EQ(g.bottom, 230);
}

TEST_F(Primitives, PolygonOfFewerThanTwoPointsDrawsNothing) {
  CanvasPoint one[] = {{10, 10}};
  EXPECT_EQ(buffer_fill_polygon(1, one), 0);
  EXPECT_EQ(buffer_fill_polygon(0, one), 0);
  EXPECT_TRUE(lit_pixels(drawing_buffer()).empty());
}

TEST_F(Primitives, FilledShapesPutTheNullBrushBack) {
  CanvasPoint triangle[] = {{10, 10}, {30, 10}, {20, 30}};
  buffer_fill_rect(1, 1, 5, 5);
  buffer_fill_circle(50, 50, 5);
  buffer_fill_arc(80, 80, 5, 5, 0, 90);
  buffer_fill_polygon(3, triangle);
  draw_fill_rect(1, 1, 5, 5);
  HGDIOBJ null_brush = GetStockObject(NULL_BRUSH);
  for (HDC dc : {drawing_buffer(), shown_buffer(), window_dc}) {
    EXPECT_EQ(SelectObject(dc, null_brush), null_brush);
  }
  // And so an outline drawn afterwards is not filled.
  buffer_rect(100, 100, 110, 110);
  EXPECT_EQ(GetPixel(drawing_buffer(), 105, 105), 0u);
}

TEST_F(Primitives, EachShapeTakesTheColourSetBeforeIt) {
  set_color(255, 0, 0);
  buffer_line(0, 0, 9, 0);
  set_color(0, 0, 255);
  buffer_fill_rect(0, 2, 3, 4);
  set_color(0, 255, 0);
  buffer_circle(50, 50, 5);
  EXPECT_EQ(GetPixel(drawing_buffer(), 9, 0), red);
  EXPECT_EQ(GetPixel(drawing_buffer(), 0, 2), blue);  // edge
  EXPECT_EQ(GetPixel(drawing_buffer(), 1, 3), blue);  // inside
  EXPECT_EQ(GetPixel(drawing_buffer(), 45, 50), green);
}

// Direct drawing reaches the window and the shown buffer, buffered drawing the drawing buffer
// only; both find the buffers anew at each call.
TEST_F(Primitives, DirectAndBufferedVariantsReachTheirDeviceContexts) {
  struct Case {
    const char *name;
    void (*direct)();
    void (*buffered)();
    int x, y;  // a pixel the shape sets
  } cases[] = {
      {"point", [] { draw_point(20, 21); }, [] { buffer_point(20, 21); }, 20, 21},
      {"line", [] { draw_line(10, 10, 30, 10); }, [] { buffer_line(10, 10, 30, 10); }, 30, 10},
      {"rect", [] { draw_rect(10, 10, 20, 20); }, [] { buffer_rect(10, 10, 20, 20); }, 20, 20},
      {"fill_rect", [] { draw_fill_rect(10, 10, 20, 20); },
       [] { buffer_fill_rect(10, 10, 20, 20); }, 15, 15},
      {"circle", [] { draw_circle(50, 50, 10); }, [] { buffer_circle(50, 50, 10); }, 40, 50},
      {"fill_circle", [] { draw_fill_circle(50, 50, 10); }, [] { buffer_fill_circle(50, 50, 10); },
       50, 50},
      {"arc", [] { draw_arc(50, 50, 10, 10, 90, 270); },
       [] { buffer_arc(50, 50, 10, 10, 90, 270); }, 40, 50},
      {"fill_arc", [] { draw_fill_arc(50, 50, 10, 10, 90, 270); },
       [] { buffer_fill_arc(50, 50, 10, 10, 90, 270); }, 45, 50},
      {"fill_polygon",
       [] {
         static const CanvasPoint p[] = {{10, 10}, {30, 10}, {10, 30}};
         draw_fill_polygon(3, p);
       },
       [] {
         static const CanvasPoint p[] = {{10, 10}, {30, 10}, {10, 30}};
         buffer_fill_polygon(3, p);
       },
       15, 15},
  };
  for (const Case &c : cases) {
    set_canvas_size(200, 400);
    c.direct();
    EXPECT_EQ(GetPixel(window_dc, c.x, c.y), white) << c.name;
    EXPECT_EQ(GetPixel(shown_buffer(), c.x, c.y), white) << c.name;
    EXPECT_TRUE(lit_pixels(drawing_buffer()).empty()) << c.name;

    set_canvas_size(200, 400);
    c.buffered();
    EXPECT_EQ(GetPixel(drawing_buffer(), c.x, c.y), white) << c.name;
    EXPECT_TRUE(lit_pixels(shown_buffer()).empty()) << c.name;
    EXPECT_TRUE(lit_pixels(window_dc).empty()) << c.name;

    // After a flip the other buffer is the drawing one.
    flip_buffers();
    c.buffered();
    EXPECT_EQ(GetPixel(drawing_buffer(), c.x, c.y), white) << c.name;
    EXPECT_EQ(drawing_buffer(), canvas.buffer_dc[1]) << c.name;
  }
}

TEST_F(Primitives, DirectDrawingIsGoneAfterTheNextFlip) {
  draw_fill_rect(10, 10, 20, 20);
  ASSERT_EQ(GetPixel(window_dc, 15, 15), white);
  flip_buffers();
  UpdateWindow(main_window);  // the repaint the flip asked for
  EXPECT_TRUE(lit_pixels(window_dc).empty());
  EXPECT_TRUE(lit_pixels(shown_buffer()).empty());
  EXPECT_TRUE(lit_pixels(drawing_buffer()).empty());
}

}  // namespace
