/*
 * Gives the size limit for one table: 70% of physical memory, unless a test override is set.
 */
#include "model/memory_budget.h"

#include <unistd.h>

#include <atomic>

namespace brontevaskil {

namespace {
std::atomic<uint64_t> g_testBudget{0};

uint64_t PhysicalMemoryBytes() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGE_SIZE);
  // sysconf answers -1 when the value is not available.
  if (pages <= 0 || pageSize <= 0) return uint64_t{4} << 30;  // unknown: assume 4 GiB
  return static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize);
}
}  // namespace

uint64_t MemoryBudgetBytes() {
  // A nonzero override wins, and storing 0 falls back to the machine's budget.
  if (const uint64_t test = g_testBudget.load()) return test;
  // Dividing before multiplying keeps the product from overflowing. For example, 8 GiB gives
  // 858993459 × 7 bytes, about 5.6 GiB.
  return PhysicalMemoryBytes() / 10 * 7;
}

bool FitsInMemory(uint64_t bytes) {
  return bytes <= MemoryBudgetBytes();
}

void SetMemoryBudgetForTesting(uint64_t bytes) {
  g_testBudget.store(bytes);
}

}  // namespace brontevaskil
