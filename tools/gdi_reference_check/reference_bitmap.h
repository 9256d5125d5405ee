// The bitmaps a replay draws on and reads back: 32-bit, pixels 0x00RRGGBB row by row from the
// top, as in the reference set-up. Over the subset's surfaces (reference_bitmap_subset.cpp) or
// over DIB sections of the system's GDI (reference_bitmap_windows.cpp).
#pragma once

#include <windows.h>

#include <stdint.h>

// A new bitmap of `width` x `height` for the memory DC `dc`, its pixels black.
HBITMAP reference_bitmap_create(HDC dc, int width, int height);

// The pixels of a bitmap from reference_bitmap_create, after every drawing call made so far:
// width * height words that may be read and written. Null when they cannot be had.
uint32_t *reference_bitmap_pixels(HBITMAP bitmap, int width, int height);
