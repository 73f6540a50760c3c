#pragma once

#include <cstdint>

namespace core::tasks {

// xoroshiro128+ (rotations 55, 14, 36): the per-thread generator that picks steal victims.
struct Xoroshiro128Plus {
  uint64_t a0 = 0;
  uint64_t a1 = 0;

  // Seeded from a participant id: the seed's high and low 16 bits, then a jump of
  // 2^64 steps and one discarded step, so neighbouring ids start far apart.
  static Xoroshiro128Plus seeded(int32_t seed);

  uint64_t next();
  void jump();
  // Uniform in 0 .. max (max itself included); draws nothing when max is 0.
  uint64_t below(uint64_t max);
};

}  // namespace core::tasks
