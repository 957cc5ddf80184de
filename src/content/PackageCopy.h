#pragma once

#include "content/FileProgress.h"
#include "engine/tasks/Task.h"

#include <stdexcept>
#include <string>

namespace dischost {

/// Puts the packaged content into the writable data folder: for each new build, and as a repair.
namespace PackageCopy {

struct Failure : std::runtime_error {
    Failure(std::string fileName, const std::exception& cause) : runtime_error(cause.what()), file(std::move(fileName))
    {}

    std::string file;
};

/// Whether this build's content has not been copied, a repair was asked for or a local list is gone. For a repair it
/// also marks the stage files that are missing, so that they are fetched again.
bool CheckNeeded();

/// Throws a `Failure`. From its start until `Commit` the stored state asks for a copy, so one that is cut short is
/// made again.
Task Run(FileProgress& progress);

/// Stores that the folder holds this build's content. Throws a `Failure`.
void Commit();

} // namespace PackageCopy
} // namespace dischost
