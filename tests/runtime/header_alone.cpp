// A build check, not a test: pictora.h stands alone. It includes no Win32 header and shows no
// Win32 type, so a program that includes only it may use those names for its own, and the
// constants an application reads are the documented ones.
typedef int HWND;
typedef int HDC;
typedef int HBITMAP;
typedef int COLORREF;
struct POINT {
  char own;
};
#include "pictora.h"

static_assert(BUTTON_LEFT == 1 && BUTTON_MIDDLE == 2 && BUTTON_RIGHT == 3, "mouse buttons");
static_assert(KEY_PAGE_UP == 'u' && KEY_PAGE_DOWN == 'v', "Page Up and Down arrive as u and v");
static_assert(KEY_LEFT == 0xFF51 && KEY_DOWN == 0xFF54, "the arrows keep their keysyms");
static_assert(sizeof(CanvasPoint) == 8, "a polygon vertex is two 32-bit integers");
