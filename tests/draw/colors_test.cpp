// Colours: the value set_color makes, the pens and text colours of all three device contexts,
// the named-colour table row by row, and the lookup by name with its case folding, its exact
// matching and its refusal of names too long for its buffer, and the case folding in ASCII
// whatever the user's locale.
#include <locale.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "draw_fixture.h"

namespace {

// The named colours in their order: name, red, green, blue.
const char expected_table[] =
    "snow 255 250 250\n"
    "ghostwhite 248 248 255\n"
    "whitesmoke 245 245 245\n"
    "floralwhite 255 250 240\n"
    "linen 250 240 230\n"
    "antiquewhite 250 235 215\n"
    "coccasin 255 228 181\n"
    "cornsilk 255 248 220\n"
    "ivory 255 255 240\n"
    "seashell 255 245 238\n"
    "mintcream 245 255 250\n"
    "azure 240 255 255\n"
    "aliceblue 240 248 255\n"
    "lavender 230 230 250\n"
    "mistyrose 255 228 225\n"
    "white 255 255 255\n"
    "black 0 0 0\n"
    "dimgray 105 105 105\n"
    "slategray 112 128 144\n"
    "lightslategray 119 136 153\n"
    "gray 190 190 190\n"
    "lightgray 211 211 211\n"
    "midnightblue 25 25 112\n"
    "navy 0 0 128\n"
    "slateblue 106 90 205\n"
    "mediumblue 0 0 205\n"
    "royalblue 65 105 225\n"
    "blue 0 0 255\n"
    "skyblue 135 206 235\n"
    "lightskyblue 135 206 250\n"
    "lightblue 173 216 230\n"
    "cyan 0 255 255\n"
    "aquamarine 127 255 212\n"
    "darkgreen 0 100 0\n"
    "darkseagreen 143 188 143\n"
    "seagreen 46 139 87\n"
    "lightseagreen 32 178 170\n"
    "palegreen 152 251 152\n"
    "green 0 255 0\n"
    "greenyellow 173 255 47\n"
    "limegreen 50 205 50\n"
    "yellowgreen 154 205 50\n"
    "forestgreen 34 139 34\n"
    "olivedrab 107 142 35\n"
    "darkkhaki 189 183 107\n"
    "palegoldenrod 238 232 170\n"
    "lightyellow 255 255 224\n"
    "yellow 255 255 0\n"
    "gold 255 215 0\n"
    "lightgoldenrod 238 221 130\n"
    "darkgoldenrod 184 134 11\n"
    "rosybrown 188 143 143\n"
    "indianred 205 92 92\n"
    "peru 205 133 63\n"
    "beige 245 245 220\n"
    "wheat 245 222 179\n"
    "tan 210 180 140\n"
    "chocolate 210 105 30\n"
    "brown 165 42 42\n"
    "darksalmon 233 150 122\n"
    "salmon 250 128 114\n"
    "orange 255 165 0\n"
    "darkorange 255 140 0\n"
    "coral 255 127 80\n"
    "tomato 255 99 71\n"
    "orangered 255 69 0\n"
    "red 255 0 0\n"
    "hotpink 255 105 180\n"
    "deeppink 255 20 147\n"
    "pink 255 192 203\n"
    "maroon 176 48 96\n"
    "magenta 255 0 255\n"
    "violet 238 130 238\n"
    "plum 221 160 221\n"
    "orchid 218 112 214\n"
    "purple 160 32 240\n"
    "darkgray 80 80 80\n";

class Colors : public CanvasTest {
 protected:
  void SetUp() override {
    CanvasTest::SetUp();
    count_colors();
  }
};

TEST_F(Colors, TableHoldsTheNamedColoursInOrder) {
  EXPECT_EQ(color_count, 77);
  const char *p = expected_table;
  int i = 0, consumed;
  char name[32];
  int r, g, b;
  while (sscanf(p, "%31s %d %d %d\n%n", name, &r, &g, &b, &consumed) == 4) {
    ASSERT_LT(i, color_count);
    const ColorEntry &e = color_table[i];
    EXPECT_STREQ(e.name, name) << i;
    EXPECT_EQ(e.r, r) << name;
    EXPECT_EQ(e.g, g) << name;
    EXPECT_EQ(e.b, b) << name;
    i++;
    p += consumed;
  }
  EXPECT_EQ(i, 77);
  EXPECT_EQ(color_table[77].name, nullptr);
  EXPECT_EQ(color_table[77].r | color_table[77].g | color_table[77].b, 0);
}

TEST_F(Colors, EveryNameSetsItsRow) {
  for (int i = 0; i < color_count; i++) {
    const ColorEntry &e = color_table[i];
    set_color(1, 2, 3);
    ASSERT_EQ(set_color_name(e.name), 0) << e.name;
    EXPECT_EQ(current_color, RGB(e.r, e.g, e.b)) << e.name;
  }
}

TEST_F(Colors, SetColorKeepsTheLowEightBits) {
  struct Case {
    int r, g, b;
    COLORREF color;
  } cases[] = {
      {255, 0, 0, 0x000000FF}, {0, 0, 255, 0x00FF0000}, {0, 255, 0, 0x0000FF00},
      {300, 0, 0, 44},         {-1, 0, 0, 255},         {0, 256, 0x1FF, 0x00FF0000},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(set_color(c.r, c.g, c.b), 0);
    EXPECT_EQ(current_color, c.color) << c.r << " " << c.g << " " << c.b;
  }
}

// Lines and text drawn by the GDI calls themselves take the pen and text colour set_color gave
// each context; a flip leaves both buffers carrying them.
TEST_F(Colors, EveryContextGetsPenAndTextColour) {
  set_color(0, 255, 0);
  flip_buffers();
  for (HDC dc : {window_dc, canvas.buffer_dc[0], canvas.buffer_dc[1]}) {
    MoveToEx(dc, 0, 0, nullptr);
    LineTo(dc, 5, 0);
    EXPECT_EQ(GetPixel(dc, 2, 0), 0x00FF00u);
    TextOutA(dc, 0, 10, "X", 1);
    std::vector<Lit> text;
    for (const Lit &p : lit_pixels(dc))
      if (p.y >= 10) text.push_back(p);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(brightest(text), 0x00FF00u);
    for (const Lit &p : text) EXPECT_TRUE(shade_of(p.color, 0x00FF00u)) << std::hex << p.color;
  }
  buffer_text(0, 40, "X");
  buffer_line(0, 50, 5, 50);
  EXPECT_EQ(GetPixel(drawing_buffer(), 5, 50), 0x00FF00u);
}

// The pen a context holds, without changing it.
HGDIOBJ pen_of(HDC dc) {
  HGDIOBJ pen = SelectObject(dc, GetStockObject(BLACK_PEN));
  SelectObject(dc, pen);
  return pen;
}

TEST_F(Colors, EachChangeDeletesThePensItReplaces) {
  HDC dcs[3] = {window_dc, shown_buffer(), drawing_buffer()};
  HGDIOBJ old_pens[3], new_pens[3];
  for (int i = 0; i < 3; i++) old_pens[i] = pen_of(dcs[i]);
  set_color(1, 2, 3);
  for (int i = 0; i < 3; i++) new_pens[i] = pen_of(dcs[i]);
  for (HGDIOBJ old : old_pens) {
    // A deleted pen's handle may come back as one of the new pens; any other is stale.
    if (old == new_pens[0] || old == new_pens[1] || old == new_pens[2]) continue;
    EXPECT_FALSE(DeleteObject(old));
  }
}

// A new canvas deletes the buffers' contexts with their pens still selected; the next colour
// change deletes those pens too.
TEST_F(Colors, NewCanvasLosesNoPens) {
  HGDIOBJ old_pens[2] = {pen_of(canvas.buffer_dc[0]), pen_of(canvas.buffer_dc[1])};
  set_canvas_size(100, 100);  // sets the colour white
  HGDIOBJ new_pens[3] = {pen_of(window_dc), pen_of(canvas.buffer_dc[0]),
                         pen_of(canvas.buffer_dc[1])};
  for (HGDIOBJ old : old_pens) {
    if (old == new_pens[0] || old == new_pens[1] || old == new_pens[2]) continue;
    EXPECT_FALSE(DeleteObject(old));
  }
}

TEST_F(Colors, NamesMatchWholeAndInAnyCase) {
  struct Case {
    const char *name;
    int result;
    COLORREF color;  // the colour afterwards; unchanged (0x010203) when not found
  } cases[] = {
      {"snow", 0, RGB(255, 250, 250)},
      {"Snow", 0, RGB(255, 250, 250)},
      {"SNOW", 0, RGB(255, 250, 250)},
      {"coccasin", 0, RGB(255, 228, 181)},
      {"darkgray", 0, RGB(80, 80, 80)},
      {"DarkGray", 0, RGB(80, 80, 80)},
      {"gray", 0, RGB(190, 190, 190)},
      {"moccasin", -1, 0x030201},
      {"grey", -1, 0x030201},
      {" snow", -1, 0x030201},
      {"snow ", -1, 0x030201},
      {"sn ow", -1, 0x030201},
      {"sno", -1, 0x030201},
      {"snowy", -1, 0x030201},
      {"", -1, 0x030201},
      {"\x83X\x83m\x81[", -1, 0x030201},  // Shift-JIS bytes are only copied
  };
  for (const Case &c : cases) {
    set_color(1, 2, 3);
    EXPECT_EQ(set_color_name(c.name), c.result) << c.name;
    EXPECT_EQ(current_color, c.color) << c.name;
  }
}

TEST_F(Colors, NamesTooLongForTheBufferAreRefused) {
  for (size_t length : {127, 128, 129, 4096}) {
    // "red" followed by blanks up to the length: never a name, whatever is cut.
    std::string name = "red" + std::string(length - 3, ' ');
    set_color(1, 2, 3);
    EXPECT_EQ(set_color_name(name.c_str()), -1) << length;
    EXPECT_EQ(current_color, 0x030201u) << length;
  }
}

TEST(ToLowerCopy, LowersOnlyTheLettersAToZ) {
  char out[64];
  to_lower_copy("AbZ@[`{az", out);
  EXPECT_STREQ(out, "abz@[`{az");
  // Byte by byte: the Shift-JIS "あ" stays, but the second byte of "ア" (0x83 0x41) is the
  // letter A and is lowered like any other.
  to_lower_copy("\x82\xA0\x83\x41X", out);
  EXPECT_STREQ(out, "\x82\xA0\x83\x61x");
  memset(out, 'q', sizeof out);
  to_lower_copy("", out);
  EXPECT_EQ(out[0], '\0');
}

// Sets the character type to the first of `names` that can be had, and returns it, or "" when
// none can. On Linux a locale that is not installed is made with localedef from the system's
// locale sources into a scratch folder, each in a folder of its own added to LOCPATH: the C
// library keeps the failures of a lookup by path, so a new path must be seen for it to look
// again.
struct CharacterTypes {
  std::string folder, path;
  ~CharacterTypes() {
#ifndef _WIN32
    unsetenv("LOCPATH");
    if (!folder.empty()) {
      EXPECT_EQ(system(("rm -rf '" + folder + "'").c_str()), 0);
    }
#endif
  }
  std::string use(std::initializer_list<const char *> names) {
    for (const char *name : names)
      if (setlocale(LC_CTYPE, name)) return name;
#ifndef _WIN32
    if (folder.empty()) {
      char made[] = "/tmp/numplace-locales.XXXXXX";
      if (!mkdtemp(made)) return "";
      folder = made;
    }
    for (const char *name : names) {
      std::string n = name;
      size_t dot = n.find('.');
      if (dot == std::string::npos || n.find('_') > dot) continue;  // not language_TERRITORY.set
      std::string own = folder + "/" + n;
      std::string command = "mkdir -p '" + own + "' && localedef -i " + n.substr(0, dot) + " -f " +
                            n.substr(dot + 1) + " '" + own + "/" + n + "' >/dev/null 2>&1";
      if (system(command.c_str()) != 0) continue;
      path = path.empty() ? own : path + ":" + own;
      setenv("LOCPATH", path.c_str(), 1);
      if (setlocale(LC_CTYPE, name)) return name;
    }
#endif
    return "";
  }
};

// Colour names and their lowering follow ASCII in every locale: under Turkish rules 'I' has no
// single-byte lower case, and a Latin-1 character type lowers bytes of 0xC0 to 0xDE, which are
// Shift-JIS bytes here (half-width katakana, second bytes).
TEST_F(Colors, NamesAndLoweringIgnoreTheLocale) {
  struct Case {
    const char *what;
    std::initializer_list<const char *> locales;
    const char *name, *lowered;
    int found;
  } cases[] = {
      {"Turkish", {"tr_TR.UTF-8", "tr_TR.ISO-8859-9", "Turkish_Turkey.1254"}, "WHITE", "white", 0},
      {"Turkish",
       {"tr_TR.UTF-8", "tr_TR.ISO-8859-9", "Turkish_Turkey.1254"},
       "LIGHTSKYBLUE",
       "lightskyblue",
       0},
      {"Turkish", {"tr_TR.UTF-8", "tr_TR.ISO-8859-9", "Turkish_Turkey.1254"}, "IVORY", "ivory", 0},
      {"Latin-1", {"de_DE.ISO-8859-1", "German_Germany.1252"}, "Snow", "snow", 0},
      {"Latin-1",
       {"de_DE.ISO-8859-1", "German_Germany.1252"},
       "\xC0\xDE\x83\xC0X",
       "\xC0\xDE\x83\xC0x",
       -1},  // "ﾀﾞβX"
  };
  std::string kept = setlocale(LC_CTYPE, nullptr);
  CharacterTypes types;
  int tried = 0;
  for (const Case &c : cases) {
    std::string locale = types.use(c.locales);
    if (locale.empty()) continue;
    tried++;
    char out[64];
    to_lower_copy(c.name, out);
    EXPECT_STREQ(out, c.lowered) << c.what << " " << locale;
    set_color(1, 2, 3);
    EXPECT_EQ(set_color_name(c.name), c.found) << c.what << " " << locale << " " << c.name;
    if (c.found == 0) {
      EXPECT_NE(current_color, 0x030201u) << c.name;
    } else {
      EXPECT_EQ(current_color, 0x030201u) << c.name;
    }
  }
  setlocale(LC_CTYPE, kept.c_str());
  if (tried == 0) GTEST_SKIP() << "no Turkish or Latin-1 locale here, and none could be made";
}

}  // namespace
