// Text drawing with warm glyph caches: a whole console screen (25 lines of 80 bytes at height 14)
// and the board screen's texts (9 texts of 8 double-byte characters at height 16). The first
// run outside the timing fills the caches; the timed runs are what every repaint costs.
#include <benchmark/benchmark.h>

#include <string>

#include "seam/surface.h"
#include "seam/text.h"

namespace {

LOGFONTA font_of(int height) {
  LOGFONTA f = {};
  f.lfHeight = height;
  f.lfCharSet = SHIFTJIS_CHARSET;
  f.lfPitchAndFamily = FIXED_PITCH;
  return f;
}

void BM_ConsoleScreen(benchmark::State &state) {
  Surface s = {};
  surface_resize(&s, 4 + 80 * 7 + 4, 4 + 25 * 14 + 4);
  LOGFONTA f = font_of(14);
  std::string lines[25];
  const std::string sample = "step 12: 第3ブロックの行2で数字5を絞り込み (r2c7) ";
  for (int r = 0; r < 25; r++) {
    std::string line;
    while (line.size() < 80) line += sample;
    line.resize(80);
    if (static_cast<unsigned char>(line[79]) >= 0x81) line[79] = ' ';  // no pair cut in half
    lines[r] = line;
  }
  for (int r = 0; r < 25; r++) text_draw(&s, 4, 4 + 14 * r, lines[r].data(), 80, &f, 0xFFFFFF);
  for (auto _ : state) {
    for (int r = 0; r < 25; r++) text_draw(&s, 4, 4 + 14 * r, lines[r].data(), 80, &f, 0xFFFFFF);
    benchmark::DoNotOptimize(s.pixels);
  }
  state.SetItemsProcessed(state.iterations() * 25 * 80);
  surface_free(&s);
}
BENCHMARK(BM_ConsoleScreen);

void BM_BoardTexts(benchmark::State &state) {
  Surface s = {};
  surface_resize(&s, 600, 400);
  LOGFONTA f = font_of(16);
  const char *texts[9] = {"問題消去開始終了", "次の数字一時停止", "状態解けません。",
                          "保存読込結果出力", "空きマス残り手数", "ブロック絞り込み",
                          "行列単独候補数字", "縦横判定確定済み", "全マス完成おめで"};
  for (const char *t : texts) text_draw(&s, 16, 100, t, 16, &f, 0x0000FF);
  for (auto _ : state) {
    for (int i = 0; i < 9; i++)
      text_draw(&s, 16 + (i % 3) * 150, 300 + (i / 3) * 20, texts[i], 16, &f, 0x0000FF);
    benchmark::DoNotOptimize(s.pixels);
  }
  state.SetItemsProcessed(state.iterations() * 9 * 8);
  surface_free(&s);
}
BENCHMARK(BM_BoardTexts);

// The cost of a cold start: the font opened and every glyph of a console screen rendered.
void BM_ConsoleScreenCold(benchmark::State &state) {
  Surface s = {};
  surface_resize(&s, 568, 358);
  LOGFONTA f = font_of(14);
  std::string line;
  while (line.size() < 80) line += "第3ブロックの行2で数字5を絞り込み ";
  line.resize(80);
  for (auto _ : state) {
    text_set_font_request(nullptr);
    for (int r = 0; r < 25; r++) text_draw(&s, 4, 4 + 14 * r, line.data(), 80, &f, 0xFFFFFF);
  }
  surface_free(&s);
}
BENCHMARK(BM_ConsoleScreenCold);

}  // namespace

BENCHMARK_MAIN();
