/*
 * Writes a file under a temporary name and gives it the final one only on Commit, so a
 * half-written file does not stand at the final path. The constructor creates the temporary file,
 * Append adds to its end, and Commit flushes and renames it. An object destroyed without a
 * successful Commit removes its temporary file. A step that throws ends the writing for good.
 */
#include "engine/storage/AtomicFile.h"

#include "engine/base/Error.h"
#include "engine/base/Global.h"
#include "engine/base/Random.h"
#include "engine/base/Text.h"
#include "engine/storage/FileOperations.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

namespace dischost {
namespace {

/// Not a plain name, and with no part of the final one, so that nothing takes a leftover for content.
constexpr std::string_view kTemporaryPrefix = ".partial-";

// Stays in the same folder, because a rename cannot cross file systems. "saves/a.dat" gives
// "saves/.partial-" and 16 hexadecimal digits.
std::string TemporaryPathBeside(std::string_view path)
{
    path.remove_suffix(LastPathPart(path).size());
    return fmt::format("{}{}{:016x}", path, kTemporaryPrefix, Random().Next());
}

} // namespace

AtomicFile::AtomicFile(std::string path, Files::Access access, int attempts)
    : path_(std::move(path)), temporary_(TemporaryPathBeside(path_)), attempts_(std::max(attempts, 1))
{
    const mode_t mode = access == Files::Access::OwnerOnly ? 0600 : 0666;
    const auto create = [&] { return open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode); };
    file_ = static_cast<int>(Attempt([&] { return Global<FileOperations>().Run("create", path_, create); }));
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
    // At a given place, so that a write made again after a failure does not repeat what the first one wrote.
    const auto writeSome = [&] { return pwrite(file_, bytes.data(), bytes.size(), size_); };
    // pwrite may take fewer bytes than it is offered, so the rest is offered again from the new
    // offset.
    while (!bytes.empty()) {
        const auto written =
            static_cast<std::size_t>(Attempt([&] { return Global<FileOperations>().Run("write", path_, writeSome); }));
        bytes.remove_prefix(written);
        size_ += static_cast<off_t>(written);
    }
    writable_ = true;
}

void AtomicFile::Commit(Durable durable)
{
    BeginStep();
    // Flushed before the rename, so that the final name does not come to stand for bytes not yet
    // stored. It is not attempted again, since a second flush can succeed although the first one
    // lost data.
    Global<FileOperations>().Run("flush", path_, [this] { return fdatasync(file_); });
    Attempt([&] { return Files::Rename(temporary_, path_, durable == Durable::BytesAndName), 0L; });
    // Tells the destructor that there is nothing left to remove.
    temporary_.clear();
}

void AtomicFile::RemoveLeftovers(const std::string& folder)
{
    for (const std::string& name : Files::List(folder))
        if (name.starts_with(kTemporaryPrefix))
            Files::Remove(folder + "/" + name);
}

long AtomicFile::Attempt(const std::function<long()>& step) const
{
    for (int attempt = 1;; ++attempt) {
        try {
            return step();
        } catch (const std::exception&) {
            if (attempt >= attempts_)
                throw;
        }
    }
}

void AtomicFile::BeginStep()
{
    // Takes the permission away first. Append gives it back only when it succeeds, and Commit
    // never does.
    if (!std::exchange(writable_, false))
        Fail("cannot write {}: it has failed or is finished", path_);
}

} // namespace dischost
