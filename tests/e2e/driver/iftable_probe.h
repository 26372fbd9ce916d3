#pragma once
// What the IP Helper service reports, as the program would see it: the
// interface table rows and the adapter list, written as one JSON object.
#include "tests/e2e/driver/json_writer.h"

namespace pg::e2e {

// {"iftable":{"result":N,"rows":[...]},"adapters":{"result":N,"list":[...]}}
// The table is read with a buffer of the size the service asks for, so
// more than 128 rows are reported too.
void WriteIpHelperState(JsonWriter& w, bool withAdapters);

} // namespace pg::e2e
