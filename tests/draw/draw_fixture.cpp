// The drawing tests' canvas: the runtime is started once, the canvas renewed per test.
#include "draw_fixture.h"

#include <ostream>

#include "test_platform.h"

// The application entry WinMain calls: the tests drive the runtime themselves afterwards.
int pictora_main(int, char **) { return 0; }

namespace {

class RuntimeEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    ASSERT_EQ(test_platform_start(), 0);
    WinMain(GetModuleHandleA(nullptr), nullptr, nullptr, SW_SHOW);
    ASSERT_NE(main_window, nullptr);
  }
};
::testing::Environment *const runtime_environment =
    ::testing::AddGlobalTestEnvironment(new RuntimeEnvironment);

}  // namespace

void PrintTo(const Lit &p, std::ostream *os) {
  char text[40];
  snprintf(text, sizeof text, "(%d, %d) %06X", p.x, p.y, (unsigned)p.color);
  *os << text;
}

std::vector<Lit> lit_pixels(HDC dc) {
  std::vector<Lit> lit;
  for (int y = 0; y < canvas.height; y++)
    for (int x = 0; x < canvas.width; x++) {
      COLORREF c = GetPixel(dc, x, y);
      if (c != 0) lit.push_back({x, y, c});
    }
  return lit;
}

std::vector<Lit> lit_at(std::initializer_list<POINT> points, COLORREF color) {
  std::vector<Lit> lit;
  for (POINT p : points) lit.push_back({p.x, p.y, color});
  std::sort(lit.begin(), lit.end());
  return lit;
}

HDC drawing_buffer() { return canvas.buffer_dc[canvas.drawing_index]; }
HDC shown_buffer() { return canvas.buffer_dc[canvas.shown_index]; }

void CanvasTest::SetUp() { set_canvas_size(200, 400); }
