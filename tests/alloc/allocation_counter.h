#pragma once
// Counts every global operator new of this test binary, so a test can show
// that a stretch of code allocates nothing.
#include <cstddef>

namespace pg::testing {

std::size_t AllocationCount();

} // namespace pg::testing
