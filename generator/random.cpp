// The generator's numbers: xoshiro256** seeded through splitmix64 from (seed, index), and a
// number below a bound by rejection, in integer arithmetic alone so that every platform and
// standard library draws the same.
#include "generator_internal.h"

namespace {

uint64_t splitmix64(uint64_t *x) {
  uint64_t z = (*x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void generate_seed(GenerateRng *rng, uint64_t seed, uint64_t index) {
  // The index goes through its own splitmix step first, so that (seed, index) and
  // (seed + 1, index - 1) start far apart.
  uint64_t x = index;
  uint64_t mixed = splitmix64(&x);
  x = seed ^ mixed;
  for (int i = 0; i < 4; i++) rng->state[i] = splitmix64(&x);
  // xoshiro's one bad state; splitmix64 is a bijection, so four zeros in a row never come.
  if ((rng->state[0] | rng->state[1] | rng->state[2] | rng->state[3]) == 0) rng->state[0] = 1;
}

uint64_t rng_next(GenerateRng *rng) {
  uint64_t *s = rng->state;
  uint64_t result = rotl(s[1] * 5, 7) * 9;
  uint64_t t = s[1] << 17;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = rotl(s[3], 45);
  return result;
}

int rng_below(GenerateRng *rng, int bound) {
  // The top 32 bits, drawn again while they fall in the short last stretch that would favour
  // the low numbers.
  uint32_t b = static_cast<uint32_t>(bound);
  uint32_t threshold = (0u - b) % b;  // 2^32 mod bound
  for (;;) {
    uint32_t r = static_cast<uint32_t>(rng_next(rng) >> 32);
    if (r >= threshold) return static_cast<int>(r % b);
  }
}
