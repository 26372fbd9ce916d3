/*
 * Prints both records by walking the setting table, so a row added there shows up in failure
 * messages with no change here. GoogleTest finds the overloads by argument-dependent lookup, which
 * is why they stand in namespace pg beside the types they print.
 */
#pragma once
// Readable failure messages for records compared in tests: every row of the
// setting table by its registry name.
#include "core/settings/options.h"
#include "core/settings/options_dialog_rules.h"
#include "core/settings/setting_table.h"

#include <ostream>

namespace pg {

inline void PrintTo(const TOptions& o, std::ostream* os) {
    const char* separator = "{";
    // The separator starts as the opening brace and becomes a comma after the first row. A list of
    // shown adapters prints as digits: {true, false} gives 10.
    for (const Setting& row : Settings()) {
        *os << separator << row.name << ": ";
        separator = ", ";
        if (row.flag)
            *os << o.*row.flag;
        else if (row.number)
            *os << o.*row.number;
        else if (row.text)
            *os << '"' << o.*row.text << '"';
        else if (row.adapters)
            for (bool shown : o.*row.adapters)
                *os << (shown ? '1' : '0');
    }
    *os << "}";
}

inline void PrintTo(const OptionsDialogState& s, std::ostream* os) {
    const char* separator = "{";
    for (const Setting& row : Settings()) {
        // A row without a control has no place in the dialog, so its state holds nothing to print.
        if (row.control == Control::None)
            continue;
        *os << separator << row.name << ": ";
        separator = ", ";
        if (row.flag)
            *os << s.Checked(row.flag);
        else if (row.number)
            *os << s.Number(row.number);
        else if (row.text)
            *os << '"' << s.Text(row.text) << '"';
    }
    *os << "}";
}

} // namespace pg
