// The CP932-to-UTF-8 stream and string conversion behind the UTF-8 standard output.
// Narrow literals in this file are CP932 bytes (the sources are compiled for CP932); u8
// literals are the UTF-8 bytes that must come out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/cp932.h"
#include "text/stdout_utf8.h"

namespace {

// Writes each piece with its own fwrite and fflush (so every piece reaches the converter as a
// write of its own), closes the stream and returns the bytes that reached the descriptor.
std::string through_stream(const std::vector<std::string> &pieces, bool unbuffered = false) {
  FILE *target = tmpfile();
  EXPECT_NE(target, nullptr);
  FILE *f = utf8_stream_open(fileno(target));
  EXPECT_NE(f, nullptr);
  if (unbuffered) setvbuf(f, nullptr, _IONBF, 0);
  for (const std::string &p : pieces) {
    fwrite(p.data(), 1, p.size(), f);
    fflush(f);
  }
  fclose(f);
  std::string out;
  rewind(target);
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, target)) > 0) out.append(buf, n);
  fclose(target);
  return out;
}

std::string repeat(const std::string &s, int n) {
  std::string r;
  for (int i = 0; i < n; i++) r += s;
  return r;
}

TEST(Utf8Stream, ConvertsTheProgramsTexts) {
  struct Case {
    const char *cp932;
    const char *utf8;
  } cases[] = {
      {"solver初期化\n", u8"solver初期化\n"},
      {"ブロック3の数字7を絞り込み...チェック開始\n",
       u8"ブロック3の数字7を絞り込み...チェック開始\n"},
      {"解けません", u8"解けません"},
      // In CP932, 0x5C and 0x7E are the ASCII backslash and tilde, not yen and overline.
      {"a\\b~c|+-\n", u8"a\\b~c|+-\n"},
      // Half-width katakana are single bytes in 0xA1..0xDF, not lead bytes.
      {"ｱｲｳ1", u8"ｱｲｳ1"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(through_stream({c.cp932}), c.utf8) << c.utf8;
    char out[256];
    cp932_to_utf8_text(c.cp932, out, sizeof out);
    EXPECT_STREQ(out, c.utf8);
  }
}

TEST(Utf8Stream, KeepsACharacterSplitAcrossWrites) {
  std::string text = "初期化";  // 6 bytes: three double-byte characters
  ASSERT_EQ(text.size(), 6u);
  EXPECT_EQ(through_stream({text.substr(0, 1), text.substr(1, 3), text.substr(4)}), u8"初期化");
  EXPECT_EQ(through_stream({"x" + text.substr(0, 3), text.substr(3), "\n"}), u8"x初期化\n");

  // One long unbuffered write that the converter takes in slices; the odd start puts a lead
  // byte at the end of a slice.
  std::string lots = "ab" + repeat("期", 3000) + "\n";
  EXPECT_EQ(through_stream({lots}, true), u8"ab" + repeat(u8"期", 3000) + "\n");
}

TEST(Utf8Stream, ReplacesBytesThatAreNotCp932) {
  // 0x80 starts no character; a lead byte with nothing after it at close is incomplete.
  EXPECT_EQ(through_stream({"a\x80"
                            "b"}),
            u8"a\uFFFDb");
  EXPECT_EQ(through_stream({"ok\x88"}), u8"ok\uFFFD");

  char out[64];
  cp932_to_utf8_text(
      "a\x80"
      "b\x88",
      out, sizeof out);
  EXPECT_STREQ(out, u8"a\uFFFDb\uFFFD");
}

TEST(Cp932ToUtf8, CutsAtAWholeCharacter) {
  // "解けました" is 15 bytes of UTF-8; room for 7 holds two whole characters.
  char out[8];
  EXPECT_EQ(cp932_to_utf8_text("解けました", out, sizeof out), 6u);
  EXPECT_STREQ(out, u8"解け");
  char one[1];
  EXPECT_EQ(cp932_to_utf8_text("abc", one, sizeof one), 0u);
  EXPECT_STREQ(one, "");
}

}  // namespace

// The build turns every narrow literal into Shift-JIS: the program's texts have the byte
// lengths that the screen layout counts on, and the converter gets CP932 to work on.
TEST(Encoding, NarrowLiteralsAreShiftJis) {
  const std::string erase = "問題消去";
  EXPECT_EQ(erase.size(), 8u);
  EXPECT_EQ(erase, "\x96\xe2\x91\xe8\x8f\xc1\x8b\x8e");
  EXPECT_EQ(std::string("表"), "\x95\x5c");  // a trail byte that is a backslash in ASCII
}
