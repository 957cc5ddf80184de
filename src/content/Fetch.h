#pragma once

#include "content/formats/FileList.h"
#include "engine/base/Random.h"
#include "engine/tasks/Task.h"

namespace dischost {

/// Which failures of one content root send a fetch on to the next.
enum class Failover {
    UnknownHost,
    ServerTrouble, ///< also no answer at all, and a status of 5xx
};

/// How one kind of file is fetched.
struct FetchRules {
    Failover failover = Failover::UnknownHost;
    /// Seconds of frame time for each root; 0 is no limit. A transfer that stalls ends in any case.
    double timeout = 0;
};

/// What came of a fetch. Its `error` is empty on success, and "timeout" when the time ran out.
struct FetchResult {
    int status = 0;
    std::string error;

    /// Why a file was not stored, for the log.
    std::string Reason() const { return error.empty() ? "its MD5 differs" : error; }
    /// Whether the next content root is to be asked.
    bool FailsOver(Failover failover) const;
};

/// These are awaited, take at least a frame, and put every failure into `result`. A `path` is one below the content
/// roots, and not percent-encoded.
namespace Fetch {

Task Bytes(std::string path, FetchRules rules, std::string& bytes, FetchResult& result);

/// A list that `ParseServerFileList` refuses is a failure.
Task List(std::string path, FetchRules rules, ListKind kind, FileList& list, FetchResult& result);

/// The address of `path` below `root`, with a query that keeps caches on the way from answering with an old file.
std::string Address(const std::string& root, const std::string& path, Random& random);

} // namespace Fetch
} // namespace dischost
