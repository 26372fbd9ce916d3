#pragma once
// The program's main window. It lives in the notification area through its
// base form; the adapter view, measurement and commands grow on it.
#include "shell/notify_icon_form.h"

namespace pg {

inline constexpr char MainWindowClass[] = "TfMain_Pulsegauge";

class TfMain_Pulsegauge : public pg::shell::TNotifyIconForm {
  public:
    TfMain_Pulsegauge();
    // Creates the window of class "TfMain_Pulsegauge".
    void Create() { TNotifyIconForm::Create(MainWindowClass); }

  protected:
    void FormCreate() override;
};

} // namespace pg
