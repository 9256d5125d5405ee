// Frame metrics: how much room a window's frame, caption and menu bar take around its client
// area, the system metrics that tell callers those numbers, and AdjustWindowRect(Ex).
//
// The numbers are ours (no screen draws this frame; the GTK backend shows only the client area
// and its own menu bar). They are chosen so that a caller that sizes a window the classic way,
// client height + SM_CYSIZE through AdjustWindowRect without the menu flag, gets a client area
// of exactly the height it wanted once the menu bar has taken its row: the menu bar is exactly
// SM_CYSIZE high.
//
//   caption (WS_CAPTION = WS_BORDER | WS_DLGFRAME both set)   23 px on top   SM_CYCAPTION
//   sizing border (WS_THICKFRAME)                              4 px per side
//   dialog frame (WS_DLGFRAME, no WS_THICKFRAME)               3 px per side  SM_C?DLGFRAME
//   thin border (WS_BORDER alone)                              1 px per side  SM_C?BORDER
//   menu bar, one row                                          22 px on top   SM_CYMENU
//   caption button (SM_CXSIZE x SM_CYSIZE)                     22 x 22
//   screen                                                     1280 x 1024
// Extended styles change nothing.
#include "seam/seam.h"
#include "user/user.h"

namespace {

const int caption_height = 23;
const int thick_frame = 4;
const int dialog_frame = 3;
const int thin_border = 1;
const int menu_bar_height = 22;
const int caption_button = 22;
const int screen_width = 1280;
const int screen_height = 1024;

}  // namespace

void frame_edges(DWORD style, DWORD, int menu, RECT *edges) {
  int side = 0;
  if (style & WS_THICKFRAME) {
    side = thick_frame;
  } else if (style & WS_DLGFRAME) {
    side = dialog_frame;
  } else if (style & WS_BORDER) {
    side = thin_border;
  }
  edges->left = edges->right = edges->bottom = side;
  edges->top = side;
  if ((style & WS_CAPTION) == WS_CAPTION) edges->top += caption_height;
  if (menu) edges->top += menu_bar_height;
}

int frame_menu_bar_height(void) { return menu_bar_height; }

BOOL WINAPI AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD ex_style) {
  if (!rect) return FALSE;
  RECT e;
  frame_edges(style, ex_style, menu, &e);
  rect->left -= e.left;
  rect->top -= e.top;
  rect->right += e.right;
  rect->bottom += e.bottom;
  return TRUE;
}

BOOL WINAPI AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu) {
  return AdjustWindowRectEx(rect, style, menu, 0);
}

BOOL WINAPI SetRect(LPRECT rect, int left, int top, int right, int bottom) {
  if (!rect) return FALSE;
  rect->left = left;
  rect->top = top;
  rect->right = right;
  rect->bottom = bottom;
  return TRUE;
}

int WINAPI GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN:
      return screen_width;
    case SM_CYSCREEN:
      return screen_height;
    case SM_CYCAPTION:
      return caption_height;
    case SM_CXBORDER:
    case SM_CYBORDER:
      return thin_border;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
      return dialog_frame;
    case SM_CYMENU:
      return menu_bar_height;
    case SM_CXSIZE:
    case SM_CYSIZE:
      return caption_button;
    default:
      return 0;
  }
}
