/*
 * Small helpers without state of their own, for restarts, sounds, clock readings, text encoding,
 * colours and number checks. The clock readings differ in origin: GetTimeStamp counts from 1970 in
 * UTC, the other two count local time from the year 1. Unusable text or numbers lead to a
 * substitute result instead of an error.
 */
#include "core/Utils.h"

#include "core/GameManager.h"
#include "core/UiRoot.h"
#include "engine/storage/Base64.h"
#include "engine/system/DeviceInfo.h"

#include <utf8.h>

#include <charconv>

namespace dischost {
namespace {

namespace chrono = std::chrono;

// Shifts take the bytes out of each unit, so the result does not depend on the byte order of the
// machine. The 16-bit unit 0x20AC becomes AC 20, or 20 AC with `highByteFirst`.
template <class Unit>
std::string BytesOf(const std::basic_string<Unit>& text, bool highByteFirst = false)
{
    std::string bytes;
    for (const Unit unit : text)
        for (std::size_t i = 0; i < sizeof unit; ++i)
            bytes += static_cast<char>(unit >> 8 * (highByteFirst ? sizeof unit - 1 - i : i));
    return bytes;
}

std::string Encode(std::string_view source, TextEncoding encoding)
{
    if (encoding == TextEncoding::UTF8)
        return std::string(source);
    // The conversions below throw on malformed UTF-8, so bad sequences are replaced first. The
    // UTF-8 case above returns its bytes unchecked.
    const std::string text = utf8::replace_invalid(source);
    if (encoding == TextEncoding::UTF32)
        return BytesOf(utf8::utf8to32(text));
    if (encoding != TextEncoding::ASCII)
        return BytesOf(utf8::utf8to16(text), encoding == TextEncoding::BigEndianUnicode);

    std::string ascii;
    // Works on code points, so a character of several bytes becomes a single question mark.
    for (const char32_t character : utf8::utf8to32(text))
        ascii += character < 0x80 ? static_cast<char>(character) : '?';
    return ascii;
}

/// Local time since the start of the year 1, in whole `Unit`s.
template <class Unit>
std::int64_t SinceYearOne()
{
    constexpr chrono::sys_days kYearOne = chrono::year(1) / 1 / 1;
    return (chrono::floor<Unit>(chrono::system_clock::now()) + UtcOffset() - kYearOne).count();
}

} // namespace

void Utils::ForceHotUpdate()
{
    GameManager::Instance().RequestRestart(RestartKind::KeepContent);
}

void Utils::ForceCleanCache()
{
    GameManager::Instance().RequestRestart(RestartKind::CleanCache);
}

void Utils::DestroyAllSound()
{
    if (const SceneObject* sounds = SceneObject::Find("SoundManager"))
        DestroyChildren(sounds->transform());
}

std::int64_t Utils::GetTimeStamp(bool bflag)
{
    const auto now = chrono::system_clock::now().time_since_epoch();
    // Rounds to the nearest unit: 1600 ms gives 2 s, so the result may be up to half a second
    // ahead of the clock.
    return bflag ? chrono::round<chrono::seconds>(now).count() : chrono::round<chrono::milliseconds>(now).count();
}

std::int64_t Utils::GetCurrentMillisSecond()
{
    return SinceYearOne<chrono::milliseconds>();
}

std::int64_t Utils::GetCurrentTicks()
{
    // One tick is 100 nanoseconds, ten million to the second.
    return SinceYearOne<chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>();
}

std::optional<Utils::TimeFormat> Utils::GetTimeFormat(int totalSec)
{
    if (totalSec < 0)
        return std::nullopt;
    // Each remainder drops the larger units: 93784 gives 1 day, 2 hours, 3 minutes and 4 seconds.
    return TimeFormat{totalSec / 86400, totalSec % 86400 / 3600, totalSec % 3600 / 60, totalSec % 60};
}

std::string Utils::Base64Encode(TextEncoding encodeType, std::string_view source)
{
    return Base64::Encode(Encode(source, encodeType));
}

Color Utils::StringToColor(std::string_view colorStr)
{
    if (colorStr.empty())
        return {0, 0, 0, 0};
    if (colorStr.starts_with('#'))
        colorStr.remove_prefix(1);
    std::uint32_t number = 0;
    const char* end = colorStr.data() + colorStr.size();
    // The digits must reach the end of the text, so "12G" counts as 0. A number too large for 32
    // bits leaves `number` at its initial 0.
    return IntToColor(std::from_chars(colorStr.data(), end, number, 16).ptr == end ? number : 0);
}

Color Utils::IntToColor(std::uint32_t colorInt)
{
    const auto byte = [colorInt](int shift) { return static_cast<std::uint8_t>(colorInt >> shift); };
    // The casts keep eight bits each, and bits above the lowest 24 are ignored: 0xFF8000 gives
    // 255, 128 and 0.
    return ToColor({byte(16), byte(8), byte(0)});
}

int Utils::CheckNumberValid(double num)
{
    // Infinity of either sign gives -2, which leaves 0 to finite numbers alone.
    return std::isnan(num) ? -1 : std::isinf(num) ? -2 : 0;
}

} // namespace dischost
