#pragma once

#include "engine/skeleton/SkeletonData.h"

namespace dischost {

/// Reads a ".skeleton" file: checks it, and turns its names into indices.
class SkeletonFile {
public:
    /// `data` must be empty. Throws when the file is malformed.
    static void Read(std::string_view text, SkeletonData& data);
};

} // namespace dischost
