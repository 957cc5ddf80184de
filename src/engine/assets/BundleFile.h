#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace dischost {

/// What a bundle file holds, as plain bytes. The file is a ZIP archive of "index.json" and the files that it lists.
struct BundleFile {
    struct Entry {
        std::string name;
        std::string type; ///< the name of an asset type
        std::string file; ///< its path in the archive
        std::string bytes;

        bool operator==(const Entry&) const = default;
    };

    /// What references call the bundle, whatever its file is called.
    std::string name;
    std::vector<Entry> entries;

    /// Unpacks every entry, as BundleReader does. Throws an error that names `source`. Any thread may call it.
    static BundleFile Parse(std::string_view archive, std::string_view source);

    /// The same content always gives the same bytes.
    std::string Format() const;

    bool operator==(const BundleFile&) const = default;
};

/// A bundle file opened for reading. What its index lists must add up to no more than a bundle may unpack
/// (AssetBudget::kBundleBytes), which is checked before anything but the index is unpacked: a small archive can claim
/// gigabytes. Each file is then read through to compare its checksum, so that damage shows on opening, but is kept
/// nowhere: it is unpacked when it is asked for, and what nobody uses takes no memory.
class BundleReader {
public:
    /// Throws an error that names `source` when the archive or its index is damaged or claims too much. Any thread may
    /// call it.
    BundleReader(std::string archive, std::string source);
    /// Reads the file at `path` first.
    static BundleReader Read(const std::string& path);
    BundleReader(BundleReader&&) noexcept;
    BundleReader& operator=(BundleReader&&) noexcept;
    ~BundleReader();

    /// What references call the bundle.
    const std::string& name() const;
    const std::string& source() const;
    /// In the order of the index, without their bytes.
    const std::vector<BundleFile::Entry>& entries() const;

    /// The bytes of entry `i`. Throws an error that names the source and the file. One thread at a time.
    std::string Unpack(std::size_t i) const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace dischost
