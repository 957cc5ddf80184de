#pragma once

#include "engine/base/Json.h"

#include <mutex>
#include <string>

namespace dischost {

/// What would have left a phone, as one JSON object a line in the writable data folder: `Global<Journal>()`.
class Journal {
public:
    /// In a folder of its own, because the first launch and a repair delete the files directly in the data folder, and
    /// under a name that no content can have.
    static constexpr std::string_view kPath = ".journal/services.jsonl";
    /// A line that would take the file past this makes the older half go.
    static constexpr std::size_t kMaxFileSize = 256 << 10;
    /// The details of a longer line are left out.
    static constexpr std::size_t kMaxLineSize = 16 << 10;

    /// `details` is an object, with no token in it. Any thread may write; a line that cannot be written is lost.
    void Write(std::string_view service, std::string_view action, const Json& details);

    /// Moves the journal that older versions kept in "journal/", where content of that name belongs, and removes that
    /// folder. Nobody may be writing to either meanwhile.
    static void MoveOlderJournal(const std::string& dataFolder);

private:
    std::mutex mutex_;
};

} // namespace dischost
