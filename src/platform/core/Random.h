// The one seedable random generator of a World (xoshiro256**, seeded through splitmix64),
// so that a run is reproducible from its seed and its input on every platform.
#pragma once

#include <cstdint>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { setSeed(seed); }
  void setSeed(uint64_t seed);
  uint64_t nextU64();
  // Uniform integer in [lo, hi); equal bounds (or hi below lo) give lo.
  int range(int lo, int hi);
  // Uniform float in the closed range [lo, hi].
  float range(float lo, float hi);
  // Uniform float in [0, 1].
  float value();

 private:
  uint64_t s_[4];
};

}  // namespace engine
