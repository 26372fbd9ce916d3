#pragma once
// The one way the program hooks the procedure of a window: controls, the
// hint tip and the number edit each attach a handler to one chain per
// window, behind one window procedure of ours.
// Not comctl32's SetWindowSubclass: under Wine, removing its last subclass
// puts back the procedure from before its first one, unhooking whatever was
// chained after it; and it looks its data up in a window property on every
// message, a call to the server under Wine (a quarter of the program's CPU
// with four panels shown, when controls used it).
#include <windows.h>

#include <cstddef>
#include <cstdint>

namespace pg::ui {

struct SubclassChain; // the chains themselves (subclass.cpp)

class Subclass {
  public:
    // The rest of the chain under a handler: the handlers attached before
    // it, then the window's own procedure.
    class Next {
      public:
        LRESULT operator()(UINT msg, WPARAM wp, LPARAM lp) const noexcept;

      private:
        friend struct SubclassChain;
        Next(HWND hwnd, void* chain, std::size_t below) noexcept
            : hwnd_(hwnd), chain_(chain), below_(below) {}
        HWND hwnd_;
        void* chain_;
        std::size_t below_; // the handlers at indices under this one are still to run
    };
    // A handler stands inside a window procedure: it lets no exception out
    // (each owner reports its own). `owner` is what was given to Attach.
    using Handler = LRESULT (*)(void* owner, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp,
                                const Next& next) noexcept;
    // The character set of the chain's procedure, chosen by a window's first
    // handler: the window's own, or Unicode (controls have always been, and
    // their children ask them how to send notifications).
    enum class Chars { Kept, Wide };

    Subclass() = default;
    ~Subclass() { Detach(); }
    Subclass(Subclass&& other) noexcept : hwnd_(other.hwnd_), id_(other.id_) {
        other.hwnd_ = nullptr;
    }
    Subclass& operator=(Subclass&& other) noexcept;
    Subclass(const Subclass&) = delete;
    Subclass& operator=(const Subclass&) = delete;

    // Puts `handler` in front of the chain of `hwnd` (detaching this object
    // first); false when the window refuses a procedure of this process.
    bool Attach(HWND hwnd, Handler handler, void* owner, Chars chars = Chars::Kept);
    // Takes the handler out. Safe at any time: in a dispatch of the window,
    // after its WM_NCDESTROY, twice. The last handler out of a window whose
    // procedure is still ours puts the window's own procedure back.
    void Detach() noexcept;
    HWND Window() const { return hwnd_; }

    // What the window does with a message without this handler and the ones
    // attached after it, for code that has no Next at hand.
    LRESULT CallNext(UINT msg, WPARAM wp, LPARAM lp) const noexcept;

    // Windows that have a chain (none once every watched window is gone).
    static std::size_t ChainedWindows() noexcept;

  private:
    HWND hwnd_ = nullptr;
    std::uint64_t id_ = 0;
};

} // namespace pg::ui
