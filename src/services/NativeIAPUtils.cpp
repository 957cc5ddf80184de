/*
 * Works out the price before a discount from a store's formatted price text, and asks Android for
 * language, currency and Play services. For a price, `GetOriPrice` finds the first digit,
 * `TakeAmount` reads the number and its style, `Divide` computes, and `FormatLike` writes the
 * result in that style. The text before and after the number is kept.
 */
#include "services/NativeIAPUtils.h"

#include "core/PlayerPrefsManager.h"
#include "device/AndroidBridge.h"
#include "device/Device.h"
#include "engine/base/Text.h"
#include "services/Bridge.h"

#include <fmt/format.h>

#include <cmath>

namespace dischost {
namespace {

constexpr std::string_view kDigits = "0123456789";

AndroidValue DefaultLocale()
{
    return Global<Device>().android->Class("java.util.Locale").Call("getDefault");
}

std::string_view LeadingDigits(std::string_view text)
{
    return text.substr(0, text.find_first_not_of(kDigits));
}

/// A run of digits with the mark before it.
struct Group {
    std::string_view mark;
    std::string_view digits;
};

// After "." or "," any run of digits counts. After a space, an apostrophe or the other marks it
// must be exactly three, so "5 000" goes on but "5 20" stops after the 5.
std::optional<Group> NextGroup(std::string_view text)
{
    for (const std::string_view mark : {".", ",", " ", "'", "\u00a0", "\u202f", "\u2019"}) {
        if (!text.starts_with(mark))
            continue;
        const std::string_view digits = LeadingDigits(text.substr(mark.size()));
        if (mark == "." || mark == "," ? !digits.empty() : digits.size() == 3)
            return Group{mark, digits};
    }
    return std::nullopt;
}

/// A number as a price tag writes it.
struct Amount {
    std::string plain; ///< ungrouped, with "." for the point
    std::string_view point = ".";
    std::string_view groupMark;
    /// Of the groups before the last, which always has three digits.
    std::size_t groupSize = 3;
};

// Needs at least one group; a single one has an empty mark and so no decimals. In "1,234.50" the
// last mark differs from the first, so 50 is decimals; in "1.234.567" they agree, so it is whole.
// With two groups, "4,99" and "0,500" have decimals and "1,234" has none.
bool EndsInDecimals(const std::vector<Group>& groups)
{
    const Group& last = groups.back();
    if (last.mark != "." && last.mark != ",")
        return false;
    if (groups.size() > 2)
        return last.mark != groups[1].mark;
    return last.mark == "." || last.digits.size() != 3 || groups[0].digits == "0";
}

/// Takes the number off the start of `text`.
Amount TakeAmount(std::string_view& text)
{
    std::vector<Group> groups;
    // The first group has no mark and may be empty, so `groups` holds at least one entry for the
    // code below.
    for (std::optional<Group> group = Group{"", LeadingDigits(text)}; group; group = NextGroup(text)) {
        groups.push_back(*group);
        text.remove_prefix(group->mark.size() + group->digits.size());
    }
    // Drops a point with no digits after it, so that "5." doesn't end up with a second point
    // behind the new decimals.
    if (groups.size() == 1 && text.starts_with('.'))
        text.remove_prefix(1);

    Amount amount;
    const bool hasDecimals = EndsInDecimals(groups);
    const std::size_t wholeGroups = groups.size() - hasDecimals;
    // "1,234.50" has two whole groups, so the point goes before the third and `plain` becomes
    // "1234.50". Without decimals the index never reaches `wholeGroups`.
    for (std::size_t i = 0; i < groups.size(); ++i)
        amount.plain.append(i == wholeGroups ? "." : "").append(groups[i].digits);
    if (wholeGroups > 1)
        amount.groupMark = groups[1].mark;
    // "12,34,567" has a middle group of two digits, so groups of two are written to the left of
    // the last three.
    if (wholeGroups > 2 && groups[1].digits.size() == 2)
        amount.groupSize = 2;
    // A whole number grouped with "." gets "," as its point, so the two marks stay distinct.
    amount.point = hasDecimals ? groups.back().mark : amount.groupMark == "." ? "," : ".";
    return amount;
}

double Divide(const Amount& amount, float discount)
{
    if (amount.groupMark.empty())
        return ParseNumber<float>(amount.plain).value_or(0) / discount;
    // Grouped prices soon have more digits than a float. Going by its text keeps a discount of 0.1 at just that.
    return ParseNumber<double>(amount.plain).value_or(0) /
           ParseNumber<double>(fmt::to_string(discount)).value_or(discount);
}

std::string FormatLike(const Amount& amount, double value)
{
    // Two decimals put the point three characters from the end. For 2469134 with "," and a group
    // size of 2, marks go in at 4 and then 2, giving "24,69,134.00". The strict comparison keeps a
    // mark from the very front, and an empty mark inserts nothing.
    std::string text = fmt::format("{:.2f}", value);
    std::size_t at = text.size() - 3;
    text.replace(at, 1, amount.point);
    for (std::size_t size = 3; at > size; size = amount.groupSize)
        text.insert(at -= size, amount.groupMark);
    return text;
}

} // namespace

std::string NativeIAPUtils::Android_GetCurrentLanguageCode()
{
    std::string code = "en";
    // If any of these calls throws, `code` is still "en".
    Quietly([&] { code = DefaultLocale().Call("getLanguage").As<std::string>(); });
    return code;
}

void NativeIAPUtils::SetNativeLanguage()
{
    PlayerPrefsManager::SetString(PlayerPrefsManager::LANGUAGE, Android_GetCurrentLanguageCode());
}

std::string NativeIAPUtils::GetOriPrice(std::string_view price, float discount)
{
    const std::size_t start = price.find_first_of(kDigits);
    if (start == price.npos)
        return std::string(price);
    std::string_view rest = price.substr(start);
    // Moves `rest` past the number, so afterwards it is the suffix. "$4.99 USD" at a discount of
    // 0.5 leaves " USD" and gives "$9.98 USD".
    const Amount amount = TakeAmount(rest);
    // Zero, negative and tiny discounts count as 0.001, which avoids a division by zero and
    // multiplies the price by 1000.
    const double value = Divide(amount, discount < 1e-8f ? 0.001f : discount);
    // A NaN discount, for one, ends here and returns the price unchanged.
    if (!std::isfinite(value))
        return std::string(price);
    return fmt::format("{}{}{}", price.substr(0, start), FormatLike(amount, value), rest);
}

bool GoogleOrlicIABNativeFunction::CheckPlayServiceAvailable()
{
    return Global<Device>().android->Activity().Call("isGooglePlayServicesAvailable").As<bool>();
}

std::string GoogleOrlicIABNativeFunction::GetLocalCurrencyCode() const
{
    // The currency is that of the device's locale, not one reported by the store. Java throws for
    // a locale without a valid country, and that is passed on.
    const AndroidValue currencies = Global<Device>().android->Class("java.util.Currency");
    return currencies.Call("getInstance", DefaultLocale()).Call("getCurrencyCode").As<std::string>();
}

} // namespace dischost
