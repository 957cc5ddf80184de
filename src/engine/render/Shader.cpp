/*
 * Turns the text of a shader file into passes, a queue and default properties, and finds shaders
 * by name. The constructor feeds the parser line by line: lines that start with "@" change
 * settings or choose where code goes, and the others are appended to the code of the current pass.
 * Finish must come last, since it supplies the only pass of a file without "@pass" and checks what
 * the code costs. Decode also enters the shader in a global list, which Find searches before the
 * built-in shaders.
 */
#include "engine/render/Shader.h"

#include "engine/assets/AssetBudget.h"
#include "engine/assets/BuiltinFiles.h"
#include "engine/base/Error.h"
#include "engine/base/Global.h"
#include "engine/base/Text.h"
#include "engine/render/ShaderCode.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <utility>

namespace dischost {
namespace {

// The handles in `loaded` do not keep their shaders alive, so they can turn null; the pointers in
// `builtin` do, so a built-in shader is parsed once and then reused.
struct KnownShaders {
    std::vector<Handle<Shader>> loaded;
    std::map<std::string, std::shared_ptr<Shader>, std::less<>> builtin;
};

float ReadNumber(std::string_view word)
{
    float value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be used up, so "1.5x" fails, as does the empty word of a missing
    // argument. from_chars also accepts "inf" and "nan", which the last test refuses.
    if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
        Fail("\"{}\" is not a number", word);
    return value;
}

template <class E>
E ReadName(std::string_view word)
{
    const std::optional<int> value = EnumTableOf(E{}).ValueOf(word);
    if (!value)
        Fail("\"{}\" is no {}", word, EnumTableOf(E{}).typeName());
    return static_cast<E>(*value);
}

bool ReadSwitch(std::string_view word)
{
    if (word != "On" && word != "Off")
        Fail("\"{}\" is neither On nor Off", word);
    return word == "On";
}

// A word that is none of the names must be a number, so a shader can take a place between them:
// 2460 comes just after Cutout at 2450.
int ReadQueue(std::string_view word)
{
    using namespace RenderQueue;
    const std::pair<std::string_view, int> named[] = {{"Background", kBackground},
                                                      {"Opaque", kOpaque},
                                                      {"Cutout", kCutout},
                                                      {"Transparent", kTransparent},
                                                      {"Overlay", kOverlay}};
    for (const auto& [name, queue] : named)
        if (name == word)
            return queue;
    return ToInt(ReadNumber(word));
}

} // namespace

/// What comes before the first "@pass" is what every pass starts from.
class Shader::Parser {
public:
    explicit Parser(Shader& shader) : shader_(shader) {}

    void Read(std::string_view line, int number)
    {
        if (!Trim(line).starts_with('@'))
            return AddCode(line, number);
        // The functions under Obey throw without a line number, which is added here. AddCode names
        // the line itself and so stays outside the try.
        try {
            Obey(SplitNonEmpty(line, " \t\r"));
        } catch (const std::exception& e) {
            Fail("line {}: {}", number, e.what());
        }
        // Directives are left out of the code, so the line count of the stages falls behind the
        // file until the next code line sets it again.
        needsLineNumber_ = true;
    }

    void Finish()
    {
        if (shader_.passes_.empty())
            shader_.passes_.push_back(common_);
        // The driver's compiler gets only code that it can afford, in each stage and in all passes together.
        ShaderCode::Cost cost;
        // Check already holds each stage to the limits by itself. The sum is tested after the
        // loop, so passes that fit one by one can still be refused together.
        for (const ShaderPass& pass : shader_.passes_) {
            if (pass.vertex.find("main") == std::string::npos || pass.fragment.find("main") == std::string::npos)
                Fail("each pass needs a main function under @vertex and one under @fragment");
            Within("the vertex code", [&] { cost += ShaderCode::Check(pass.vertex, "VERTEX"); });
            Within("the fragment code", [&] { cost += ShaderCode::Check(pass.fragment, "FRAGMENT"); });
        }
        cost.Require(fmt::format("its {} passes", shader_.passes_.size()));
    }

private:
    template <class Action>
    static void Within(std::string_view place, Action action)
    {
        try {
            action();
        } catch (const std::exception& e) {
            Fail("{}: {}", place, e.what());
        }
    }

    enum class Section { Both, Vertex, Fragment };
    using Words = std::vector<std::string_view>;

    // Until the first "@pass" directives and code change the common start, and afterwards the
    // newest pass alone.
    ShaderPass& pass() { return shader_.passes_.empty() ? common_ : shader_.passes_.back(); }

    void AddCode(std::string_view line, int number)
    {
        // The engine writes the version before its preamble, where it must come first.
        if (const std::vector<std::string_view> words = SplitNonEmpty(line, " \t\r");
            !words.empty() && words[0] == "#version") {
            if (words.size() != 3 || words[1] != "300" || words[2] != "es")
                Fail("line {}: shaders are written in the version 300 es, not in \"{}\"", number, Trim(line));
            // The emptied line still adds its line break, so the lines after it keep their
            // numbers.
            line = {};
        }
        // The compiler's messages then give lines of the file.
        std::string code = std::exchange(needsLineNumber_, false) ? fmt::format("#line {}\n", number) : "";
        code.append(line) += '\n';
        if (section_ != Section::Fragment)
            pass().vertex += code;
        if (section_ != Section::Vertex)
            pass().fragment += code;
    }

    void Obey(const Words& words)
    {
        const std::string_view directive = words[0];
        // A missing argument becomes an empty word: "@name" then leaves the asset's own name in
        // force, while switches and numbers fail on it.
        const std::string_view argument = words.size() > 1 ? words[1] : "";
        if (directive == "@name")
            shader_.declaredName_ = argument;
        else if (directive == "@queue")
            shader_.queue_ = ReadQueue(argument);
        else if (directive == "@property")
            AddProperty(words);
        else if (directive == "@pass")
            BeginPass(argument);
        else if (directive == "@vertex")
            section_ = Section::Vertex;
        else if (directive == "@fragment")
            section_ = Section::Fragment;
        else if (directive == "@blend")
            pass().blending = ReadName<Blending>(argument);
        else if (directive == "@cull")
            pass().culling = ReadName<Culling>(argument);
        else if (directive == "@depthTest")
            pass().depthTest = ReadSwitch(argument);
        else if (directive == "@depthWrite")
            pass().depthWrite = ReadSwitch(argument);
        else if (directive == "@depthOffset")
            pass().depthOffset = ReadNumber(argument);
        else
            Fail("there is no directive {}", directive);
    }

    void AddProperty(const Words& words)
    {
        // The count includes the directive and the name, so 3 to 6 words leave one to four values,
        // and word i goes to component i - 2.
        if (words.size() < 3 || words.size() > 6)
            Fail("a property has a name and then one to four numbers, \"white\" or \"black\"");
        if (words[2] == "white" || words[2] == "black")
            return shader_.defaults_.SetTexture(words[1], words[2] == "white" ? Texture::White() : Texture::Black());
        Vec4 value{};
        for (std::size_t i = 2; i < words.size(); ++i)
            value[static_cast<int>(i - 2)] = ReadNumber(words[i]);
        shader_.defaults_.SetVector(words[1], value);
    }

    void BeginPass(std::string_view name)
    {
        constexpr std::size_t kMaxPasses = 32;
        if (shader_.passes_.size() == kMaxPasses)
            Fail("a shader has at most {} passes", kMaxPasses);
        // Each pass copies the common start and not the pass before it, so settings made within
        // one pass do not carry over to the next. Its code goes to both stages again until
        // "@vertex" or "@fragment".
        shader_.passes_.emplace_back(common_).name = name;
        section_ = Section::Both;
    }

    Shader& shader_;
    ShaderPass common_;
    Section section_ = Section::Both;
    bool needsLineNumber_ = true;
};

Shader::Shader(std::string_view text)
{
    // These are set before the text is read, so that a "@property" line for the same name comes
    // later.
    defaults_.SetColor("_Color", {});
    defaults_.SetVector("_MainTex_ST", {1, 1, 0, 0});
    Parser parser(*this);
    int number = 0;
    for (const std::string_view line : Split(text, "\n"))
        parser.Read(line, ++number);
    parser.Finish();
}

std::shared_ptr<Shader> Shader::Decode(std::string_view text)
{
    auto shader = std::make_shared<Shader>(text);
    auto& loaded = Global<KnownShaders>().loaded;
    std::erase(loaded, nullptr);
    // Find takes the first match, so the newest shader has to go in front.
    loaded.emplace(loaded.begin(), *shader);
    return shader;
}

std::shared_ptr<Shader> Shader::Find(std::string_view name)
{
    KnownShaders& known = Global<KnownShaders>();
    for (const Handle<Shader>& shader : known.loaded)
        if (shader && shader->name() == name)
            return Share(*shader);
    // Reached only when no loaded shader has the name, so a loaded "Lit" hides the built-in one. A
    // cached shader that was destroyed is parsed again below.
    if (const auto found = known.builtin.find(name); found != known.builtin.end() && IsLive(found->second))
        return found->second;

    const auto files = BuiltinFiles();
    const auto file = std::ranges::find(files, fmt::format("Shaders/{}.shader", name), &BuiltinFile::path);
    if (file == files.end())
        return nullptr;
    // Made without Decode, so it stays out of `loaded` and cannot come before shaders loaded from
    // files.
    auto shader = std::make_shared<Shader>(file->bytes);
    shader->SetName(std::string(name));
    return known.builtin[std::string(name)] = shader;
}

int Shader::FindPass(std::string_view name) const
{
    // The first of several passes with the same name is found. A file without "@pass" has one
    // unnamed pass, so an empty name gives 0 there.
    const auto found = std::ranges::find(passes_, name, &ShaderPass::name);
    return found == passes_.end() ? -1 : static_cast<int>(found - passes_.begin());
}

} // namespace dischost
