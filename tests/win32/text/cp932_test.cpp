// The codec: conversions both ways, bad bytes, and a lead byte kept for the next piece.
#include "text/cp932.h"

#include <gtest/gtest.h>

#include <string.h>

#include <string>

namespace {

std::string to_utf8(const std::string &in, Cp932Input input, size_t *used, size_t cap = 256) {
  char out[256];
  size_t n = cp932_to_utf8(in.data(), in.size(), out, cap, used, input);
  return std::string(out, n);
}

TEST(Cp932Codec, ConvertsTextsBothWays) {
  struct Case {
    const char *cp932;
    const char *utf8;
  } cases[] = {
      {"問題消去", u8"問題消去"},
      {"表ソ能\\", u8"表ソ能\\"},  // 0x5C trail bytes, then a plain backslash
      {"ｱｲｳ1", u8"ｱｲｳ1"},          // half-width katakana are single bytes
      {"", ""},
  };
  for (const Case &c : cases) {
    char utf8[64], back[64];
    EXPECT_STREQ((cp932_to_utf8_text(c.cp932, utf8, sizeof utf8), utf8), c.utf8);
    EXPECT_EQ(cp932_from_utf8_text(c.utf8, back, sizeof back), static_cast<long>(strlen(c.cp932)));
    EXPECT_STREQ(back, c.cp932);
  }
}

TEST(Cp932Codec, ReplacesEachBadByteAndGoesOn) {
  size_t used;
  // 0x80 starts nothing; 0x85 0x40 is an unassigned pair, so only 0x85 is bad and '@' survives.
  EXPECT_EQ(to_utf8("a\x80"
                    "b\x85@",
                    CP932_WHOLE_TEXT, &used),
            u8"a\uFFFDb\uFFFD@");
  EXPECT_EQ(used, 5u);
  // A lead byte at the very end: bad in a whole text, kept back when more may follow.
  EXPECT_EQ(to_utf8("ok\x88", CP932_WHOLE_TEXT, &used), u8"ok\uFFFD");
  EXPECT_EQ(used, 3u);
  EXPECT_EQ(to_utf8("ok\x88", CP932_MORE_FOLLOWS, &used), "ok");
  EXPECT_EQ(used, 2u);
}

TEST(Cp932Codec, StopsBeforeACharacterThatDoesNotFit) {
  size_t used;
  EXPECT_EQ(to_utf8("解け", CP932_WHOLE_TEXT, &used, 5), u8"解");
  EXPECT_EQ(used, 2u);
}

TEST(Cp932Codec, RefusesWhatCodePage932CannotWrite) {
  char out[16] = "x";
  EXPECT_EQ(cp932_from_utf8_text(u8"a\u00E9", out, sizeof out), -1);  // é has no CP932 form
  EXPECT_STREQ(out, "");
  EXPECT_EQ(cp932_from_utf8_text("\xC3", out, sizeof out), -1);  // cut UTF-8
  EXPECT_EQ(cp932_from_utf8_text(u8"問題", out, 4), -1);         // 4 bytes + NUL do not fit
}

}  // namespace
