// The canvas the drawing draws on: the two off-screen buffers, the main window's own device
// context, and the font record text is drawn with. The drawing keeps this state; the window
// runtime fills it in (set_canvas_size) and paints from it. Internal to the two and their tests;
// applications use pictora.h.
#pragma once

#include <windows.h>

// All fields are set by set_canvas_size; the shown buffer is buffer_dc[shown_index], the
// drawing buffer buffer_dc[drawing_index], and after the first set_canvas_size
// drawing_index == 1 - shown_index.
struct Canvas {
  HDC buffer_dc[2];
  HBITMAP buffer_bitmap[2];
  int shown_index;    // 0 at start
  int drawing_index;  // 1 at start
  int width;          // pixels, 600 at start
  int height;         // pixels, 600 at start
  int font_height;    // pixels, 16 at start
};

extern Canvas canvas;
// The main window's own device context (its class has CS_OWNDC), taken once at start.
extern HDC window_dc;
// Text is drawn in a font made from this record at each call: everything zero but lfHeight
// (font_height), lfCharSet SHIFTJIS_CHARSET and lfPitchAndFamily FIXED_PITCH.
extern LOGFONTA canvas_font;
