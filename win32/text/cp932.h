// Code page 932 (Shift-JIS) for the text layer: where a character's bytes end, and which
// Unicode character they stand for (through iconv's CP932 converter).
#pragma once

#include <stdint.h>

// A character code: a single byte 0x00..0xFF, or (lead << 8) | trail for a double-byte pair.
// Codes of pairs start at 0x8140, so the two kinds never meet.
typedef uint16_t Cp932Code;

// Splits off the character that starts at bytes[i] (i < length) and stores its code: a lead
// byte (0x81..0x9F, 0xE0..0xFC) with a trail byte (0x40..0x7E, 0x80..0xFC) after it, within
// `length`, is one double-byte character; any other byte, a lone lead byte at the end included,
// is a single-byte one. Returns the number of bytes taken, 1 or 2; never reads bytes[length].
int cp932_next(const char *bytes, int i, int length, Cp932Code *code);
// 1 for a double-byte code, 0 for a single-byte one.
int cp932_is_double(Cp932Code code);
// The Unicode character of a code, or -1 when code page 932 has none for it (an unassigned
// pair, a lone lead byte, 0x80, 0xA0, 0xFD..0xFF).
int32_t cp932_to_unicode(Cp932Code code);
