// The ellipse outline by its plain definition, for tests: the walk stepped pixel by pixel from
// the end of the long axis, in doubled coordinates about the box's centre (X = 2i - (w - 1),
// Y = 2j - (h - 1)), taking the neighbour nearest the curve (a tie goes to the diagonal, then
// up), and an even width going on up its centre pair of columns while inside the curve. The
// drawing code finds the same rows without stepping; the tests hold the two together.
#pragma once

#include <algorithm>
#include <vector>

namespace ellipse_walk {

typedef long long i64;
typedef __int128 i128;

// reach[|Y| / 2]: the outermost X the walk lit on the row at doubled height Y, -1 where it
// never came. The box is w x h pixels, both at least 1.
inline std::vector<i64> reach(i64 w, i64 h) {
  i64 a = w - 1, b = h - 1;
  auto f = [&](i64 X, i64 Y) {
    return static_cast<i128>(b) * b * X * X + static_cast<i128>(a) * a * Y * Y -
           static_cast<i128>(a) * a * b * b;
  };
  auto mag = [](i128 v) { return v < 0 ? -v : v; };
  std::vector<i64> out(static_cast<size_t>(b / 2 + 2), -1);
  i64 X = a, Y = b % 2;
  out[static_cast<size_t>(Y / 2)] = X;
  while (X > a % 2) {
    // Diagonal, up, left, in the order that ties are settled. Up never passes the top row
    // (there, going left keeps f smaller than either step up).
    const i64 next[3][2] = {{X - 2, Y + 2}, {X, Y + 2}, {X - 2, Y}};
    int best = 0;
    i128 best_f = f(next[0][0], next[0][1]);
    for (int k = 1; k < 3; k++) {
      i128 fk = f(next[k][0], next[k][1]);
      if (mag(fk) < mag(best_f)) best = k, best_f = fk;
    }
    X = next[best][0];
    Y = next[best][1];
    if (out[static_cast<size_t>(Y / 2)] < 0) out[static_cast<size_t>(Y / 2)] = X;
  }
  while (a % 2 == 1 && Y + 2 <= b && f(1, Y + 2) < 0) {
    Y += 2;
    out[static_cast<size_t>(Y / 2)] = 1;
  }
  return out;
}

// Row j's outline span [lo, hi] in box columns; false where the row is outside the box or
// the walk never came to it.
inline bool span(const std::vector<i64> &r, i64 w, i64 h, i64 j, i64 *lo, i64 *hi) {
  if (j < 0 || j >= h) return false;
  i64 a = w - 1, b = h - 1, Y = 2 * j - b;
  i64 x = r[static_cast<size_t>((Y < 0 ? -Y : Y) / 2)];
  if (x < 0) return false;
  *lo = (a - x) / 2;
  *hi = (a + x) / 2;
  return true;
}

// The row's inside, [in_lo, in_hi] (empty when in_lo > in_hi): strictly within the row's ends
// and within the spans of the rows above and below; no inside on a row next to an empty one.
inline void inside(const std::vector<i64> &r, i64 w, i64 h, i64 j, i64 lo, i64 hi, i64 *in_lo,
                   i64 *in_hi) {
  i64 ulo, uhi, dlo, dhi;
  *in_lo = lo + 1;
  *in_hi = hi - 1;
  if (span(r, w, h, j - 1, &ulo, &uhi) && span(r, w, h, j + 1, &dlo, &dhi)) {
    *in_lo = std::max(*in_lo, std::max(ulo, dlo));
    *in_hi = std::min(*in_hi, std::min(uhi, dhi));
  } else {
    *in_hi = *in_lo - 1;
  }
}

}  // namespace ellipse_walk
