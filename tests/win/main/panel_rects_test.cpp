// Every window of an adapter panel where it stood when the panels were placed
// by hand, in both views, with and without an interface row, measured or
// not, at the session's resolution (tests/win/main/real_dpi.sh runs it at 96,
// 120 and 144 pixels per inch): the group box in the scroll box, each line,
// the hide button and the graph in the box, the selectors in the scroll box.
#include "main_fixture.h"
#include "scripted_echo.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace pg::maintest {
namespace {

// Gives the resolution to look up in the table. atoi gives 0 for text that is no number, so an
// unset variable and an unreadable one look the same to the test, which skips on 0.
int RealPpi() {
    const char* env = std::getenv("PG_REAL_PPI");
    // getenv gives null for an unset variable, and atoi must not be called with null.
    return env ? std::atoi(env) : 0;
}

// Adds a scripted echo to the window, so that the latency line reads the same on every run.
class PanelRectsTest : public MainWindowTest {
  protected:
    // The deps come by value, so these changes reach only the window made here. It gets a bare
    // pointer to the fixture's echo and does not own it.
    std::unique_ptr<TfMain_Pulsegauge> MakeForm(MainWindowDeps deps) override {
        deps.echo = &echo;
        // Set for every case, the unmeasured ones too; what differs between cases is the stored
        // "Measure latency" value.
        deps.quality = true;
        return std::make_unique<TfMain_Pulsegauge>(deps);
    }
    // A member of the derived class is destroyed before the base's form, so a window that still
    // uses the echo has to be gone by the end of TearDown.
    pg::testing::ScriptedEcho echo;
};

// One window as a line of text: class, quoted caption, left and top, then width and height. A
// label at left 10, top 20, right 108, bottom 33 ends in "10,20 98x13". The caller chooses whose
// coordinates the rectangle is in.
std::string Line(HWND w, const RECT& r) {
    return ClassOf(w) + " \"" + WindowText(w) + "\" " + std::to_string(r.left) + "," +
           std::to_string(r.top) + " " + std::to_string(r.right - r.left) + "x" +
           std::to_string(r.bottom - r.top) + "\n";
}

// One panel to build: the view, whether the adapter has an interface row, and whether latency is
// measured. The name only marks the case in a failure message.
struct RectsCase {
    const char* name;
    bool detailed, withRow, measured;
};

// The order counts: case i is compared with rects[i] of the resolution in use. The array's size
// also sets the length of rects, so a new case needs a new text at every resolution; one left out
// would be a null pointer, which a std::string cannot be compared with.
constexpr RectsCase kCases[] = {
    {"DetailedWithRowMeasured", true, true, true},
    {"DetailedWithoutRow", true, false, false},
    {"SimpleWithRowMeasured", false, true, true},
    {"SimpleWithoutRow", false, false, false},
};

// The rectangles of one resolution, found by ppi. They are not plain multiples of those at 96: the
// detailed graph is 862 wide there and 1080 at 120, where 862 * 1.25 would be 1077.5, and text
// widths follow the font. Figures for another resolution have to be taken from a real window.
struct Expected {
    int ppi;
    // One text per case: the group box, its children in z order, then the selectors. Neighbouring
    // literals join into one text, so a comma after a line in the middle would start the next case
    // there.
    const char* rects[std::size(kCases)];
};

// Taken from the build that placed each line below the one above it by hand.
constexpr Expected kExpected[] = {
    {96,
     {
         "Button \"Panel\" 5,5 882x207\n"
         "PgXPSystemButton \"r\" 859,12 18x18\n"
         "Static \"Current IP: 10.0.1.2\" 10,20 98x13\n"
         "Static \"Subnet mask: 255.255.255.0\" 10,38 142x13\n"
         "Static \"Default gateway: 10.0.1.1\" 10,56 132x13\n"
         "Static \"DHCP server: \" 10,74 69x13\n"
         "Static \"Status: Connected\" 183,20 97x13\n"
         "Static \"Adapter speed: 100 Mb/s (12.50 MB/s)\" 183,38 194x13\n"
         "Static \"Type: Ethernet\" 183,56 77x13\n"
         "Static \"MAC address: 00:11:22:AA:BB:01\" 183,74 165x13\n"
         "Static \"Total data received: 976.56 KB\" 679,20 160x13\n"
         "Static \"Total data sent: 488.28 KB\" 679,38 137x13\n"
         "Static \"Data received last second: 0 B\" 406,20 159x13\n"
         "Static \"Data sent last second: 0 B\" 406,38 136x13\n"
         "Static \"Avg. input transfer: 0 B\" 406,56 119x13\n"
         "Static \"Avg. output transfer: 0 B\" 406,74 126x13\n"
         "Static \"Latency: 1 ms, loss 0 %\" 679,56 120x13\n"
         "PgImage \"\" 10,97 862x100\n"
         "Button \"<<<\" 599,23 40x17\n"
         "Button \"<<<\" 599,41 40x17\n",

         "Button \"Panel\" 5,5 882x243\n"
         "PgXPSystemButton \"r\" 859,12 18x18\n"
         "Static \"Current IP: 10.0.1.2\" 10,20 98x13\n"
         "Static \"Subnet mask: 255.255.255.0\" 10,38 142x13\n"
         "Static \"Default gateway: 10.0.1.1\" 10,56 132x13\n"
         "Static \"DHCP server: \" 10,74 69x13\n"
         "Static \"Type: Ethernet\" 183,92 77x13\n"
         "Static \"MAC address: 00:11:22:AA:BB:01\" 183,110 165x13\n"
         "Static \"\" 679,20 3x13\n"
         "Static \"\" 679,38 3x13\n"
         "Static \"\" 406,20 3x13\n"
         "Static \"\" 406,38 3x13\n"
         "Static \"\" 406,56 3x13\n"
         "Static \"\" 406,74 3x13\n"
         "PgImage \"\" 10,133 862x100\n"
         "Button \"<<<\" 599,23 40x17\n"
         "Button \"<<<\" 599,41 40x17\n",

         "Button \"Panel\" 5,5 432x139\n"
         "PgXPSystemButton \"r\" 409,12 18x18\n"
         "Static \"Current IP: 10.0.1.2\" 10,20 98x13\n"
         "Static \"Status: Connected\" 10,38 97x13\n"
         "Static \"Data received last second: 0 B\" 166,20 159x13\n"
         "Static \"Data sent last second: 0 B\" 166,38 136x13\n"
         "Static \"Latency: 1 ms, loss 0 %\" 166,56 120x13\n"
         "PgImage \"\" 10,79 412x50\n"
         "Button \"<<<\" 359,23 40x17\n"
         "Button \"<<<\" 359,41 40x17\n",

         "Button \"Panel\" 5,5 432x121\n"
         "PgXPSystemButton \"r\" 409,12 18x18\n"
         "Static \"Current IP: 10.0.1.2\" 10,20 98x13\n"
         "Static \"\" 166,20 3x13\n"
         "Static \"\" 166,38 3x13\n"
         "PgImage \"\" 10,61 412x50\n"
         "Button \"<<<\" 359,23 40x17\n"
         "Button \"<<<\" 359,41 40x17\n",
     }},
    {120,
     {
         "Button \"Panel\" 6,6 1104x255\n"
         "PgXPSystemButton \"r\" 1076,14 22x22\n"
         "Static \"Current IP: 10.0.1.2\" 12,24 114x16\n"
         "Static \"Subnet mask: 255.255.255.0\" 12,46 165x16\n"
         "Static \"Default gateway: 10.0.1.1\" 12,68 149x16\n"
         "Static \"DHCP server: \" 12,90 86x16\n"
         "Static \"Status: Connected\" 229,24 111x16\n"
         "Static \"Adapter speed: 100 Mb/s (12.50 MB/s)\" 229,46 234x16\n"
         "Static \"Type: Ethernet\" 229,68 89x16\n"
         "Static \"MAC address: 00:11:22:AA:BB:01\" 229,90 202x16\n"
         "Static \"Total data received: 976.56 KB\" 849,24 183x16\n"
         "Static \"Total data sent: 488.28 KB\" 849,46 156x16\n"
         "Static \"Data received last second: 0 B\" 508,24 186x16\n"
         "Static \"Data sent last second: 0 B\" 508,46 159x16\n"
         "Static \"Avg. input transfer: 0 B\" 508,68 137x16\n"
         "Static \"Avg. output transfer: 0 B\" 508,90 146x16\n"
         "Static \"Latency: 1 ms, loss 0 %\" 849,68 144x16\n"
         "PgImage \"\" 12,118 1080x125\n"
         "Button \"<<<\" 750,28 50x21\n"
         "Button \"<<<\" 750,50 50x21\n",

         "Button \"Panel\" 6,6 1104x299\n"
         "PgXPSystemButton \"r\" 1076,14 22x22\n"
         "Static \"Current IP: 10.0.1.2\" 12,24 114x16\n"
         "Static \"Subnet mask: 255.255.255.0\" 12,46 165x16\n"
         "Static \"Default gateway: 10.0.1.1\" 12,68 149x16\n"
         "Static \"DHCP server: \" 12,90 86x16\n"
         "Static \"Type: Ethernet\" 229,112 89x16\n"
         "Static \"MAC address: 00:11:22:AA:BB:01\" 229,134 202x16\n"
         "Static \"\" 849,24 4x16\n"
         "Static \"\" 849,46 4x16\n"
         "Static \"\" 508,24 4x16\n"
         "Static \"\" 508,46 4x16\n"
         "Static \"\" 508,68 4x16\n"
         "Static \"\" 508,90 4x16\n"
         "PgImage \"\" 12,162 1080x125\n"
         "Button \"<<<\" 750,28 50x21\n"
         "Button \"<<<\" 750,50 50x21\n",

         "Button \"Panel\" 6,6 542x170\n"
         "PgXPSystemButton \"r\" 514,14 22x22\n"
         "Static \"Current IP: 10.0.1.2\" 12,24 114x16\n"
         "Static \"Status: Connected\" 12,46 111x16\n"
         "Static \"Data received last second: 0 B\" 212,24 186x16\n"
         "Static \"Data sent last second: 0 B\" 212,46 159x16\n"
         "Static \"Latency: 1 ms, loss 0 %\" 212,68 144x16\n"
         "PgImage \"\" 12,96 518x62\n"
         "Button \"<<<\" 454,28 50x21\n"
         "Button \"<<<\" 454,50 50x21\n",

         "Button \"Panel\" 6,6 542x148\n"
         "PgXPSystemButton \"r\" 514,14 22x22\n"
         "Static \"Current IP: 10.0.1.2\" 12,24 114x16\n"
         "Static \"\" 212,24 4x16\n"
         "Static \"\" 212,46 4x16\n"
         "PgImage \"\" 12,74 518x62\n"
         "Button \"<<<\" 454,28 50x21\n"
         "Button \"<<<\" 454,50 50x21\n",
     }},
    {144,
     {
         "Button \"Panel\" 7,7 1325x310\n"
         "PgXPSystemButton \"r\" 1291,17 27x27\n"
         "Static \"Current IP: 10.0.1.2\" 15,30 145x19\n"
         "Static \"Subnet mask: 255.255.255.0\" 15,57 209x19\n"
         "Static \"Default gateway: 10.0.1.1\" 15,84 190x19\n"
         "Static \"DHCP server: \" 15,111 104x19\n"
         "Static \"Status: Connected\" 275,30 140x19\n"
         "Static \"Adapter speed: 100 Mb/s (12.50 MB/s)\" 275,57 285x19\n"
         "Static \"Type: Ethernet\" 275,84 110x19\n"
         "Static \"MAC address: 00:11:22:AA:BB:01\" 275,111 251x19\n"
         "Static \"Total data received: 976.56 KB\" 1020,30 230x19\n"
         "Static \"Total data sent: 488.28 KB\" 1020,57 199x19\n"
         "Static \"Data received last second: 0 B\" 610,30 229x19\n"
         "Static \"Data sent last second: 0 B\" 610,57 198x19\n"
         "Static \"Avg. input transfer: 0 B\" 610,84 173x19\n"
         "Static \"Avg. output transfer: 0 B\" 610,111 185x19\n"
         "Static \"Latency: 1 ms, loss 0 %\" 1020,84 179x19\n"
         "PgImage \"\" 15,145 1295x150\n"
         "Button \"<<<\" 900,35 60x26\n"
         "Button \"<<<\" 900,62 60x26\n",

         "Button \"Panel\" 7,7 1325x364\n"
         "PgXPSystemButton \"r\" 1291,17 27x27\n"
         "Static \"Current IP: 10.0.1.2\" 15,30 145x19\n"
         "Static \"Subnet mask: 255.255.255.0\" 15,57 209x19\n"
         "Static \"Default gateway: 10.0.1.1\" 15,84 190x19\n"
         "Static \"DHCP server: \" 15,111 104x19\n"
         "Static \"Type: Ethernet\" 275,138 110x19\n"
         "Static \"MAC address: 00:11:22:AA:BB:01\" 275,165 251x19\n"
         "Static \"\" 1020,30 5x19\n"
         "Static \"\" 1020,57 5x19\n"
         "Static \"\" 610,30 5x19\n"
         "Static \"\" 610,57 5x19\n"
         "Static \"\" 610,84 5x19\n"
         "Static \"\" 610,111 5x19\n"
         "PgImage \"\" 15,199 1295x150\n"
         "Button \"<<<\" 900,35 60x26\n"
         "Button \"<<<\" 900,62 60x26\n",

         "Button \"Panel\" 7,7 650x208\n"
         "PgXPSystemButton \"r\" 616,17 27x27\n"
         "Static \"Current IP: 10.0.1.2\" 15,30 145x19\n"
         "Static \"Status: Connected\" 15,57 140x19\n"
         "Static \"Data received last second: 0 B\" 257,30 229x19\n"
         "Static \"Data sent last second: 0 B\" 257,57 198x19\n"
         "Static \"Latency: 1 ms, loss 0 %\" 257,84 179x19\n"
         "PgImage \"\" 15,118 620x75\n"
         "Button \"<<<\" 547,35 60x26\n"
         "Button \"<<<\" 547,62 60x26\n",

         "Button \"Panel\" 7,7 650x181\n"
         "PgXPSystemButton \"r\" 616,17 27x27\n"
         "Static \"Current IP: 10.0.1.2\" 15,30 145x19\n"
         "Static \"\" 257,30 5x19\n"
         "Static \"\" 257,57 5x19\n"
         "PgImage \"\" 15,91 620x75\n"
         "Button \"<<<\" 547,35 60x26\n"
         "Button \"<<<\" 547,62 60x26\n",
     }},
};

TEST_F(PanelRectsTest, RealScreenResolutionPanelWindowsKeepTheirRectangles) {
    const int ppi = RealPpi();
    if (!ppi)
        GTEST_SKIP() << "run by tests/win/main/real_dpi.sh";
    // Points into the static table, since the loop below takes each entry by reference, so it
    // stays valid after the loop.
    const Expected* want = nullptr;
    for (const Expected& e : kExpected)
        if (e.ppi == ppi)
            want = &e;
    // A resolution that was asked for but has no entry fails instead of being skipped, and the
    // test stops here because want is dereferenced below.
    ASSERT_NE(want, nullptr) << "no rectangles for " << ppi;
    for (size_t i = 0; i < std::size(kCases); ++i) {
        const RectsCase& c = kCases[i];
        SCOPED_TRACE(c.name);
        // Has to come before the stores and AddAdapter, as it clears stored settings and scripted
        // adapters. Without it the previous case's adapter 1 would still be listed beside the new
        // one.
        StartAfresh();
        // The settings are stored before Build, so that the window starts with them as it would at
        // program start; the bool becomes 0 or 1.
        StoreDword("Show details", c.detailed);
        // On in all four cases: each expected text has a PgImage line.
        StoreDword("Show history graphs", 1);
        // Decides whether the panel has a latency line: the expected texts have one in the two
        // measured cases and none in the others.
        StoreDword("Measure latency", c.measured);
        // Fields left at their defaults show up in the expected texts: 1000000 bytes in / 1024 is
        // "976.56 KB", 500000 out is "488.28 KB", and a speed of 100000000 is "100 Mb/s (12.50
        // MB/s)". Changing those defaults in the fixture breaks this table.
        AdapterSpec a;
        a.index = 1;
        // The description is the group box's caption, the "Panel" in the first line of each text.
        a.description = "Panel";
        // Without a row the adapter information entry remains, so there is still a panel with its
        // addresses, but the figures are empty labels. In the detailed view at 96 the type line
        // then stands at 92 instead of 56, and the box is 243 high instead of 207, two line steps
        // of 18 more.
        a.withoutRow = !c.withRow;
        AddAdapter(a);
        if (!c.withRow)
            ip.Add(9); // the table has a row, just not this adapter's
        Build();
        // No traffic is counted between the ticks, so the rates of the measured cases stay at "0
        // B" and their label widths are fixed.
        Tick(2); // the latency line has its text
        // The only scripted adapter information entry is the one added above, so its panel is the
        // first. With no panel at all, at() throws and the test fails here.
        const HWND panel = Panels().at(0);
        // The box is placed in the scroll box, while the children below are placed in the box.
        std::string seen = Line(panel, RectInParent(panel));
        // No class is given, so every direct child is listed, and an unexpected extra window fails
        // the comparison too. Z order is part of the result: the same rectangles in another order
        // do not match.
        for (HWND child : Children(panel))
            seen += Line(child, RectInParent(child));
        // The selectors are children of the scroll box, so the loop above does not meet them, and
        // their places count from there: at 96 a top of 23 is 18 below the top of a box at 5.
        for (HWND radio : Radios())
            seen += Line(radio, RectInParent(radio));
        // Compares contents, texts as well as places, since an operand is a std::string. A
        // mismatch does not end the test, so the remaining cases still run.
        EXPECT_EQ(seen, want->rects[i]);
    }
}

} // namespace
} // namespace pg::maintest
