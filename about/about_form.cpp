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

#include <memory>
#include <utility>

#ifndef PG_ABOUT_EMAIL
#define PG_ABOUT_EMAIL "mail@example.com"
#endif
#ifndef PG_ABOUT_WEB_HOST
#define PG_ABOUT_WEB_HOST "www.example.com"
#endif

namespace pg::about {

// A const at namespace scope is normally local to its source file; the extern declaration in the
// header is what lets other files link to this one.
const TVersion ProgramVersion{"", "", "2010"};

const char* ContactAddress() {
    return PG_ABOUT_EMAIL;
}
const char* WebHost() {
    return PG_ABOUT_WEB_HOST;
}

namespace {

// A static inside a function is built on first use, so SetAddressOpener also works from another
// file's static initialiser.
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
    : standalone_(standalone), owner_(owner), version_(version), layout_(*this),
      root_(std::make_unique<layout::Stack>(
          layout::Stack::Params{.spacing = 14, .padding = {0, 10, 0, 8}})) {
    ui::FormParams p;
    p.className = "TfAbout";
    p.caption = "About";
    // Standalone: no owner at all, so the dialog stands on its own while the
    // main window is hidden in the notification area.
    p.owner = standalone_ ? nullptr : owner_;
    OpenOn(ui::MonitorForOwner(p.owner));
    p.style = ui::FormParams::kDialogStyle;
    p.exStyle = ui::FormParams::kDialogExStyle;
    Create(p);
    HWND form = Handle();

    using Opt = ui::Label::Options;
    const Opt paragraph{ui::TextAlign::Left, false, true, false};
    const Opt rightAligned{ui::TextAlign::Right, true, false, false};
    const Opt linkText{ui::TextAlign::Center, false, false, false};
    const Opt plain{ui::TextAlign::Left, true, false, false};

    // Tab order: the group box first, then the button. The lengths are the
    // design's at 96 pixels per inch: the rows inside the box stand 2 apart at
    // least, so that no line of a paragraph stands against the next.
    GroupBox = &Add<ui::GroupBox>(form, "", 0, 0, 0, 0);
    btnOK = &Add<ui::Button>(form, "&OK", 0, 0, 0, 0);
    btnOK->SetModalResult(ui::mrOk);
    SetDefaultButton(btnOK);
    SetCancelButton(btnOK);
    SetActiveControl(btnOK);

    HWND box = GroupBox->Handle();
    const auto label = [&](const std::string& text, Opt o) -> ui::Label& {
        return Add<ui::Label>(box, text, 0, 0, o);
    };
    using layout::Direction;
    using layout::Space;
    using layout::Stack;
    auto inside = std::make_unique<Stack>(
        Stack::Params{.spacing = 2, .padding = {15, 20, 12, 17}, .minimum = {373, 266}});
    const auto row = [&](int pitch) -> Stack& {
        auto& r =
            inside->Add(std::make_unique<Stack>(Stack::Params{.direction = Direction::Across}),
                        {.minLength = pitch});
        r.Add(Space({5, 0}));
        return r;
    };
    Stack& head = row(43);
    imgIcon = &Add<ui::Image>(box, 0, 0, 0, 0);
    head.Add(layout_.Fixed(imgIcon->Handle(), {32, 32}));
    head.Add(Space({13, 0}));
    auto& names = head.Add(std::make_unique<Stack>(Stack::Params{}));
    lblName = &label("", plain);
    names.Add(layout_.Text(*lblName), {.minLength = 20});
    lblVersion = &label("Version %s%s", plain);
    names.Add(layout_.Text(*lblVersion));
    lblAuthor = &label(std::string(kAuthorCaption), plain);
    row(25).Add(layout_.Text(*lblAuthor));

    // Each address in a frame, the frame as much wider as its address is.
    Stack& links = row(36);
    const auto link = [&](const char* caption, int width, const char* address, ui::Label*& name,
                          ui::Bevel*& frame, ui::Label*& text) {
        name = &label(caption, rightAligned);
        links.Add(layout_.Text(*name, {width, 13}), {.offset = 5});
        links.Add(Space({9, 0}));
        frame = &Add<ui::Bevel>(box, 0, 0, 0, 0);
        text = &Add<ui::Label>(box, address, 0, 0, linkText);
        links.Add(FramedLink(*frame, *text));
    };
    link("E-mail:", 32, ContactAddress(), lblEmail0, BevelEmail, lblEmail);
    links.Add(Space({14, 0}));
    link("Web site:", 46, WebHost(), lblWebSite0, BevelWWW, lblWebSite);

    const struct {
        ui::Label*& label;
        const char* text;
        int height, pitch;
    } paragraphs[] = {{lblSendEMail, kSendEMail, 13, 18},
                      {lblInfo, kInfo, 28, 28},
                      {lblRedistribution, kRedistribution, 28, 28},
                      {lblResponsibility, kResponsibility, 39, 0}};
    for (const auto& p : paragraphs) {
        p.label = &Add<ui::Label>(box, p.text, 0, 0, paragraph, 0, 0);
        inside->Add(layout_.Paragraph(*p.label, {346, p.height}), {.minLength = p.pitch});
    }
    // The box between the side margins; the button centred on the whole width.
    auto& sides = root_->Add(std::make_unique<Stack>(Stack::Params{.padding = {10, 0, 9, 0}}),
                             {.align = layout::Align::Stretch});
    sides.Add(layout_.Holder(box, std::move(inside)));
    root_->Add(layout_.Grown(btnOK->Handle(), {75, 25}), {.align = layout::Align::Center});
    layout_.Apply(*root_);

    HCURSOR hand = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_HAND)); // shared, not owned
    ThemeChanged();
    for (ui::Label* l : {lblEmail, lblWebSite}) {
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

std::unique_ptr<layout::Leaf> TfAbout::FramedLink(ui::Bevel& frame, ui::Label& text) const {
    // The link fills the inside of its frame (designed 111 wide), so that an
    // address of a dozen and more characters is not cut. The frame's edge is
    // that of the dialog's screen, not the primary one's.
    return std::make_unique<layout::Leaf>(
        [this, &text] {
            const layout::Size more = layout_.Growth(text.Handle());
            return layout::Size{111 + more.width, 23 + more.height};
        },
        [this, &frame, &text](const layout::Box& box) {
            layout_.Place(frame.Handle(), box);
            const int edge = ui::SystemMetric(SM_CXEDGE, Dpi());
            const layout::Size more = layout_.Growth(text.Handle());
            text.SetBounds(frame.Left() + edge, Scaled(box.top + 5), frame.Width() - 2 * edge,
                           Scaled(13 + more.height));
        });
}

void TfAbout::ShowIcon() {
    const shell::Application& app = shell::App();
    HICON icon =
        app.Icon ? app.Icon : LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
    RECT rc{};
    GetClientRect(imgIcon->Handle(), &rc);
    // The image gets its own copy, owned by the UniqueIcon, so the application's icon or the
    // shared system one is never handed over for destruction.
    imgIcon->SetIcon(
        ui::UniqueIcon(static_cast<HICON>(CopyImage(icon, IMAGE_ICON, rc.right, rc.bottom, 0))));
}

void TfAbout::ThemeChanged() {
    // The links keep their colour as a label's own: given again from the new theme.
    for (ui::Label* l : {lblEmail, lblWebSite})
        l->SetTextColor(ui::CurrentTheme().Link);
}

void TfAbout::ApplyDpi(int dpi) {
    ui::Form::ApplyDpi(dpi);
    layout_.Apply(*root_);
    ShowIcon(); // drawn anew at the image's new size
}

void TfAbout::OnDpiChanged(int dpi, const RECT& suggested) {
    ui::Form::OnDpiChanged(dpi, suggested);
    // The system suggests the old size scaled; the texts measured at the new
    // font may need more or less.
    const SIZE s = layout_.Measured(*root_);
    SetClientSize(s.cx, s.cy);
}

void TfAbout::FormCreate(const std::string& programFile) {
    // A failed read is not handled apart: its "(error)" text takes the same way through CutVersion
    // into the version line.
    version_.VersionText = CutVersion(GetFileVersionString(programFile));
    lblVersion->SetText(VersionLine(version_.VersionText, version_.VersionSuffix));
    ShowIcon();
    lblName->SetText(shell::App().Title);
    lblAuthor->SetText(FillCaption(kAuthorCaption, version_.Year));
}

void TfAbout::lblEmailClick() {
    // The address comes from the label itself, so what opens matches what is shown.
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
