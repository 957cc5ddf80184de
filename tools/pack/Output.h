#pragma once

#include "pack/Version.h"

#include <map>
#include <optional>
#include <vector>

namespace dischost::pack {

/// The bytes of files, by name.
using FileSet = std::map<std::string, std::string>;
/// The MD5 of files, by name.
using FileList = std::map<std::string, std::string>;

struct PackedStage {
    FileSet bundles;
    std::string manifest;
};

/// The folder with the package and the server. Each release becomes visible with its last write, so one that fails
/// half-way can simply be run again.
class Output {
public:
    /// Reads what earlier runs left. Throws unless `version` is higher than all of theirs.
    Output(std::string folder, Version version);

    /// Whether the version continues the line of the package, and so becomes a hop.
    bool IsHop() const { return packaged_ && packaged_->SharesLineWith(version_); }

    /// The files of a host that has the package and every hop so far.
    const FileList& published() const { return published_; }

    /// `stages[0]` is stage 1.
    void WriteStages(const std::vector<PackedStage>& stages) const;
    void WriteHop(const FileSet& changed) const;
    void WritePackage(const FileSet& bundles, const std::string& productName) const;

private:
    std::string LineFolder(Version version) const;
    std::vector<Version> ReadHops(Version version) const;
    void WriteVersionFile(Version packaged, const std::vector<Version>& hops) const;

    std::string folder_;
    Version version_;
    std::optional<Version> packaged_;
    std::vector<Version> hops_;
    FileList published_;
};

} // namespace dischost::pack
