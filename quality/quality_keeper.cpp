/*
 * Brings together the quality history, its file and the save policy; the policy gets the history's
 * change count and a callback that writes.
 */
#include "quality/quality_keeper.h"

namespace pg::quality {

QualityKeeper::QualityKeeper(std::string folder) : file_(std::move(folder)) {}

std::string QualityKeeper::Load(const CivilDateTime& now) {
    return file_.Load(history_, now);
}

std::string QualityKeeper::SaveQuietly() {
    return policy_.SaveQuietly(history_.Changes(),
                               [this](usage::SaveMoment m) { return Write(m); });
}

std::string QualityKeeper::Save(usage::SaveMoment moment) {
    return policy_.Save(moment, history_.Changes(),
                        [this](usage::SaveMoment m) { return Write(m); });
}

// Both ways of saving end here, with the moment the policy hands to its callback.
std::string QualityKeeper::Write(usage::SaveMoment moment) {
    return file_.Save(history_, moment);
}

} // namespace pg::quality
