#include "core/text/fixed_decimal.h"

namespace pg {

namespace {

// Digits of v into the end of buf; returns the first digit's position.
char* WriteDecimal(char* end, uint64_t v) {
    do {
        *--end = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    return end;
}

} // namespace

void AppendDecimal(std::string& out, uint64_t v) {
    char buf[20];
    char* end = buf + sizeof buf;
    char* begin = WriteDecimal(end, v);
    out.append(begin, static_cast<std::size_t>(end - begin));
}

void AppendFixed(std::string& out, uint64_t num, uint64_t den, int decimals, char decimalSep) {
    if (decimals < 0)
        decimals = 0;
    if (decimals > kMaxDecimals)
        decimals = kMaxDecimals;

    uint64_t whole = num / den;
    uint64_t rem = num % den;
    char frac[kMaxDecimals];
    for (int i = 0; i < decimals; ++i) {
        rem *= 10;
        frac[i] = static_cast<char>('0' + rem / den);
        rem %= den;
    }
    // The value is exact, so the first dropped digit alone decides: 5 or more
    // is at least half a unit of the last kept decimal.
    if (rem * 10 / den >= 5) {
        int i = decimals - 1;
        while (i >= 0 && frac[i] == '9')
            frac[i--] = '0';
        if (i >= 0)
            ++frac[i];
        else
            ++whole;
    }

    AppendDecimal(out, whole);
    if (decimals > 0) {
        out += decimalSep;
        out.append(frac, static_cast<std::size_t>(decimals));
    }
}

} // namespace pg
