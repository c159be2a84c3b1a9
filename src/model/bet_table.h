// A table of bets: one contiguous byte array of count × width values, bets numbered from 1,
// positions 1..width. Index-coded tables hold positions in the base's number list,
// number-coded tables hold the numbers themselves.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace brontevaskil {

enum class BetCoding { Index, Number };

// Leaves new bytes uninitialised: a table is always written before it is read, and
// zero-filling 84 MB first would double the cost of generating it.
template <typename T>
struct UninitialisedAllocator : std::allocator<T> {
  template <typename U>
  struct rebind {
    using other = UninitialisedAllocator<U>;
  };
  using std::allocator<T>::allocator;
  template <typename U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <typename U, typename... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};

using ByteBuffer = std::vector<uint8_t, UninitialisedAllocator<uint8_t>>;

class BetTable {
 public:
  BetTable() = default;
  explicit BetTable(int width, BetCoding coding = BetCoding::Index) : width_(width), coding_(coding) {}

  int width() const { return width_; }
  int32_t count() const { return count_; }
  bool empty() const { return count_ == 0; }
  BetCoding coding() const { return coding_; }
  void setCoding(BetCoding coding) { coding_ = coding; }

  // Sizes the table for `count` bets of `width` positions, contents undefined.
  // Returns false (and leaves the table empty) when the size does not fit in memory;
  // `error` then describes why.
  bool allocate(int32_t count, int width, std::string* error = nullptr);
  // Keeps the first `count` bets.
  void truncate(int32_t count);
  // Appends one bet of width() values.
  void append(const uint8_t* values);
  void reserve(int32_t count);
  void clear();
  void swap(BetTable& other) noexcept;

  // Bet b (1-based): pointer to its width() values.
  const uint8_t* bet(int32_t b) const { return data_.data() + static_cast<size_t>(b - 1) * width_; }
  uint8_t* bet(int32_t b) { return data_.data() + static_cast<size_t>(b - 1) * width_; }
  // Value at bet b (1-based), position p (1-based).
  uint8_t at(int32_t b, int p) const { return bet(b)[p - 1]; }
  uint8_t& at(int32_t b, int p) { return bet(b)[p - 1]; }

  const uint8_t* data() const { return data_.data(); }
  uint8_t* data() { return data_.data(); }
  size_t byteSize() const { return static_cast<size_t>(count_) * width_; }

 private:
  int width_ = 0;
  int32_t count_ = 0;
  BetCoding coding_ = BetCoding::Index;
  ByteBuffer data_;
};

bool operator==(const BetTable& a, const BetTable& b);

}  // namespace brontevaskil
