// What the drawing offers the window runtime and its own tests beyond the public header: the
// current colour and the named-colour table, the workers that draw on a given device context,
// the arc's box and radial points, and the release of the pixmap bitmaps.
//
// The canvas the drawing reads (its buffers, the window's device context and the font record)
// is kept here too (canvas.h); the runtime sets it up.
#pragma once

#include <windows.h>

#include "pictora.h"

// ---- colours ----
// The colour everything is drawn in, 0x00BBGGRR. 0 until the first set_canvas_size makes it
// white.
extern COLORREF current_color;

// One row of the named-colour table; the spare field keeps the row's layout and is never read.
struct ColorEntry {
  short r, g, b, spare;
  const char *name;  // lower case, one word; null in the terminating row
};
// 77 named rows followed by one row whose name is null.
extern const ColorEntry color_table[];
// The number of named rows that set_color_name searches; 0 until count_colors has run.
extern int color_count;
// Counts the rows of color_table up to the one without a name and stores the number in
// color_count. The start-up runs it once, before the application's main.
void count_colors(void);

// ---- primitives on one device context (the workers of draw_... and buffer_...) ----
int dc_point(HDC dc, int x, int y);
int dc_line(HDC dc, int x1, int y1, int x2, int y2);
int dc_rect(HDC dc, int x1, int y1, int x2, int y2);
int dc_fill_rect(HDC dc, int x1, int y1, int x2, int y2);
int dc_circle(HDC dc, int x, int y, int r);
int dc_fill_circle(HDC dc, int x, int y, int r);
int dc_arc(HDC dc, int x, int y, int rx, int ry, int start, int end);
int dc_fill_arc(HDC dc, int x, int y, int rx, int ry, int start, int end);
int dc_fill_polygon(HDC dc, int count, const CanvasPoint *points);
int dc_text(HDC dc, int x, int y, const char *text);

// The box and the two radial points that Arc and Pie take for the arc of the ellipse of centre
// (x, y) and radii rx, ry from angle start to angle end (whole degrees, counter-clockwise on the
// screen). The radial points lie 1000 pixels from the centre in the direction of each angle.
// A value past the int range is kept at its end, and in_range is then 0: the shape lies far
// beyond the 27 bits of device space in which Windows draws, so the workers draw nothing.
struct ArcGeometry {
  int left, top, right, bottom;
  int xs, ys, xe, ye;
  int in_range;  // 1 when every value is the true one
};
ArcGeometry arc_geometry(int x, int y, int rx, int ry, int start, int end);

// ---- pixmaps ----
void dc_pixmap(HDC dc, int x, int y, Pixmap pixmap);
// load_pixmap over an array of `line_count` lines: every line the image asks for beyond the
// array reads as an empty line (a skipped colour line, a row of transparent pixels), so any
// array of any content can be given. load_pixmap is this with no bound on the array.
Pixmap load_pixmap_lines(const char *const *lines, int line_count);
// The bitmaps of every pixmap loaded, image before mask, and how many there are.
const int pixmap_handle_limit = 512;
extern HBITMAP pixmap_handles[pixmap_handle_limit];
extern int pixmap_handle_count;
// Deletes every listed bitmap, in the order of the list, and empties the list. The main
// window's destruction calls it; no pixmap loaded before may be drawn afterwards. Returns 0.
int free_pixmaps(void);
