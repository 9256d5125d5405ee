// One case of a GDI reference file, as read from the text (reference_parse.cpp), and its replay
// on our GDI (reference_replay.cpp).
#pragma once

#include <windows.h>

#include <stdint.h>

#include <map>
#include <string>
#include <vector>

// One argument of a call: an integer (a colour written RGB(r,g,b) becomes its COLORREF), a
// name (NULL, a raster operation, a source bitmap), a POINT list, or bytes (a quoted string or
// `bytes 8E 9F ...`).
struct CallArg {
  enum Kind { INT, NAME, POINTS, BYTES } kind;
  long long value;
  std::string text;  // NAME: the name; BYTES: the bytes
  std::vector<POINT> points;
};

struct Call {
  std::string name;
  std::vector<CallArg> args;
  int with_brush;  // "... with brush RGB(...)": a solid brush selected for this one call
  COLORREF brush;
};

// A source bitmap that later calls name: "source A 32x32 (x<16 FFFFFF, x>=16 000000)".
struct SourceBitmap {
  std::string name;
  int width, height;
  std::vector<uint32_t> pixels;  // 0x00RRGGBB, row by row
};

struct Step {
  int is_source;  // 1: define `source`; 0: make `call`
  Call call;
  SourceBitmap source;
};

// An expected return value or current position from a "# result:" line.
struct Expectation {
  std::string call;  // the call whose last return value is meant; empty for the position
  long long value;   // the return value, or x of the position
  long long y;       // y of the position
};

struct ReferenceCase {
  std::string name;
  std::string calls_text;
  int line;           // of its "# case" line
  std::string error;  // a reason why the case cannot be replayed; the case then fails

  int width = 64, height = 64;
  COLORREF pen = RGB(255, 255, 255);
  int has_brush = 0;
  COLORREF brush = 0;
  std::vector<Step> steps;
  std::vector<Expectation> expectations;

  // Pixel cases: every pixel expected, 0x00RRGGBB (unlisted ones black).
  int is_text = 0;
  int top_count = 0;  // pixels whose top byte is `top_value` (a "# note:" line)
  uint32_t top_value = 0;
  int pixel_count = -1;  // from "# pixels: N"
  std::vector<uint32_t> expected;
  // Text cases: the "extent=" line.
  SIZE extent = {0, 0};
  int has_extent = 0;
  std::string bbox_text;  // "bbox=..." as written, for information
};

// The largest canvas or source bitmap side a case may ask for, and the most source pixels one
// case may hold; a case beyond them fails with a reason.
const int max_side = 1024;
const size_t max_case_pixels = 4u << 20;

// Reads every case of one file's text. Cases of a `# section` other than cp932, and cases that the
// file describes but this program cannot understand, come back with `error` set.
std::vector<ReferenceCase> parse_reference_text(const std::string &text);
// The same for a file; `error` is set when it cannot be read.
std::vector<ReferenceCase> parse_reference_file(const std::string &path, std::string *error);

// What a case drew: the canvas's words (top bytes included), the last value each call returned,
// the current position afterwards and, for text, the extent of the last string.
struct DrawnCase {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  std::map<std::string, long long> returned;
  POINT position = {0, 0};
  SIZE extent = {0, 0};
};

// Draws a case with the reference set-up. Returns 0 and writes the reason into `why` for a case
// that cannot be drawn (a parse error, a size out of range, a call it does not know).
int draw_reference_case(const ReferenceCase &c, DrawnCase *out, std::string *why);

// Replays a case on our GDI and compares. Returns the number of differing pixels, or -1 for a
// failure of another kind (a wrong return value or extent, a call it cannot make), and writes
// a one-line account into `why`.
// When `dump_dir` is set, a differing case leaves NAME.actual.ppm and NAME.diff.ppm there.
int replay_reference_case(const ReferenceCase &c, const char *dump_dir, std::string *why);
