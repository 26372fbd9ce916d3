// The host's name looked up on a thread-pool thread, taken at a later tick:
// "localhost" comes from the hosts file, so nothing leaves the machine.
#include "quality/host_resolver.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

using pg::quality::HostResolver;

// Ticks until the lookup's answer is taken, as the window takes it.
bool TakeWithin(HostResolver& r, std::string& address, bool& v6) {
    for (int i = 0; i < 200; ++i) {
        if (r.Take(address, v6))
            return true;
        Sleep(50);
    }
    return false;
}

TEST(HostResolver, ANameIsLookedUpAwayFromTheCallerAndAtMostOnceAMinute) {
    HostResolver r;
    std::string address = "old";
    bool v6 = true;
    EXPECT_FALSE(r.Take(address, v6)) << "nothing asked yet";
    r.Ask("localhost", 1000);
    ASSERT_TRUE(TakeWithin(r, address, v6));
    EXPECT_EQ(address, "127.0.0.1");
    EXPECT_FALSE(v6);
    EXPECT_FALSE(r.Take(address, v6)) << "one answer per lookup";

    struct Step {
        const char* name;
        uint64_t atMs;
        int lookups;
    } steps[] = {
        {"localhost", 2000, 1},  // within the minute
        {"localhost", 60999, 1}, // still
        {"localhost", 61000, 2}, // a minute after the first
        {"LOCALHOST", 61500, 3}, // another name: at once
        {"LOCALHOST", 100000, 3},
    };
    int lookups = r.Lookups();
    for (const Step& s : steps) {
        r.Ask(s.name, s.atMs);
        EXPECT_EQ(r.Lookups(), s.lookups) << s.name << " at " << s.atMs;
        if (r.Lookups() != lookups) {
            EXPECT_TRUE(TakeWithin(r, address, v6)) << s.name; // ended before the next step
        }
        lookups = r.Lookups();
    }
    EXPECT_EQ(address, "127.0.0.1");
}

} // namespace
