// The runtime's frame on the headless backend: a board-like screen (81 filled cells with an
// outline and a digit each, 9 block frames, a two-pixel highlight, 9 labelled buttons and 4
// lines of text) drawn with the buffered primitives and flipped, alone and with the paint that
// copies it to the window; and load_pixmap of a 64 x 64 image.
#include <benchmark/benchmark.h>

#include <stdio.h>

#include <string>
#include <vector>

#include <windows.h>

#define PICTORA_NO_MAIN
#include "draw_internal.h"
#include "events.h"
#include "pictora.h"
#include "win32_headless.h"

// The entry WinMain calls; the benchmarks drive the runtime once it has returned.
int pictora_main(int, char **) { return 0; }

namespace {

const int cell = 36, board_x = 20, board_y = 20;
const char *const button_labels[9] = {"問題クリア", "解答クリア", "開始",     "次STEP", "次の数字",
                                      "読み込み",   "保存",       "テキスト", "終了"};

void draw_board_screen(void) {
  for (int i = 0; i < 81; i++) {
    int x = board_x + (i % 9) * cell, y = board_y + (i / 9) * cell;
    set_color(i % 4 == 0 ? 0 : 40, 40, i % 4 == 1 ? 160 : 40);
    buffer_fill_rect(x, y, x + cell - 1, y + cell - 1);
    set_color(128, 128, 128);
    buffer_rect(x, y, x + cell - 1, y + cell - 1);
    char digit[2] = {static_cast<char>('1' + i % 9), 0};
    set_color(255, 255, 255);
    buffer_text(x + 14, y + 26, digit);
  }
  for (int b = 0; b < 9; b++) {
    int x = board_x + (b % 3) * 3 * cell, y = board_y + (b / 3) * 3 * cell;
    buffer_rect(x, y, x + 3 * cell - 1, y + 3 * cell - 1);
  }
  set_color(0, 255, 0);  // the highlight: a block framed two pixels wide
  buffer_rect(board_x + 3 * cell, board_y + 3 * cell, board_x + 6 * cell - 1,
              board_y + 6 * cell - 1);
  buffer_rect(board_x + 3 * cell + 1, board_y + 3 * cell + 1, board_x + 6 * cell - 2,
              board_y + 6 * cell - 2);
  for (int i = 0; i < 9; i++) {
    int y = 20 + 32 * i;
    set_color(60, 60, 60);
    buffer_fill_rect(400, y, 579, y + 27);
    set_color(255, 255, 255);
    buffer_rect(400, y, 579, y + 27);
    buffer_text(410, y + 22, button_labels[i]);
  }
  buffer_text(400, 330, "空き: 51");
  buffer_text(400, 346, "STEP: 12");
  buffer_text(400, 362, "残り: 30");
  buffer_text(20, 380, "ブロック4の数字5を絞り込み");
  flip_buffers();
}

void BM_BoardFrame(benchmark::State &state) {
  for (auto _ : state) draw_board_screen();
}
BENCHMARK(BM_BoardFrame)->Unit(benchmark::kMicrosecond);

// The frame and its paint: the pump delivers WM_PAINT, which copies the shown buffer.
void BM_BoardFrameAndPaint(benchmark::State &state) {
  for (auto _ : state) {
    draw_board_screen();
    pump_messages();
  }
}
BENCHMARK(BM_BoardFrameAndPaint)->Unit(benchmark::kMicrosecond);

// 64 x 64 in four colours, one of them transparent.
std::vector<std::string> pixmap_text(void) {
  std::vector<std::string> lines = {"64 64 4 1", "  c None", "r c #FF0000", "g c #00FF00",
                                    "b c #0000FF"};
  for (int y = 0; y < 64; y++) {
    std::string row;
    for (int x = 0; x < 64; x++) row += " rgb"[(x / 8 + y / 8) % 4];
    lines.push_back(row);
  }
  return lines;
}

void BM_LoadPixmap64(benchmark::State &state) {
  std::vector<std::string> text = pixmap_text();
  std::vector<const char *> lines;
  for (const std::string &s : text) lines.push_back(s.c_str());
  for (auto _ : state) {
    if (pixmap_handle_count + 2 > pixmap_handle_limit) {  // the list holds 256 pixmaps
      state.PauseTiming();
      free_pixmaps();
      state.ResumeTiming();
    }
    Pixmap p = load_pixmap(lines.data());
    benchmark::DoNotOptimize(p);
    if (p.height != 64) state.SkipWithError("load failed");
  }
  free_pixmaps();
}
BENCHMARK(BM_LoadPixmap64)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv) {
  headless_select();
  char command_line[] = "";
  WinMain(GetModuleHandleA(nullptr), nullptr, command_line, SW_SHOW);
  set_canvas_size(600, 400);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
