#include "engine/base/Json.h"

#include "engine/base/Error.h"

#include <nlohmann/json.hpp>

namespace dischost {
namespace {

constexpr int kMaxDepth = 200;

bool NestsTooDeeply(std::string_view text)
{
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size() && depth <= kMaxDepth; ++i) {
        const char c = text[i];
        if (c == '"')
            inString = !inString;
        else if (inString)
            i += c == '\\';
        else
            depth += (c == '[' || c == '{') - (c == ']' || c == '}');
    }
    return depth > kMaxDepth;
}

} // namespace

Json ParseJson(std::string_view text, std::string_view source)
{
    if (NestsTooDeeply(text))
        Fail("{}: nested more than {} deep", source, kMaxDepth);
    try {
        return Json::parse(text);
    } catch (const Json::exception& e) {
        const std::string_view what = e.what();
        Fail("{}: {}", source, what.substr(what.find(' ') + 1));
    }
}

} // namespace dischost
