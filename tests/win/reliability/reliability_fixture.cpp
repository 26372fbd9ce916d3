/*
 * Runs the real main window on scripted inputs and records what it puts out. SetUp swaps the error
 * box, event log and notification icon calls for recorders that append to the fixture's vectors. A
 * test then scripts adapters and faults, calls Build to create the window and Tick to move the
 * clock, and reads the live window through Win32. TearDown closes the window before it removes the
 * recorders, since they hold the fixture's address.
 */
#include "reliability_fixture.h"

#include "shell/shell_notify.h"
#include "ui/error_box.h"
#include "ui/event_log.h"

#include <algorithm>
#include <cstring>

namespace pg::reliability {

namespace {
// A hook procedure gets no user pointer, so the static callback finds its object here. One
// answerer may live at a time: a second would replace it, and either destructor clears it.
DialogAnswerer* g_answerer = nullptr;
} // namespace

DialogAnswerer::DialogAnswerer(const char* cls, const char* button) : button(button), cls_(cls) {
    g_answerer = this;
    hook_ = SetWindowsHookExA(WH_CBT, Hook, nullptr, GetCurrentThreadId());
}

DialogAnswerer::~DialogAnswerer() {
    if (hook_)
        UnhookWindowsHookEx(hook_);
    g_answerer = nullptr;
}

LRESULT CALLBACK DialogAnswerer::Hook(int code, WPARAM wp, LPARAM lp) {
    DialogAnswerer* self = g_answerer;
    if (code == HCBT_ACTIVATE && self) {
        HWND dlg = reinterpret_cast<HWND>(wp);
        if (ClassOf(dlg) == self->cls_) {
            HWND b = FindWindowExA(dlg, nullptr, "Button", self->button.c_str());
            if (b) {
                ++self->answered;
                // Posted, not sent, because activation is still under way: the dialog handles the
                // press once its message loop runs.
                PostMessageA(dlg, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(b), BN_CLICKED),
                             reinterpret_cast<LPARAM>(b));
            }
        }
    }
    return CallNextHookEx(self ? self->hook_ : nullptr, code, wp, lp);
}

uint32_t FaultyIpHelper::GetIfTable(IfTable& table) {
    if (ifTable.Take()) {
        // Raised only on the failing path, while the other two reads count every call before they
        // decide.
        ++ifTableCalls;
        return ifTable.code;
    }
    return ScriptedIpHelper::GetIfTable(table);
}

uint32_t FaultyIpHelper::GetAdaptersInfo(std::vector<AdapterInfo>& out) {
    ++adaptersCalls;
    // With `times` at 2, two calls return the code and leave `out` untouched; the third gets the
    // scripted answer.
    if (adaptersInfo.Take())
        return adaptersInfo.code;
    return ScriptedIpHelper::GetAdaptersInfo(out);
}

uint32_t FaultyIpHelper::GetNetworkParams(NetworkParams& out) {
    ++paramsCalls;
    if (networkParams.Take())
        return networkParams.code;
    return ScriptedIpHelper::GetNetworkParams(out);
}

void ReliabilityTest::SetUp() {
    pg::test::StartAsTheProgram(kTitle);

    registry_.emplace("Pulsegauge reliability tests");
    ASSERT_EQ(registry_->Result(), ERROR_SUCCESS);
    scratch_ = registry_->Key();

    pg::ui::SetErrorPresenter([this](HWND owner, const std::string& text) {
        boxes.push_back({owner, text});
        // Counted before `duringBox` runs, so an error raised from inside it makes openBoxes 2,
        // and the maximum keeps that after both have returned.
        mostOpenBoxes = std::max(mostOpenBoxes, ++openBoxes);
        if (duringBox)
            duringBox();
        --openBoxes;
    });
    pg::ui::SetEventLogWriter([this](const std::string& source, const std::string& text) {
        events.push_back({source, text});
    });
    pg::shell::SetShellNotifyHook([this](DWORD m, NOTIFYICONDATAA& d) {
        // The icon and tip fields hold a value only when their flag is set; otherwise the record
        // gets null and an empty string.
        shell.push_back({m, (d.uFlags & NIF_ICON) ? d.hIcon : nullptr,
                         (d.uFlags & NIF_TIP) ? std::string(d.szTip) : std::string()});
        return TRUE;
    });
    ip.params.HostName = "testhost";
}

void ReliabilityTest::TearDown() {
    // The test body has ended, so a callback that captured its locals must not run if closing
    // reports another error.
    duringBox = nullptr;
    pg::test::CloseMainWindow(form);
    Pump();
    pg::shell::SetShellNotifyHook(nullptr);
    pg::ui::SetErrorPresenter({});
    pg::ui::SetEventLogWriter({});
    scratch_ = nullptr;
    registry_.reset();
}

void ReliabilityTest::AddAdapter(uint32_t index, const std::string& description, uint32_t in,
                                 uint32_t out) {
    IfRow& r = ip.Add(index, in, out);
    // Copies the terminating zero too, which the length below leaves out. The description and its
    // zero must fit in bDescr.
    std::memcpy(r.bDescr.data(), description.c_str(), description.size() + 1);
    r.dwDescrLen = static_cast<uint32_t>(description.size());
    AdapterInfo info;
    info.Description = description;
    info.Index = index;
    info.Type = 6;
    info.AddressLength = 6;
    info.Address = {0x02, 0, 0, 0, 0, static_cast<uint8_t>(index)};
    info.IpAddressList = {{"198.18.0." + std::to_string(index), "255.255.255.0"}};
    ip.adapters.push_back(info);
}

void ReliabilityTest::StoreDword(const char* name, uint32_t value) {
    pg::test::StoreSettingDword(scratch_, name, value);
}

void ReliabilityTest::Build(bool show) {
    form = std::make_unique<TfMain_Pulsegauge>(pg::test::ScriptedDeps(ip, clock));
    form->Create();
    // A failure here leaves Build only; the test body that called it goes on.
    ASSERT_TRUE(IsWindow(Main()));
    if (show)
        form->actShow->Execute();
    Pump();
}

void ReliabilityTest::Tick(int n) {
    pg::test::TickSeconds(*form, clock, n);
    Pump();
}

std::string ReliabilityTest::Caption() const {
    return WindowText(Main());
}

std::string ReliabilityTest::Status(int part) const {
    return pg::test::StatusText(Main(), part);
}

std::vector<HWND> ReliabilityTest::Panels() const {
    HWND box = FindWindowExA(Main(), nullptr, "PgScrollBox", nullptr);
    std::vector<std::pair<LONG, HWND>> found;
    for (HWND w = box ? GetWindow(box, GW_CHILD) : nullptr; w; w = GetWindow(w, GW_HWNDNEXT)) {
        // Group boxes share the class "Button" with push buttons and check boxes. The type is a
        // value within the style bits, so it is masked out and compared whole.
        if (_stricmp(ClassOf(w).c_str(), "Button") == 0 &&
            (GetWindowLongPtrA(w, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX) {
            RECT r{};
            GetWindowRect(w, &r);
            found.push_back({r.top, w});
        }
    }
    // Window order need not match screen order, so panels are sorted by their top edge; equal tops
    // fall back to the handle.
    std::sort(found.begin(), found.end());
    std::vector<HWND> out;
    for (auto& f : found)
        out.push_back(f.second);
    return out;
}

HWND ReliabilityTest::PanelOf(const std::string& caption) const {
    return pg::test::WithText(Panels(), caption);
}

std::string ReliabilityTest::Label(HWND parent, const std::string& prefix) const {
    for (HWND w = parent ? GetWindow(parent, GW_CHILD) : nullptr; w; w = GetWindow(w, GW_HWNDNEXT))
        if (_stricmp(ClassOf(w).c_str(), "Static") == 0) {
            std::string t = WindowText(w);
            if (t.rfind(prefix, 0) == 0)
                return t;
        }
    return "<none>";
}

std::vector<std::string> ReliabilityTest::MainLabels() const {
    std::vector<std::string> out;
    for (HWND w = GetWindow(Main(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
        if (_stricmp(ClassOf(w).c_str(), "Static") == 0 && IsWindowVisible(w))
            out.push_back(WindowText(w));
    return out;
}

std::vector<std::string> ReliabilityTest::BoxTexts() const {
    std::vector<std::string> out;
    for (const Box& b : boxes)
        out.push_back(b.text);
    return out;
}

} // namespace pg::reliability
