#pragma once
// The About dialog: the program's icon, title, version read from its own
// file, the year, an e-mail and a web link, and the terms of use.
#include "about/file_version.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/layout.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

namespace pg::about {

struct TVersion {
    std::string VersionText;   // replaced by the program file's version when shown
    std::string VersionSuffix; // shown right after the version number
    std::string Year;          // shown in the copyright line
};

// The program's one version record.
extern const TVersion ProgramVersion;

// The e-mail address and web host the links show; settings of the build.
const char* ContactAddress();
const char* WebHost();

// Opens an address (mailto: or http://). The default hands it to the shell;
// tests record it instead of starting a mail program or browser.
using AddressOpener = std::function<void(const std::string& address)>;
// An empty opener restores the shell's.
void SetAddressOpener(AddressOpener opener);

class TfAbout : public ui::Form {
  public:
    // `owner` owns the dialog unless `standalone` is true, in which case the
    // dialog is an independent top-level window. The version shown is read
    // from `programFile` (the running program unless a test names another).
    TfAbout(HWND owner, bool standalone, const TVersion& version,
            const std::string& programFile = ProgramFileName());

    bool Standalone() const { return standalone_; }

    ui::Button* btnOK = nullptr;
    ui::GroupBox* GroupBox = nullptr;
    ui::Image* imgIcon = nullptr;
    ui::Label* lblName = nullptr;
    ui::Label* lblAuthor = nullptr;
    ui::Label* lblInfo = nullptr;
    ui::Label* lblVersion = nullptr;
    ui::Label* lblResponsibility = nullptr;
    ui::Label* lblSendEMail = nullptr;
    ui::Label* lblEmail0 = nullptr;
    ui::Label* lblWebSite0 = nullptr;
    ui::Bevel* BevelEmail = nullptr;
    ui::Bevel* BevelWWW = nullptr;
    ui::Label* lblRedistribution = nullptr;
    ui::Label* lblEmail = nullptr;
    ui::Label* lblWebSite = nullptr;

  protected:
    void ApplyDpi(int dpi) override;
    void OnDpiChanged(int dpi, const RECT& suggested) override;
    void ThemeChanged() override;

  private:
    void FormCreate(const std::string& programFile);
    // A link's frame and the link inside it, one element of the layout.
    std::unique_ptr<layout::Leaf> FramedLink(ui::Bevel& frame, ui::Label& text) const;
    void ShowIcon();
    void lblEmailClick();
    void lblWebSiteClick();

    bool standalone_;
    HWND owner_;
    TVersion version_;
    ui::FormLayout layout_;
    std::unique_ptr<layout::Stack> root_; // the box and the button under it
};

// Shows the About dialog modally and destroys it when it closes.
void ShowAboutDialog(HWND owner, bool standalone, TVersion version);

} // namespace pg::about
