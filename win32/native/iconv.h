// iconv for the Windows build, over the system's code page conversions.
//
// Only what this program converts: between "CP932", "UTF-8" and "UTF-32LE", each call given a
// whole text. A call converts all of its input or nothing: -1 with errno EILSEQ for a byte or
// character the target cannot take, E2BIG when the result does not fit. A call without input
// (the reset and flush forms) does nothing and returns 0.
#pragma once

#include <stddef.h>

typedef void *iconv_t;

iconv_t iconv_open(const char *to, const char *from);
size_t iconv(iconv_t cd, char **in, size_t *in_left, char **out, size_t *out_left);
int iconv_close(iconv_t cd);
