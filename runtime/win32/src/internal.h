// Calls between the parts of the Win32 layer (GDI, USER, backends) that no caller of the
// Win32 API sees. Each part keeps its own structures private; this is the whole seam.
#ifndef NUMPLACE_WIN32_INTERNAL_H
#define NUMPLACE_WIN32_INTERNAL_H

#include <windows.h>

#include "surface.h"

// ---- offered by USER (windows) ----
// The client-area surface of a live window, or null for a handle that is not a live window.
Surface *window_surface(HWND hwnd);

// ---- offered by GDI ----
// A device context that draws on window_surface(hwnd), looked up at every call, so it follows
// resizes. USER makes one per CS_OWNDC window (kept until the window is destroyed) and one per
// GetDC/BeginPaint of other windows. A window DC is freed with gdi_delete_window_dc, never DeleteDC.
HDC gdi_create_window_dc(HWND hwnd);
void gdi_delete_window_dc(HDC dc);
// The surface that a DC draws on (its selected bitmap's, or its window's), or null.
Surface *gdi_dc_surface(HDC dc);
// The surface of a bitmap, or null for a handle that is not a live bitmap.
Surface *gdi_bitmap_surface(HBITMAP bitmap);

#endif
