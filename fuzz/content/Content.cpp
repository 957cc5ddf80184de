// Whatever a content server answers, read as a version file, as each kind of list and as a bundle.
#include "content/formats/ByteReader.h"
#include "content/formats/FileList.h"
#include "content/formats/VersionFile.h"
#include "engine/assets/BundleFile.h"
#include "engine/assets/BundleManifest.h"

#include <cstdlib>

using namespace dischost;

namespace {

void Require(bool holds)
{
    // An abort gets past Try, which would swallow an exception, and unlike assert it stays in
    // builds that define NDEBUG.
    if (!holds)
        std::abort();
}

bool StaysInItsFolder(std::string_view name)
{
    // The length is given because a plain literal would end at its NUL, and names that hold one
    // would pass.
    return !name.empty() && name != "." && name != ".." && name.find_first_of(std::string_view("/\0", 2)) == name.npos;
}

/// Refusing the input is always fine.
template <class Read>
void Try(Read read)
{
    try {
        read();
    } catch (const std::exception&) {
    }
}

void FollowHops(std::string_view text)
{
    const VersionFile file = VersionFile::Parse(text);
    std::size_t hops = 0;
    // The assignment in the condition feeds each answer back in, and no answer ends the loop. With
    // two entries in jumpver, a third hop means that some version leads back to an earlier one,
    // and aborts.
    for (std::optional<std::string> version = "1.0.0"; (version = file.HopAfter(*version));)
        Require(StaysInItsFolder(*version) && ++hops <= file.jumpver.size());
}

void StoreList(std::string_view text, ListKind kind)
{
    const FileList list = ParseServerFileList(text, kind);
    for (const auto& [name, md5] : list.entries())
        Require(StaysInItsFolder(name) && StaysInItsFolder(md5));
    // Writing the list out and reading it back as the same kind must leave no difference.
    Require(CompareFileMd5(ParseFileList(FormatFileList(list), kind), list).size() == 0);
}

void OpenBundle(std::string_view bytes)
{
    // The loop's hold on the entries member keeps the whole parsed file alive until the loop ends.
    for (const BundleFile::Entry& entry : BundleFile::Parse(bytes, "input").entries)
        if (entry.type == BundleManifest::kType)
            BundleManifest(entry.bytes).DependenciesOf(entry.name);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // Each reader has its own Try, so a refusal by one still lets the next see the input.
    Try([&] { FollowHops(input); });
    Try([&] { StoreList(input, ListKind::Hop); });
    Try([&] { StoreList(input, ListKind::Stage); });
    Try([&] { OpenBundle(input); });
    // These two never refuse.
    ParseFileList(input, ListKind::Salvage);
    ByteReader(std::string(input)).ReadDictionary(':');
    return 0;
}
