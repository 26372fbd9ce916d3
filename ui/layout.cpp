/*
 * Turns a form's windows into leaves of a layout tree, each made of two callbacks: one gives the
 * window's size, the other places it in the box it is handed. FormLayout's leaves bring measured
 * pixels back to design lengths with Designed and scale them up again when placing. Arrange and
 * Apply run all measuring before any placing. The callbacks keep this object and references to the
 * labels and controls, so these must outlive the tree.
 */
#include "ui/layout.h"

#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/form.h"
#include "ui/handle.h"

#include <algorithm>
#include <string>

namespace pg::ui {
namespace {
// A check box's square and the gap before its text at 96 pixels per inch.
constexpr int kCheckSquare = 17;

std::string TextOf(HWND window) {
    const int n = GetWindowTextLengthA(window);
    std::string text(static_cast<std::size_t>(std::max(n, 0)) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowTextA(window, text.data(), n + 1)));
    return text;
}

HFONT FontOf(HWND window) {
    return reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0));
}
} // namespace

int FormLayout::Designed(int pixels) const {
    const int dpi = form_.Dpi();
    // Rounds up: at 144 pixels per inch 100 pixels become 67, which scale back to at least 100,
    // where 66 would give 99 and cut the text.
    return (pixels * kDesignDpi + dpi - 1) / dpi;
}

layout::Size FormLayout::TextSize(HFONT font, const char* text) const {
    HDC dc = form_.MeasureDc();
    if (!dc)
        return {};
    SelectGuard select(dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
    RECT r{};
    // An empty text is measured as a space, so that it still has a line's height.
    DrawTextA(dc, *text ? text : " ", -1, &r, DT_CALCRECT | DT_SINGLELINE);
    return {Designed(r.right), Designed(r.bottom)};
}

layout::Size FormLayout::TextSize(HWND window) const {
    return TextSize(FontOf(window), TextOf(window).c_str());
}

void FormLayout::Place(HWND window, const layout::Box& box) const {
    SetWindowPos(window, nullptr, form_.Scaled(box.left), form_.Scaled(box.top),
                 form_.Scaled(box.width), form_.Scaled(box.height), SWP_NOZORDER | SWP_NOACTIVATE);
}

std::unique_ptr<layout::Leaf> FormLayout::Text(Label& label) const {
    return std::make_unique<layout::Leaf>(
        [this, &label] {
            // Measuring already resizes the label, so its pixel size is the exact one; placing
            // keeps that and takes only the corner from the box, whose size was rounded up.
            label.AdjustSize();
            return layout::Size{Designed(label.Width()), Designed(label.Height())};
        },
        [this, &label](const layout::Box& box) {
            label.SetBounds(form_.Scaled(box.left), form_.Scaled(box.top), label.Width(),
                            label.Height());
        });
}

layout::Size FormLayout::Growth(HWND window, const char* text) const {
    const HFONT font = FontOf(window);
    const HFONT design = Tahoma8(form_.Dpi());
    if (font == design)
        return {};
    const std::string own = text ? std::string(text) : TextOf(window);
    const layout::Size now = TextSize(font, own.c_str()), then = TextSize(design, own.c_str());
    // Width and height are clamped apart: 75 wide against 60 in the design font gives 15 more, 50
    // against 60 gives none.
    return {std::max(now.width - then.width, 0), std::max(now.height - then.height, 0)};
}

std::unique_ptr<layout::Leaf> FormLayout::Text(Label& label, layout::Size designed) const {
    return std::make_unique<layout::Leaf>(
        [this, &label, designed] {
            const layout::Size more = Growth(label.Handle());
            return layout::Size{designed.width + more.width, designed.height + more.height};
        },
        [this, &label](const layout::Box& box) {
            Place(label.Handle(), box);
            label.AdjustSize();
        });
}

std::unique_ptr<layout::Leaf> FormLayout::Paragraph(Label& label, layout::Size designed) const {
    return std::make_unique<layout::Leaf>(
        [this, &label, designed] {
            HDC dc = form_.MeasureDc();
            if (!dc)
                return designed;
            SelectGuard select(dc, label.Font() ? label.Font() : GetStockObject(DEFAULT_GUI_FONT));
            // The label's own style decides whether an & is measured as a character or as a prefix
            // mark, as it is when drawn.
            const bool plain = GetWindowLongA(label.Handle(), GWL_STYLE) & SS_NOPREFIX;
            const std::string text = label.Text();
            // The wrap width is in pixels, as the label will be placed. Only the height is read
            // back, so a word too long for the line does not widen the label.
            RECT r{0, 0, form_.Scaled(designed.width), 0};
            DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r,
                      DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | (plain ? DT_NOPREFIX : 0));
            return layout::Size{designed.width, std::max(designed.height, Designed(r.bottom))};
        },
        [this, &label](const layout::Box& box) { Place(label.Handle(), box); });
}

std::unique_ptr<layout::Leaf> FormLayout::Grown(HWND window, layout::Size designed,
                                                HWND textOf) const {
    return std::make_unique<layout::Leaf>(
        [this, window, designed, textOf] {
            const layout::Size more = Growth(textOf ? textOf : window);
            return layout::Size{designed.width + more.width, designed.height + more.height};
        },
        [this, window](const layout::Box& box) { Place(window, box); });
}

std::unique_ptr<layout::Leaf> FormLayout::Check(Control& c, layout::Size designed) const {
    return std::make_unique<layout::Leaf>(
        [this, &c, designed] {
            const layout::Size more = Growth(c.Handle());
            layout::Size need{designed.width + more.width, designed.height + more.height};
            // Outside the design font the square and text set a lower limit: a text 80 by 14 needs
            // at least 98 by 16, whatever the grown design gives.
            if (FontOf(c.Handle()) != Tahoma8(form_.Dpi())) {
                const layout::Size text = TextSize(c.Handle());
                need.width = std::max(need.width, text.width + kCheckSquare + 1);
                need.height = std::max(need.height, text.height + 2);
            }
            return need;
        },
        [this, &c](const layout::Box& box) { Place(c.Handle(), box); });
}

std::unique_ptr<layout::Leaf> FormLayout::EditBox(HWND edit, layout::Size designed,
                                                  int chars) const {
    return std::make_unique<layout::Leaf>(
        [this, edit, designed, chars] {
            // One digit's growth stands for each of them: a 0 that goes from 6 to 8 wide adds 10
            // for 5 `chars`. The height grows by one line, whatever the count.
            const layout::Size more = Growth(edit, "0");
            return layout::Size{designed.width + more.width * chars, designed.height + more.height};
        },
        [this, edit](const layout::Box& box) { Place(edit, box); });
}

std::unique_ptr<layout::Leaf> FormLayout::DropDown(Control& c, int width, int listHeight) const {
    return std::make_unique<layout::Leaf>(
        [this, &c, width] {
            // Its items are texts of any length: as much wider as a digit is.
            const layout::Size digit = TextSize(Tahoma8(form_.Dpi()), "0");
            // With a digit grown from 6 to 8, a width of 120 gets 2 * 120 / 6 = 40 more. A digit
            // of no width, as when there is no DC to measure with, must not become the divisor.
            const int more = digit.width ? Growth(c.Handle(), "0").width * width / digit.width : 0;
            return layout::Size{width + more, Designed(c.Height())};
        },
        [this, &c, listHeight](const layout::Box& box) {
            // A combo box's window height includes its open list, so the box's height, which is
            // that of the closed control, serves the rows around it and not this call.
            Place(c.Handle(), {box.left, box.top, box.width, listHeight});
        });
}

std::unique_ptr<layout::Leaf> FormLayout::Fixed(HWND window, layout::Size size) const {
    return std::make_unique<layout::Leaf>(
        [size] { return size; }, [this, window](const layout::Box& box) { Place(window, box); });
}

std::unique_ptr<layout::Frame> FormLayout::Holder(HWND window,
                                                  std::unique_ptr<layout::Element> inner) const {
    return std::make_unique<layout::Frame>(
        std::move(inner), [this, window](const layout::Box& box) { Place(window, box); });
}

SIZE FormLayout::Measured(layout::Element& root) const {
    const layout::Size s = root.Measure();
    return {form_.Scaled(s.width), form_.Scaled(s.height)};
}

layout::Size FormLayout::Arrange(layout::Element& root) const {
    const layout::Size s = root.Measure();
    root.Arrange({0, 0, s.width, s.height});
    return s;
}

void FormLayout::Apply(layout::Element& root) const {
    const layout::Size s = root.Measure();
    root.Arrange({0, 0, s.width, s.height});
    form_.SetClientSize(form_.Scaled(s.width), form_.Scaled(s.height));
}

std::unique_ptr<layout::Leaf> TextInPixels(Label& label) {
    return std::make_unique<layout::Leaf>(
        [&label] {
            // The label's present size is taken as it is, without AdjustSize, so it has to be
            // sized to its text before this runs.
            return layout::Size{label.Width(), label.Height()};
        },
        [&label](const layout::Box& box) {
            label.SetBounds(box.left, box.top, label.Width(), label.Height());
        });
}

} // namespace pg::ui
