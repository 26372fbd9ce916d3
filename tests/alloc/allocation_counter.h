#pragma once
// Counts every global operator new of the binary that links this library, so
// a test can show that a stretch of code allocates nothing, and keeps the
// live heap bytes, so a benchmark can show how much a stretch holds at most.
#include <cstddef>

namespace pg::testing {

std::size_t AllocationCount();

// Heap bytes above those held when it was made, at their highest since
// (each block counted at the size the allocator gave it). One at a time.
class HeapPeak {
  public:
    HeapPeak();
    std::size_t Bytes() const;

  private:
    std::size_t base_;
};

} // namespace pg::testing
