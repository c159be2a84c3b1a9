/*
 * Builds the permutation groups the orbit search takes bets from. Each group is the closure of a
 * few generating permutations, found breadth-first, then turned into per-element byte tables so
 * that apply maps a 32-bit set with four lookups. Cyclic groups rotate blocks of numbers. Affine
 * groups act on a finite field built here from base-p digits and a reduction polynomial chosen so
 * that x is primitive. Tried gathers both kinds for v numbers, the largest order first.
 */
#include "reduction/search/permutation_group.h"

#include <algorithm>
#include <set>
#include <utility>

namespace brontevaskil::reduction_detail {
namespace {

using Permutation = PermutationGroup::Permutation;

Permutation Identity() {
  Permutation p{};
  for (int i = 0; i < PermutationGroup::kMostPoints; ++i) p[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
  return p;
}

// a after b
Permutation Compose(const Permutation& a, const Permutation& b) {
  Permutation c{};
  // Applies b first, then a.
  for (size_t i = 0; i < c.size(); ++i) c[i] = a[b[i]];
  return c;
}

// q = p^n with p prime: p, else 0.
int PrimeOf(int q) {
  // The first divisor found is the smallest, so it is prime, and only a power of it divides down
  // to 1: 9 gives 3, 12 gives 0, and q < 2 gives 0.
  for (int p = 2; p <= q; ++p) {
    if (q % p != 0) continue;
    int rest = q;
    while (rest % p == 0) rest /= p;
    return rest == 1 ? p : 0;
  }
  return 0;
}

// The field of q = p^n elements: element e has the digits of e in base p as coefficients of
// a polynomial, reduced by a monic polynomial of degree n under which x has order q − 1.
class Field {
 public:
  explicit Field(int q) : q_(q), p_(PrimeOf(q)) {
    if (p_ == 0) return;
    // Counts the base-p digits of q − 1: for q = 8 the loop stops at top = 8 with n_ = 2, and the
    // increment makes it 3.
    for (int top = p_; top < q_; top *= p_) ++n_;
    ++n_;
    // the lower coefficients of x^n ≡ −(c_{n−1} x^{n−1} + … + c_0), tried in order
    for (int c = 0; c < q_; ++c) {
      low_ = c;
      if (c % p_ != 0 && OrderOfX() == q_ - 1) return;
    }
    p_ = 0;
  }
  bool ok() const { return p_ != 0; }
  int add(int a, int b) const {
    int sum = 0;
    // Adds digit by digit mod p, with no carry.
    for (int scale = 1; scale < q_; scale *= p_) sum += ((a / scale % p_ + b / scale % p_) % p_) * scale;
    return sum;
  }
  // e · x
  int timesX(int e) const {
    // top is the coefficient of x^(n−1); the other digits move up one place, and top·x^n is folded
    // back as top copies of −low. On q = 4 (low_ = 3, so x² = x + 1), timesX(2) = 0 + 3 = 3.
    const int top = e / (q_ / p_);
    const int shifted = (e % (q_ / p_)) * p_;
    int reduced = shifted;
    // x^n = −low(x)
    for (int i = 0; i < top; ++i) reduced = add(reduced, Negative(low_));
    return reduced;
  }
  int timesPowerOfX(int e, int power) const {
    for (int i = 0; i < power; ++i) e = timesX(e);
    return e;
  }

 private:
  // Digit-wise negation mod p.
  int Negative(int e) const {
    int out = 0;
    for (int scale = 1; scale < q_; scale *= p_) out += ((p_ - e / scale % p_) % p_) * scale;
    return out;
  }
  int OrderOfX() const {
    int e = 1;
    for (int order = 1; order < q_; ++order) {
      e = timesX(e);
      if (e == 1) return order;
    }
    return 0;
  }

  int q_;
  int p_;
  int n_ = 0;
  int low_ = 0;
};

}  // namespace

PermutationGroup::PermutationGroup(std::string name, int v, const std::vector<Permutation>& generators,
                                   size_t most)
    : name_(std::move(name)), v_(v) {
  // Bad input leaves elements_ empty: order() 0.
  if (v < 1 || v > kMostPoints || generators.empty()) return;
  for (const Permutation& g : generators) {
    // Collects the images of 0..v−1, and clears the set if any point at or above v moves, so only
    // a permutation of exactly the first v points passes.
    uint32_t seen = 0;
    for (int i = 0; i < v; ++i)
      seen |= g[static_cast<size_t>(i)] < v ? uint32_t{1} << g[static_cast<size_t>(i)] : 0;
    for (int i = v; i < kMostPoints; ++i) seen &= g[static_cast<size_t>(i)] == i ? ~uint32_t{0} : 0;
    // A shift by 32 would be undefined, hence the full mask for v = 32.
    if (seen != (v == 32 ? ~uint32_t{0} : (uint32_t{1} << v) - 1)) return;
  }
  std::set<Permutation> known{Identity()};
  elements_.push_back(Identity());
  // Each element found is multiplied by every generator; products are appended, so the loop ends
  // once no product is new.
  for (size_t next = 0; next < elements_.size(); ++next) {
    for (const Permutation& g : generators) {
      Permutation product = Compose(g, elements_[next]);
      if (!known.insert(product).second) continue;
      // A new element when the group already holds `most` would exceed the bound, so the whole
      // group is dropped.
      if (elements_.size() == most) {
        elements_.clear();
        return;
      }
      elements_.push_back(product);
    }
  }
  images_.assign(elements_.size() * 4 * 256, 0);
  for (size_t g = 0; g < elements_.size(); ++g)
    for (int byte = 0; byte < 4; ++byte)
      for (uint32_t value = 0; value < 256; ++value) {
        uint32_t image = 0;
        for (int bit = 0; bit < 8; ++bit)
          if ((value >> bit) & 1) image |= uint32_t{1} << elements_[g][static_cast<size_t>(byte * 8 + bit)];
        images_[(g * 4 + static_cast<size_t>(byte)) * 256 + value] = image;
      }
}

PermutationGroup PermutationGroup::Cyclic(int v, int length, int cycles) {
  if (length < 2 || cycles < 1 || length * cycles > v || v > kMostPoints) return {"", v, {}, 0};
  Permutation shift = Identity();
  for (int c = 0; c < cycles; ++c)
    for (int i = 0; i < length; ++i)
      shift[static_cast<size_t>(c * length + i)] = static_cast<uint8_t>(c * length + (i + 1) % length);
  std::string name = "Z" + std::to_string(length);
  if (cycles > 1) name += "x" + std::to_string(cycles) + "ciclos";
  if (v > length * cycles) name += "+" + std::to_string(v - length * cycles);
  return {name, v, {shift}, static_cast<size_t>(length)};
}

PermutationGroup PermutationGroup::Affine(int v, int q, int h) {
  const Field field(q);
  if (!field.ok() || q > v || v > kMostPoints || h < 1 || (q - 1) % h != 0) return {"", v, {}, 0};
  std::vector<Permutation> generators;
  const int p = PrimeOf(q);
  // Adding each power of p generates adding any element b.
  for (int basis = 1; basis < q; basis *= p) {
    Permutation translate = Identity();
    for (int e = 0; e < q; ++e) translate[static_cast<size_t>(e)] = static_cast<uint8_t>(field.add(e, basis));
    generators.push_back(translate);
  }
  if (h > 1) {
    Permutation multiply = Identity();
    for (int e = 0; e < q; ++e)
      multiply[static_cast<size_t>(e)] = static_cast<uint8_t>(field.timesPowerOfX(e, (q - 1) / h));
    generators.push_back(multiply);
  }
  std::string name = "AGL" + std::to_string(q) + "/" + std::to_string(h);
  if (v > q) name += "+" + std::to_string(v - q);
  return {name, v, generators, static_cast<size_t>(q) * static_cast<size_t>(h)};
}

std::vector<PermutationGroup> PermutationGroup::Tried(int v, size_t mostOrder) {
  // at most this many numbers fixed: a group fixing more leaves too many orbits of one bet
  constexpr int kMostFixed = 4;
  std::vector<PermutationGroup> groups;
  const auto keep = [&](PermutationGroup g) {
    if (g.order() < 3 || g.order() > mostOrder) return;
    for (const PermutationGroup& other : groups)
      if (other.name() == g.name()) return;
    groups.push_back(std::move(g));
  };
  for (int length = v; length >= 3; --length)
    for (int cycles = 1; cycles * length <= v; ++cycles)
      if (v - cycles * length <= kMostFixed) keep(Cyclic(v, length, cycles));
  for (int q = v; q >= std::max(4, v - kMostFixed); --q)
    for (int h = 1; h < q; ++h)
      if ((q - 1) % h == 0 && PrimeOf(q) != 0 && (h > 1 || PrimeOf(q) != q)) keep(Affine(v, q, h));
  // Stable, so equal orders keep the order they were made in and the list is the same on every
  // run.
  std::stable_sort(groups.begin(), groups.end(), [](const PermutationGroup& a, const PermutationGroup& b) {
    return a.order() > b.order();
  });
  return groups;
}

}  // namespace brontevaskil::reduction_detail
