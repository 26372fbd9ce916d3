#pragma once
// The address of the host the user named, looked up away from the window's
// thread (a thread-pool callback), at most once a minute: the window asks at
// every tick and takes the answer at a later one, never waiting for it.
#include <cstdint>
#include <memory>
#include <string>

namespace pg::quality {

inline constexpr uint64_t kResolveEveryMs = 60 * 1000;

class HostResolver {
  public:
    HostResolver();
    ~HostResolver();
    HostResolver(const HostResolver&) = delete;
    HostResolver& operator=(const HostResolver&) = delete;

    // Starts a lookup of `name` unless one of it started less than a minute
    // before `nowMs` (a new name starts one at once). Nothing while one is
    // under way.
    void Ask(const std::string& name, uint64_t nowMs);
    // True once a lookup has ended since the last Take: `address` is its
    // first IPv4 address (else its first IPv6 one; empty when it found none).
    bool Take(std::string& address, bool& v6);
    // Lookups started so far.
    int Lookups() const { return lookups_; }

  private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
    std::string name_;
    uint64_t askedMs_ = 0;
    bool asked_ = false;
    int lookups_ = 0;
};

} // namespace pg::quality
