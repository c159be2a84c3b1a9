// Decides whether a table of a given size may be allocated. On Linux an over-large
// allocation does not fail but gets the process killed later, so sizes are checked first.
#pragma once

#include <cstdint>

namespace brontevaskil {

// Bytes a single table may take: a share of the machine's physical memory.
uint64_t MemoryBudgetBytes();
bool FitsInMemory(uint64_t bytes);
// Tests set a small budget to exercise the refusal; 0 restores the machine's budget.
void SetMemoryBudgetForTesting(uint64_t bytes);

}  // namespace brontevaskil
