/*
 * Reads the state of windows that may belong to another process. Messages go through one function
 * with a time limit, so a hung window gives empty values instead of blocking the driver. The
 * status bar and list view messages need buffers that are valid in the control's own process, so
 * their readers allocate memory there, let the control fill it and copy the result back.
 * TakeSnapshot joins captions, children, status bar, menu and error boxes into one record, while
 * list view cells are read separately. Most failures leave a field empty and the reading goes on.
 */
#include "tests/e2e/driver/window_reader.h"

#include <commctrl.h>

#include "ui/handle.h"

namespace pg::e2e {
namespace {

constexpr UINT kTimeoutMs = 3000;

// Brings a label into the form used for comparison: '&' marks are dropped and the text ends at the
// first tab, after which menus show the shortcut. "&Refresh\tF5" and "Refresh" both become
// "Refresh".
std::string Plain(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '\t')
            break;
        if (c != '&')
            out += c;
    }
    return out;
}

// Returns 0 when the message fails or times out as well as when the window answers 0, so callers
// cannot tell these apart. The limit holds for each message, not for a whole reading.
LRESULT Send(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutA(hwnd, msg, wp, lp, SMTO_ABORTIFHUNG, kTimeoutMs, &result))
        return 0;
    return static_cast<LRESULT>(result);
}

// The process of `hwnd`, opened for buffers of its own that messages fill.
ui::UniqueKernel OpenForMemory(HWND hwnd) {
    // The pid stays 0 for an invalid window. OpenProcess then fails, and callers must test the
    // returned handle before they use it.
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    return ui::UniqueKernel(OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE |
                                            PROCESS_QUERY_INFORMATION,
                                        FALSE, pid));
}

bool IsButtonClass(const std::string& cls) {
    return lstrcmpiA(cls.c_str(), "Button") == 0;
}

} // namespace

std::string WindowText(HWND hwnd) {
    LRESULT len = Send(hwnd, WM_GETTEXTLENGTH, 0, 0);
    if (len <= 0)
        return {};
    // WM_GETTEXT counts the terminator in the size it is given but not in its result: a caption of
    // 5 characters needs a buffer of 6 and returns 5. The system carries this message's text
    // between processes, so a local buffer is enough here.
    std::string buf(static_cast<size_t>(len) + 1, '\0');
    LRESULT got = Send(hwnd, WM_GETTEXT, buf.size(), reinterpret_cast<LPARAM>(buf.data()));
    buf.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return buf;
}

std::string ClassOf(HWND hwnd) {
    char buf[256] = {};
    GetClassNameA(hwnd, buf, sizeof buf);
    return buf;
}

std::vector<std::string> StatusBarParts(HWND statusBar) {
    std::vector<std::string> parts;
    ui::UniqueKernel process = OpenForMemory(statusBar);
    if (!process)
        return parts;
    // One buffer in the other process for every part; SB_GETTEXTA into a
    // local buffer would silently receive nothing.
    constexpr SIZE_T kRemoteSize = 65536;
    void* remote = VirtualAllocEx(process.Get(), nullptr, kRemoteSize, MEM_COMMIT | MEM_RESERVE,
                                  PAGE_READWRITE);
    if (!remote)
        return parts;
    const LRESULT count = Send(statusBar, SB_GETPARTS, 0, 0);
    for (LRESULT i = 0; i < count && i < 256; ++i) {
        // The low word is the text length and the high word the drawing style. A length is
        // therefore at most 65535, which with its terminator just fits the remote buffer.
        const size_t len = LOWORD(Send(statusBar, SB_GETTEXTLENGTHA, static_cast<WPARAM>(i), 0));
        std::string text(len + 1, '\0');
        SIZE_T got = 0;
        if (len + 1 <= kRemoteSize) {
            Send(statusBar, SB_GETTEXTA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(remote));
            // A failed read may have copied some bytes, so the text is zeroed again. The part then
            // ends up empty but keeps its place, and later parts keep their index.
            if (!ReadProcessMemory(process.Get(), remote, text.data(), len + 1, &got))
                text.assign(len + 1, '\0');
        }
        text.resize(lstrlenA(text.c_str()));
        parts.push_back(text);
    }
    VirtualFreeEx(process.Get(), remote, 0, MEM_RELEASE);
    return parts;
}

std::vector<std::vector<std::string>> ListViewRows(HWND listView) {
    std::vector<std::vector<std::string>> rows;
    ui::UniqueKernel process = OpenForMemory(listView);
    if (!process)
        return rows;
    // The item structure and its text buffer both live in the other process.
    constexpr SIZE_T kText = 1024;
    // One block holds both: the structure at offset 0 and the text right behind it. The structure
    // is copied byte for byte, so its layout, and with it the bitness of both processes, has to
    // match.
    auto* remote = static_cast<char*>(VirtualAllocEx(
        process.Get(), nullptr, sizeof(LVITEMA) + kText, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    if (!remote)
        return rows;
    const HWND header = reinterpret_cast<HWND>(Send(listView, LVM_GETHEADER, 0, 0));
    // The header control tells the number of columns. Without one it is 0, and each item gives a
    // row with no cells.
    const LRESULT columns = header ? Send(header, HDM_GETITEMCOUNT, 0, 0) : 0;
    const LRESULT count = Send(listView, LVM_GETITEMCOUNT, 0, 0);
    for (LRESULT r = 0; r < count && r < 10000; ++r) {
        std::vector<std::string> cells;
        for (LRESULT c = 0; c < columns; ++c) {
            LVITEMA item{};
            item.iSubItem = static_cast<int>(c);
            // This is an address in the other process, where the control writes the text; it must
            // not be dereferenced here.
            item.pszText = remote + sizeof(LVITEMA);
            item.cchTextMax = static_cast<int>(kText);
            std::string text(kText, '\0');
            SIZE_T done = 0;
            if (WriteProcessMemory(process.Get(), remote, &item, sizeof item, &done)) {
                // The message's first argument picks the row and iSubItem the column. Text beyond
                // 1023 characters is cut, as the last place is for the terminator.
                Send(listView, LVM_GETITEMTEXTA, static_cast<WPARAM>(r),
                     reinterpret_cast<LPARAM>(remote));
                if (!ReadProcessMemory(process.Get(), remote + sizeof(LVITEMA), text.data(), kText,
                                       &done))
                    text.assign(kText, '\0');
            }
            text.resize(lstrlenA(text.c_str()));
            // A cell that could not be read is added as an empty string, so that the cells after
            // it stay in their columns.
            cells.push_back(text);
        }
        rows.push_back(cells);
    }
    VirtualFreeEx(process.Get(), remote, 0, MEM_RELEASE);
    return rows;
}

namespace {

// Walks the menu depth first, listing a popup before its items: a File menu with Exit gives
// {File}, then {File, Exit}. The path vector is shared by all levels, so every push needs its pop
// before the next item. Menus nested more than eight levels deep are not followed.
void CollectMenu(HMENU menu, std::vector<std::string>& path, std::vector<MenuEntry>& out,
                 int depth) {
    const int n = GetMenuItemCount(menu);
    for (int i = 0; i < n && depth < 8; ++i) {
        char text[512] = {};
        MENUITEMINFOA info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
        info.dwTypeData = text;
        info.cch = sizeof text - 1;
        // Skips the item before anything is pushed, which keeps pushes and pops paired.
        if (!GetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &info))
            continue;
        MenuEntry e;
        path.push_back(text);
        e.path = path;
        e.id = info.wID;
        e.separator = (info.fType & MFT_SEPARATOR) != 0;
        e.popup = info.hSubMenu != nullptr;
        e.checked = (info.fState & MFS_CHECKED) != 0;
        // MFS_DISABLED has the same value as MFS_GRAYED and covers two bits, so an item with
        // either bit set counts as disabled.
        e.enabled = (info.fState & MFS_DISABLED) == 0;
        out.push_back(e);
        if (info.hSubMenu)
            CollectMenu(info.hSubMenu, path, out, depth + 1);
        path.pop_back();
    }
}

} // namespace

// A null handle, a handle that is no menu and a menu without items all give an empty list.
std::vector<MenuEntry> MenuEntries(HMENU menu) {
    std::vector<MenuEntry> out;
    std::vector<std::string> path;
    if (menu && IsMenu(menu))
        CollectMenu(menu, path, out, 0);
    return out;
}

std::vector<ErrorBox> ErrorBoxes(DWORD pid) {
    struct Ctx {
        DWORD pid;
        std::vector<ErrorBox> boxes;
    } ctx{pid, {}};
    // The callback cannot capture, so the pid and the result list travel through the LPARAM. It
    // returns TRUE for windows that do not match too, as FALSE would end the enumeration.
    EnumWindows(
        [](HWND h, LPARAM lp) -> BOOL {
            auto& c = *reinterpret_cast<Ctx*>(lp);
            DWORD owner = 0;
            GetWindowThreadProcessId(h, &owner);
            // #32770 is the system's dialog class, which message boxes use. The caption is
            // compared last, so only dialogs of the wanted process are sent messages.
            if (owner != c.pid || ClassOf(h) != "#32770" || WindowText(h) != "Error")
                return TRUE;
            ErrorBox box;
            box.hwnd = h;
            box.owner = GetWindow(h, GW_OWNER);
            for (HWND child = GetWindow(h, GW_CHILD); child;
                 child = GetWindow(child, GW_HWNDNEXT)) {
                if (lstrcmpiA(ClassOf(child).c_str(), "Static") == 0) {
                    std::string t = WindowText(child);
                    if (!t.empty())
                        box.texts.push_back(t);
                }
            }
            c.boxes.push_back(box);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&ctx));
    return ctx.boxes;
}

Snapshot TakeSnapshot(HWND main) {
    Snapshot s;
    if (!main || !IsWindow(main))
        return s;
    s.found = true;
    s.hwnd = main;
    GetWindowThreadProcessId(main, &s.pid);
    s.caption = WindowText(main);
    s.visible = IsWindowVisible(main) != FALSE;
    GetWindowRect(main, &s.rect);
    // The enumeration also reaches children of children, so each entry records its direct parent
    // to let the tree be rebuilt.
    EnumChildWindows(
        main,
        [](HWND h, LPARAM lp) -> BOOL {
            auto& snap = *reinterpret_cast<Snapshot*>(lp);
            ChildInfo c;
            c.hwnd = h;
            c.parent = GetAncestor(h, GA_PARENT);
            c.className = ClassOf(h);
            c.text = WindowText(h);
            c.id = GetDlgCtrlID(h);
            c.style = GetWindowLongA(h, GWL_STYLE);
            c.visible = IsWindowVisible(h) != FALSE;
            c.enabled = IsWindowEnabled(h) != FALSE;
            GetWindowRect(h, &c.rect);
            if (IsButtonClass(c.className)) {
                // Button types are numbers, not flags, so the masked value is compared whole.
                // Testing single bits would mix them up: BS_AUTORADIOBUTTON is 9 and shares a bit
                // with BS_DEFPUSHBUTTON, which is 1.
                const LONG style = c.style & BS_TYPEMASK;
                const bool checkable = style == BS_CHECKBOX || style == BS_AUTOCHECKBOX ||
                                       style == BS_RADIOBUTTON || style == BS_AUTORADIOBUTTON ||
                                       style == BS_3STATE || style == BS_AUTO3STATE;
                if (checkable)
                    c.checked = static_cast<int>(Send(h, BM_GETCHECK, 0, 0));
            }
            if (lstrcmpiA(c.className.c_str(), STATUSCLASSNAMEA) == 0) {
                c.parts = StatusBarParts(h);
                // The first status bar with readable parts supplies the window's status; others
                // appear only among the children.
                if (snap.status.empty())
                    snap.status = c.parts;
            }
            snap.children.push_back(std::move(c));
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&s));
    s.menuHandle = GetMenu(main);
    s.menu = MenuEntries(s.menuHandle);
    // False also when the window has no menu bar. The driver's dump then tries the helper library
    // if there is a menu handle.
    s.menuReadable = !s.menu.empty();
    s.errorBoxes = ErrorBoxes(s.pid);
    return s;
}

HWND FindMain(const char* className) {
    return FindWindowA(className, nullptr);
}

// Compares only the last path segment, with case, so of two equal labels in different menus the
// first wins. Popups and separators are passed over because they carry no command. The caller
// takes 0 as not found.
UINT FindMenuCommand(const std::vector<MenuEntry>& menu, const std::string& label) {
    const std::string want = Plain(label);
    for (const MenuEntry& e : menu) {
        if (!e.separator && !e.popup && !e.path.empty() && Plain(e.path.back()) == want)
            return e.id;
    }
    return 0;
}

} // namespace pg::e2e
