#include "about/about_form.h"

#include "core/about/about_texts.h"
#include "core/about/version_text.h"
#include "core/common/dpi.h"
#include "shell/application.h"
#include "ui/app.h"
#include "ui/monitor.h"
#include "ui/system_metrics.h"
#include "ui/theme.h"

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
    : standalone_(standalone), owner_(owner), version_(version), design_(*this) {
    ui::FormParams p;
    p.className = "TfAbout";
    p.caption = "About";
    // Standalone: no owner at all, so the dialog stands on its own while the
    // main window is hidden in the notification area.
    p.owner = standalone_ ? nullptr : owner_;
    OpenOn(ui::MonitorForOwner(p.owner));
    p.style = ui::FormParams::kDialogStyle;
    p.exStyle = ui::FormParams::kDialogExStyle;
    p.clientWidth = Scaled(392);
    p.clientHeight = Scaled(323);
    Create(p);
    HWND form = Handle();

    using Opt = ui::Label::Options;
    const Opt paragraph{ui::TextAlign::Left, false, true, false};
    const Opt rightAligned{ui::TextAlign::Right, true, false, false};
    const Opt link{ui::TextAlign::Center, false, false, false};
    const Opt plain{ui::TextAlign::Left, true, false, false};

    // Tab order: the group box first, then the button. Every length is the
    // design's at 96 pixels per inch, placed through design_.
    GroupBox = &design_.Place(Add<ui::GroupBox>(form, "", 0, 0, 0, 0), 10, 10, 373, 266);
    btnOK = &design_.Place(Add<ui::Button>(form, "&OK", 0, 0, 0, 0), 158, 290, 75, 25);
    btnOK->SetModalResult(ui::mrOk);
    SetDefaultButton(btnOK);
    SetCancelButton(btnOK);
    SetActiveControl(btnOK);

    HWND box = GroupBox->Handle();
    const auto label = [&](const std::string& text, Opt o, int l, int t, int w = 0, int h = 0) {
        return &design_.Place(Add<ui::Label>(box, text, 0, 0, o), l, t, w, h);
    };
    // The paragraphs' windows keep a gap between them, so that no line of one
    // stands against the next.
    imgIcon = &design_.Place(Add<ui::Image>(box, 0, 0, 0, 0), 20, 20, 32, 32);
    lblName = label("", plain, 65, 20);
    lblAuthor = label(std::string(kAuthorCaption), plain, 20, 65);
    lblInfo = label(kInfo, paragraph, 15, 150, 346, 28);
    lblVersion = label("Version %s%s", plain, 65, 40);
    lblResponsibility = label(kResponsibility, paragraph, 15, 210, 346, 39);
    lblSendEMail = label(kSendEMail, paragraph, 15, 130, 346, 13);
    lblEmail0 = label("E-mail:", rightAligned, 20, 97, 32, 13);
    lblWebSite0 = label("Web site:", rightAligned, 186, 97, 46, 13);
    BevelEmail = &design_.Place(Add<ui::Bevel>(box, 0, 0, 0, 0), 61, 92, 111, 23);
    BevelWWW = &design_.Place(Add<ui::Bevel>(box, 0, 0, 0, 0), 241, 92, 111, 23);
    lblRedistribution = label(kRedistribution, paragraph, 15, 180, 346, 28);
    lblEmail = &Add<ui::Label>(box, ContactAddress(), 0, 0, link);
    lblWebSite = &Add<ui::Label>(box, WebHost(), 0, 0, link);
    PlaceLinks();

    HCURSOR hand = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_HAND)); // shared, not owned
    for (ui::Label* l : {lblEmail, lblWebSite}) {
        l->SetTextColor(ui::CurrentTheme().Link);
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

void TfAbout::PlaceLinks() {
    // The links fill the inside of their frames (designed 89 and 87 wide on the
    // same centres), so that an address of a dozen and more characters is not
    // cut. The frame's edge is that of the dialog's screen, not the primary one's.
    const int edge = ui::SystemMetric(SM_CXEDGE, Dpi());
    for (const auto& [l, frame] :
         {std::pair{lblEmail, BevelEmail}, std::pair{lblWebSite, BevelWWW}})
        l->SetBounds(frame->Left() + edge, Scaled(97), frame->Width() - 2 * edge, Scaled(13));
}

void TfAbout::ShowIcon() {
    const shell::Application& app = shell::App();
    HICON icon =
        app.Icon ? app.Icon : LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
    RECT rc{};
    GetClientRect(imgIcon->Handle(), &rc);
    imgIcon->SetIcon(
        ui::UniqueIcon(static_cast<HICON>(CopyImage(icon, IMAGE_ICON, rc.right, rc.bottom, 0))));
}

void TfAbout::ApplyDpi(int dpi) {
    ui::Form::ApplyDpi(dpi);
    design_.PlaceAll();
    PlaceLinks();
    ShowIcon(); // drawn anew at the image's new size
}

void TfAbout::FormCreate(const std::string& programFile) {
    version_.VersionText = CutVersion(GetFileVersionString(programFile));
    lblVersion->SetText(VersionLine(version_.VersionText, version_.VersionSuffix));
    ShowIcon();
    lblName->SetText(shell::App().Title);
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
