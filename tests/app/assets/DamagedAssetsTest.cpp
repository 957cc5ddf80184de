// Damaged and hostile files, loaded from bundles as the host loads content: each is refused with an error that names
// it, in bounded time and memory, and what does not depend on it still loads.
#include "app/Types.h"
#include "engine/assets/AssetBudget.h"
#include "engine/assets/AssetTypes.h"
#include "engine/assets/Bundle.h"
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Application.h"
#include "engine/base/Error.h"
#include "engine/colliders/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneLoad.h"
#include "engine/scene/World.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/storage/Base64.h"
#include "engine/storage/Files.h"
#include "support/EngineTest.h"
#include "support/Wav.h"

#include <fmt/ranges.h>
#include <nlohmann/json.hpp>
#include <zlib.h>

namespace dischost {
namespace {

struct Pointer : Component {
    Handle<SceneObject> at;
    float reach = 0;

    void Declare(Fields& fields) override
    {
        fields("at", at);
        fields("reach", reach);
    }
};

struct DamagedAssets : EngineTest {
    DamagedAssets()
    {
        Global<Application>().headless = true;
        RegisterTypes();
        Global<ComponentTypes>().Add<Pointer>("Pointer");
    }

    /// A bundle of one asset, named as the asset.
    void Add(const std::string& name, const std::string& type, std::string bytes)
    {
        const BundleFile file{name, {{name, type, "assets/" + name, std::move(bytes)}}};
        bundles.push_back(Bundle::FromBytes(file.Format(), name + ".bundle"));
    }

    std::shared_ptr<Asset> Load(const std::string& name) { return Global<AssetLibrary>().Find({name}); }

    static std::string Fixture(const std::string& name) { return Files::Read(FIXTURES "/" + name); }

    /// A scene of one root for each description.
    static std::string SceneOf(const std::vector<std::string>& objects)
    {
        std::string text = R"({"objects": [)";
        for (std::size_t i = 0; i < objects.size(); ++i)
            text += (i ? "," : "") + objects[i];
        return text + "]}";
    }

    std::vector<std::shared_ptr<Bundle>> bundles;
    World& world = Global<World>();
};

/// A PNG or JPEG whose header claims a size, and whose pixels are missing.
std::string PictureHeader(bool png, std::uint16_t side)
{
    const std::string size{static_cast<char>(side >> 8), static_cast<char>(side & 0xff)};
    if (!png)
        return "\xff\xd8\xff\xc0" + std::string("\x00\x11\x08", 3) + size + size +
               std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01\xff\xd9", 12);
    return "\x89PNG\r\n\x1a\n" + std::string("\0\0\0\x0dIHDR\0\0", 10) + size + std::string("\0\0", 2) + size +
           std::string("\x08\x06\0\0\0\0\0\0\0", 9);
}

/// How the pixels of a PNG are stored, and the chunks that come before its data.
struct PngFormat {
    char depth = 8;
    char color = 6; ///< 2 RGB, 3 indexed, 6 RGBA
    std::vector<std::pair<std::string, std::string>> chunks;
};

/// A grey PNG, interlaced or not, whose pixel data inflates to `extra` bytes more than it should. `claimed`, when
/// given, is the length that its data chunk claims.
std::string Png(std::uint32_t side, bool interlaced, std::uint64_t extra = 0, std::optional<std::uint32_t> claimed = {},
                const PngFormat& format = {})
{
    const auto number = [](std::uint32_t value) {
        return std::string{static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                           static_cast<char>(value >> 8), static_cast<char>(value)};
    };
    const auto chunk = [&](std::string_view type, const std::string& data) {
        const std::string typed = std::string(type) + data;
        return number(static_cast<std::uint32_t>(data.size())) + typed +
               number(static_cast<std::uint32_t>(
                   crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()))));
    };
    std::string rows;
    const auto addRows = [&](std::uint32_t columns, std::uint32_t count) {
        for (std::uint32_t row = 0; columns > 0 && row < count; ++row)
            rows += '\0' + std::string((format.color == 6   ? 4
                                        : format.color == 2 ? 3
                                                            : 1) *
                                           format.depth / 8 * columns,
                                       format.color == 3 ? '\0' : '\x80');
    };
    if (!interlaced)
        addRows(side, side);
    for (const auto [x, y, dx, dy] : {std::array<std::uint32_t, 4>{0, 0, 8, 8},
                                      {4, 0, 8, 8},
                                      {0, 4, 4, 8},
                                      {2, 0, 4, 4},
                                      {0, 2, 2, 4},
                                      {1, 0, 2, 2},
                                      {0, 1, 1, 2}})
        if (interlaced)
            addRows((side + dx - 1 - x) / dx, (side + dy - 1 - y) / dy);
    z_stream stream{};
    deflateInit(&stream, Z_BEST_COMPRESSION);
    std::string packed, zeros(1 << 20, '\0');
    const auto pack = [&](std::string_view in, int flush) {
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
        stream.avail_in = static_cast<uInt>(in.size());
        do {
            char out[1 << 16];
            stream.next_out = reinterpret_cast<Bytef*>(out);
            stream.avail_out = sizeof out;
            deflate(&stream, flush);
            packed.append(out, sizeof out - stream.avail_out);
        } while (stream.avail_out == 0);
    };
    pack(rows, Z_NO_FLUSH);
    for (; extra > 0; extra -= std::min<std::uint64_t>(extra, zeros.size()))
        pack(std::string_view(zeros).substr(0, std::min<std::uint64_t>(extra, zeros.size())), Z_NO_FLUSH);
    pack({}, Z_FINISH);
    deflateEnd(&stream);
    std::string data;
    for (const auto& [type, bytes] : format.chunks)
        data += chunk(type, bytes);
    data += chunk("IDAT", packed);
    if (claimed)
        data.replace(data.size() - packed.size() - 12, 4, number(*claimed));
    return "\x89PNG\r\n\x1a\n" +
           chunk("IHDR", number(side) + number(side) + format.depth + format.color + std::string("\0\0", 2) +
                             char(interlaced)) +
           data + chunk("IEND", "");
}

/// A mono WAV of the extensible format whose subformat is IMA ADPCM, of silent blocks of 512 bytes: each holds 1017
/// samples, where a plain format of that block size would hold one.
std::string AdpcmWav(std::uint32_t rate, int blocks)
{
    const auto number = [](std::uint32_t value, int bytes) {
        std::string text;
        for (int i = 0; i < bytes; ++i)
            text += static_cast<char>(value >> 8 * i);
        return text;
    };
    const std::string format = number(0xfffe, 2) + number(1, 2) + number(rate, 4) + number(rate / 2, 4) +
                               number(512, 2) + number(4, 2) + number(22, 2) + number(1017, 2) + number(4, 4) +
                               number(0x11, 4) + std::string("\x00\x00\x10\x00\x80\x00\x00\xaa\x00\x38\x9b\x71", 12);
    const std::string data(512 * blocks, '\0');
    return "RIFF" + number(4 + 8 + format.size() + 8 + data.size(), 4) + "WAVEfmt " + number(format.size(), 4) +
           format + "data" + number(data.size(), 4) + data;
}

/// A glTF file whose scene shows one mesh of `triangles` triangles at each of `nodes` nodes.
std::string ShownManyTimes(int triangles, int nodes)
{
    std::string positions;
    for (int i = 0; i < triangles; ++i)
        for (const float value : {0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f})
            positions.append(reinterpret_cast<const char*>(&value), sizeof value);
    std::string shown;
    for (int i = 0; i < nodes; ++i)
        shown += fmt::format("{}{}", i ? "," : "", i);
    return fmt::format(
        R"({{"asset": {{"version": "2.0"}}, "scenes": [{{"nodes": [{0}]}}], "nodes": [{1}],
             "buffers": [{{"byteLength": {2}, "uri": "data:application/octet-stream;base64,{3}"}}],
             "bufferViews": [{{"buffer": 0, "byteLength": {2}}}],
             "accessors": [{{"bufferView": 0, "componentType": 5126, "count": {4}, "type": "VEC3",
                             "min": [0, 0, 0], "max": [1, 1, 0]}}],
             "meshes": [{{"primitives": [{{"attributes": {{"POSITION": 0}}}}]}}]}})",
        shown, fmt::format("{}", fmt::join(std::vector<std::string>(nodes, R"({"mesh": 0})"), ",")), positions.size(),
        Base64::Encode(positions), triangles * 3);
}

TEST_F(DamagedAssets, PicturesSoundsAndMeshesBeyondTheBudgetOrWithBrokenHeadersAreRefused)
{
    // The zlib stream of a PNG's data that inflates to 100 MiB more than it should.
    const std::string swelling = [] {
        const std::string png = Png(3, false, 100 << 20);
        const std::size_t at = png.find("IDAT");
        std::size_t length = 0;
        for (std::size_t i = at - 4; i < at; ++i)
            length = length << 8 | static_cast<unsigned char>(png[i]);
        return png.substr(at + 4, length);
    }();
    const struct {
        const char* name;
        const char* type;
        std::string bytes;
        const char* error; ///< none for one that loads
    } cases[] = {
        {"short", "audio", Fixture("short.ogg"), nullptr},
        {"chime", "audio", WavFile(4410, 1000, 22050), nullptr},
        {"whisper", "audio", AdpcmWav(22050, 20), nullptr},
        // A file cut short in a page plays up to that page.
        {"trailing", "audio", Fixture("short.ogg") + Fixture("short.ogg").substr(2640, 50), nullptr},
        // The decoder of the mixer divides by zero on this one, in a book that it could not build.
        {"flipped", "audio", Fixture("setup-bit-flipped.ogg"), "no prefix code"},
        {"slow", "audio", Fixture("one-hertz.ogg"), "samples would take more than the 64 MiB"},
        {"hum", "audio", WavFile(15000, 1000, 1), "samples would take more than the 64 MiB"},
        {"murmur", "audio", AdpcmWav(11, 20), "samples would take more than the 64 MiB"},
        {"noise", "audio", std::string("RIFF\0\0\0\0WAVEdata\x10\0\0\0", 20), "without a sound format"},
        {"claims", "audio", WavFile(100, 1000).replace(40, 4, "\x90\x08\0\xff", 4), "claims 4278192272 bytes"},
        {"huge", "texture", PictureHeader(true, 8192), "67108864 pixels would take more than the 64 MiB"},
        {"claimed", "texture", PictureHeader(false, 8192), "67108864 pixels would take more than the 64 MiB"},
        {"cut", "texture", PictureHeader(true, 16), "damaged"},
        {"plain", "texture", Png(37, false), nullptr},
        {"interlaced", "texture", Png(37, true), nullptr},
        {"small", "texture", Png(3, true), nullptr},
        // The decoder would set aside what the data chunk claims, or what its data inflates to, before it failed.
        {"claiming", "texture", Png(16, false, 0, 1u << 30), "its IDAT chunk claims 1073741824 bytes, and the file"},
        {"bomb", "texture", Png(16, false, 100 << 20), "inflates to more than the 1040 bytes that a picture"},
        {"swollen", "texture", Png(37, true, 1), "inflates to more than the"},
        // Samples of 16 bits, a palette, and text and colour-profile chunks that would inflate to 100 MiB, which the
        // decoder leaves alone.
        {"deep", "texture", Png(37, true, 0, {}, {16, 2}), nullptr},
        {"indexed", "texture",
         Png(37, false, 0, {},
             {8,
              3,
              {{"PLTE", std::string(3, '\x80')},
               {"zTXt", "k" + std::string(2, '\0') + Png(3, false, 1 << 30)},
               {"iCCP", "p" + std::string(2, '\0') + Png(3, false, 1 << 30)}}}),
         nullptr},
        {"tiles", "mesh", ShownManyTimes(1000, 10), nullptr},
        // Each node that shows the mesh costs as much again.
        {"forest", "mesh", ShownManyTimes(1000, 400), "vertices and indices would take more than the 64 MiB"},
    };
    for (const auto& c : cases)
        Add(c.name, c.type, c.bytes);
    for (const auto& c : cases) {
        const std::string error = ErrorOf([&] { Load(c.name); });
        if (c.error)
            EXPECT_THAT(error, AllOf(HasSubstr(fmt::format("\"{}\"", c.name)), HasSubstr(c.error))) << c.name;
        else
            EXPECT_EQ(error, "") << c.name;
    }
    EXPECT_EQ(AssetCast<Texture>(Load("interlaced"))->width(), 37);
    EXPECT_EQ(AssetCast<Texture>(Load("deep"))->height(), 37);
    EXPECT_GT(AssetCast<AudioClip>(Load("short"))->length(), 0.09f);
    EXPECT_GT(AssetCast<AudioClip>(Load("trailing"))->length(), 0.09f);
    EXPECT_NEAR(AssetCast<AudioClip>(Load("whisper"))->length(), 20 * 1017 / 22050.0f, 0.01f);
}

TEST_F(DamagedAssets, ShaderCodeThatTheCompilerCannotAffordIsRefused)
{
    const auto shader = [](const std::string& code) {
        return "@vertex\nvoid main() { gl_Position = vec4(0); }\n@fragment\n" + code + "\nvoid main() {}\n";
    };
    std::string doubling = "#define A0 x x\n";
    for (int i = 1; i < 24; ++i)
        doubling += fmt::format("#define A{} A{} A{}\n", i, i - 1, i - 1);
    std::string parenthesized = "#define A0 (x x)\n";
    for (int i = 1; i < 24; ++i)
        parenthesized += fmt::format("#define A{} (A{} A{})\n", i, i - 1, i - 1);
    // Each function calls the one before twice: 2^levels calls once they are inlined.
    const auto chain = [](int levels) {
        std::string code = "float f0(float x) { return x; }\n";
        for (int i = 1; i <= levels; ++i)
            code += fmt::format("float f{}(float x) {{ return f{}(x) + f{}(x + 1.0); }}\n", i, i - 1, i - 1);
        return code + fmt::format("float g = f{}(1.0);", levels);
    };
    std::string macroChain = "#define LEVEL(a, b) float a(float x) { return b(x) + b(x * 2.0); }\nfloat m0(float x) "
                             "{ return x; }\n";
    for (int i = 1; i <= 30; ++i)
        macroChain += fmt::format("LEVEL(m{}, m{})\n", i, i - 1);
    const std::string big = "struct S { float a[4096]; };\n";
    // Each function calls the next: the longest chain that fits in the code.
    std::string calls;
    for (int i = 0; i < 2400; ++i)
        calls += fmt::format("void c{}() {{ c{}(); }}\n", i, i + 1);
    std::string nested;
    for (int i = 0; i < 1000; ++i)
        nested += "struct { ";
    nested += "float a;" + std::string(1000 * 3, ' ');
    for (int i = 0; i < 1000; ++i)
        nested += i == 999 ? "} n;" : "} m;";
    // Loops in loops, the inner ones braced or not.
    const auto loops = [](int levels, const std::string& body) {
        std::string code = body;
        for (int i = 0; i < levels; ++i)
            code = i % 2 ? fmt::format("for (int i{0} = 0; i{0} < 2; ++i{0}) {{ {1} }}", i, code)
                         : fmt::format("for (int i{0} = 0; i{0} < 2; i{0}++) {1}", i, code);
        return code;
    };
    const auto table = [](const char* name, int length) {
        std::string values = "0.0";
        for (int i = 1; i < length; ++i)
            values += fmt::format(", {}.0", i);
        return fmt::format("const float {0}[{1}] = float[{1}]({2});\n", name, length, values);
    };
    // Sums of products in `statements` statements.
    const auto sums = [](int statements, int terms) {
        std::string code = "uniform float u;\nvoid sums() { float s = 0.0;";
        for (int i = 0; i < statements; ++i) {
            code += " s += u * u";
            for (int t = 1; t < terms; ++t)
                code += " + u * u";
            code += ";";
        }
        return code + " }";
    };
    const struct {
        std::string code;
        const char* error;
    } cases[] = {
        {"const int n = 16; const mediump int s = 1 << 4; uniform vec4 u[n * 2 + s];\n#define ONE (1.0)\n"
         "#define TWICE(x) x x\nfloat f = TWICE(ONE);",
         nullptr},
        {doubling + "float f = A23;", "the fragment code: its macros expand to more than 65536 tokens"},
        {"#define F(x) x x x x\nfloat f = F(F(F(F(F(F(F(F(F(F(1.0))))))))));", "more than 65536 tokens"},
        // A parenthesis after a blank starts the body: these are no functions, and double as the first do.
        {parenthesized + "float f = A23;", "more than 65536 tokens"},
        {"float a[2000000];", "an array of 2000000 elements is longer than the 4096"},
        {"#define N 1000\nconst int m = N * N; float a[m + 1];", "an array of 1000001 elements"},
        {"const highp int m = 1 << 21; float a[m];", "an array of 2097152 elements"},
        {"float a[int(2e6)];", "an array of 2000000 elements"},
        // 2^40 times 2^24 is 2^64, which must not come out as 0.
        {"float a[1099511627776 * 16777216];", "an array of 1099511627776 elements"},
        {std::string(70000, ' '), "bytes, more than 65536"},
        // What the compiler builds once every call is inlined, and what the variables hold, counts as well.
        {chain(40),
         "the fragment code: once its calls are inlined, its code and variables come to 52776558132788 tokens and "
         "values, more than the 65536 that fit the 64 MiB one asset may cost (f40 alone comes to 26388279066607)"},
        {chain(16), "f16 alone comes to"},
        {chain(10), nullptr},
        {macroChain, "m30 alone comes to"},
        {"#define LEVEL(a, b) float f##a(float x) { return f##b(x) + f##b(x); }\nLEVEL(1, 0)",
         "the macro LEVEL pastes tokens with ##"},
        {"float f(float x);\nfloat g(float x) { return f(x); }\nfloat f(float x) { return g(x) * 2.0; }",
         "calls itself"},
        {"#define AGAIN h(x)\nfloat h(float x) { return AGAIN; }", "the function h calls itself"},
        // An overload that calls another of as many parameters does not call itself.
        {"float o(float x) { return x; }\nfloat o(vec2 v) { return o(v.x) + o(v.y); }\n"
         "float o(vec3 v, float w) { return o(v.xy) * w; }\nfloat u = o(vec3(1.0), 2.0);",
         nullptr},
        {"struct S { float a[4096]; }; struct T { S s[4096]; }; T t[64];", "(t alone comes to 1073741824)"},
        // Only the branches that the preprocessor takes count, with the macros that they define.
        {"#if 1\n#define N 4096\n#else\n#define N 1\n#endif\nstruct S { float a[N]; }; struct T { S s[N]; }; T t[64];",
         "(t alone comes to 1073741824)"},
        {"#if defined(FRAGMENT) && __VERSION__ >= 3 * 100 || !defined GL_ES\nfloat a[4096];\n#elif 1\nfloat b[5000];\n"
         "#else\nfloat c[6000];\n#endif\n#ifdef VERTEX\nfloat d[7000];\n#endif",
         nullptr},
        {"#if 1.5\n#endif", "the condition of an #if cannot be reckoned"},
        {big + "float g(S s[16]) { return s[0].a[0]; }", "(g alone comes to 65549)"},
        // A local array of 32,768 values is affordable once, but not in each of three inlined calls.
        {big + "float h() { S s[8]; return s[0].a[1]; }\nfloat k = h();", nullptr},
        {big + "float h() { S s[8]; return s[0].a[1]; }\nvoid k() { float a = h() + h() + h(); }", "k alone"},
        {"uniform Big { vec4 v[4096]; } b[8];", "(b alone comes to 131072)"},
        {"float a = 1.0, b[4096], c[4096], d[4096], e[4096], f[4096];\nstruct P { mat4 m[2048]; } p, q;",
         "come to 86067 tokens and values, more than the 65536 that fit the 64 MiB one asset may cost (p alone "
         "comes to 32768)"},
        {"uniform int n; float a[n];", "the length of an array is no constant"},
        {"float a[" + std::string(20000, '(') + "1" + std::string(20000, ')') + "];", "no constant"},
        {calls, "c0 alone comes to"},
        {nested, "its structures nest more than 8 deep"},
        // The compiler's time doubles with each loop in a loop: 20 of them crash it after ten seconds.
        {"void f() { float s = 0.0; " + loops(8, "s += 1.0;") + " }", nullptr},
        {"void f() { float s = 0.0; " + loops(9, "s += 1.0;") + " }", "f nests 9 loops, more than the 8"},
        {"float s;\nvoid in4() { " + loops(4, "s += 1.0;") + " }\nvoid out5() { " + loops(5, "in4();") +
             " }\nvoid main2() { out5(); do { s *= 0.5; } while (s > 1.0); }",
         "out5 nests 9 loops"},
        // An overload that only calls the other, which calls back, recurses whichever is meant.
        {"float p(float x) { return q(x); }\nfloat q(float x) { return p(x); }\nfloat q(vec2 v) { return p(v.x); }",
         "calls itself"},
        // The compiler's time grows with the square of the values that array constructors make.
        {table("small", 1024) + table("large", 1024), nullptr},
        {table("small", 1024) + table("large", 1025),
         "the array constructors of its code make 2049 values, more than the 2048"},
        // The compiler's time grows with the square of a statement's length: one of 10,000 products took it 7 s.
        {sums(1, 3000), "the statements of its code, their tokens squared and summed, come to 144072102"},
        {sums(6, 500), nullptr},
        // Each may be to any of the others: reckoned in steps that grow with the code, not with its square.
        {[] {
             std::string code;
             for (int i = 0; i < 1500; ++i)
                 code += "float o(float x){return o(x)+o(x);}\n";
             return code;
         }(),
         "the function o calls itself"},
        {"struct Light { vec4 color; vec3 place; };\nuniform Light lights[64];\n"
         "layout(std140) uniform Bones { mat4 bones[128]; };\nfloat a[] = float[](1.0, 2.0);\n"
         "const int kTaps = 9 % 5; vec4 taps[kTaps * 2];",
         nullptr},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        Add(fmt::format("shader{}", i), "shader", shader(cases[i].code));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::string error = ErrorOf([&] { Load(fmt::format("shader{}", i)); });
        if (cases[i].error)
            EXPECT_THAT(error, AllOf(HasSubstr(fmt::format("\"shader{}\"", i)), HasSubstr(cases[i].error)));
        else
            EXPECT_EQ(error, "");
    }

    // Each pass is compiled on its own, and all count against one budget.
    std::string passes = "@vertex\nvoid main() { gl_Position = vec4(0); }\n";
    for (int i = 0; i < 7; ++i)
        passes += fmt::format("@pass P{}\n@fragment\n{}\nvoid main() {{}}\n", i, chain(9));
    Add("passes", "shader", passes);
    EXPECT_THAT(ErrorOf([&] { Load("passes"); }), HasSubstr("shader \"passes\": its 7 passes come to"));
    // The compiler's time adds up over the passes too.
    std::string slow = "@vertex\nvoid main() { gl_Position = vec4(0); }\n";
    for (int i = 0; i < 5; ++i)
        slow += fmt::format("@pass P{}\n@fragment\n{}\nvoid main() {{}}\n", i, sums(1, 2800));
    Add("slow", "shader", slow);
    EXPECT_THAT(ErrorOf([&] { Load("slow"); }),
                HasSubstr("shader \"slow\": the statements of its 5 passes, their tokens squared and summed, come to"));
}

TEST_F(DamagedAssets, ATemplateBombIsCutOffAtTheBudget)
{
    // Each of 26 templates has two children made from the next: 2^26 objects, were nothing counted.
    for (int i = 0; i < 26; ++i)
        Add(fmt::format("t{}", i), "template",
            i == 25
                ? R"({"name": "leaf"})"
                : fmt::format(
                      R"({{"children": [{{"template": {{"asset": "t{0}"}}}}, {{"template": {{"asset": "t{0}"}}}}]}})",
                      i + 1));
    Add("bomb", "scene", SceneOf({R"({"name": "top", "template": {"asset": "t0"}})"}));
    LoadScene("bomb");
    EXPECT_THAT(log.TakeErrors(),
                HasSubstr("objects, with the rest of what it makes, would take more than the 64 MiB"));
    EXPECT_TRUE(SceneObject::Find("top"));
    EXPECT_LT(world.objectCount(), 2 * AssetBudget::kBytes / AssetBudget::kObjectBytes);

    // Objects that the scene makes itself count as well, and then the whole scene is refused.
    std::vector<std::string> many(AssetBudget::kBytes / AssetBudget::kObjectBytes + 1, R"({"name": "x"})");
    Add("crowd", "scene", SceneOf(many));
    EXPECT_THAT(ErrorOf([] { LoadScene("crowd"); }), AllOf(HasSubstr("scene \"crowd\""), HasSubstr("objects")));
    EXPECT_TRUE(SceneObject::Find("top"));

    // A template keeps its document while it is used, even one that is left out as damaged: each of these keeps 32
    // MiB, and a scene may use one but not two of them.
    const std::string pad = fmt::format("[{}]", fmt::join(std::vector<std::string>(1100000, "0"), ","));
    for (const char* name : {"pad1", "pad2"})
        Add(name, "template", fmt::format(R"({{"name": "{}", "pad": {}}})", name, pad));
    const std::string once = SceneOf({R"({"template": {"asset": "pad1"}})", R"({"template": {"asset": "pad1"}})"});
    Add("once", "scene", once);
    LoadScene("once");
    EXPECT_THAT(log.TakeErrors(), HasSubstr("template \"pad1\": pad1: pad: there is no such field"));
    Add("twice", "scene", SceneOf({R"({"template": {"asset": "pad1"}})", R"({"template": {"asset": "pad2"}})"}));
    EXPECT_THAT(ErrorOf([] { LoadScene("twice"); }),
                AllOf(HasSubstr("scene \"twice\""),
                      HasSubstr("bytes of the documents of its templates, with the rest of what it makes, would take "
                                "more than the 64 MiB")));
}

TEST_F(DamagedAssets, AWrongTemplateIsLeftOutAndTheSceneLoads)
{
    Add("unreadable", "template", R"({"name": "dog", )");
    Add("wrong", "template", R"({"name": "dog", "components": [{"type": "Pointer", "reach": "far"}]})");
    Add("endless", "template", R"({"children": [{"template": {"asset": "endless"}}]})");
    Add("park", "scene",
        SceneOf({R"({"name": "a", "template": {"asset": "unreadable"}, "position": [1, 2, 3]})",
                 R"({"name": "b", "template": {"asset": "wrong"}})",
                 R"({"name": "c", "template": {"asset": "endless"}})",
                 R"({"name": "d", "template": {"asset": "wrong"}})"}));
    LoadScene("park");
    const std::string errors = log.TakeErrors();
    EXPECT_THAT(errors, HasSubstr("template \"unreadable\""));
    EXPECT_THAT(errors, HasSubstr("template \"wrong\": dog: Pointer: reach: expected a number"));
    EXPECT_THAT(errors, HasSubstr("template \"endless\""));
    EXPECT_THAT(errors, HasSubstr("too deeply"));
    // Once for each template, however often the scene uses it.
    EXPECT_EQ(std::ranges::count(errors, '\n'), 3) << errors;
    for (const char* name : {"a", "b", "c", "d"})
        EXPECT_TRUE(SceneObject::Find(name)) << name;
    EXPECT_EQ(SceneObject::Find("a")->transform().localPosition(), Vec3(1, 2, 3));
    EXPECT_FALSE(SceneObject::Find("b")->GetComponent<Pointer>());
}

TEST_F(DamagedAssets, LargeFilesLoadInLinearTimeAndTooLargeOnesAreRefused)
{
    nlohmann::json floats = nlohmann::json::object();
    for (int i = 0; i < 100000; ++i)
        floats["_F" + std::to_string(i)] = i;
    Add("many", "material", nlohmann::json{{"shader", "Unlit"}, {"floats", floats}}.dump());
    EXPECT_EQ(AssetCast<Material>(Load("many"))->GetFloat("_F99999"), 99999);

    nlohmann::json bones = nlohmann::json::array({{{"name", "b0"}}});
    for (int i = 1; i < 100000; ++i)
        bones.push_back({{"name", "b" + std::to_string(i)}, {"parent", "b" + std::to_string(i - 1)}});
    Add("tall", "skeleton", nlohmann::json{{"bones", bones}}.dump());
    EXPECT_EQ(AssetCast<SkeletonData>(Load("tall"))->FindBoneIndex("b99999"), 99999);

    // Each object refers to the one before it, by its name among the roots.
    std::vector<std::string> chain{R"({"name": "o0"})"};
    for (int i = 1; i < 30000; ++i)
        chain.push_back(fmt::format(
            R"({{"name": "o{}", "components": [{{"type": "Pointer", "at": {{"object": "o{}"}}}}]}})", i, i - 1));
    Add("chain", "scene", SceneOf(chain));
    LoadScene("chain");
    EXPECT_EQ(SceneObject::Find("o29999")->GetComponent<Pointer>()->at.get(), SceneObject::Find("o29998"));

    Add("essay", "scene",
        SceneOf({R"({"name": "t", "components": [{"type": "Text", "text": ")" + std::string(4000000, 'a') + "\"}]}"}));
    EXPECT_THAT(ErrorOf([] { LoadScene("essay"); }),
                AllOf(HasSubstr("scene \"essay\""), HasSubstr("4000000 characters would take more")));
}

TEST_F(DamagedAssets, ADamagedFileThatManyUseIsReportedOnceByTheNameItIsKnownBy)
{
    Add("walk", "keyframes", R"({"curves": [)");
    const std::string animated = R"({"name": "o", "components": [{"type": "KeyframeAnimation",
                                     "clips": [{"clip": {"asset": "walk"}}]}]})";
    Add("crowd", "scene", SceneOf({animated, animated, animated}));
    LoadScene("crowd");
    std::string errors = log.TakeErrors();
    EXPECT_THAT(errors, HasSubstr("keyframes \"walk\""));
    EXPECT_EQ(std::ranges::count(errors, '\n'), 1) << errors;

    // An atlas's sheet is known by the atlas.
    const BundleFile atlas{"buttons",
                           {{"ok", "sprite", "assets/ok.sprite", R"({"texture": {"asset": "buttons/.sheet"}})"},
                            {".sheet", "atlas sheet", "sheet.png", PictureHeader(true, 16)}}};
    bundles.push_back(Bundle::FromBytes(atlas.Format(), "buttons.bundle"));
    EXPECT_THAT(ErrorOf([] { Global<AssetLibrary>().Find({"buttons/ok"}); }), HasSubstr("needs a texture"));
    errors = log.TakeErrors();
    EXPECT_THAT(errors, AllOf(HasSubstr("atlas sheet of the bundle \"buttons\": the picture is damaged"),
                              Not(HasSubstr(".sheet\""))));
}

/// An object of that name with `count` components described as `each`.
std::string WithComponents(const std::string& name, int count, const std::string& each)
{
    std::string text = fmt::format(R"({{"name": "{}", "components": [)", name);
    for (int i = 0; i < count; ++i)
        text += (i ? "," : "") + each;
    return text + "]}";
}

/// An object of that name with `objects` children, each with `count` components described as `each`.
std::string WithChildren(const std::string& name, int objects, int count, const std::string& each)
{
    std::string children;
    for (int i = 0; i < objects; ++i)
        children += (i ? "," : "") + WithComponents(fmt::format("{}{}", name, i), count, each);
    return fmt::format(R"({{"name": "{}", "children": [{}]}})", name, children);
}

/// A line through `count` points.
std::string Line(int count)
{
    std::string points;
    for (int i = 0; i < count; ++i)
        points += fmt::format("{}[{}, 0, 1]", i ? "," : "", i);
    return R"({"name": "line", "components": [{"type": "LineRenderer", "positions": [)" + points + "]}]}";
}

/// A canvas with `count` texts of `length` characters.
std::string Texts(int count, std::size_t length)
{
    std::string texts;
    for (int i = 0; i < count; ++i)
        texts += fmt::format(R"({}{{"name": "t{}", "components": [{{"type": "Text", "text": "{}"}}]}})", i ? "," : "",
                             i, std::string(length, 'a'));
    return R"({"name": "canvas", "components": [{"type": "Canvas"}], "children": [)" + texts + "]}";
}

TEST_F(DamagedAssets, WhatComponentsAreAndHoldIsSummedOverASceneWithItsTemplates)
{
    Add("fence", "template", WithChildren("fence", 200, 100, R"({"type": "BoxCollider"})"));
    const std::string fences = R"({"template": {"asset": "fence"}})";
    const struct {
        const char* name;
        std::string scene;
        const char* error; ///< none for one that loads
    } cases[] = {
        {"props",
         SceneOf({WithChildren("crates", 50, 100, R"({"type": "MeshRenderer"})"), Line(20000), Texts(50, 1000), fences,
                  fences}),
         nullptr},
        {"renderers", SceneOf({WithChildren("o", 1000, 100, R"({"type": "MeshRenderer"})")}),
         "components, with the rest of what it makes, would take more"},
        // Components look for each other on their object: many there would take a time that grows with the square.
        {"pile", SceneOf({WithComponents("o", 1000, R"({"type": "Image"})")}), "the most that one object may have"},
        // Each copy of a template counts: ten of them are more than one scene may make.
        {"fences", SceneOf(std::vector(10, fences)), "components, with the rest of what it makes, would take more"},
        // Texts of 20,000 characters each: a few fit, forty do not.
        {"essays", SceneOf({Texts(40, 20000)}),
         "bytes that components build from their fields, with the rest of what it makes, would take more than the 64 "
         "MiB"},
        {"sparks",
         SceneOf(std::vector<std::string>(
             10, R"({"name": "sparks", "components": [{"type": "ParticleSystem", "maxParticles": 100000}]})")),
         "bytes that components build from their fields"},
        {"line", SceneOf({Line(200000)}),
         "bytes that components build from their fields, with the rest of what it makes, would take more than the 64 "
         "MiB"},
    };
    for (const auto& c : cases)
        Add(c.name, "scene", c.scene);
    for (const auto& c : cases) {
        const std::size_t before = world.objectCount();
        const std::string error = ErrorOf([&] { LoadScene(c.name); });
        if (!c.error) {
            EXPECT_EQ(error, "") << c.name;
            continue;
        }
        EXPECT_THAT(error, AllOf(HasSubstr(fmt::format("scene \"{}\"", c.name)), HasSubstr(c.error))) << c.name;
        // Nothing of a refused scene stays, and the last one is still there.
        EXPECT_EQ(world.objectCount(), before) << c.name;
        EXPECT_TRUE(SceneObject::Find("crates")) << c.name;
    }
    world.Step();
    EXPECT_EQ(SceneObject::Find("crates")->GetComponentsInChildren<Renderer>().size(), 5000u);
    EXPECT_EQ(world.roots().back()->sceneObject().GetComponentsInChildren<Collider>().size(), 20000u);
    // The next scene switches them all off again, and the one object's renderers leave oldest first.
    Add("empty", "scene", SceneOf({}));
    LoadScene("empty");
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST_F(DamagedAssets, KindsOfWhatAnAnimationMakesAreSummed)
{
    // 100,000 bones fit, and 400,000 keys would, but not both.
    nlohmann::json bones = nlohmann::json::array();
    for (int i = 0; i < 100000; ++i)
        bones.push_back({{"name", "b" + std::to_string(i)}});
    const std::string keys = fmt::format("[{}]", fmt::join(std::vector<std::string>(400000, "[0, 1]"), ","));
    Add("walker", "skeleton",
        fmt::format(R"({{"bones": {}, "animations": {{"walk": {{"bones": {{"b0": {{"rotate": {}}}}}}}}}}})",
                    bones.dump(), keys));
    Add("clip", "keyframes",
        fmt::format(
            R"({{"tracks": [{{"keys": [{}]}}]}})",
            fmt::join(std::vector<std::string>(AssetBudget::kBytes / AssetBudget::kKeyBytes + 1, "[0,1]"), ",")));
    // So do 70,000 attachments of a skin, which would fit alone.
    nlohmann::json attachments = nlohmann::json::object();
    for (int i = 0; i < 70000; ++i)
        attachments["a" + std::to_string(i)] = {{"region", {0, 0, 1, 1}}};
    Add("dresser", "skeleton",
        nlohmann::json{{"bones", bones},
                       {"slots", {{{"name", "s0"}, {"bone", "b0"}}}},
                       {"skins", {{"default", {{"s0", attachments}}}}}}
            .dump());
    EXPECT_THAT(ErrorOf([&] { Load("walker"); }),
                AllOf(HasSubstr("\"walker\""), HasSubstr("400000 keys, with the rest of what it makes, would take")));
    EXPECT_THAT(ErrorOf([&] { Load("dresser"); }),
                AllOf(HasSubstr("\"dresser\""), HasSubstr("70000 attachments, with the rest of what it makes")));
    // Its document alone takes more than its keys would, so that either may be what refuses it.
    EXPECT_THAT(ErrorOf([&] { Load("clip"); }), AllOf(HasSubstr("\"clip\""), HasSubstr("would take more")));
}

TEST_F(DamagedAssets, AnAssetThatCannotBeDecodedIsNotDecodedAgain)
{
    static int decodes = 0;
    Global<AssetTypes>().Add({"counted", {}, [](std::string_view) -> std::shared_ptr<Asset> {
                                  ++decodes;
                                  Fail("it is damaged");
                              }});
    Add("broken", "counted", "");
    for (int i = 0; i < 3; ++i)
        EXPECT_THAT(ErrorOf([&] { Load("broken"); }), HasSubstr("counted \"broken\": it is damaged"));
    EXPECT_EQ(decodes, 1);
}

} // namespace
} // namespace dischost
