/*
 * Builds the windows of one adapter's panel and later writes new data into them instead of making
 * them again. The constructor records which description lines are present as a bit mask, and
 * labels_ runs parallel to PanelLines(), so one index leads to description, bit and label. Fits
 * tells whether that set still suits a new source; Renew relies on a yes, because it neither adds
 * nor removes a label. Free comes last: Renew, Bottom and the selector methods use the box or the
 * radio buttons without a test.
 */
#include "app/panel/adapter_panel.h"

#include "app/graph/graph_painter.h"
#include "app/main/label_text.h"
#include "core/layout/panel_layout.h"
#include "core/text/trimmed.h"
#include "ui/fonts.h"
#include "ui/layout.h"
#include "ui/theme.h"

#include <string_view>

namespace pg::app {
namespace {

constexpr int kHideButtonSize = 18; // at 96 pixels per inch, as its glyph's font
constexpr int kSelectorHeight = 17; // at 96 pixels per inch
// One left edge per column: a line's PanelColumn indexes an array of this size, so a new column
// needs a larger number here.
constexpr size_t kColumns = 4;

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

AdapterPanel::AdapterPanel(const PanelSite& site, const PanelSource& source, int position, int top,
                           std::function<void(int)> onHide,
                           std::function<void(ui::RadioButton&)> onSelect)
    : site_(site), onHide_(std::move(onHide)), position_(position), rowIndex_(source.rowIndex),
      lines_(0), ifIndex_(source.adapter.Index) {
    ui::Form& form = site_.form;
    const LayoutMetrics& m = site_.metrics;
    const std::string_view name = Trimmed(source.adapter.Description);
    // As wide as the scroll box allows now: once the panels outgrow it, its
    // scroll bar has narrowed the earlier panels, and the build widens the
    // window by that bar at its end.
    RECT area{};
    GetClientRect(site_.scrollBox, &area);
    // With both margins at 8 and top at 100, the box stands at 4, 104 and leaves 4 free on its
    // right. The height is provisional until the rows are arranged.
    box_ = &form.Add<ui::GroupBox>(site_.scrollBox, std::string(name), m.HorzMargin / 2,
                                   m.VertMargin / 2 + top, area.right - m.HorzMargin,
                                   4 * m.VertMargin);
    box_->SetFont(ui::MessageFont(form.Dpi(), true));
    box_->SetAnchorRight(true);
    box_->SetTag(static_cast<int>(source.adapter.Index));

    hide_ = std::make_unique<controls::TXPSystemButton>();
    const int hideSize = form.Scaled(kHideButtonSize);
    // In the Marlett font the letter r draws the close cross, so this caption and the font set
    // below belong together.
    hide_->Create(box_->Handle(), box_->Width() - hideSize - m.HorzMargin / 2, m.VertMargin + 2,
                  hideSize, hideSize, "r");
    hide_->SetXPButtonType(XPButtonType::xpSmallClose);
    hide_->SetFont(ui::Marlett8(form.Dpi()));
    // Reads position_ at the click, not now, so that a panel moved by Renew reports its new place.
    hide_->OnClick = [this] { onHide_(position_); };
    form.SetToolTip(hide_->Handle(), kHideHint);

    // The refresh's texts, room reserved once.
    text_.reserve(128);
    hint_.reserve(512);
    if (source.row)
        guid_ = source.row->InterfaceGuid;
    // A sent tag is the row plus the offset. With the offset at 100, row 100's received tag would
    // equal row 0's sent tag, so such rows get no usable selectors.
    encodable_ = source.rowIndex < kSentSelectorOffset;

    // Each column's lines stack from the top, one row each; the graph stands
    // below the tallest column.
    const PanelFacts facts{source.adapter, source.row, site_.detailed, source.counters64,
                           source.measured};
    lines_ = LinesOf(facts);
    const auto lines = PanelLines();
    labels_.assign(lines.size(), nullptr);
    std::array<int, kColumns> lefts{};
    for (size_t c = 0; c < kColumns; ++c)
        lefts[c] = PanelColumnLeft(static_cast<PanelColumn>(c), site_.clientWidth, m,
                                   site_.detailed, site_.growth);
    PanelLayout rows(m, lefts);
    for (size_t i = 0; i < lines.size(); ++i) {
        const LineDescription& line = lines[i];
        if (!(lines_ >> i & 1))
            continue;
        // text is a pointer to a member of the adapter's texts; a line without one starts empty.
        ui::Label& label = AddLine(lefts[static_cast<size_t>(line.column)],
                                   line.text ? source.texts.*line.text : "");
        labels_[i] = &label;
        label.SetTag(line.tag);
        if (line.hint)
            label.SetHint(line.hint(facts));
        rows.AddLine(line.column, ui::TextInPixels(label), line.belowAddresses);
    }
    layout::Box graphBox{};
    // The image does not exist yet, so the layout leaves its rectangle in graphBox, which must
    // outlive Arrange.
    if (site_.graphHeight > 0)
        rows.AddGraph(site_.graphHeight, [&graphBox](const layout::Box& b) { graphBox = b; });
    // Has to come before the selectors, which take their height from the labels' final tops.
    box_->SetHeight(rows.Arrange(box_->Width()));

    for (size_t i = 0; i < lines.size(); ++i) {
        // A line with a selector must be present in each build: its label is dereferenced here,
        // and Renew and EnableSelectors expect both buttons.
        if (lines[i].selector == LineSelector::Received)
            rx_ = &AddSelector(*labels_[i], source.rowIndex, SelectorHint(name, false), onSelect);
        else if (lines[i].selector == LineSelector::Sent)
            tx_ = &AddSelector(*labels_[i], source.rowIndex + kSentSelectorOffset,
                               SelectorHint(name, true), onSelect);
    }
    // Without a height graph_ stays null, so callers of Graph() have to test it.
    if (site_.graphHeight > 0) {
        ui::Image& graph = form.Add<ui::Image>(box_->Handle(), graphBox.left, graphBox.top,
                                               graphBox.width, graphBox.height);
        graph.SetAnchorRight(true);
        const GraphPalette& colours = ui::CurrentTheme().Graph;
        graph.SetColours(PanelGraphColours(colours));
        graph.Resize(ui::ColorRefOf(colours.Background));
        graph_ = &graph;
    }
}

ui::Label& AdapterPanel::AddLine(int left, const std::string& caption) {
    ui::Label::Options o;
    o.showAccelChar = false; // addresses and rates, not access keys
    // Plain: controls take the form's font, not the bold caption's. The row layout places it.
    return site_.form.Add<ui::Label>(box_->Handle(), caption, left, 0, o);
}

// The button is a child of the scroll box, not of the group box, so the box's top is added to the
// label's: 104 and 20 give 122 after the 2 taken off. For the same reason Renew moves it and Free
// frees it separately.
ui::RadioButton& AdapterPanel::AddSelector(const ui::Label& beside, int tag,
                                           const std::string& hint,
                                           std::function<void(ui::RadioButton&)>& onSelect) {
    ui::Form& form = site_.form;
    const LayoutMetrics& m = site_.metrics;
    const int height = form.Scaled(kSelectorHeight);
    ui::RadioButton& r = form.Add<ui::RadioButton>(
        site_.scrollBox, "<<<",
        beside.Left() + beside.Width() + m.RadioButtonGap + site_.growth.Of(PanelColumn::Rates),
        box_->Top() + beside.Top() - 2, height + m.RadioButtonExtra, height, true);
    r.SetFont(ui::SansSerifBold(form.Dpi()));
    r.SetTabStop(false);
    r.SetHint(hint);
    r.SetTag(tag);
    // Above the panel it overlaps, so that it is drawn and clicked.
    SetWindowPos(r.Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Copies the handler, because onSelect refers to the constructor's parameter, which is gone
    // before the first click.
    r.OnClick = [onSelect, &r] { onSelect(r); };
    return r;
}

uint64_t AdapterPanel::LinesOf(const PanelFacts& facts) {
    uint64_t bits = 0;
    const auto lines = PanelLines();
    for (size_t i = 0; i < lines.size() && i < 64; ++i)
        if (lines[i].present(facts))
            bits |= uint64_t{1} << i;
    return bits;
}

bool AdapterPanel::Fits(const PanelSite& site, const PanelSource& source) const {
    const PanelFacts facts{source.adapter, source.row, site.detailed, source.counters64,
                           source.measured};
    // The box test comes first, so a freed panel answers no. The caption is compared trimmed, as
    // the constructor stored it. The row index is left out, since Renew can change the tags.
    return box_ && site_.SameAs(site) && source.adapter.Index == ifIndex_ &&
           LinesOf(facts) == lines_ && box_->Text() == Trimmed(source.adapter.Description);
}

void AdapterPanel::Renew(const PanelSource& source, int position, int top) {
    position_ = position;
    // A row that left before this one moves it up the table.
    if (source.rowIndex != rowIndex_) {
        // With the offset at 100, a move from row 3 to row 2 turns the tags 3 and 103 into 2 and
        // 102. A changed encodable_ reaches the buttons at the next EnableSelectors.
        rowIndex_ = source.rowIndex;
        encodable_ = rowIndex_ < kSentSelectorOffset;
        rx_->SetTag(rowIndex_);
        tx_->SetTag(rowIndex_ + kSentSelectorOffset);
    }
    // Where a new build would put it; its selectors stand beside it.
    const int dy = site_.metrics.VertMargin / 2 + top - box_->Top();
    // With VertMargin 8, a new top of 200 and the box at 104, dy is 100. Labels, graph and hide
    // button are children of the box and move with it.
    if (dy != 0) {
        box_->SetTop(box_->Top() + dy);
        rx_->SetTop(rx_->Top() + dy);
        tx_->SetTop(tx_->Top() + dy);
    }
    const PanelFacts facts{source.adapter, source.row, site_.detailed, source.counters64,
                           source.measured};
    // Cleared when the row is gone, or Guid() would go on naming the old interface.
    guid_ = source.row ? source.row->InterfaceGuid : std::array<uint8_t, 16>{};
    const auto lines = PanelLines();
    for (size_t i = 0; i < lines.size(); ++i) {
        ui::Label* label = labels_[i];
        if (!label)
            continue;
        const LineDescription& line = lines[i];
        if (line.text) {
            const std::string& text = source.texts.*line.text;
            if (label->Text() != text)
                label->SetText(text);
        }
        if (line.hint) {
            const char* hint = line.hint(facts);
            if (label->Hint() != hint)
                label->SetHint(hint);
        }
    }
}

void AdapterPanel::Refresh(const LineSources& sources) {
    const auto lines = PanelLines();
    for (size_t i = 0; i < lines.size(); ++i) {
        const LineDescription& line = lines[i];
        ui::Label* label = labels_[i];
        if (!label || !line.refresh)
            continue;
        // The returned pointers may lead into text_ and hint_, which the next line reuses, so both
        // are written out before the loop goes on. A null pointer leaves that part of the label
        // alone.
        const LineUpdate now = line.refresh(line, sources, text_, hint_);
        if (now.text)
            WriteLabel(*label, *now.text);
        if (now.hint && label->Hint() != *now.hint)
            label->SetHint(*now.hint);
    }
}

void AdapterPanel::SetSelectors(SelectorChoice choice, bool graphOn) {
    // A kept panel's selectors may carry the last build's choice.
    if (rx_->Checked() != choice.received)
        rx_->SetChecked(choice.received);
    if (tx_->Checked() != choice.sent)
        tx_->SetChecked(choice.sent);
    EnableSelectors(graphOn);
}

void AdapterPanel::EnableSelectors(bool graphOn) {
    // Greying leaves the check mark as it is, so the choice is still there when the graph comes
    // back on.
    rx_->SetEnabled(graphOn && encodable_);
    tx_->SetEnabled(graphOn && encodable_);
}

int AdapterPanel::Bottom() const {
    // The next panel given this as its top adds half a vertical margin itself, which makes the gap
    // between the two.
    return box_->Top() + box_->Height();
}

void AdapterPanel::Free() {
    // The selectors live beside the box in the scroll box; the hide button's
    // window goes with the box.
    ui::Form& form = site_.form;
    if (tx_)
        form.Free(*tx_);
    if (rx_)
        form.Free(*rx_);
    if (box_)
        form.Free(*box_);
    // With these null, a second Free finds nothing to free and Fits answers no.
    tx_ = rx_ = nullptr;
    box_ = nullptr;
    hide_.reset();
}

} // namespace pg::app
