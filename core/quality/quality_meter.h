#pragma once
// What the echo requests to one target tell: the latency of the last 10 s,
// the loss of the last 60 requests, the figures since the start and the
// outages. Fixed storage, so that recording a request allocates nothing.
#include <array>
#include <cstdint>

namespace pg {

inline constexpr uint32_t kLossWindowRequests = 60;
inline constexpr uint64_t kLatencyWindowMs = 10000;
// A target silent this long is out; its next answer ends the outage.
inline constexpr uint64_t kOutageAfterMs = 10000;

// The panel line's figures at one moment.
struct QualityNow {
    bool Answered = false;    // some reply came within the last 10 s
    double MeanRttMs = 0;     // mean round trip of those replies
    uint32_t LossPercent = 0; // of the last 60 requests (of all, while fewer)
    uint32_t Requests = 0;    // requests the loss is taken over
};

// Since the start (or the last Clear).
struct QualitySinceStart {
    uint64_t Requests = 0;
    uint64_t Lost = 0;
    uint32_t LowestRttMs = 0; // of the replies; 0 while there is none
    uint32_t HighestRttMs = 0;
    double MeanRttMs = 0;
    uint32_t LossPercent = 0;
};

// What recording or checking did to the outage state.
struct OutageEvent {
    enum class Kind { None, Began, Ended } What = Kind::None;
    uint64_t StartMs = 0; // Began and Ended: when the target went silent (monotonic)
    uint64_t Seconds = 0; // Ended: the outage's length, whole seconds
};

class QualityMeter {
  public:
    // A request sent at `sentMs` (monotonic) whose fate is known, in the
    // order of sending: answered after `rttMs`, or lost (timed out, or it
    // could not be sent). An answer that ends an outage returns its end.
    OutageEvent Record(uint64_t sentMs, bool answered, uint32_t rttMs);
    // At every tick: no answer for 10 s since the first request left
    // unanswered begins an outage (once).
    OutageEvent Check(uint64_t nowMs);

    QualityNow Now(uint64_t nowMs) const { return Over(nowMs, kLatencyWindowMs); }
    // The same with the latency of the replies of the last `windowMs` (a
    // graph column's seconds); the loss is always that of the last 60.
    QualityNow Over(uint64_t nowMs, uint64_t windowMs) const;
    QualitySinceStart SinceStart() const;
    bool InOutage() const { return outage_; }
    // When the target went silent, while a request is unanswered (monotonic).
    uint64_t SilentSinceMs() const { return silentSince_; }
    // Everything forgotten, as at the start.
    void Clear() { *this = QualityMeter(); }

  private:
    struct Result {
        uint64_t AnsweredMs = 0; // when the reply came
        uint32_t RttMs = 0;
        bool Answered = false;
    };
    std::array<Result, kLossWindowRequests> ring_{};
    uint32_t next_ = 0; // slot of the next result
    uint32_t filled_ = 0;
    uint64_t requests_ = 0, lost_ = 0, replies_ = 0;
    uint64_t rttSum_ = 0;
    uint32_t lowest_ = 0, highest_ = 0;
    bool silent_ = false; // a request since the last answer went unanswered
    uint64_t silentSince_ = 0;
    bool outage_ = false;
};

} // namespace pg
