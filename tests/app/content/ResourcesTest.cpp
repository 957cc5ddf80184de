/*
 * Tests how scripts load, share, unload and download assets, and how they compress data. The
 * fixture publishes a small set of assets and starts the game, whose Main defines the globals the
 * Lua chunks use. Most checks are Lua asserts; C++ adds what a script cannot see, such as file
 * reads, server requests, log rows and whether a texture is still alive. Restart brings the
 * scripts up anew in the middle of a test, so Main runs again and `got` is empty.
 */
#include "ContentTest.h"
#include "content/ResourcesManager.h"
#include "core/PlayerPrefsManager.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Texture.h"

#include <atomic>

namespace dischost {
namespace {

struct Resources : ContentTest {
    Resources()
    {
        // Keep is the callback for downloads: it files each result under the id that the request
        // returned. Fails is true when the call raises an error, which is different from a call
        // that returns nil.
        Source("scripts/game.lua", R"(function Main()
            R = ResourcesManager
            got = {}
            function Keep(value, id) got[id] = value end
            function Fails(...) return not pcall(...) end
        end)");
        Source("config/Rules.json", R"({"par": 3})");
        Source("assets/Coin.png", png);
        // This bundle is called icons but holds only Star, so loading an object by the bundle's
        // own name finds nothing.
        Source("assets/icons.atlas/Star.png", png);
        Source("assets/Gold.material", R"({"shader": "Unlit"})");
        Source("assets/Spin.keyframes", R"({"tracks": [{"property": "Scale", "keys": [[0, 1], [1, 2]]}]})");
        Source("assets/Flag.template", R"({"name": "flag", "children": [{"name": "cloth"}]})");
        // Basket holds Flag as a nested template, so loading it needs a second bundle. Its
        // inactive child "off" serves the lookups that differ on inactive objects.
        Source("assets/Basket.template",
               R"({"name": "basket", "children": [{"name": "top", "template": {"asset": "flag"}},
                                                                           {"name": "off", "active": false}]})");
        Source("scenes/Menu.scene", R"({"objects": [{"name": "prop", "template": {"asset": "basket"}}]})");
        Publish();
        StartGame();
        server.On("/picture", {.body = png});
    }

    void Restart()
    {
        Lua("Utils.ForceHotUpdate()");
        Frames();
        // ASSERT leaves only this helper, not the test that called it; the failure is still
        // recorded.
        ASSERT_TRUE(RunUntilMain());
    }

    const std::string png = Bitmap(4, 2).EncodePng();
};

TEST_F(Resources, AssetsAreLoadedOrCopiedByTheirFileName)
{
    // Only the last part of a path counts, and upper or lower case does not matter. GetMaterial
    // gives a new copy on each call, while LoadObject gives the shared asset. Asking for Basket as
    // a material gives nil and must leave no instance in the scene. For children, the ByPath form
    // also looks at the last part alone and finds inactive ones, which the ByName form does not.
    Lua(R"(assert(R.GetTexture("ui/Coin").width == 4 and R.GetSprite("coin").texture == R.GetObjectNotUninit("Coin"))
           assert(R.GetAssetBundle("COIN") == R.GetAssetBundle("coin") and R.GetAssetBundle("") == nil)
           assert(R.GetAnimationClip("Spin") and not R.GetAudioClip("Coin") and not R.GetFont("missing"))
           assert(Fails(R.GetTexture, "missing") and Fails(R.LoadAsset, "missing") and Fails(R.LoadObject, "a/Gold"))
           assert(R.GetMaterial("Gold") ~= R.GetMaterial("Gold") and R.GetObjectByPath("Gold") ~= R.LoadObject("Gold"))
           assert(R.GetAssetByPath("a/Gold") == R.LoadObject("Gold"))
           assert(R.GetMaterial("Basket") == nil and not Engine.SceneObject.Find("basket") and not R.LoadAsset("Gold"))

           local basket = R.GetGameObjectByPath("props/Basket")
           assert(R.InitializeObject(R.LoadObject("Basket")) ~= basket and R.InitializeObject(nil) == nil)
           assert(R.getGameObjectInParentByPath("no/such/cloth", basket).transform.parent.name == "top")
           assert(R.getGameObjectInParentByPath("off", basket) and not R.getGameObjectInParentByName("off", basket))

           R.UnloadAllBundle()
           SceneLoadManager.LoadScene("Menu", 0)
           assert(Engine.SceneObject.Find("prop/top/cloth")))");
    Lua(R"(assert(R.LoadObject("icons") == nil))");
    EXPECT_THAT(log.text(), HasSubstr("the bundle \"icons\" holds no asset of its name"));
}

TEST_F(Resources, UnloadingAndDisposingDropWhatTheyShould)
{
    // Without `true`, unloading leaves loaded sprites usable; with it, the assets are destroyed,
    // but only under the exact lower-case name, so "Coin" does nothing and "coin" ends the
    // texture. Sprite names inside an atlas do respect case. After Dispose nothing loads until the
    // manifest is back. The first LoadManifest answers later, hence `not ready`, while one made
    // inside its callback answers at once.
    Lua(R"(local star, coin = R.GetUISprite("icons", "Star"), R.GetTexture("Coin")
           assert(star and not R.GetUISprite("icons", "star") and Fails(R.GetUISprite, "missing", "Star"))
           R.UnloadAssetBundle("icons")
           R.UnloadAssetBundle("Coin", true)
           assert(R.GetUISprite("icons", "Star") == star and coin.width == 4)
           R.UnloadAssetBundle("coin", true)
           assert(Fails(function() return coin.width end) and R.GetTexture("Coin").width == 4)

           R.Dispose()
           assert(R.GetUISprite("icons", "Star") ~= star and Fails(R.LoadAsset, "Basket"))
           R.LoadManifest(function() R.LoadManifest(function() ready = true end) assert(ready) end)
           assert(not ready))");
    Until("ready and R.LoadAsset('Basket')");
}

TEST_F(Resources, ABrokenBundleIsReportedOnceUntilDispose)
{
    CollectRows();
    // A good bundle is copied to just outside the files folder, so '../outside' can fail only
    // because of its path and not because of its content.
    folder.Write("data/outside", Stored("coin"));
    Lua("assert(not R.GetAssetBundle('Lost') and not R.GetAssetBundle('lost') and not R.GetAssetBundle('../outside'))");
    EXPECT_EQ(CountInRows(":lost"), 1);
    Lua("R.Dispose() R.GetAssetBundle('lost')");
    // The count includes the row from before, so 2 means one new report after Dispose.
    EXPECT_EQ(CountInRows(":lost"), 2);
}

TEST_F(Resources, ScriptsReachTheErrorHookTheInstanceAndTheRelease)
{
    // A weak pointer, so that the test itself does not keep the texture alive through
    // UnloadUnusedAssets.
    const std::weak_ptr<Texture> coin = ResourcesManager::GetTexture("Coin");
    Lua(R"(assert(R.Instance == R.Instance and R.New() ~= R.Instance)
           local repair = R.onLoadAssetBundleError
           R.onLoadAssetBundleError = function() hooked = (hooked or 0) + 1 end
           assert(Fails(R.LoadSceneAssetBundle, "Park", 9) and hooked == 1)
           R.onLoadAssetBundleError = repair
           R.UnloadUnusedAssets()
           repair())");
    EXPECT_TRUE(coin.expired());
    // Calling the hook does not set the mark at once; it is still 0 here and is 1 by the time the
    // prompt has appeared.
    EXPECT_EQ(PlayerPrefsManager::GetInt("ASSET_FILE_DIRTY"), 0);
    Frames();
    EXPECT_EQ(NextPrompt(), "Resource failed to load.\nPlease quit the game and log in again.");
    EXPECT_EQ(PlayerPrefsManager::GetInt("ASSET_FILE_DIRTY"), 1);
}

TEST_F(Resources, ConfigurationTextsAreUnscrambledAndKept)
{
    Lua(R"(assert(R.GetLocalDataContent("Rules") == '{"par": 3}')
           local scrambled = R.GetAssetBundle("rules"):Load("Rules").bytes
           assert(scrambled:ToString() ~= '{"par": 3}' and R.DecryptText(scrambled) == scrambled)
           assert(scrambled:ToString() == '{"par": 3}' and R.DecryptText(R.DecryptText("text")):ToString() == "text")
           R.UnloadAllBundle())");
    // With the bundles unloaded and the file gone, the text can come only from what was kept. Once
    // that is cleared, the same call has to fail.
    Files::Remove(folder / "data/files/rules");
    Lua("assert(R.GetLocalDataContent('Rules')) R.ClearLocalDataContent() assert(Fails(R.GetLocalDataContent, "
        "'Rules'))");
}

TEST_F(Resources, LoadsOverFramesShareOneReadAndOutlastARestart)
{
    // The restart comes before this load is done, and its callback must then never run, as it
    // would raise an error.
    Lua("R.LoadAssetAsync('basket', function() error('stopped') end)");
    Restart();

    const auto reads = std::make_shared<std::atomic<int>>(0);
    // The hook is used only to count: it returns false, so no operation fails. The counter is
    // atomic and shared, so it stays valid for as long as the hook holds it.
    Global<FileOperations>().FailWhen([reads](std::string_view, const std::string& path) {
        *reads += path.ends_with("/basket") || path.ends_with("/flag");
        return false;
    });
    Lua(R"(R.LoadAssetAsync("missing", function() error("unreadable") end)
           for i = 1, 2 do R.LoadAssetAsync("props/basket", function(asset) got[i] = asset end) end)");
    Until("got[1] and got[2]");
    Lua("assert(got[1] == got[2] and R.InitializeObject(got[1]).transform:Find('top/cloth'))");
    // One read for the basket and one for its nested flag, although the basket was asked for
    // twice.
    EXPECT_EQ(*reads, 2);
}

TEST_F(Resources, RequestsForOnePictureShareItsDownload)
{
    server.On("/picture/bad", {.body = "no picture"});
    // An empty address uses up no id and the two bad ones take 1 and 2, so the good requests get 3
    // and 4. Never must not be called for any of them.
    Lua("url = '" + server.Url("/picture") + R"('
        local function Never() error("there is no picture") end
        for _, bad in ipairs{"", url .. "/bad", url .. "/bad"} do R.LoadWebTexture(bad, Never) end
        assert(R.LoadWebTexture(url, Keep) == 3 and R.LoadWebSprite(url, Keep) == 4))");
    Until("got[3] and got[4]");
    // With `true` the texture already loaded is handed over during the call; without it the answer
    // comes in a later frame, but is the same texture.
    Lua(R"(assert(got[3].width == 4 and got[4].texture == got[3])
           R.LoadWebTexture(url, Keep, true)
           R.LoadWebTexture(url, Keep)
           assert(got[5] == got[3] and not got[6]))");
    Until("got[6] == got[3]");
    EXPECT_EQ(Asked("/picture"), 3u);
}

TEST_F(Resources, TenPicturesComeAtATimeAndARestartFreesTheirSlots)
{
    // Held replies keep all ten slots busy until Release, so the eleventh picture has to wait.
    server.On("/picture", {.body = png, .hold = true});
    // Ten pictures fill the slots, twelve more requests join the first picture's download, and one
    // asks for picture 11. That makes 23 ids, from last - 22 to last.
    const std::string request = "url = '" + server.Url("/picture") + R"('
        for i = 1, 10 do R.LoadWebTexture(url .. i, Keep) end
        for i = 1, 12 do last = R.LoadWebTexture(url .. 1, Keep, true) end
        last = R.LoadWebTexture(url .. 11, Keep))";
    // The second round reaches 20 requests only if the restart has freed the slots held by the
    // first.
    for (const std::size_t asked : {10u, 20u}) {
        if (asked > 10)
            Restart();
        Lua(request);
        ASSERT_TRUE(RunUntil([&] { return Asked("/picture") == asked; }));
        Frames(5);
        EXPECT_EQ(Asked("/picture11"), 0u);
    }
    server.Release();
    Until("(function() for id = last - 22, last do if not got[id] then return false end end return true end)()");
    // Ten before the restart, ten after it, and picture 11; the twelve joined requests cost none.
    EXPECT_EQ(Asked("/picture"), 21u);
}

TEST_F(Resources, ScriptsCompressTextsBytesAndFiles)
{
    // The byte text has a zero in the middle, which would be lost if it were handled as a C
    // string. Writing an empty text leaves "first" in the file, and a folder of ".." writes
    // nothing. Reading a GZip file as Deflate gives "" and not an error.
    Lua(R"(for _, kind in ipairs{"Deflate", "GZip"} do
               local function Call(name, ...) return CompressHelper[kind .. name](...) end
               assert(Call("DecompressString", Call("CompressString", "grün")) == "grün")
               assert(Call("DecompressBytes", Call("CompressBytes", "a\0b"):ToString()):ToString() == "a\0b")
               assert(Fails(Call, "DecompressBytes", "junk"))
               Call("CompressAndWriteStringToFile", "replays", kind, "first")
               Call("CompressAndWriteStringToFile", "replays", kind, "")
               Call("CompressAndWriteStringToFile", "..", "escaped", "text")
               assert(Call("UnCompressFileAtPath", "replays", kind) == "first")
           end
           assert(CompressHelper.DeflateUnCompressFileAtPath("replays", "GZip") == ""))");
    // These bytes are the standard gzip header: two identifying bytes, then 8 for the deflate
    // method.
    EXPECT_TRUE(Stored("replays/GZip").starts_with("\x1F\x8B\x08"));
    EXPECT_FALSE(folder.Has("data/escaped"));
}

} // namespace
} // namespace dischost
