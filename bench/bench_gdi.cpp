// Software GDI throughput on a 600x400 memory canvas: clearing, one board of 81 cells (filled
// rectangle, outline and digit each), nine double-byte texts, a whole-canvas BitBlt, a plain
// memcpy of the same bytes as the memory-bandwidth limit, a whole board-like frame beside
// the memory traffic that frame cannot do without, and the life of one GDI object.
#include <benchmark/benchmark.h>
#include <windows.h>

#include <string.h>

#include <chrono>
#include <vector>

namespace {

const int frame_width = 600, frame_height = 400;

struct Target {
  HDC dc;
  HBITMAP bitmap;
  HFONT font;
};

Target make_target() {
  Target t;
  t.dc = CreateCompatibleDC(nullptr);
  t.bitmap = CreateCompatibleBitmap(t.dc, frame_width, frame_height);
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

// The fill of a surface that something has drawn on: one pixel set before each fill, since a
// black fill of a surface still blank is skipped (BM_PatBltClearBlank measures that skip).
void BM_PatBltClear(benchmark::State &state) {
  Target t = make_target();
  for (auto _ : state) {
    SetPixel(t.dc, frame_width / 2, frame_height / 2, RGB(255, 255, 255));
    PatBlt(t.dc, 0, 0, frame_width, frame_height, BLACKNESS);
  }
  state.SetBytesProcessed(state.iterations() * frame_width * frame_height * 4);
}
BENCHMARK(BM_PatBltClear);

void BM_PatBltClearBlank(benchmark::State &state) {
  Target t = make_target();
  for (auto _ : state) PatBlt(t.dc, 0, 0, frame_width, frame_height, BLACKNESS);
}
BENCHMARK(BM_PatBltClearBlank);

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
  for (auto _ : state) BitBlt(dst.dc, 0, 0, frame_width, frame_height, src.dc, 0, 0, SRCCOPY);
  state.SetBytesProcessed(state.iterations() * frame_width * frame_height * 4);
}
BENCHMARK(BM_BitBltWholeCanvas);

void BM_MemcpyLimit(benchmark::State &state) {
  std::vector<uint32_t> a(frame_width * frame_height, 1), b(frame_width * frame_height);
  for (auto _ : state) {
    memcpy(b.data(), a.data(), a.size() * 4);
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * frame_width * frame_height * 4);
}
BENCHMARK(BM_MemcpyLimit);

// What the runtime does for each colour change and each filled shape: an object made,
// selected, deselected and deleted.
void BM_ObjectMadeSelectedDeleted(benchmark::State &state) {
  Target t = make_target();
  int i = 0;
  for (auto _ : state) {
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(i & 0xFF, 0, 0));
    HGDIOBJ old = SelectObject(t.dc, pen);
    SelectObject(t.dc, old);
    DeleteObject(pen);
    i++;
  }
}
BENCHMARK(BM_ObjectMadeSelectedDeleted);

// One frame of a board screen, drawn into a back buffer and copied to the window's buffer as a
// flip and a paint would: the background, 81 cells (a filled rectangle with its outline and a
// digit), 9 block frames, the two-pixel highlight round one cell, 9 labelled buttons and 4 lines
// of text, then the copy of the whole 600x400 buffer.
void draw_board_frame(HDC dc, HDC window, HBRUSH background, HBRUSH cell, HBRUSH given,
                      HBRUSH button, HPEN grid, HPEN block, HPEN highlight) {
  const int cell_side = 40, grid_left = 20, grid_top = 20;
  SelectObject(dc, background);
  PatBlt(dc, 0, 0, frame_width, frame_height, PATCOPY);
  SelectObject(dc, grid);
  for (int i = 0; i < 81; i++) {
    int x = grid_left + (i % 9) * cell_side, y = grid_top + (i / 9) * cell_side;
    SelectObject(dc, i % 3 ? cell : given);
    Rectangle(dc, x, y, x + cell_side + 1, y + cell_side + 1);
    char digit = static_cast<char>('1' + (i * 7) % 9);
    TextOutA(dc, x + 16, y + 12, &digit, 1);
  }
  SelectObject(dc, GetStockObject(NULL_BRUSH));
  SelectObject(dc, block);
  for (int b = 0; b < 9; b++) {
    int x = grid_left + (b % 3) * 3 * cell_side, y = grid_top + (b / 3) * 3 * cell_side;
    Rectangle(dc, x, y, x + 3 * cell_side + 1, y + 3 * cell_side + 1);
  }
  SelectObject(dc, highlight);
  int hx = grid_left + 4 * cell_side, hy = grid_top + 4 * cell_side;
  Rectangle(dc, hx, hy, hx + cell_side + 1, hy + cell_side + 1);
  Rectangle(dc, hx + 1, hy + 1, hx + cell_side, hy + cell_side);
  SelectObject(dc, grid);
  SelectObject(dc, button);
  const char *labels[9] = {"次の一手", "全部解く", "最初から", "問題読込", "問題保存",
                           "結果保存", "消去",     "設定",     "終了"};
  for (int i = 0; i < 9; i++) {
    int x = 400, y = 20 + i * 30;
    Rectangle(dc, x, y, x + 180, y + 26);
    TextOutA(dc, x + 8, y + 5, labels[i], static_cast<int>(strlen(labels[i])));
  }
  const char *lines[4] = {"手順 12: 行 3 の 5 は一つだけ", "候補: 1 2 4 7 9", "残り 41 マス",
                          "Naked single at r3c5"};
  for (int i = 0; i < 4; i++) {
    TextOutA(dc, 400, 300 + i * 22, lines[i], static_cast<int>(strlen(lines[i])));
  }
  BitBlt(window, 0, 0, frame_width, frame_height, dc, 0, 0, SRCCOPY);
}

// The bytes such a frame must move at the least: the background written once over the whole
// buffer and the whole buffer copied, as memset and memcpy do them.
double frame_traffic_seconds(std::vector<uint32_t> *back, std::vector<uint32_t> *front) {
  const int rounds = 1000;
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < rounds; i++) {
    memset(back->data(), i, back->size() * 4);
    memcpy(front->data(), back->data(), back->size() * 4);
    benchmark::DoNotOptimize(front->data());
    benchmark::ClobberMemory();
  }
  std::chrono::duration<double> d = std::chrono::steady_clock::now() - start;
  return d.count() / rounds;
}

void BM_BoardFrame(benchmark::State &state) {
  Target back = make_target(), window = make_target();
  HBRUSH background = CreateSolidBrush(RGB(240, 240, 240)),
         cell = CreateSolidBrush(RGB(255, 255, 255));
  HBRUSH given = CreateSolidBrush(RGB(220, 230, 255)),
         button = CreateSolidBrush(RGB(200, 200, 200));
  HPEN grid = CreatePen(PS_SOLID, 1, RGB(128, 128, 128)),
       block = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  HPEN highlight = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  SetTextColor(back.dc, RGB(0, 0, 0));
  draw_board_frame(back.dc, window.dc, background, cell, given, button, grid, block, highlight);
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    draw_board_frame(back.dc, window.dc, background, cell, given, button, grid, block, highlight);
  }
  std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
  double frame = spent.count() / static_cast<double>(state.iterations());
  std::vector<uint32_t> a(frame_width * frame_height, 1), b(frame_width * frame_height);
  double traffic = frame_traffic_seconds(&a, &b);
  // Printed side by side: the frame, the least memory traffic it needs, and their ratio.
  state.counters["frame_ms"] = frame * 1e3;
  state.counters["traffic_ms"] = traffic * 1e3;
  state.counters["ratio"] = frame / traffic;
}
BENCHMARK(BM_BoardFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
