/*
 * Turns a JSON row into form text and queues it for the log collector.
 */
#include "services/TelemetryRow.h"

#include "engine/storage/Settings.h"
#include "net/HttpRequestHelper.h"

#include <nlohmann/json.hpp>

namespace dischost {

void PostTelemetryRow(const std::string& method, const Json& row, RowOptions options)
{
    // Invalid UTF-8 is replaced; by default `dump` would throw on it.
    const std::string text = row.dump(options.indented ? 2 : -1, ' ', false, Json::error_handler_t::replace);
    HttpRequestHelper::C_LogRequire(Global<Settings>().logCollectorUrl, method, "row=" + text, {}, options.clear);
}

} // namespace dischost
