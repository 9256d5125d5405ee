// Replaying a reference case on our GDI with the reference set-up (a black memory canvas, a
// white pen or the case's, the null brush or the case's, transparent background), then
// comparing every pixel, the top bytes, the return values and, for text, the extent.
#include <stdio.h>

#include <map>

#include "reference_bitmap.h"
#include "reference_case.h"

namespace {

// State shared by the makers during one case. draw_reference_case fills it and tears it down: the
// DC holds the canvas, each source keeps its DC and bitmap together so both can be freed, and the
// results are copied out for replay_reference_case to compare.
struct Replay {
  HDC dc;
  std::map<std::string, std::pair<HDC, HBITMAP>> sources;  // the named source bitmaps
  // A later call of the same name overwrites the earlier result, so an expectation is checked
  // against the last one.
  std::map<std::string, long long> returned;               // last result per call name
};

// Clears ok on a missing or non-integer argument but never sets it, so several reads can share one
// flag and a single misfit is remembered to the end.
long long int_arg(const Call &call, size_t i, int *ok) {
  if (i >= call.args.size() || call.args[i].kind != CallArg::INT) {
    *ok = 0;
    return 0;
  }
  return call.args[i].value;
}

// Gives null both for an index past the end and for the wrong kind, so a maker needs one test
// before it uses the argument.
const CallArg *arg_of(const Call &call, size_t i, CallArg::Kind kind) {
  return i < call.args.size() && call.args[i].kind == kind ? &call.args[i] : nullptr;
}

// Returns 1 with rop set, or 0 with rop untouched when the argument is missing or its name is not
// in the table. A number is taken as it is, without being looked up.
int rop_value(const CallArg *a, DWORD *rop) {
  static const struct {
    const char *name;
    DWORD rop;
  } rops[] = {{"SRCCOPY", SRCCOPY},     {"SRCPAINT", SRCPAINT},   {"SRCAND", SRCAND},
              {"SRCINVERT", SRCINVERT}, {"DSTINVERT", DSTINVERT}, {"PATCOPY", PATCOPY},
              {"BLACKNESS", BLACKNESS}, {"WHITENESS", WHITENESS}};
  if (!a) return 0;
  if (a->kind == CallArg::INT) {
    *rop = static_cast<DWORD>(a->value);
    return 1;
  }
  for (const auto &r : rops) {
    if (a->text == r.name) {
      *rop = r.rop;
      return 1;
    }
  }
  return 0;
}

// A call's arguments as its maker reads them: one that is missing or of another kind clears
// `fit`, and a maker makes its call only when every argument fits.
struct Args {
  const Call *call;
  // Starts as the result of the argument count check in make_call; the readers below and the
  // makers can clear it.
  int fit;
};

long long long_at(Args *a, size_t i) { return int_arg(*a->call, i, &a->fit); }
int int_at(Args *a, size_t i) { return static_cast<int>(long_at(a, i)); }

// Reads a call's arguments and, when they fit, makes the call on the replay's DC; returns what
// it returned. A maker that has more to say than that the arguments do not fit says it in `why`.
typedef long long (*MakeFn)(Replay *r, Args *a, std::string *why);

// The third argument must be the name NULL, because the replay passes no buffer for the old
// position.
long long make_move_to(Replay *r, Args *a, std::string *) {
  const CallArg *last = arg_of(*a->call, 2, CallArg::NAME);
  if (!last || last->text != "NULL") a->fit = 0;
  int x = int_at(a, 0), y = int_at(a, 1);
  return a->fit ? MoveToEx(r->dc, x, y, nullptr) : 0;
}

long long make_line_to(Replay *r, Args *a, std::string *) {
  int x = int_at(a, 0), y = int_at(a, 1);
  return a->fit ? LineTo(r->dc, x, y) : 0;
}

// The calls given a box: Rectangle, Ellipse; Arc, Pie also take two radial points.
long long make_box_call(BOOL(WINAPI *call)(HDC, int, int, int, int), Replay *r, Args *a) {
  int v[4];
  // All four are read before fit is tested; a misfit yields 0 here and the box call is then not
  // made.
  for (size_t i = 0; i < 4; i++) v[i] = int_at(a, i);
  return a->fit ? call(r->dc, v[0], v[1], v[2], v[3]) : 0;
}
long long make_arc_call(BOOL(WINAPI *call)(HDC, int, int, int, int, int, int, int, int), Replay *r,
                        Args *a) {
  int v[8];
  for (size_t i = 0; i < 8; i++) v[i] = int_at(a, i);
  return a->fit ? call(r->dc, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]) : 0;
}
long long make_rectangle(Replay *r, Args *a, std::string *) {
  return make_box_call(Rectangle, r, a);
}
long long make_ellipse(Replay *r, Args *a, std::string *) { return make_box_call(Ellipse, r, a); }
long long make_arc(Replay *r, Args *a, std::string *) { return make_arc_call(Arc, r, a); }
long long make_pie(Replay *r, Args *a, std::string *) { return make_arc_call(Pie, r, a); }

long long make_polygon(Replay *r, Args *a, std::string *) {
  const CallArg *pts = arg_of(*a->call, 0, CallArg::POINTS);
  int count = int_at(a, 1);
  // The count may be smaller than the list, in which case the first points alone are drawn; a
  // larger one would make Polygon read past the end of the array.
  if (!pts || count < 0 || static_cast<size_t>(count) > pts->points.size()) a->fit = 0;
  return a->fit ? Polygon(r->dc, pts->points.data(), count) : 0;
}

long long make_set_pixel(Replay *r, Args *a, std::string *) {
  int x = int_at(a, 0), y = int_at(a, 1);
  COLORREF color = static_cast<COLORREF>(long_at(a, 2));
  return a->fit ? SetPixel(r->dc, x, y, color) : 0;
}

// The result is an unsigned COLORREF widened to long long, so a pixel outside the canvas records
// CLR_INVALID as 4294967295, not as -1.
long long make_get_pixel(Replay *r, Args *a, std::string *) {
  int x = int_at(a, 0), y = int_at(a, 1);
  return a->fit ? GetPixel(r->dc, x, y) : 0;
}

// The raster operation is a name or a number.
long long make_pat_blt(Replay *r, Args *a, std::string *) {
  const Call &call = *a->call;
  DWORD rop = 0;
  // An argument of any other kind becomes null here, which rop_value refuses.
  if (!rop_value(arg_of(call, 4, CallArg::NAME) ? &call.args[4] : arg_of(call, 4, CallArg::INT),
                 &rop))
    a->fit = 0;
  int v[4];
  for (size_t i = 0; i < 4; i++) v[i] = int_at(a, i);
  return a->fit ? PatBlt(r->dc, v[0], v[1], v[2], v[3], rop) : 0;
}

// The source is NULL or a bitmap that a step before defined; one it did not define is named in
// `why`.
long long make_bit_blt(Replay *r, Args *a, std::string *why) {
  const Call &call = *a->call;
  DWORD rop = 0;
  const CallArg *src = arg_of(call, 4, CallArg::NAME);
  if (!rop_value(call.args.size() > 7 ? &call.args[7] : nullptr, &rop)) a->fit = 0;
  HDC src_dc = nullptr;
  // The name NULL leaves src_dc null and still fits, as an operation such as BLACKNESS reads no
  // source.
  if (src && src->text != "NULL") {
    auto it = r->sources.find(src->text);
    if (it == r->sources.end()) {
      *why = "BitBlt from the undefined source " + src->text;
      a->fit = 0;
    } else {
      src_dc = it->second.first;
    }
  } else if (!src) {
    a->fit = 0;
  }
  int v[6];
  // Skips index 4, the source, so that v holds the target box in 0 to 3 and the source corner,
  // arguments 5 and 6, in 4 and 5.
  const size_t at[6] = {0, 1, 2, 3, 5, 6};
  for (size_t i = 0; i < 6; i++) v[i] = int_at(a, at[i]);
  return a->fit ? BitBlt(r->dc, v[0], v[1], v[2], v[3], src_dc, v[4], v[5], rop) : 0;
}

long long make_text_out(Replay *r, Args *a, std::string *) {
  const CallArg *text = arg_of(*a->call, 2, CallArg::BYTES);
  int x = int_at(a, 0), y = int_at(a, 1), count = int_at(a, 3);
  // The count may stop short of the text but not run past it. draw_reference_case relies on this
  // check when it measures the same bytes afterwards.
  if (!text || count < 0 || static_cast<size_t>(count) > text->text.size()) a->fit = 0;
  return a->fit ? TextOutA(r->dc, x, y, text->text.data(), count) : 0;
}

long long make_set_text_color(Replay *r, Args *a, std::string *) {
  COLORREF color = static_cast<COLORREF>(long_at(a, 0));
  return a->fit ? SetTextColor(r->dc, color) : 0;
}

long long make_set_bk_mode(Replay *r, Args *a, std::string *) {
  const CallArg *mode = arg_of(*a->call, 0, CallArg::NAME);
  // OPAQUE and TRANSPARENT are both nonzero, which leaves 0 free to mean that the argument was no
  // known mode.
  int m = mode && mode->text == "OPAQUE"        ? OPAQUE
          : mode && mode->text == "TRANSPARENT" ? TRANSPARENT
                                                : 0;
  if (!m) a->fit = 0;
  return a->fit ? SetBkMode(r->dc, m) : 0;
}

// Columns: the call's name in a case, how many arguments it takes, its maker.
const struct {
  const char *name;
  size_t args;
  MakeFn make;
} calls[] = {
    {"MoveToEx", 3, make_move_to},
    {"LineTo", 2, make_line_to},
    {"Rectangle", 4, make_rectangle},
    {"Ellipse", 4, make_ellipse},
    {"Arc", 8, make_arc},
    {"Pie", 8, make_pie},
    {"Polygon", 2, make_polygon},
    {"SetPixel", 3, make_set_pixel},
    {"GetPixel", 2, make_get_pixel},
    {"PatBlt", 5, make_pat_blt},
    {"BitBlt", 8, make_bit_blt},
    {"TextOutA", 4, make_text_out},
    {"SetTextColor", 1, make_set_text_color},
    {"SetBkMode", 1, make_set_bk_mode},
};

// Makes one call, with the case's brush for it when it names one. Returns 0 and sets `why` for
// a call this program does not know or whose arguments do not fit it.
int make_call(Replay *r, const Call &call, std::string *why) {
  const std::string &n = call.name;
  MakeFn make = nullptr;
  Args args = {&call, 1};
  for (const auto &c : calls) {
    if (n == c.name) {
      make = c.make;
      // A wrong count does not stop the maker from running: its reads are bounds-checked and it
      // draws nothing once fit is 0, but it can still give a more exact reason in why.
      args.fit = call.args.size() == c.args;
      break;
    }
  }
  if (!make) {
    *why = "unknown call " + n;
    return 0;
  }
  HBRUSH brush = nullptr;
  HGDIOBJ old_brush = nullptr;
  // The call's own brush replaces the case's brush for this one call. It is put back before the
  // deletion, since a brush must not be deleted while a DC has it selected.
  if (call.with_brush) {
    brush = CreateSolidBrush(call.brush);
    old_brush = SelectObject(r->dc, brush);
  }
  long long result = make(r, &args, why);
  if (brush) {
    SelectObject(r->dc, old_brush);
    DeleteObject(brush);
  }
  if (!args.fit) {
    // A reason the maker has already given, such as an undefined source, is more exact and is
    // kept.
    if (why->empty()) *why = "cannot make the call " + n + " with these arguments";
    return 0;
  }
  // The result is stored whatever it is. A GDI call that returns 0 does not fail the replay here;
  // it shows up when an expectation names that call.
  r->returned[n] = result;
  return 1;
}

// A bitmap in its own memory DC, its pixels written directly (as the reference did).
std::pair<HDC, HBITMAP> make_source(const SourceBitmap &src) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = reference_bitmap_create(dc, src.width, src.height);
  SelectObject(dc, bitmap);
  uint32_t *pixels = reference_bitmap_pixels(bitmap, src.width, src.height);
  // The pixels are copied only when there is exactly one for each position, so the loop cannot run
  // past the surface.
  if (pixels && src.pixels.size() == static_cast<size_t>(src.width) * src.height) {
    for (size_t i = 0; i < src.pixels.size(); i++) pixels[i] = src.pixels[i];
  }
  return {dc, bitmap};
}

void free_source(std::pair<HDC, HBITMAP> src) {
  // The DC goes first, because a bitmap cannot be deleted while it is still selected into one.
  DeleteDC(src.first);
  DeleteObject(src.second);
}

// Writes a binary PPM, three bytes a pixel in the order red, green, blue: 0xFF8000 becomes 255,
// 128, 0 and the top byte is dropped. If the file cannot be opened, the dump is skipped without
// changing the result of the replay.
void write_ppm(const std::string &path, int width, int height, const std::vector<uint32_t> &px) {
  FILE *f = fopen(path.c_str(), "wb");
  if (!f) return;
  fprintf(f, "P6\n%d %d\n255\n", width, height);
  for (uint32_t p : px) {
    unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                            static_cast<unsigned char>(p)};
    fwrite(rgb, 1, 3, f);
  }
  fclose(f);
}

// The top byte is masked off, so 0xFF00FF00 gives 00FF00.
std::string hex6(uint32_t p) {
  char buf[16];
  snprintf(buf, sizeof buf, "%06X", p & 0xFFFFFF);
  return buf;
}

}  // namespace

// Draws the steps in order on a fresh canvas and copies the outcome to out. Returns 1 on success;
// on 0, why holds the reason and out is left as it was. The checks that return early all come
// before the first GDI object is made, so they have nothing to free; later failures set ok and
// fall through to the cleanup.
int draw_reference_case(const ReferenceCase &c, DrawnCase *out, std::string *why) {
  if (!c.error.empty()) {
    *why = c.error;
    return 0;
  }
  int width = c.width, height = c.height;
  // A text case given as 64 by 64 is drawn on 128 by 32 instead; any other size is kept.
  if (c.is_text && c.width == 64 && c.height == 64) {
    width = 128;
    height = 32;
  }
  // A case made by hand (a fuzzer's, say) is held to what the parser lets through.
  if (width < 1 || height < 1 || width > max_side || height > max_side) {
    *why = "canvas " + std::to_string(width) + "x" + std::to_string(height) +
           " out of range (each side 1 to " + std::to_string(max_side) + ")";
    return 0;
  }
  // Every source is checked before drawing begins, so a bad one late in the list stops the case
  // with no step made. The product is taken in size_t so that it cannot overflow an int.
  for (const Step &step : c.steps) {
    const SourceBitmap &b = step.source;
    if (step.is_source &&
        (b.width < 1 || b.height < 1 || b.width > max_side || b.height > max_side ||
         b.pixels.size() != static_cast<size_t>(b.width) * b.height)) {
      *why = "source bitmap " + b.name + " out of range";
      return 0;
    }
  }
  Replay r;
  r.dc = CreateCompatibleDC(nullptr);
  HBITMAP canvas = reference_bitmap_create(r.dc, width, height);
  HGDIOBJ old_bitmap = SelectObject(r.dc, canvas);
  PatBlt(r.dc, 0, 0, width, height, BLACKNESS);
  HPEN pen = CreatePen(PS_SOLID, 1, c.pen);
  HGDIOBJ old_pen = SelectObject(r.dc, pen);
  // Stays null when the stock null brush is used, and the cleanup then has no brush to delete.
  HBRUSH brush = c.has_brush ? CreateSolidBrush(c.brush) : nullptr;
  HGDIOBJ old_brush = SelectObject(r.dc, brush ? brush : GetStockObject(NULL_BRUSH));
  SetBkMode(r.dc, TRANSPARENT);
  HFONT font = nullptr;
  HGDIOBJ old_font = nullptr;
  if (c.is_text) {
    LOGFONTA lf = {};
    // A positive height asks for the cell height, internal leading included, rather than the
    // character height.
    lf.lfHeight = 16;
    lf.lfCharSet = SHIFTJIS_CHARSET;
    lf.lfPitchAndFamily = FIXED_PITCH;
    font = CreateFontIndirectA(&lf);
    old_font = SelectObject(r.dc, font);
    SetTextColor(r.dc, RGB(255, 255, 255));
  }

  int ok = 1;
  SIZE extent = {0, 0};
  for (const Step &step : c.steps) {
    if (step.is_source) {
      // A name may be defined again. The old pair is freed first, as the assignment below would
      // otherwise lose its handles.
      if (r.sources.count(step.source.name)) free_source(r.sources[step.source.name]);
      r.sources[step.source.name] = make_source(step.source);
      continue;
    }
    // Measuring calls are not in the table of calls, so they are taken here, and their size goes
    // to extent rather than to the returned values. In a case that is not text they reach
    // make_call and are refused as unknown.
    if (c.is_text &&
        (step.call.name == "GetTextExtentPoint32W" || step.call.name == "GetTextExtentPoint32A")) {
      // The wide form's characters were converted to CP932 bytes when the case was read.
      const CallArg *text = arg_of(step.call, 0, CallArg::BYTES);
      if (!text) {
        *why = "cannot read the text of " + step.call.name;
        ok = 0;
        break;
      }
      GetTextExtentPoint32A(r.dc, text->text.data(), static_cast<int>(text->text.size()), &extent);
      continue;
    }
    if (!make_call(&r, step.call, why)) {
      ok = 0;
      break;
    }
    // Drawing text also measures it, so extent ends up with the size from the last text step,
    // whether drawn or only measured.
    if (c.is_text && step.call.name == "TextOutA") {
      // Indexing without a check is sound here: make_call succeeded, so there are four arguments,
      // the third is bytes and the fourth is a count within them.
      const CallArg &text = step.call.args[2];
      GetTextExtentPoint32A(r.dc, text.text.data(), static_cast<int>(step.call.args[3].value),
                            &extent);
    }
  }
  const uint32_t *pixels = reference_bitmap_pixels(canvas, width, height);
  if (ok && !pixels) {
    *why = "no canvas surface";
    ok = 0;
  }
  if (ok) {
    out->width = width;
    out->height = height;
    // A copy is needed because the surface goes away with the canvas below.
    out->pixels.assign(pixels, pixels + static_cast<size_t>(width) * height);
    out->returned = r.returned;
    out->extent = extent;
    // Called for its last parameter, which receives the position the steps left behind. The move
    // to 0,0 does no harm, as the DC is deleted next.
    MoveToEx(r.dc, 0, 0, &out->position);
  }

  for (auto &src : r.sources) free_source(src.second);
  // The DC gets its first objects back before it is deleted, so the canvas, pen, brush and font
  // are no longer selected when they are deleted in turn.
  SelectObject(r.dc, old_bitmap);
  SelectObject(r.dc, old_pen);
  SelectObject(r.dc, old_brush);
  if (font) SelectObject(r.dc, old_font);
  DeleteDC(r.dc);
  DeleteObject(canvas);
  DeleteObject(pen);
  if (brush) DeleteObject(brush);
  if (font) DeleteObject(font);
  return ok;
}

// Returns 0 when the case matches, the number of differences in the pixels when they differ, and
// -1 when the case could not be replayed or a return value, position or text extent is wrong. A
// text case fills why with its bounding box even when it passes, so a nonempty why does not by
// itself mean failure.
int replay_reference_case(const ReferenceCase &c, const char *dump_dir, std::string *why) {
  DrawnCase drawn;
  if (!draw_reference_case(c, &drawn, why)) return -1;
  // Both arrays are walked with one index below, so their sizes must agree. Text cases are not
  // compared by pixel and skip this.
  if (!c.is_text && c.expected.size() != drawn.pixels.size()) {
    *why = "the expected pixels do not cover the canvas";
    return -1;
  }
  int width = drawn.width, height = drawn.height;
  const uint32_t *pixels = drawn.pixels.data();
  SIZE extent = drawn.extent;
  int bad = 0, other = 0;  // differing pixels; a failure that is not about pixels
  if (!other) {
    for (const Expectation &e : c.expectations) {
      // An expectation with no call name is about the current position: value is x and y is y.
      if (e.call.empty()) {
        POINT pos = drawn.position;
        if (pos.x != e.value || pos.y != e.y) {
          *why = "current position (" + std::to_string(pos.x) + "," + std::to_string(pos.y) +
                 "), want (" + std::to_string(e.value) + "," + std::to_string(e.y) + ")";
          other = 1;
        }
      } else if (drawn.returned.count(e.call) && drawn.returned[e.call] != e.value) {
        *why = e.call + " returned " + std::to_string(drawn.returned[e.call]) + ", want " +
               std::to_string(e.value);
        other = 1;
      }
    }
  }
  if (!other && c.is_text) {
    // The box starts inside out, so the first lit pixel sets all four sides. The sides are
    // inclusive: lit columns 3 to 9 give x0 = 3 and x1 = 9.
    int x0 = width, y0 = height, x1 = -1, y1 = -1, lit = 0;
    for (int y = 0; y < height; y++) {
      for (int x = 0; x < width; x++) {
        if (pixels[static_cast<size_t>(y) * width + x] & 0xFFFFFF) {
          lit++;
          if (x < x0) x0 = x;
          if (x > x1) x1 = x;
          if (y < y0) y0 = y;
          if (y > y1) y1 = y;
        }
      }
    }
    // Glyph shapes come from whatever font is installed: the box is shown, not compared.
    char info[128];
    if (lit)
      snprintf(info, sizeof info, "bbox=%d,%d,%d,%d lit=%d", x0, y0, x1, y1, lit);
    else
      snprintf(info, sizeof info, "bbox=none");
    *why = std::string(info) + " (reference bbox=" + c.bbox_text + ")";
    // The extent mismatch goes in front of the box text, which is kept for the reader.
    if (c.has_extent && (extent.cx != c.extent.cx || extent.cy != c.extent.cy)) {
      *why = "extent " + std::to_string(extent.cx) + "," + std::to_string(extent.cy) + ", want " +
             std::to_string(c.extent.cx) + "," + std::to_string(c.extent.cy) + "; " + *why;
      other = 1;
    }
  } else if (!other) {
    int top_seen = 0;
    std::vector<uint32_t> actual(pixels, pixels + static_cast<size_t>(width) * height);
    std::vector<uint32_t> diff(actual.size(), 0);
    // Index of the first pixel whose colour differs; -1 while there is none, which also tells
    // colour differences from those in the top byte alone.
    int first = -1;
    for (size_t i = 0; i < actual.size(); i++) {
      uint32_t top = actual[i] >> 24;
      // The case gives one top byte value and how many pixels should carry it. Those are tallied
      // and compared as a total after the loop, wherever they lie; any other nonzero top byte is a
      // difference at once, magenta in the diff.
      if (top == c.top_value && c.top_count > 0)
        top_seen++;
      else if (top != 0)
        bad++, diff[i] = 0xFF00FF;
      // A pixel wrong in both its top byte and its colour counts twice, and the colour mark
      // replaces the magenta one. A lit pixel of the wrong colour is marked red like an extra one.
      if ((actual[i] & 0xFFFFFF) != c.expected[i]) {
        bad++;
        diff[i] = (actual[i] & 0xFFFFFF) ? 0xFF0000 : 0x00FF00;  // red: extra, green: missing
        if (first < 0) first = static_cast<int>(i);
      }
    }
    // The shortfall or excess is added to the differences: 5 seen where 8 are wanted adds 3. The
    // text ends in a separator because the first differing pixel may be appended to it.
    if (c.top_count > 0 && top_seen != c.top_count) {
      *why = std::to_string(top_seen) + " pixels with top byte " + hex6(c.top_value).substr(4) +
             ", want " + std::to_string(c.top_count) + "; ";
      bad += abs(top_seen - c.top_count);
    }
    if (first >= 0) {
      // Pixels are stored row by row, so with a width of 64 index 200 is x = 8, y = 3.
      int fx = first % width, fy = first / width;
      *why += "first at (" + std::to_string(fx) + "," + std::to_string(fy) +
              "): " + hex6(actual[first]) + ", want " + hex6(c.expected[first]);
    } else if (bad) {
      *why += "top bytes differ";
    }
    if ((bad || other) && dump_dir) {
      write_ppm(std::string(dump_dir) + "/" + c.name + ".actual.ppm", width, height, actual);
      write_ppm(std::string(dump_dir) + "/" + c.name + ".diff.ppm", width, height, diff);
    }
    // Prints the comparison as text on stderr when the variable is set to anything. Rows that are
    // black in both pictures are left out, which is why each printed row carries its number.
    if (bad && getenv("NUMPLACE_GDI_ASCII")) {
      // '#': both lit, '+': extra pixel, 'o': missing pixel.
      for (int y = 0; y < height; y++) {
        std::string row;
        int any = 0;
        for (int x = 0; x < width; x++) {
          size_t i = static_cast<size_t>(y) * width + x;
          int a = (actual[i] & 0xFFFFFF) != 0, e = c.expected[i] != 0;
          // An asterisk marks a pixel lit in both pictures but in different colours.
          char ch = a && e ? ((actual[i] & 0xFFFFFF) == c.expected[i] ? '#' : '*')
                    : a    ? '+'
                    : e    ? 'o'
                           : '.';
          any |= a || e;
          row += ch;
        }
        if (any) fprintf(stderr, "%3d %s\n", y, row.c_str());
      }
    }
  }

  // A wrong return value, position or extent outranks the pixel count.
  return other ? -1 : bad;
}
