#pragma once
// One adapter's panel in the main window's scroll box: a group box with its
// hide button, the lines the descriptions give it, its graph, and the two
// icon-graph selectors beside its rates. The windows belong to the form; the
// panel makes them and frees them.
#include "controls/xp_system_button.h"
#include "core/common/layout_metrics.h"
#include "core/graph/tray_graph.h"
#include "core/layout/panel_columns.h"
#include "core/text/panel_lines.h"
#include "core/text/statistics_texts.h"
#include "ui/controls.h"
#include "ui/form.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pg::app {

// Where and how the panels of a build are made.
struct PanelSite {
    ui::Form& form;
    HWND scrollBox = nullptr;
    LayoutMetrics metrics{};
    int clientWidth = 0; // the form's, at which the columns are placed
    bool detailed = false;
    int graphHeight = 0;   // scaled; 0: no graph
    ColumnGrowth growth{}; // of the texts in the panels' font

    bool SameAs(const PanelSite& o) const {
        return &form == &o.form && scrollBox == o.scrollBox && metrics == o.metrics &&
               clientWidth == o.clientWidth && detailed == o.detailed &&
               graphHeight == o.graphHeight && growth == o.growth;
    }
};

// What one panel shows.
struct PanelSource {
    const AdapterInfo& adapter;
    const IfRow* row; // null: no row in the interface table
    int rowIndex;     // -1 without a row
    bool counters64;
    const AdapterLineTexts& texts;
    bool measured = false; // it has a connection quality target
};

class AdapterPanel {
  public:
    // Builds the windows below `top` of the scroll box; `onHide` runs with
    // the panel's place in the adapter list on a click of the hide button,
    // `onSelect` on a click of a selector.
    AdapterPanel(const PanelSite& site, const PanelSource& source, int position, int top,
                 std::function<void(int position)> onHide,
                 std::function<void(ui::RadioButton&)> onSelect);
    AdapterPanel(const AdapterPanel&) = delete;
    AdapterPanel& operator=(const AdapterPanel&) = delete;

    // A build of `source` at `site` would make the same windows, wherever
    // it places them and whichever row it reads: the same adapter with the
    // same lines at the same lengths.
    bool Fits(const PanelSite& site, const PanelSource& source) const;
    // A rebuild keeps the panel: it moves below `top`, as the `position`-th
    // adapter of the list, its selectors take the tags of the row of
    // `source` and its lines the texts and hints; the statistics wait for
    // the refresh.
    void Renew(const PanelSource& source, int position, int top);

    // Each line that follows `sources` takes its text and hint from them
    // (written only where they changed); the others are left as they are.
    void Refresh(const LineSources& sources);

    // Sets the selector `choice` names, clears the other; both follow the icon graph, except
    // those of rows at 100 or more, which have no tag of their own.
    void SetSelectors(SelectorChoice choice, bool graphOn);
    void EnableSelectors(bool graphOn);
    // The windows go; the panel is of no use afterwards.
    void Free();

    uint32_t IfIndex() const { return ifIndex_; }
    // The adapter came back under another index.
    void FollowIndex(uint32_t ifIndex) { ifIndex_ = ifIndex; }
    const std::array<uint8_t, 16>& Guid() const { return guid_; }
    int Bottom() const;
    ui::GroupBox& Box() const { return *box_; }
    ui::Image* Graph() const { return graph_; }
    controls::TXPSystemButton& HideButton() const { return *hide_; }

  private:
    // Bit i: the panel has line i of PanelLines().
    static uint64_t LinesOf(const PanelFacts& facts);

    ui::Label& AddLine(int left, const std::string& caption);
    ui::RadioButton& AddSelector(const ui::Label& beside, int tag, const std::string& hint,
                                 std::function<void(ui::RadioButton&)>& onSelect);

    const PanelSite site_;
    std::function<void(int)> onHide_;
    int position_;
    int rowIndex_;
    uint64_t lines_; // LinesOf at the build
    uint32_t ifIndex_ = 0;
    std::array<uint8_t, 16> guid_{}; // the row's interface GUID; all zero: none known
    bool encodable_ = false;         // its row has a selector tag of its own
    ui::GroupBox* box_ = nullptr;
    std::unique_ptr<controls::TXPSystemButton> hide_;
    ui::Image* graph_ = nullptr;
    std::vector<ui::Label*> labels_; // by line of PanelLines(); null where absent
    std::string text_, hint_;        // the refresh's, reused
    ui::RadioButton* rx_ = nullptr;
    ui::RadioButton* tx_ = nullptr;
};

} // namespace pg::app
