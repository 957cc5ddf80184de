#include "engine/storage/FileOperations.h"

#include "engine/base/Error.h"

#include <cerrno>
#include <system_error>

namespace dischost {

void FileOperations::FailWhen(Fault fault)
{
    const std::lock_guard lock(mutex_);
    fault_ = std::move(fault);
}

long FileOperations::Run(std::string_view action, const std::string& path, const std::function<long()>& call)
{
    // The system would stop reading the path at a zero byte, and so reach another file.
    int error = path.find('\0') != std::string::npos ? EINVAL : ShouldFail(action, path) ? ENOSPC : EINTR;
    while (error == EINTR) {
        if (const long result = call(); result >= 0)
            return result;
        error = errno;
    }
    Fail("cannot {} {}: {}", action, path, std::generic_category().message(error));
}

bool FileOperations::ShouldFail(std::string_view action, const std::string& path)
{
    const std::lock_guard lock(mutex_);
    return fault_ && fault_(action, path);
}

} // namespace dischost
