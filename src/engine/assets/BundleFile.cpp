#include "engine/assets/BundleFile.h"

#include "engine/assets/AssetBudget.h"
#include "engine/base/Error.h"
#include "engine/base/Json.h"

#include <nlohmann/json.hpp>
#include <zip.h>

#include <memory>

namespace dischost {
namespace {

constexpr int kFormat = 1;
constexpr const char* kIndexFile = "index.json";
constexpr std::size_t kMaxUnpackedSize = std::size_t{1} << 30;
/// The most by which DEFLATE can shrink anything.
constexpr std::size_t kMaxRatio = 1032;
constexpr zip_uint32_t kCompressionLevel = 6;
/// Noon on 1 January 2000, in the archive's notation.
constexpr zip_uint16_t kDate = 20 << 9 | 1 << 5 | 1, kTime = 12 << 11;

using Source = std::unique_ptr<zip_source_t, decltype(&zip_source_free)>;
using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;

Source SourceOf(std::string_view bytes)
{
    return {zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr), zip_source_free};
}

Archive Open(const Source& source, int flags)
{
    Archive archive(zip_open_from_source(source.get(), flags, nullptr), zip_discard);
    if (!archive)
        Fail("not a whole ZIP archive");
    // The archive frees its source too.
    zip_source_keep(source.get());
    return archive;
}

/// `budget` keeps a small archive from claiming all memory.
std::string Unpack(zip_t* archive, const std::string& name, std::size_t& budget)
{
    zip_stat_t status;
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen(archive, name.c_str(), 0), zip_fclose);
    if (!file || zip_stat(archive, name.c_str(), 0, &status) != 0)
        Fail("{}: {}", name, zip_strerror(archive));
    if (status.size > budget || status.size > AssetBudget::kBytes)
        Fail("{} is too large", name);
    budget -= status.size;

    // The checksum is compared on reaching the end, hence the byte to spare.
    std::string bytes(status.size + 1, '\0');
    const zip_int64_t size = zip_fread(file.get(), bytes.data(), bytes.size());
    if (size != static_cast<zip_int64_t>(status.size) || zip_fread(file.get(), &bytes.back(), 1) != 0)
        Fail("{} is damaged", name);
    bytes.pop_back();
    return bytes;
}

/// `bytes` must last until the archive is closed.
void Add(zip_t* archive, const std::string& name, std::string_view bytes)
{
    Source source = SourceOf(bytes);
    const zip_int64_t index = zip_file_add(archive, name.c_str(), source.get(), ZIP_FL_ENC_UTF_8);
    if (index < 0)
        Fail("cannot pack {}: {}", name, zip_strerror(archive));
    (void)source.release();
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, kCompressionLevel);
    zip_file_set_dostime(archive, static_cast<zip_uint64_t>(index), kTime, kDate, 0);
}

std::string ReadAll(zip_source_t* source)
{
    zip_stat_t status;
    if (zip_source_stat(source, &status) != 0 || zip_source_open(source) != 0)
        Fail("cannot read back a new archive");
    std::string bytes(status.size, '\0');
    zip_source_read(source, bytes.data(), bytes.size());
    zip_source_close(source);
    return bytes;
}

} // namespace

BundleFile BundleFile::Parse(std::string_view bytes, std::string_view source)
try {
    const Archive archive = Open(SourceOf(bytes), ZIP_RDONLY);
    std::size_t budget = std::min(kMaxUnpackedSize, bytes.size() * kMaxRatio);
    const Json index = ParseJson(Unpack(archive.get(), kIndexFile, budget), kIndexFile);
    if (index.at("format") != kFormat || !index.at("assets").is_array())
        Fail("unknown format");

    BundleFile bundle{index.at("name")};
    for (const Json& asset : index.at("assets")) {
        Entry& entry = bundle.entries.emplace_back(Entry{asset.at("name"), asset.at("type"), asset.at("file")});
        entry.bytes = Unpack(archive.get(), entry.file, budget);
    }
    return bundle;
} catch (const std::exception& e) {
    Fail("{} is not a sound bundle: {}", source, e.what());
}

std::string BundleFile::Format() const
{
    Json assets = Json::array();
    for (const Entry& entry : entries)
        assets.push_back({{"name", entry.name}, {"type", entry.type}, {"file", entry.file}});
    const std::string index = Json{{"format", kFormat}, {"name", name}, {"assets", assets}}.dump(2);

    const Source buffer = SourceOf({});
    Archive archive = Open(buffer, ZIP_TRUNCATE);
    Add(archive.get(), kIndexFile, index);
    for (const Entry& entry : entries)
        Add(archive.get(), entry.file, entry.bytes);
    if (zip_close(archive.get()) != 0)
        Fail("cannot pack {}: {}", name, zip_strerror(archive.get()));
    (void)archive.release();
    return ReadAll(buffer.get());
}

} // namespace dischost
