// Software GDI throughput on a 600x400 memory canvas: clearing, one board of 81 cells (filled
// rectangle, outline and digit each), nine double-byte texts, a whole-canvas BitBlt, and a
// plain memcpy of the same bytes as the memory-bandwidth limit.
#include <benchmark/benchmark.h>
#include <windows.h>

#include <string.h>

#include <vector>

namespace {

const int kW = 600, kH = 400;

struct Target {
  HDC dc;
  HBITMAP bitmap;
  HFONT font;
};

Target make_target() {
  Target t;
  t.dc = CreateCompatibleDC(nullptr);
  t.bitmap = CreateCompatibleBitmap(t.dc, kW, kH);
  SelectObject(t.dc, t.bitmap);
  SelectObject(t.dc, CreatePen(PS_SOLID, 1, RGB(255, 255, 255)));
  SelectObject(t.dc, GetStockObject(NULL_BRUSH));
  SetBkMode(t.dc, TRANSPARENT);
  LOGFONTA lf = {};
  lf.lfHeight = 16;
  lf.lfCharSet = SHIFTJIS_CHARSET;
  lf.lfPitchAndFamily = FIXED_PITCH;
  t.font = CreateFontIndirectA(&lf);
  SelectObject(t.dc, t.font);
  SetTextColor(t.dc, RGB(255, 255, 255));
  return t;
}

void BM_PatBltClear(benchmark::State &state) {
  Target t = make_target();
  for (auto _ : state) PatBlt(t.dc, 0, 0, kW, kH, BLACKNESS);
  state.SetBytesProcessed(state.iterations() * kW * kH * 4);
}
BENCHMARK(BM_PatBltClear);

// What the board screen does per cell: a brush for the fill, the outline, the digit.
void BM_Board81Cells(benchmark::State &state) {
  Target t = make_target();
  for (auto _ : state) {
    for (int cell = 0; cell < 81; cell++) {
      int x = 20 + (cell % 9) * 40, y = 20 + (cell / 9) * 40;
      HBRUSH brush = CreateSolidBrush(RGB(0, 0, 128));
      HGDIOBJ old = SelectObject(t.dc, brush);
      Rectangle(t.dc, x, y, x + 39, y + 39);
      SelectObject(t.dc, old);
      DeleteObject(brush);
      Rectangle(t.dc, x, y, x + 40, y + 40);
      char digit = static_cast<char>('1' + cell % 9);
      TextOutA(t.dc, x + 16, y + 12, &digit, 1);
    }
  }
}
BENCHMARK(BM_Board81Cells);

void BM_NineDoubleByteTexts(benchmark::State &state) {
  Target t = make_target();
  const char *text = "問題消去次の数字";  // 8 double-byte characters, 16 bytes
  for (auto _ : state) {
    for (int i = 0; i < 9; i++) TextOutA(t.dc, 400, 20 + i * 24, text, 16);
  }
}
BENCHMARK(BM_NineDoubleByteTexts);

void BM_BitBltWholeCanvas(benchmark::State &state) {
  Target src = make_target(), dst = make_target();
  for (auto _ : state) BitBlt(dst.dc, 0, 0, kW, kH, src.dc, 0, 0, SRCCOPY);
  state.SetBytesProcessed(state.iterations() * kW * kH * 4);
}
BENCHMARK(BM_BitBltWholeCanvas);

void BM_MemcpyLimit(benchmark::State &state) {
  std::vector<uint32_t> a(kW * kH, 1), b(kW * kH);
  for (auto _ : state) {
    memcpy(b.data(), a.data(), a.size() * 4);
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kW * kH * 4);
}
BENCHMARK(BM_MemcpyLimit);

}  // namespace

BENCHMARK_MAIN();
