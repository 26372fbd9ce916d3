#include "ui/subclass.h"

#include <unordered_map>
#include <vector>

namespace pg::ui {
namespace {

struct Entry {
    Subclass::Handler handler; // null: detached during a dispatch, swept after it
    void* owner;
    std::uint64_t id;
};

struct Chain {
    WNDPROC original = nullptr; // the window's procedure before ours
    bool wide = false;
    bool destroyed = false;     // WM_NCDESTROY seen: the chain goes after its last dispatch
    bool swept = true;          // no detached entries in `entries`
    int running = 0;            // dispatches of the window's messages under way
    std::vector<Entry> entries; // in the order attached: the last runs first
};

// Every chain, by its window, kept in the process: a window property is a
// call to the server under Wine. Entries are swept and chains erased only
// when no dispatch of their window runs, so a dispatch's indices and chain
// stay valid whatever its handlers attach or detach (elements of the map
// keep their place when it grows). The widget layer runs on one thread.
// Never destroyed: windows may still go away while statics are torn down.
std::unordered_map<HWND, Chain>& Chains() {
    static auto* chains = new std::unordered_map<HWND, Chain>();
    return *chains;
}

std::uint64_t lastId = 0;

Chain* ChainOf(HWND hwnd) {
    auto& chains = Chains();
    const auto it = chains.find(hwnd);
    return it == chains.end() ? nullptr : &it->second;
}

LONG_PTR SetProc(HWND hwnd, bool wide, WNDPROC proc) {
    const auto value = reinterpret_cast<LONG_PTR>(proc);
    return wide ? SetWindowLongPtrW(hwnd, GWLP_WNDPROC, value)
                : SetWindowLongPtrA(hwnd, GWLP_WNDPROC, value);
}

} // namespace

struct SubclassChain {
    template <bool Wide> static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
        Chain* chain = ChainOf(hwnd);
        if (!chain) // cannot be while the procedure is installed: nothing to pass on to
            return Wide ? DefWindowProcW(hwnd, msg, wp, lp) : DefWindowProcA(hwnd, msg, wp, lp);
        return Dispatch(hwnd, *chain, chain->entries.size(), msg, wp, lp);
    }

    static WNDPROC ProcFor(bool wide) { return wide ? &Proc<true> : &Proc<false>; }

    // The handlers under `below`, then the window's procedure, as one dispatch.
    static LRESULT Dispatch(HWND hwnd, Chain& chain, std::size_t below, UINT msg, WPARAM wp,
                            LPARAM lp) noexcept {
        ++chain.running;
        const LRESULT result = Subclass::Next(hwnd, &chain, below)(msg, wp, lp);
        --chain.running;
        if (msg == WM_NCDESTROY)
            chain.destroyed = true;
        Settle(hwnd, chain);
        return result;
    }

    // After the last dispatch of a window: detached entries go; the chain
    // goes with its window, or with its last handler when no procedure was
    // set after ours (one that was calls ours: the chain stays, passing
    // messages on).
    static void Settle(HWND hwnd, Chain& chain) noexcept {
        if (chain.running > 0)
            return;
        if (chain.destroyed) {
            Chains().erase(hwnd);
            return;
        }
        if (!chain.swept) {
            std::erase_if(chain.entries, [](const Entry& e) { return e.handler == nullptr; });
            chain.swept = true;
        }
        if (chain.entries.empty() && ProcIsOurs(hwnd, chain.wide)) {
            SetProc(hwnd, chain.wide, chain.original);
            Chains().erase(hwnd);
        }
    }

    static bool ProcIsOurs(HWND hwnd, bool wide) {
        const LONG_PTR proc =
            wide ? GetWindowLongPtrW(hwnd, GWLP_WNDPROC) : GetWindowLongPtrA(hwnd, GWLP_WNDPROC);
        return proc == reinterpret_cast<LONG_PTR>(ProcFor(wide));
    }
};

LRESULT Subclass::Next::operator()(UINT msg, WPARAM wp, LPARAM lp) const noexcept {
    const Chain& chain = *static_cast<const Chain*>(chain_);
    for (std::size_t i = below_; i-- > 0;) {
        // A copy: a handler that attaches may move the entries.
        const Entry e = chain.entries[i];
        if (e.handler)
            return e.handler(e.owner, hwnd_, msg, wp, lp, Next(hwnd_, chain_, i));
    }
    return chain.wide ? CallWindowProcW(chain.original, hwnd_, msg, wp, lp)
                      : CallWindowProcA(chain.original, hwnd_, msg, wp, lp);
}

Subclass& Subclass::operator=(Subclass&& other) noexcept {
    if (this != &other) {
        Detach();
        hwnd_ = other.hwnd_;
        id_ = other.id_;
        other.hwnd_ = nullptr;
    }
    return *this;
}

bool Subclass::Attach(HWND hwnd, Handler handler, void* owner, Chars chars) {
    Detach();
    if (!hwnd || !handler)
        return false;
    auto& chains = Chains();
    auto [it, fresh] = chains.try_emplace(hwnd);
    Chain& chain = it->second;
    if (fresh) {
        chain.wide = chars == Chars::Wide || IsWindowUnicode(hwnd);
        SetLastError(0);
        const LONG_PTR before = SetProc(hwnd, chain.wide, SubclassChain::ProcFor(chain.wide));
        if (before == 0 && GetLastError() != 0) { // another process's window, or none
            chains.erase(it);
            return false;
        }
        chain.original = reinterpret_cast<WNDPROC>(before);
    }
    chain.entries.push_back({handler, owner, ++lastId});
    hwnd_ = hwnd;
    id_ = lastId;
    return true;
}

void Subclass::Detach() noexcept {
    if (!hwnd_)
        return;
    const HWND hwnd = hwnd_;
    hwnd_ = nullptr;
    Chain* chain = ChainOf(hwnd);
    if (!chain) // the window went, and its chain with it
        return;
    for (Entry& e : chain->entries)
        if (e.id == id_ && e.handler) {
            e.handler = nullptr;
            chain->swept = false;
            SubclassChain::Settle(hwnd, *chain);
            return;
        }
}

LRESULT Subclass::CallNext(UINT msg, WPARAM wp, LPARAM lp) const noexcept {
    Chain* chain = hwnd_ ? ChainOf(hwnd_) : nullptr;
    if (!chain)
        return 0;
    for (std::size_t i = 0; i < chain->entries.size(); ++i)
        if (chain->entries[i].id == id_)
            return SubclassChain::Dispatch(hwnd_, *chain, i, msg, wp, lp);
    return 0;
}

std::size_t Subclass::ChainedWindows() noexcept {
    return Chains().size();
}

} // namespace pg::ui
