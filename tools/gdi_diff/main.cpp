// gdi-diff OUTPUT: draws every generated case (cases.cpp) on this platform's GDI, ours on Linux
// and the system's on Windows, and writes what each drew to OUTPUT in the reference files'
// format: the return values, the top-byte note and every non-black pixel; for text the extent
// and the box of lit pixels (glyph shapes depend on the font, sizes and boxes less so). Two
// platforms' files are then compared case by case (tests/tools/same_pixels.py), and a case
// copied from one of them is a reference case as it stands. Prints the number of cases.
#include <stdio.h>

#include <string>

#include "cases.h"
#include "reference_case.h"

namespace {

void write_drawn(FILE *f, const GeneratedCase &g, const DrawnCase &d) {
  fprintf(f, "# case %s: %s\n", g.name.c_str(), g.calls.c_str());
  std::string results;
  for (const auto &r : d.returned) {
    fprintf(f, "# result: %s returned %lld\n", r.first.c_str(), r.second);
  }
  if (g.is_text) {
    fprintf(f, "extent=%ld,%ld\n", static_cast<long>(d.extent.cx), static_cast<long>(d.extent.cy));
    int x0 = d.width, y0 = d.height, x1 = -1, y1 = -1;
    for (int y = 0; y < d.height; y++) {
      for (int x = 0; x < d.width; x++) {
        if (!(d.pixels[static_cast<size_t>(y) * d.width + x] & 0xFFFFFF)) continue;
        if (x < x0) x0 = x;
        if (x > x1) x1 = x;
        if (y < y0) y0 = y;
        if (y > y1) y1 = y;
      }
    }
    if (x1 < 0)
      fprintf(f, "bbox=none\n\n");
    else
      fprintf(f, "bbox=%d,%d,%d,%d\n\n", x0, y0, x1, y1);
    return;
  }
  int lit = 0, top = 0;
  unsigned top_value = 0;
  for (uint32_t p : d.pixels) {
    if (p & 0xFFFFFF) lit++;
    if (p >> 24) {
      if (!top) top_value = p >> 24;
      top++;
    }
  }
  if (top) fprintf(f, "# note: %d pixels have top (unused) byte %02X\n", top, top_value);
  fprintf(f, "# pixels: %d\n", lit);
  for (int y = 0; y < d.height; y++) {
    for (int x = 0; x < d.width; x++) {
      uint32_t p = d.pixels[static_cast<size_t>(y) * d.width + x] & 0xFFFFFF;
      if (p) fprintf(f, "%d,%d,%06X\n", x, y, static_cast<unsigned>(p));
    }
  }
  fprintf(f, "\n");
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: gdi-diff OUTPUT\n");
    return 2;
  }
  FILE *f = fopen(argv[1], "wb");  // LF line ends on every platform
  if (!f) {
    fprintf(stderr, "gdi-diff: cannot write %s\n", argv[1]);
    return 2;
  }
  fprintf(f, "# group diff: generated GDI cases, format described in README.md\n\n");
  int count = 0, failed = 0;
  for (const GeneratedCase &g : generated_cases()) {
    std::string text =
        "# case " + g.name + ": " + g.calls + "\n" + (g.is_text ? "extent=0,0\n" : "# pixels: 0\n");
    std::vector<ReferenceCase> parsed = parse_reference_text(text);
    DrawnCase drawn;
    std::string why;
    if (parsed.size() != 1 || !draw_reference_case(parsed[0], &drawn, &why)) {
      fprintf(stderr, "gdi-diff: %s cannot be drawn: %s\n", g.name.c_str(), why.c_str());
      failed++;
      continue;
    }
    write_drawn(f, g, drawn);
    count++;
  }
  if (fclose(f) != 0) {
    fprintf(stderr, "gdi-diff: cannot write %s\n", argv[1]);
    return 2;
  }
  printf("%d cases drawn\n", count);
  return failed ? 1 : 0;
}
