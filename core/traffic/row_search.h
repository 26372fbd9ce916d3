#pragma once
// Finding an interface's row in the table the system last returned.
#include "core/traffic/ip_helper.h"

#include <cstdint>

namespace pg {

// The position of the first of the table's valid rows (dwNumEntries, and no
// more than it holds) whose interface index is ifIndex; -1 when none is.
inline int RowOf(const IfTable& table, uint32_t ifIndex) {
    for (uint32_t i = 0; i < table.dwNumEntries && i < table.rows.size(); ++i)
        if (table.Row(i).dwIndex == ifIndex)
            return static_cast<int>(i);
    return -1;
}

} // namespace pg
