// What a bundle and its JSON files may make: a small archive whose index or files describe far more than the budget is
// refused as it is read, with an error that names the file and the figure, and what it does not use costs nothing.
#include "app/Types.h"
#include "engine/assets/AssetBudget.h"
#include "engine/assets/AssetTypes.h"
#include "engine/assets/Bundle.h"
#include "engine/base/Application.h"
#include "engine/base/Error.h"
#include "engine/scene/SceneLoad.h"
#include "engine/scene/World.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

#include <fmt/format.h>
#include <zip.h>

#include <filesystem>
#include <random>

namespace dischost {
namespace {

struct File {
    std::string name;
    std::string bytes;
    bool stored = false; ///< kept as it is, not compressed
    zip_int32_t method = ZIP_CM_DEFLATE;
};

/// A ZIP archive of exactly these files, whatever they say.
std::string Zip(const std::vector<File>& files)
{
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, nullptr);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, nullptr);
    zip_source_keep(buffer);
    for (const File& file : files) {
        const zip_int64_t index = zip_file_add(archive, file.name.c_str(),
                                               zip_source_buffer(archive, file.bytes.data(), file.bytes.size(), 0), 0);
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), file.stored ? ZIP_CM_STORE : file.method,
                                 6);
    }
    EXPECT_EQ(zip_close(archive), 0);
    zip_stat_t status;
    zip_source_stat(buffer, &status);
    std::string bytes(status.size, '\0');
    zip_source_open(buffer);
    zip_source_read(buffer, bytes.data(), bytes.size());
    zip_source_close(buffer);
    zip_source_free(buffer);
    return bytes;
}

/// An index that lists `files` as text assets of their own names, with `extra` members after the list.
std::string IndexOf(const std::string& name, const std::vector<std::string>& files, const std::string& extra = "")
{
    std::string assets;
    for (const std::string& file : files)
        assets +=
            fmt::format(R"({}{{"name": "{}", "type": "text", "file": "{}"}})", assets.empty() ? "" : ",", file, file);
    return fmt::format(R"({{"format": 1, "name": "{}", "assets": [{}]{}}})", name, assets, extra);
}

/// Bytes that no compression shrinks.
std::string Noise(std::size_t size)
{
    std::mt19937 random(7);
    std::string bytes(size, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random());
    return bytes;
}

/// `count` times `element` in a JSON list.
std::string ListOf(std::size_t count, std::string_view element)
{
    std::string text = "[";
    text.reserve(count * (element.size() + 1) + 1);
    for (std::size_t i = 0; i < count; ++i)
        text.append(i ? "," : "").append(element);
    return text + "]";
}

struct BundleBudget : EngineTest {
    BundleBudget()
    {
        Global<Application>().headless = true;
        RegisterTypes();
    }

    std::shared_ptr<Bundle> Open(const std::string& file, const std::string& bytes)
    {
        folder.Write(file, bytes);
        return bundles.emplace_back(Bundle::Open(folder / file));
    }

    std::shared_ptr<Asset> Load(const std::string& name) { return Global<AssetLibrary>().Find({name}); }

    TempFolder folder;
    std::vector<std::shared_ptr<Bundle>> bundles;
};

TEST_F(BundleBudget, JsonFilesThatWouldMakeTooLargeADocumentAreRefusedAsTheyAreRead)
{
    // Each is a few MB of text that deflates to kilobytes, and would take hundreds of MB once read whole.
    const std::string numbers = ListOf(5'000'000, "0");
    std::string members = "{";
    for (int i = 0; i < 700'000; ++i)
        members += fmt::format("{}\"m{}\": 0", i ? "," : "", i);
    members += "}";
    const struct {
        const char* type;
        std::string text;
        const char* error = "would take more than the 64 MiB that a document may take";
    } cases[] = {
        {"keyframes", R"({"tracks": [], "spare": )" + numbers + "}"},
        {"material", R"({"shader": "Unlit", "spare": )" + numbers + "}"},
        {"scene", R"({"objects": [], "spare": )" + ListOf(2'000'000, "[[]]") + "}"},
        {"template", R"({"name": "x", "spare": )" + members + "}"},
        {"skeleton", R"({"bones": [], "spare": )" + ListOf(2'000'000, "{}") + "}"},
        {"manifest", R"({"spare": )" + numbers + "}"},
        // The parser would copy the text of a number, or of what it stopped at, into its report.
        {"material", R"({"shader": "Unlit", "spare": 1e)" + std::string(10'000'000, '7') + "}",
         "a number at character 30 is longer than 256 characters"},
        {"template", R"({"name": ")" + std::string(10'000'000, 'x'), "(10000001 characters)"},
        // A small document can still describe much for the glTF parser, which makes a structure of each material.
        {"mesh", R"({"asset": {"version": "2.0"}, "materials": )" + ListOf(100'000, "{}") + "}",
         "bytes of what the glTF parser makes of the document would take more than the 64 MiB"},
    };
    for (const auto& c : cases) {
        const std::string name = fmt::format("{}{}", c.type, &c - cases);
        const BundleFile file{name, {{name, c.type, "assets/a", c.text}}};
        bundles.push_back(Bundle::FromBytes(file.Format(), name));
        const std::string error = ErrorOf([&] { Load(name); });
        EXPECT_THAT(error, AllOf(HasSubstr(fmt::format("{} \"{}\"", c.type, name)), HasSubstr(c.error))) << name;
        EXPECT_LT(error.size(), 300u) << name;
    }

    // The noise keeps the archive from being refused for its ratio alone.
    const std::string listing =
        Zip({{"index.json", IndexOf("listing", {}, ", \"spare\": " + numbers)}, {"noise", Noise(1 << 20), true}});
    EXPECT_THAT(
        ErrorOf([&] { Open("listing", listing); }),
        AllOf(HasSubstr(folder / "listing"), HasSubstr("index.json: its values would take more than the 64 MiB")));
}

TEST_F(BundleBudget, AllThatABundleListsIsBoundedAndCheckedWhenItIsOpened)
{
    // Damage in a file shows on opening, even though nothing is unpacked for good until it is used.
    std::string bytes = Zip({{"index.json", IndexOf("shelf", {"fine", "broken"})},
                             {"fine", "kept"},
                             {"broken", "some bytes to garble", true}});
    EXPECT_EQ(AssetCast<TextAsset>(Open("shelf", bytes)->Load("fine"))->bytes(), "kept");
    bytes[bytes.find("garble")] ^= 1;
    EXPECT_THAT(ErrorOf([&] { Open("shelf", bytes); }),
                AllOf(HasSubstr(folder / "shelf"), HasSubstr("broken is damaged")));

    // What the index lists counts each time that it is listed, against the budget of the whole bundle, before anything
    // is unpacked.
    const std::string large(16 << 20, 'x');
    const auto listing = [&](int times) {
        return Zip({{"index.json", IndexOf("heap", std::vector<std::string>(times, "large"))},
                    {"large", large},
                    {"noise", Noise(1 << 20), true}});
    };
    EXPECT_EQ(AssetCast<TextAsset>(Open("heap", listing(15))->Load("large"))->bytes().size(), large.size());
    EXPECT_THAT(ErrorOf([&] { Open("heap", listing(17)); }),
                AllOf(HasSubstr(folder / "heap"),
                      HasSubstr(fmt::format("more than the {} bytes that the bundle may", AssetBudget::kBundleBytes))));
    // Nor may it claim more than its size can unpack to.
    EXPECT_THAT(ErrorOf([&] {
                    Open("dense", Zip({{"index.json", IndexOf("dense", {"large", "large"})}, {"large", large}}));
                }),
                HasSubstr("bytes that the bundle may"));
    // That holds for DEFLATE alone, and other methods unpack far slower.
    EXPECT_THAT(ErrorOf([&] {
                    Open("squeezed", Zip({{"index.json", IndexOf("squeezed", {"text"})},
                                          {"text", "some text", false, ZIP_CM_BZIP2}}));
                }),
                HasSubstr("text is compressed by the method 12, and a bundle's files are stored or compressed with"));

    // The ZIP library takes memory for each file in the directory, listed or not, as it opens an archive: the directory
    // and the file are bounded before it does.
    std::vector<File> crowd{{"index.json", IndexOf("crowd", {})}}, verbose = crowd;
    for (int i = 0; i < 66'000; ++i)
        crowd.push_back({fmt::format("f{}", i), ""});
    for (int i = 0; i < 300; ++i)
        verbose.push_back({fmt::format("{}{}", std::string(60'000, 'n'), i), ""});
    EXPECT_THAT(ErrorOf([&] { Open("crowd", Zip(crowd)); }),
                HasSubstr("its directory lists 66001 files, more than the 65535 that a bundle may hold"));
    EXPECT_THAT(ErrorOf([&] { Open("verbose", Zip(verbose)); }), HasSubstr("more than the 16 MiB that a bundle's may"));
    folder.Write("vast", "");
    std::filesystem::resize_file(folder / "vast", std::uintmax_t{400} << 20);
    EXPECT_THAT(ErrorOf([&] { Bundle::Open(folder / "vast"); }),
                HasSubstr("the file is 419430400 bytes, more than the 320 MiB that a bundle may be"));
}

TEST_F(BundleBudget, AnIndexThatCannotBeReadIsRefusedInOurOwnWords)
{
    const struct {
        std::string index;
        const char* error;
    } cases[] = {
        {R"({"format": 2, "name": "x", "assets": []})", "index.json is of no format that this host reads"},
        {"[1]", "index.json is of no format"},
        {R"({"format": 1, "assets": []})", R"(index.json: it has no text "name")"},
        {R"({"format": 1, "name": 5, "assets": []})", R"(it has no text "name")"},
        {R"({"format": 1, "name": "x", "assets": {}})", R"(index.json has no list "assets")"},
        {R"({"format": 1, "name": "x", "assets": [3]})", "index.json: asset 0 is no object"},
        {R"({"format": 1, "name": "x", "assets": [{"name": "a", "type": "text", "file": 7}]})",
         R"(index.json: asset 0 has no text "file")"},
        {R"({"format": 1, "name": "x", "assets": [{"name": "a", "type": "text", "file": "gone"}]})",
         R"(index.json lists "gone", which the archive lacks)"},
        {R"({"format": 1,)", "index.json: parse error"},
    };
    for (const auto& c : cases) {
        const std::string error = ErrorOf([&] { Open("odd", Zip({{"index.json", c.index}, {"a", "a"}})); });
        EXPECT_THAT(error, AllOf(testing::StartsWith(folder / "odd" + " is not a sound bundle: "), HasSubstr(c.error),
                                 Not(HasSubstr("exception")), Not(HasSubstr("type must be"))))
            << c.index;
    }
    EXPECT_THAT(ErrorOf([&] { Open("bare", Zip({{"a", "a"}})); }), HasSubstr("there is no index.json"));
}

TEST_F(BundleBudget, AReferenceThatFindsNothingSaysWhy)
{
    // Its file is called after one name, its index after another.
    Open("park", Zip({{"index.json", IndexOf("garden", {"stone"})}, {"stone", "grey"}}));
    const struct {
        const char* reference;
        std::string reason;
    } cases[] = {
        {"park/stone",
         fmt::format(R"(the file {} holds the bundle "garden", as its index names it, not "park")", folder / "park")},
        {"garden/moss", R"(the bundle "garden" holds no asset "moss")"},
        {"nowhere/moss", R"(no bundle "nowhere" is open)"},
    };
    for (const auto& c : cases) {
        const BundleFile file{
            "wall",
            {{"wall", "material", "assets/wall",
              fmt::format(R"({{"shader": "Unlit", "textures": {{"_MainTex": {{"asset": "{}"}}}}}})", c.reference)}}};
        const auto bundle = Bundle::FromBytes(file.Format(), "wall");
        ASSERT_TRUE(bundle->Load("wall"));
        EXPECT_THAT(log.text(), HasSubstr(fmt::format("the asset \"{}\" is not loaded: {}", c.reference, c.reason)));
    }
    EXPECT_THAT(ErrorOf([] { LoadScene("park"); }), HasSubstr("there is no scene \"park\": the file"));
}

TEST_F(BundleBudget, MemoryThatRunsOutWhileAnAssetLoadsIsAnErrorThatNamesIt)
{
    Global<AssetTypes>().Add(
        {"greedy", {}, [](std::string_view) -> std::shared_ptr<Asset> { throw std::bad_alloc(); }});
    const BundleFile file{"hoard", {{"hoard", "greedy", "assets/hoard", ""}}};
    bundles.push_back(Bundle::FromBytes(file.Format(), "hoard"));
    EXPECT_THAT(ErrorOf([&] { Load("hoard"); }), HasSubstr("greedy \"hoard\": there is not enough memory to load it"));
}

} // namespace
} // namespace dischost
