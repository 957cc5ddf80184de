#pragma once

#include "core/Utils.h"
#include "engine/tasks/Task.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

namespace dischost {

struct ReqLogStruct {
    /// The collector's base address. A batch goes to that of its oldest row.
    std::string url;
    /// Such as "/velmora/fixlog". What follows the first part names the kind of row.
    std::string method;
    /// "row=" and the row's JSON text.
    std::string args;
    /// Gets the collector's answer when the row has arrived.
    std::function<void(const std::string&)> callBack;
};

/// The rows that wait for the log collector. They go in batches, one batch at a time, and stay until theirs has
/// arrived; of a backlog only the newest hundred are kept. Main thread only.
class LogQueue {
public:
    /// Unix time in seconds.
    std::function<std::int64_t()> now = [] { return Utils::GetTimeStamp(true); };

    /// Appends the row and tries to send. A row without an address is dropped.
    void Add(ReqLogStruct row, bool clear);

    /// Sends all rows if ten are waiting, if the last batch began five seconds ago, or if `clear` says so.
    void StartLogRequire(bool clear);

    /// Whether a batch is in flight.
    bool LogRequireing() const { return uploading_; }

    /// No more rows are taken and no more batches begun.
    void Close() { closed_ = true; }

private:
    std::string BuildLogList() const;
    Task IC_LogRequire();
    void Confirm(std::size_t count, const std::string& answer);

    std::deque<ReqLogStruct> rows_;
    bool uploading_ = false;
    std::int64_t lastStart_ = 0;
    bool closed_ = false;
};

} // namespace dischost
