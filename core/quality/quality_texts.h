#pragma once
// The words of connection quality: the panel and tip line, its hint and the
// two warnings of an outage. Each writes into the caller's string and
// allocates only when it lacks capacity, so that a tick allocates nothing.
#include "core/common/datetime.h"
#include "core/quality/quality_meter.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace pg {

// Whom the requests go to: an adapter's gateway, or the host the user set
// (its name, or the address as typed), and the address asked.
struct QualityTarget {
    std::string_view Adapter; // the adapter's name as its panel shows it
    std::string_view Host;    // empty: the adapter's default gateway
    std::string_view Address; // dotted IPv4 or IPv6 text
};

// "Latency: 12 ms, loss 0 %", "Latency: < 1 ms, loss 2 %" or, with no reply
// in the last 10 s, "Latency: no answer, loss 100 %". The mean is rounded to
// whole milliseconds, halves to even.
void AssignQualityLine(std::string& out, const QualityNow& now);

// A graph hint's last line, after a CR: "Latency of the last column: 12 ms"
// (or "< 1 ms", or "no answer" when none of its seconds had a reply).
void AppendColumnLatency(std::string& out, const QualityNow& column);

// The line's hint: the target, then the lowest, highest and mean round trip
// and the loss since the start. Lines are separated by CR LF.
void AssignQualityHint(std::string& out, const QualityTarget& target,
                       const QualitySinceStart& since);

// "No answer from the gateway of pga0 (198.18.78.2) since 14:02:11" (the
// host's name in place of "the gateway" where one is set).
void AssignOutageBegan(std::string& out, const QualityTarget& target, const CivilDateTime& since);

// "pga0: the gateway answers again after 35 s".
void AssignOutageEnded(std::string& out, const QualityTarget& target, uint64_t seconds);

} // namespace pg
