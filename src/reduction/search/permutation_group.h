// Groups of permutations of the numbers 0..v−1 (v ≤ 32) that the orbit search takes its bets
// from: a bet and all its images under the group make one orbit, and a system made of whole
// orbits needs to be checked only at one draw per orbit of draws. Internal to the reduction.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace brontevaskil::reduction_detail {

class PermutationGroup {
 public:
  static constexpr int kMostPoints = 32;
  using Permutation = std::array<uint8_t, kMostPoints>;

  // The group the permutations generate (points 0..v−1), or an empty group (order() 0) when
  // it has more than `most` elements or a generator is not a permutation of the points.
  PermutationGroup(std::string name, int v, const std::vector<Permutation>& generators, size_t most);

  // x → x + 1 on each of `cycles` cycles of `length` numbers, the numbers after them fixed.
  static PermutationGroup Cyclic(int v, int length, int cycles);
  // x → a·x + b on the field of q = p^n elements (the first q numbers), b any element and a
  // any power of a primitive element ω^((q−1)/h) (h divides q − 1), the numbers after
  // them fixed: its order is q·h. Empty when q is no prime power.
  static PermutationGroup Affine(int v, int q, int h);
  // The groups tried on v numbers, of orders 3 to `mostOrder`, the largest first.
  static std::vector<PermutationGroup> Tried(int v, size_t mostOrder);

  const std::string& name() const { return name_; }
  int points() const { return v_; }
  size_t order() const { return elements_.size(); }
  // The image of a set of numbers (bit i: number i) under element g.
  uint32_t apply(size_t g, uint32_t set) const {
    const uint32_t* t = images_.data() + g * 4 * 256;
    return t[set & 0xff] | t[256 + ((set >> 8) & 0xff)] | t[512 + ((set >> 16) & 0xff)] |
           t[768 + (set >> 24)];
  }

 private:
  std::string name_;
  int v_ = 0;
  std::vector<Permutation> elements_;  // the identity first
  std::vector<uint32_t> images_;       // per element, the images of each byte of a set
};

}  // namespace brontevaskil::reduction_detail
