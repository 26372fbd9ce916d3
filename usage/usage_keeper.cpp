/*
 * Loads the history from its file and leaves each save to the policy, which reaches the file only
 * through the Write callback.
 */
#include "usage/usage_keeper.h"

namespace pg::usage {

UsageKeeper::UsageKeeper(std::string folder) : file_(std::move(folder)) {}

std::string UsageKeeper::Load(const CivilDateTime& now) {
    return file_.Load(history_, now);
}

std::string UsageKeeper::SaveQuietly() {
    return policy_.SaveQuietly(history_.Changes(), [this](SaveMoment m) { return Write(m); });
}

std::string UsageKeeper::Save(SaveMoment moment) {
    // Write takes its moment from the policy's call, not directly from this argument.
    return policy_.Save(moment, history_.Changes(), [this](SaveMoment m) { return Write(m); });
}

std::string UsageKeeper::Write(SaveMoment moment) {
    return file_.Save(history_, moment);
}

} // namespace pg::usage
