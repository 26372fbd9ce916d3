/*
 * Remembers the history's adapter number for each interface table position, so a row whose index
 * is unchanged skips identification and the name search. Match has to run before AdapterOfRow can
 * answer.
 */
#include "core/usage/usage_recorder.h"

namespace pg {

UsageRecorder::UsageRecorder(UsageHistory& history) : history_(history) {
    rows_.reserve(128);
}

void UsageRecorder::AdaptersChanged() {
    // Until the next Match identifies them again, AdapterOfRow gives nothing for these rows.
    for (Row& r : rows_)
        r.valid = false;
}

void UsageRecorder::Match(const IfTable& table, const std::vector<AdapterInfo>& adapters) {
    matched_ = std::min<std::size_t>(table.dwNumEntries, table.rows.size());
    // The cache does not shrink with the table; matched_ keeps AdapterOfRow from reading entries
    // past its end.
    if (rows_.size() < matched_)
        rows_.resize(matched_);
    for (std::size_t i = 0; i < matched_; ++i) {
        const IfRow& row = table.Row(static_cast<uint32_t>(i));
        Row& r = rows_[i];
        if (r.valid && r.ifIndex == row.dwIndex)
            continue;
        IdentifyRow(row, adapters, identity_);
        r = {row.dwIndex, history_.AdapterNumber(identity_.Name, identity_.Description), true};
        if (IsLoopbackRow(row))
            history_.MarkLoopback(r.adapter);
    }
}

std::optional<uint32_t> UsageRecorder::AdapterOfRow(std::size_t position) const {
    if (position >= matched_ || !rows_[position].valid)
        return std::nullopt;
    return rows_[position].adapter;
}

} // namespace pg
