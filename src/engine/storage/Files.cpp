#include "engine/storage/Files.h"

#include "engine/base/Error.h"
#include "engine/base/Global.h"
#include "engine/base/ScopeExit.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/FileOperations.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

namespace dischost::Files {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMaxNameLength = 255;

fs::file_type TypeOf(const std::string& path)
{
    std::error_code ignored;
    return path.find('\0') == std::string::npos ? fs::status(path, ignored).type() : fs::file_type::not_found;
}

std::vector<std::string> ListOfType(const std::string& folder, fs::file_type type)
{
    std::vector<std::string> names;
    if (!IsFolder(folder))
        return names;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (TypeOf(it->path()) == type)
            names.push_back(it->path().filename());
    if (error)
        Fail("cannot list {}: {}", folder, error.message());
    std::sort(names.begin(), names.end());
    return names;
}

/// Not every file system can do this, and the rename has happened either way.
void FlushFolderOf(const std::string& path)
{
    const int folder = open((fs::path(path).parent_path() / ".").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return;
    fsync(folder);
    close(folder);
}

} // namespace

std::string Read(const std::string& path)
{
    // Opening a pipe would otherwise wait for a writer.
    const auto file = static_cast<int>(Global<FileOperations>().Run(
        "read", path, [&] { return open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); }));
    const ScopeExit closer([file] { close(file); });
    struct stat status {};
    if (fstat(file, &status) != 0 || !S_ISREG(status.st_mode))
        Fail("cannot read {}: not a file", path);

    std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t count = read(file, bytes.data() + filled, bytes.size() - filled);
        if (count > 0)
            filled += static_cast<std::size_t>(count);
        else if (count == 0)
            bytes.resize(filled);
        else if (errno != EINTR)
            Fail("cannot read {}: {}", path, std::generic_category().message(errno));
    }
    return bytes;
}

std::optional<std::string> TryRead(const std::string& path)
{
    try {
        return Read(path);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void Write(const std::string& path, std::string_view bytes, Access access)
{
    AtomicFile file(path, access);
    file.Append(bytes);
    file.Commit();
}

bool IsFile(const std::string& path)
{
    return TypeOf(path) == fs::file_type::regular;
}

bool IsFolder(const std::string& path)
{
    return TypeOf(path) == fs::file_type::directory;
}

std::vector<std::string> List(const std::string& folder)
{
    return ListOfType(folder, fs::file_type::regular);
}

std::vector<std::string> ListFolders(const std::string& folder)
{
    return ListOfType(folder, fs::file_type::directory);
}

void MakeFolders(const std::string& folder)
{
    if (IsFolder(folder))
        return;
    Global<FileOperations>().Run("make the folder", folder, [&] {
        std::error_code error;
        fs::create_directories(folder, error);
        errno = error.value();
        return error ? -1 : 0;
    });
}

void Rename(const std::string& from, const std::string& to, bool flushFolder)
{
    Global<FileOperations>().Run("replace", to, [&] { return rename(from.c_str(), to.c_str()); });
    if (flushFolder)
        FlushFolderOf(to);
}

void FlushFolder(const std::string& folder)
{
    Global<FileOperations>().Run("flush", folder, [&] {
        const int file = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (file < 0)
            return -1;
        // Some file systems cannot flush a folder, and keep its names some other way.
        const int flushed = fsync(file) == 0 || errno == EINVAL ? 0 : -1;
        const int error = errno;
        close(file);
        errno = error;
        return flushed;
    });
}

void Remove(const std::string& path)
{
    Global<FileOperations>().Run("remove", path, [&] { return unlink(path.c_str()) == 0 || errno == ENOENT ? 0 : -1; });
}

void RemoveFolder(const std::string& folder)
{
    Global<FileOperations>().Run("remove", folder, [&] {
        std::error_code error;
        fs::remove_all(folder, error);
        errno = error.value();
        return error ? -1 : 0;
    });
}

std::string Absolute(const std::string& path)
{
    std::string result = (fs::current_path() / path).lexically_normal();
    if (result.size() > 1 && result.ends_with('/'))
        result.pop_back();
    return result;
}

bool IsPlainName(std::string_view name)
{
    const auto isUnsafe = [](unsigned char c) { return c < ' ' || c == '/' || c == '\\'; };
    return !name.empty() && name.size() <= kMaxNameLength && name.front() != '.' &&
           std::none_of(name.begin(), name.end(), isUnsafe);
}

} // namespace dischost::Files
