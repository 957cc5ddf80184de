/*
 * Drives the stage downloads from Lua against a test server, then compares the state that the
 * callback received, the requests that the server counted and the files in the data folder. Each
 * test begins with a published, running game whose file lists have been pulled, and a stage is
 * checked before a download of it that is to succeed. Requests are counted from the start of a
 * test, so later numbers include the earlier ones. Faults belong to an address or a file name and
 * last until they are mended.
 */
#include "ContentTest.h"
#include "engine/assets/BundleFile.h"
#include "engine/base/Text.h"
#include "engine/storage/Md5.h"

#include <atomic>

namespace dischost {
namespace {

const std::string kItems = "/Scene/Android/CommonItems/";
const std::string kList = "/Scene/Android/Tour1/fileList1.txt";

/// Stage 1 is a scene with a tree, six more files and its manifest; stage 2 has one file.
struct Stages : ContentTest {
    Stages()
    {
        // Main leaves stages and Note behind as Lua globals, which the strings run later rely on.
        // Note turns the state it receives back into its name and puts that into result; a state
        // with none of the four names leaves result as it was.
        Source("scripts/game.lua", R"(function Main()
            stages = SceneHotfixManager.Instance
            function Note(state)
                for _, name in ipairs{"None", "NeedDownload", "DownloadOver", "Error"} do
                    if state == SceneHotfixState[name] then result = name end
                end
            end
        end)");
        Source("stages/1/Park.scene", R"({"objects": [{"name": "oak", "template": {"asset": "tree"}}]})");
        Source("stages/1/tree.template", R"({"name": "tree", "children": [{"name": "crown"}]})");
        for (int i = 0; i < 6; ++i)
            Source(fmt::format("stages/1/note{}.txt", i), std::to_string(i));
        Source("stages/2/other.txt", "other");
        Publish();
        StartGame();
        // The callback counts instead of setting a flag, so that a test can also see that it ran
        // just once.
        Lua("stages:PullAllFileList(function() pulled = (pulled or 0) + 1 end)");
        Until("pulled");
    }

    /// What the call, such as "Check", reports for stage 1.
    static std::string Result(const std::string& call = "")
    {
        // The old result has to go before the call, since a callback may run before the call
        // returns, and since a leftover would end the wait below at once. With no call given, this
        // waits for an operation that is already under way.
        if (!call.empty())
            Lua("result = nil stages:" + call + "(1, Note)");
        Until("result");
        return Eval<std::string>("result");
    }

    // Lines of the published list read name:digest, so for note0 the digest is the 32 characters
    // that begin six places after the start of "note0:". The name has to be in the list. The list
    // is read at each call, so after another Publish the answer is the new digest.
    std::string Md5Of(const std::string& name) const
    {
        const std::string list = folder.Read("out/server" + kList);
        return list.substr(list.find(name + ":") + name.size() + 1, 32);
    }
};

TEST_F(Stages, AScriptDownloadsAStageAndLoadsItsScene)
{
    // Whatever field is read from this ServerDataUtils is os.time, so a function looked up there
    // answers with a time.
    Lua("package.loaded.ServerDataUtils = setmetatable({}, {__index = function() return os.time end})");
    CollectRows();
    EXPECT_EQ(Result("FirstCheck"), "NeedDownload");
    // The callback runs while the stage still counts as downloading, with its progress at 1, and
    // the scene can already be loaded from inside it.
    Lua(R"(stages:StartDownload(1, function(state)
               assert(stages:IsDownloading(1) and stages:GetProgress(1) == 1)
               SceneLoadManager.LoadScene("Park", 1)
               Note(state)
           end)
           assert(stages:getDownloadingStageID() == 1 and not stages:IsSilenceDownloading(1)))");
    // Starting a stage that is already being downloaded reports Error and leaves the first
    // download alone, whose callback then replaces the Error with DownloadOver.
    EXPECT_EQ(Result("StartDownload"), "Error");
    Until("result == 'DownloadOver'");
    Lua("assert(Engine.SceneObject.Find('oak/crown') and stages:getDownloadingStageID() == -1 and pulled == 1)");
    EXPECT_EQ(Stored("sceneFileList.txt"), folder.Read("out/server" + kList));
    EXPECT_EQ(CountInRows("start_download"), 1);
    EXPECT_EQ(CountInRows("download_success"), 1);

    StartGame();
    EXPECT_EQ(Result("Check"), "None");
    Source("stages/1/note3.txt", "changed");
    Publish("1.0.1");
    EXPECT_EQ(Result("Check"), "NeedDownload");
    EXPECT_EQ(Result("StartDownload"), "DownloadOver");
    // The first download asked for Park, tree and the six notes, the second only for the changed
    // note3: 8 + 1. The manifest does not come from this address.
    EXPECT_EQ(Asked(kItems), 9u);
}

TEST_F(Stages, AFileHasFiveTriesAndTheOthersAreKept)
{
    // Four answers with status 500 and a good fifth one, the last that is allowed. The lambda
    // shares ownership of the counter because the server answers on its own threads, possibly
    // after the test body has ended.
    Spoil(kItems + Md5Of("note0"), [tries = std::make_shared<std::atomic<int>>(0)](Reply& reply) {
        if (++*tries < 5)
            reply.status = 500;
    });
    // One byte too many arrives with a good status, so only the comparison with the digest can
    // refuse it.
    Spoil(kItems + Md5Of("note1"), [](Reply& reply) { reply.body += "x"; });
    FailWrites(Md5Of("note2"));
    Result("FirstCheck");
    EXPECT_EQ(Result("StartDownload"), "Error");
    for (const char* name : {"note0", "note1", "note2"}) {
        const bool arrived = name == std::string("note0");
        EXPECT_EQ(Asked(kItems + Md5Of(name)), 5u) << name;
        // Arrived files are stored under their digest, not their name; the name appears only in
        // the list.
        EXPECT_EQ(folder.Has("data/files/" + Md5Of(name)), arrived) << name;
        EXPECT_EQ(Stored("sceneFileList.txt").find(name) != std::string::npos, arrived) << name;
    }

    Mend(kItems);
    FailWrites("sceneFileList.txt");
    EXPECT_EQ(Result("FirstCheck"), "NeedDownload");
    EXPECT_EQ(Result("StartDownload"), "Error");
    EXPECT_THAT(log.TakeErrors(), HasSubstr("sceneFileList.txt"));
    // A list that could not be written leaves the one in memory unchanged too: note0 is still
    // known from the first download, and note1 is not, although it could be fetched by now.
    Lua("assert(stages:GetFileMD5('note0') and not stages:GetFileMD5('note1'))");

    MendDisk();
    // CheckSceneFile takes a digest and marks its entry by a suffix, in memory and in the stored
    // list. The marked text no longer equals the published digest.
    Lua("stages:CheckSceneFile(stages:GetFileMD5('note0')) assert(stages:GetFileMD5('note0'):find('_LoadFailed$'))");
    EXPECT_THAT(Stored("sceneFileList.txt"), HasSubstr("note0:" + Md5Of("note0") + "_LoadFailed\n"));
}

TEST_F(Stages, AMissingFileWaitsForItsPromptButNotForOneThatWasDropped)
{
    server.On(kItems + Md5Of("note0"), {.status = 404});
    server.On(kItems + Md5Of("note5"), {.status = 404});
    Result("FirstCheck");
    Lua("result = nil stages:StartDownload(1, Note)");
    Until("stages:GetProgress(1) > 0.7");
    // A 404 is not tried again, unlike a 500: all eight files have been asked for just once when
    // the prompt is up.
    ASSERT_TRUE(RunUntil([&] { return box && Asked(kItems) == 8; }));
    EXPECT_THAT(box->text, testing::MatchesRegex("note[05]:404 Not Found\nPlease try again"));
    Frames(5);
    Lua("assert(not result)");
    // The second prompt is dropped, unless its answer is so late that the first has gone.
    ASSERT_TRUE(RunUntil([&] {
        if (box)
            PressOk();
        return Eval<bool>("result ~= nil");
    }));
    EXPECT_EQ(Result(), "Error");

    // An open prompt makes the download drop its own, so it ends in Error with nobody pressing OK.
    // Only the two absent files are asked for again, once each: 8 + 2.
    box = Prompt();
    Result("FirstCheck");
    EXPECT_EQ(Result("StartDownload"), "Error");
    EXPECT_EQ(Asked(kItems), 10u);
}

TEST_F(Stages, FilesFollowEachOtherWithoutWaitingForFramesAlsoForTwoStagesAtOnce)
{
    Result("FirstCheck");
    // The download of stage 2 is started without waiting for its check to call back.
    Lua("stages:FirstCheck(2, function() end) stages:StartDownload(2, function(state) other = state end)");
    Lua("result = nil stages:StartDownload(1, Note)");
    // This wait runs no frames, so all 8 + 1 requests have to be started by the answers before
    // them.
    EXPECT_TRUE(WaitUntil([&] { return Asked(kItems) == 9; }));
    EXPECT_EQ(Result(), "DownloadOver");
    Until("other");
    Lua("assert(other == SceneHotfixState.DownloadOver)");
    for (const std::string& list : {kList, std::string("/Scene/Android/Tour2/fileList2.txt")}) {
        const std::string text = folder.Read("out/server" + list);
        // Both stages write to one stored list, and the one that ends last must not lose the lines
        // of the other.
        for (const std::string_view line : SplitNonEmpty(text, "\n"))
            EXPECT_THAT(Stored("sceneFileList.txt"), HasSubstr(std::string(line) + "\n"));
    }
}

TEST_F(Stages, ABadListFailsTheCheckAfterFiveTries)
{
    for (const char* line : {"evil:../../preferences\n", "tourManifest/../../x:00000000000000000000000000000000\n"}) {
        Spoil(kList, [line](Reply& reply) { reply.body += line; });
        const std::size_t before = Asked(kList);
        // Dispose makes the second round start over. Callbacks may be nil, and the three checks of
        // the stage share one series of requests, which is why five are counted below and not
        // fifteen.
        Lua("stages:Dispose() stages:FirstCheck(1, nil) stages:Check(1, nil) assert(stages:IsChecking(1))");
        EXPECT_EQ(Result("Check"), "Error");
        Until("not stages:IsChecking(1)");
        EXPECT_EQ(Asked(kList) - before, 5u);
        EXPECT_EQ(Result("FirstCheck"), "None");
        EXPECT_EQ(Result("StartDownload"), "Error");
    }
    EXPECT_THAT(LuaError("stages:StartDownload(7, nil)"), HasSubstr("no stage 7"));
    // Check calls back before it returns for a stage without a list: Error on this platform, None
    // on the desktop.
    Lua("stages:Check(7, Note) assert(result == 'Error')");
    Global<Application>().platform = Platform::Desktop;
    Lua("stages:Check(7, Note) assert(result == 'None')");
}

TEST_F(Stages, AListTakesOnlyTheStagesOwnFilesAndNoScripts)
{
    // A script of the game's name, which would stop every launch that read it.
    const std::string script = Settings().Xor("function Main() end");
    const std::string bundle = BundleFile{"stray", {{"game", "text", "assets/game", script}}}.Format();
    const std::string md5 = Md5::Of(bundle);
    const char* const strays[] = {"tourManifest1.luabundle", "tourManifest2.txt", "extra.luabundle"};
    for (const std::string name : strays)
        folder.Write("out/server/Scene/Android/Tour1/" + name, bundle);
    // The strays lie under both addresses and with their true digest, so if one does not arrive,
    // its name was the reason.
    folder.Write("out/server" + kItems + md5, bundle);
    // The server answers on its own threads, also after this body.
    Spoil(kList, [=](Reply& reply) {
        for (const std::string name : strays)
            reply.body += name + ":" + md5 + "\n";
    });

    EXPECT_EQ(Result("Check"), "NeedDownload");
    EXPECT_EQ(Result("StartDownload"), "DownloadOver");
    Lua("SceneLoadManager.LoadScene('Park', 1) assert(Engine.SceneObject.Find('oak/crown'))");
    for (const std::string name : strays)
        EXPECT_FALSE(folder.Has("data/files/" + name) || Stored("sceneFileList.txt").find(name) != std::string::npos)
            << name;
    EXPECT_FALSE(folder.Has("data/files/" + md5));
    EXPECT_EQ(Asked("/Scene/Android/Tour1/tourManifest1.luabundle") + Asked(kItems + md5), 0u);
    for (int launch = 0; launch < 2; ++launch)
        StartGame();
}

TEST_F(Stages, ASilentDownloadUsesTwoSlotsAndKeepsWhatArrivedWhenStopped)
{
    Spoil(kItems, [](Reply& reply) { reply.hold = true; });
    Mend(kItems + Md5Of("Park"));
    Result("FirstCheck");
    Lua("result = nil stages:StartDownloadSilence(1, Note)");
    // Park is answered and frees its slot, so the third request shows two slots, both now held.
    ASSERT_TRUE(RunUntil([&] { return Asked(kItems) == 3; }));
    Frames(10);
    Lua("stages:StopSilenceDownload() assert(not stages:IsDownloading(1) and stages:IsSilenceDownloading(1) and not "
        "result)");
    EXPECT_EQ(Stored("sceneFileList.txt"), "Park:" + Md5Of("Park") + "\n");

    Result("FirstCheck");
    Lua("result = nil stages:StartDownload(1, Note) assert(stages:GetProgress(1) == 0)");
    // Seven files are left, and five are asked for at once: 3 + 5. Stopping the silent download
    // does not touch this one.
    ASSERT_TRUE(RunUntil([&] { return Asked(kItems) == 8; }));
    Frames(10);
    Lua("stages:StopSilenceDownload() assert(stages:IsDownloading(1))");
    EXPECT_EQ(Asked(kItems), 8u);
    server.Release();
    EXPECT_EQ(Result(), "DownloadOver");
}

TEST_F(Stages, DamagedFilesAreFetchedAgain)
{
    Result("FirstCheck");
    Result("StartDownload");
    folder.Write("data/files/" + Md5Of("tree"), "junk");
    // Loading Park also needs the tree, whose damage is found here and marked in the stored list,
    // so the next check asks for it.
    Lua("ResourcesManager.LoadSceneAssetBundle('Park', 1)");
    EXPECT_THAT(Stored("sceneFileList.txt"), HasSubstr("tree:" + Md5Of("tree") + "_LoadFailed\n"));
    EXPECT_EQ(Result("FirstCheck"), "NeedDownload");
    Result("StartDownload");
    Lua("SceneLoadManager.LoadScene('Park', 1) assert(Engine.SceneObject.Find('oak/crown'))");

    Files::Remove(folder / "data/files/tourManifest1.txt");
    Lua("ResourcesManager.LoadSceneAssetBundle('main', 1) ResourcesManager.LoadSceneAssetBundle('Park', 1)");
    Frames();
    EXPECT_THAT(NextPrompt(), HasSubstr("Resource failed to load."));
    StartGame();
    EXPECT_EQ(Result("Check"), "NeedDownload");
    Result("StartDownload");
    // Eight files and the tree once more; the manifest fetched again is not counted here.
    EXPECT_EQ(Asked(kItems), 9u);
    EXPECT_THAT(LuaError("ResourcesManager.LoadSceneAssetBundle('Nowhere', 1)"), HasSubstr("Nowhere"));
}

TEST_F(Stages, CallbacksMayTearDownWhatCallsThem)
{
    Lua("stages:Check(1, function() stages:Dispose() done = true end)");
    Until("done");
    // The callback reenters Update, tears everything down and then raises an error. It must still
    // run only once, and the error ends up in the log.
    Lua(R"(stages:PullAllFileList(function()
               stages:FirstCheck(2, nil)
               stages:StartDownload(2, function() stages:Update() stages:Dispose() over = (over or 0) + 1 error("boom") end)
           end))");
    Until("over");
    Frames(3);
    Lua("assert(over == 1)");
    EXPECT_THAT(log.TakeErrors(), HasSubstr("boom"));
}

TEST_F(Stages, ScriptsReadListsAndWriteFiles)
{
    // Both line endings are accepted, and an empty digest gives no entry. The second parse fails
    // because the table already holds a, so repeated names are found across calls too.
    Lua("folder = '" + folder.path() + R"('
        local list = {}
        stages:ParseFileList("a:1\r\nb:\n", list)
        assert(list.a == "1" and list.b == nil)
        assert(not pcall(stages.ParseFileList, stages, "a:2", list))
        assert(stages:ReplaceLocalRes(folder, "written", "bytes"))
        assert(not pcall(stages.ReplaceLocalRes, stages, folder, "../written", "bytes")))");
    EXPECT_EQ(folder.Read("written"), "bytes");
}

} // namespace
} // namespace dischost
