// Reading the reference files: "# case NAME: CALLS" lines with their result, note and pixel
// lines, and text cases with their extent. The calls are parsed generically (a name, a
// parenthesised argument list, the set-up prefixes and the source bitmaps), so cases with other
// arguments or other combinations of the same calls replay too; anything not understood makes
// that one case fail with a reason.
#include <iconv.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <fstream>
#include <sstream>

#include "reference_case.h"

namespace {

// When the text is all blanks both finds give npos, so the result is chosen on `b` alone before `e
// - b + 1` is used.
std::string trim(const std::string &s) {
  size_t b = s.find_first_not_of(" \t\r"), e = s.find_last_not_of(" \t\r");
  return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// A text shorter than the prefix compares unequal, so callers need not check the length first.
int starts_with(const std::string &s, const char *prefix) {
  return s.compare(0, strlen(prefix), prefix) == 0;
}

// Splits at `sep` where no bracket, parenthesis or quote is open.
std::vector<std::string> split_top(const std::string &s, char sep) {
  std::vector<std::string> parts;
  // `depth` counts round and square brackets together, which keeps the commas of "[(1,2), (3,4)]"
  // inside one argument. Inside quotes neither brackets nor separators count.
  int depth = 0, quoted = 0;
  std::string cur;
  for (size_t i = 0; i < s.size(); i++) {
    char ch = s[i];
    if (quoted) {
      // Both characters of an escape are copied unchanged: an escaped quote must not end the
      // string here, and parse_quoted decodes the pair later.
      if (ch == '\\' && i + 1 < s.size()) {
        cur += ch;
        cur += s[++i];
        continue;
      }
      if (ch == '"') quoted = 0;
    } else if (ch == '"') {
      quoted = 1;
    } else if (ch == '(' || ch == '[') {
      depth++;
    } else if (ch == ')' || ch == ']') {
      depth--;
    } else if (ch == sep && depth == 0) {
      parts.push_back(trim(cur));
      cur.clear();
      continue;
    }
    cur += ch;
  }
  // An empty text gives no parts at all, but once a separator has been seen the last part is kept
  // even when empty: "1," gives "1" and "". Callers thus see a missing argument and can reject it.
  if (!trim(cur).empty() || !parts.empty()) parts.push_back(trim(cur));
  return parts;
}

// Returns 1 only when the whole trimmed text is a number, and leaves `out` alone otherwise. Base 0
// takes the notation from the prefix: "0x10" is 16, "010" is 8 and "10" is 10.
int parse_int(const std::string &s, long long *out) {
  std::string t = trim(s);
  if (t.empty()) return 0;
  char *end = nullptr;
  long long v = strtoll(t.c_str(), &end, 0);
  if (*end != '\0') return 0;
  *out = v;
  return 1;
}

int parse_hex_pixel(const std::string &s, uint32_t *out) {
  std::string t = trim(s);
  // The exact length makes a short value such as "FFF" an error instead of reading it as 000FFF.
  if (t.size() != 6) return 0;
  char *end = nullptr;
  unsigned long v = strtoul(t.c_str(), &end, 16);
  if (*end != '\0') return 0;
  *out = static_cast<uint32_t>(v);
  return 1;
}

// "WxH" with both sides in 1..max_side, digits only; `end` gets what follows. A wild size
// (negative, zero, too many digits to fit) fails here instead of reaching the replay.
int parse_size(const char *text, int *w, int *h, const char **end) {
  int sides[2];
  const char *p = text;
  for (int i = 0; i < 2; i++) {
    if (i == 1) {
      if (*p != 'x') return 0;
      p++;
    }
    if (!isdigit(static_cast<unsigned char>(*p))) return 0;
    long long v = 0;
    while (isdigit(static_cast<unsigned char>(*p))) {
      v = v * 10 + (*p++ - '0');
      // The test sits inside the loop so that a long run of digits cannot overflow: `v` is at most
      // 1024 before a step and so at most 10249 after it.
      if (v > max_side) return 0;
    }
    if (v < 1) return 0;
    sides[i] = static_cast<int>(v);
  }
  *w = sides[0];
  *h = sides[1];
  // The outputs are written only after both sides have passed, so a failed size leaves the
  // caller's width and height as they were.
  if (end) *end = p;
  return 1;
}

// "RGB(r,g,b)" to a COLORREF.
int parse_rgb(const std::string &s, COLORREF *out) {
  std::string t = trim(s);
  if (!starts_with(t, "RGB(") || t.back() != ')') return 0;
  // Drops the four characters "RGB(" and the closing parenthesis: "RGB(1,2,3)" has 10 characters,
  // and the 5 from index 4 are "1,2,3".
  std::vector<std::string> parts = split_top(t.substr(4, t.size() - 5), ',');
  long long c[3];
  if (parts.size() != 3) return 0;
  for (int i = 0; i < 3; i++) {
    if (!parse_int(parts[i], &c[i]) || c[i] < 0 || c[i] > 255) return 0;
  }
  *out = RGB(c[0], c[1], c[2]);
  return 1;
}

// "U+6B21 U+6570" to CP932 bytes.
int parse_code_points(const std::string &s, std::string *out) {
  std::vector<uint32_t> chars;
  size_t pos = 0;
  while ((pos = s.find("U+", pos)) != std::string::npos) {
    chars.push_back(static_cast<uint32_t>(strtoul(s.c_str() + pos + 2, nullptr, 16)));
    // Steps past this "U+" only; strtoul has stopped by itself at the first character that is not
    // a hex digit, and the next find goes on from there.
    pos += 2;
  }
  if (chars.empty()) return 0;
  iconv_t cd = iconv_open("CP932", "UTF-32LE");
  if (cd == reinterpret_cast<iconv_t>(-1)) return 0;
  char buf[256];
  char *in = reinterpret_cast<char *>(chars.data()), *o = buf;
  // Each code point is one 32-bit word, hence four bytes of input. A character that CP932 lacks,
  // or a result of more than 256 bytes, makes iconv return -1 and the argument is not taken as
  // code points.
  size_t in_left = chars.size() * 4, out_left = sizeof buf;
  size_t r = iconv(cd, &in, &in_left, &o, &out_left);
  iconv_close(cd);
  if (r == static_cast<size_t>(-1)) return 0;
  out->assign(buf, o - buf);
  return 1;
}

int parse_quoted(const std::string &t, std::string *out) {
  if (t.size() < 2 || t.front() != '"' || t.back() != '"') return 0;
  out->clear();
  // Runs from after the opening quote to before the closing one. Beyond \n, \t and \x with two hex
  // digits, an escaped character stands for itself, which covers the quote and the backslash.
  for (size_t i = 1; i + 1 < t.size(); i++) {
    char ch = t[i];
    if (ch == '\\' && i + 2 < t.size()) {
      char e = t[++i];
      if (e == 'n')
        ch = '\n';
      else if (e == 't')
        ch = '\t';
      else if (e == 'x' && i + 2 < t.size()) {
        ch = static_cast<char>(strtoul(t.substr(i + 1, 2).c_str(), nullptr, 16));
        // Skips the two digits just read; the loop's own step then passes the second of them. For
        // "\x8E" the one byte 8E is added.
        i += 2;
      } else
        ch = e;
    }
    *out += ch;
  }
  return 1;
}

// Tries the forms from the most specific to the least, and a bare name comes last because a number
// would also pass its character test. Returns 0 for an unreadable argument; `error` stays empty
// when the argument itself is empty, and parse_call then supplies the text.
int parse_arg(const std::string &text, CallArg *arg, std::string *error) {
  std::string t = trim(text);
  arg->kind = CallArg::INT;
  arg->value = 0;
  COLORREF color;
  if (parse_int(t, &arg->value)) return 1;
  if (parse_rgb(t, &color)) {
    // A COLORREF keeps red in its lowest byte, so RGB(255,128,0) becomes 0x000080FF, the same
    // value as if the case had given that number.
    arg->value = color;
    return 1;
  }
  if (!t.empty() && t.front() == '[' && t.back() == ']') {
    arg->kind = CallArg::POINTS;
    for (const std::string &p : split_top(t.substr(1, t.size() - 2), ',')) {
      // A part without its own parentheses becomes an empty list, so it fails the size test below
      // together with points that have one or three numbers.
      std::vector<std::string> xy = p.size() >= 2 && p.front() == '(' && p.back() == ')'
                                        ? split_top(p.substr(1, p.size() - 2), ',')
                                        : std::vector<std::string>();
      long long x, y;
      if (xy.size() != 2 || !parse_int(xy[0], &x) || !parse_int(xy[1], &y)) {
        *error = "bad point \"" + p + "\"";
        return 0;
      }
      arg->points.push_back(POINT{static_cast<LONG>(x), static_cast<LONG>(y)});
    }
    return 1;
  }
  // The kind is set ahead of the three byte forms and is replaced by NAME further down when none
  // of them matches.
  arg->kind = CallArg::BYTES;
  if (parse_quoted(t, &arg->text)) return 1;
  if (starts_with(t, "bytes ")) {
    arg->text.clear();
    size_t i = 6;
    // Takes two hex digits at a time, with any number of spaces between pairs, so "8E 9F" and
    // "8E9F" give the same two bytes.
    while (i + 1 < t.size() && isxdigit(static_cast<unsigned char>(t[i])) &&
           isxdigit(static_cast<unsigned char>(t[i + 1]))) {
      arg->text += static_cast<char>(strtoul(t.substr(i, 2).c_str(), nullptr, 16));
      i += 2;
      while (i < t.size() && t[i] == ' ') i++;
    }
    if (!arg->text.empty()) return 1;
  }
  if (starts_with(t, "U+") && parse_code_points(t, &arg->text)) return 1;
  arg->kind = CallArg::NAME;
  arg->text = t;
  for (char ch : t) {
    if (!isalnum(static_cast<unsigned char>(ch)) && ch != '_') {
      *error = "cannot read the argument \"" + t + "\"";
      return 0;
    }
  }
  return !t.empty();
}

// One clause of a bitmap description, "x<16 && y>=3 FFFFFF", read once and then tested at
// every pixel.
struct Clause {
  struct Test {
    char axis;   // 'x' or 'y'
    char op[3];  // "<", "<=", ">", ">=", "==" or "=", "!="
    long long n;
  };
  std::vector<Test> tests;
  uint32_t pixel;
};

int parse_clause(const std::string &text, Clause *out) {
  // The colour is what follows the last space, so the condition may itself contain spaces, as in
  // "x<16 && y>=3 FFFFFF".
  size_t sp = text.find_last_of(' ');
  if (sp == std::string::npos || !parse_hex_pixel(text.substr(sp + 1), &out->pixel)) return 0;
  std::string cond = text.substr(0, sp);
  size_t pos = 0;
  for (;;) {
    size_t amp = cond.find("&&", pos);
    std::string one =
        trim(cond.substr(pos, amp == std::string::npos ? std::string::npos : amp - pos));
    if (one.size() < 3 || (one[0] != 'x' && one[0] != 'y')) return 0;
    // The operator starts as three zero characters, so it is a terminated string after one or two
    // of them are filled in.
    Clause::Test test = {one[0], {0, 0, 0}, 0};
    size_t k = 1;
    // Takes at most two operator characters. For "x>=16" `k` ends at 3 and the number is read from
    // "16"; for "x<16" it ends at 2.
    while (k < one.size() && k < 3 && strchr("<>=!", one[k])) {
      test.op[k - 1] = one[k];
      k++;
    }
    std::string op = test.op;
    if (op != "<" && op != "<=" && op != ">" && op != ">=" && op != "==" && op != "=" && op != "!=")
      return 0;
    if (!parse_int(one.substr(k), &test.n)) return 0;
    out->tests.push_back(test);
    if (amp == std::string::npos) break;
    pos = amp + 2;
  }
  return 1;
}

int clause_holds(const Clause &c, int x, int y) {
  for (const Clause::Test &t : c.tests) {
    long long v = t.axis == 'x' ? x : y;
    char o0 = t.op[0], o1 = t.op[1];
    // The second operator character tells "<=" from "<" and ">=" from ">". The last branch serves
    // both "=" and "==", since parse_clause lets no other operator through.
    int holds = o0 == '<'   ? (o1 ? v <= t.n : v < t.n)
                : o0 == '>' ? (o1 ? v >= t.n : v > t.n)
                : o0 == '!' ? v != t.n
                            : v == t.n;
    if (!holds) return 0;
  }
  return 1;
}

// "source A 32x32 (x<16 FFFFFF, x>=16 000000)" or "mask M 2x1 (000000|FFFFFF)". Returns 0 for
// an item that is not a bitmap, -1 with `error` set for a bitmap that cannot be made.
int parse_source(const std::string &item, SourceBitmap *src, std::string *error) {
  char word[32], name[32];
  int w, h, used = 0;
  // `%n` does not add to the count of 2; it leaves `used` at the start of the third word, which
  // must begin with the width.
  if (sscanf(item.c_str(), "%31s %31s %n", word, name, &used) != 2 || used == 0 ||
      !isdigit(static_cast<unsigned char>(item[used]))) {
    return 0;
  }
  // The call "SetPixel(dc, 3, 4)" gets this far, with "SetPixel(dc," as its word and a digit
  // third; the parenthesis in the word sends it on to parse_call. Any alphanumeric word is
  // accepted, so "source" and "mask" are treated alike.
  for (const char *p = word; *p; p++) {  // "WORD NAME WxH": a call has its parenthesis here
    if (!isalnum(static_cast<unsigned char>(*p))) return 0;
  }
  const char *end;
  if (!parse_size(item.c_str() + used, &w, &h, &end)) {
    *error = "bad bitmap size in \"" + item.substr(0, 80) + "\" (each side 1 to " +
             std::to_string(max_side) + ")";
    return -1;
  }
  used = static_cast<int>(end - item.c_str());
  std::string desc = trim(item.substr(used));
  if (desc.size() < 2 || desc.front() != '(' || desc.back() != ')') return 0;
  desc = desc.substr(1, desc.size() - 2);
  src->name = name;
  src->width = w;
  src->height = h;
  src->pixels.assign(static_cast<size_t>(w) * h, 0);
  std::vector<std::string> values = split_top(desc, '|');
  uint32_t px;
  // Either one colour per pixel, row by row, or a single colour for the whole bitmap. A list of
  // clauses without '|' also arrives as one value, so that value must read as a colour before it
  // is used as a fill.
  if (values.size() == src->pixels.size() ||
      (values.size() == 1 && parse_hex_pixel(values[0], &px))) {
    for (size_t i = 0; i < src->pixels.size(); i++) {
      if (!parse_hex_pixel(values[values.size() == 1 ? 0 : i], &src->pixels[i])) {
        *error = "bad pixel value in \"" + desc + "\"";
        return -1;
      }
    }
    return 1;
  }
  // Clauses "CONDITION RRGGBB", the first one that holds decides.
  std::vector<Clause> clauses;
  for (const std::string &text : split_top(desc, ',')) {
    Clause clause;
    if (!parse_clause(text, &clause)) {
      *error = "cannot read the bitmap description \"" + desc.substr(0, 80) + "\"";
      return -1;
    }
    clauses.push_back(clause);
  }
  for (int y = 0; y < h; y++) {
    for (int x = 0; x < w; x++) {
      const Clause *found = nullptr;
      // Order matters where clauses overlap: with "x<2 FFFFFF, x<4 0000FF" the pixel at x=1 is
      // FFFFFF and the one at x=3 is 0000FF.
      for (const Clause &clause : clauses) {
        if (clause_holds(clause, x, y)) {
          found = &clause;
          break;
        }
      }
      if (!found) {
        *error = "bitmap description \"" + desc.substr(0, 80) + "\" leaves pixels undefined";
        return -1;
      }
      src->pixels[static_cast<size_t>(y) * w + x] = found->pixel;
    }
  }
  return 1;
}

// Returns 1 for a call, 0 for an item without the form NAME(...), and -1 with `error` set when the
// form is right but an argument or the text after it cannot be read.
int parse_call(const std::string &item, Call *call, std::string *error) {
  size_t open = item.find('(');
  if (open == std::string::npos || open == 0) return 0;
  call->name = trim(item.substr(0, open));
  for (char ch : call->name) {
    if (!isalnum(static_cast<unsigned char>(ch)) && ch != '_') return 0;
  }
  // Looks for the parenthesis that closes the first one. The scan starts on the opening one
  // itself, so `depth` is 1 from there on and reaches 0 at its partner; brackets inside quotes are
  // passed over.
  int depth = 0, quoted = 0;
  size_t close = std::string::npos;
  for (size_t i = open; i < item.size(); i++) {
    if (quoted) {
      if (item[i] == '\\')
        i++;
      else if (item[i] == '"')
        quoted = 0;
    } else if (item[i] == '"')
      quoted = 1;
    else if (item[i] == '(' || item[i] == '[')
      depth++;
    else if ((item[i] == ')' || item[i] == ']') && --depth == 0) {
      close = i;
      break;
    }
  }
  if (close == std::string::npos) return 0;
  call->with_brush = 0;
  std::string tail = trim(item.substr(close + 1));
  if (!tail.empty()) {
    // "with brush " is 11 characters long, so the colour starts at index 11. Any other text after
    // the call is an error, not ignored.
    if (!starts_with(tail, "with brush ") || !parse_rgb(tail.substr(11), &call->brush)) {
      *error = "cannot read \"" + tail + "\" after " + call->name;
      return -1;
    }
    call->with_brush = 1;
  }
  std::string inside = item.substr(open + 1, close - open - 1);
  // Without this return an empty pair of parentheses would still be a call, with no arguments; the
  // split below is for those that have some.
  if (trim(inside).empty()) return 1;
  for (const std::string &a : split_top(inside, ',')) {
    CallArg arg;
    if (!parse_arg(a, &arg, error)) {
      if (error->empty()) *error = "cannot read the arguments of " + call->name;
      return -1;
    }
    call->args.push_back(arg);
  }
  return 1;
}

// Settings (pen, brush, canvas) apply to the whole case wherever they stand, and a later one
// replaces an earlier one; bitmaps and calls become steps in the order written. Stops at the first
// item that fails, leaving its reason in `error`.
void parse_calls(ReferenceCase *c) {
  size_t source_pixels = 0;
  for (const std::string &item : split_top(c->calls_text, ';')) {
    if (item.empty()) continue;
    COLORREF color;
    if (starts_with(item, "pen=")) {
      if (!parse_rgb(item.substr(4), &c->pen)) c->error = "bad pen \"" + item + "\"";
    } else if (starts_with(item, "brush=")) {
      if (parse_rgb(item.substr(6), &color)) {
        c->has_brush = 1;
        c->brush = color;
      } else
        c->error = "bad brush \"" + item + "\"";
    } else if (starts_with(item, "canvas=")) {
      const char *end;
      // `end` is set only when the size was read, so it must be tested second. Text left after the
      // size, as in "canvas=64x64x2", is an error.
      if (!parse_size(item.c_str() + 7, &c->width, &c->height, &end) || trim(end) != "") {
        c->error = "bad canvas \"" + item.substr(0, 80) + "\" (each side 1 to " +
                   std::to_string(max_side) + ")";
      }
    } else {
      Step step;
      step.is_source = 0;
      // The bitmap form is tried first because it also contains a parenthesis. Only a 0 passes the
      // item on to parse_call; a -1 has already set the reason.
      int r = parse_source(item, &step.source, &c->error);
      if (r == 1) {
        step.is_source = 1;
      } else if (r == 0) {
        r = parse_call(item, &step.call, &c->error);
        if (r == 0 && c->error.empty()) c->error = "cannot read \"" + item + "\"";
      }
      if (r == 1 && step.is_source) {
        // The limit is on the sum over the case, as parse_size bounds only single bitmaps: four of
        // 1024x1024 make exactly 4194304 pixels and pass, and any further bitmap fails.
        source_pixels += step.source.pixels.size();
        if (source_pixels > max_case_pixels) {
          c->error = "the source bitmaps of the case have more than " +
                     std::to_string(max_case_pixels) + " pixels";
          r = -1;
        }
      }
      if (r == 1) c->steps.push_back(step);
    }
    if (!c->error.empty()) return;
  }
}

// "# result: SetPixel returned 0x000080FF", "# result: current position afterwards (5,0)".
// Other result texts are for information only.
void parse_result(ReferenceCase *c, const std::string &text) {
  Expectation e;
  int x, y;
  char name[64];
  // This form leaves `e.call` empty, which is what marks an expectation as a position.
  if (sscanf(text.c_str(), "current position afterwards (%d,%d)", &x, &y) == 2) {
    e.value = x;
    e.y = y;
    c->expectations.push_back(e);
    return;
  }
  char value[32];
  // The widths 63 and 31 leave room for the terminator in the two buffers. The value may be
  // decimal or hex, and a result line whose value is not a number adds no expectation.
  if (sscanf(text.c_str(), "%63s returned %31s", name, value) == 2 && parse_int(value, &e.value)) {
    e.call = name;
    c->expectations.push_back(e);
  }
}

}  // namespace

std::vector<ReferenceCase> parse_reference_file(const std::string &path, std::string *error) {
  // Read as binary, so that CR characters arrive unchanged on every platform; parse_reference_text
  // strips them.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = "cannot open " + path;
    return {};
  }
  std::ostringstream text;
  text << in.rdbuf();
  // Only a read error counts here. An empty file sets the fail state of `text`, not the bad state
  // of `in`, and so gives an empty list without an error.
  if (in.bad()) {
    *error = "cannot read " + path;
    return {};
  }
  return parse_reference_text(text.str());
}

// Goes line by line with three pieces of state: the section in force, the current case, and how
// many pixel lines are still due. The canvas size comes from the "# case" line, so that line must
// precede the "# pixels:" line, which sizes `expected`, and the pixels follow that.
std::vector<ReferenceCase> parse_reference_text(const std::string &text) {
  std::vector<ReferenceCase> cases;
  std::istringstream in(text);
  std::string line, section;
  int line_no = 0, pixels_left = 0;
  ReferenceCase *cur = nullptr;
  while (std::getline(in, line)) {
    line_no++;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // While pixel lines are due, each line is taken as one, even a blank or a header. A count that
    // is one too high therefore takes the blank line after the list and fails the case.
    if (pixels_left > 0) {
      pixels_left--;
      int x, y, n = 0;
      char hex[16];
      uint32_t px;
      if (sscanf(line.c_str(), "%d,%d,%15s%n", &x, &y, hex, &n) != 3 ||
          !parse_hex_pixel(hex, &px) || x < 0 || y < 0 || x >= cur->width || y >= cur->height) {
        // Keeps the first reason; later bad lines of the same case do not replace it.
        if (cur->error.empty())
          cur->error = "bad pixel line " + std::to_string(line_no) + ": " + line;
        continue;
      }
      cur->expected[static_cast<size_t>(y) * cur->width + x] = px;
      continue;
    }
    if (trim(line).empty()) continue;
    if (starts_with(line, "# section ")) {
      section = trim(line.substr(10));
      continue;
    }
    if (starts_with(line, "# case ")) {
      size_t colon = line.find(": ", 7);
      cases.emplace_back();
      // Adding a case may move the vector's storage, so `cur` is taken anew right after each
      // addition and the old pointer is not used again.
      cur = &cases.back();
      cur->line = line_no;
      cur->name = trim(line.substr(7, colon == std::string::npos ? std::string::npos : colon - 7));
      cur->calls_text = colon == std::string::npos ? "" : line.substr(colon + 2);
      // Text without any section line, such as the single cases gdi-diff builds, is parsed as
      // well.
      if (!section.empty() && !starts_with(section, "cp932")) {
        cur->error = "skip";  // only the cp932 section is ours; dropped below
      } else {
        parse_calls(cur);
      }
      continue;
    }
    if (!cur) continue;  // file and section headers
    if (starts_with(line, "# result: ")) {
      parse_result(cur, line.substr(10));
    } else if (starts_with(line, "# note: ")) {
      unsigned value;
      if (sscanf(line.c_str() + 8, "%d pixels have top (unused) byte %x", &cur->top_count,
                 &value) == 2) {
        cur->top_value = value;
      }
    } else if (starts_with(line, "# pixels: ")) {
      long long count = 0;
      // The product is formed in 64 bits, and the bound keeps the count within an int. After a bad
      // count no pixel lines are expected.
      if (!parse_int(line.substr(10), &count) || count < 0 ||
          count > static_cast<long long>(cur->width) * cur->height) {
        if (cur->error.empty()) cur->error = "bad pixel count";
        count = 0;
      }
      cur->pixel_count = static_cast<int>(count);
      // Everything starts black and the listed pixels are then filled in, so "# pixels: 0" expects
      // an entirely black canvas.
      cur->expected.assign(static_cast<size_t>(cur->width) * cur->height, 0);
      pixels_left = cur->pixel_count;
    } else if (starts_with(line, "extent=")) {
      cur->is_text = 1;
      int cx, cy;  // SIZE holds LONGs, which are not int everywhere
      cur->has_extent = sscanf(line.c_str() + 7, "%d,%d", &cx, &cy) == 2;
      if (cur->has_extent) cur->extent = {cx, cy};
    } else if (starts_with(line, "bbox=")) {
      cur->is_text = 1;
      cur->bbox_text = line.substr(5);
    } else if (starts_with(line, "lit=") || starts_with(line, "colours=")) {
      // These values are not kept; the line only marks the case as text, which frees it from
      // needing a "# pixels:" line.
      cur->is_text = 1;
    } else if (line[0] != '#' && cur->error.empty()) {
      cur->error = "unexpected line " + std::to_string(line_no) + ": " + line;
    }
  }
  // Only the last case can end up here, when the text stops before its pixel list is complete.
  if (pixels_left > 0 && cur && cur->error.empty()) cur->error = "pixel lines missing at the end";
  std::vector<ReferenceCase> kept;
  for (ReferenceCase &c : cases) {
    // Cases of other sections are left out entirely, so the check counts them neither as passed
    // nor as failed; cases with a real error stay in the list and are reported.
    if (c.error == "skip") continue;
    if (c.error.empty() && !c.is_text && c.pixel_count < 0) c.error = "no \"# pixels:\" line";
    kept.push_back(c);
  }
  return kept;
}
