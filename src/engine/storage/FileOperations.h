#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>

namespace dischost {

/// The gate that every read and every change of a file passes: `Global<FileOperations>()`. Tests make the disk fail
/// here.
class FileOperations {
public:
    /// `action` is "read", "create", "write", "flush", "replace", "remove" or "make the folder".
    using Fault = std::function<bool(std::string_view action, const std::string& path)>;

    /// From now on, an operation for which `fault` says true fails as on a full disk. It is asked about one operation
    /// at a time, on the thread of that operation. An empty one ends the faults.
    void FailWhen(Fault fault);

    /// Returns what the system call `call` does. A negative result throws "cannot <action> <path>: <reason>".
    long Run(std::string_view action, const std::string& path, const std::function<long()>& call);

private:
    bool ShouldFail(std::string_view action, const std::string& path);

    std::mutex mutex_;
    Fault fault_;
};

} // namespace dischost
