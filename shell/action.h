#pragma once
// A command with its caption, hint and shortcut, run from menus, buttons and
// keys alike.
#include <functional>
#include <string>

namespace pg::shell {

struct Action {
    std::string Category;
    std::string Caption;
    std::string Hint;
    unsigned ShortCut = 0; // 0x8000 Alt, 0x4000 Ctrl, 0x2000 Shift + key code
    std::function<void()> OnExecute;

    void Execute() const {
        if (OnExecute)
            OnExecute();
    }
};

} // namespace pg::shell
