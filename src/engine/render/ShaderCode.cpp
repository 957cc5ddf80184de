#include "engine/render/ShaderCode.h"

#include "engine/base/Error.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace dischost {
namespace {

using Tokens = std::vector<std::string_view>;

bool IsWordStart(char c)
{
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}

bool IsWordPart(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

/// Words, numbers and single marks, without comments. `line` gets each line's tokens in turn.
template <class Line>
void Tokenize(std::string_view code, Line line)
{
    Tokens tokens;
    for (std::size_t at = 0; at < code.size();) {
        const char c = code[at];
        if (c == '\n') {
            line(std::exchange(tokens, {}));
            ++at;
        } else if (c == '\\' && at + 1 < code.size() && code[at + 1] == '\n') {
            at += 2;
        } else if (code.substr(at, 2) == "//") {
            at = std::min(code.size(), code.find('\n', at));
        } else if (code.substr(at, 2) == "/*") {
            const std::size_t end = code.find("*/", at + 2);
            at = end == code.npos ? code.size() : end + 2;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            ++at;
        } else {
            std::size_t end = at + 1;
            if (IsWordPart(c) || c == '.')
                while (end < code.size() && (IsWordPart(code[end]) || code[end] == '.'))
                    ++end;
            tokens.push_back(code.substr(at, end - at));
            at = end;
        }
    }
    line(std::move(tokens));
}

struct Macro {
    std::optional<Tokens> parameters; ///< none for a macro without parentheses
    Tokens body;
};

/// Expands macros as the compiler's preprocessor would, counting every token that it makes on the way.
class Expander {
public:
    void Define(const Tokens& line)
    {
        if (line.size() < 3 || !IsWordStart(line[2][0]))
            return;
        Macro macro;
        std::size_t at = 3;
        // A parenthesis right after the name starts the parameters; after a blank it starts the body. The tokens
        // are views of the code, so their places tell which.
        if (at < line.size() && line[at] == "(" && line[at].data() == line[2].data() + line[2].size()) {
            macro.parameters.emplace();
            for (++at; at < line.size() && line[at] != ")"; ++at)
                if (line[at] != ",")
                    macro.parameters->push_back(line[at]);
            ++at;
        }
        macro.body.assign(line.begin() + static_cast<std::ptrdiff_t>(std::min(at, line.size())), line.end());
        macros_[line[2]] = std::move(macro);
    }

    void Undefine(const Tokens& line)
    {
        if (line.size() > 2)
            macros_.erase(line[2]);
    }

    void Expand(const Tokens& tokens, Tokens& out, int nesting = 0)
    {
        if (nesting > ShaderCode::kMaxMacroNesting)
            Fail("the macros nest more than {} deep", ShaderCode::kMaxMacroNesting);
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            const auto found = macros_.find(tokens[i]);
            if (found == macros_.end() || expanding_.contains(tokens[i])) {
                Emit(out, tokens[i]);
                continue;
            }
            const Macro& macro = found->second;
            if (!macro.parameters) {
                Within(tokens[i], [&] { Expand(macro.body, out, nesting + 1); });
                continue;
            }
            if (i + 1 == tokens.size() || tokens[i + 1] != "(") {
                Emit(out, tokens[i]);
                continue;
            }
            const std::vector<Tokens> arguments = Arguments(tokens, i, nesting);
            Tokens substituted;
            for (const std::string_view token : macro.body) {
                const auto parameter = std::ranges::find(*macro.parameters, token);
                if (parameter == macro.parameters->end()) {
                    Emit(substituted, token);
                    continue;
                }
                const auto index = static_cast<std::size_t>(parameter - macro.parameters->begin());
                if (index < arguments.size())
                    for (const std::string_view argument : arguments[index])
                        Emit(substituted, argument);
            }
            Within(tokens[i], [&] { Expand(substituted, out, nesting + 1); });
        }
    }

private:
    template <class Action>
    void Within(std::string_view name, Action action)
    {
        expanding_.insert(name);
        action();
        expanding_.erase(name);
    }

    /// The expanded arguments of the call whose name is at `i`, which moves to its closing parenthesis.
    std::vector<Tokens> Arguments(const Tokens& tokens, std::size_t& i, int nesting)
    {
        std::vector<Tokens> raw(1);
        int depth = 0;
        for (i += 2; i < tokens.size(); ++i) {
            if (tokens[i] == "(")
                ++depth;
            else if (tokens[i] == ")" && depth-- == 0)
                break;
            if (tokens[i] == "," && depth == 0)
                raw.emplace_back();
            else
                raw.back().push_back(tokens[i]);
        }
        std::vector<Tokens> expanded(raw.size());
        for (std::size_t a = 0; a < raw.size(); ++a)
            Expand(raw[a], expanded[a], nesting + 1);
        return expanded;
    }

    void Emit(Tokens& out, std::string_view token)
    {
        if (++made_ > ShaderCode::kMaxTokens)
            Fail("its macros expand to more than {} tokens", ShaderCode::kMaxTokens);
        out.push_back(token);
    }

    std::map<std::string_view, Macro> macros_;
    std::set<std::string_view> expanding_;
    std::size_t made_ = 0;
};

/// The value of an integer constant expression in the tokens from `at` on, or nothing when it is no such thing, as
/// the index of an array element in a variable is not.
class Constant {
public:
    Constant(const Tokens& tokens, std::size_t at, const std::map<std::string_view, long long>& named)
        : tokens_(tokens), at_(at), named_(named)
    {}

    std::optional<long long> Read(std::string_view end)
    {
        const std::optional<long long> value = Shift();
        return value && at_ < tokens_.size() && tokens_[at_] == end ? value : std::nullopt;
    }

private:
    static constexpr long long kHuge = 1LL << 40;

    std::optional<long long> Shift()
    {
        std::optional<long long> value = Sum();
        while (value && at_ + 1 < tokens_.size() && tokens_[at_] == tokens_[at_ + 1] &&
               (tokens_[at_] == "<" || tokens_[at_] == ">")) {
            const bool left = tokens_[at_] == "<";
            at_ += 2;
            const std::optional<long long> next = Sum();
            if (!next || *next < 0)
                return std::nullopt;
            value = left ? Times(*value, 1LL << std::min(*next, 41LL)) : *value >> std::min(*next, 62LL);
        }
        return value;
    }

    std::optional<long long> Sum()
    {
        std::optional<long long> value = Product();
        while (value && at_ < tokens_.size() && (tokens_[at_] == "+" || tokens_[at_] == "-")) {
            const bool plus = tokens_[at_++] == "+";
            const std::optional<long long> next = Product();
            value = next ? std::optional(Bounded(plus ? *value + *next : *value - *next)) : std::nullopt;
        }
        return value;
    }

    std::optional<long long> Product()
    {
        std::optional<long long> value = Factor();
        while (value && at_ < tokens_.size() && (tokens_[at_] == "*" || tokens_[at_] == "/")) {
            const bool times = tokens_[at_++] == "*";
            const std::optional<long long> next = Factor();
            if (!next || (!times && *next == 0))
                return std::nullopt;
            value = times ? Times(*value, *next) : *value / *next;
        }
        return value;
    }

    std::optional<long long> Factor()
    {
        if (at_ >= tokens_.size())
            return std::nullopt;
        const std::string_view token = tokens_[at_++];
        // A conversion to an integer counts as its argument, which is all that a whole number needs.
        if ((token == "int" || token == "uint") && at_ < tokens_.size() && tokens_[at_] == "(")
            return Factor();
        if (token == "(") {
            const std::optional<long long> value = Shift();
            return value && at_ < tokens_.size() && tokens_[at_++] == ")" ? value : std::nullopt;
        }
        if (token == "-") {
            const std::optional<long long> value = Factor();
            return value ? std::optional(-*value) : std::nullopt;
        }
        if (const auto found = named_.find(token); found != named_.end())
            return found->second;
        if (!std::isdigit(static_cast<unsigned char>(token[0])))
            return std::nullopt;
        std::string digits(token);
        if (!digits.empty() && (digits.back() == 'u' || digits.back() == 'U'))
            digits.pop_back();
        std::size_t used = 0;
        try {
            const long long value = std::stoll(digits, &used, 0);
            if (used == digits.size())
                return Bounded(value);
            // A number with a fraction or an exponent counts by its whole part, as a conversion to an integer.
            const double real = std::stod(std::string(token), &used);
            const bool whole = used == token.size() || (used + 1 == token.size() && std::tolower(token[used]) == 'f');
            return whole ? std::optional(Bounded(static_cast<long long>(std::clamp<double>(real, -kHuge, kHuge))))
                         : std::nullopt;
        } catch (const std::exception&) {
            return kHuge;
        }
    }

    /// Keeps the reckoning from overflowing: anything this large is refused anyway.
    static long long Bounded(long long value) { return std::clamp(value, -kHuge, kHuge); }

    /// A product of bounded values, bounded as well, before it can overflow.
    static long long Times(long long a, long long b)
    {
        if (a != 0 && std::llabs(b) > kHuge / std::llabs(a))
            return (a < 0) != (b < 0) ? -kHuge : kHuge;
        return a * b;
    }

    const Tokens& tokens_;
    std::size_t at_;
    const std::map<std::string_view, long long>& named_;
};

void CheckArrays(const Tokens& tokens)
{
    std::map<std::string_view, long long> constants;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i] == "const") {
            std::size_t at = i + 1;
            while (at < tokens.size() && (tokens[at] == "lowp" || tokens[at] == "mediump" || tokens[at] == "highp"))
                ++at;
            if (at + 3 < tokens.size() && (tokens[at] == "int" || tokens[at] == "uint") && tokens[at + 2] == "=")
                if (const auto value = Constant(tokens, at + 3, constants).Read(";"))
                    constants[tokens[at + 1]] = *value;
        } else if (tokens[i] == "[") {
            const auto length = Constant(tokens, i + 1, constants).Read("]");
            if (length && *length > ShaderCode::kMaxArrayLength)
                Fail("an array of {} elements is longer than the {} that a shader may have", *length,
                     ShaderCode::kMaxArrayLength);
        }
    }
}

} // namespace

void ShaderCode::Check(std::string_view code)
{
    if (code.size() > kMaxBytes)
        Fail("its code has {} bytes, more than {}", code.size(), kMaxBytes);
    Expander expander;
    // The code between two directives is expanded as one, since a macro's arguments may span lines.
    Tokens between, expanded;
    Tokenize(code, [&](const Tokens& line) {
        if (line.empty() || line[0] != "#") {
            between.insert(between.end(), line.begin(), line.end());
            return;
        }
        expander.Expand(std::exchange(between, {}), expanded);
        if (line.size() > 1 && line[1] == "define")
            expander.Define(line);
        else if (line.size() > 1 && line[1] == "undef")
            expander.Undefine(line);
    });
    expander.Expand(between, expanded);
    CheckArrays(expanded);
}

} // namespace dischost
