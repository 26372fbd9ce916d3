/*
 * Builds the texts of the statistics labels in strings that StatisticsTexts owns. Update rewrites
 * them from one StatisticsInput, through RatePair for the rates and AveragePair for the averages,
 * while the totals get a caption only. Caption and Hint then look the strings up by tag and return
 * pointers to them, so a pointer is good as long as the object lives, and the text behind it
 * changes with the next Update.
 */
#include "core/text/statistics_texts.h"

#include "core/common/rounding.h"
#include "core/text/fixed_decimal.h"
#include "core/text/format_bytes.h"

namespace pg {

namespace {

constexpr int kDecimals = 2;
// Longest caption: a 26-character prefix and "1024.00 KB". Hints hold the
// start time on top of about 80 characters; room for a long locale format.
constexpr std::size_t kCaptionCapacity = 64;
constexpr std::size_t kHintCapacity = 256;

void RatePair(std::string& caption, std::string& hint, const StatisticsInput& in, bool sent,
              uint64_t rate) {
    // Exactly 1000 ms still counts as the last second. A period of 5000 ms gives "per second" in
    // the caption and "in the last 5 second(s)" in the hint, the division keeping whole seconds
    // only.
    const bool longPeriod = in.RefreshPeriod > 1000;
    caption.clear();
    hint.clear();
    if (longPeriod) {
        caption += sent ? "Data sent per second: " : "Data received per second: ";
        hint += sent ? "Avg. data sent per second in the last "
                     : "Avg. data received per second in the last ";
        AppendDecimal(hint, in.RefreshPeriod / 1000);
        hint += " second(s)";
    } else {
        caption += sent ? "Data sent last second: " : "Data received last second: ";
        hint += sent ? "Data sent in the last second" : "Data received in the last second";
    }
    AppendRate(caption, rate, kDecimals, in.DecimalSep, in.Bits);
}

void AveragePair(std::string& caption, std::string& hint, const StatisticsInput& in, bool output,
                 double avg, uint64_t low, uint64_t peak) {
    caption.clear();
    caption += output ? "Avg. output transfer: " : "Avg. input transfer: ";
    // The average is a double, but AppendRate takes whole bytes per second, so it is rounded
    // first; low and peak are integers already.
    AppendRate(caption, RoundToU64(avg), kDecimals, in.DecimalSep, in.Bits);
    hint.clear();
    hint += output ? "Avg. output transfer since " : "Avg. input transfer since ";
    hint += in.StartTime;
    hint += "\rLower value: ";
    AppendRate(hint, low, kDecimals, in.DecimalSep, in.Bits);
    hint += "\rPeak value: ";
    AppendRate(hint, peak, kDecimals, in.DecimalSep, in.Bits);
}

// Guards the index tag - 1 in Caption and Hint. A LineDescription without a statistics tag has 0,
// which would otherwise become -1.
bool IsStatisticsTag(int tag) {
    return tag >= kFirstStatisticsTag && tag <= kLastStatisticsTag;
}

} // namespace

// Reserving here spares the first updates the growth of the strings; a text longer than the
// reserve still fits, at the cost of an allocation.
StatisticsTexts::StatisticsTexts() {
    for (std::string& s : captions_)
        s.reserve(kCaptionCapacity);
    for (std::string& s : hints_)
        s.reserve(kHintCapacity);
}

// The references and the start time in the input are read only during this call, since the texts
// are copied into the strings.
void StatisticsTexts::Update(const StatisticsInput& in) {
    const TAdapterStats& st = in.Stats;
    using L = StatisticsLine;
    // A slot is the tag less one, the same index that Caption and Hint use: DataSent has tag 1 and
    // slot 0.
    const size_t sent = Slot(L::DataSent), received = Slot(L::DataReceived);
    RatePair(captions_[sent], hints_[sent], in, true, st.RateOut);
    RatePair(captions_[received], hints_[received], in, false, st.RateIn);
    std::string& totalSent = captions_[Slot(L::TotalSent)];
    totalSent.clear();
    totalSent += "Total data sent: ";
    AppendBytes(totalSent, in.Newest.OutOctets, kDecimals, in.DecimalSep);
    std::string& totalReceived = captions_[Slot(L::TotalReceived)];
    totalReceived.clear();
    totalReceived += "Total data received: ";
    AppendBytes(totalReceived, in.Newest.InOctets, kDecimals, in.DecimalSep);
    const size_t output = Slot(L::AverageOutput), input = Slot(L::AverageInput);
    AveragePair(captions_[output], hints_[output], in, true, st.AvgOut, st.LowOut, st.PeakOut);
    AveragePair(captions_[input], hints_[input], in, false, st.AvgIn, st.LowIn, st.PeakIn);
}

const std::string* StatisticsTexts::Caption(int tag) const {
    return IsStatisticsTag(tag) ? &captions_[tag - 1] : nullptr;
}

const std::string* StatisticsTexts::Hint(int tag) const {
    // Update never fills the hint slots of the totals, so returning them would hand out an empty
    // text instead of leaving the label's hint alone.
    if (!IsStatisticsTag(tag) || tag == TagOf(StatisticsLine::TotalSent) ||
        tag == TagOf(StatisticsLine::TotalReceived))
        return nullptr;
    return &hints_[tag - 1];
}

} // namespace pg
