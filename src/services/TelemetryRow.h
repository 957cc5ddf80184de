#pragma once

#include "engine/base/Json.h"

#include <string>

namespace dischost {

struct RowOptions {
    bool indented = false;
    /// Sends the waiting rows at once.
    bool clear = false;
};

/// Queues `row` for the log collector of the settings, if they name one.
void PostTelemetryRow(const std::string& method, const Json& row, RowOptions options);

} // namespace dischost
