#include "engine/base/Json.h"

#include "engine/base/Error.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <new>
#include <unordered_map>
#include <utility>
#include <vector>

namespace dischost {
namespace {

constexpr int kMaxDepth = 200;
/// A double needs 17 digits and its exponent; the library copies a number's text more than once to report it.
constexpr std::size_t kMaxNumberLength = 256;

/// Refuses what nests so deeply that walking it would be unsafe, and numbers of many megabytes, before the parser
/// sees them.
void CheckShape(std::string_view text, std::string_view source)
{
    int depth = 0;
    bool inString = false;
    std::size_t number = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            inString = c != '"';
            i += c == '\\';
            continue;
        }
        const bool inNumber = (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
        number = inNumber ? number + 1 : 0;
        if (number > kMaxNumberLength)
            Fail("{}: a number at character {} is longer than {} characters", source, i + 2 - number, kMaxNumberLength);
        inString = c == '"';
        depth += (c == '[' || c == '{') - (c == ']' || c == '}');
        if (depth > kMaxDepth)
            Fail("{}: nested more than {} deep", source, kMaxDepth);
    }
}

/// Builds the document as the library's parser does, but finds repeated member names through an index: the
/// library's ordered objects look for a name member by member, which makes an object of many members quadratic. It
/// counts the memory that it takes as it goes, the room that its lists set aside included, and stops before that
/// passes `budget`: the text of a small compressed file can describe a document many times its size.
class Builder final : public nlohmann::json_sax<Json> {
public:
    Builder(Json& root, std::size_t budget) : root_(root), budget_(budget) {}

    bool null() override { return Put(nullptr); }
    bool boolean(bool value) override { return Put(value); }
    bool number_integer(number_integer_t value) override { return Put(value); }
    bool number_unsigned(number_unsigned_t value) override { return Put(value); }
    bool number_float(number_float_t value, const string_t&) override { return Put(value); }
    bool string(string_t& value) override { return Charge(HeapOf(value)) && Put(std::move(value)); }
    bool binary(binary_t& value) override { return Charge(value.capacity()) && Put(Json::binary(std::move(value))); }
    bool start_object(std::size_t) override { return Charge(sizeof(Json::object_t)) && Open(Json::object()); }
    bool start_array(std::size_t) override { return Charge(sizeof(Json::array_t)) && Open(Json::array()); }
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
            if (level.index.empty()) {
                for (std::size_t i = 0; i < members.size(); ++i)
                    if (!Charge(IndexEntryBytes(members[i].first)))
                        return false;
                for (std::size_t i = 0; i < members.size(); ++i)
                    level.index.emplace(members[i].first, i);
            }
            if (!level.index.contains(name) && !Charge(IndexEntryBytes(name)))
                return false;
            at = level.index.try_emplace(name, members.size()).first->second;
        }
        // A repeated name keeps its place and takes the later value.
        if (at == members.size()) {
            if (!Charge(HeapOf(name)) || !MakeRoom(members))
                return false;
            members.emplace_back(std::move(name), nullptr);
        }
        next_ = &members[at].second;
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override
    {
        error = Shortened(e.what());
        return false;
    }

    /// Why it stopped: the library's words, or empty when the document would have taken more than the budget.
    std::string error;

private:
    using Members = Json::object_t::Container;
    static constexpr std::size_t kIndexFrom = 16;

    struct Level {
        Json* value;
        std::unordered_map<std::string, std::size_t> index;
    };

    /// The library quotes the token at which it stopped, which may be a number or text of many megabytes.
    static std::string Shortened(std::string_view what)
    {
        constexpr std::size_t kMaxQuote = 40;
        const std::size_t open = what.find('\''), close = what.rfind('\'');
        if (open == std::string_view::npos || close - open <= kMaxQuote + 1)
            return std::string(what);
        return fmt::format("{}...' ({} characters){}", what.substr(0, open + 1 + kMaxQuote), close - open - 1,
                           what.substr(close + 1));
    }

    static std::size_t HeapOf(const std::string& text)
    {
        return text.capacity() > std::string().capacity() ? text.capacity() + 1 : 0;
    }

    /// A node of the index, its bucket and its name.
    static std::size_t IndexEntryBytes(const std::string& name)
    {
        return sizeof(std::pair<const std::string, std::size_t>) + 3 * sizeof(void*) + HeapOf(name);
    }

    bool Charge(std::size_t bytes)
    {
        used_ += bytes;
        return used_ <= budget_;
    }

    /// Sets aside room for one more element, as the list would when it grows, once the budget allows for it.
    template <class List>
    bool MakeRoom(List& list)
    {
        if (list.size() < list.capacity())
            return true;
        const std::size_t capacity = std::max<std::size_t>(1, 2 * list.capacity());
        if (!Charge((capacity - list.capacity()) * sizeof(typename List::value_type)))
            return false;
        list.reserve(capacity);
        return true;
    }

    /// Where the next value goes, or null when there is no room for it. The containers that are open are not moved
    /// meanwhile, since only the innermost one grows.
    Json* Target()
    {
        if (levels_.empty())
            return &root_;
        if (levels_.back().value->is_array()) {
            auto& elements = levels_.back().value->get_ref<Json::array_t&>();
            return MakeRoom(elements) ? &elements.emplace_back() : nullptr;
        }
        return std::exchange(next_, nullptr);
    }

    bool Put(Json value)
    {
        Json* target = Target();
        if (target)
            *target = std::move(value);
        return target != nullptr;
    }

    bool Open(Json value)
    {
        Json* target = Target();
        if (!target)
            return false;
        *target = std::move(value);
        levels_.push_back({target, {}});
        return true;
    }

    bool Close()
    {
        levels_.pop_back();
        return true;
    }

    Json& root_;
    const std::size_t budget_;
    std::size_t used_ = 0;
    std::vector<Level> levels_;
    Json* next_ = nullptr;
};

/// Empties the containers from the innermost out. The library's own teardown sets aside a list as long as the
/// largest container, which must not be what fails when memory has run short; the depth is bounded on parsing.
void Dismantle(Json& json) noexcept
{
    if (json.is_array()) {
        auto& elements = json.get_ref<Json::array_t&>();
        for (Json& element : elements)
            Dismantle(element);
        elements.clear();
    } else if (json.is_object()) {
        auto& members = static_cast<Json::object_t::Container&>(json.get_ref<Json::object_t&>());
        for (auto& member : members)
            Dismantle(member.second);
        members.clear();
    }
}

} // namespace

std::size_t JsonBytes(const Json& json)
{
    const auto heapOf = [](const std::string& text) {
        return text.capacity() > std::string().capacity() ? text.capacity() + 1 : 0;
    };
    std::size_t bytes = 0;
    std::vector<const Json*> open{&json};
    while (!open.empty()) {
        const Json& value = *open.back();
        open.pop_back();
        if (value.is_string()) {
            bytes += heapOf(value.get_ref<const std::string&>());
        } else if (value.is_binary()) {
            bytes += value.get_binary().capacity();
        } else if (value.is_array()) {
            const auto& elements = value.get_ref<const Json::array_t&>();
            bytes += sizeof(Json::array_t) + elements.capacity() * sizeof(Json);
            for (const Json& element : elements)
                open.push_back(&element);
        } else if (value.is_object()) {
            const auto& members = static_cast<const Json::object_t::Container&>(value.get_ref<const Json::object_t&>());
            bytes += sizeof(Json::object_t) + members.capacity() * sizeof(Json::object_t::Container::value_type);
            for (const auto& [name, member] : members) {
                bytes += heapOf(name);
                open.push_back(&member);
            }
        }
    }
    return bytes;
}

Json ParseJson(std::string_view text, std::string_view source, std::size_t budget)
{
    CheckShape(text, source);
    Json json;
    Builder builder(json, budget);
    bool parsed = false;
    try {
        parsed = Json::sax_parse(text, &builder);
    } catch (const std::bad_alloc&) {
        Dismantle(json);
        Fail("{}: there is not enough memory to read it", source);
    }
    if (parsed)
        return json;
    Dismantle(json);
    if (builder.error.empty())
        Fail("{}: its values would take more than the {} MiB that a document may take", source, budget >> 20);
    const std::string_view what = builder.error;
    Fail("{}: {}", source, what.substr(what.find(' ') + 1));
}

} // namespace dischost
