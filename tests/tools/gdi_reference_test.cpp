// The reference cases' reader and replay on cases they must refuse: wild canvas and bitmap
// sizes in the text, and cases built by hand that no text could give. Each bad case fails
// with a reason, and the good case after it still replays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reference_case.h"

namespace {

// Rectangle(0,0,2,2) with the white pen lights the 2x2 square's four pixels.
const char kGoodCase[] =
    "# case good: Rectangle(0,0,2,2)\n"
    "# pixels: 4\n"
    "0,0,FFFFFF\n1,0,FFFFFF\n0,1,FFFFFF\n1,1,FFFFFF\n";

TEST(GdiReference, WildSizesFailTheirCaseWithAReasonAndTheNextCaseStillReplays) {
  struct Bad {
    const char *lines;
    const char *reason;  // part of the message
  };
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
    std::vector<ReferenceCase> cases = parse_reference_text(std::string(b.lines) + kGoodCase);
    ASSERT_EQ(cases.size(), 2u) << b.lines;
    std::string why;
    EXPECT_EQ(replay_reference_case(cases[0], nullptr, &why), -1) << b.lines;
    EXPECT_NE(why.find(b.reason), std::string::npos) << b.lines << " gave: " << why;
    why.clear();
    EXPECT_EQ(replay_reference_case(cases[1], nullptr, &why), 0) << b.lines << ": " << why;
  }
}

TEST(GdiReference, ReplayRefusesCasesThatTheReaderCouldNotHaveMade) {
  std::vector<ReferenceCase> cases = parse_reference_text(kGoodCase);
  ASSERT_EQ(cases.size(), 1u);
  const ReferenceCase good = cases[0];
  std::vector<ReferenceCase> bad(5, good);
  bad[0].width = -64;
  bad[1].width = 1 << 30;
  bad[2].height = 0;
  bad[3].expected.resize(3);  // fewer expected pixels than the canvas has
  Step source;
  source.is_source = 1;
  source.source.name = "A";
  source.source.width = 4;
  source.source.height = 4;
  source.source.pixels.assign(100, 0);  // more pixels than its size
  bad[4].steps.insert(bad[4].steps.begin(), source);
  for (size_t i = 0; i < bad.size(); i++) {
    std::string why;
    EXPECT_EQ(replay_reference_case(bad[i], nullptr, &why), -1) << i;
    EXPECT_FALSE(why.empty()) << i;
  }
  std::string why;
  EXPECT_EQ(replay_reference_case(good, nullptr, &why), 0) << why;
}

}  // namespace
