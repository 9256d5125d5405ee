// Text layer: cell extents, glyph ink and placement, 1-bit colour, clipping, bytes that are not
// characters, the boxes drawn when there is no Japanese font, and the font opened in advance.
#include <gtest/gtest.h>
#include <limits.h>
#include <sys/stat.h>

#include <string>
#include <thread>
#include <vector>

#include "seam/surface.h"
#include "seam/text.h"
#include "text/cp932.h"

namespace {

const uint32_t loud = 0xFF00FF;       // background that shows every stray write
const COLORREF ink_ref = 0x00336699;  // text colour as a COLORREF (blue 0x33, red 0x99)
const uint32_t ink = 0x996633;        // the same colour as a surface pixel

LOGFONTA font_of(int height) {
  LOGFONTA f = {};
  f.lfHeight = height;
  f.lfCharSet = SHIFTJIS_CHARSET;
  f.lfPitchAndFamily = FIXED_PITCH;
  return f;
}

struct TestSurface {
  Surface s = {};
  TestSurface(int w, int h, uint32_t fill) {
    EXPECT_EQ(surface_resize(&s, w, h), 0);
    this->fill(fill);
  }
  ~TestSurface() { surface_free(&s); }
  void fill(uint32_t v) {
    for (int i = 0; i < s.width * s.height; i++) s.pixels[i] = v;
  }
  uint32_t at(int x, int y) const { return s.pixels[y * s.width + x]; }
};

void draw(TestSurface *t, int x, int y, const std::string &text, int height,
          COLORREF color = ink_ref) {
  LOGFONTA f = font_of(height);
  text_draw(&t->s, x, y, text.data(), static_cast<int>(text.size()), &f, color);
}

// The lit pixels of a surface region, as a string of '#' and '.' rows, for whole comparisons.
std::string lit_map(const TestSurface &t, int x0, int y0, int w, int h, uint32_t background) {
  std::string m;
  for (int y = y0; y < y0 + h; y++) {
    for (int x = x0; x < x0 + w; x++) m += t.at(x, y) == background ? '.' : '#';
    m += '\n';
  }
  return m;
}

// Restores the default font lookup after tests that point it elsewhere.
class TextFont : public ::testing::Test {
 protected:
  void TearDown() override { text_set_font_request(nullptr); }
};

}  // namespace

TEST(TextExtent, CellsAreHalfAndWholeTheHeight) {
  struct Case {
    const char *name;
    std::string bytes;
    int height, cx, cy;
  } cases[] = {
      {"ASCII", "AB12", 16, 32, 16},
      {"two kanji", "\x8E\x9F\x90\x94", 16, 32, 16},
      {"one letter", "A", 16, 8, 16},
      {"one kanji", "\x8E\x9F", 16, 16, 16},
      {"mixed", "\x41\x42\x8E\x9F\x31\x32\x90\x94", 16, 64, 16},
      {"half-width katakana", "\xB1\xB2\xB3", 16, 24, 16},
      {"literal kanji and letters", "次STEP", 16, 48, 16},
      // A lone lead byte is the full-width default character; a lead byte takes any byte but a
      // NUL; the missing-glyph sign fills a whole cell.
      {"lone lead byte at the end", "A\x81", 16, 24, 16},
      {"lead byte before a byte that cannot trail", "\x81\x20", 16, 16, 16},
      {"lead byte before a NUL", std::string("\x81\0A", 3), 16, 40, 16},
      {"unassigned pair", "\x85\x40", 16, 16, 16},
      {"control characters", "\t\n\x7F", 16, 48, 16},
      {"single bytes that are no character", "\x80\xA0\xFD\xFE\xFF", 16, 80, 16},
      {"user-defined area", "\xF0\x40", 16, 16, 16},
      {"backslash and tilde are single bytes", "\\~", 16, 16, 16},
      {"console height", "次STEP", 14, 42, 14},
      {"negative height is the cell height", "次STEP", -14, 42, 14},
      {"zero height is the default", "AB", 0, 16, 16},
      {"odd height rounds the half cell down", "A\x8E\x9F", 15, 22, 15},
      {"empty", "", 16, 0, 0},
  };
  for (const Case &c : cases) {
    LOGFONTA f = font_of(c.height);
    SIZE size = text_extent(c.bytes.data(), static_cast<int>(c.bytes.size()), &f);
    EXPECT_EQ(size.cx, c.cx) << c.name;
    EXPECT_EQ(size.cy, c.cy) << c.name;
  }
}

TEST(TextExtent, LengthEndsThePairEvenWhenATrailByteFollows) {
  std::vector<char> one = {'\x8E'};  // exactly one byte on the heap: reading on is caught
  LOGFONTA f = font_of(16);
  EXPECT_EQ(text_extent(one.data(), 1, &f).cx, 16);  // the default character alone
  EXPECT_EQ(text_extent("\x8E\x9F\x41", 1, &f).cx, 16);
  EXPECT_EQ(text_extent("\x8E\x9F\x41", 3, &f).cx, 24);
}

// The figures the reference GDI gave for IPAGothic at height 16, drawn white at (0, 0) on a
// black 128x32 canvas: the box around all lit pixels, their number, and one colour only.
TEST(TextDraw, MatchesTheReferenceBoxesForIPAGothic) {
  ASSERT_STREQ(text_face_name(), "IPAGothic");
  struct Case {
    const char *name;
    std::string bytes;
    int x0, y0, x1, y1, lit;
  } cases[] = {
      {"AB12", "AB12", 0, 2, 30, 11, 88},
      {"kanji pair", "\x8E\x9F\x90\x94", 1, 1, 29, 13, 111},
      {"A", "A", 0, 2, 6, 11, 26},
      {"first kanji", "\x8E\x9F", 1, 1, 13, 13, 42},
      {"second kanji", "\x90\x94", 1, 1, 13, 13, 69},
      {"mixed", "\x41\x42\x8E\x9F\x31\x32\x90\x94", 0, 1, 61, 13, 199},
  };
  for (const Case &c : cases) {
    TestSurface t(128, 32, 0);
    draw(&t, 0, 0, c.bytes, 16, RGB(255, 255, 255));
    int x0 = 128, y0 = 32, x1 = -1, y1 = -1, lit = 0, other = 0;
    for (int y = 0; y < 32; y++)
      for (int x = 0; x < 128; x++) {
        uint32_t p = t.at(x, y);
        if (p == 0) continue;
        lit++;
        if (p != 0xFFFFFF) other++;
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
    EXPECT_EQ(lit, c.lit) << c.name;
    EXPECT_EQ(other, 0) << c.name;
    EXPECT_EQ((std::vector<int>{x0, y0, x1, y1}), (std::vector<int>{c.x0, c.y0, c.x1, c.y1}))
        << c.name;
  }
}

// Every glyph of common texts and of the first level of JIS kanji is drawn on its own on a loud
// background: nothing outside its cell may change, inside only the text colour appears, and each
// character other than a space has ink that is not the font's missing-glyph sign.
TEST(TextDraw, InkStaysInsideItsCellInOneColour) {
  std::string texts =
      "次STEP次の数字開始一時停止解けませんブロック絞り込み行列問題消去終了ｱｲｳｴｵﾞﾟ"
      "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz!\"#$%&'()*+,-./"
      ":;<=>?@[\\]^_`{|}~、。・ー￣＿（）「」【】＋－×÷＝≠＜＞";
  std::vector<std::string> chars;
  for (int i = 0; i < static_cast<int>(texts.size());) {
    Cp932Code code;
    int n = cp932_next(texts.data(), i, static_cast<int>(texts.size()), &code);
    chars.push_back(texts.substr(i, n));
    i += n;
  }
  for (int lead = 0x88; lead <= 0x98; lead++)
    for (int trail = 0x40; trail <= 0xFC; trail++) {
      if (trail == 0x7F || (lead == 0x88 && trail < 0x9F) || (lead == 0x98 && trail > 0x72))
        continue;
      chars.push_back(std::string{static_cast<char>(lead), static_cast<char>(trail)});
    }

  for (int height : {16, 14}) {
    TestSurface box(3 * height, 3 * height, loud);
    draw(&box, height, height, "\xF0\x40", height);  // the user-defined area has no glyphs
    std::string box_map = lit_map(box, height, height, height, height, loud);
    int failures = 0;
    for (const std::string &ch : chars) {
      TestSurface t(3 * height, 3 * height, loud);
      int w = ch.size() == 2 ? height : height / 2;
      draw(&t, height, height, ch, height);
      int lit = 0, outside = 0, foreign = 0;
      for (int y = 0; y < 3 * height; y++)
        for (int x = 0; x < 3 * height; x++) {
          uint32_t p = t.at(x, y);
          bool in_cell = x >= height && x < height + w && y >= height && y < 2 * height;
          if (p == loud) continue;
          if (!in_cell)
            outside++;
          else if (p == ink)
            lit++;
          else
            foreign++;
        }
      bool blank = ch == " " || ch == "\x81\x40";
      bool boxed = w == height && lit_map(t, height, height, height, height, loud) == box_map;
      if (outside || foreign || (!blank && (lit == 0 || boxed))) {
        if (++failures <= 10)
          ADD_FAILURE() << "height " << height << " bytes " << std::hex << (ch[0] & 0xFF) << " "
                        << (ch.size() == 2 ? ch[1] & 0xFF : 0) << std::dec << ": " << outside
                        << " outside, " << foreign << " in another colour, " << lit << " lit"
                        << (boxed ? ", the missing-glyph sign" : "");
      }
    }
    EXPECT_EQ(failures, 0) << "height " << height;
  }
}

TEST(TextDraw, LightsTheSamePixelsOnEveryBackground) {
  const std::string text = "次STEP解けませんﾌﾞﾛｯｸ";
  std::string first;
  for (uint32_t background : {0x000000u, 0xFFFFFFu, loud, 0x669933u}) {
    TestSurface t(240, 24, background);
    draw(&t, 3, 4, text, 16);
    std::string map = lit_map(t, 0, 0, 240, 24, background);
    for (int i = 0; i < 240 * 24; i++)
      ASSERT_TRUE(t.s.pixels[i] == background || t.s.pixels[i] == ink)
          << "background " << std::hex << background;
    if (first.empty()) first = map;
    EXPECT_EQ(map, first) << "background " << std::hex << background;
  }
  EXPECT_NE(first.find('#'), std::string::npos);
}

// A small surface seen as a window onto a large one: text that runs over its edges must give
// exactly the large surface's pixels inside the window and write nothing else.
TEST(TextDraw, ClipsToTheSurface) {
  const std::string text = "次STEP解け";
  const int tx = 60, ty = 30;
  TestSurface whole(200, 80, loud);
  draw(&whole, tx, ty, text, 16);
  struct Window {
    int ox, oy, w, h;
  } windows[] = {
      {70, 35, 40, 20},  // text starts above and to the left: negative x and y
      {30, 20, 40, 20},  // text runs past the right and the bottom edge
      {61, 44, 1, 1},    // one pixel
      {0, 0, 200, 80},   // no clipping at all
  };
  for (const Window &w : windows) {
    TestSurface part(w.w, w.h, loud);
    draw(&part, tx - w.ox, ty - w.oy, text, 16);
    EXPECT_EQ(lit_map(part, 0, 0, w.w, w.h, loud), lit_map(whole, w.ox, w.oy, w.w, w.h, loud))
        << "window at " << w.ox << "," << w.oy;
  }

  struct Far {
    int x, y;
  } far[] = {{INT_MIN, 0}, {INT_MAX - 3, 0}, {0, INT_MIN}, {0, INT_MAX - 5},
             {-80, 0},     {0, -16},         {200, 0},     {0, 80}};
  for (const Far &f : far) {
    TestSurface t(200, 80, loud);
    draw(&t, f.x, f.y, text, 16);
    EXPECT_EQ(lit_map(t, 0, 0, 200, 80, loud).find('#'), std::string::npos) << f.x << "," << f.y;
  }

  Surface empty = {};
  LOGFONTA f = font_of(16);
  text_draw(&empty, 0, 0, text.data(), static_cast<int>(text.size()), &f, ink_ref);
  EXPECT_EQ(empty.pixels, nullptr);
}

// Bytes that are no character: what starts with a lead byte draws the default character (the
// full-width middle dot, as 81 45 draws it), a single byte the font's missing-glyph sign (as the
// user-defined area draws it), each in a whole cell; and the length is the end.
TEST(TextDraw, BytesThatAreNoCharacterDrawTheDefaultCharacterOrTheMissingGlyph) {
  auto ink = [](const std::vector<char> &bytes) {
    TestSurface t(64, 16, loud);
    LOGFONTA f = font_of(16);
    text_draw(&t.s, 0, 0, bytes.data(), static_cast<int>(bytes.size()), &f, ink_ref);
    return lit_map(t, 0, 0, 64, 16, loud);
  };
  // Cells of 16 pixels side by side, then blank.
  auto cells = [&](const std::vector<std::vector<char>> &parts) {
    TestSurface t(64, 16, loud);
    LOGFONTA f = font_of(16);
    for (size_t k = 0; k < parts.size(); k++)
      text_draw(&t.s, static_cast<int>(16 * k), 0, parts[k].data(),
                static_cast<int>(parts[k].size()), &f, ink_ref);
    return lit_map(t, 0, 0, 64, 16, loud);
  };
  const std::vector<char> dot = {'\x81', '\x45'}, sign = {'\xF0', '\x40'};
  ASSERT_NE(cells({dot}), cells({sign}));
  ASSERT_NE(cells({sign}), cells({}));
  std::vector<char> lone = {'\x8E'};  // exactly one byte on the heap
  EXPECT_EQ(ink(lone), cells({dot}));
  EXPECT_EQ(ink({'\x85', '\x40'}), cells({dot}));  // an unassigned pair
  EXPECT_EQ(ink({'\x88', '!'}), cells({dot}));     // a lead byte takes any byte after it
  EXPECT_EQ(ink({'\x81', '\0'}), cells({dot, sign}));
  EXPECT_EQ(ink({'\x80', '\xA0', '\xFD'}), cells({sign, sign, sign}));
  EXPECT_EQ(ink({'\n'}), cells({sign}));
}

TEST_F(TextFont, WithoutAJapaneseFontDrawsBoxesAndSaysSoOnce) {
  std::vector<std::string> requests = {"/nonexistent/no-such-font.ttf"};
  struct stat st;
  const char *dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  if (stat(dejavu, &st) == 0) {
    requests.push_back(dejavu);         // a real font, without Japanese
    requests.push_back("DejaVu Sans");  // the same through fontconfig
  }
  const std::string text = "AB 次\x81\x40ｱ";
  for (const std::string &request : requests) {
    text_set_font_request(request.c_str());
    testing::internal::CaptureStderr();
    TestSurface t(64, 16, loud);
    draw(&t, 0, 0, text, 16);
    draw(&t, 0, 0, text, 16);
    const char *face = text_face_name();
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(face, nullptr) << request;
    EXPECT_EQ(said,
              "win32 text: no Japanese fixed-pitch font found (install fonts-ipafont-gothic); "
              "drawing boxes instead\n")
        << request;
    // Cells: A 0..7, B 8..15, space 16..23, 次 24..39, ideographic space 40..55, ｱ 56..63.
    std::string expected;
    for (int y = 0; y < 16; y++) {
      for (int x = 0; x < 64; x++) {
        int left = -1, width = 0;
        if (x < 16)
          left = x / 8 * 8, width = 8;
        else if (x >= 24 && x < 40)
          left = 24, width = 16;
        else if (x >= 56)
          left = 56, width = 8;
        int right = left + width - 2;
        bool on = left >= 0 && y >= 1 && y <= 14 && x <= right &&
                  (y == 1 || y == 14 || x == left || x == right);
        expected += on ? '#' : '.';
      }
      expected += '\n';
    }
    EXPECT_EQ(lit_map(t, 0, 0, 64, 16, loud), expected) << request;
  }
}

TEST_F(TextFont, AcceptsAnyMatchThatCoversJapanese) {
  text_set_font_request("No Such Family At All");
  testing::internal::CaptureStderr();
  const char *face = text_face_name();
  EXPECT_NE(face, nullptr);
  TestSurface t(16, 16, loud);
  draw(&t, 0, 0, "次", 16);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  TestSurface box(16, 16, loud);
  draw(&box, 0, 0, "\x85\x40", 16);
  EXPECT_NE(lit_map(t, 0, 0, 16, 16, loud), lit_map(box, 0, 0, 16, 16, loud));

  text_set_font_request(nullptr);
  EXPECT_STREQ(text_face_name(), "IPAGothic");
}

// The GTK backend opens the font in a thread of its own while the program starts; a text call
// that comes meanwhile waits for it and draws what it would have drawn alone.
TEST(TextPrepare, ATextCallDuringThePreparationWaitsAndDrawsTheSame) {
  const std::string text = "Aa1 次\x81\x40ｱ";
  std::thread preparation(text_prepare);
  TestSurface during(64, 16, loud);
  draw(&during, 0, 0, text, 16);
  preparation.join();
  text_prepare();  // too late now: nothing happens
  TestSurface after(64, 16, loud);
  draw(&after, 0, 0, text, 16);
  EXPECT_NE(lit_map(after, 0, 0, 64, 16, loud).find('#'), std::string::npos);
  EXPECT_EQ(lit_map(during, 0, 0, 64, 16, loud), lit_map(after, 0, 0, 64, 16, loud));
}
