#pragma once
// TXPSystemButton: a small button drawn as one of a title bar's buttons
// (minimize, maximize, close, restore, help) through the "WINDOW" visual
// style, and as a plain push-button face with its caption and font when
// visual styles are not in use. A left click released over it fires OnClick.
#include "core/controls/caption_button_state.h"
#include "ui/handle.h"
#include "ui/window.h"

#include <windows.h>

#include <functional>

namespace pg::controls {

using pg::XPButtonStates;
using pg::XPButtonType;

class TXPSystemButton : public ui::Window {
  public:
    static constexpr const char* kClassName = "PgXPSystemButton";
    static constexpr int kDefaultSize = 20;

    TXPSystemButton();
    ~TXPSystemButton() override;

    // A visible child of `parent`; the caption is the window text (the plain
    // look draws it, assistive technology reads it).
    HWND Create(HWND parent, int x, int y, int width = kDefaultSize, int height = kDefaultSize,
                const char* caption = "", int id = 0);

    XPButtonType GetXPButtonType() const { return type_; }
    // Takes the type's part for the four looks and repaints, also when unchanged.
    void SetXPButtonType(XPButtonType type);

    XPButtonStates DrawState() const { return state_; }
    // The visual-style element a themed paint draws now.
    ThemeElement CurrentElement() const { return ChooseCaptionElement(state_, elements_); }

    // The caption's font, as WM_SETFONT gives it: the caller keeps it alive,
    // as for any control (a shared one from ui/fonts lives as long as the process).
    void SetFont(HFONT font);

    // False paints the plain look even when visual styles are on.
    void SetVisualStylesAllowed(bool allowed);
    // Whether painting uses the visual style now.
    bool Themed() const;

    std::function<void()> OnClick;

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

  private:
    void OpenTheme();
    void Paint(HDC dc);
    void PaintInTheme(HDC dc, const RECT& client);
    void PaintPlain(HDC dc, const RECT& client);
    void EraseBackground(HDC dc);
    void TrackLeave();
    void SetState(XPButtonStates s);
    void PointerAt(POINT p);
    void ButtonDown(UINT bit, POINT p);
    void ButtonUp(UINT bit, POINT p);
    void CaptureLost();
    bool Enabled() const;

    XPButtonType type_ = XPButtonType::xpClose;
    CaptionButtonElements elements_;
    XPButtonStates state_ = xsNormal;
    ui::UniqueTheme theme_;
    HFONT font_ = nullptr; // the caller's
    bool stylesAllowed_ = true;
    bool inside_ = false;   // the pointer is over the control
    bool tracking_ = false; // a leave notification is requested
    UINT buttons_ = 0;      // mouse buttons that went down on the control
    bool releasing_ = false;
};

} // namespace pg::controls
