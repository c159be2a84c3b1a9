/*
 * Owns a table's storage. Allocation checks the memory budget before sizing and gives large
 * buffers the huge-page advice. Truncate, append and swap keep the count and the byte size in
 * step.
 */
#include "model/bet_table.h"

#include <algorithm>
#include <cstring>
#include <new>

#include <sys/mman.h>

#include "model/memory_budget.h"

namespace brontevaskil {

namespace {

// A full system is tens of megabytes written once: with 2 MB pages its first touch costs
// hundreds instead of tens of thousands of page faults. Only advice; ignored where unsupported.
void AdviseLargePages(uint8_t* data, uint64_t bytes) {
#ifdef MADV_HUGEPAGE
  constexpr uint64_t kLarge = uint64_t{4} << 20;
  if (bytes < kLarge) return;
  constexpr uintptr_t kPage = uintptr_t{2} << 20;
  // Begin rounds up and end rounds down to 2 MB, so only whole pages inside the buffer are
  // advised: 8 MB starting at offset 4 KB advises 2 MB..8 MB.
  const uintptr_t begin = (reinterpret_cast<uintptr_t>(data) + kPage - 1) & ~(kPage - 1);
  const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + bytes) & ~(kPage - 1);
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
  (void)data;
  (void)bytes;
#endif
}

}  // namespace

bool BetTable::allocate(int32_t count, int width, std::string* error) {
  // Cleared first, so every failure below leaves the table empty; the width is kept even then.
  clear();
  width_ = width;
  if (count <= 0 || width <= 0) return true;
  const uint64_t bytes = static_cast<uint64_t>(count) * static_cast<uint64_t>(width);
  if (!FitsInMemory(bytes)) {
    if (error) *error = "Memoria insuficiente para " + std::to_string(bytes) + " bytes";
    return false;
  }
  try {
    data_.resize(bytes);
  } catch (const std::bad_alloc&) {
    if (error) *error = "Memoria insuficiente";
    // Replaced rather than cleared, so no capacity survives the failure.
    data_ = ByteBuffer();
    return false;
  }
  AdviseLargePages(data_.data(), bytes);
  // Set only after the buffer exists, so count() never exceeds the storage.
  count_ = count;
  return true;
}

void BetTable::truncate(int32_t count) {
  if (count < 0) count = 0;
  // Never grows the table; a negative count keeps no bets.
  if (count >= count_) return;
  count_ = count;
  data_.resize(static_cast<size_t>(count) * width_);
}

void BetTable::append(const uint8_t* values) {
  data_.insert(data_.end(), values, values + width_);
  ++count_;
}

void BetTable::reserve(int32_t count) {
  if (count > 0) data_.reserve(static_cast<size_t>(count) * width_);
}

void BetTable::clear() {
  data_ = ByteBuffer();
  count_ = 0;
}

void BetTable::swap(BetTable& other) noexcept {
  std::swap(width_, other.width_);
  std::swap(count_, other.count_);
  std::swap(coding_, other.coding_);
  data_.swap(other.data_);
}

bool operator==(const BetTable& a, const BetTable& b) {
  // Width and count already match when this runs, so both ranges hold byteSize() bytes.
  return a.width() == b.width() && a.count() == b.count() && a.coding() == b.coding() &&
         std::equal(a.data(), a.data() + a.byteSize(), b.data());
}

}  // namespace brontevaskil
