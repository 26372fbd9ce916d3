#pragma once
// Drives a modal dialog from inside its own message loop: a thread timer runs
// one scripted step per tick on the dialog's form while the dialog is up, and
// cancels the dialog (failing the test) when the script ends without closing it.
#include "ui/form.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstddef>
#include <functional>
#include <vector>

namespace pg::test {

template <typename FormT> class ModalScript {
  public:
    using Step = std::function<void(FormT&)>;

    // Calls `show`, which must show the dialog of window class `className`
    // modally and return when it closes; `steps` run while it is up.
    template <typename Show>
    static void Run(const char* className, std::vector<Step> steps, Show&& show) {
        State& s = Current();
        s = State{className, &steps, 0, 0};
        const UINT_PTR timer = SetTimer(nullptr, 0, 30, &Tick);
        show();
        KillTimer(nullptr, timer);
        EXPECT_EQ(s.next, steps.size()) << "closed before the script ended";
        s.steps = nullptr;
    }

  private:
    struct State {
        const char* className = nullptr;
        std::vector<Step>* steps = nullptr;
        std::size_t next = 0;
        int idleTicks = 0;
    };
    static State& Current() {
        static State s;
        return s;
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        State& s = Current();
        if (!s.steps)
            return;
        HWND dlg = FindWindowA(s.className, nullptr);
        auto* form = dlg ? dynamic_cast<FormT*>(ui::Form::FromHandle(dlg)) : nullptr;
        if (!form || !IsWindowVisible(dlg))
            return;
        if (s.next < s.steps->size()) {
            (*s.steps)[s.next++](*form);
        } else if (++s.idleTicks > 40) {
            ADD_FAILURE() << "the dialog did not close";
            form->SetModalResult(ui::mrCancel);
        }
    }
};

} // namespace pg::test
