#include "engine/base/Json.h"

#include "engine/base/Error.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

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

/// Builds the document as the library's parser does, but finds repeated member names through an index: the
/// library's ordered objects look for a name member by member, which makes an object of many members quadratic.
class Builder final : public nlohmann::json_sax<Json> {
public:
    explicit Builder(Json& root) : root_(root) {}

    bool null() override { return Put(nullptr); }
    bool boolean(bool value) override { return Put(value); }
    bool number_integer(number_integer_t value) override { return Put(value); }
    bool number_unsigned(number_unsigned_t value) override { return Put(value); }
    bool number_float(number_float_t value, const string_t&) override { return Put(value); }
    bool string(string_t& value) override { return Put(std::move(value)); }
    bool binary(binary_t& value) override { return Put(Json::binary(std::move(value))); }
    bool start_object(std::size_t) override { return Open(Json::object()); }
    bool start_array(std::size_t) override { return Open(Json::array()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool key(string_t& name) override
    {
        Level& level = levels_.back();
        auto& members = static_cast<Members&>(level.value->get_ref<Json::object_t&>());
        std::size_t at = members.size();
        if (level.index.empty() && members.size() < kIndexFrom) {
            at = static_cast<std::size_t>(std::ranges::find(members, name, &Members::value_type::first) -
                                          members.begin());
        } else {
            if (level.index.empty())
                for (std::size_t i = 0; i < members.size(); ++i)
                    level.index.emplace(members[i].first, i);
            at = level.index.try_emplace(name, members.size()).first->second;
        }
        // A repeated name keeps its place and takes the later value.
        if (at == members.size())
            members.emplace_back(std::move(name), nullptr);
        next_ = &members[at].second;
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override
    {
        error = e.what();
        return false;
    }

    std::string error;

private:
    using Members = Json::object_t::Container;
    static constexpr std::size_t kIndexFrom = 16;

    struct Level {
        Json* value;
        std::unordered_map<std::string, std::size_t> index;
    };

    /// Where the next value goes. The containers that are open are not moved meanwhile, since only the innermost one
    /// grows.
    Json& Target()
    {
        if (levels_.empty())
            return root_;
        if (levels_.back().value->is_array())
            return levels_.back().value->emplace_back();
        return *std::exchange(next_, nullptr);
    }

    bool Put(Json value)
    {
        Target() = std::move(value);
        return true;
    }

    bool Open(Json value)
    {
        Json& target = Target();
        target = std::move(value);
        levels_.push_back({&target, {}});
        return true;
    }

    bool Close()
    {
        levels_.pop_back();
        return true;
    }

    Json& root_;
    std::vector<Level> levels_;
    Json* next_ = nullptr;
};

} // namespace

Json ParseJson(std::string_view text, std::string_view source)
{
    if (NestsTooDeeply(text))
        Fail("{}: nested more than {} deep", source, kMaxDepth);
    Json json;
    Builder builder(json);
    if (!Json::sax_parse(text, &builder)) {
        const std::string_view what = builder.error;
        Fail("{}: {}", source, what.substr(what.find(' ') + 1));
    }
    return json;
}

} // namespace dischost
