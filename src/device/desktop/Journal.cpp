#include "device/desktop/Journal.h"

#include "engine/base/Application.h"
#include "engine/base/Global.h"
#include "engine/base/Log.h"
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
    const std::filesystem::path path = std::filesystem::path(dataFolder) / kPath;
    const std::filesystem::path older = std::filesystem::path(dataFolder) / "journal";
    std::error_code failed;
    if (std::filesystem::exists(path, failed) || !std::filesystem::is_regular_file(older / path.filename(), failed))
        return;
    std::filesystem::create_directory(path.parent_path(), failed);
    std::filesystem::rename(older / path.filename(), path, failed);
    // Only if nothing else is left in it.
    std::filesystem::remove(older, failed);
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
