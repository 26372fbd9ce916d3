// One adapter panel: a group box in the scroll box with its hide button,
// descriptive lines, empty statistics labels and graph image, and the two
// icon-graph selectors beside it.
#include "app/main_window.h"
#include "core/common/dpi.h"
#include "core/text/adapter_texts.h"
#include "core/text/trimmed.h"
#include "ui/app.h"
#include "ui/fonts.h"
#include "ui/locale.h"
#include "ui/theme.h"

#include <string_view>

namespace pg {
namespace {

constexpr int kHideButtonSize = 18; // at 96 pixels per inch, as its glyph's font
constexpr int kSimpleRatesShift = 15;
constexpr int kSelectorHeight = 17; // at 96 pixels per inch
// Selector tags name a row below 100 (received) or that plus 100 (sent).
constexpr int kSentTagOffset = 100;

constexpr char kHideHint[] = "Hide this adapter (use the refresh option to show it again)";

// What a selector does, also while greyed with the icon graph off.
std::string SelectorHint(std::string_view adapter, bool sent) {
    std::string hint = "Show ";
    hint += adapter;
    hint += sent ? "'s sent data in the notification icon"
                 : "'s received data in the notification icon";
    return hint;
}

} // namespace

ui::Label& TfMain_Pulsegauge::AddPanelLabel(ui::GroupBox& panel, PanelColumn column, int top,
                                            const std::string& caption, int tag) {
    const int cw = ClientWidth();
    const LayoutMetrics& m = metrics_;
    int left = m.HorzMargin;
    switch (column) {
    case PanelColumn::Addresses:
        break;
    case PanelColumn::Link:
        left = cw / 4 - m.ColumnShift + m.HorzMargin;
        break;
    case PanelColumn::Rates:
        left = cw / 2 - m.ColumnShift + m.HorzMargin - (Detailed() ? 0 : kSimpleRatesShift);
        break;
    case PanelColumn::Totals:
        left = cw / 2 + cw / 4 + m.HorzMargin;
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
                                                int tag, const std::string& hint) {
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
    ui::GroupBox& box = Add<ui::GroupBox>(
        ScrollBox->Handle(), std::string(Trimmed(adapter.Description)), m.HorzMargin / 2,
        m.VertMargin / 2 + runningBottom, area.right - m.HorzMargin, 4 * m.VertMargin);
    box.SetFont(ui::Tahoma8Bold(Dpi()));
    box.SetAnchorRight(true);
    box.SetTag(static_cast<int>(adapter.Index));
    Panel panel;
    panel.box = &box;
    panel.ifIndex = adapter.Index;

    auto button = std::make_unique<controls::TXPSystemButton>();
    const int hideSize = Scaled(kHideButtonSize);
    button->Create(box.Handle(), box.Width() - hideSize - m.HorzMargin / 2, m.VertMargin + 2,
                   hideSize, hideSize, "r");
    button->SetXPButtonType(XPButtonType::xpSmallClose);
    button->SetFont(ui::Marlett8(Dpi()));
    button->OnClick = [this, position] { XPSystemButtonClick(position); };
    SetToolTip(button->Handle(), kHideHint);
    hideButtons_.push_back(std::move(button));

    const IfRow* row = rowIndex >= 0 ? &store_.InterfaceTable.Row(rowIndex) : nullptr;
    if (row)
        panel.guid = row->InterfaceGuid;
    const AdapterLineTexts lines = MakeAdapterLineTexts(adapter, row, ui::UserDecimalSeparator());
    const int first = 2 * m.VertMargin;

    ui::Label* last = &AddPanelLabel(box, PanelColumn::Addresses, first, lines.CurrentIp);
    ui::Label* bottomLine = last;
    if (detailed) {
        last = &AddPanelLabel(box, PanelColumn::Addresses, LineBelow(*last), lines.SubnetMask);
        last = &AddPanelLabel(box, PanelColumn::Addresses, LineBelow(*last), lines.DefaultGateway);
        last = &AddPanelLabel(box, PanelColumn::Addresses, LineBelow(*last), lines.DhcpServer);
        ui::Label* type = nullptr;
        if (row) {
            ui::Label& status = AddPanelLabel(box, PanelColumn::Link, first, lines.Status);
            ui::Label& speed =
                AddPanelLabel(box, PanelColumn::Link, LineBelow(status), lines.Speed);
            speed.SetHint(kAdapterSpeedHint);
            panel.status = &status;
            panel.speed = &speed;
            type = &AddPanelLabel(box, PanelColumn::Link, LineBelow(speed), lines.Type);
        } else {
            type = &AddPanelLabel(box, PanelColumn::Link, LineBelow(*last), lines.Type);
        }
        bottomLine = &AddPanelLabel(box, PanelColumn::Link, LineBelow(*type), lines.MacAddress);
        const bool counters64 = store_.InterfaceTable.Counters64;
        ui::Label& in = AddPanelLabel(box, PanelColumn::Totals, first, "",
                                      TagOf(StatisticsLine::TotalReceived));
        in.SetHint(counters64 ? kTotalInputHint64 : kTotalInputHint);
        ui::Label& out = AddPanelLabel(box, PanelColumn::Totals, LineBelow(in), "",
                                       TagOf(StatisticsLine::TotalSent));
        out.SetHint(counters64 ? kTotalOutputHint64 : kTotalOutputHint);
        panel.stats[TagOf(StatisticsLine::TotalReceived)] = &in;
        panel.stats[TagOf(StatisticsLine::TotalSent)] = &out;
    } else if (row) {
        bottomLine = &AddPanelLabel(box, PanelColumn::Addresses, LineBelow(*last), lines.Status);
        panel.status = bottomLine;
    }

    const int lineHeight = bottomLine->Height();
    int height = bottomLine->Top() + lineHeight + m.VertMargin;
    if (actShowHistoryGraphs->Checked()) {
        // Stored in pixels at 96 dpi, scaled like every other length.
        const int graphHeight =
            Scaled(detailed ? Options.GraphHeightDetailed : Options.GraphHeight);
        ui::Image& graph = Add<ui::Image>(box.Handle(), m.HorzMargin, height,
                                          box.Width() - 2 * m.HorzMargin, graphHeight);
        graph.SetAnchorRight(true);
        const GraphPalette& colours = ui::CurrentTheme().Graph;
        graph.SetColours(app::PanelGraphColours(colours));
        graph.Resize(ui::ColorRefOf(colours.Background));
        panel.graph = &graph;
        height = graph.Top() + graph.Height() + m.VertMargin;
    }
    box.SetHeight(height);

    // A row at 100 or more has no tag of its own (row 102's received tag is
    // row 2's sent tag), so its selectors stay disabled. A missing row's tags,
    // -1 and 99, name no other row: they follow the icon graph like the rest.
    const bool encodable = rowIndex < kSentTagOffset;
    const bool enabled = encodable && actShowGraphInTaskbar->Checked();
    ui::Label& received =
        AddPanelLabel(box, PanelColumn::Rates, first, "", TagOf(StatisticsLine::DataReceived));
    panel.stats[TagOf(StatisticsLine::DataReceived)] = &received;
    ui::RadioButton& rx =
        AddSelector(box, received, rowIndex, SelectorHint(Trimmed(adapter.Description), false));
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

    ui::Label& sent = AddPanelLabel(box, PanelColumn::Rates, LineBelow(received), "",
                                    TagOf(StatisticsLine::DataSent));
    panel.stats[TagOf(StatisticsLine::DataSent)] = &sent;
    ui::RadioButton& tx = AddSelector(box, sent, rowIndex + kSentTagOffset,
                                      SelectorHint(Trimmed(adapter.Description), true));
    tx.SetEnabled(enabled);
    if (rowIndex < kSentTagOffset && rowIndex + kSentTagOffset == Options.TaskbarGraphIndex)
        tx.SetChecked(true);
    tx.OnClick = [this, &tx] { RadioTaskbarGraphClick(tx); };

    if (detailed) {
        ui::Label& avgIn = AddPanelLabel(box, PanelColumn::Rates, LineBelow(sent), "",
                                         TagOf(StatisticsLine::AverageInput));
        ui::Label& avgOut = AddPanelLabel(box, PanelColumn::Rates, LineBelow(avgIn), "",
                                          TagOf(StatisticsLine::AverageOutput));
        panel.stats[TagOf(StatisticsLine::AverageInput)] = &avgIn;
        panel.stats[TagOf(StatisticsLine::AverageOutput)] = &avgOut;
    }
    panel.rx = &rx;
    panel.tx = &tx;
    panel.encodable = encodable;
    panels_.push_back(panel);
    return box.Top() + box.Height();
}

} // namespace pg
