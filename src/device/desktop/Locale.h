#pragma once

#include <string>

namespace dischost {

/// Of the locale that the environment names, installed or not. Both are empty when it does not tell.
std::string LocaleLanguage();
std::string LocaleCurrency();

} // namespace dischost
