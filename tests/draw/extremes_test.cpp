// The primitives called with coordinates, radii, angles and counts at the ends of the int range.
// Built with UndefinedBehaviorSanitizer (halt_on_error), a signed overflow on the way to GDI
// ends the test. Each call returns 0 and leaves the device context as it was: an ordinary fill
// after it lights its pixels in the current colour, and nothing else. Each shape reaches past
// the 27 bits of device space, which the subset's GDI refuses as Windows does, so there nothing
// is drawn; Wine's GDI clips such shapes instead, so a Windows build leaves that to the system
// (but a box that lies past the int range is never handed to it: Wine's Pie crashed on one).
#include <limits.h>

#include <functional>
#include <vector>

#include "draw_fixture.h"

namespace {

const int lo = INT_MIN, hi = INT_MAX;

struct ExtremeCall {
  const char *what;
  std::function<int(void)> call;
};

// A vertex list for the polygon cases.
const CanvasPoint far_points[] = {{lo, lo}, {hi, lo}, {hi, hi}, {lo, hi}};

const ExtremeCall extreme_calls[] = {
    {"point at the top corner", [] { return buffer_point(hi, hi); }},
    {"point at the bottom corner", [] { return buffer_point(lo, lo); }},
    {"line across the whole range", [] { return buffer_line(lo, lo, hi, hi); }},
    {"line to the far end", [] { return buffer_line(0, 0, hi, 0); }},
    {"rectangle to the far corner", [] { return buffer_rect(0, 0, hi, hi); }},
    {"rectangle of one far pixel", [] { return buffer_rect(hi, hi, hi, hi); }},
    {"rectangle backwards", [] { return buffer_rect(hi, hi, lo, lo); }},
    {"filled rectangle over the whole range", [] { return buffer_fill_rect(lo, lo, hi, hi); }},
    {"filled rectangle to the far corner", [] { return buffer_fill_rect(0, 0, hi, hi); }},
    {"filled rectangle ending at -1", [] { return buffer_fill_rect(lo, lo, -1, -1); }},
    {"circle of the largest radius", [] { return buffer_circle(0, 0, hi); }},
    {"circle of the least radius", [] { return buffer_circle(0, 0, lo); }},
    {"circle at the far corner", [] { return buffer_circle(hi, hi, hi); }},
    {"circle at the near corner", [] { return buffer_circle(lo, lo, hi); }},
    {"circle of radius -1", [] { return buffer_circle(hi, lo, -1); }},
    {"filled circle of the largest radius", [] { return buffer_fill_circle(100, 100, hi); }},
    {"filled circle of the least radius", [] { return buffer_fill_circle(lo, hi, lo); }},
    {"arc of the largest radii", [] { return buffer_arc(0, 0, hi, hi, 0, 90); }},
    {"arc of the least radii", [] { return buffer_arc(0, 0, lo, lo, 0, 90); }},
    {"arc at the far corner", [] { return buffer_arc(hi, hi, 10, 10, 0, 90); }},
    {"arc at the near corner", [] { return buffer_arc(lo, lo, 10, 10, 180, 270); }},
    {"pie of the largest radii", [] { return buffer_fill_arc(hi, lo, hi, hi, lo, hi); }},
    {"pie at the near corner", [] { return buffer_fill_arc(lo, lo, lo, lo, hi, lo); }},
    {"polygon of far vertices", [] { return buffer_fill_polygon(4, far_points); }},
    {"polygon of -1 vertices", [] { return buffer_fill_polygon(-1, far_points); }},
    {"polygon of the least count", [] { return buffer_fill_polygon(lo, far_points); }},
    {"polygon of no vertices", [] { return buffer_fill_polygon(0, nullptr); }},
    // The direct variants add the window's own context.
    {"direct filled rectangle over the whole range", [] { return draw_fill_rect(lo, lo, hi, hi); }},
    {"direct rectangle to the far corner", [] { return draw_rect(0, 0, hi, hi); }},
    {"direct circle of the least radius", [] { return draw_fill_circle(0, 0, lo); }},
    {"direct pie of the largest radii", [] { return draw_fill_arc(hi, hi, hi, hi, 0, 90); }},
};

void PrintTo(const ExtremeCall &c, std::ostream *os) { *os << c.what; }

class Extremes : public CanvasTest, public ::testing::WithParamInterface<ExtremeCall> {};

TEST_P(Extremes, DrawNothingAndLeaveTheContextAsItWas) {
  const ExtremeCall &c = GetParam();
  set_color(0, 255, 0);
  EXPECT_EQ(c.call(), 0) << c.what;
#ifndef _WIN32
  EXPECT_EQ(lit_pixels(drawing_buffer()), std::vector<Lit>{}) << c.what;
  EXPECT_EQ(lit_pixels(shown_buffer()), std::vector<Lit>{}) << c.what;
#endif
  PatBlt(drawing_buffer(), 0, 0, canvas.width, canvas.height, BLACKNESS);
  buffer_fill_rect(1, 1, 2, 2);
  EXPECT_EQ(lit_pixels(drawing_buffer()), lit_at({{1, 1}, {2, 1}, {1, 2}, {2, 2}}, 0x00FF00))
      << "after " << c.what;
}

INSTANTIATE_TEST_SUITE_P(AtTheEndsOfTheIntRange, Extremes, ::testing::ValuesIn(extreme_calls));

}  // namespace
