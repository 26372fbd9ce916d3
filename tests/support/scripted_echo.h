#pragma once
// Echo replies scripted per target address: each request is over at the next
// tick with the reply its address has when it is sent (answered after 1 ms
// unless a test says otherwise), and every target the window asked for is
// recorded. A port of an address in `unmade` cannot be made.
#include "core/quality/echo_probe.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace pg::testing {

class ScriptedEcho : public EchoPortMaker {
  public:
    struct Reply {
        bool sent = true; // false: the request cannot be sent
        bool answered = true;
        uint32_t rttMs = 1;
        bool ends = true; // false: under way for good, its time-out never read
    };
    // By address; addresses not here get `fallback`.
    std::map<std::string, Reply> replies;
    Reply fallback;
    // Addresses no port can be made for, as where the system's calls are
    // stubs: each of their requests counts as lost.
    std::set<std::string> unmade;
    std::vector<EchoTarget> made; // every target a port was made for
    int requests = 0;
    int polls = 0; // Done calls

    std::unique_ptr<EchoPort> Make(const EchoTarget& target) override {
        made.push_back(target);
        if (unmade.count(target.Address))
            return nullptr;
        return std::make_unique<Port>(*this, target.Address);
    }

  private:
    class Port : public EchoPort {
      public:
        Port(ScriptedEcho& echo, std::string address) : echo_(echo), address_(std::move(address)) {}
        bool Start(uint32_t slot) override {
            const auto it = echo_.replies.find(address_);
            const Reply r = it == echo_.replies.end() ? echo_.fallback : it->second;
            if (!r.sent)
                return false;
            ++echo_.requests;
            slots_[slot] = r;
            return true;
        }
        bool Done(uint32_t slot, bool& answered, uint32_t& rttMs) override {
            ++echo_.polls;
            if (!slots_[slot].ends)
                return false;
            answered = slots_[slot].answered;
            rttMs = slots_[slot].rttMs;
            return true;
        }

      private:
        ScriptedEcho& echo_;
        std::string address_;
        Reply slots_[kEchoSlots];
    };
};

} // namespace pg::testing
