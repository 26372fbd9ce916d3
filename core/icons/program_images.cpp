/*
 * Draws the program's pictures from shapes on the 16-unit grid, so one set of coordinates serves
 * every pixel size. DrawImage() starts with a transparent picture and passes it to the one helper
 * chosen by the id; the notification and application icons have functions of their own. Within
 * each drawing later shapes cover earlier ones, so backgrounds come first and reordering calls
 * changes the picture.
 */
#include "core/icons/program_images.h"

#include "core/common/rounding.h"

#include <cmath>

namespace pg {
namespace {

constexpr Argb kBlack = Rgb(0, 0, 0);
constexpr Argb kWhite = Rgb(255, 255, 255);
constexpr Argb kGrey = Rgb(128, 128, 128);
constexpr Argb kDark = Rgb(64, 64, 64);
constexpr Argb kGreen = Rgb(0, 200, 0);
constexpr Argb kLime = Rgb(0, 255, 0);
constexpr Argb kRed = Rgb(230, 0, 0);
constexpr Argb kBlue = Rgb(30, 90, 200);
constexpr Argb kBrown = Rgb(150, 90, 40);
constexpr Argb kAmber = Rgb(240, 170, 0);

void Screen(Pixmap& p) { // black graph face with a dotted grid line
    p.Rect(1, 2, 15, 14, kBlack);
    p.Frame(1, 2, 15, 14, 1, kGrey);
    // One-unit dashes start at 2, 4, ... 12, which keeps them inside the frame.
    for (int u = 2; u < 14; u += 2)
        p.Rect(u, 7.5, u + 1, 8.5, kDark);
}

void DrawExit(Pixmap& p) {
    p.Rect(2, 1, 10, 15, kBrown); // door
    p.Rect(3, 2, 9, 15, Rgb(200, 140, 80));
    p.Rect(7, 8, 8, 9, kBlack); // knob
    p.Rect(9, 7, 13, 9, kRed);  // arrow shaft
    p.Polygon({{12, 4.5}, {15.5, 8}, {12, 11.5}}, kRed);
}

void DrawShowWindow(Pixmap& p) {
    p.Rect(1, 2, 15, 14, kBlue);
    p.Rect(2, 5, 14, 13, kWhite);
    p.Rect(11, 3, 13, 4, kWhite); // title-bar button
}

void DrawRefresh(Pixmap& p) {
    // The ring runs counter-clockwise from 40 to 320 degrees, leaving a gap around east; the
    // arrowhead covers its upper end.
    p.Arc(8, 8, 3.5, 6, 40, 320, kGreen);
    p.Polygon({{9.5, 1}, {15, 4.5}, {9.5, 8}}, kGreen);
}

void DrawDetails(Pixmap& p) {
    p.Rect(2, 1, 14, 15, kGrey);
    p.Rect(3, 2, 13, 14, kWhite);
    p.Rect(3, 2, 13, 4, kBlue);
    // Text lines at 6, 8, 10 and 12; the last stops at 9 instead of 12, like the end of a
    // paragraph.
    for (int v = 6; v < 14; v += 2)
        p.Rect(4, v, v == 12 ? 9 : 12, v + 1, kDark);
}

void DrawSpeed(Pixmap& p) {
    // Equal angles ask for a full ring, and an inner radius of 0 makes it a disc. The face must
    // precede the rim, the coloured arcs and the needle, since it would cover them all.
    p.Arc(8, 9, 0, 7, 0, 0, kWhite);
    p.Arc(8, 9, 5.5, 7, 0, 0, kDark);
    p.Arc(8, 9, 4, 5.5, 0, 60, kRed); // fast end of the dial
    p.Arc(8, 9, 4, 5.5, 120, 180, kGreen);
    p.Line(8, 9, 12, 5, 1.6, kBlack); // needle
    p.Arc(8, 9, 0, 1.5, 0, 0, kBlack);
}

void DrawTrayGraph(Pixmap& p) {
    p.Rect(0, 9, 16, 16, kGrey); // taskbar
    p.Rect(8, 2, 15, 15, kBlack);
    const double bars[] = {3, 6, 4, 8, 5, 10, 7};
    // The factor 1.2 fits the bars to the black box: the tallest, 10, rises 12 units from 15 to 3,
    // and the box begins at 2.
    for (int i = 0; i < 7; ++i)
        p.Rect(8 + i, 15 - bars[i] * 1.2, 9 + i, 15, kLime);
    p.Rect(1, 11, 6, 14, kBlue);
}

void DrawHistory(Pixmap& p) {
    Screen(p);
    p.Line(2, 11, 5, 7, 1.2, kLime);
    p.Line(5, 7, 8, 10, 1.2, kLime);
    p.Line(8, 10, 11, 4, 1.2, kLime);
    p.Line(11, 4, 14, 6, 1.2, kLime);
    p.Line(2, 13, 6, 11, 1.2, kRed);
    p.Line(6, 11, 10, 12, 1.2, kRed);
    p.Line(10, 12, 14, 9, 1.2, kRed);
}

void DrawClear(Pixmap& p) {
    Screen(p);
    p.Line(4, 5, 12, 13, 2, kRed);
    p.Line(12, 5, 4, 13, 2, kRed);
}

void DrawOptions(Pixmap& p) {
    // A gear: teeth are the ring between r 5 and 7 where the angle falls on a tooth.
    p.Fill(
        [](double u, double v) {
            double du = u - 8, dv = v - 8;
            double r2 = du * du + dv * dv;
            if (r2 > 49)
                return false;
            if (r2 <= 25)
                return true;
            // eight teeth: |sin(4a)| small near the tooth centres
            double a = std::atan2(dv, du);
            // The cosine peaks eight times per turn, at multiples of 45 degrees. Above 0.1 it
            // spans about 10.5 degrees either side, so a tooth is roughly 21 degrees wide; a
            // higher threshold makes the teeth narrower.
            return std::cos(8 * a) > 0.1;
        },
        kGrey);
    p.Arc(8, 8, 0, 2.2, 0, 0, kWhite);
    p.Arc(8, 8, 2.2, 3.2, 0, 0, kDark);
}

void DrawUsage(Pixmap& p) { // a calendar page with a day's bars
    p.Rect(1, 2, 15, 15, kGrey);
    p.Rect(2, 5, 14, 14, kWhite);
    p.Rect(2, 3, 14, 5, kRed);
    const double bars[] = {4, 7, 5, 8};
    for (int i = 0; i < 4; ++i) {
        // The lower third of each bar is green and the rest red: a height of 7 runs red from 6 to
        // about 10.67, then green to 13. A height above 8 would leave the white page.
        p.Rect(3.5 + 2.5 * i, 13 - bars[i], 5 + 2.5 * i, 13 - bars[i] / 3, kRed);
        p.Rect(3.5 + 2.5 * i, 13 - bars[i] / 3, 5 + 2.5 * i, 13, kGreen);
    }
}

} // namespace

int ImageSizeForDpi(int dpi) {
    // Gives 16 at 96 dpi, 20 at 120 and 24 at 144.
    return RoundToI32(16.0 * dpi / 96.0);
}

Pixmap DrawImage(ImageId id, int size) {
    Pixmap p(size);
    // An id without a case leaves the picture fully transparent.
    switch (id) {
    case ImageId::Exit:
        DrawExit(p);
        break;
    case ImageId::ShowWindow:
        DrawShowWindow(p);
        break;
    case ImageId::RefreshList:
        DrawRefresh(p);
        break;
    case ImageId::AdapterDetails:
        DrawDetails(p);
        break;
    case ImageId::UpdateSpeed:
        DrawSpeed(p);
        break;
    case ImageId::TrayGraph:
        DrawTrayGraph(p);
        break;
    case ImageId::HistoryGraphs:
        DrawHistory(p);
        break;
    case ImageId::ClearHistory:
        DrawClear(p);
        break;
    case ImageId::Options:
        DrawOptions(p);
        break;
    case ImageId::Usage:
        DrawUsage(p);
        break;
    }
    return p;
}

Pixmap DrawNotifyIcon(int size) {
    Pixmap p(size);
    // Covers the whole grid, so no pixel of this icon stays transparent.
    p.Rect(0, 0, 16, 16, kBlack);
    for (int u = 0; u < 16; u += 2) {
        p.Rect(u, 7, u + 1, 8, kDark);
        p.Rect(u, 3, u + 1, 4, kDark);
        p.Rect(u, 11, u + 1, 12, kDark);
    }
    const int in[] = {4, 6, 5, 9, 7, 12, 10, 8};
    for (int i = 0; i < 8; ++i) {
        p.Rect(i * 2, 16 - in[i], i * 2 + 1, 16, kLime);
        // Dividing by 2.0 keeps half units: a green bar of 5 gets a red neighbour of 2.5, which
        // integer division would cut to 2.
        p.Rect(i * 2 + 1, 16 - in[i] / 2.0, i * 2 + 2, 16, kRed);
    }
    return p;
}

Pixmap DrawAppIcon(int size) {
    Pixmap p(size);
    // The half-unit margin stays transparent: at size 32 it is one pixel on each side.
    p.Rect(0.5, 0.5, 15.5, 15.5, kGrey);
    p.Rect(1.5, 1.5, 14.5, 14.5, kBlack);
    p.Rect(1.5, 7.5, 14.5, 8.1, kDark);
    p.Line(2.5, 11, 5, 6, 1.3, kLime);
    p.Line(5, 6, 7.5, 9, 1.3, kLime);
    p.Line(7.5, 9, 10, 3.5, 1.3, kLime);
    p.Line(10, 3.5, 13.5, 6.5, 1.3, kLime);
    p.Line(2.5, 13, 7, 11, 1.3, kRed);
    p.Line(7, 11, 13.5, 12, 1.3, kRed);
    p.Arc(12.5, 12.5, 0, 1.6, 0, 0, kAmber); // the gauge's pulse dot
    return p;
}

} // namespace pg
