// The canvas's state. It sits with the drawing, which reads it on every call; the window
// runtime above sets it up and paints from it.
#include <windows.h>

#include "canvas.h"

Canvas canvas = {{nullptr, nullptr}, {nullptr, nullptr}, 0, 1, 600, 600, 16};
HDC window_dc;
LOGFONTA canvas_font;
