#include "core/text/fixed_decimal.h"
#include "core/text/format_bytes.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(FormatBytes, PicksTheUnitAndRoundsHalvesAwayFromZero) {
    struct Case {
        uint64_t v;
        int decimals;
        char sep;
        const char* text;
    } cases[] = {
        {0, 2, '.', "0 B"},
        {1023, 2, '.', "1023 B"},
        {1023, 0, ',', "1023 B"}, // no decimals below a KB whatever is asked
        {1024, 2, '.', "1.00 KB"},
        {1536, 2, '.', "1.50 KB"},
        {1152, 2, '.', "1.13 KB"}, // 1.125 exactly: away from zero, not to even
        {1152, 1, '.', "1.1 KB"},
        {1152, 0, '.', "1 KB"},
        {1536, 0, '.', "2 KB"},          // 1.5 -> 2
        {2560, 0, '.', "3 KB"},          // 2.5 -> 3, not 2
        {1126, 2, '.', "1.10 KB"},       // 1.099609375
        {1048575, 2, '.', "1024.00 KB"}, // the unit is chosen before rounding
        {1048575, 0, '.', "1024 KB"},
        {1048576, 2, '.', "1.00 MB"},
        {1048576, 1, '.', "1.0 MB"},
        {1073741823, 2, '.', "1024.00 MB"},
        {1073741824, 2, '.', "1.00 GB"},
        {4294967295u, 2, '.', "4.00 GB"},
        {4294967295u, 9, '.', "3.999999999 GB"},
        {4294967295u, 0, '.', "4 GB"},
        {1152, 2, ',', "1,13 KB"},
        {5767168, 1, ',', "5,5 MB"},
        // Beyond the 32-bit counters: GB go on, then TB from 2^40 and PB from 2^50.
        {4294967296u, 2, '.', "4.00 GB"},
        {5374487722u, 2, '.', "5.01 GB"},
        {1099511627775u, 2, '.', "1024.00 GB"},
        {1099511627776u, 2, '.', "1.00 TB"},
        {1099511627776u, 1, '.', "1.0 TB"},
        {6047313952768u, 2, ',', "5,50 TB"},
        {1125899906842623u, 2, '.', "1024.00 TB"},
        {1125899906842624u, 2, '.', "1.00 PB"},
        {UINT64_MAX, 2, '.', "16384.00 PB"},
        {UINT64_MAX, 0, '.', "16384 PB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pg::FormatBytes(c.v, c.decimals, c.sep), c.text)
            << c.v << " with " << c.decimals << " decimals";
}

TEST(FormatBytes, DecimalCountIsClampedToItsRange) {
    // 1 byte above a KB has an exact expansion of 10 decimals; the rest are zeros.
    const std::string many = pg::FormatBytes(1025, 255, '.');
    EXPECT_EQ(many.size(), 1 + 1 + 255 + 3u);
    EXPECT_EQ(many.substr(0, 12), "1.0009765625");
    EXPECT_EQ(many.find_first_not_of('0', 12), many.size() - 3);
    EXPECT_EQ(pg::FormatBytes(1025, 1000, '.'), many);
    EXPECT_EQ(pg::FormatBytes(1536, -3, '.'), "2 KB");
}

TEST(FormatBytes, AppendsToWhatIsThere) {
    std::string s = "Total: ";
    pg::AppendBytes(s, 1536, 2, '.');
    EXPECT_EQ(s, "Total: 1.50 KB");
}

// Decimal bits per second: 1 Mb/s is 1,000,000 bits a second.
TEST(BitRate, DecimalUnitsOfBitsPerSecond) {
    struct Case {
        uint64_t bytesPerSecond;
        int decimals;
        char sep;
        const char* text;
    } cases[] = {
        {0, 2, '.', "0 b/s"},
        {124, 2, '.', "992 b/s"}, // below 1000 bits: no decimals
        {125, 2, '.', "1.00 kb/s"},
        {5000, 2, '.', "40.00 kb/s"},
        {5000, 2, ',', "40,00 kb/s"},
        {124'999, 2, '.', "999.99 kb/s"},
        {124'999'999, 2, '.', "1000.00 Mb/s"}, // the unit is chosen before rounding
        {125'000, 2, '.', "1.00 Mb/s"},
        {1'258'291, 2, '.', "10.07 Mb/s"}, // 1.20 MB/s
        {1'258'291, 1, '.', "10.1 Mb/s"},
        {125'000'000, 2, '.', "1.00 Gb/s"},
        {5ull << 30, 2, '.', "42.95 Gb/s"}, // 5 GiB a second
        {125'000'000'000, 2, '.', "1.00 Tb/s"},
        {125'000'000'000'000, 2, '.', "1.00 Pb/s"},
        {UINT64_MAX, 2, '.', "147573.95 Pb/s"}, // no overflow on the way to bits
        {15625, 3, '.', "125.000 kb/s"},
        {1'562'500 / 8 * 8 + 3, 2, '.', "12.50 Mb/s"}, // 12.500024: half a hundredth not reached
    };
    for (const Case& c : cases) {
        std::string out = "x";
        pg::AppendBitRate(out, c.bytesPerSecond, c.decimals, c.sep);
        EXPECT_EQ(out, std::string("x") + c.text) << c.bytesPerSecond;
        std::string rate;
        pg::AppendRate(rate, c.bytesPerSecond, c.decimals, c.sep, true, "/s");
        EXPECT_EQ(rate, c.text) << "bits take no byte suffix";
    }
    std::string bytes;
    pg::AppendRate(bytes, 1152, 2, '.', false, "/s");
    EXPECT_EQ(bytes, "1.13 KB/s");
    bytes.clear();
    pg::AppendRate(bytes, 1152, 2, '.', false);
    EXPECT_EQ(bytes, "1.13 KB");
}

TEST(AppendFixed, CarriesRoundingIntoTheWholePart) {
    struct Case {
        uint64_t num, den;
        int decimals;
        const char* text;
    } cases[] = {
        {995, 1000, 2, "1.00"}, {9995, 1000, 2, "10.00"},
        {1999, 2000, 0, "1"},   {994, 1000, 2, "0.99"},
        {5, 1000, 2, "0.01"},   {4, 1000, 2, "0.00"},
        {15, 1000, 2, "0.02"}, // 0.015 is a half for decimal text, whatever a double makes of it
        {0, 7, 3, "0.000"},     {1, 3, 4, "0.3333"},
        {2, 3, 4, "0.6667"},    {18446744073709551615u, 1, 1, "18446744073709551615.0"},
    };
    for (const auto& c : cases) {
        std::string s;
        pg::AppendFixed(s, c.num, c.den, c.decimals, '.');
        EXPECT_EQ(s, c.text) << c.num << "/" << c.den;
    }
}

} // namespace
