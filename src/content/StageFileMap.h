#pragma once

#include "content/formats/FileList.h"

namespace dischost {

/// The files of all stages that are on this device, mirrored in "sceneFileList.txt". A value that is no MD5 marks a
/// file that must be fetched again.
class StageFileMap {
public:
    const FileList& files() const { return files_; }

    /// Throws when the file is missing or names something twice.
    void Read();

    /// Puts in `changes` and writes the file. If that fails it throws, and nothing has changed.
    void Record(const FileList& changes);

    /// Marks the last entry that has this digest, if there is one.
    void MarkLoadFailed(const std::string& md5);

    /// The file stays.
    void Clear() { files_ = {}; }

private:
    FileList files_;
};

} // namespace dischost
