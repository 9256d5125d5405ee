// The front end's tests run on the headless backend (on Windows in a real window): the runtime
// is started once through WinMain, and every test begins as the program's main does (a 600 x 400
// canvas, text height 16, an empty board and a fresh solver, the first screen, the press handler),
// in a folder of its own. What the front end writes to the console is recorded line by line.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#define PICTORA_NO_MAIN
#include "app.h"
#include "board.h"
#include "canvas.h"
#include "pictora.h"
#include "problem_file.h"
#include "solver.h"
#include "status.h"
#include "window.h"

// ---- the console ----
// Every console_printf of the front end, formatted, in order (the link wraps console_printf).
extern std::vector<std::string> console_lines;
// When set, console text is also written to standard error (for tests of exiting commands).
extern bool console_echo_to_stderr;

// ---- pixels of the shown buffer (what the window displays), 0x00BBGGRR ----
COLORREF shown_pixel(int x, int y);
// The whole shown canvas, row by row.
std::vector<COLORREF> shown_canvas();

// What text drawn at (x, bottom) in colour `color` on an empty frame looks like: the canvas,
// drawn and flipped with nothing else on it. The app's screen must already have been read.
std::vector<COLORREF> text_alone(int x, int bottom, const char *text, COLORREF color);

const COLORREF WHITE = RGB(255, 255, 255);
const COLORREF BLACK = RGB(0, 0, 0);
const COLORREF GREY = RGB(80, 80, 80);
const COLORREF BLUE = RGB(0, 0, 255);
const COLORREF RED = RGB(255, 0, 0);
const COLORREF DARK_YELLOW = RGB(180, 180, 0);
const COLORREF GREEN = RGB(0, 255, 0);
const COLORREF CURSOR = RGB(0, 224, 255);

// A board from 81 characters in row order ('0' empty); every digit becomes ORIGIN_GIVEN.
void put_board(const char *digits);
// Puts `text` on the clipboard as CF_TEXT through the Win32 calls themselves, beside the
// runtime's own clipboard.
void put_clipboard(const char *text);
// The board's digits as 81 characters in row order.
std::string board_digits();
// Writes text to a file of the test's folder.
void write_file(const char *name, const char *text);

// A sample problem solved, its solution, and a problem on which the solver gets stuck after
// placing three digits (the four cells left form a rectangle of two swappable pairs), with the
// board it ends on.
extern const char *const solution;
extern const char *const stuck_problem;
extern const char *const stuck_end;

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Runs passes of the event loop, about 1 ms each: input posted to the window reaches the
  // handlers, the timer fires when due, the window is repainted.
  void run_passes(int passes);

 private:
  std::string folder_;
  std::string previous_folder_;
};
