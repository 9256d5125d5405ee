// The reference cases' reader and replay on cases they must refuse: wild canvas and bitmap
// sizes in the text, and cases built by hand that no text could give. Each bad case fails
// with a reason, and the good case after it still replays.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "reference_case.h"

namespace {

// Rectangle(0,0,2,2) with the white pen lights the 2x2 square's four pixels.
const char good_case[] =
    "# case good: Rectangle(0,0,2,2)\n"
    "# pixels: 4\n"
    "0,0,FFFFFF\n1,0,FFFFFF\n0,1,FFFFFF\n1,1,FFFFFF\n";

// Each text is one bad case followed by good_case. The reader must still return both, so a wild
// size may cost its own case but not the one after it.
TEST(GdiReference, WildSizesFailTheirCaseWithAReasonAndTheNextCaseStillReplays) {
  struct Bad {
    const char *lines;
    const char *reason;  // part of the message
  };
  // 4294967360 is 2^32 + 64: cut to 32 bits it would pass as a width of 64, so the range has to be
  // checked on the full number. The width in the next row does not fit 64 bits either. The five
  // 1024x1024 sources come to 5242880 pixels together and must be refused with another reason than
  // a bad bitmap size.
  const Bad bad[] = {
      {"# case c: canvas=-5x10; Rectangle(0,0,4,4)\n# pixels: 0\n", "bad canvas"},
      {"# case c: canvas=0x0; Rectangle(0,0,4,4)\n# pixels: 0\n", "bad canvas"},
      {"# case c: canvas=4294967360x64; Rectangle(0,0,4,4)\n# pixels: 0\n", "bad canvas"},
      {"# case c: canvas=99999999999999999999999x2; Rectangle(0,0,4,4)\n# pixels: 0\n",
       "bad canvas"},
      {"# case c: canvas=2000x2000; Rectangle(0,0,4,4)\n# pixels: 0\n", "bad canvas"},
      {"# case c: canvas=8x8junk; Rectangle(0,0,4,4)\n# pixels: 0\n", "bad canvas"},
      {"# case c: source A 100000x100000 (000000); BitBlt(0,0,4,4,A,0,0,SRCCOPY)\n# pixels: 0\n",
       "bad bitmap size"},
      {"# case c: source A -3x3 (000000); BitBlt(0,0,4,4,A,0,0,SRCCOPY)\n# pixels: 0\n",
       "cannot read"},
      {"# case c: source A 1024x1024 (000000); source B 1024x1024 (000000); "
       "source C 1024x1024 (000000); source D 1024x1024 (000000); "
       "source E 1024x1024 (000000); BitBlt(0,0,4,4,A,0,0,SRCCOPY)\n# pixels: 0\n",
       "more than"},
      {"# case c: Rectangle(0,0,4,4)\n# pixels: 99999999999999\n", "bad pixel count"},
  };
  for (const Bad &b : bad) {
    std::vector<ReferenceCase> cases = parse_reference_text(std::string(b.lines) + good_case);
    ASSERT_EQ(cases.size(), 2u) << b.lines;
    std::string why;
    EXPECT_EQ(replay_reference_case(cases[0], nullptr, &why), -1) << b.lines;
    EXPECT_NE(why.find(b.reason), std::string::npos) << b.lines << " gave: " << why;
    // Cleared so that a failure below prints the good case's own reason, not the one left by the
    // bad case.
    why.clear();
    EXPECT_EQ(replay_reference_case(cases[1], nullptr, &why), 0) << b.lines << ": " << why;
  }
}

// Each bad case is a copy of a parsed good one with one thing changed, so its refusal can only
// come from that change. The untouched case replays at the end to show that the starting point was
// valid.
TEST(GdiReference, ReplayRefusesCasesThatTheReaderCouldNotHaveMade) {
  std::vector<ReferenceCase> cases = parse_reference_text(good_case);
  ASSERT_EQ(cases.size(), 1u);
  const ReferenceCase good = cases[0];
  std::vector<ReferenceCase> bad(5, good);
  bad[0].width = -64;
  // Still a positive int, so a check of the sign alone would let it through.
  bad[1].width = 1 << 30;
  bad[2].height = 0;
  bad[3].expected.resize(3);  // fewer expected pixels than the canvas has
  Step source;
  source.is_source = 1;
  source.source.name = "A";
  source.source.width = 4;
  source.source.height = 4;
  source.source.pixels.assign(100, 0);  // more pixels than its size
  // Placed before the drawing step, as a source stands in the text. No step blits from it, so the
  // mismatch itself, 100 pixels against 4 * 4 = 16, has to be refused.
  bad[4].steps.insert(bad[4].steps.begin(), source);
  for (size_t i = 0; i < bad.size(); i++) {
    std::string why;
    EXPECT_EQ(replay_reference_case(bad[i], nullptr, &why), -1) << i;
    EXPECT_FALSE(why.empty()) << i;
  }
  std::string why;
  EXPECT_EQ(replay_reference_case(good, nullptr, &why), 0) << why;
}

// Each call the replay knows, made once with arguments that fit and read back through what it
// returned, then with arguments that do not fit it: the case fails, with the reason given.
TEST(GdiReference, EachKnownCallIsMadeAndEachMisfitIsRefusedWithItsReason) {
  // The text announces 0 pixels although these calls light some. That does not matter here,
  // because draw_reference_case draws without comparing the result to the expected pixels.
  const char *made =
      "# case made: canvas=8x8; SetPixel(1,1,RGB(1,2,3)); GetPixel(1,1); "
      "SetTextColor(RGB(9,9,9)); SetTextColor(RGB(7,7,7)); SetBkMode(OPAQUE); "
      "MoveToEx(0,3,NULL); LineTo(4,3); Rectangle(4,4,8,8) with brush RGB(0,0,255); "
      "Polygon([(0,0),(2,0),(0,2)],3); Arc(0,0,8,8,8,0,0,0); Pie(0,0,8,8,8,0,0,0); "
      "Ellipse(0,0,3,3); PatBlt(6,0,2,2,WHITENESS); BitBlt(0,6,2,2,NULL,0,0,BLACKNESS); "
      "TextOutA(0,0,\"\",0)\n# pixels: 0\n";
  std::vector<ReferenceCase> cases = parse_reference_text(made);
  ASSERT_EQ(cases.size(), 1u);
  DrawnCase drawn;
  std::string why;
  ASSERT_TRUE(draw_reference_case(cases[0], &drawn, &why)) << why;
  // Keyed by call name, so a repeated call keeps one entry. SetTextColor returns the colour it
  // replaces: the second call gives back the first one's RGB(9,9,9), which is the value expected.
  // SetBkMode likewise returns the mode before it, so the replay must start out TRANSPARENT.
  // RGB(1,2,3) is 0x030201 because a COLORREF holds red in its lowest byte.
  const std::map<std::string, long long> want = {
      {"SetPixel", 0x030201},
      {"GetPixel", 0x030201},
      {"SetTextColor", 0x090909},
      {"SetBkMode", TRANSPARENT},
      {"MoveToEx", 1},
      {"LineTo", 1},
      {"Rectangle", 1},
      {"Polygon", 1},
      {"Arc", 1},
      {"Pie", 1},
      {"Ellipse", 1},
      {"PatBlt", 1},
      {"BitBlt", 1},
      {"TextOutA", 1},
  };
  EXPECT_EQ(drawn.returned, want);
  // Row 6, column 6 lies inside the outline of Rectangle(4,4,8,8). The canvas holds blue in the
  // lowest byte, unlike a COLORREF, so RGB(0,0,255) reads as 0x0000FF here; the mask drops the top
  // byte.
  EXPECT_EQ(drawn.pixels[static_cast<size_t>(6) * 8 + 6] & 0xFFFFFF, 0x0000FFu);  // the brush

  struct Misfit {
    const char *call;
    const char *why;
  };
  const char *unfit = "with these arguments";
  // Besides wrong argument counts and kinds, some rows disagree within themselves: Polygon
  // announces 3 points but lists 2, and TextOutA asks for 3 characters of "AB". A NULL source is
  // accepted with BLACKNESS above, so in the NOSUCHROP row the raster operation is the misfit.
  const Misfit misfits[] = {
      {"Frobnicate(1,2)", "unknown call Frobnicate"},
      {"Rectangle(0,0,4)", unfit},
      {"Rectangle(0,0,4,4,4)", unfit},
      {"Ellipse(0,0,4,NULL)", unfit},
      {"Arc(0,0,4,4,1,0,0)", unfit},
      {"Pie(0,0,4,4,1,0,0,\"A\")", unfit},
      {"MoveToEx(1,2,3)", unfit},
      {"LineTo(1)", unfit},
      {"Polygon([(0,0),(3,3)],3)", unfit},
      {"Polygon(5,1)", unfit},
      {"SetPixel(1,1,NULL)", unfit},
      {"GetPixel(1)", unfit},
      {"PatBlt(0,0,4,4,NOSUCHROP)", unfit},
      {"BitBlt(0,0,4,4,NULL,0,0,NOSUCHROP)", unfit},
      {"BitBlt(0,0,4,4,[(1,1)],0,0,SRCCOPY)", unfit},
      {"BitBlt(0,0,4,4,B,0,0,SRCCOPY)", "BitBlt from the undefined source B"},
      {"BitBlt(0,0,4,4,B,0,0)", "BitBlt from the undefined source B"},  // said before the count
      {"TextOutA(0,0,\"AB\",3)", unfit},
      {"TextOutA(0,0,7,1)", unfit},
      {"SetTextColor()", unfit},
      {"SetBkMode(SOMETIMES)", unfit},
  };
  for (const Misfit &m : misfits) {
    std::string text = std::string("# case c: ") + m.call + "\n# pixels: 0\n" + good_case;
    cases = parse_reference_text(text);
    ASSERT_EQ(cases.size(), 2u) << m.call;
    // The reader has to accept the line, which shows that the refusal below comes from the replay
    // and not from parsing.
    ASSERT_EQ(cases[0].error, "") << m.call;
    why.clear();
    EXPECT_EQ(replay_reference_case(cases[0], nullptr, &why), -1) << m.call;
    EXPECT_NE(why.find(m.why), std::string::npos) << m.call << " gave: " << why;
    why.clear();
    EXPECT_EQ(replay_reference_case(cases[1], nullptr, &why), 0) << m.call << ": " << why;
  }
}

}  // namespace
