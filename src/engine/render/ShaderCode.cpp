#include "engine/render/ShaderCode.h"

#include "engine/assets/AssetBudget.h"
#include "engine/base/Error.h"
#include "engine/base/ScopeExit.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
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
        // Names made by pasting would hide what calls what; the language has no pasting, though some drivers paste.
        if (std::ranges::adjacent_find(macro.body, [](std::string_view a, std::string_view b) {
                return a == "#" && b == "#";
            }) != macro.body.end())
            Fail("the macro {} pastes tokens with ##, which the version 300 es does not allow", line[2]);
        macros_[line[2]] = std::move(macro);
    }

    bool Defined(std::string_view name) const { return macros_.contains(name); }

    /// A macro that the engine or the language defines, of one token.
    void Predefine(std::string_view name, std::string_view value) { macros_[name] = Macro{{}, {value}}; }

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

/// The value of the expression of an #if or #elif whose macros are expanded, as the preprocessor reckons it: names
/// left over count as 0. Nothing when it is no such expression.
/// Keeps the reckoning of constant expressions from overflowing: anything this large is refused anyway.
constexpr long long kHuge = 1LL << 40;

long long Bounded(long long value)
{
    return std::clamp(value, -kHuge, kHuge);
}

/// `token` as a whole number (a `u` suffix allowed), bounded; nothing when it is more than one; kHuge when it is no
/// number at all or too large for one.
std::optional<long long> WholeNumber(std::string_view token)
{
    std::string digits(token);
    if (!digits.empty() && (digits.back() == 'u' || digits.back() == 'U'))
        digits.pop_back();
    try {
        std::size_t used = 0;
        const long long value = std::stoll(digits, &used, 0);
        return used == digits.size() ? std::optional(Bounded(value)) : std::nullopt;
    } catch (const std::exception&) {
        return kHuge;
    }
}

class Condition {
public:
    explicit Condition(const Tokens& tokens) : tokens_(tokens) {}

    std::optional<long long> Read()
    {
        const std::optional<long long> value = Binary(0);
        return value && at_ == tokens_.size() ? value : std::nullopt;
    }

private:
    /// Marks of two tokens come as two, since the tokens are single marks.
    std::string_view Operator(int& level) const
    {
        static constexpr std::pair<std::string_view, int> kOperators[] = {
            {"||", 0}, {"&&", 1}, {"|", 2}, {"^", 3}, {"&", 4}, {"==", 5}, {"!=", 5}, {"<=", 6}, {">=", 6},
            {"<<", 7}, {">>", 7}, {"<", 6}, {">", 6}, {"+", 8}, {"-", 8},  {"*", 9},  {"/", 9},  {"%", 9}};
        for (const auto& [mark, precedence] : kOperators) {
            if (at_ + mark.size() > tokens_.size())
                continue;
            bool matches = true;
            for (std::size_t i = 0; i < mark.size(); ++i)
                matches = matches && tokens_[at_ + i] == mark.substr(i, 1);
            if (matches) {
                level = precedence;
                return mark;
            }
        }
        return {};
    }

    std::optional<long long> Binary(int least)
    {
        std::optional<long long> value = Unary();
        int level = 0;
        for (std::string_view mark = Operator(level); value && !mark.empty() && level >= least;
             mark = Operator(level)) {
            at_ += mark.size();
            const std::optional<long long> right = Binary(level + 1);
            if (!right)
                return std::nullopt;
            const long long a = *value, b = *right;
            if ((mark == "/" || mark == "%") && b == 0)
                return std::nullopt;
            const auto shift = [](long long by) { return std::clamp(by, 0LL, 62LL); };
            value = mark == "||"   ? a || b
                    : mark == "&&" ? a && b
                    : mark == "|"  ? a | b
                    : mark == "^"  ? a ^ b
                    : mark == "&"  ? a & b
                    : mark == "==" ? a == b
                    : mark == "!=" ? a != b
                    : mark == "<=" ? a <= b
                    : mark == ">=" ? a >= b
                    : mark == "<"  ? a < b
                    : mark == ">"  ? a > b
                    : mark == "<<" ? Bounded(a * (1LL << std::min(shift(b), 40LL)))
                    : mark == ">>" ? a >> shift(b)
                    : mark == "+"  ? Bounded(a + b)
                    : mark == "-"  ? Bounded(a - b)
                    : mark == "*"
                        ? Bounded(static_cast<long long>(std::clamp<double>(double(a) * double(b), -kHuge, kHuge)))
                    : mark == "/" ? a / b
                                  : a % b;
        }
        return value;
    }

    std::optional<long long> Unary()
    {
        // Deeper than this, it is no condition that anyone writes.
        constexpr int kMaxNesting = 64;
        if (at_ >= tokens_.size() || nesting_ == kMaxNesting)
            return std::nullopt;
        ++nesting_;
        const ScopeExit leave([&] { --nesting_; });
        const std::string_view token = tokens_[at_++];
        if (token == "(") {
            const std::optional<long long> value = Binary(0);
            return value && at_ < tokens_.size() && tokens_[at_++] == ")" ? value : std::nullopt;
        }
        if (token == "-" || token == "+" || token == "!" || token == "~") {
            const std::optional<long long> value = Unary();
            if (!value)
                return std::nullopt;
            return token == "-" ? -*value : token == "!" ? !*value : token == "~" ? ~*value : *value;
        }
        if (IsWordStart(token[0]))
            return 0;
        return WholeNumber(token);
    }

    const Tokens& tokens_;
    std::size_t at_ = 0;
    int nesting_ = 0;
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
    static constexpr long long kDriverLimit = 4096;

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
        while (value && at_ < tokens_.size() && (tokens_[at_] == "*" || tokens_[at_] == "/" || tokens_[at_] == "%")) {
            const std::string_view mark = tokens_[at_++];
            const std::optional<long long> next = Factor();
            if (!next || (mark != "*" && *next == 0))
                return std::nullopt;
            value = mark == "*" ? Times(*value, *next) : mark == "/" ? *value / *next : *value % *next;
        }
        return value;
    }

    std::optional<long long> Factor()
    {
        // Deeper than this, it is no length that anyone writes.
        constexpr int kMaxNesting = 64;
        if (at_ >= tokens_.size() || nesting_ == kMaxNesting)
            return std::nullopt;
        ++nesting_;
        const ScopeExit leave([&] { --nesting_; });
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
        // The driver's own limits, as large as any driver gives: of uniform vectors some give 4,096, of all else
        // far fewer than 256.
        if (token.starts_with("gl_Max"))
            return token.ends_with("UniformVectors") ? kDriverLimit : 256;
        if (token == "gl_MinProgramTexelOffset")
            return -256;
        if (!std::isdigit(static_cast<unsigned char>(token[0])))
            return std::nullopt;
        if (const std::optional<long long> whole = WholeNumber(token))
            return whole;
        try {
            // A number with a fraction or an exponent counts by its whole part, as a conversion to an integer.
            std::size_t used = 0;
            const double real = std::stod(std::string(token), &used);
            const bool whole = used == token.size() || (used + 1 == token.size() && std::tolower(token[used]) == 'f');
            return whole ? std::optional(Bounded(static_cast<long long>(std::clamp<double>(real, -kHuge, kHuge))))
                         : std::nullopt;
        } catch (const std::exception&) {
            return kHuge;
        }
    }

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
    int nesting_ = 0;
};

/// Sums and products of sizes that stop at a bound far beyond any that is allowed, before they can overflow.
constexpr std::uint64_t kMany = std::uint64_t{1} << 62;

std::uint64_t Add(std::uint64_t a, std::uint64_t b)
{
    return std::min(kMany, a + b);
}

std::uint64_t Multiply(std::uint64_t a, std::uint64_t b)
{
    return a != 0 && b > kMany / a ? kMany : a * b;
}

using Sizes = std::map<std::string_view, std::uint64_t>;

/// The values that each built-in type holds.
const Sizes& BuiltinTypes()
{
    static const Sizes types = [] {
        Sizes types{{"void", 0}};
        for (const std::string_view scalar : {"float", "int", "uint", "bool"})
            types[scalar] = 1;
        for (const std::string_view vector : {"vec2", "ivec2", "uvec2", "bvec2", "mat2", "mat2x2"})
            types[vector] = vector.starts_with("mat") ? 4 : 2;
        for (const std::string_view vector : {"vec3", "ivec3", "uvec3", "bvec3"})
            types[vector] = 3;
        for (const std::string_view vector : {"vec4", "ivec4", "uvec4", "bvec4"})
            types[vector] = 4;
        for (const auto& [matrix, values] : {std::pair<std::string_view, std::uint64_t>{"mat2x3", 6},
                                             {"mat3x2", 6},
                                             {"mat2x4", 8},
                                             {"mat4x2", 8},
                                             {"mat3", 9},
                                             {"mat3x3", 9},
                                             {"mat3x4", 12},
                                             {"mat4x3", 12},
                                             {"mat4", 16},
                                             {"mat4x4", 16}})
            types[matrix] = values;
        for (const std::string_view sampler :
             {"sampler2D", "sampler3D", "samplerCube", "sampler2DShadow", "samplerCubeShadow", "sampler2DArray",
              "sampler2DArrayShadow", "isampler2D", "isampler3D", "isamplerCube", "isampler2DArray", "usampler2D",
              "usampler3D", "usamplerCube", "usampler2DArray", "samplerExternalOES"})
            types[sampler] = 1;
        return types;
    }();
    return types;
}

/// What the driver's compiler builds from the expanded code of one stage. It inlines every call, so each function
/// costs its own tokens and values and, for each call in it, all that the called function costs; and it lays out
/// every value that a variable, a parameter or a constructor holds, arrays of structures of arrays as well.
class Build {
public:
    explicit Build(const Tokens& tokens) : tokens_(tokens), types_(BuiltinTypes()) {}

    ShaderCode::Cost Check()
    {
        Scan(nullptr);
        Reckon();
        ShaderCode::Cost cost{Add(tokens_.size() - bodyTokens_, globalValues_),
                              Squares(0, tokens_.size()) - bodySquares_, constructed_};
        std::pair<std::string_view, std::uint64_t> largest = largestVariable_;
        for (const Function& function : functions_) {
            if (function.loops > ShaderCode::kMaxLoopNesting)
                Fail("once its calls are inlined, {} nests {} loops, more than the {} that a shader may nest",
                     function.name, function.loops, ShaderCode::kMaxLoopNesting);
            cost += {function.inlined, function.squares, 0};
            if (function.inlined > largest.second)
                largest = {function.name, function.inlined};
        }
        if (cost.units > ShaderCode::kMaxUnits)
            Fail("once its calls are inlined, its code and variables come to {} tokens and values, more than the {} "
                 "that fit the {} MiB one asset may cost ({} alone comes to {})",
                 cost.units, ShaderCode::kMaxUnits, AssetBudget::kBytes >> 20, largest.first, largest.second);
        cost.Require("its code");
        return cost;
    }

private:
    static constexpr std::size_t kNoOverloads = static_cast<std::size_t>(-1);

    struct Call {
        std::string_view name;
        std::size_t arity = 0;
        int loops = 0;                        ///< the loops around it
        std::size_t overloads = kNoOverloads; ///< the functions of its name and arity, which it may be to
    };

    struct Function {
        std::string_view name;
        std::size_t arity = 0;
        std::uint64_t own = 0;        ///< its tokens and values, without what it calls
        int ownLoops = 0;             ///< the most loops that it nests, without what it calls
        std::uint64_t ownSquares = 0; ///< the squares of the tokens of each of its statements, summed
        std::vector<Call> calls;
        std::uint64_t inlined = 0;
        int loops = 0;
        std::uint64_t squares = 0;
    };

    bool Is(std::size_t at, std::string_view token) const { return at < tokens_.size() && tokens_[at] == token; }

    bool IsName(std::size_t at) const
    {
        return at < tokens_.size() && IsWordStart(tokens_[at][0]) && tokens_[at].find('.') == std::string_view::npos &&
               !types_.contains(tokens_[at]);
    }

    std::optional<std::uint64_t> TypeAt(std::size_t at) const
    {
        if (at >= tokens_.size())
            return std::nullopt;
        const auto found = types_.find(tokens_[at]);
        return found == types_.end() ? std::nullopt : std::optional(found->second);
    }

    /// Reads up to the end of the code, or of the body of `function`. Calls are noted with the number of their
    /// arguments, which tells overloads apart; a comma in the statement that declares a variable starts the next.
    void Scan(Function* function)
    {
        struct Open {
            std::optional<std::size_t> call; ///< the call that the parenthesis belongs to
        };
        std::vector<Open> open;
        int braces = 0;
        std::optional<std::pair<std::uint64_t, std::size_t>> declaring; // the size of each, and the nesting
        // The loops around the token: each ends at the brace that closes its body, or at the end of the statement
        // that is its body, which may end a few at once.
        struct Loop {
            int braces;
            bool braced;
        };
        std::vector<Loop> loops;
        constexpr std::size_t kNoHeader = static_cast<std::size_t>(-1);
        std::size_t header = kNoHeader; // how many parentheses were open before those of the loop just begun
        const auto closeStatements = [&] {
            while (!loops.empty() && !loops.back().braced && loops.back().braces == braces)
                loops.pop_back();
        };
        while (at_ < tokens_.size()) {
            const std::string_view token = tokens_[at_];
            if (function && (token == "for" || token == "while" || token == "do")) {
                loops.push_back({braces, Is(at_ + 1, "{")});
                function->ownLoops = std::max(function->ownLoops, static_cast<int>(loops.size()));
                if (token != "do")
                    header = open.size();
                // The while that ends a do loop has an empty statement for its body.
            } else if (token == "{") {
                ++braces;
            } else if (token == "}") {
                if (function && braces-- == 0)
                    return;
                while (!loops.empty() && loops.back().braced && loops.back().braces == braces) {
                    loops.pop_back();
                    closeStatements();
                }
            } else if (token == ";") {
                declaring.reset();
                if (open.empty())
                    closeStatements();
            } else if (token == ")" && header != kNoHeader && open.size() == header + 1) {
                header = kNoHeader;
                if (Is(at_ + 1, "{"))
                    loops.back().braced = true;
                open.pop_back();
            } else if (token == "(" || token == "[") {
                if (token == "[")
                    Length(at_);
                open.push_back({});
            } else if (token == ")" || token == "]") {
                if (!open.empty())
                    open.pop_back();
            } else if (token == "," && declaring && declaring->second == open.size()) {
                ++at_;
                Hold(function, Declarator(declaring->first));
                continue;
            } else if (token == ",") {
                if (function && !open.empty() && open.back().call)
                    ++function->calls[*open.back().call].arity;
            } else if (token == "const") {
                ReadConstant();
            } else if (token == "struct" || IsBlock(at_)) {
                const std::uint64_t each = token == "struct" ? Structure() : Block();
                if (IsName(at_)) {
                    declaring.emplace(each, open.size());
                    Hold(function, Declarator(each));
                } else if (token != "struct") {
                    Hold(function, each);
                }
                continue;
            } else if (const auto type = TypeAt(at_)) {
                ++at_;
                const std::uint64_t each = Multiply(*type, Dimensions());
                if (Is(at_, "(")) {
                    // A constructor makes a value of its type; those of arrays cost the compiler most.
                    Hold(function, each);
                    if (each != *type)
                        constructed_ = Add(constructed_, each);
                } else if (!function && IsName(at_) && Is(at_ + 1, "(")) {
                    Define(each);
                } else if (IsName(at_)) {
                    declaring.emplace(each, open.size());
                    Hold(function, Declarator(each));
                }
                continue;
            } else if (function && IsName(at_) && Is(at_ + 1, "(")) {
                function->calls.push_back({token, Is(at_ + 2, ")") ? 0u : 1u, static_cast<int>(loops.size())});
                open.push_back({function->calls.size() - 1});
                at_ += 2;
                continue;
            }
            ++at_;
        }
    }

    /// A named constant of an integer type, which array sizes may use.
    void ReadConstant()
    {
        std::size_t at = at_ + 1;
        while (Is(at, "lowp") || Is(at, "mediump") || Is(at, "highp"))
            ++at;
        if ((Is(at, "int") || Is(at, "uint")) && Is(at + 2, "="))
            if (const auto value = Constant(tokens_, at + 3, constants_).Read(";"))
                constants_[tokens_[at + 1]] = *value;
    }

    /// The length in the brackets at `at`, or nothing when it is no constant, as an index in a variable is not.
    std::optional<long long> Length(std::size_t at) const
    {
        const auto length = Constant(tokens_, at + 1, constants_).Read("]");
        if (length && *length > ShaderCode::kMaxArrayLength)
            Fail("an array of {} elements is longer than the {} that a shader may have", *length,
                 ShaderCode::kMaxArrayLength);
        return length;
    }

    /// The product of the lengths in the brackets from here on, which are skipped. An array whose length is left
    /// to its initializer has at most as many elements as the rest of its statement has tokens.
    std::uint64_t Dimensions()
    {
        std::uint64_t product = 1;
        while (Is(at_, "[")) {
            std::uint64_t length = 0;
            if (Is(at_ + 1, "]")) {
                length = StatementEnd(at_) - at_;
            } else if (const auto value = Length(at_)) {
                length = static_cast<std::uint64_t>(std::max(*value, 1LL));
            } else {
                Fail("the length of an array is no constant that can be reckoned");
            }
            product = Multiply(product, length);
            for (int depth = 0; at_ < tokens_.size(); ++at_) {
                depth += tokens_[at_] == "[" ? 1 : tokens_[at_] == "]" ? -1 : 0;
                if (depth == 0)
                    break;
            }
            ++at_;
        }
        return product;
    }

    /// A name with its own brackets, of a variable, a parameter or a member whose type holds `each` values;
    /// gives the values of the whole.
    std::uint64_t Declarator(std::uint64_t each, bool member = false)
    {
        if (!IsName(at_))
            return 0;
        const std::string_view name = tokens_[at_++];
        const std::uint64_t values = Multiply(each, Dimensions());
        if (!member && values > largestVariable_.second)
            largestVariable_ = {name, values};
        return values;
    }

    /// The squares of the tokens of each statement from `from` to `to`, summed: a statement ends at a semicolon or
    /// a brace, and the compiler's time grows with the square of its length.
    std::uint64_t Squares(std::size_t from, std::size_t to) const
    {
        std::uint64_t sum = 0, length = 0;
        for (std::size_t at = from; at < to; ++at) {
            ++length;
            if (tokens_[at] == ";" || tokens_[at] == "{" || tokens_[at] == "}") {
                sum += length * length;
                length = 0;
            }
        }
        return sum + length * length;
    }

    /// Where the statement that holds the token at `at` ends.
    std::size_t StatementEnd(std::size_t at)
    {
        if (statementEnds_.empty()) {
            statementEnds_.resize(tokens_.size() + 1, tokens_.size());
            for (std::size_t i = tokens_.size(); i-- > 0;)
                statementEnds_[i] = tokens_[i] == ";" ? i : statementEnds_[i + 1];
        }
        return statementEnds_[at];
    }

    void Hold(Function* function, std::uint64_t values)
    {
        std::uint64_t& sum = function ? function->own : globalValues_;
        sum = Add(sum, values);
    }

    /// The members up to the closing brace, which is skipped.
    std::uint64_t Members()
    {
        std::uint64_t sum = 0;
        while (at_ < tokens_.size() && tokens_[at_] != "}") {
            std::uint64_t each = 0;
            if (Is(at_, "struct")) {
                each = Structure();
            } else if (const auto type = TypeAt(at_)) {
                ++at_;
                each = Multiply(*type, Dimensions());
            } else {
                ++at_;
                continue;
            }
            sum = Add(sum, Declarator(each, true));
            while (Is(at_, ",")) {
                ++at_;
                sum = Add(sum, Declarator(each, true));
            }
        }
        ++at_;
        return sum;
    }

    /// A structure's definition, from its keyword to its closing brace; gives the values that it holds.
    std::uint64_t Structure()
    {
        constexpr int kMaxNesting = 8;
        if (structures_ == kMaxNesting)
            Fail("its structures nest more than {} deep", kMaxNesting);
        ++structures_;
        const ScopeExit leave([&] { --structures_; });
        ++at_;
        const std::optional<std::string_view> name = IsName(at_) ? std::optional(tokens_[at_++]) : std::nullopt;
        if (!Is(at_, "{"))
            return 0;
        ++at_;
        const std::uint64_t values = Members();
        if (name)
            types_[*name] = values;
        return values;
    }

    /// A block of uniforms, inputs or outputs: a qualifier, a name and members in braces.
    bool IsBlock(std::size_t at) const
    {
        return (Is(at, "uniform") || Is(at, "in") || Is(at, "out") || Is(at, "buffer")) && IsName(at + 1) &&
               Is(at + 2, "{");
    }

    std::uint64_t Block()
    {
        at_ += 3;
        return Members();
    }

    /// A function from its name on, whose result holds `result` values; a declaration without a body is skipped.
    void Define(std::uint64_t result)
    {
        Function function{.name = tokens_[at_], .own = result};
        for (at_ += 2; at_ < tokens_.size() && tokens_[at_] != ")";) {
            const auto type = TypeAt(at_);
            if (!type) {
                ++at_;
                continue;
            }
            const bool none = Is(at_, "void") && Is(at_ + 1, ")");
            ++at_;
            const std::uint64_t each = Multiply(*type, Dimensions());
            if (!none)
                ++function.arity;
            function.own = Add(function.own, IsName(at_) ? Declarator(each) : each);
        }
        ++at_;
        if (!Is(at_, "{"))
            return;
        const std::size_t start = at_++;
        Scan(&function);
        const std::size_t tokens = std::min(at_ + 1, tokens_.size()) - start;
        ++at_;
        bodyTokens_ += tokens;
        function.own = Add(function.own, tokens);
        function.ownSquares = Squares(start, start + tokens);
        bodySquares_ += function.ownSquares;
        functions_.push_back(std::move(function));
    }

    /// What each function costs, and how many loops it nests, with every call in it inlined. A call is to one of
    /// the overloads with as many parameters, but not to the calling function itself: a shader may not recurse.
    /// Overloads can make functions seem to call each other, so each group of functions that do is reckoned
    /// together: none of its calls can go deeper into the group than it has members, and an upper bound is
    /// reached by inlining no deeper than that.
    void Reckon()
    {
        std::map<std::pair<std::string_view, std::size_t>, std::size_t> numbers;
        for (std::size_t f = 0; f < functions_.size(); ++f) {
            const auto [found, added] =
                numbers.try_emplace({functions_[f].name, functions_[f].arity}, overloads_.size());
            if (added)
                overloads_.emplace_back();
            overloads_[found->second].push_back(f);
        }
        for (std::size_t f = 0; f < functions_.size(); ++f)
            for (Call& call : functions_[f].calls)
                if (const auto found = numbers.find({call.name, call.arity}); found != numbers.end()) {
                    call.overloads = found->second;
                    if (overloads_[call.overloads] == std::vector{f})
                        Fail("the function {} calls itself, which a shader may not", functions_[f].name);
                }
        for (const std::vector<std::size_t>& group : CallingEachOther())
            ReckonGroup(group);
    }

    /// The groups of functions that call each other, each group after those that it calls. The walk goes from a
    /// function to the overloads that it calls and from those to their functions, so that it takes steps in
    /// proportion to the code, however many overloads there are.
    std::vector<std::vector<std::size_t>> CallingEachOther() const
    {
        const std::size_t functions = functions_.size(), nodes = functions + overloads_.size();
        const auto edges = [&](std::size_t node) -> std::size_t {
            return node < functions ? functions_[node].calls.size() : overloads_[node - functions].size();
        };
        const auto edge = [&](std::size_t node, std::size_t i) -> std::size_t {
            if (node >= functions)
                return overloads_[node - functions][i];
            const std::size_t overloads = functions_[node].calls[i].overloads;
            return overloads == kNoOverloads ? kNoOverloads : functions + overloads;
        };
        constexpr std::size_t kNone = static_cast<std::size_t>(-1);
        std::vector<std::size_t> index(nodes, kNone), low(nodes), stack;
        std::vector<bool> stacked(nodes);
        std::vector<std::vector<std::size_t>> groups;
        std::size_t next = 0;
        // Each frame is a node and how far through its edges the walk is.
        std::vector<std::pair<std::size_t, std::size_t>> walk;
        const auto enter = [&](std::size_t node) {
            index[node] = low[node] = next++;
            stack.push_back(node);
            stacked[node] = true;
            walk.push_back({node, 0});
        };
        for (std::size_t root = 0; root < functions; ++root) {
            if (index[root] != kNone)
                continue;
            enter(root);
            while (!walk.empty()) {
                auto& [node, i] = walk.back();
                if (i < edges(node)) {
                    const std::size_t to = edge(node, i++);
                    if (to == kNone)
                        continue;
                    if (index[to] == kNone)
                        enter(to);
                    else if (stacked[to])
                        low[node] = std::min(low[node], index[to]);
                    continue;
                }
                const std::size_t done = node;
                walk.pop_back();
                if (!walk.empty())
                    low[walk.back().first] = std::min(low[walk.back().first], low[done]);
                if (low[done] != index[done])
                    continue;
                std::vector<std::size_t> group;
                std::size_t member = 0;
                do {
                    member = stack.back();
                    stack.pop_back();
                    stacked[member] = false;
                    if (member < functions)
                        group.push_back(member);
                } while (member != done);
                if (!group.empty())
                    groups.push_back(std::move(group));
            }
        }
        return groups;
    }

    /// What a function costs with its calls inlined: tokens and values, loops in loops, and squares of statements.
    using Cost = std::array<std::uint64_t, 3>;

    static bool Beyond(const Cost& cost)
    {
        return cost[0] > ShaderCode::kMaxUnits || cost[1] > ShaderCode::kMaxLoopNesting ||
               cost[2] > ShaderCode::kMaxStatementSquares;
    }

    /// Reckons the functions of one group, all that they call outside it being known.
    void ReckonGroup(const std::vector<std::size_t>& group)
    {
        // None: a function that could not be reached so deep without calling itself.
        std::map<std::size_t, std::optional<Cost>> inGroup;
        for (const std::size_t f : group)
            inGroup[f] = std::nullopt;
        const auto known = [&](std::size_t c) -> std::optional<Cost> {
            const auto found = inGroup.find(c);
            if (found != inGroup.end())
                return found->second;
            return Cost{functions_[c].inlined, static_cast<std::uint64_t>(functions_[c].loops), functions_[c].squares};
        };
        // Of each figure, the two largest among the overloads: a call takes the largest of those that are not its
        // own function.
        struct Largest {
            std::uint64_t value;
            std::size_t function;
        };
        using Best = std::array<std::array<std::optional<Largest>, 2>, 3>;
        std::set<std::size_t> called;
        for (const std::size_t f : group)
            for (const Call& call : functions_[f].calls)
                if (call.overloads != kNoOverloads)
                    called.insert(call.overloads);
        bool over = false;
        for (std::size_t d = 0; d < group.size() && !over; ++d) {
            std::map<std::size_t, Best> best;
            for (const std::size_t overloads : called) {
                Best& of = best[overloads];
                for (const std::size_t c : overloads_[overloads])
                    if (const std::optional<Cost> cost = known(c))
                        for (std::size_t k = 0; k < 3; ++k) {
                            const Largest each{(*cost)[k], c};
                            if (!of[k][0] || each.value > of[k][0]->value)
                                of[k] = {each, of[k][0]};
                            else if (!of[k][1] || each.value > of[k][1]->value)
                                of[k][1] = each;
                        }
            }
            std::map<std::size_t, std::optional<Cost>> deeper;
            bool changed = false;
            for (const std::size_t f : group) {
                const Function& function = functions_[f];
                std::optional<Cost> cost =
                    Cost{function.own, static_cast<std::uint64_t>(function.ownLoops), function.ownSquares};
                for (const Call& call : function.calls) {
                    if (call.overloads == kNoOverloads)
                        continue;
                    const Best& of = best[call.overloads];
                    Cost most{};
                    bool any = false;
                    for (std::size_t k = 0; k < 3; ++k) {
                        const std::optional<Largest>& pick = of[k][0] && of[k][0]->function == f ? of[k][1] : of[k][0];
                        any = any || pick.has_value();
                        most[k] = pick ? pick->value : 0;
                    }
                    if (!any) {
                        cost.reset();
                        break;
                    }
                    (*cost)[0] = Add((*cost)[0], most[0]);
                    (*cost)[1] = std::max((*cost)[1], static_cast<std::uint64_t>(call.loops) + most[1]);
                    (*cost)[2] = Add((*cost)[2], most[2]);
                }
                over = over || (cost && Beyond(*cost));
                changed = changed || cost != inGroup[f];
                deeper[f] = cost;
            }
            inGroup = std::move(deeper);
            // Each function of the group is built on its own as well.
            std::uint64_t units = 0;
            for (const auto& [f, cost] : inGroup)
                units = Add(units, cost ? (*cost)[0] : 0);
            over = over || units > ShaderCode::kMaxUnits;
            if (!changed)
                break;
        }
        // Once one is beyond the budget, the shader is refused whatever the others cost.
        for (const std::size_t f : group) {
            const std::optional<Cost>& cost = inGroup[f];
            if (!cost && !over)
                Fail("the function {} calls itself, which a shader may not", functions_[f].name);
            functions_[f].inlined = cost ? (*cost)[0] : 0;
            functions_[f].loops = cost ? static_cast<int>(std::min<std::uint64_t>((*cost)[1], 1 << 20)) : 0;
            functions_[f].squares = cost ? (*cost)[2] : 0;
        }
    }

    const Tokens& tokens_;
    std::size_t at_ = 0;
    Sizes types_;
    std::map<std::string_view, long long> constants_;
    std::vector<Function> functions_;
    std::vector<std::vector<std::size_t>> overloads_; ///< the functions of each name and arity
    std::uint64_t bodyTokens_ = 0;
    std::uint64_t globalValues_ = 0;
    std::uint64_t bodySquares_ = 0;
    std::pair<std::string_view, std::uint64_t> largestVariable_;
    std::vector<std::size_t> statementEnds_;
    int structures_ = 0;
    std::uint64_t constructed_ = 0;
};

} // namespace

ShaderCode::Cost& ShaderCode::Cost::operator+=(const Cost& other)
{
    units = Add(units, other.units);
    squares = Add(squares, other.squares);
    constructed = Add(constructed, other.constructed);
    return *this;
}

void ShaderCode::Cost::Require(std::string_view what) const
{
    if (units > kMaxUnits)
        Fail("{} come to {} tokens and values once calls are inlined, more than the {} that fit the {} MiB one asset "
             "may cost",
             what, units, kMaxUnits, AssetBudget::kBytes >> 20);
    if (squares > kMaxStatementSquares)
        Fail("the statements of {}, their tokens squared and summed, come to {} once calls are inlined, more than the "
             "{} that the compiler gets through in time",
             what, squares, kMaxStatementSquares);
    if (constructed > kMaxConstructedValues)
        Fail("the array constructors of {} make {} values, more than the {} that the compiler builds in time", what,
             constructed, kMaxConstructedValues);
}

ShaderCode::Cost ShaderCode::Check(std::string_view code, std::string_view stage)
{
    if (code.size() > kMaxBytes)
        Fail("its code has {} bytes, more than {}", code.size(), kMaxBytes);
    Expander expander;
    // What the driver and the engine define before the code.
    expander.Predefine(stage, "1");
    expander.Predefine("GL_ES", "1");
    expander.Predefine("__VERSION__", "300");
    expander.Predefine("GL_FRAGMENT_PRECISION_HIGH", "1");
    // Only the code of the branches that the preprocessor takes counts, as it alone reaches the compiler. Each
    // open #if has whether the code around it is taken, whether one of its branches was, and whether this one is.
    struct Branch {
        bool outer, done, taken;
    };
    std::vector<Branch> branches;
    const auto taken = [&] { return branches.empty() || branches.back().taken; };
    const auto holds = [&](const Tokens& line) {
        Tokens condition;
        for (std::size_t i = 2; i < line.size(); ++i) {
            if (line[i] != "defined") {
                condition.push_back(line[i]);
                continue;
            }
            const bool parenthesized = i + 1 < line.size() && line[i + 1] == "(";
            const std::size_t name = i + (parenthesized ? 2 : 1);
            condition.push_back(name < line.size() && expander.Defined(line[name]) ? "1" : "0");
            i = name + (parenthesized ? 1 : 0);
        }
        Tokens expanded;
        expander.Expand(condition, expanded);
        const std::optional<long long> value = Condition(expanded).Read();
        if (!value)
            Fail("the condition of an #{} cannot be reckoned", line[1]);
        return *value != 0;
    };
    // The code between two directives is expanded as one, since a macro's arguments may span lines.
    Tokens between, expanded;
    Tokenize(code, [&](const Tokens& line) {
        if (line.empty() || line[0] != "#") {
            if (taken())
                between.insert(between.end(), line.begin(), line.end());
            return;
        }
        expander.Expand(std::exchange(between, {}), expanded);
        const std::string_view directive = line.size() > 1 ? line[1] : "";
        const bool named = line.size() > 2;
        if (directive == "if" || directive == "ifdef" || directive == "ifndef") {
            const bool outer = taken();
            const bool holding =
                outer &&
                (directive == "if" ? holds(line) : named && expander.Defined(line[2]) == (directive == "ifdef"));
            branches.push_back({outer, holding, holding});
        } else if ((directive == "elif" || directive == "else") && !branches.empty()) {
            Branch& branch = branches.back();
            branch.taken = branch.outer && !branch.done && (directive == "else" || holds(line));
            branch.done = branch.done || branch.taken;
        } else if (directive == "endif" && !branches.empty()) {
            branches.pop_back();
        } else if (directive == "define" && taken()) {
            expander.Define(line);
        } else if (directive == "undef" && taken()) {
            expander.Undefine(line);
        }
    });
    expander.Expand(between, expanded);
    return Build(expanded).Check();
}

} // namespace dischost
