#include "device/desktop/Locale.h"

#include "engine/base/Text.h"

#include <algorithm>
#include <cstdlib>

namespace dischost {
namespace {

constexpr std::string_view kEuroCountries = "AD AT BE BG CY DE EE ES FI FR GR HR IE IT LT LU LV MC ME MT NL PT SI SK";

/// A national currency's code begins with that of its country.
constexpr std::string_view kNationalCurrencies =
    "AED ALL AMD ARS AUD AZN BAM BDT BHD BOB BRL BYN CAD CHF CLP CNY COP CRC CZK DKK DOP DZD EGP ETB GBP GEL GHS GTQ "
    "HKD HNL HUF IDR ILS INR IQD IRR ISK JOD JPY KES KHR KRW KWD KZT LBP LKR MAD MDL MKD MMK MNT MOP MXN MYR NGN NOK "
    "NPR NZD OMR PEN PHP PKR PLN PYG QAR RON RSD RUB SAR SEK SGD THB TND TRY TWD TZS UAH USD UYU UZS VES VND ZAR";

/// Such as "de_AT", without the encoding and the modifier.
std::string LocaleName(const char* category)
{
    for (const char* variable : {"LC_ALL", category, "LANG"})
        if (const char* value = std::getenv(variable); value && *value)
            return std::string(Split(value, ".@").front());
    return {};
}

std::string_view WordStartingWith(std::string_view words, std::string_view start)
{
    for (const std::string_view word : Split(words, " "))
        if (word.starts_with(start))
            return word;
    return {};
}

} // namespace

std::string LocaleLanguage()
{
    const std::string name = LocaleName("LC_MESSAGES");
    return name == "C" || name == "POSIX" ? "" : name.substr(0, name.find('_'));
}

std::string LocaleCurrency()
{
    const std::string name = LocaleName("LC_MONETARY");
    const std::vector<std::string_view> parts = Split(name, "_");
    if (parts.size() != 2 || parts[1].size() != 2)
        return {};
    if (!WordStartingWith(kEuroCountries, parts[1]).empty())
        return "EUR";
    return std::string(WordStartingWith(kNationalCurrencies, parts[1]));
}

} // namespace dischost
