#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dischost {

/// File names with their MD5, in the order they entered the list. As a text, each is a line "name:md5".
///
/// All of its characters lie in one block, so that comparing two long lists reads memory from front to back. The views
/// that it hands out last until it is next changed.
class FileList {
public:
    struct Entry {
        std::string_view name;
        std::string_view md5;
    };

    std::size_t size() const { return places_.size(); }
    Entry operator[](std::size_t position) const;
    std::vector<Entry> entries() const;

    /// The MD5 of `name`, or nothing.
    std::optional<std::string_view> Find(std::string_view name) const;

    /// A name that is present keeps its position. Returns whether it was new.
    bool Set(std::string_view name, std::string_view md5);

    /// Makes room for so many entries and characters in all.
    void Reserve(std::size_t count, std::size_t characters);

private:
    struct Span {
        std::uint32_t start;
        std::uint32_t length;
    };
    struct Place {
        Span name;
        Span md5;
    };

    Span Store(std::string_view text);
    std::string_view View(Span span) const { return {text_.data() + span.start, span.length}; }
    /// The slot that holds `name`, or else the free one where it belongs.
    std::size_t SlotOf(std::string_view name) const;
    void Rehash(std::size_t count);

    std::string text_;
    std::vector<Place> places_;
    /// A hash table of positions counted from 1, at most half full. Its size is 0 or a power of two.
    std::vector<std::uint32_t> slots_;
};

/// The three kinds of list differ in the lines that they take. All others are skipped.
enum class ListKind {
    Hop,     ///< those with one colon
    Stage,   ///< those with two parts that are not empty
    Salvage, ///< those with a colon; of two with one name the later
};

/// Throws for a repeated name, unless it is salvaging.
FileList ParseFileList(std::string_view text, ListKind kind);

/// A list from a server, whose names and digests will become paths. Also throws for a name that is not that of a plain
/// file, for a value that is no MD5, and for a text with no entry in it, such as the login page of a public network. A
/// hop's list may not name a file of the host's own either: its files lie under their names.
FileList ParseServerFileList(std::string_view text, ListKind kind);

/// Whether the host keeps a file of its own under `name`, in some letter case, beside the content in the data folder:
/// the lists, a stage's manifest, stage files, which lie under their MD5, and the picture that it shares. No content
/// can have such a name.
bool IsHostsOwnName(std::string_view name);

std::string FormatFileList(const FileList& list);

/// The entries of `server` that `local` lacks or holds with another value.
FileList CompareFileMd5(const FileList& local, const FileList& server);

/// Puts every entry of `changes` into `list`.
void MergeFileList(FileList& list, const FileList& changes);

} // namespace dischost
