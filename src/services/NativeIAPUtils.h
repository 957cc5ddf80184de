#pragma once

#include <string>
#include <string_view>

namespace dischost {

class NativeIAPUtils {
public:
    /// Such as "de"; "en" when the device does not tell.
    static std::string Android_GetCurrentLanguageCode();
    /// Stores that under "language".
    static void SetNativeLanguage();

    /// `price` divided by `discount`, written as `price` is but with two decimals. A lone "." is always the decimal
    /// point, and a lone "," is one unless three digits follow. A text without digits comes back as it is.
    static std::string GetOriPrice(std::string_view price, float discount);
};

/// A failure of the Android side throws.
class GoogleOrlicIABNativeFunction {
public:
    static bool CheckPlayServiceAvailable();
    /// Such as "EUR".
    std::string GetLocalCurrencyCode() const;
};

} // namespace dischost
