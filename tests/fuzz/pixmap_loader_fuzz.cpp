// The pixmap loader over arbitrary lines (the input cut at its line ends): a load either fails
// (height 0) or makes an image of the header's size in which every pixel is opaque (mask black)
// or transparent (mask white, image black), and every pixel past the end of its row's text is
// transparent; freeing the pixmaps always succeeds. A line that is a single NUL byte is given as a
// null pointer, which ends the array: every row from it on is transparent. A side above 4096
// pixels fails the load with nothing listed. Runs on the headless backend.
//
// Images that load are kept to 64 K pixels so that a bounded run stays quick.
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "draw_internal.h"
#include "fuzz_check.h"
#include "pictora.h"
#include "win32_headless.h"

// The entry WinMain calls; the harness drives the runtime itself afterwards.
int pictora_main(int, char **) { return 0; }

namespace {

const COLORREF white = 0xFFFFFF, black = 0;

void start_runtime_once() {
  static int started;
  if (started) return;
  started = 1;
  FUZZ_CHECK(headless_select() == 0);
  WinMain(GetModuleHandleA(nullptr), nullptr, nullptr, SW_SHOW);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  start_runtime_once();
  std::vector<std::string> texts;
  std::string all(reinterpret_cast<const char *>(data), size);
  size_t start = 0;
  while (start < all.size() && texts.size() < 4096) {
    size_t end = all.find('\n', start);
    if (end == std::string::npos) end = all.size();
    texts.push_back(all.substr(start, end - start));
    start = end + 1;
  }
  const int largest_side = 4096;
  int width = 0, height = 0, colors = 0, per_pixel = 0;
  int header = !texts.empty() && texts[0] != std::string(1, '\0') &&
               sscanf(texts[0].c_str(), "%d %d %d %d", &width, &height, &colors, &per_pixel) == 4;
  if (header && static_cast<long long>(width) * height > 65536 && width > 0 && height > 0 &&
      width <= largest_side && height <= largest_side)
    return 0;
  std::vector<const char *> lines;
  size_t end = texts.size();  // the first null line
  for (const std::string &t : texts) {
    int null_line = t.size() == 1 && t[0] == '\0';
    if (null_line && end == texts.size()) end = lines.size();
    lines.push_back(null_line ? nullptr : t.c_str());  // each ends at its first NUL
  }

  Pixmap p = load_pixmap_lines(lines.data(), static_cast<int>(lines.size()));
  if (header && (width > largest_side || height > largest_side))
    FUZZ_CHECK(p.height == 0 && pixmap_handle_count == 0);
  if (p.height != 0) {
    FUZZ_CHECK(p.width == width && p.height == height);
    long long first_row = 1 + (colors > 0 ? colors : 0);
    for (int y = 0; y < p.height && p.width > 0; y++) {
      size_t length =
          first_row + y < static_cast<long long>(end) ? strlen(lines[first_row + y]) : 0;
      for (int x = 0; x < p.width; x++) {
        COLORREF mask = headless_bitmap_pixel(static_cast<HBITMAP>(p.mask), x, y);
        COLORREF image = headless_bitmap_pixel(static_cast<HBITMAP>(p.image), x, y);
        FUZZ_CHECK(mask == white || mask == black);
        if (mask == white) FUZZ_CHECK(image == black);
        if (static_cast<size_t>(x) >= length) FUZZ_CHECK(mask == white);
      }
    }
    buffer_pixmap(3, 3, p);
  }
  FUZZ_CHECK(free_pixmaps() == 0);
  FUZZ_CHECK(pixmap_handle_count == 0);
  return 0;
}
