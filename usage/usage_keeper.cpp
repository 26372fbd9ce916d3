#include "usage/usage_keeper.h"

namespace pg::usage {

UsageKeeper::UsageKeeper(std::string folder) : file_(std::move(folder)) {}

std::string UsageKeeper::Load(const CivilDateTime& now) {
    return file_.Load(history_, now);
}

std::string UsageKeeper::SaveQuietly() {
    return Write(SaveMoment::Running, true);
}

std::string UsageKeeper::Save(SaveMoment moment) {
    std::string failure = Write(moment, moment == SaveMoment::Final);
    if (moment == SaveMoment::Final || failure.empty())
        return failure;
    if (failureReported_)
        return {};
    failureReported_ = true;
    return failure;
}

std::string UsageKeeper::Write(SaveMoment moment, bool always) {
    const uint64_t changes = history_.Changes();
    if (!always && saved_ && changes == savedChanges_)
        return {};
    std::string failure = file_.Save(history_, moment);
    saved_ = failure.empty();
    savedChanges_ = changes;
    return failure;
}

} // namespace pg::usage
