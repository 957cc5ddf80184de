/*
 * Formats one bundle of three assets in memory and opens it again in different ways: whole, cut
 * short, garbled and from a file over several frames. Assets are asked for by name from the bundle
 * or from the AssetLibrary, which knows them while the bundle is loaded. The loading tests step
 * the World until a load reports that it is done.
 */
#include "engine/assets/BundleLoad.h"
#include "engine/assets/BundleManifest.h"
#include "engine/scene/World.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

namespace dischost {
namespace {

struct Bundles : EngineTest {
    const BundleFile file{"notes",
                          {{"Second", "text", "assets/b.txt", std::string(500, 'b')},
                           {"needs", "manifest", "assets/m.json", R"({"hole": ["tree"]})"},
                           {"empty", "text", "assets/a.txt", ""}}};
    // Built from file, so it has to be declared after it.
    const std::string bytes = file.Format();

    template <class Load>
    static bool StepUntilDone(const Load& load)
    {
        // The load makes progress through the Steps, so each check is preceded by one.
        return WaitUntil([&] { return Global<World>().Step(), load.IsDone(); });
    }
};

TEST_F(Bundles, GiveTypedAssetsUnderTheNameInTheirIndex)
{
    const auto bundle = Bundle::FromBytes(bytes, "0123abcd");
    EXPECT_THAT(bundle->assetNames(), ElementsAre("Second", "needs", "empty"));
    EXPECT_EQ(bundle->Load<TextAsset>("SECOND")->bytes(), std::string(500, 'b'));
    // The library uses the bundle's own name, "notes", and not the label given to FromBytes. Case
    // does not matter in either part.
    EXPECT_EQ(Global<AssetLibrary>().Find({"Notes/second"}), bundle->Load("Second"));
    EXPECT_THAT(bundle->Load<BundleManifest>("needs")->DependenciesOf("Hole"), ElementsAre("tree"));
    // The manifest is of another type and is left out, which leaves two.
    EXPECT_EQ(bundle->LoadAll<TextAsset>().size(), 2u);
    EXPECT_EQ(bundle->Load("missing"), nullptr);

    // A type that is not known does not prevent opening the bundle. It is an error when that asset
    // is loaded, and the message names the type.
    const auto newer = Bundle::From({"newer", {{"thing", "hologram"}}});
    EXPECT_THAT(ErrorOf([&] { newer->Load("thing"); }), HasSubstr("hologram"));
}

TEST_F(Bundles, UnloadWithOrWithoutTheirAssets)
{
    for (const bool withAssets : {false, true}) {
        const auto bundle = Bundle::FromBytes(bytes, "file");
        const auto held = bundle->Load("second");
        // A weak pointer does not count as use, so ReleaseUnused frees this asset while the held
        // one stays. The bundle can load it anew afterwards.
        const std::weak_ptr unused = bundle->Load("empty");
        Global<AssetLibrary>().ReleaseUnused();
        EXPECT_TRUE(unused.expired());
        EXPECT_NE(bundle->Load("empty"), nullptr);

        bundle->Unload(withAssets);
        // Unloading with the assets destroys even those still held, while without them they live
        // on. In both cases the names are no longer found.
        EXPECT_EQ(held->IsDestroyed(), withAssets);
        EXPECT_EQ(bundle->Load("second"), nullptr);
        EXPECT_EQ(Global<AssetLibrary>().Find({"notes/second"}), nullptr);
    }
}

TEST_F(Bundles, NoDamageGetsPastOpening)
{
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Every shorter length has to be refused, with an error that carries the given label.
        EXPECT_THAT(ErrorOf([&] { BundleFile::Parse(bytes.substr(0, i), "cut"); }), HasSubstr("cut")) << i;
        std::string garbled = bytes;
        garbled[i] ^= 0x55;
        // Some bytes, such as dates, do not matter.
        const std::string error = ErrorOf([&] { EXPECT_EQ(BundleFile::Parse(garbled, "garbled"), file) << i; });
        EXPECT_TRUE(error.empty() || error.starts_with("garbled")) << error;
    }
}

TEST_F(Bundles, LoadOverFrames)
{
    const TempFolder folder;
    folder.Write("sound", bytes);
    // Besides a good and a missing path, one load is dropped at once, unfinished, and must not
    // disturb the other two.
    const BundleLoad load(folder / "sound");
    const BundleLoad missing(folder / "missing");
    (void)BundleLoad(folder / "sound");
    EXPECT_FALSE(load.IsDone());
    ASSERT_TRUE(StepUntilDone(load) && StepUntilDone(missing));
    EXPECT_THAT(missing.error(), HasSubstr(folder / "missing"));

    // Loading an asset also needs at least one Step, even though its bundle is complete.
    const AssetLoad asset(*load.result(), "second");
    EXPECT_FALSE(asset.IsDone());
    ASSERT_TRUE(StepUntilDone(asset));
    EXPECT_EQ(asset.result()->name(), "Second");
}

} // namespace
} // namespace dischost
