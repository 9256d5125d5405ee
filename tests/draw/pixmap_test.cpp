// Pixmaps: the colour lines and pixel rows read into image and mask, the masked drawing on a
// coloured background, the list of 512 handles and its release, and malformed input read
// safely (rows shorter than the width, colour words longer than their area, missing lines).
#include <limits.h>
#include <string.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "draw_fixture.h"
#include "test_platform.h"

namespace {

const COLORREF black = 0, white = 0xFFFFFF, green = 0x00FF00, red = 0x0000FF;

class Pixmaps : public CanvasTest {
 protected:
  void TearDown() override { free_pixmaps(); }
};

COLORREF image_at(const Pixmap &p, int x, int y) {
  return test_bitmap_pixel(static_cast<HBITMAP>(p.image), x, y);
}
COLORREF mask_at(const Pixmap &p, int x, int y) {
  return test_bitmap_pixel(static_cast<HBITMAP>(p.mask), x, y);
}
// Each pixel of row y as image colour, or -1 where the mask makes it transparent.
std::vector<long> row_of(const Pixmap &p, int y) {
  std::vector<long> row;
  for (int x = 0; x < p.width; x++) {
    if (mask_at(p, x, y) == white) {
      EXPECT_EQ(image_at(p, x, y), black) << x;  // transparent pixels are black in the image
      row.push_back(-1);
    } else {
      EXPECT_EQ(mask_at(p, x, y), black) << x;
      row.push_back(static_cast<long>(image_at(p, x, y)));
    }
  }
  return row;
}

const char *const red_and_clear[] = {"2 1 2 1", "a c #FF0000", "b c None", "ab"};

TEST_F(Pixmaps, ExampleImageAndMask) {
  Pixmap p = load_pixmap(red_and_clear);
  EXPECT_EQ(p.width, 2);
  EXPECT_EQ(p.height, 1);
  EXPECT_EQ(image_at(p, 0, 0), red);
  EXPECT_EQ(image_at(p, 1, 0), black);
  EXPECT_EQ(mask_at(p, 0, 0), black);
  EXPECT_EQ(mask_at(p, 1, 0), white);
  ASSERT_EQ(pixmap_handle_count, 2);
  EXPECT_EQ(pixmap_handles[0], p.image);  // image before mask
  EXPECT_EQ(pixmap_handles[1], p.mask);
}

TEST_F(Pixmaps, DrawnOnGreenLeavesTransparentPixelsGreen) {
  Pixmap p = load_pixmap(red_and_clear);
  set_color(0, 255, 0);
  buffer_fill_rect(0, 0, 20, 20);
  draw_fill_rect(0, 0, 20, 20);
  buffer_pixmap(5, 6, p);
  draw_pixmap(10, 12, p);
  struct Where {
    HDC dc;
    int x, y;
  } places[] = {{drawing_buffer(), 5, 6}, {shown_buffer(), 10, 12}, {window_dc, 10, 12}};
  for (const Where &w : places) {
    EXPECT_EQ(GetPixel(w.dc, w.x, w.y), red);
    EXPECT_EQ(GetPixel(w.dc, w.x + 1, w.y), green);
    EXPECT_EQ(GetPixel(w.dc, w.x - 1, w.y), green);
    EXPECT_EQ(GetPixel(w.dc, w.x + 2, w.y), green);
    EXPECT_EQ(GetPixel(w.dc, w.x, w.y + 1), green);
  }
  // Buffered drawing stays out of the shown buffer, and direct drawing out of the drawing one.
  EXPECT_EQ(GetPixel(shown_buffer(), 5, 6), green);
  EXPECT_EQ(GetPixel(drawing_buffer(), 10, 12), green);
}

TEST_F(Pixmaps, ColourLines) {
  struct Case {
    const char *name;
    std::vector<const char *> lines;
    std::vector<long> row;  // image colour per pixel, -1 transparent
  } cases[] = {
      {"no colour line: opaque black",
       {"2 1 1 1", "a c #00FF00", "ab"},
       {static_cast<long>(green), 0}},
      {"colour names other than None are skipped",
       {"2 1 2 1", "a c red", "b c #0000FF", "ab"},
       {0, 0xFF0000}},
      {"a blank as pixel character",
       {"3 1 2 1", "  c None", "x c #FFFFFF", "x x"},
       {0xFFFFFF, -1, 0xFFFFFF}},
      {"eight f digits are transparent", {"1 1 1 1", "a c #ffffffff", "a"}, {-1}},
      {"bits above the low 24 dropped",
       {"1 1 1 1", "a c #12FF0000", "a"},
       {static_cast<long>(red)}},
      {"the later line wins",
       {"1 1 2 1", "a c None", "a c #00FF00", "a"},
       {static_cast<long>(green)}},
      {"None in its exact case only", {"2 1 2 1", "a c none", "b c NONE", "ab"}, {0, 0}},
      {"two-letter context skipped", {"1 1 1 1", "a g4 #FF0000", "a"}, {0}},
      {"a word after None", {"1 1 1 1", "a c NoneSuch", "a"}, {0}},
      {"characters past the width ignored", {"2 1 1 1", "a c None", "aaaa"}, {-1, -1}},
      {"bytes of 0x80 and above", {"1 1 1 1", "\x8F c #0000FF", "\x8F"}, {0xFF0000}},
      {"header extras ignored",
       {"1 1 1 1 0 0 XPMEXT", "a c #00FF00", "a"},
       {static_cast<long>(green)}},
  };
  for (const Case &c : cases) {
    Pixmap p = load_pixmap(c.lines.data());
    ASSERT_EQ(p.height, 1) << c.name;
    EXPECT_EQ(row_of(p, 0), c.row) << c.name;
  }
}

TEST_F(Pixmaps, EachLoadStartsFromAnAllBlackTable) {
  const char *const first[] = {"1 1 1 1", "a c #00FF00", "a"};
  const char *const second[] = {"1 1 0 1", "a"};
  EXPECT_EQ(row_of(load_pixmap(first), 0), std::vector<long>{static_cast<long>(green)});
  EXPECT_EQ(row_of(load_pixmap(second), 0), std::vector<long>{0});
}

TEST_F(Pixmaps, RowsFollowTheColourLinesTopFirst) {
  const char *const lines[] = {"3 2 2 1", "r c #FF0000", ". c None", "r..", ".rr"};
  Pixmap p = load_pixmap(lines);
  EXPECT_EQ(row_of(p, 0), (std::vector<long>{static_cast<long>(red), -1, -1}));
  EXPECT_EQ(row_of(p, 1), (std::vector<long>{-1, static_cast<long>(red), static_cast<long>(red)}));
}

TEST_F(Pixmaps, FailedLoadsCreateNothing) {
  const char *const short_header[] = {"2 1 2", "a c None", "ab"};
  Pixmap p = load_pixmap(short_header);
  EXPECT_EQ(p.height, 0);
  EXPECT_EQ(pixmap_handle_count, 0);

  // A height of 0 still makes and lists both bitmaps.
  const char *const no_rows[] = {"4 0 0 1"};
  p = load_pixmap(no_rows);
  EXPECT_EQ(p.height, 0);
  EXPECT_EQ(p.width, 4);
  EXPECT_EQ(pixmap_handle_count, 2);
}

TEST_F(Pixmaps, At512HandlesThe257thPixmapIsRefused) {
  Pixmap p{};
  for (int i = 0; i < 256; i++) {
    p = load_pixmap(red_and_clear);
    ASSERT_EQ(p.height, 1) << i;
  }
  EXPECT_EQ(pixmap_handle_count, 512);
  EXPECT_EQ(pixmap_handles[510], p.image);
  EXPECT_EQ(pixmap_handles[511], p.mask);
  Pixmap refused = load_pixmap(red_and_clear);
  EXPECT_EQ(refused.height, 0);
  EXPECT_EQ(refused.width, 2);  // the header's width
  EXPECT_EQ(pixmap_handle_count, 512);

  // The last one that fitted still draws.
  buffer_pixmap(0, 0, p);
  EXPECT_EQ(GetPixel(drawing_buffer(), 0, 0), red);
}

TEST_F(Pixmaps, FreeDeletesEveryListedBitmap) {
  Pixmap a = load_pixmap(red_and_clear), b = load_pixmap(red_and_clear);
  ASSERT_NE(image_at(b, 0, 0), CLR_INVALID);
  EXPECT_EQ(free_pixmaps(), 0);
  EXPECT_EQ(pixmap_handle_count, 0);
  for (const Pixmap &p : {a, b}) {
    EXPECT_EQ(image_at(p, 0, 0), CLR_INVALID);
    EXPECT_EQ(mask_at(p, 0, 0), CLR_INVALID);
  }
  // The list is empty again, so loading goes on.
  EXPECT_EQ(load_pixmap(red_and_clear).height, 1);
}

// Each string in a heap block of exactly its size, so that a read past its end is caught.
struct ExactLines {
  std::vector<std::unique_ptr<char[]>> blocks;
  std::vector<const char *> lines;
  explicit ExactLines(std::initializer_list<std::string> texts) {
    for (const std::string &t : texts) {
      blocks.emplace_back(new char[t.size() + 1]);
      memcpy(blocks.back().get(), t.c_str(), t.size() + 1);
      lines.push_back(blocks.back().get());
    }
  }
};

TEST_F(Pixmaps, ShortRowsEndAtTheirNulAndAreTransparentPastIt) {
  ExactLines in{"4 3 1 1", "a c #FF0000", "a", "", "aaaa"};
  Pixmap p = load_pixmap(in.lines.data());
  ASSERT_EQ(p.height, 3);
  EXPECT_EQ(row_of(p, 0), (std::vector<long>{static_cast<long>(red), -1, -1, -1}));
  EXPECT_EQ(row_of(p, 1), (std::vector<long>{-1, -1, -1, -1}));
  EXPECT_EQ(row_of(p, 2), (std::vector<long>{static_cast<long>(red), static_cast<long>(red),
                                             static_cast<long>(red), static_cast<long>(red)}));
}

TEST_F(Pixmaps, OverlongColourWordsAreSkipped) {
  std::string long_word = "a c " + std::string(300, 'N');
  std::string long_none = "b c None" + std::string(1000, 'e');
  std::string long_hex = "c c #" + std::string(400, 'f');  // its value is the C library's
  ExactLines in{"3 1 3 1", long_word, long_none, long_hex, "abc"};
  Pixmap p = load_pixmap(in.lines.data());
  ASSERT_EQ(p.height, 1);
  std::vector<long> row = row_of(p, 0);
  EXPECT_EQ(row[0], 0);
  EXPECT_EQ(row[1], 0);
}

// load_pixmap_lines reads only the lines it is given: colour lines and rows past them count as
// empty.
TEST_F(Pixmaps, BoundedLoaderTakesMissingLinesAsEmpty) {
  const char *const lines[] = {"2 3 2 1", "a c #FF0000", "b c None", "ab"};
  Pixmap p = load_pixmap_lines(lines, 4);
  ASSERT_EQ(p.height, 3);
  EXPECT_EQ(row_of(p, 0), (std::vector<long>{static_cast<long>(red), -1}));
  EXPECT_EQ(row_of(p, 1), (std::vector<long>{-1, -1}));
  EXPECT_EQ(row_of(p, 2), (std::vector<long>{-1, -1}));

  const char *const header_only[] = {"1 1 5 1"};
  p = load_pixmap_lines(header_only, 1);
  EXPECT_EQ(row_of(p, 0), std::vector<long>{-1});
  EXPECT_EQ(load_pixmap_lines(header_only, 0).height, 0);
}

TEST_F(Pixmaps, NegativeColourCountReadsNoLineBeforeTheArray) {
  ExactLines in{"1 1 -3 1", "a"};
  Pixmap p = load_pixmap(in.lines.data());
  ASSERT_EQ(p.height, 1);
  EXPECT_EQ(row_of(p, 0), std::vector<long>{0});  // 'a' without a colour: black
}

// Lines of random bytes after a small header, each in a block of its own size: every load
// reads only inside its lines, and every pixel comes out either transparent (white mask, black
// image) or opaque (black mask), transparent past the end of a short row.
TEST_F(Pixmaps, RandomLinesAreReadSafely) {
  std::mt19937 random(20261223);
  const std::string pieces[] = {" ", "c", "#", "None", "ff", "0", "a", "\x8F", "%", "\t"};
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  for (int round = 0; round < 500; round++) {
    int width = pick(9) - 2, height = pick(9) - 2, colors = pick(8) - 2;
    std::vector<std::string> texts = {std::to_string(width) + " " + std::to_string(height) + " " +
                                      std::to_string(colors) + " 1"};
    for (int lines = pick(12); lines > 0; lines--) {
      std::string t;
      for (int n = pick(12); n > 0; n--) {
        if (pick(3) == 0)
          t += static_cast<char>(1 + pick(255));
        else
          t += pieces[pick(10)];
      }
      texts.push_back(t);
    }
    std::vector<std::unique_ptr<char[]>> blocks;
    std::vector<const char *> lines;
    for (const std::string &t : texts) {
      blocks.emplace_back(new char[t.size() + 1]);
      memcpy(blocks.back().get(), t.c_str(), t.size() + 1);
      lines.push_back(blocks.back().get());
    }
    Pixmap p = load_pixmap_lines(lines.data(), static_cast<int>(lines.size()));
    ASSERT_EQ(p.width, width) << round;
    ASSERT_EQ(p.height, height) << round;
    int first_row = 1 + (colors > 0 ? colors : 0);
    for (int y = 0; y < height; y++) {
      size_t length =
          first_row + y < static_cast<int>(texts.size()) ? texts[first_row + y].size() : 0;
      for (int x = 0; x < width; x++) {
        COLORREF mask = mask_at(p, x, y), image = image_at(p, x, y);
        if (mask == white) {
          EXPECT_EQ(image, black) << round;
        } else {
          EXPECT_EQ(mask, black) << round;
        }
        if (static_cast<size_t>(x) >= length) {
          EXPECT_EQ(mask, white) << round;
        }
      }
    }
    if (p.height != 0) buffer_pixmap(3, 3, p);  // negative sizes too: nothing outside is touched
    free_pixmaps();
  }
}

// Hostile headers and arrays: a side longer than 4096 pixels is refused before anything is made
// (however large: the load would otherwise set every pixel of it), an array may end early with a
// null pointer (every line from it on reads as missing, so the rows from there are
// transparent), and a pixmap whose bitmaps could not be made draws nothing.
TEST_F(Pixmaps, HostileSizesAndArraysAreBounded) {
  struct Case {
    const char *name;
    std::vector<const char *> lines;
    int width, height;                    // of the record; height 0 means nothing made or listed
    std::vector<std::vector<long>> rows;  // as row_of gives them, when the load makes an image
  } cases[] = {
      {"one pixel too wide", {"4097 1 0 1", "a"}, 4097, 0, {}},
      {"one pixel too high", {"1 4097 0 1", "a"}, 1, 0, {}},
      {"the longest sides load", {"4096 2 0 1", "a", nullptr}, 4096, 2, {}},
      {"huge", {"100000 100000 1 1", "a c None"}, 100000, 0, {}},
      {"the ends of the range", {"2147483647 2147483647 1 1"}, INT_MAX, 0, {}},
      {"wide and flat", {"20000 20000 1 1"}, 20000, 0, {}},
      {"a null header", {nullptr}, 0, 0, {}},
      {"a null row ends the image",
       {"2 3 1 1", "a c #FF0000", "aa", nullptr, "aa"},
       2,
       3,
       {{static_cast<long>(red), static_cast<long>(red)}, {-1, -1}, {-1, -1}}},
      {"a null colour line ends it before the rows",
       {"2 1 3 1", "a c #FF0000", nullptr, "b c None", "ab"},
       2,
       1,
       {{-1, -1}}},
      {"a null right after the header", {"1 2 -1 1", nullptr, "a"}, 1, 2, {{-1}, {-1}}},
  };
  for (const Case &c : cases) {
    int listed = pixmap_handle_count;
    Pixmap p = load_pixmap(c.lines.data());
    ASSERT_EQ(p.height, c.height) << c.name;
    EXPECT_EQ(p.width, c.width) << c.name;
    EXPECT_EQ(pixmap_handle_count, listed + (c.height != 0 ? 2 : 0)) << c.name;
    for (size_t y = 0; y < c.rows.size(); y++)
      EXPECT_EQ(row_of(p, static_cast<int>(y)), c.rows[y]) << c.name;
  }

  // A pixmap whose bitmaps could not be made (here: of a negative width, which the subset
  // refuses; the system's own GDI makes a bitmap of it) is listed as it was and draws nothing.
  set_color(0, 255, 0);
  buffer_fill_rect(0, 0, 20, 20);
  std::vector<Lit> before = lit_pixels(drawing_buffer());
  const char *const negative[] = {"-3 2 1 1", "a c #FF0000", "aaa", "aaa"};
  Pixmap p = load_pixmap(negative);
  ASSERT_EQ(p.height, 2);
  if (p.image == nullptr) {
    buffer_pixmap(2, 2, p);
    EXPECT_EQ(lit_pixels(drawing_buffer()), before);
  }
}

}  // namespace
