// Code page 932 (Shift-JIS), the one codec of the subset: where a character's bytes end, which
// Unicode character they stand for, and whole texts to UTF-8 and back for the edges where our
// CP932 strings meet a UTF-8 system (window titles, menus, dialogs, standard output, paths).
// iconv's CP932 tables stand behind it; each converter is opened once and kept.
#pragma once

#include <stddef.h>
#include <stdint.h>

// A character code: a single byte 0x00..0xFF, or (lead << 8) | trail for a double-byte pair.
// Codes of pairs start at 0x8140, so the two kinds never meet.
typedef uint16_t Cp932Code;

// 1 for a byte that starts a double-byte character (0x81..0x9F, 0xE0..0xFC), else 0.
int cp932_is_lead(unsigned char b);
// 1 for a byte that can follow a lead byte (0x40..0x7E, 0x80..0xFC), else 0.
int cp932_is_trail(unsigned char b);

// Splits off the character that starts at bytes[i] (i < length) and stores its code: a lead
// byte with a trail byte after it, within `length`, is one double-byte character; any other
// byte, a lone lead byte at the end included, is a single-byte one. Returns the number of bytes
// taken, 1 or 2; never reads bytes[length].
int cp932_next(const char *bytes, int i, int length, Cp932Code *code);
// The same split the way the system's text calls make it: a lead byte takes the byte after it,
// whatever that is, unless the text ends there or that byte is a NUL; any other byte stands
// alone. Returns 1 or 2; never reads bytes[length].
int cp932_next_drawn(const char *bytes, int i, int length, Cp932Code *code);
// 1 for a double-byte code, 0 for a single-byte one.
int cp932_is_double(Cp932Code code);
// The Unicode character of a code, or -1 when code page 932 has none for it (an unassigned
// pair, a lone lead byte, 0x80, 0xA0, 0xFD..0xFF).
int32_t cp932_to_unicode(Cp932Code code);

// The character that the text calls draw for a code: its Unicode character; for a code that
// starts with a lead byte and is no character (a lone lead byte, a pair that code page 932
// leaves unassigned) the code page's default character, U+30FB (katakana middle dot); -1 for a
// single byte that is none (0x80, 0xA0, 0xFD..0xFF).
int32_t cp932_drawn_unicode(Cp932Code code);
const int32_t CP932_DEFAULT_CHARACTER = 0x30FB;

// Whether more bytes of the same text may follow the ones given (a stream written in pieces).
enum Cp932Input {
  CP932_WHOLE_TEXT,    // a lead byte at the very end is a bad byte
  CP932_MORE_FOLLOWS,  // a lead byte at the very end is kept back for the next piece
};

// Converts `length` bytes of CP932 into `out` (capacity `cap` bytes) as UTF-8, without a
// terminating NUL. A byte that starts no character of code page 932 becomes U+FFFD and the
// conversion goes on after that one byte. Stops before the first character whose UTF-8 form
// does not fit, and before a lead byte kept back (see above). Stores in *used (if not null) the
// number of input bytes converted and returns the number of bytes written.
size_t cp932_to_utf8(const char *bytes, size_t length, char *out, size_t cap, size_t *used,
                     Cp932Input input);
// The same for a NUL-terminated text (null taken as empty), NUL-terminated in `out` (cap >= 1),
// cut at a whole character when it does not fit. Returns the length stored before the NUL.
size_t cp932_to_utf8_text(const char *text, char *out, size_t cap);
// Room enough for the UTF-8 form of `length` CP932 bytes (each byte gives at most 3).
inline size_t cp932_utf8_capacity(size_t length) { return length * 3 + 1; }

// Converts the NUL-terminated UTF-8 text into `out` (capacity `cap`) as NUL-terminated CP932.
// Returns the length stored before the NUL, or -1 (out[0] = 0) when the text is not valid
// UTF-8, holds a character that code page 932 cannot write, or does not fit.
long cp932_from_utf8_text(const char *utf8, char *out, size_t cap);
