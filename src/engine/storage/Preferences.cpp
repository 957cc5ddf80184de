#include "engine/storage/Preferences.h"

#include "engine/base/Application.h"
#include "engine/base/Global.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/storage/FileOperations.h"
#include "engine/storage/Files.h"
#include "engine/storage/Md5.h"

#include <charconv>

// The file has one line for each value: its type, key and value, with tabs between them. The last line is the MD5 of
// all before it.
namespace dischost {
namespace {

constexpr std::size_t kChecksumLineLength = 33;

std::string Escape(std::string_view text)
{
    return ReplaceAll(ReplaceAll(ReplaceAll(text, "%", "%25"), "\t", "%09"), "\n", "%0A");
}

std::string Unescape(std::string_view text)
{
    return ReplaceAll(ReplaceAll(ReplaceAll(text, "%0A", "\n"), "%09", "\t"), "%25", "%");
}

template <class Number, class Value>
bool ParseNumber(std::string_view text, Value& value)
{
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    value = number;
    return error == std::errc() && end == text.data() + text.size();
}

/// Returns where the file is now.
std::string SetAside(const std::string& path)
{
    std::string aside = path + ".damaged";
    for (int number = 2; Files::IsFile(aside); ++number)
        aside = fmt::format("{}.damaged{}", path, number);
    Files::Rename(path, aside);
    return aside;
}

} // namespace

Preferences::Preferences() : folder_(Global<Application>().privateFolder), path_(folder_ + "/preferences")
{
    Global<FileOperations>(); // needed by the destructor
    if (!folder_.empty() && Files::IsFile(path_))
        Log::Failures([this] { Load(); });
}

Preferences::~Preferences()
{
    Save();
}

template <class T>
T Preferences::Get(std::string_view key, T absent) const
{
    const auto found = values_.find(key);
    const T* value = found == values_.end() ? nullptr : std::get_if<T>(&found->second);
    return value ? *value : absent;
}

int Preferences::GetInt(std::string_view key, int absent) const
{
    return Get(key, absent);
}

float Preferences::GetFloat(std::string_view key, float absent) const
{
    return Get(key, absent);
}

std::string Preferences::GetString(std::string_view key, std::string_view absent) const
{
    return Get(key, std::string(absent));
}

void Preferences::Set(std::string_view key, Value value)
{
    values_.insert_or_assign(std::string(key), std::move(value));
    changed_ = true;
}

void Preferences::Remove(std::string_view key)
{
    changed_ |= values_.erase(std::string(key)) > 0;
}

void Preferences::Clear()
{
    changed_ |= !values_.empty();
    values_.clear();
}

bool Preferences::Save()
{
    if (!changed_ || folder_.empty())
        return true;
    return Log::Failures([this] {
        if (mustSetAside_ && Files::IsFile(path_))
            SetAside(path_);
        mustSetAside_ = false;
        Files::MakeFolders(folder_);
        Files::Write(path_, Format(), Files::Access::OwnerOnly);
        changed_ = false;
    });
}

void Preferences::Load()
{
    mustSetAside_ = true;
    if (!Parse(Files::Read(path_))) {
        values_.clear();
        Log::Error("{} is damaged: it is kept as {}, and the preferences start empty", path_, SetAside(path_));
    }
    mustSetAside_ = false;
}

bool Preferences::Parse(std::string_view text)
{
    if (text.size() < kChecksumLineLength)
        return false;
    const std::string_view lines = text.substr(0, text.size() - kChecksumLineLength);
    if (text.substr(lines.size()) != Md5::Of(lines) + "\n")
        return false;
    for (const std::string_view line : SplitNonEmpty(lines, "\n"))
        if (!ParseLine(line))
            return false;
    return true;
}

bool Preferences::ParseLine(std::string_view line)
{
    const std::vector<std::string_view> parts = Split(line, "\t");
    if (parts.size() != 3)
        return false;
    Value& value = values_[Unescape(parts[1])];
    if (parts[0] == "int")
        return ParseNumber<int>(parts[2], value);
    if (parts[0] == "float")
        return ParseNumber<float>(parts[2], value);
    value = Unescape(parts[2]);
    return parts[0] == "text";
}

std::string Preferences::Format() const
{
    std::string lines;
    for (const auto& [key, value] : values_) {
        if (const int* integer = std::get_if<int>(&value))
            lines += fmt::format("int\t{}\t{}\n", Escape(key), *integer);
        else if (const float* number = std::get_if<float>(&value))
            lines += fmt::format("float\t{}\t{}\n", Escape(key), *number);
        else
            lines += fmt::format("text\t{}\t{}\n", Escape(key), Escape(std::get<std::string>(value)));
    }
    return lines + Md5::Of(lines) + "\n";
}

} // namespace dischost
