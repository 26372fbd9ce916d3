#include "about/about_form.h"

#include "core/about/about_texts.h"
#include "core/about/version_text.h"
#include "core/common/dpi.h"
#include "shell/application.h"
#include "ui/app.h"
#include "ui/monitor.h"

#include <shellapi.h>

#include <utility>

#ifndef PG_ABOUT_EMAIL
#define PG_ABOUT_EMAIL "mail@example.com"
#endif
#ifndef PG_ABOUT_WEB_HOST
#define PG_ABOUT_WEB_HOST "www.example.com"
#endif

namespace pg::about {

const TVersion ProgramVersion{"", "", "2010"};

const char* ContactAddress() {
    return PG_ABOUT_EMAIL;
}
const char* WebHost() {
    return PG_ABOUT_WEB_HOST;
}

namespace {

AddressOpener& Opener() {
    static AddressOpener opener;
    return opener;
}

void OpenAddress(const std::string& address) {
    if (Opener()) {
        Opener()(address);
        return;
    }
    // A failing mail program or browser start is not the user's problem here.
    ShellExecuteA(nullptr, "open", address.c_str(), nullptr, nullptr, SW_SHOW);
}

const char kInfo[] = "This program is free: you may use it at home or at work, for any purpose, "
                     "without paying for it.";
const char kRedistribution[] = "You may give copies of it to others, as long as the program is "
                               "unchanged and no charge is made for it.";
const char kResponsibility[] =
    "The program is provided as is, without warranty of any kind. The author is not liable for "
    "any loss or damage that comes from its use; you use it at your own risk.";
const char kSendEMail[] = "If you have any suggestion, find a bug, etc., send me an e-mail.";

} // namespace

void SetAddressOpener(AddressOpener opener) {
    Opener() = std::move(opener);
}

TfAbout::TfAbout(HWND owner, bool standalone, const TVersion& version,
                 const std::string& programFile)
    : standalone_(standalone), owner_(owner), version_(version) {
    ui::FormParams p;
    p.className = "TfAbout";
    p.caption = "About";
    // Standalone: no owner at all, so the dialog stands on its own while the
    // main window is hidden in the notification area.
    p.owner = standalone_ ? nullptr : owner_;
    OpenOn(ui::MonitorForOwner(p.owner));
    const auto s = [this](int v) { return Scaled(v); };
    p.style = ui::FormParams::kDialogStyle;
    p.exStyle = ui::FormParams::kDialogExStyle;
    p.clientWidth = s(392);
    p.clientHeight = s(323);
    Create(p);
    HWND form = Handle();

    using Opt = ui::Label::Options;
    const Opt paragraph{ui::TextAlign::Left, false, true, false};
    const Opt rightAligned{ui::TextAlign::Right, true, false, false};
    const Opt link{ui::TextAlign::Center, false, false, false};

    // Tab order: the group box first, then the button.
    GroupBox = &Add<ui::GroupBox>(form, "", s(10), s(10), s(373), s(266));
    btnOK = &Add<ui::Button>(form, "&OK", s(158), s(290), s(75), s(25));
    btnOK->SetModalResult(ui::mrOk);
    SetDefaultButton(btnOK);
    SetCancelButton(btnOK);
    SetActiveControl(btnOK);

    HWND box = GroupBox->Handle();
    imgIcon = &Add<ui::Image>(box, s(20), s(20), s(32), s(32));
    lblName = &Add<ui::Label>(box, "", s(65), s(20), Opt{ui::TextAlign::Left, true, false, false});
    lblAuthor = &Add<ui::Label>(box, std::string(kAuthorCaption), s(20), s(65),
                                Opt{ui::TextAlign::Left, true, false, false});
    lblInfo = &Add<ui::Label>(box, kInfo, s(15), s(150), paragraph, s(346), s(31));
    lblVersion = &Add<ui::Label>(box, "Version %s%s", s(65), s(40),
                                 Opt{ui::TextAlign::Left, true, false, false});
    lblResponsibility =
        &Add<ui::Label>(box, kResponsibility, s(15), s(210), paragraph, s(346), s(39));
    lblSendEMail = &Add<ui::Label>(box, kSendEMail, s(15), s(130), paragraph, s(346), s(13));
    lblEmail0 = &Add<ui::Label>(box, "E-mail:", s(20), s(97), rightAligned, s(32), s(13));
    lblWebSite0 = &Add<ui::Label>(box, "Web site:", s(186), s(97), rightAligned, s(46), s(13));
    BevelEmail = &Add<ui::Bevel>(box, s(61), s(92), s(111), s(23));
    BevelWWW = &Add<ui::Bevel>(box, s(241), s(92), s(111), s(23));
    lblRedistribution =
        &Add<ui::Label>(box, kRedistribution, s(15), s(180), paragraph, s(346), s(31));
    // The links fill the inside of their frames (designed 89 and 87 wide on the
    // same centres), so that an address of a dozen and more characters is not cut.
    auto inside = [&](ui::Bevel& frame) {
        RECT r{0, 0, frame.Width(), frame.Height()};
        InflateRect(&r, -GetSystemMetrics(SM_CXEDGE), 0);
        return r;
    };
    RECT mail = inside(*BevelEmail), web = inside(*BevelWWW);
    lblEmail = &Add<ui::Label>(box, ContactAddress(), BevelEmail->Left() + mail.left, s(97), link,
                               mail.right - mail.left, s(13));
    lblWebSite = &Add<ui::Label>(box, WebHost(), BevelWWW->Left() + web.left, s(97), link,
                                 web.right - web.left, s(13));

    HCURSOR hand = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_HAND)); // shared, not owned
    for (ui::Label* l : {lblEmail, lblWebSite}) {
        l->SetTextColor(GetSysColor(COLOR_HIGHLIGHT));
        l->SetTransparent(true);
        l->SetCursor(hand);
        // Above the frames around them, so that their clicks reach them.
        SetWindowPos(l->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    lblEmail->OnClick = [this] { lblEmailClick(); };
    lblWebSite->OnClick = [this] { lblWebSiteClick(); };

    FormCreate(programFile);
    CenterOnScreen();
}

void TfAbout::FormCreate(const std::string& programFile) {
    version_.VersionText = CutVersion(GetFileVersionString(programFile));
    lblVersion->SetText(VersionLine(version_.VersionText, version_.VersionSuffix));

    const shell::Application& app = shell::App();
    HICON icon =
        app.Icon ? app.Icon : LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
    RECT rc{};
    GetClientRect(imgIcon->Handle(), &rc);
    imgIcon->SetIcon(
        ui::UniqueIcon(static_cast<HICON>(CopyImage(icon, IMAGE_ICON, rc.right, rc.bottom, 0))));
    lblName->SetText(app.Title);
    lblAuthor->SetText(FillCaption(kAuthorCaption, version_.Year));
}

void TfAbout::lblEmailClick() {
    OpenAddress(MailAddress(lblEmail->Text()));
}

void TfAbout::lblWebSiteClick() {
    OpenAddress(WebAddress(lblWebSite->Text()));
}

void ShowAboutDialog(HWND owner, bool standalone, TVersion version) {
    TfAbout dialog(owner, standalone, version); // destroyed on every way out
    dialog.ShowModal();
}

} // namespace pg::about
