/*
 * Fills a record from the setting table, where the first non-null member pointer in a row decides
 * which field receives the default.
 */
#include "core/settings/options.h"

#include "core/settings/setting_table.h"

namespace pg {

TOptions StoredDefaults(bool alwaysOnTop) {
    TOptions o;
    for (const Setting& row : Settings()) {
        if (row.flag)
            o.*row.flag = row.defaultFromWindow ? alwaysOnTop : row.def != 0;
        else if (row.number)
            o.*row.number = row.def;
        else if (row.text)
            (o.*row.text).clear();
        else if (row.adapters)
            (o.*row.adapters).clear();
    }
    return o;
}

} // namespace pg
