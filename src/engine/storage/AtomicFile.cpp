#include "engine/storage/AtomicFile.h"

#include "engine/base/Error.h"
#include "engine/base/Global.h"
#include "engine/base/Random.h"
#include "engine/base/Text.h"
#include "engine/storage/FileOperations.h"

#include <fcntl.h>
#include <unistd.h>

#include <utility>

namespace dischost {
namespace {

/// Not a plain name, and with no part of the final one, so that nothing takes a leftover for content.
constexpr std::string_view kTemporaryPrefix = ".partial-";

std::string TemporaryPathBeside(std::string_view path)
{
    path.remove_suffix(LastPathPart(path).size());
    return fmt::format("{}{}{:016x}", path, kTemporaryPrefix, Random().Next());
}

} // namespace

AtomicFile::AtomicFile(std::string path, Files::Access access)
    : path_(std::move(path)), temporary_(TemporaryPathBeside(path_))
{
    const mode_t mode = access == Files::Access::OwnerOnly ? 0600 : 0666;
    file_ = static_cast<int>(Global<FileOperations>().Run(
        "create", path_, [&] { return open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode); }));
}

AtomicFile::~AtomicFile()
{
    close(file_);
    if (!temporary_.empty())
        unlink(temporary_.c_str());
}

void AtomicFile::Append(std::string_view bytes)
{
    BeginStep();
    const auto writeSome = [&] { return write(file_, bytes.data(), bytes.size()); };
    while (!bytes.empty())
        bytes.remove_prefix(static_cast<std::size_t>(Global<FileOperations>().Run("write", path_, writeSome)));
    writable_ = true;
}

void AtomicFile::Commit()
{
    BeginStep();
    Global<FileOperations>().Run("flush", path_, [this] { return fsync(file_); });
    Files::Rename(temporary_, path_);
    temporary_.clear();
}

void AtomicFile::RemoveLeftovers(const std::string& folder)
{
    for (const std::string& name : Files::List(folder))
        if (name.starts_with(kTemporaryPrefix))
            Files::Remove(folder + "/" + name);
}

void AtomicFile::BeginStep()
{
    if (!std::exchange(writable_, false))
        Fail("cannot write {}: it has failed or is finished", path_);
}

} // namespace dischost
