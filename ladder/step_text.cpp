// The status and trace text of a step: "NAME: SUBJECT → RESULT", in the basic rules' words and
// coordinates (行N, 列N, ブロックN, セル(column,row), all 0..8).
#include <string.h>

#include "ladder.h"

namespace {

// Text within a buffer: what does not fit is dropped by whole characters, and the text always
// ends.
struct Text {
  char *out;
  int size, length;
  int full;
};

// The first byte of a two-byte character in code page 932.
int lead_byte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

void put(Text &t, const char *s) {
  while (*s && !t.full) {
    int n = lead_byte(static_cast<unsigned char>(*s)) && s[1] ? 2 : 1;
    if (t.length + n >= t.size) {
      t.full = 1;
      break;
    }
    for (int i = 0; i < n; i++) t.out[t.length++] = *s++;
  }
  t.out[t.length] = '\0';
}

void put_digit(Text &t, int n) {
  char s[2] = {static_cast<char>('0' + n), '\0'};
  put(t, s);
}

void put_unit(Text &t, int unit) {
  static const char *const kinds[3] = {"行", "列", "ブロック"};
  put(t, kinds[unit / 9]);
  put_digit(t, unit % 9);
}

void put_cell(Text &t, int cell) {
  put(t, "セル(");
  put_digit(t, grid_column(cell));
  put(t, ",");
  put_digit(t, grid_row(cell));
  put(t, ")");
}

// "数字3と7"
void put_digits(Text &t, int digits) {
  put(t, "数字");
  const char *between = "";
  for (int d = 1; d <= 9; d++)
    if (digits & (1 << (d - 1))) {
      put(t, between);
      put_digit(t, d);
      between = "と";
    }
}

// The regions of one role, joined by と; answers how many.
int put_regions(Text &t, const LadderStep *s, int cover) {
  int n = 0;
  for (int i = 0; i < s->region_count; i++) {
    if (s->regions[i].cover != cover) continue;
    if (n++) put(t, "と");
    put_unit(t, s->regions[i].unit);
  }
  return n;
}

int count_regions(const LadderStep *s, int cover) {
  int n = 0;
  for (int i = 0; i < s->region_count; i++) n += s->regions[i].cover == cover;
  return n;
}

// Techniques whose eliminations are the rest of their cover units, said by naming those units.
int said_by_cover(int technique) {
  switch (technique) {
    case TECH_POINTING:
    case TECH_CLAIMING:
    case TECH_NAKED_PAIR:
    case TECH_NAKED_TRIPLE:
    case TECH_NAKED_QUAD:
    case TECH_X_WING:
    case TECH_SWORDFISH:
    case TECH_JELLYFISH:
      return 1;
    default:
      return 0;
  }
}

enum { MAX_CELLS_SAID = 6 };

void put_eliminations(Text &t, const LadderStep *s) {
  if (said_by_cover(s->technique) && count_regions(s, 1) > 0) {
    put_regions(t, s, 1);
    put(t, "から除外");
    return;
  }
  int cells_said = 0, digits = 0;
  uint8_t said[81] = {};
  for (int i = 0; i < s->eliminated_count; i++) {
    const CellDigit &e = s->eliminated[i];
    digits |= 1 << (e.digit - 1);
    if (said[e.cell]) continue;
    said[e.cell] = 1;
    if (cells_said == MAX_CELLS_SAID) {
      put(t, "ほか");
      cells_said++;
    }
    if (cells_said > MAX_CELLS_SAID) continue;
    if (cells_said++) put(t, "と");
    put_cell(t, e.cell);
  }
  put(t, "から");
  // The digits are said again when the subject does not name just them.
  if (digits != s->digits) {
    put_digits(t, digits);
    put(t, "を");
  }
  put(t, "除外");
}

}  // namespace

int ladder_step_text(const LadderStep *s, char *text, int size) {
  if (size <= 0) return 0;
  Text t{text, size, 0, 0};
  text[0] = '\0';
  put(t, technique_info[s->technique].name);
  put(t, ":");
  int subject = 0;
  if (s->digits) {
    put(t, " ");
    put_digits(t, s->digits);
    subject = 1;
  }
  if (count_regions(s, 0) > 0) {
    put(t, " ");
    put_regions(t, s, 0);
    subject = 1;
  } else if (s->reason_cell_count >= 1 && s->reason_cell_count <= 4) {
    put(t, " ");
    for (int i = 0; i < s->reason_cell_count; i++) {
      if (i) put(t, "と");
      put_cell(t, s->reason_cells[i]);
    }
    subject = 1;
  }
  put(t, subject ? " → " : " ");
  for (int i = 0; i < s->placed_count; i++) {
    if (i) put(t, "、");
    put_cell(t, s->placed[i].cell);
    put(t, "は");
    put_digit(t, s->placed[i].digit);
  }
  if (s->eliminated_count > 0) {
    if (s->placed_count > 0) put(t, "、");
    put_eliminations(t, s);
  }
  return t.length;
}
