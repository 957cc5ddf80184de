#pragma once

#include <string>
#include <string_view>

namespace dischost {

/// A new empty folder, removed with all that it holds.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(std::string_view relative) const { return path_ + "/" + std::string(relative); }

    /// Makes the folders on the way.
    void Write(std::string_view relative, std::string_view bytes) const;
    /// Empty for a missing file.
    std::string Read(std::string_view relative) const;
    bool Has(std::string_view relative) const;

    /// Runs a shell command in the folder. Returns its exit status, or 128 and the signal that ended it.
    int Shell(std::string_view command) const;

private:
    std::string path_;
};

} // namespace dischost
