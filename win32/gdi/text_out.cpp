// TextOutA and GetTextExtentPoint32A: the DC's font and colours around the glyph renderer.
#include <string.h>

#include "gdi/gdi.h"
#include "seam/text.h"

BOOL WINAPI TextOutA(HDC handle, int x, int y, LPCSTR text, int length) {
  HDC dc = gdi_dc(handle);
  if (!dc || length < 0 || (length > 0 && !text)) return FALSE;
  Surface *s = gdi_target(dc, GDI_DRAW);
  if (!s || length == 0) return TRUE;
  const LOGFONTA *font = &dc->font->logfont;
  if (dc->bk_mode == OPAQUE) {  // the cells in the background colour first
    SIZE size = text_extent(text, length, font);
    uint32_t bk = pixel_from_colorref(dc->bk_color);
    // In 64 bits: a text placed near the end of the int range must not wrap round.
    long long left = x, top = y;
    block_fill(s, left, top, left + size.cx - 1, top + size.cy - 1, bk);
  }
  text_draw(s, x, y, text, length, font, dc->text_color);
  return TRUE;
}

BOOL WINAPI GetTextExtentPoint32A(HDC handle, LPCSTR text, int length, LPSIZE size) {
  HDC dc = gdi_dc(handle);
  if (!dc || !size || length < 0 || (length > 0 && !text)) return FALSE;
  *size = text_extent(text, length, &dc->font->logfont);
  return TRUE;
}
