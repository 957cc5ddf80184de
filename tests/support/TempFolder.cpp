/*
 * Makes a uniquely named folder under the system's temporary directory, resolves relative names
 * inside it for file access and shell commands, and deletes the tree on destruction.
 */
#include "support/TempFolder.h"

#include "engine/base/Error.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace dischost {

namespace fs = std::filesystem;

TempFolder::TempFolder() : path_(fs::temp_directory_path() / "dischost-XXXXXX")
{
    // Replaces the six X's in place, so path_ holds the real name from here on.
    if (!mkdtemp(path_.data()))
        Fail("cannot make {}", path_);
}

TempFolder::~TempFolder()
{
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

void TempFolder::Write(std::string_view relative, std::string_view bytes) const
{
    const fs::path file = *this / relative;
    fs::create_directories(file.parent_path());
    if (!(std::ofstream(file, std::ios::binary) << bytes))
        Fail("cannot write {}", file.string());
}

std::string TempFolder::Read(std::string_view relative) const
{
    std::ostringstream bytes;
    bytes << std::ifstream(*this / relative, std::ios::binary).rdbuf();
    return bytes.str();
}

bool TempFolder::Has(std::string_view relative) const
{
    return fs::exists(*this / relative);
}

int TempFolder::Shell(std::string_view command) const
{
    const int status = std::system(fmt::format("cd '{}' && {}", path_, command).c_str());
    // An exit with 3 gives 3, and an end by signal 9 gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace dischost
