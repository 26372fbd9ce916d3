/*
 * Sends ICMP echo requests without waiting and lets the caller poll for their replies. Make
 * returns a port only once Open has parsed the addresses and created the ICMP handle and the
 * events. Each slot has its own event, state and reply buffer: Start sends into a slot, Done looks
 * at its event, and Read interprets the buffer once the event is set. A slot must not be started
 * again while its request is pending, since the system still writes to its buffer.
 */
#include "quality/icmp_port.h"

// clang-format off
#include <winsock2.h>
#include <ws2tcpip.h>
#include <iphlpapi.h>
#include <icmpapi.h>
// clang-format on

#include "core/quality/quality_targets.h"
#include "quality/icmp_declarations.h"
#include "ui/handle.h"

#include <array>
#include <cstddef>
#include <string>

namespace pg::quality {

namespace {

struct IcmpTraits {
    // IcmpCreateFile and Icmp6CreateFile report failure with INVALID_HANDLE_VALUE, not with null.
    static HANDLE Invalid() { return INVALID_HANDLE_VALUE; }
    static void Close(HANDLE h) { IcmpCloseHandle(h); }
};

// A reply, its 32 bytes of data, an ICMP error's 8 and the status block an
// IPv6 reply carries, with room to spare.
constexpr DWORD kReplyBytes = 256;

class IcmpPort final : public EchoPort {
  public:
    bool Open(const EchoTarget& target);
    ~IcmpPort() override;
    bool Start(uint32_t slot) override;
    bool Done(uint32_t slot, bool& answered, uint32_t& rttMs) override;

  private:
    // Start makes a slot Pending, and Done makes it Free when it collects the result.
    enum class State { Free, Pending };
    void Read(uint32_t slot, bool& answered, uint32_t& rttMs);

    bool v6_ = false;
    IN_ADDR dest4_{}, source4_{};
    bool haveSource_ = false;
    sockaddr_in6 dest6_{}, source6_{};
    ui::Handle<HANDLE, IcmpTraits> icmp_;
    std::array<ui::Handle<HANDLE, ui::KernelTraits>, kEchoSlots> events_;
    std::array<State, kEchoSlots> state_{};
    // The replies are read in place as structures, hence the alignment; 256 is a multiple of 8, so
    // each slot's buffer keeps it.
    alignas(8) std::array<std::array<unsigned char, kReplyBytes>, kEchoSlots> replies_{};
    std::array<char, kEchoBytes> data_{};
};

bool IcmpPort::Open(const EchoTarget& target) {
    v6_ = target.V6;
    if (v6_) {
        dest6_.sin6_family = source6_.sin6_family = AF_INET6;
        // A link-local gateway carries its zone: the interface the request
        // leaves by.
        std::string_view text;
        uint32_t zone = 0;
        if (!SplitIpv6Zone(target.Address, text, zone))
            return false;
        // inet_pton needs a terminated string, which a view into the address with its zone cut off
        // does not promise.
        const std::string address(text);
        if (inet_pton(AF_INET6, address.c_str(), &dest6_.sin6_addr) != 1)
            return false;
        dest6_.sin6_scope_id = zone;
        // Without a source, source6_ keeps the unspecified address, which leaves the choice to the
        // system; IPv4 uses haveSource_ to pick another call instead.
        if (!target.Source.empty() &&
            inet_pton(AF_INET6, target.Source.c_str(), &source6_.sin6_addr) != 1)
            return false;
        icmp_.Reset(Icmp6CreateFile());
    } else {
        if (inet_pton(AF_INET, target.Address.c_str(), &dest4_) != 1)
            return false;
        haveSource_ = !target.Source.empty();
        if (haveSource_ && inet_pton(AF_INET, target.Source.c_str(), &source4_) != 1)
            return false;
        icmp_.Reset(IcmpCreateFile());
    }
    if (!icmp_)
        return false;
    for (auto& e : events_) {
        // Manual reset and not set at first: polling does not clear the event, so it stays set
        // until the next Start.
        e.Reset(CreateEventA(nullptr, TRUE, FALSE, nullptr));
        if (!e)
            return false;
    }
    static constexpr char kText[] = "Pulsegauge connection quality";
    // Repeats the text without its terminating zero; it has 29 characters, so byte 29 is "P"
    // again.
    for (size_t i = 0; i < data_.size(); ++i)
        data_[i] = kText[i % (sizeof kText - 1)];
    return true;
}

IcmpPort::~IcmpPort() {
    // Closing the handle ends the requests under way (their events are set
    // at once under Wine); their buffers must outlive them all the same.
    icmp_.Reset();
    for (uint32_t i = 0; i < kEchoSlots; ++i) {
        // Only pending slots are waited for: the event of a slot never started is not set, and
        // waiting for it would last the full time. The limit is half a second beyond the request's
        // own time-out.
        if (state_[i] == State::Pending)
            WaitForSingleObject(events_[i].Get(), kEchoTimeoutMs + 500);
    }
}

bool IcmpPort::Start(uint32_t slot) {
    HANDLE event = events_[slot].Get();
    // Must come before the request: the event is still set from the slot's last reply, and Done
    // would take that for the new one.
    ResetEvent(event);
    void* reply = replies_[slot].data();
    DWORD r = 0;
    if (v6_) {
        r = Icmp6SendEcho2(icmp_.Get(), event, nullptr, nullptr, &source6_, &dest6_, data_.data(),
                           kEchoBytes, nullptr, reply, kReplyBytes, kEchoTimeoutMs);
    } else if (haveSource_) {
        r = IcmpSendEcho2Ex(icmp_.Get(), event, nullptr, nullptr, source4_.S_un.S_addr,
                            dest4_.S_un.S_addr, data_.data(), kEchoBytes, nullptr, reply,
                            kReplyBytes, kEchoTimeoutMs);
    } else {
        r = IcmpSendEcho2(icmp_.Get(), event, nullptr, nullptr, dest4_.S_un.S_addr, data_.data(),
                          kEchoBytes, nullptr, reply, kReplyBytes, kEchoTimeoutMs);
    }
    // With an event the call answers ERROR_IO_PENDING and sets the event when
    // the reply or the time-out comes; a reply at once sets it too.
    if (r == 0 && GetLastError() != ERROR_IO_PENDING)
        return false;
    // Reached only for a request under way or already answered. After a failed send the state is
    // left as it was, so a free slot stays free.
    state_[slot] = State::Pending;
    return true;
}

// False leaves both outputs untouched. True means the request has ended, not that the host
// answered: a time-out gives true with answered false.
bool IcmpPort::Done(uint32_t slot, bool& answered, uint32_t& rttMs) {
    if (state_[slot] != State::Pending ||
        WaitForSingleObject(events_[slot].Get(), 0) != WAIT_OBJECT_0)
        return false;
    state_[slot] = State::Free;
    Read(slot, answered, rttMs);
    return true;
}

void IcmpPort::Read(uint32_t slot, bool& answered, uint32_t& rttMs) {
    void* reply = replies_[slot].data();
    answered = false;
    rttMs = 0;
    if (v6_) {
        // Parsing rewrites the raw buffer into a reply structure at its start and returns the
        // number of replies; 0 leaves the request unanswered with 0 ms.
        if (Icmp6ParseReplies(reply, kReplyBytes) == 0)
            return;
        const auto* r = static_cast<const Icmpv6EchoReply*>(reply);
        answered = r->Status == IP_SUCCESS;
        rttMs = answered ? r->RoundTripTime : 0;
    } else {
        if (IcmpParseReplies(reply, kReplyBytes) == 0)
            return;
        const auto* r = static_cast<const ICMP_ECHO_REPLY*>(reply);
        // An error reply, such as an unreachable destination, also arrives as a reply but has
        // another status, so it counts as unanswered.
        answered = r->Status == IP_SUCCESS;
        rttMs = answered ? r->RoundTripTime : 0;
    }
}

} // namespace

std::unique_ptr<EchoPort> IcmpPortMaker::Make(const EchoTarget& target) {
    auto port = std::make_unique<IcmpPort>();
    // A port that failed halfway is destroyed here; none of its slots is pending, so its
    // destructor does not wait.
    if (!port->Open(target))
        return nullptr;
    return port;
}

} // namespace pg::quality
