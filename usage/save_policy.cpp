/*
 * Decides whether a write is due and whether its failure is told; both entry points go through
 * Written, which remembers how the write ended.
 */
#include "usage/save_policy.h"

namespace pg::usage {

std::string SavePolicy::SaveQuietly(uint64_t changes, const Write& write) {
    return Written(SaveMoment::Running, true, changes, write);
}

std::string SavePolicy::Save(SaveMoment moment, uint64_t changes, const Write& write) {
    std::string failure = Written(moment, moment == SaveMoment::Final, changes, write);
    if (moment == SaveMoment::Final || failure.empty())
        return failure;
    if (failureReported_)
        return {};
    failureReported_ = true;
    return failure;
}

std::string SavePolicy::Written(SaveMoment moment, bool always, uint64_t changes,
                                const Write& write) {
    if (!always && saved_ && changes == savedChanges_)
        return {};
    std::string failure = write(moment);
    saved_ = failure.empty();
    // Noted after a failure too, but saved_ is then false, so the next timely save tries again at
    // the same count.
    savedChanges_ = changes;
    return failure;
}

} // namespace pg::usage
