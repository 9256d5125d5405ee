// Pixmaps: images with transparent pixels read from the in-memory lines of an XPM 3 image,
// kept as a colour image and a mask, and drawn by ANDing the mask in and ORing the image over
// it. Every bitmap made here stays listed until free_pixmaps.
#include <limits.h>
#include <stdio.h>
#include <string.h>

#include <windows.h>

#include "canvas.h"
#include "draw_internal.h"

HBITMAP pixmap_handles[pixmap_handle_limit];
int pixmap_handle_count;

namespace {

const int transparent = -1;  // a colour-table entry for "None"
// The longest side a pixmap may have: a screen's worth and more, while the load (two pixels set
// per pixel) and the two bitmaps (4 bytes a pixel each, 128 MB at 4096 x 4096) stay bounded.
const int largest_side = 4096;
const COLORREF mask_transparent = 0xFFFFFF, mask_opaque = 0;

// Every load starts from this table: a character without a colour line is opaque black.
const int color_template[256] = {};

// Reads one colour line into the table: "c x #hex" gives the character c the colour 0xRRGGBB,
// "c x None" makes it transparent; any other line leaves the table as it is. The word is read
// with a width that fits its area.
void read_color_line(const char *line, int *table) {
  char character, context;
  unsigned int hex;
  if (sscanf(line, "%c %c #%x", &character, &context, &hex) == 3) {
    table[static_cast<unsigned char>(character)] =
        static_cast<int>(hex);  // eight f digits read as -1: transparent
    return;
  }
  char word[256];
  if (sscanf(line, "%c %c %255s", &character, &context, word) == 3 && strcmp(word, "None") == 0)
    table[static_cast<unsigned char>(character)] = transparent;
}

}  // namespace

Pixmap load_pixmap_lines(const char *const *lines, int line_count) {
  Pixmap pixmap = {0, 0, nullptr, nullptr};
  // Lines past the array read as empty, and so does every line from the first null pointer
  // on: an array may end early with one. Lines are asked for in order, so the first null
  // found is the end.
  long long end = line_count;
  auto line = [&](long long i) -> const char * {
    if (i >= end) return "";
    if (!lines[i]) {
      end = i;
      return "";
    }
    return lines[i];
  };
  int table[256];
  memcpy(table, color_template, sizeof table);

  int width, height, colors, chars_per_pixel;
  if (line_count < 1 || !lines[0] ||
      sscanf(lines[0], "%d %d %d %d", &width, &height, &colors, &chars_per_pixel) < 4)
    return pixmap;  // height 0: nothing made
  pixmap.width = width;
  if (width > largest_side || height > largest_side) return pixmap;  // too large: height 0
  if (pixmap_handle_count + 2 > pixmap_handle_limit) return pixmap;  // the list is full
  pixmap.height = height;

  HBITMAP image = CreateCompatibleBitmap(window_dc, width, height);
  pixmap_handles[pixmap_handle_count++] = image;
  HBITMAP mask = CreateCompatibleBitmap(window_dc, width, height);
  pixmap_handles[pixmap_handle_count++] = mask;
  pixmap.image = image;
  pixmap.mask = mask;

  for (long long i = 1; i <= colors && i < end; i++) read_color_line(line(i), table);
  // Without both bitmaps there is nothing to fill, and the pixmap draws nothing.
  if (!image || !mask) return pixmap;

  HDC image_dc = CreateCompatibleDC(window_dc);
  HDC mask_dc = CreateCompatibleDC(window_dc);
  HGDIOBJ kept_image = SelectObject(image_dc, image);
  HGDIOBJ kept_mask = SelectObject(mask_dc, mask);
  // Rows follow the colour lines; a header with a negative count has its rows right after it.
  long long first_row = 1 + (colors > 0 ? colors : 0);
  for (int y = 0; y < height; y++) {
    const char *row = line(first_row + y);
    // A row ends at its NUL even when it is shorter than the width: the pixels past the end
    // are transparent and nothing past the string is read.
    int x = 0;
    for (; x < width && row[x]; x++) {
      int v = table[static_cast<unsigned char>(row[x])];
      if (v == transparent) {
        SetPixel(image_dc, x, y, 0);
        SetPixel(mask_dc, x, y, mask_transparent);
      } else {
        // 0xRRGGBB to 0x00BBGGRR, the bits above the low 24 dropped.
        SetPixel(image_dc, x, y, ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF));
        SetPixel(mask_dc, x, y, mask_opaque);
      }
    }
    for (; x < width; x++) {
      SetPixel(image_dc, x, y, 0);
      SetPixel(mask_dc, x, y, mask_transparent);
    }
  }
  // The bitmaps are released from the contexts before these go, so they stay usable.
  SelectObject(image_dc, kept_image);
  SelectObject(mask_dc, kept_mask);
  DeleteDC(image_dc);
  DeleteDC(mask_dc);
  return pixmap;
}

Pixmap load_pixmap(const char *const *lines) { return load_pixmap_lines(lines, INT_MAX); }

void dc_pixmap(HDC dc, int x, int y, Pixmap pixmap) {
  // A pixmap whose bitmaps could not be made has nothing to draw.
  if (!pixmap.image || !pixmap.mask) return;
  HDC image_dc = CreateCompatibleDC(dc);
  HDC mask_dc = CreateCompatibleDC(dc);
  HGDIOBJ kept_image = SelectObject(image_dc, static_cast<HBITMAP>(pixmap.image));
  HGDIOBJ kept_mask = SelectObject(mask_dc, static_cast<HBITMAP>(pixmap.mask));
  // The mask blackens the opaque pixels and leaves the transparent ones; the image, black
  // where transparent, is then ORed over the black holes.
  BitBlt(dc, x, y, pixmap.width, pixmap.height, mask_dc, 0, 0, SRCAND);
  BitBlt(dc, x, y, pixmap.width, pixmap.height, image_dc, 0, 0, SRCPAINT);
  SelectObject(image_dc, kept_image);
  SelectObject(mask_dc, kept_mask);
  DeleteDC(image_dc);
  DeleteDC(mask_dc);
}

void draw_pixmap(int x, int y, Pixmap pixmap) {
  dc_pixmap(window_dc, x, y, pixmap);
  dc_pixmap(canvas.buffer_dc[canvas.shown_index], x, y, pixmap);
}

void buffer_pixmap(int x, int y, Pixmap pixmap) {
  dc_pixmap(canvas.buffer_dc[canvas.drawing_index], x, y, pixmap);
}

int free_pixmaps(void) {
  for (int i = 0; i < pixmap_handle_count; i++) DeleteObject(pixmap_handles[i]);
  pixmap_handle_count = 0;
  return 0;
}
