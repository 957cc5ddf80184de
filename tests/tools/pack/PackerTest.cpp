/*
 * Packs small source folders and checks the bundles, lists and version files that come out. The
 * fixture writes a minimal game of scripts, an atlas, a template and a scene, and each test adds
 * what it needs before it calls `Run`. Results are read back through the engine's own `Bundle` or
 * compared as maps from file names to MD5 digests, which makes "nothing changed" a single
 * comparison. Runs build on the output of earlier ones, so the sequence of versions within a test
 * matters.
 */
#include "pack/Packer.h"

#include "engine/assets/Bundle.h"
#include "engine/assets/BundleManifest.h"
#include "engine/assets/Fields.h"
#include "engine/base/Text.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneLoad.h"
#include "engine/scene/World.h"
#include "engine/storage/FileOperations.h"
#include "engine/storage/Files.h"
#include "engine/storage/Md5.h"
#include "engine/storage/PackageInfo.h"
#include "engine/storage/Settings.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

#include <nlohmann/json.hpp>
#include <sys/wait.h>

namespace dischost {
namespace {

using Names = std::map<std::string, std::string>;

const std::string kPackaged = "out/package/Android/";
// Versions 1.2.x share this folder. Version 1.3.0 begins another line and leaves this one alone.
const std::string kLine = "out/server/Android/LV1.2/";
const std::string kStages = "out/server/Scene/Android/";

// A component with a number, a reference to an asset and a timed task, so that a packed scene has
// something of each to restore and run.
struct Walker : Component {
    float step = 0;
    std::shared_ptr<TextAsset> greeting;
    std::string said;

    // The names must match the keys in `Walker.template`, or the values there would not reach the
    // fields.
    void Declare(Fields& fields) override
    {
        fields("step", step);
        fields("greeting", greeting);
    }
    void OnStart() override { StartTask(Greet()); }
    void OnUpdate() override { transform().SetLocalPosition(transform().localPosition() + Vec3(step, 0, 0)); }

    // Shows "..." while it waits, then the text of the asset, and then has its object destroyed
    // 0.15 seconds later. `said` lets the test see how far the task has come.
    Task Greet()
    {
        said = "...";
        co_await Seconds{0.25};
        said = greeting->bytes();
        Destroy(sceneObject(), 0.15f);
    }
};

struct Packer : EngineTest {
    TempFolder folder;

    // The types are registered first, as the template names "Walker" and the tests load what was
    // packed. The scene needs the template, and the template needs the text in the atlas, which
    // gives a chain of three bundles.
    Packer()
    {
        RegisterSceneTypes();
        RegisterRenderTypes();
        Global<ComponentTypes>().Add<Walker>("Walker");
        Put("scripts/LuaInitFiles.lua", "return {}");
        Put("scripts/UI/panels/Shop.lua", "return 1");
        Put("assets/Words.atlas/Hello.txt", "hello");
        Put("assets/people/Walker.template",
            R"({"components": [{"type": "Walker", "step": 2, "greeting": {"asset": "words/hello"}}]})");
        Put("scenes/Park.scene", R"({"objects": [{"template": {"asset": "Walker"}}]})");
    }

    void Put(const std::string& path, std::string_view text) const { folder.Write("source/" + path, text); }
    PackResult Run(const std::string& version) const { return Pack({folder / "source", folder / "out", version}); }

    std::shared_ptr<Bundle> Packaged(const std::string& name) const
    {
        return Bundle::Open(folder / (kPackaged + "AssetBundle/" + name));
    }

    // The text is stored XORed with the key of the settings, and the same operation undoes it. The
    // key must therefore still be the one that the pack used.
    std::string PackagedText(const std::string& bundle, const std::string& name) const
    {
        return Global<Settings>().Xor(Packaged(bundle)->Load<TextAsset>(name)->bytes());
    }

    // Reads lines of the form `name:value` into a map. When a name comes twice, the first line
    // counts.
    Names List(const std::string& path) const
    {
        Names list;
        // The text is kept in the loop's first part so that it lives as long as the views of its
        // lines.
        for (const std::string text = folder.Read(path); const std::string_view line : SplitNonEmpty(text, "\n"))
            list.emplace(Split(line, ":").at(0), Split(line, ":").at(1));
        return list;
    }

    /// The MD5 of every file below `path`.
    Names Digests(const std::string& path) const
    {
        Names digests;
        for (const std::string& name : Files::List(folder / path))
            digests[name] = Md5::Of(folder.Read(path + "/" + name));
        // Names from inner folders get the folder in front, as in `AssetBundle/park`. An empty
        // folder leaves no entry, so a comparison does not notice it.
        for (const std::string& inner : Files::ListFolders(folder / path))
            for (const auto& [name, digest] : Digests(path + "/" + inner))
                digests[inner + "/" + name] = digest;
        return digests;
    }
};

TEST_F(Packer, PutsTheSpritesOfAnAtlasOnOneTexture)
{
    // A red of its own for each picture, from 0 to 190, so a pixel tells which sprite it belongs
    // to.
    const auto shade = [](int i) { return Color32{static_cast<std::uint8_t>(i * 10), 0, 0}; };
    // The sizes all differ. Picture 7 is 3 + 49 % 40 = 12 wide and 50 - 14 = 36 high.
    for (int i = 0; i < 20; ++i)
        Put(fmt::format("assets/Icons.atlas/{}.png", i), Bitmap(3 + i * 7 % 40, 50 - i * 2, shade(i)).EncodePng());
    // A `.sprite` file beside the picture of the same name adds fields to that sprite.
    Put("assets/Icons.atlas/7.sprite", R"({"border": [1, 2, 3, 4]})");
    Run("1.2.0");

    const auto bundle = Packaged("icons");
    const auto sprites = bundle->LoadAll<Sprite>();
    ASSERT_EQ(sprites.size(), 20u);
    EXPECT_EQ(bundle->Load<Sprite>("7")->border, Vec4(1, 2, 3, 4));
    // The name gives the number back, so the check does not depend on the order in which the
    // sprites are loaded or placed.
    for (const auto& sprite : sprites) {
        const int i = *ParseInt(sprite->name());
        const Rect& rect = sprite->rect();
        EXPECT_EQ(sprite->texture(), sprites[0]->texture());
        EXPECT_EQ(rect.size(), Vec2(3 + i * 7 % 40, 50 - i * 2));
        // Filtering reaches one pixel further.
        for (int y = ToInt(rect.y) - 1; y <= rect.max().y; ++y)
            for (int x = ToInt(rect.x) - 1; x <= rect.max().x; ++x)
                ASSERT_EQ(sprite->texture()->bitmap().At(x, y), shade(i)) << i;
    }
}

TEST_F(Packer, APackedSceneLoadsFromItsBundlesAndRunsFrameByFrame)
{
    Run("1.2.0");
    // The order counts: "words" stands before "walker", which needs it. The scene names only the
    // template, so "words" is found through it.
    const auto needs = Packaged("AssetBundle")->Load<BundleManifest>("AssetBundleManifest")->DependenciesOf("Park");
    ASSERT_THAT(needs, ElementsAre("words", "walker"));
    // The list holds the bundles open to the end of the test.
    const auto bundles = {Packaged(needs[0]), Packaged(needs[1]), Packaged("park")};
    LoadScene("Park");
    const Handle<Walker> walker = SceneObject::Find("Walker")->GetComponent<Walker>();

    float x = 0;
    // The task starts in the first step, at 0.1 s, and its wait ends at 0.35 s, so "hello" appears
    // in the fourth step, at 0.4 s. The destruction is then due at 0.55 s: the walker is still
    // there at 0.5 s and gone at 0.6 s. It moves by 2 in each step, the first included.
    for (const char* said : {"...", "...", "...", "hello", "hello"}) {
        Global<World>().Step(0.1);
        EXPECT_EQ(walker->transform().localPosition().x, x += 2);
        EXPECT_EQ(walker->said, said);
    }
    Global<World>().Step(0.1);
    EXPECT_FALSE(walker);
}

TEST_F(Packer, TheFirstRunWritesThePackageAndTheServer)
{
    Global<Settings>().xorKey = "0123456789abcdef";
    Put("config/Prices.json", "[1]");
    Put("stages/2/Hole.scene", "{}");
    Pack({.source = folder / "source", .out = folder / "out", .version = "1.2.3", .productName = "Disc Park"});

    const PackageInfo package = PackageInfo::Read(folder / "out/package");
    EXPECT_EQ(package.version, "1.2.3");
    EXPECT_EQ(package.productName, "Disc Park");
    Names files = Digests(kPackaged + "AssetBundle");
    // `copyFileList.txt` lists all the files of the folder with their digests, whereas
    // `fileList.txt` lists the same without `sceneFileList.txt`.
    EXPECT_EQ(List(kPackaged + "copyFileList.txt"), files);
    EXPECT_EQ(files.erase("sceneFileList.txt"), 1u);
    EXPECT_EQ(List(kPackaged + "fileList.txt"), files);
    EXPECT_EQ(Json::parse(folder.Read(kLine + "version.txt")).dump(),
              R"({"forcever":"1.2.3","hotver":"1.2.3","jumpver":[]})");

    EXPECT_EQ(PackagedText("scripts.luabundle", "LuaInitFiles.lua"), "return {}");
    EXPECT_EQ(PackagedText("ui.luabundle", "panels/Shop.lua"), "return 1");
    EXPECT_EQ(PackagedText("prices", "Prices"), "[1]");
    // The one stage here has the number 2, so `max_stage` is the highest number and not the count.
    EXPECT_EQ(PackagedText("globalconfig", "GlobalConfig"), R"({"max_stage":2})");
    // Without a root given, the address is the server folder of the output itself.
    EXPECT_EQ(Json::parse(PackagedText("clientconfig", "ClientConfig"))["hotfixURL"][0],
              "file://" + folder / "out/server");
    EXPECT_TRUE(folder.Has(kStages + "Tour1/fileList1.txt"));
}

TEST_F(Packer, StageFilesAreStoredAndNeededUnderTheirMd5)
{
    // The tree lies in a folder within stage 1 and again, with the same text, directly in stage 2.
    Put("stages/1/Hole1.scene", R"({"objects": [{"template": {"asset": "tree"}}]})");
    Put("stages/1/props/tree.template", R"({"template": {"asset": "walker"}})");
    Put("stages/2/tree.template", R"({"template": {"asset": "walker"}})");
    Run("1.2.0");

    const Names list = List(kStages + "Tour1/fileList1.txt");
    EXPECT_EQ(list.at("tourManifest1.txt"), Digests(kStages + "Tour1").at("tourManifest1.txt"));
    // Bundles of the package are needed by their names and those of the stages by their MD5, in
    // one list with the deepest need first.
    EXPECT_EQ(List(kStages + "Tour1/tourManifest1.txt").at("Hole1"), "words,walker," + list.at("tree"));
    // Each file is called by its own digest. Two stages hold a tree but only one is stored, since
    // equal content gives an equal name.
    EXPECT_EQ(Digests(kStages + "CommonItems"),
              (Names{{list.at("Hole1"), list.at("Hole1")}, {list.at("tree"), list.at("tree")}}));
    EXPECT_EQ(Bundle::Open(folder / (kStages + "CommonItems/" + list.at("tree")))->name(), "tree");
}

TEST_F(Packer, AHopHoldsOnlyWhatChangedSinceTheHopBefore)
{
    Run("1.2.0");
    const Names package = Digests("out/package");
    // Packs one version, checks that its list matches its files and returns the names of the
    // bundles it holds.
    const auto hop = [&](const std::string& version) {
        EXPECT_TRUE(Run(version).isHop);
        EXPECT_EQ(List(kLine + version + "/fileList.txt"), Digests(kLine + version + "/AssetBundle"));
        return Files::List(folder / (kLine + version + "/AssetBundle"));
    };

    Put("scripts/UI/panels/Shop.lua", "return 2");
    EXPECT_THAT(hop("1.2.1"), ElementsAre("ui.luabundle"));
    // A hop without changes is still published, with an empty folder.
    EXPECT_THAT(hop("1.2.9"), ElementsAre());
    // The renamed folder makes a new bundle, while the old name stays in the hop with no assets,
    // so that it replaces the scripts of the earlier bundle.
    Files::Rename(folder / "source/scripts/UI", folder / "source/scripts/screens");
    EXPECT_THAT(hop("1.2.10"), ElementsAre("screens.luabundle", "ui.luabundle"));
    EXPECT_THAT(Bundle::Open(folder / (kLine + "1.2.10/AssetBundle/ui.luabundle"))->assetNames(), ElementsAre());

    EXPECT_EQ(Digests("out/package"), package);
    // Each hop leads from the version before it to its own, and the chain must have no gaps.
    // 1.2.10 follows 1.2.9, so the parts are compared as numbers; as text, "10" would come before
    // "9".
    EXPECT_EQ(Json::parse(folder.Read(kLine + "version.txt")).dump(),
              R"({"forcever":"1.2.0","hotver":"1.2.10","jumpver":["1.2.0=1.2.1","1.2.1=1.2.9","1.2.9=1.2.10"]})");

    const Names line = Digests(kLine);
    // A new line is no hop. It writes a full package and moves the old one aside under its
    // version, while the old line on the server stays as it was.
    EXPECT_FALSE(Run("1.3.0").isHop);
    EXPECT_EQ(Digests(kLine), line);
    EXPECT_EQ(Digests("out/package-1.2.0"), package);
    EXPECT_THAT(Packaged("ui.luabundle")->assetNames(), ElementsAre());
}

TEST_F(Packer, TakesOnlyContentRootsThatNobodyOnTheWayCanChange)
{
    const struct {
        const char* root;
        bool taken;
    } cases[] = {
        {"https://cdn.example.com/game", true},
        {"file:///srv/game", true},
        {"http://127.0.0.1:8080/game", true},
        {"http://127.200.3.4", true},
        {"http://localhost:8000/", true},
        {"http://[::1]:8080/game", true},
        {"http://cdn.example.com/game", false},
        {"http://128.0.0.1/game", false},
        {"http://10.0.0.1/game", false},
        {"http://localhost.example.com", false},
        {"http://[::2]/game", false},
        {"ftp://cdn.example.com/game", false},
        {"cdn.example.com/game", false},
        // Spellings that begin like this machine, or that some readers take apart differently.
        {"HTTPS://cdn.example.com/game", true},
        {"http://127.0.0.1.cdn.example.com", false},
        {"http://127.0.0.1@cdn.example.com", false},
        {"http://127.0.0.1%2ecdn.example.com", false},
        {"http://[::ffff:127.0.0.1]:80", false},
        {"HTTP://cdn.example.com/game", false},
        {"http:/cdn.example.com/game", false},
        {"file://cdn.example.com/game", false},
    };
    int run = 0;
    for (const auto& c : cases) {
        // A folder for each case, because a second run of version 1.2.0 into the same one would be
        // refused for its version. It also shows that a refused root creates no output.
        const std::string out = folder / fmt::format("out{}", ++run);
        const std::string error = ErrorOf([&] { Pack({folder / "source", out, "1.2.0", {c.root}}); });
        if (c.taken) {
            EXPECT_EQ(error, "") << c.root;
        } else {
            EXPECT_THAT(error, HasSubstr(fmt::format("content root \"{}\" is ", c.root)));
            EXPECT_FALSE(Files::IsFolder(out)) << c.root;
        }
    }

    // Roots written in the game's own config follow the same rule, in each of its lists and not
    // just in `hotfixURL`. The error names the file and the key.
    Put("config/ClientConfig.json", R"({"hotfixURL": ["https://cdn.example.com"], "hotfixURL_test": ["http://a"]})");
    EXPECT_THAT(
        ErrorOf([&] { Run("1.2.0"); }),
        HasSubstr("ClientConfig.json: ClientConfig: hotfixURL_test: the content root \"http://a\" is plain http"));
    Put("config/ClientConfig.json", R"({"hotfixURL": ["https://cdn.example.com", "http://127.0.0.1:8080"]})");
    Run("1.2.0");
    EXPECT_THAT(PackagedText("clientconfig", "ClientConfig"), HasSubstr("http://127.0.0.1:8080"));
}

TEST_F(Packer, RefusesBadContentByNameAndLeavesOutAsItWas)
{
    // This stage bundle serves several cases below. Another stage may not use its name for other
    // content, and neither the package nor stage 2 may refer to it.
    Put("stages/1/rock.txt", "grey");
    Run("1.2.0");
    Run("1.2.5");
    const Names before = Digests("out");
    const struct {
        const char *file, *text, *error;
    } cases[] = {
        {"scripts/other/SHOP.lua.txt", "", "duplicate script"},
        {"scripts/bad.lua", "\nif then", "bad.lua:2:"},
        {"scripts/built.lua", "\x1bLJ\x02\x0a", "is compiled"},
        {"assets/park.txt", "", "duplicate bundle"},
        {"assets/clientconfig.txt", "", "duplicate bundle"},
        {"assets/Words.atlas/hello.json", "", "duplicate sprite"},
        {"assets/Words.atlas/torn.png", "\x89PNG", "damaged"},
        {"assets/Words.atlas/lone.sprite", "{}", "has no picture"},
        {"stages/2/walker.txt", "", "duplicate bundle"},
        {"stages/2/rock.txt", "brown", "duplicate bundle"},
        {"assets/a:b.txt", "", "cannot be called"},
        {"assets/AssetBundle.txt", "", "reserved"},
        {"assets/TourManifest12.txt.txt", "", "reserved"},
        {"stages/2/tourManifest2.txt.json", "{}", "reserved"},
        {"assets/WhatsAppShare.jpg.txt", "", "reserved"},
        {"assets/a.template", R"({"x": [{"asset": "words/bye"}]})", "dangling"},
        {"assets/a.template", R"({"x": {"builtin": "Nothing"}})", "dangling"},
        {"assets/a.template", R"({"x": {"asset": "rock"}})", "dangling"},
        {"stages/2/a.scene", R"({"x": {"asset": "rock"}})", "dangling"},
        {"scenes/cut.scene", R"({"objects": [)", "parse error"},
        {"config/cut.json", "{", "parse error"},
        // The host takes this text for its roots whatever the suffix, and refuses the same.
        {"config/ClientConfig.txt", R"({"hotfixURL": ["http://cdn.example.com"]})", "is plain http"},
        {"config/ClientConfig.json", R"({"hotfixURL_dev": "https://cdn.example.com"})", "not a list of addresses"},
    };
    // Each bad file is removed again, so that the next case fails for its own reason. The version
    // 1.2.6 stays free throughout, since no run with it succeeds.
    for (const auto& c : cases) {
        Put(c.file, c.text);
        EXPECT_THAT(ErrorOf([&] { Run("1.2.6"); }), testing::AllOf(HasSubstr(c.file), HasSubstr(c.error)));
        Files::Remove(folder / "source/" + c.file);
    }
    // The last version is 1.2.5, so an equal or older one is refused. The others fail by their
    // form: 1.2.07 would be newer as a number, but has a leading zero.
    for (const char* version : {"1.2.5", "1.2.4", "1.1.9", "1.2", "1.2.07", "1.2.7.1", "1.2.-7"})
        EXPECT_THAT(ErrorOf([&] { Run(version); }), HasSubstr(version));
    EXPECT_EQ(Digests("out"), before);
}

TEST_F(Packer, ARunThatTheDiskFailsPublishesNothingAndCanBeRepeated)
{
    for (const std::string version : {"1.2.0", "1.2.1"}) {
        // The script differs between the versions, so the second run has one changed bundle to
        // publish.
        Put("scripts/version.lua", "return '" + version + "'");
        const std::string published = folder.Read(kLine + "version.txt");
        int failing = 0, count = 0;
        // Makes one chosen "replace" fail, counted from the start of the run.
        Global<FileOperations>().FailWhen(
            [&](std::string_view action, auto&) { return action == "replace" && ++count == failing; });
        // Each round fails one replacement later than the round before, until a run gets through.
        // If a run makes three replacements, rounds 1 to 3 fail and round 4 succeeds. After a
        // failed round, the first version must have left no package and the second must have left
        // `version.txt` as it was. The limit of 100 ends the loop if no run succeeds.
        while (count = 0, ++failing < 100 && !ErrorOf([&] { Run(version); }).empty())
            EXPECT_TRUE(published.empty() ? !folder.Has("out/package")
                                          : folder.Read(kLine + "version.txt") == published);
        // The condition refers to `failing` and `count`, so it must be gone before they are.
        Global<FileOperations>().FailWhen({});
        // A value of 1 would mean that no replacement was ever made to fail, and 100 that no run
        // succeeded.
        EXPECT_TRUE(failing > 1 && failing < 100) << failing;
    }
    // The failed attempts have left no trace in the hop, which lists the one bundle that changed.
    EXPECT_EQ(List(kLine + "1.2.1/fileList.txt").size(), 1u);
}

// Runs the packer as a program, since the time zone is taken from the environment of a process.
TEST_F(Packer, TheProgramGivesTheSameBytesInAnyTimeZone)
{
    const auto run = [&](const char* zone, const char* arguments) {
        const std::string command =
            fmt::format("cd '{}' && TZ={} '{}' {} >>log 2>&1", folder.path(), zone, PACK_PROGRAM, arguments);
        const int status = std::system(command.c_str());
        return WEXITSTATUS(status);
    };
    EXPECT_EQ(run("UTC0", "--root https://a/ --root https://b source out --version 1.2.0"), 0);
    // XYZ-13 is 13 hours ahead of UTC, so a local time in any file would change its digest. The
    // options also stand in another order, and one root lacks its final slash, which must make no
    // difference.
    EXPECT_EQ(run("XYZ-13", "source other --version 1.2.0 --root https://a --root https://b"), 0);
    EXPECT_EQ(Digests("other"), Digests("out"));
    EXPECT_THAT(PackagedText("clientconfig", "ClientConfig"), HasSubstr(R"(["https://a","https://b"])"));

    // A version that is already out gives 1, while a settings file that is not there gives 2.
    EXPECT_EQ(run("UTC0", "source out --version 1.2.0"), 1);
    EXPECT_EQ(run("UTC0", "source out --version 1.2.1 --settings missing.json"), 2);
    EXPECT_THAT(folder.Read("log"), HasSubstr("missing.json"));
}

} // namespace
} // namespace dischost
