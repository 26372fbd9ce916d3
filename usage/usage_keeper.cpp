/*
 * Hands the one in-memory history to its file for loading and saving.
 */
#include "usage/usage_keeper.h"

namespace pg::usage {

UsageKeeper::UsageKeeper(std::string folder) : file_(std::move(folder)) {}

std::string UsageKeeper::Load(const CivilDateTime& now) {
    return file_.Load(history_, now);
}

std::string UsageKeeper::Save() {
    std::string failure = file_.Save(history_);
    // Empty can also mean a repeated failure; a later success doesn't reset the flag.
    if (failure.empty() || failureReported_)
        return {};
    failureReported_ = true;
    return failure;
}

} // namespace pg::usage
