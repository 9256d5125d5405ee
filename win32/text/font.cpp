// Finding, opening and rasterising the text font. Everything is opened at the first use, not at
// program start, and stays open until the request changes; the glyph cache above this module
// keeps what it renders, so FreeType runs once per character and size.
#include "text/font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include <stdio.h>
#include <string.h>

#include <string>

namespace {

const char default_family[] = "IPAGothic";
// Characters every Japanese font has; a font without them is not one.
const FT_ULong probe_kanji = 0x6B21;     // 次
const FT_ULong probe_hiragana = 0x3042;  // あ

std::string font_request;  // empty: the default family
int font_tried = 0;
FT_Library library = nullptr;
FT_Face face = nullptr;
std::string face_family;
int face_ppem = 0;  // the pixel size last set on the face

void close_face() {
  if (face) FT_Done_Face(face);
  face = nullptr;
  face_family.clear();
  face_ppem = 0;
}

}  // namespace

void font_set_request(const char *request) {
  close_face();
  font_request = request ? request : "";
  font_tried = 0;
}

namespace {

// The file (and face index) of the requested font, through fontconfig unless the request names
// a file. fontconfig always answers with its best match, so the answer must cover Japanese.
int find_font_file(std::string *file, int *index) {
  if (font_request.find('/') != std::string::npos) {
    *file = font_request;
    *index = 0;
    return 1;
  }
  if (!FcInit()) return 0;
  const char *family = font_request.empty() ? default_family : font_request.c_str();
  FcPattern *pattern = FcPatternCreate();
  if (!pattern) return 0;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(family));
  FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8 *>("ja"));
  FcPatternAddInteger(pattern, FC_SPACING, FC_MONO);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern *match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return 0;
  int found = 0;
  FcLangSet *langs = nullptr;
  FcChar8 *path = nullptr;
  if (FcPatternGetLangSet(match, FC_LANG, 0, &langs) == FcResultMatch &&
      FcLangSetHasLang(langs, reinterpret_cast<const FcChar8 *>("ja")) == FcLangEqual &&
      FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
    *file = reinterpret_cast<const char *>(path);
    if (FcPatternGetInteger(match, FC_INDEX, 0, index) != FcResultMatch) *index = 0;
    found = 1;
  }
  FcPatternDestroy(match);
  return found;
}

int open_face() {
  std::string file;
  int index = 0;
  if (!find_font_file(&file, &index)) return 0;
  if (!library && FT_Init_FreeType(&library) != 0) {
    library = nullptr;
    return 0;
  }
  if (FT_New_Face(library, file.c_str(), index, &face) != 0) {
    face = nullptr;
    return 0;
  }
  // Cell heights map to pixel sizes through the outline metrics, so bitmap-only faces are out.
  if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0 ||
      FT_Get_Char_Index(face, probe_kanji) == 0 || FT_Get_Char_Index(face, probe_hiragana) == 0) {
    close_face();
    return 0;
  }
  face_family = face->family_name ? face->family_name : "";
  return 1;
}

}  // namespace

int font_ready(void) {
  if (!font_tried) {
    font_tried = 1;
    if (!open_face())
      fprintf(stderr,
              "win32 text: no Japanese fixed-pitch font found (install fonts-ipafont-gothic); "
              "drawing boxes instead\n");
  }
  return face != nullptr;
}

const char *font_family(void) { return font_ready() ? face_family.c_str() : nullptr; }

namespace {

// The pixel size and baseline for a cell height, the way Windows maps a positive font height:
// the cell spans the font's Windows ascent plus descent (OS/2 table; the horizontal header where
// there is none). For IPAGothic at 16 that is 15 pixels per em with the baseline 13 rows down,
// the placement Windows gives it; every glyph but the full-width overline then fits the cell
// (taking 16 pixels per em and FreeType's rounded ascender would push ideographs a row down
// into the next line).
void cell_geometry(int cell_height, int *ppem, int *baseline) {
  long ascent = face->ascender;
  long descent = -face->descender;
  const TT_OS2 *os2 = static_cast<const TT_OS2 *>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
    ascent = os2->usWinAscent;
    descent = os2->usWinDescent;
  }
  long total = ascent + descent;
  if (total <= 0) {
    total = face->units_per_EM;
    ascent = total * 7 / 8;
  }
  *ppem =
      static_cast<int>((cell_height * static_cast<long>(face->units_per_EM) + total / 2) / total);
  if (*ppem < 1) *ppem = 1;
  *baseline = static_cast<int>((cell_height * ascent + total / 2) / total);
}

int pixel_lit(const FT_Bitmap *bitmap, const unsigned char *row, int column) {
  if (bitmap->pixel_mode == FT_PIXEL_MODE_MONO) return (row[column >> 3] >> (7 - (column & 7))) & 1;
  return row[column] >= 128;  // a gray bitmap (none is asked for) still draws in one colour
}

}  // namespace

int font_has_glyph(int32_t unicode) {
  return unicode >= 0 && font_ready() && FT_Get_Char_Index(face, static_cast<FT_ULong>(unicode));
}

int font_render(int32_t unicode, int cell_width, int cell_height, std::vector<GlyphRun> *runs) {
  if (!font_ready()) return 0;
  // Glyph 0 is the font's missing-glyph sign.
  FT_UInt glyph = unicode < 0 ? 0 : FT_Get_Char_Index(face, static_cast<FT_ULong>(unicode));
  int ppem, baseline;
  cell_geometry(cell_height, &ppem, &baseline);
  if (face_ppem != ppem) {
    if (FT_Set_Pixel_Sizes(face, 0, ppem) != 0) return 0;
    face_ppem = ppem;
  }
  if (FT_Load_Glyph(face, glyph, FT_LOAD_TARGET_MONO) != 0) return 0;
  FT_GlyphSlot slot = face->glyph;
  if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0)
    return 0;
  const FT_Bitmap *bitmap = &slot->bitmap;
  if (bitmap->pixel_mode != FT_PIXEL_MODE_MONO && bitmap->pixel_mode != FT_PIXEL_MODE_GRAY)
    return 0;

  int width = static_cast<int>(bitmap->width);
  int rows = static_cast<int>(bitmap->rows);
  int left = slot->bitmap_left;
  int top = baseline - slot->bitmap_top;
  // A glyph that fits its cell but sits partly outside (the full-width overline lies wholly
  // above the ascent) is moved in rather than cut off; what still sticks out is clipped below.
  if (rows <= cell_height) {
    if (top < 0)
      top = 0;
    else if (top + rows > cell_height)
      top = cell_height - rows;
  }
  if (width <= cell_width) {
    if (left < 0)
      left = 0;
    else if (left + width > cell_width)
      left = cell_width - width;
  }
  int pitch = bitmap->pitch < 0 ? -bitmap->pitch : bitmap->pitch;
  for (int r = 0; r < rows; r++) {
    int y = top + r;
    if (y < 0 || y >= cell_height) continue;
    const unsigned char *row =
        bitmap->buffer + static_cast<long>(bitmap->pitch < 0 ? rows - 1 - r : r) * pitch;
    int c = 0;
    while (c < width) {
      while (c < width && !pixel_lit(bitmap, row, c)) c++;
      int start = c;
      while (c < width && pixel_lit(bitmap, row, c)) c++;
      int x0 = left + start, x1 = left + c;
      if (x0 < 0) x0 = 0;
      if (x1 > cell_width) x1 = cell_width;
      if (x0 < x1)
        runs->push_back(
            GlyphRun{static_cast<int16_t>(y), static_cast<int16_t>(x0), static_cast<int16_t>(x1)});
    }
  }
  return 1;
}
