#include "device/desktop/Journal.h"

#include "engine/base/Application.h"
#include "engine/base/Global.h"
#include "engine/base/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Files.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace dischost {
namespace {

std::string FormatLine(std::string_view service, std::string_view action, const Json& details)
{
    using namespace std::chrono;
    const auto now = floor<seconds>(system_clock::now()).time_since_epoch().count();
    Json entry{{"time", now}, {"service", service}, {"action", action}};
    const auto dump = [](const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); };
    if (dump(details).size() > Journal::kMaxLineSize)
        entry["tooLong"] = true;
    else if (details.is_object())
        entry.update(details);
    return dump(entry) + '\n';
}

void DropOlderHalf(const std::string& path)
{
    const std::string text = Files::Read(path);
    const std::size_t end = text.find('\n', text.size() - std::min(text.size(), Journal::kMaxFileSize / 2));
    Files::Write(path, end == text.npos ? "" : text.substr(end + 1));
}

} // namespace

void Journal::MoveOlderJournal(const std::string& dataFolder)
{
    const std::string older = dataFolder + "/journal";
    if (!Files::IsFolder(older))
        return;
    const std::string path = fmt::format("{}/{}", dataFolder, kPath);
    const std::string olderFile = older + "/" + std::filesystem::path(path).filename().string();
    // The folder must go, or content of its name would never install: a journal that this version wrote meanwhile,
    // when an older one ran after it, keeps both.
    Log::Failures([&] {
        AtomicFile::RemoveLeftovers(older);
        if (Files::IsFile(olderFile)) {
            Files::MakeFolders(std::filesystem::path(path).parent_path().string());
            if (const std::optional<std::string> newer = Files::TryRead(path))
                Files::Write(olderFile, Files::Read(olderFile) + *newer);
            Files::Rename(olderFile, path);
        }
        std::error_code notEmpty;
        std::filesystem::remove(older, notEmpty);
    });
}

void Journal::Write(std::string_view service, std::string_view action, const Json& details)
{
    const std::string& folder = Global<Application>().dataFolder;
    if (folder.empty())
        return;
    const std::string path = fmt::format("{}/{}", folder, kPath);
    const std::string line = FormatLine(service, action, details);

    const std::lock_guard lock(mutex_);
    std::error_code missing;
    const auto size = std::filesystem::file_size(path, missing);
    if (missing)
        std::filesystem::create_directory(std::filesystem::path(path).parent_path(), missing);
    else if (size + line.size() > kMaxFileSize && !Log::Failures([&] { DropOlderHalf(path); }))
        return;
    std::ofstream(path, std::ios::app) << line;
}

} // namespace dischost
