/*
 * Advances a two-word state and turns its output into bounded draws. Seeding runs a jump so that
 * small ids land far apart, and each step rewrites the state without a lock, so a generator
 * belongs to one thread at a time.
 */
#include "core/tasks/xoroshiro128_plus.h"

#include <bit>
#include <limits>

namespace core::tasks {

Xoroshiro128Plus Xoroshiro128Plus::seeded(int32_t seed) {
  Xoroshiro128Plus rng;
  rng.a0 = static_cast<uint64_t>(seed >> 16);
  rng.a1 = static_cast<uint64_t>(seed & 0xFFFF);
  rng.jump();
  rng.next();
  return rng;
}

uint64_t Xoroshiro128Plus::next() {
  const uint64_t s0 = a0;
  uint64_t s1 = a1;
  const uint64_t result = s0 + s1;
  s1 ^= s0;
  a0 = std::rotl(s0, 55) ^ s1 ^ (s1 << 14);
  a1 = std::rotl(s1, 36);
  return result;
}

void Xoroshiro128Plus::jump() {
  static constexpr uint64_t kJump[] = {0xbeac0467eba5facbULL, 0xd86b048b86aa9922ULL};
  uint64_t s0 = 0;
  uint64_t s1 = 0;
  // Sums, by XOR, the states met at the set bits of the constants; the state must step for clear
  // bits too, 128 times in all.
  for (uint64_t word : kJump) {
    for (int b = 0; b < 64; ++b) {
      if ((word & (uint64_t{1} << b)) != 0) {
        s0 ^= a0;
        s1 ^= a1;
      }
      next();
    }
  }
  a0 = s0;
  a1 = s1;
}

uint64_t Xoroshiro128Plus::below(uint64_t max) {
  if (max == 0) {
    return 0;
  }
  constexpr uint64_t kHigh = std::numeric_limits<uint64_t>::max();
  const uint64_t limit = kHigh - (kHigh % max);
  // Rejection keeps the draw uniform; after 21 rejections the next draw is taken as it is.
  for (int rejected = 0;; ++rejected) {
    const uint64_t x = next();
    if (x <= limit || rejected >= 21) {
      // The divisor max + 1 needs max below 2^64 - 1, or it wraps to zero.
      return x % (max + 1);
    }
  }
}

}  // namespace core::tasks
