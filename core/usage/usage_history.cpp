/*
 * Sums byte counts, holding at the 64-bit maximum.
 */
#include "core/usage/usage_history.h"

#include <limits>

namespace pg {

uint64_t SaturatingAdd(uint64_t a, uint64_t b) {
    const uint64_t sum = a + b;
    // A wrapped unsigned sum is smaller than its operands: 2^64 - 1 plus 2 gives 1.
    return sum < a ? std::numeric_limits<uint64_t>::max() : sum;
}

uint64_t UsageBytes::Total() const {
    return SaturatingAdd(Received, Sent);
}

void UsageBytes::Add(const UsageBytes& more) {
    Received = SaturatingAdd(Received, more.Received);
    Sent = SaturatingAdd(Sent, more.Sent);
}

} // namespace pg
