// One adapter panel: a group box in the scroll box with its hide button,
// descriptive lines, empty statistics labels and graph image, and the two
// icon-graph selectors beside it.
#include "app/main_window.h"
#include "core/common/dpi.h"
#include "core/text/adapter_texts.h"
#include "ui/app.h"
#include "ui/fonts.h"
#include "ui/locale.h"

#include <string_view>

namespace pg {
namespace {

constexpr int kHideButtonSize = 18; // not scaled, like the caption buttons it mimics
constexpr int kSimpleColumn3Shift = 15;
constexpr int kSelectorHeight = 17; // at 96 pixels per inch
// Selector tags name a row below 100 (received) or that plus 100 (sent).
constexpr int kSentTagOffset = 100;

constexpr char kHideHint[] = "Hide this adapter (use the refresh option to show it again)";
constexpr char kReceivedHint[] = "Use received data of this adapter for taskbar icon";
constexpr char kSentHint[] = "Use sent data of this adapter for taskbar icon";

std::string TrimmedText(std::string_view s) {
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return std::string(s);
}

} // namespace

ui::Label& TfMain_Pulsegauge::AddPanelLabel(ui::GroupBox& panel, int column, int top,
                                            const std::string& caption, int tag) {
    const int cw = ClientWidth();
    const LayoutMetrics& m = metrics_;
    int left = m.HorzMargin;
    switch (column) {
    case 2:
        left = cw / 4 - m.ColumnShift + m.HorzMargin;
        break;
    case 3:
        left = cw / 2 - m.ColumnShift + m.HorzMargin - (Detailed() ? 0 : kSimpleColumn3Shift);
        break;
    case 4:
        left = cw / 2 + cw / 4 + m.HorzMargin;
        break;
    default:
        break;
    }
    ui::Label::Options o;
    o.showAccelChar = false; // addresses and rates, not access keys
    // Plain: controls take the form's font (Tahoma 8), not the bold panel's.
    ui::Label& label = Add<ui::Label>(panel.Handle(), caption, left, top, o);
    label.SetTag(tag);
    return label;
}

int TfMain_Pulsegauge::LineBelow(const ui::Label& above) const {
    return above.Top() + above.Height() + metrics_.LineSpacing;
}

ui::RadioButton& TfMain_Pulsegauge::AddSelector(const ui::GroupBox& panel, const ui::Label& beside,
                                                int tag, const char* hint) {
    const int height = Scaled(kSelectorHeight);
    ui::RadioButton& r = Add<ui::RadioButton>(
        ScrollBox->Handle(), "<<<", beside.Left() + beside.Width() + metrics_.RadioButtonGap,
        panel.Top() + beside.Top() - 2, height + metrics_.RadioButtonExtra, height, true);
    r.SetFont(ui::SansSerifBold(Dpi()));
    r.SetTabStop(false);
    r.SetHint(hint);
    r.SetTag(tag);
    // Above the panel it overlaps, so that it is drawn and clicked.
    SetWindowPos(r.Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return r;
}

int TfMain_Pulsegauge::BuildPanel(const AdapterInfo& adapter, int position, int rowIndex,
                                  int runningBottom) {
    const LayoutMetrics& m = metrics_;
    const bool detailed = Detailed();
    // As wide as the scroll box allows now: once the panels outgrow it, its
    // scroll bar has narrowed the earlier panels, and the build widens the
    // window by that bar at its end.
    RECT area{};
    GetClientRect(ScrollBox->Handle(), &area);
    ui::GroupBox& box = Add<ui::GroupBox>(ScrollBox->Handle(), TrimmedText(adapter.Description),
                                          m.HorzMargin / 2, m.VertMargin / 2 + runningBottom,
                                          area.right - m.HorzMargin, 4 * m.VertMargin);
    box.SetFont(ui::Tahoma8Bold(Dpi()));
    box.SetAnchorRight(true);
    box.SetTag(static_cast<int>(adapter.Index));
    Panel panel;
    panel.box = &box;
    panel.ifIndex = adapter.Index;

    auto button = std::make_unique<controls::TXPSystemButton>();
    button->Create(box.Handle(), box.Width() - kHideButtonSize - m.HorzMargin / 2, m.VertMargin + 2,
                   kHideButtonSize, kHideButtonSize, "r");
    button->SetXPButtonType(XPButtonType::xpSmallClose);
    button->SetFont("Marlett", 8);
    button->OnClick = [this, position] { XPSystemButtonClick(position); };
    SetToolTip(button->Handle(), kHideHint);
    hideButtons_.push_back(std::move(button));

    const IfRow* row = rowIndex >= 0 ? &store_.InterfaceTable.Row(rowIndex) : nullptr;
    const AdapterLineTexts lines = MakeAdapterLineTexts(adapter, row, ui::UserDecimalSeparator());
    const int first = 2 * m.VertMargin;

    ui::Label* last = &AddPanelLabel(box, 1, first, lines.CurrentIp, 0);
    ui::Label* bottomLine = last;
    if (detailed) {
        last = &AddPanelLabel(box, 1, LineBelow(*last), lines.SubnetMask, 0);
        last = &AddPanelLabel(box, 1, LineBelow(*last), lines.DefaultGateway, 0);
        last = &AddPanelLabel(box, 1, LineBelow(*last), lines.DhcpServer, 0);
        ui::Label* type = nullptr;
        if (row) {
            ui::Label& status = AddPanelLabel(box, 2, first, lines.Status, 0);
            ui::Label& speed = AddPanelLabel(box, 2, LineBelow(status), lines.Speed, 0);
            speed.SetHint(kAdapterSpeedHint);
            type = &AddPanelLabel(box, 2, LineBelow(speed), lines.Type, 0);
        } else {
            type = &AddPanelLabel(box, 2, LineBelow(*last), lines.Type, 0);
        }
        bottomLine = &AddPanelLabel(box, 2, LineBelow(*type), lines.MacAddress, 0);
        ui::Label& in = AddPanelLabel(box, 4, first, "", 4);
        in.SetHint(kTotalInputHint);
        ui::Label& out = AddPanelLabel(box, 4, LineBelow(in), "", 3);
        out.SetHint(kTotalOutputHint);
        panel.stats[4] = &in;
        panel.stats[3] = &out;
    } else if (row) {
        bottomLine = &AddPanelLabel(box, 1, LineBelow(*last), lines.Status, 0);
    }

    const int lineHeight = bottomLine->Height();
    int height = bottomLine->Top() + lineHeight + m.VertMargin;
    if (actShowHistoryGraphs->Checked()) {
        const int graphHeight = detailed ? Options.GraphHeightDetailed : Options.GraphHeight;
        ui::Image& graph = Add<ui::Image>(box.Handle(), m.HorzMargin, height,
                                          box.Width() - 2 * m.HorzMargin, graphHeight);
        graph.SetAnchorRight(true);
        graph.SetColours(app::PanelGraphColours());
        graph.Resize(RGB(0, 0, 0));
        panel.graph = &graph;
        height = graph.Top() + graph.Height() + m.VertMargin;
    }
    box.SetHeight(height);

    // A row at 100 or more has no tag of its own (row 102's received tag is
    // row 2's sent tag), so its selectors stay disabled. A missing row's tags,
    // -1 and 99, name no other row: they follow the icon graph like the rest.
    const bool encodable = rowIndex < kSentTagOffset;
    const bool enabled = encodable && actShowGraphInTaskbar->Checked();
    ui::Label& received = AddPanelLabel(box, 3, first, "", 2);
    panel.stats[2] = &received;
    ui::RadioButton& rx = AddSelector(box, received, rowIndex, kReceivedHint);
    rx.SetEnabled(enabled);
    if (rowIndex < kSentTagOffset) {
        if (rowIndex == Options.TaskbarGraphIndex) {
            rx.SetChecked(true);
        } else if (Options.TaskbarGraphIndex == -1 && position == 0) {
            rx.SetChecked(true);
            Options.TaskbarGraphIndex = rowIndex;
        }
    }
    rx.OnClick = [this, &rx] { RadioTaskbarGraphClick(rx); };

    ui::Label& sent = AddPanelLabel(box, 3, LineBelow(received), "", 1);
    panel.stats[1] = &sent;
    ui::RadioButton& tx = AddSelector(box, sent, rowIndex + kSentTagOffset, kSentHint);
    tx.SetEnabled(enabled);
    if (rowIndex < kSentTagOffset && rowIndex + kSentTagOffset == Options.TaskbarGraphIndex)
        tx.SetChecked(true);
    tx.OnClick = [this, &tx] { RadioTaskbarGraphClick(tx); };

    if (detailed) {
        ui::Label& avgIn = AddPanelLabel(box, 3, LineBelow(sent), "", 6);
        ui::Label& avgOut = AddPanelLabel(box, 3, LineBelow(avgIn), "", 5);
        panel.stats[6] = &avgIn;
        panel.stats[5] = &avgOut;
    }
    panel.rx = &rx;
    panel.tx = &tx;
    panel.encodable = encodable;
    panels_.push_back(panel);
    return box.Top() + box.Height();
}

} // namespace pg
