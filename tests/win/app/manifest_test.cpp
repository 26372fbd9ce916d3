// The program file's manifest as Windows reads it when the program starts:
// per-monitor DPI awareness (v2, then the older per-monitor and system-aware
// forms for older Windows), beside version 6 of the common controls. Without
// the awareness Windows 8.1 and later tell the program 96 dpi and stretch its
// picture on every high-resolution screen.
#include "program_file.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace {

using pg::test::LoadProgramResources;
using pg::test::ProgramFile;

std::string ManifestText() {
    auto module = LoadProgramResources();
    if (!module)
        return {};
    HRSRC res = FindResourceA(module.Get(), MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));
    if (!res)
        return {};
    const auto* data = static_cast<const char*>(LockResource(LoadResource(module.Get(), res)));
    return data ? std::string(data, SizeofResource(module.Get(), res)) : std::string();
}

struct ActCtxTraits {
    static HANDLE Invalid() { return INVALID_HANDLE_VALUE; }
    static void Close(HANDLE h) { ReleaseActCtx(h); }
};
using UniqueActCtx = pg::ui::Handle<HANDLE, ActCtxTraits>;

// A setting of the manifest's windowsSettings as the loader finds it ("" when absent).
std::wstring Setting(HANDLE actCtx, const wchar_t* ns, const wchar_t* name) {
    wchar_t buf[256] = {};
    SIZE_T written = 0;
    if (!QueryActCtxSettingsW(0, actCtx, ns, name, buf, sizeof buf / sizeof buf[0], &written))
        return {};
    return buf;
}

TEST(ProgramManifest, DeclaresPerMonitorAwarenessWithOlderFormsAsFallbacks) {
    const std::string path = ProgramFile();
    ACTCTXA ctx{};
    ctx.cbSize = sizeof ctx;
    ctx.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    ctx.lpSource = path.c_str();
    ctx.lpResourceName = MAKEINTRESOURCEA(1);
    UniqueActCtx actCtx(CreateActCtxA(&ctx));
    ASSERT_TRUE(actCtx) << path << ": error " << GetLastError();

    struct Want {
        const wchar_t* ns;
        const wchar_t* name;
        const wchar_t* value;
    } wants[] = {
        // Windows 10 1703 on; 1607 takes the second entry of the list.
        {L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", L"dpiAwareness",
         L"PerMonitorV2, PerMonitor"},
        // Windows 8.1 to 10 1511 per monitor; Vista to 8 read "true", system aware.
        {L"http://schemas.microsoft.com/SMI/2005/WindowsSettings", L"dpiAware", L"true/pm"},
    };
    for (const Want& w : wants) {
        EXPECT_EQ(Setting(actCtx.Get(), w.ns, w.name), w.value)
            << std::string(w.name, w.name + wcslen(w.name));
    }
}

TEST(ProgramManifest, KeepsTheVisualStylesControls) {
    const std::string text = ManifestText();
    ASSERT_FALSE(text.empty()) << ProgramFile() << ": no manifest resource 1";
    EXPECT_NE(text.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""),
              std::string::npos)
        << text;
}

} // namespace
