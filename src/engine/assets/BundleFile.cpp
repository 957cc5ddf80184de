#include "engine/assets/BundleFile.h"

#include "engine/assets/AssetBudget.h"
#include "engine/base/Error.h"
#include "engine/base/Json.h"
#include "engine/storage/Files.h"

#include <nlohmann/json.hpp>
#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace dischost {
namespace {

constexpr int kFormat = 1;
constexpr const char* kIndexFile = "index.json";
/// The most by which DEFLATE can shrink anything.
constexpr std::uint64_t kMaxRatio = 1032;
/// What a bundle file may be: all that it may unpack to, were it stored as it is, and room for its index and headers.
constexpr std::uint64_t kMaxArchiveBytes = AssetBudget::kBundleBytes + AssetBudget::kBytes;
/// The ZIP library takes some hundred bytes for each file of the directory and a copy of each name as it opens an
/// archive, whatever the archive then lists, so the directory is bounded before the library reads it.
constexpr std::uint64_t kMaxFiles = 65'535;
constexpr std::uint64_t kMaxDirectoryBytes = 16 << 20;
constexpr zip_uint32_t kCompressionLevel = 6;
/// Noon on 1 January 2000, in the archive's notation.
constexpr zip_uint16_t kDate = 20 << 9 | 1 << 5 | 1, kTime = 12 << 11;

using Source = std::unique_ptr<zip_source_t, decltype(&zip_source_free)>;
using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;

Source SourceOf(std::string_view bytes)
{
    return {zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr), zip_source_free};
}

std::uint64_t Number(std::string_view bytes, std::size_t at, int size)
{
    std::uint64_t number = 0;
    for (int i = size - 1; i >= 0; --i)
        number = number << 8 | static_cast<unsigned char>(bytes[at + i]);
    return number;
}

/// Looks at every end record that the ZIP library would try, as it does: each that lies within the last 64 KiB and
/// whose directory lies before it, its 64-bit form included. One that claims too much refuses the archive.
void CheckDirectory(std::string_view bytes)
{
    constexpr std::size_t kEnd = 22, kLocator = 20, kEnd64 = 56, kMaxComment = 65'535;
    const std::size_t from = bytes.size() > kEnd + kMaxComment ? bytes.size() - kEnd - kMaxComment : 0;
    for (std::size_t at = from; at + kEnd <= bytes.size(); ++at) {
        if (Number(bytes, at, 4) != 0x06054b50)
            continue;
        std::uint64_t files = Number(bytes, at + 10, 2), size = Number(bytes, at + 12, 4);
        std::uint64_t offset = Number(bytes, at + 16, 4);
        if (at >= kLocator && Number(bytes, at - kLocator, 4) == 0x07064b50) {
            const std::uint64_t end64 = Number(bytes, at - kLocator + 8, 8);
            if (bytes.size() >= kEnd64 && end64 <= bytes.size() - kEnd64 && Number(bytes, end64, 4) == 0x06064b50) {
                files = Number(bytes, end64 + 32, 8);
                size = Number(bytes, end64 + 40, 8);
                offset = Number(bytes, end64 + 48, 8);
            }
        }
        if (size > at || offset > at - size)
            continue;
        if (files > kMaxFiles)
            Fail("its directory lists {} files, more than the {} that a bundle may hold", files, kMaxFiles);
        if (size > kMaxDirectoryBytes)
            Fail("its directory takes {} bytes, more than the {} MiB that a bundle's may", size,
                 kMaxDirectoryBytes >> 20);
    }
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

/// What the archive says a file takes unpacked, which may be no more than one asset may cost. The file must be stored
/// or compressed with DEFLATE, since the bounds above hold for those alone and other methods unpack far slower.
std::uint64_t SizeOf(zip_t* archive, zip_uint64_t index, const std::string& name)
{
    zip_stat_t status;
    if (zip_stat_index(archive, index, 0, &status) != 0 || !(status.valid & ZIP_STAT_SIZE) ||
        !(status.valid & ZIP_STAT_COMP_METHOD))
        Fail("{}: {}", name, zip_strerror(archive));
    if (status.comp_method != ZIP_CM_STORE && status.comp_method != ZIP_CM_DEFLATE)
        Fail("{} is compressed by the method {}, and a bundle's files are stored or compressed with DEFLATE", name,
             status.comp_method);
    if (status.size > AssetBudget::kBytes)
        Fail("{} would unpack to {} bytes, more than the {} MiB that one asset may cost", name, status.size,
             AssetBudget::kBytes >> 20);
    return status.size;
}

std::string UnpackFile(zip_t* archive, zip_uint64_t index, const std::string& name)
{
    const std::uint64_t size = SizeOf(archive, index, name);
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(archive, index, 0), zip_fclose);
    if (!file)
        Fail("{}: {}", name, zip_strerror(archive));

    // The checksum is compared on reaching the end, hence the byte to spare.
    std::string bytes(size + 1, '\0');
    const zip_int64_t read = zip_fread(file.get(), bytes.data(), bytes.size());
    if (read != static_cast<zip_int64_t>(size) || zip_fread(file.get(), &bytes.back(), 1) != 0)
        Fail("{} is damaged", name);
    bytes.pop_back();
    return bytes;
}

/// Reads a file through to its end, which compares its checksum, and keeps none of it.
void Check(zip_t* archive, zip_uint64_t index, const std::string& name)
{
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(archive, index, 0), zip_fclose);
    if (!file)
        Fail("{}: {}", name, zip_strerror(archive));
    const std::uint64_t size = SizeOf(archive, index, name);
    std::uint64_t total = 0;
    char buffer[1 << 14];
    for (zip_int64_t read; (read = zip_fread(file.get(), buffer, sizeof buffer)) != 0; total += read)
        if (read < 0 || total + read > size)
            Fail("{} is damaged", name);
    if (total != size)
        Fail("{} is damaged", name);
}

zip_uint64_t Locate(zip_t* archive, const std::string& name)
{
    const zip_int64_t index = zip_name_locate(archive, name.c_str(), 0);
    if (index < 0 && name == kIndexFile)
        Fail("there is no {}", kIndexFile);
    if (index < 0)
        Fail("{} lists \"{}\", which the archive lacks", kIndexFile, name);
    return static_cast<zip_uint64_t>(index);
}

const std::string& TextIn(const Json& object, const char* member, std::string_view what)
{
    const auto found = object.find(member);
    if (found == object.end() || !found->is_string())
        Fail("{}: {} has no text \"{}\"", kIndexFile, what, member);
    return found->get_ref<const std::string&>();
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

struct BundleReader::State {
    State(std::string archiveBytes, std::string from) : bytes(std::move(archiveBytes)), source(std::move(from)) {}

    std::string bytes;
    std::string source;
    Source buffer = SourceOf(bytes);
    Archive archive = Open(buffer, ZIP_RDONLY);
    std::string name;
    std::vector<BundleFile::Entry> entries;
    std::vector<zip_uint64_t> indices;
};

BundleReader::BundleReader(std::string bytes, std::string source)
try {
    if (bytes.size() > kMaxArchiveBytes)
        Fail("the file is {} bytes, more than the {} MiB that a bundle may be", bytes.size(), kMaxArchiveBytes >> 20);
    CheckDirectory(bytes);
    state_ = std::make_unique<State>(std::move(bytes), source);
    zip_t* archive = state_->archive.get();
    // Whatever the archive claims, it cannot unpack to more than DEFLATE makes of its size.
    const std::uint64_t budget = std::min(AssetBudget::kBundleBytes, state_->bytes.size() * kMaxRatio);
    const zip_uint64_t indexFile = Locate(archive, kIndexFile);
    std::uint64_t claimed = SizeOf(archive, indexFile, kIndexFile);
    if (claimed > budget)
        Fail("{} would unpack to {} bytes, more than the {} bytes that the bundle may", kIndexFile, claimed, budget);
    const Json index = ParseJson(UnpackFile(archive, indexFile, kIndexFile), kIndexFile);

    const auto format = index.is_object() ? index.find("format") : index.end();
    if (format == index.end() || *format != kFormat)
        Fail("{} is of no format that this host reads", kIndexFile);
    state_->name = TextIn(index, "name", "it");
    const auto assets = index.find("assets");
    if (assets == index.end() || !assets->is_array())
        Fail("{} has no list \"assets\"", kIndexFile);
    for (std::size_t i = 0; i < assets->size(); ++i) {
        const Json& asset = (*assets)[i];
        const std::string what = fmt::format("asset {}", i);
        if (!asset.is_object())
            Fail("{}: {} is no object", kIndexFile, what);
        BundleFile::Entry entry{TextIn(asset, "name", what), TextIn(asset, "type", what), TextIn(asset, "file", what)};
        const zip_uint64_t file = Locate(archive, entry.file);
        // Counted before anything is unpacked, for each time that the index lists a file.
        claimed += SizeOf(archive, file, entry.file);
        if (claimed > budget)
            Fail("what {} lists would unpack to more than the {} bytes that the bundle may", kIndexFile, budget);
        state_->entries.push_back(std::move(entry));
        state_->indices.push_back(file);
    }
    // Damage shows on opening, where it is reported, and not first when something is used.
    std::vector<bool> checked(static_cast<std::size_t>(std::max<zip_int64_t>(0, zip_get_num_entries(archive, 0))));
    for (std::size_t i = 0; i < state_->entries.size(); ++i)
        if (const zip_uint64_t file = state_->indices[i]; file < checked.size() && !checked[file]) {
            Check(archive, file, state_->entries[i].file);
            checked[file] = true;
        }
} catch (const std::bad_alloc&) {
    Fail("{} is not a sound bundle: there is not enough memory to open it", source);
} catch (const std::exception& e) {
    Fail("{} is not a sound bundle: {}", source, e.what());
}

BundleReader BundleReader::Read(const std::string& path)
{
    std::error_code error;
    if (const std::uintmax_t size = std::filesystem::file_size(path, error); !error && size > kMaxArchiveBytes)
        Fail("{} is not a sound bundle: the file is {} bytes, more than the {} MiB that a bundle may be", path, size,
             kMaxArchiveBytes >> 20);
    std::string bytes;
    try {
        bytes = Files::Read(path);
    } catch (const std::bad_alloc&) {
        Fail("cannot read {}: there is not enough memory for it", path);
    }
    return {std::move(bytes), path};
}

BundleReader::BundleReader(BundleReader&&) noexcept = default;
BundleReader& BundleReader::operator=(BundleReader&&) noexcept = default;
BundleReader::~BundleReader() = default;

const std::string& BundleReader::name() const
{
    return state_->name;
}

const std::string& BundleReader::source() const
{
    return state_->source;
}

const std::vector<BundleFile::Entry>& BundleReader::entries() const
{
    return state_->entries;
}

std::string BundleReader::Unpack(std::size_t i) const
try {
    return UnpackFile(state_->archive.get(), state_->indices.at(i), state_->entries.at(i).file);
} catch (const std::bad_alloc&) {
    Fail("{}: there is not enough memory to unpack {}", state_->source, state_->entries.at(i).file);
} catch (const std::exception& e) {
    Fail("{}: {}", state_->source, e.what());
}

BundleFile BundleFile::Parse(std::string_view bytes, std::string_view source)
{
    const BundleReader reader{std::string(bytes), std::string(source)};
    BundleFile bundle{reader.name(), reader.entries()};
    for (std::size_t i = 0; i < bundle.entries.size(); ++i)
        bundle.entries[i].bytes = reader.Unpack(i);
    return bundle;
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
