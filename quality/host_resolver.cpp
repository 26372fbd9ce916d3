/*
 * Looks a host name up on a thread-pool thread and hands the address over through a block shared
 * with the caller. Ask starts a lookup, the callback stores its result under the lock, and Take
 * collects it once. The fields outside the shared block are used by the calling side alone,
 * without a lock, so Ask and Take belong on one thread.
 */
#include "quality/host_resolver.h"

// clang-format off
#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>
// clang-format on

#include <mutex>

namespace pg::quality {

// What the callback and the window share; the callback keeps it alive.
struct HostResolver::Shared {
    // Guards the fields below, which both threads read and write.
    std::mutex lock;
    bool running = false;
    bool done = false;
    std::string name;
    std::string address;
    bool v6 = false;
};

HostResolver::HostResolver() : shared_(std::make_shared<Shared>()) {
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
}

HostResolver::~HostResolver() {
    WSACleanup();
}

void HostResolver::Ask(const std::string& name, uint64_t nowMs) {
    if (name.empty())
        return;
    const bool fresh = name != name_;
    // A name asked at 10000 ms is not looked up again before 70000 ms.
    if (!fresh && asked_ && nowMs < askedMs_ + kResolveEveryMs)
        return;
    {
        std::lock_guard<std::mutex> guard(shared_->lock);
        // Leaves before name_ and askedMs_ change, so a new name refused here still counts as new
        // at the next Ask.
        if (shared_->running)
            return;
        shared_->running = true;
        shared_->name = name;
    }
    name_ = name;
    asked_ = true;
    askedMs_ = nowMs;
    ++lookups_;
    // The callback takes one plain pointer, so a counted reference travels on the heap; the
    // callback owns and deletes it, which keeps the block alive even if the resolver goes first.
    auto* held = new std::shared_ptr<Shared>(shared_);
    const auto work = [](PTP_CALLBACK_INSTANCE, void* context) {
        std::unique_ptr<std::shared_ptr<Shared>> own(
            static_cast<std::shared_ptr<Shared>*>(context));
        Shared& s = **own;
        std::string name;
        {
            std::lock_guard<std::mutex> guard(s.lock);
            name = s.name;
        }
        std::string v4, v6;
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_RAW;
        addrinfo* found = nullptr;
        // Blocks for as long as the lookup takes, so the lock is not held here and Take need not
        // wait.
        if (getaddrinfo(name.c_str(), nullptr, &hints, &found) == 0) {
            for (const addrinfo* a = found; a; a = a->ai_next) {
                char text[INET6_ADDRSTRLEN] = {};
                if (a->ai_family == AF_INET && v4.empty()) {
                    const auto* in = reinterpret_cast<const sockaddr_in*>(a->ai_addr);
                    if (inet_ntop(AF_INET, &in->sin_addr, text, sizeof text))
                        v4 = text;
                } else if (a->ai_family == AF_INET6 && v6.empty()) {
                    const auto* in = reinterpret_cast<const sockaddr_in6*>(a->ai_addr);
                    if (inet_ntop(AF_INET6, &in->sin6_addr, text, sizeof text))
                        v6 = text;
                }
            }
            freeaddrinfo(found);
        }
        std::lock_guard<std::mutex> guard(s.lock);
        s.address = v4.empty() ? v6 : v4;
        s.v6 = v4.empty() && !v6.empty();
        // Set after a failed lookup too, which leaves the address empty and v6 false.
        s.done = true;
        s.running = false;
    };
    // The callback will not run, so its reference is freed here and running is cleared; otherwise
    // each later Ask would return early.
    if (!TrySubmitThreadpoolCallback(work, held, nullptr)) {
        delete held;
        std::lock_guard<std::mutex> guard(shared_->lock);
        shared_->running = false;
    }
}

bool HostResolver::Take(std::string& address, bool& v6) {
    std::lock_guard<std::mutex> guard(shared_->lock);
    if (!shared_->done)
        return false;
    shared_->done = false;
    address = shared_->address;
    v6 = shared_->v6;
    return true;
}

} // namespace pg::quality
