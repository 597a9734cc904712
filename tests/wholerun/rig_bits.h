// The generator's source of choices: a seeded std::mt19937_64, whose
// output sequence the C++ standard fixes, with every choice derived from
// its raw 64-bit words here rather than through std::uniform_*_distribution,
// whose results differ between standard libraries.  So a seed names the
// same rig on Linux and on Windows.
#ifndef TARVELO_WHOLERUN_RIG_BITS_H
#define TARVELO_WHOLERUN_RIG_BITS_H

#include <cstdint>
#include <initializer_list>
#include <random>
#include <span>

namespace wholerun {

class RigBits {
 public:
  explicit RigBits(std::uint64_t seed) : engine_(seed) {}

  std::uint64_t word() { return engine_(); }

  // A number in [0, n), n > 0, from the word's high bits (the product's
  // upper half), so that small n take no visible bias.
  std::uint32_t below(std::uint32_t n) {
    return static_cast<std::uint32_t>(((word() >> 32) * static_cast<std::uint64_t>(n)) >> 32);
  }

  // True in `num` of `den` cases.
  bool chance(std::uint32_t num, std::uint32_t den) { return below(den) < num; }

  // A double in [lo, hi) on a grid of 2^-20 of the span, so that the value
  // has a short exact binary form.
  double between(double lo, double hi) {
    return lo + (hi - lo) * static_cast<double>(below(1u << 20)) / static_cast<double>(1u << 20);
  }

  template <class T>
  const T &pick(std::span<const T> values) {
    return values[below(static_cast<std::uint32_t>(values.size()))];
  }
  template <class T>
  T pick(std::initializer_list<T> values) {
    return *(values.begin() + below(static_cast<std::uint32_t>(values.size())));
  }

 private:
  std::mt19937_64 engine_;
};

}  // namespace wholerun

#endif
