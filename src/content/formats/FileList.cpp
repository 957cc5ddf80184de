/*
 * Keeps names and digests in one text block, with a vector for their order and a hash table for
 * lookup, and reads, writes, compares and merges such lists. Parsing feeds Set line by line; the
 * server variant then checks what was taken. Comparing yields the server entries that differ, a
 * list that merging can put into another.
 */
#include "content/formats/FileList.h"

#include "engine/base/Error.h"
#include "engine/base/Text.h"
#include "engine/storage/Files.h"
#include "engine/storage/Md5.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace dischost {

FileList::Entry FileList::operator[](std::size_t position) const
{
    return {View(places_[position].name), View(places_[position].md5)};
}

std::vector<FileList::Entry> FileList::entries() const
{
    std::vector<Entry> all(size());
    for (std::size_t i = 0; i < size(); ++i)
        all[i] = (*this)[i];
    return all;
}

std::optional<std::string_view> FileList::Find(std::string_view name) const
{
    // SlotOf needs a table, and a list that was never filled has none.
    const std::uint32_t found = slots_.empty() ? 0 : slots_[SlotOf(name)];
    return found ? std::optional(View(places_[found - 1].md5)) : std::nullopt;
}

bool FileList::Set(std::string_view name, std::string_view md5)
{
    // Grows before the slot is looked up, since a rehash moves the slots. With 4 entries in 8
    // slots the next call makes bit_ceil(10) = 16, so a free slot is left to end each search.
    if (2 * size() >= slots_.size())
        Rehash(size() + 1);
    std::uint32_t& slot = slots_[SlotOf(name)];
    if (slot) {
        // The old digest stays in the block unused, so replacements make the text grow.
        places_[slot - 1].md5 = Store(md5);
        return false;
    }
    places_.push_back({Store(name), Store(md5)});
    slot = static_cast<std::uint32_t>(size());
    return true;
}

void FileList::Reserve(std::size_t count, std::size_t characters)
{
    text_.reserve(characters);
    places_.reserve(count);
    if (2 * count > slots_.size())
        Rehash(count);
}

FileList::Span FileList::Store(std::string_view text)
{
    // Spans hold 32-bit offsets, which a longer block would wrap.
    if (text_.size() + text.size() > std::numeric_limits<std::uint32_t>::max())
        Fail("the file list is too long");
    const Span span{static_cast<std::uint32_t>(text_.size()), static_cast<std::uint32_t>(text.size())};
    text_ += text;
    return span;
}

std::size_t FileList::SlotOf(std::string_view name) const
{
    // The size is a power of two, so a mask keeps the search in range: with 8 slots, a name that
    // finds slot 7 taken goes on to slot 0.
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = std::hash<std::string_view>()(name) & mask;
    while (slots_[slot] && View(places_[slots_[slot] - 1].name) != name)
        slot = (slot + 1) & mask;
    return slot;
}

void FileList::Rehash(std::size_t count)
{
    slots_.assign(std::bit_ceil(2 * count), 0);
    for (std::uint32_t i = 0; i < size(); ++i)
        slots_[SlotOf(View(places_[i].name))] = i + 1;
}

FileList ParseFileList(std::string_view text, ListKind kind)
{
    FileList list;
    // No sound entry is shorter than a digest.
    list.Reserve(std::min<std::size_t>(std::count(text.begin(), text.end(), '\n'), text.size() / 32), text.size());
    while (!text.empty()) {
        const std::string_view line = text.substr(0, text.find_first_of("\r\n"));
        // A break of "\r\n" leaves an empty line between two entries, which is skipped below for
        // lack of parts. The minimum covers a last line without a break.
        text.remove_prefix(std::min(line.size() + 1, text.size()));
        // "a::b" is an entry for Stage, which drops the empty part, but has three parts for Hop
        // and is skipped. From "a:b:c" only Salvage takes anything: a with the value b.
        const auto parts = kind == ListKind::Stage ? SplitNonEmpty(line, ":") : Split(line, ":");
        if (parts.size() < 2 || (parts.size() > 2 && kind != ListKind::Salvage))
            continue;
        if (!list.Set(parts[0], parts[1]) && kind != ListKind::Salvage)
            Fail("the file list names {} twice", parts[0]);
    }
    return list;
}

FileList ParseServerFileList(std::string_view text, ListKind kind)
{
    FileList list = ParseFileList(text, kind);
    // A blank answer passes as an empty list.
    if (list.size() == 0 && !Trim(text).empty())
        Fail("the answer is not a file list");
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!Files::IsPlainName(list[i].name) || !Md5::IsDigest(list[i].md5))
            Fail("entry {} of the file list is not a plain file name and an MD5", i + 1);
        if (kind == ListKind::Hop && IsHostsOwnName(list[i].name))
            Fail("entry {} of the file list names {}, which the host keeps for itself", i + 1, list[i].name);
    }
    return list;
}

bool IsHostsOwnName(std::string_view name)
{
    const std::string lower = ToLower(name);
    constexpr std::string_view manifest = "tourmanifest", text = ".txt";
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    // The length check rules out "tourmanifest.txt", whose missing number all_of would accept.
    const bool isStageManifest = lower.starts_with(manifest) && lower.ends_with(text) &&
                                 lower.size() > manifest.size() + text.size() &&
                                 std::all_of(lower.begin() + manifest.size(), lower.end() - text.size(), isDigit);
    return lower == "filelist.txt" || lower == "scenefilelist.txt" || lower == "whatsappshare.jpg" || isStageManifest ||
           Md5::IsDigest(lower);
}

std::string FormatFileList(const FileList& list)
{
    std::string text;
    for (const auto& [name, md5] : list.entries())
        text.append(name).append(":").append(md5).append("\n");
    return text;
}

FileList CompareFileMd5(const FileList& local, const FileList& server)
{
    FileList differing;
    // A missing name compares unequal to any digest. Letter case counts, so the same digest in
    // capitals differs.
    for (std::size_t i = 0; i < server.size(); ++i)
        if (const auto [name, md5] = server[i]; local.Find(name) != md5)
            differing.Set(name, md5);
    return differing;
}

void MergeFileList(FileList& list, const FileList& changes)
{
    for (const auto& [name, md5] : changes.entries())
        list.Set(name, md5);
}

} // namespace dischost
