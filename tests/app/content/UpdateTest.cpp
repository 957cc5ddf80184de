/*
 * Runs the content update against a local server: the copy from the package into the data folder,
 * the hops from version to version, and the repair of damaged content. A hop fetches its list and
 * the files it changed, and its version is stored only once it is complete, so the tests compare
 * the stored version with what the scripts return. The usual pattern is to break one step, look at
 * the prompt and the number of requests, then mend the cause and expect the newest version. Disk
 * faults are set after Start, because Start begins with a disk that works.
 */
#include "ContentTest.h"
#include "app/UICheckHotfix.h"
#include "core/GameManager.h"
#include "core/SystemInfoHelper.h"
#include "engine/assets/BundleFile.h"
#include "engine/base/Random.h"
#include "engine/base/Text.h"
#include "engine/storage/Md5.h"

#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <set>

namespace dischost {
namespace {

const std::string kLine = "/Android/LV1.0/";
const std::string kVersionFile = kLine + "version.txt";
const std::string kRetry = "\nPlease try again";
const std::string kQuit = "\nPlease quit the game and log in again.";
// The package's own version is also the newest here, so there is nothing to fetch.
const std::string kNoHops = R"({"forcever": "1.0.0", "hotver": "1.0.0", "jumpver": []})";

/// A package and two hops. Each changes the script bundles "a" and "b", and the first adds "c".
struct Update : ContentTest {
    void PublishAll()
    {
        // The text in seen has one character for each bundle: "00-" for the package, "11c" after
        // the first hop and "22c" after the second. Something like "21c" would be a mixture of two
        // versions. The pcall is needed because the package has no c.
        Source("scripts/game.lua", R"(function Main()
            local hasC, c = pcall(require, "c")
            seen = require "a" .. require "b" .. (hasC and c or "-")
        end)");
        for (const std::string patch : {"0", "1", "2"}) {
            Source("scripts/a/a.lua", "return " + patch);
            Source("scripts/b/b.lua", "return " + patch);
            // The file stays among the sources, so the second hop still contains c, but unchanged,
            // and does not have to fetch it.
            if (patch == "1")
                Source("scripts/c/c.lua", "return 'c'");
            Publish("1.0." + patch);
        }
    }

    /// The stored version and the scripts that ran.
    static std::string Running() { return SystemInfoHelper::getVersionCode() + " " + Eval<std::string>("seen"); }

    // The first Start replaces the game that ran before, so that it no longer works in the folder
    // being removed. The second one finds no stored data and has to install from the package.
    void StartAfresh()
    {
        Start();
        Files::RemoveFolder(folder / "data");
        Start();
    }

    // Presses OK on the prompt that is open, after the caller has mended the cause, and expects no
    // other prompt before the game runs. An ASSERT that fails here leaves only this helper, and
    // the test goes on.
    void ExpectRecovery()
    {
        PressOk();
        ASSERT_EQ(NextPrompt(), "");
        EXPECT_EQ(Running(), "1.0.2 22c");
    }

    /// A "ClientConfig" bundle of this text, which the packer would refuse.
    std::string ClientConfigBundle(const std::string& json) const
    {
        return BundleFile{"clientconfig", {{"ClientConfig", "text", "assets/ClientConfig", Settings().Xor(json)}}}
            .Format();
    }
};

TEST_F(Update, GoesFromThePackageThroughTwoHopsAndComesBackFromBothRestarts)
{
    PublishAll();
    folder.Write("data/files/stray", "of an older installation");
    folder.Write("data/files/saves/slot", "kept");
    StartGame();
    EXPECT_EQ(Running(), "1.0.2 22c");
    EXPECT_FALSE(folder.Has("data/files/stray"));
    EXPECT_THAT(Stored("fileList.txt"), HasSubstr("a.luabundle:" + Md5::Of(Stored("a.luabundle")) + "\n"));
    EXPECT_THAT(Stored("fileList.txt"), testing::EndsWith("c.luabundle:" + Md5::Of(Stored("c.luabundle")) + "\n"));
    EXPECT_THAT(server.Requests(kVersionFile).at(0).target, HasSubstr("?v=0."));
    // The version file, then a list and three bundles for 1.0.1, then a list and two bundles for
    // 1.0.2: 1 + 4 + 3.
    EXPECT_EQ(Asked(kLine), 8u);

    Source("scripts/a/a.lua", "return 3");
    Publish("1.0.3");
    folder.Write("data/files/note", "of the scripts");
    // A forced update keeps the installed content and goes on from its version, so it needs just
    // the version file, one list and a: 8 + 3 = 11. Files that are in no list stay.
    Lua("UICheckHotfix.Instance:OnDetroy() Utils.ForceHotUpdate()");
    Frames();
    ASSERT_TRUE(RunUntilMain());
    EXPECT_EQ(Running(), "1.0.3 32c");
    EXPECT_EQ(Asked(kLine), 11u);
    EXPECT_EQ(Stored("note"), "of the scripts");

    // Cleaning the cache goes back to the package and repeats all three hops: 1 + 4 + 3 + 2 makes
    // ten more requests. Loose files are deleted, but the saves folder is kept.
    Lua("Utils.ForceCleanCache()");
    Frames();
    ASSERT_TRUE(RunUntilMain());
    EXPECT_EQ(Running(), "1.0.3 32c");
    EXPECT_EQ(Asked(kLine), 21u);
    EXPECT_FALSE(folder.Has("data/files/note"));
    EXPECT_EQ(Stored("saves/slot"), "kept");
}

/// What the launch after the failure finds on the server, and whether the disk fails once or from then on. The second
/// is also what a killed process leaves behind, since nothing that it does afterwards is stored.
struct Outage {
    bool lasts;
    bool hopsWithdrawn;
};

struct DiskFailure : Update, testing::WithParamInterface<Outage> {
    // With the hops withdrawn, the next launch cannot go further, so it may stay at any version as
    // long as the scripts and the stored version agree.
    void ExpectWholeVersion(int nth)
    {
        EXPECT_THAT(Running(), testing::AnyOf("1.0.0 00-", "1.0.1 11c", "1.0.2 22c")) << "operation " << nth;
    }
};

TEST_P(DiskFailure, AtAnyOperationNeverStartsAMixtureAndIsMendedByTheNextLaunch)
{
    PublishAll();
    const Outage outage = GetParam();
    // Fails the first file operation of a launch, then the second, and so on, each time from an
    // empty data folder. It ends at the first launch that needs fewer operations than nth, since
    // by then each of them has failed once.
    for (int nth = 1; !HasFailure(); ++nth) {
        // Undoes the withdrawal of the round before, or this launch would have no hops to be
        // interrupted in.
        Mend(kVersionFile);
        StartAfresh();
        const auto count = std::make_shared<std::atomic<int>>(0);
        // A brief outage fails exactly the operation with this number; a lasting one fails that
        // and all later ones. With nth = 3, the operations 1 and 2 succeed in both.
        Global<FileOperations>().FailWhen(
            [=](std::string_view, const std::string&) { return outage.lasts ? ++*count >= nth : ++*count == nth; });
        // Some failures are overcome by another try. A launch that gets through without a prompt
        // then has to arrive at the newest version.
        if (RunUntil([this] { return box || LuaFileManager::Instance().HasInit; }) && !box) {
            EXPECT_EQ(Running(), "1.0.2 22c") << "operation " << nth;
        }
        if (*count < nth) {
            // Guards against a loop that ends early because hardly any operations were counted.
            EXPECT_GT(nth, 60);
            break;
        }

        if (outage.hopsWithdrawn)
            server.On(kVersionFile, {.body = kNoHops});
        // The disk works again from here on. This launch finds whatever the failure left behind
        // and must cope without a prompt.
        Start();
        log.TakeErrors();
        ASSERT_EQ(NextPrompt(), "") << "operation " << nth;
        if (outage.hopsWithdrawn)
            ExpectWholeVersion(nth);
        else
            EXPECT_EQ(Running(), "1.0.2 22c") << "operation " << nth;
    }
    // The fault of the last round is still set, and operations made while exiting can reach its
    // number. Their errors are expected, so they are taken out of the log.
    Exit();
    log.TakeErrors();
}

INSTANTIATE_TEST_SUITE_P(Update, DiskFailure,
                         testing::Values(Outage{false, false}, Outage{true, false}, Outage{true, true}),
                         [](const auto& info) {
                             return std::string(info.param.lasts ? "Lasting" : "Brief") +
                                    (info.param.hopsWithdrawn ? "ThenHopsWithdrawn" : "");
                         });

TEST_F(Update, ARepairThatIsCutShortIsMadeAgain)
{
    PublishAll();
    StartGame();
    // Without the local list the next launch has to repair from the package. The write fault comes
    // after Start, which would otherwise clear it.
    Files::Remove(folder / "data/files/fileList.txt");
    Start();
    FailWrites("b.luabundle");
    EXPECT_EQ(NextPrompt(), "L:b.luabundle fail to copy" + kQuit);
    PressOk();
    EXPECT_EQ(Global<Application>().exitStatus, 0);
    // The interrupted repair left some files copied and others not; the launch has to notice this
    // by itself and begin again.
    StartGame();
    EXPECT_EQ(Running(), "1.0.2 22c");
}

TEST_F(Update, TheProgramRecoversFromBeingKilledInAHop)
{
    PublishAll();
    Source("scripts/game.lua",
           R"(function Main() print(require "a", require "b", SystemInfoHelper.getVersionCode()) end)");
    Publish("1.0.3");
    // The shell is there for the folder and the redirections. Because of exec the program takes
    // over the shell's process id, so the signal below reaches the program and not a shell around
    // it.
    const auto spawn = [&](const std::string& more) {
        const std::string line =
            fmt::format("cd '{}' && exec '{}' --package out/package --data data --headless {} >stdout 2>stderr",
                        folder.path(), HOST_PROGRAM, more);
        const char* arguments[] = {"sh", "-c", line.c_str(), nullptr};
        pid_t process = 0;
        if (posix_spawnp(&process, "sh", nullptr, nullptr, const_cast<char**>(arguments), environ) != 0)
            throw std::runtime_error("cannot start a shell");
        return process;
    };
    // Gives the exit status, or -1 for a process that was ended by a signal.
    const auto wait = [](pid_t process) {
        int status = 0;
        waitpid(process, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };

    const std::string hop = kLine + "1.0.2/AssetBundle/";
    // The second bundle stops after ten bytes and stays open, which holds the hop at a point where
    // a is new and b is still old.
    Spoil(hop + "b.luabundle", [](Reply& reply) { reply.cutAfter = 10, reply.hold = true; });
    const pid_t victim = spawn("--fixed-step");
    // The kill must not come before the new a is in the data folder, or there would be no mixture
    // to recover from.
    EXPECT_TRUE(WaitUntil([&] { return Stored("a.luabundle") == folder.Read("out/server" + hop + "a.luabundle"); }));
    kill(victim, SIGKILL);
    EXPECT_EQ(wait(victim), -1);
    EXPECT_EQ(folder.Read("stdout"), "");

    // Replies are no longer held but still cut, so the next run meets the damage, fails to fetch b
    // and ends with status 3 after printing the prompt.
    server.Release();
    EXPECT_EQ(wait(spawn("--fixed-step")), 3);
    EXPECT_EQ(folder.Read("stdout"), "file fail to load" + kRetry + "\n");

    // At full speed these frames would be over before the first answer.
    Mend(hop);
    EXPECT_EQ(wait(spawn("--fixed-step --frames 2000")), 0) << folder.Read("stderr");
    EXPECT_EQ(folder.Read("stdout"), "2\t2\t1.0.3\n");
    // The hop to 1.0.1 was complete before the kill, so neither of the later runs repeats it.
    EXPECT_EQ(Asked(kLine + "1.0.1/fileList.txt"), 1u);
}

TEST_F(Update, EachBadAnswerIsTriedThreeTimesAndThenPromptsAndItsOkRecovers)
{
    PublishAll();
    const std::string list = kLine + "1.0.2/fileList.txt", file = kLine + "1.0.2/AssetBundle/b.luabundle";
    // It has the length of a real digest, so the lines built with it are refused for their names
    // alone.
    const std::string digest = ":" + std::string(32, '0') + "\n";
    // Covers the version file, a hop's list and a bundle. The doubled list is refused for its
    // repeated names, and the last case changes one bit while the length stays right, which only
    // the digest reveals.
    const struct {
        std::string path;
        std::function<void(Reply&)> spoil;
        std::string prompt;
    } cases[] = {
        {kVersionFile, [](Reply& r) { r.status = 500; }, "Check update failed."},
        {kVersionFile, [](Reply& r) { r.cutAfter = 5; }, "Check update failed."},
        {list, [](Reply& r) { r.status = 404; }, "Download failed, please retry."},
        {list, [](Reply& r) { r.body += r.body; }, "Download failed, please retry."},
        {list, [&](Reply& r) { r.body += "../escaped" + digest; }, "Download failed, please retry."},
        {list, [&](Reply& r) { r.body += "TourManifest1.txt" + digest; }, "Download failed, please retry."},
        {file, [](Reply& r) { r.status = 404; }, "file fail to load"},
        {file, [](Reply& r) { r.status = 500; }, "file fail to load"},
        {file, [](Reply& r) { r.cutAfter = 5; }, "file fail to load"},
        {file, [](Reply& r) { r.body[40] ^= 1; }, "file fail to load"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        Spoil(c.path, c.spoil);
        const std::size_t before = Asked(c.path);
        StartAfresh();
        ASSERT_EQ(NextPrompt(), c.prompt + kRetry);
        EXPECT_EQ(Asked(c.path) - before, 3u);
        // The lists and files spoiled belong to the second hop, so the first one is complete and
        // stays; without a version file not even that one can begin.
        EXPECT_EQ(SystemInfoHelper::getVersionCode(), c.path == kVersionFile ? "1.0.0" : "1.0.1");
        Mend(c.path);
        ExpectRecovery();
    }
}

TEST_F(Update, AWriteThatFailsIsAFailureOfItsFile)
{
    PublishAll();
    const struct {
        const char *file, *prompt;
    } cases[] = {
        {"b.luabundle", "file fail to load"},
        {"fileList.txt", "Local file is corrupted, please retry."},
    };
    for (const auto& c : cases) {
        StartAfresh();
        // The stored version shows that the copy from the package is over. An earlier fault would
        // hit that copy and not the hop.
        ASSERT_TRUE(RunUntil([] { return PlayerPrefsManager::HasKey("version"); }));
        FailWrites(c.file);
        ASSERT_EQ(NextPrompt(), c.prompt + kRetry);
        EXPECT_EQ(SystemInfoHelper::getVersionCode(), "1.0.0");
        // The list of the package is still in place, so a hop that fails leaves the list and the
        // version that belong together.
        EXPECT_EQ(Stored("fileList.txt"), folder.Read("out/package/Android/fileList.txt"));
        MendDisk();
        ExpectRecovery();
    }
}

TEST_F(Update, AnUnreadableLocalListIsTriedThreeTimesEachAfterTheHopsList)
{
    PublishAll();
    StartAfresh();
    ASSERT_TRUE(RunUntil([] { return PlayerPrefsManager::HasKey("version"); }));
    // Only reading the local list fails, while writing it still works. Each try fetches the list
    // of the hop again before it reads the local one, hence three requests.
    Global<FileOperations>().FailWhen([](std::string_view action, const std::string& path) {
        return action == "read" && path.ends_with("files/fileList.txt");
    });
    const std::string hopList = kLine + "1.0.1/fileList.txt";
    const std::size_t before = Asked(hopList);
    ASSERT_EQ(NextPrompt(), "Local file is corrupted, please retry." + kRetry);
    EXPECT_EQ(Asked(hopList) - before, 3u);
    EXPECT_EQ(SystemInfoHelper::getVersionCode(), "1.0.0");
    MendDisk();
    ExpectRecovery();
}

TEST_F(Update, AVersionFileThatLeadsNowhereEndsInAPromptThatQuits)
{
    PublishAll();
    const std::string bad = "Content of version.txt is exceptional" + kQuit;
    const std::string store = "New version available! Please update right now.";
    // The bad cases are no JSON, a key too few, a version of two parts, a target that is a path,
    // and hops that go in a circle. The two store cases are well formed but lead nowhere: one
    // chain stops at 1.0.1 although 1.0.2 is the newest, the other has no hop from 1.0.0.
    const std::pair<const char*, std::string> cases[] = {
        {"", bad},
        {"<html>", bad},
        {R"({"forcever": "1.0.0", "hotver": "1.0.0"})", bad},
        {R"({"forcever": "1.0", "hotver": "1.0.0", "jumpver": []})", bad},
        {R"({"forcever": "1.0.0", "hotver": "1.0.2", "jumpver": ["1.0.0=../x"]})", bad},
        {R"({"forcever": "1.0.0", "hotver": "1.0.2", "jumpver": ["1.0.0=1.0.1", "1.0.1=1.0.0"]})", bad},
        {R"({"forcever": "1.0.0", "hotver": "1.0.2", "jumpver": ["1.0.0=1.0.1"]})", store},
        {R"({"forcever": "1.0.2", "hotver": "1.0.2", "jumpver": ["1.0.1=1.0.2"]})", store},
    };
    for (const auto& [text, prompt] : cases) {
        server.On(kVersionFile, {.body = text});
        Start();
        bool opened = false;
        Global<PromptHooks>().openStorePage = [&] { opened = true; };
        ASSERT_EQ(NextPrompt(), prompt) << text;
        // Title and button are compared in one go: "Hint" and "OK".
        EXPECT_EQ(box->title + box->button, "HintOK");
        PressOk();
        EXPECT_EQ(Global<Application>().exitStatus, 0);
        // Both prompts quit the game, but only the one about a new version opens the store page
        // first.
        EXPECT_EQ(opened, prompt == store);
    }
}

TEST_F(Update, AServerThatNeverAnswersGetsThreeTriesOfThirtySeconds)
{
    PublishAll();
    server.On(kVersionFile, {.hold = true});
    Start();
    CollectRows();
    for (std::size_t tries = 1; tries <= 3; ++tries) {
        // Frames of length zero let the request go out without using up any of the time limit.
        ASSERT_TRUE(WaitUntil([&] { return Frames(1, 0), Asked(kVersionFile) == tries; }));
        // These frames add up to 120 × 0.25 = 30 seconds, which is still within the limit; the
        // single frame after them exceeds it and ends the try.
        Frames(120, 0.25);
        EXPECT_FALSE(box);
        Frames(1, 0.25);
    }
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, "Check update failed." + kRetry);
    // The failure is reported once for the whole series and not for each try.
    EXPECT_EQ(CountInRows("HOT_UPDATE_FAILD"), 1);
    EXPECT_EQ(CountInRows(":timeout"), 1);
}

TEST_F(Update, ASlowFileIsWaitedForWithoutATimeLimit)
{
    PublishAll();
    const std::string files = kLine + "1.0.2/AssetBundle/";
    Spoil(files, [](Reply& reply) { reply.hold = true; });
    Start();
    // Both bundles of the second hop are held. The frames below make 60 seconds, twice the limit
    // of the version file, and must bring neither a prompt nor another request.
    ASSERT_TRUE(WaitUntil([&] { return Frames(1, 0), Asked(files) == 2; }));
    Frames(240, 0.25);
    EXPECT_FALSE(box);
    server.Release();
    ASSERT_EQ(NextPrompt(), "");
    EXPECT_EQ(Running(), "1.0.2 22c");
    EXPECT_EQ(Asked(files), 2u);
}

TEST_F(Update, RootsAreChosenByServerTypeAndSkippedWhenTheyFail)
{
    // No name server is asked about a label this long.
    const std::string unknown = "https://" + std::string(64, 'x') + ".invalid";
    HttpServer flaky;
    flaky.Serve(folder / "out/server");
    flaky.On(kLine + "1.0.1/AssetBundle/", {.status = 503});
    // The ordinary list is empty, so the first launch has no root to ask. The other list has a
    // host that cannot be found, a server that fails for the files of one hop, and a good one. It
    // has to be written before PublishAll, which packs it.
    Source("config/ClientConfig.json", fmt::format(R"({{"hotfixURL": [], "hotfixURL_dev": ["{}", "{}", "{}"]}})",
                                                   unknown, flaky.Url(), server.Url()));
    PublishAll();
    Start();
    EXPECT_EQ(NextPrompt(), "Check update failed." + kRetry);
    // The choice of the list is made again when OK is pressed, so changing the server type now is
    // enough.
    GameManager::Instance().isTest = true;
    GameManager::Instance().serverType = 2;
    CollectRows();
    ExpectRecovery();
    // The good server is needed only for a, b and c of 1.0.1. Everything else, including the files
    // of the next hop, came from the one before it, so a root that failed for one file is not
    // given up.
    EXPECT_EQ(Asked(kLine), 3u);
    EXPECT_EQ(CountInRows("HOT_UPDATE_FAILD"), 0);
}

TEST_F(Update, ARootThatAnyoneOnTheWayCouldChangeIsRefusedBeforeAnyRequest)
{
    // The packer refuses such a root, so it is written into the bundles here. It comes first, and following it would
    // show as requests to the root after it.
    HttpServer elsewhere;
    elsewhere.Serve(folder / "out/server");
    // It begins like an address of this machine, but this machine is only its user name.
    const std::string plain = "http://127.0.0.1@" + std::string(64, 'x') + ".invalid";
    const std::string bundle =
        ClientConfigBundle(fmt::format(R"({{"hotfixURL": ["{}", "{}"]}})", plain, elsewhere.Url()));
    const std::string refusal = fmt::format("the content root \"{}\" is plain http", plain);
    Publish();
    const std::string packaged = folder.Read("out/package/Android/AssetBundle/clientconfig");
    folder.Write("out/package/Android/AssetBundle/clientconfig", bundle);
    Start();
    EXPECT_EQ(NextPrompt(), "Check update failed." + kRetry);
    EXPECT_THAT(log.text(), HasSubstr(refusal));
    EXPECT_EQ(Asked("/Android"), 0u);

    // From a hop, it is refused at the next launch, which repairs the content from the package.
    folder.Write("out/package/Android/AssetBundle/clientconfig", packaged);
    Source("assets/note.txt", "changed");
    Publish("1.0.1");
    const std::string hop = "out/server" + kLine + "1.0.1/";
    folder.Write(hop + "AssetBundle/clientconfig", bundle);
    // The hop's list gets the true digest of the bundle, so the file itself is accepted and
    // stored; what is refused is the root inside it.
    folder.Write(hop + "fileList.txt", folder.Read(hop + "fileList.txt") + "clientconfig:" + Md5::Of(bundle) + "\n");
    StartAfresh();
    ASSERT_EQ(NextPrompt(), "");
    EXPECT_EQ(Stored("clientconfig"), bundle);
    // The refusal from the first half may still be in the log, so only text added after this
    // length counts.
    const std::size_t logged = log.text().size();
    StartGame();
    EXPECT_THAT(log.text().substr(logged), HasSubstr(refusal));
    EXPECT_EQ(SystemInfoHelper::getVersionCode(), "1.0.1");
    EXPECT_EQ(elsewhere.Requests().size(), 0u);
}

TEST_F(Update, ABundleNamedLikeTheHostsOwnFolderInstallsFromThePackageAndAHop)
{
    Source("config/journal.json", R"({"hop": 0})");
    Source("scripts/game.lua", "function Main() seen = ResourcesManager.GetLocalDataContent('journal') end");
    Publish();
    // An older version ran after this one, and was stopped while it wrote.
    folder.Write("data/files/.journal/services.jsonl", "{\"from\": \"this version\"}\n");
    folder.Write("data/files/journal/services.jsonl", "{\"from\": \"an older version\"}\n");
    folder.Write("data/files/journal/.partial-0123456789abcdef", "{");
    StartGame();
    EXPECT_EQ(Eval<std::string>("seen"), R"({"hop": 0})");
    EXPECT_THAT(Stored(".journal/services.jsonl"), AllOf(HasSubstr("an older version"), HasSubstr("this version")));

    // A hop replaces the bundle too, now that a file and no longer a folder has this name.
    Source("config/journal.json", R"({"hop": 1})");
    Publish("1.0.1");
    StartGame();
    EXPECT_EQ(Eval<std::string>("seen"), R"({"hop": 1})");
    EXPECT_EQ(SystemInfoHelper::getVersionCode(), "1.0.1");
}

TEST_F(Update, AClientConfigOfTheWrongTypesIsARepairThatNamesIt)
{
    Publish();
    folder.Write("out/package/Android/AssetBundle/clientconfig",
                 ClientConfigBundle(R"({"hotfixURL": "https://cdn.example.com"})"));
    Start();
    EXPECT_EQ(NextPrompt(), "Check update failed." + kRetry);
    EXPECT_THAT(log.text(), HasSubstr("ClientConfig: hotfixURL is not a list of addresses"));
}

TEST_F(Update, AGlobalConfigOfTheWrongTypesIsAnErrorThatNamesIt)
{
    // The number is given as a string, which is still valid JSON; only its type is wrong.
    Source("config/GlobalConfig.json", R"({"max_stage": "3"})");
    Publish();
    Start();
    EXPECT_TRUE(RunUntil([&] { return log.text().find("GlobalConfig") != std::string::npos; }));
    EXPECT_THAT(log.TakeErrors(), HasSubstr("GlobalConfig: max_stage is not a number"));
}

TEST_F(Update, SixFilesAreFetchedAtATimeAndOneOkRetriesAllThatFailed)
{
    Publish();
    for (int i = 10; i < 22; ++i)
        Source(fmt::format("assets/file{}.txt", i), "text");
    Publish("1.0.1");
    const std::string files = kLine + "1.0.1/AssetBundle/";
    // The address is a beginning, so it spoils file10 to file19, and the next two lines take
    // file10 and file11 out again.
    Spoil(files + "file1", [](Reply& reply) { reply.status = 404; });
    Mend(files + "file10");
    Mend(files + "file11");
    Start();
    // The prompt has to wait for another message.
    box = Prompt();
    // The six slots end up with file12 to file17, and a failed file keeps its slot. That is why
    // file18 to file21 are not even asked for yet.
    for (int i = 12; i < 18; ++i)
        ASSERT_TRUE(RunUntil([&] { return log.text().find(fmt::format("file{} failed", i)) != std::string::npos; }));
    Frames(60);
    // The waiting prompt may appear only now. Unlike the prompts of a stage download, it was not
    // dropped.
    box.reset();
    EXPECT_EQ(NextPrompt(), "file fail to load" + kRetry);
    // Two files at the first try and six with three tries each: 2 + 18.
    EXPECT_EQ(Asked(files + "file"), 20u);

    const UICheckHotfix& panel = UICheckHotfix::Instance();
    EXPECT_EQ(panel.hintText->text(), "Downloading");
    EXPECT_TRUE(panel.progressBar->isActiveAndEnabled());
    // Two of twelve files are done, and the files fill the upper half of the bar, so it stands at
    // about 0.58.
    EXPECT_FLOAT_EQ(panel.progressBar->fillAmount(), 0.5f + 0.5f * 2 / 12);
    Mend(files);
    PressOk();
    EXPECT_EQ(NextPrompt(), "");
    // One OK brings the ten files that are left, the six failed and the four not yet tried, with
    // one request each.
    EXPECT_EQ(Asked(files + "file"), 30u);
}

TEST_F(Update, FilesFollowEachOtherBetweenFramesOverAFewConnections)
{
    HttpServer kept(HttpServer::Connections::KeptOpen);
    kept.Serve(folder / "out/server");
    // The root goes into the packed configuration, so it has to be set before Publish.
    roots = {kept.Url()};
    Publish();
    constexpr std::size_t kFiles = 200;
    // The sizes run from an empty file to 9,950 characters, so answers of very different length
    // follow each other on one connection.
    for (std::size_t i = 0; i < kFiles; ++i)
        Source(fmt::format("assets/file{}.txt", i), std::string(i * 50, 'x'));
    Publish("1.0.1");
    Start();
    const std::string files = kLine + "1.0.1/AssetBundle/";
    ASSERT_TRUE(RunUntil([&] { return !kept.Requests(files).empty(); }));
    // No frame runs meanwhile.
    EXPECT_TRUE(WaitUntil([&] { return kept.Requests(files).size() == kFiles; }));
    ASSERT_EQ(NextPrompt(), "");
    EXPECT_EQ(SystemInfoHelper::getVersionCode(), "1.0.1");
    EXPECT_EQ(Stored("file199"), folder.Read("out/server" + files + "file199"));

    // Each connection has its own client port, so the different ports tell how many were opened
    // for more than 200 requests.
    std::set<int> connections;
    for (const Request& request : kept.Requests())
        connections.insert(request.clientPort);
    EXPECT_LE(connections.size(), 12u);
    // The server is a local of this test and goes away at its end, so the game has to stop using
    // it first.
    Exit();
}

TEST_F(Update, AQuitWhileSixFilesStreamLeavesTheOldVersionAndNoPartsOfFiles)
{
    Publish();
    // Random letters hardly shrink when packed: at about 4.7 bits each, 100,000 of them still need
    // some 59 kB, so the cut at 20,000 bytes below falls inside each body.
    Random random(1);
    for (int i = 0; i < 12; ++i) {
        std::string text(100'000, ' ');
        for (char& c : text)
            c = static_cast<char>('a' + random.RangeInt(0, 26));
        Source(fmt::format("assets/file{}.txt", i), text);
    }
    Publish("1.0.1");
    const std::string files = kLine + "1.0.1/AssetBundle/";
    // Each slot is in the middle of a body.
    Spoil(files, [](Reply& reply) { reply.cutAfter = 20'000, reply.hold = true; });
    Start();
    ASSERT_TRUE(RunUntil([&] { return Asked(files) == 6; }));
    EXPECT_EQ(Exit(), 0);
    // Exiting frees the slots, but no other file may be started in them.
    EXPECT_EQ(Asked(files), 6u);
    // Unfinished files have names that begin with a dot.
    for (const std::string& name : Files::List(folder / "data/files"))
        EXPECT_FALSE(name.starts_with(".")) << name;

    server.Release();
    Mend(files);
    StartGame();
    EXPECT_EQ(SystemInfoHelper::getVersionCode(), "1.0.1");
    EXPECT_EQ(Stored("file11"), folder.Read("out/server" + files + "file11"));
}

TEST_F(Update, DamageOnTheDeviceIsRepaired)
{
    PublishAll();
    StartGame();
    // A damaged client configuration is repaired within the same launch. The other three damages
    // end that launch with a prompt, and the launch after it makes the repair. The last one is a
    // list that names the same file twice.
    const struct {
        const char *file, *bytes;
        std::string prompt;
    } cases[] = {
        {"clientconfig", "junk", ""},
        {"AssetBundle", "junk", "Resource failed to load." + kQuit},
        {"globalconfig", "junk", "Resource failed to load." + kQuit},
        {"sceneFileList.txt", "a:1\na:2\n", "Resource failed to load." + kQuit},
    };
    for (const auto& c : cases) {
        folder.Write(std::string("data/files/") + c.file, c.bytes);
        Start();
        EXPECT_EQ(NextPrompt(), c.prompt) << c.file;
        log.TakeErrors();
        StartGame();
        EXPECT_EQ(Running(), "1.0.2 22c");
    }
}

TEST_F(Update, ARepairKeepsTheStageFilesThatAreThere)
{
    PublishAll();
    StartGame();
    // The merge keeps "there", since file 11 exists, and empties the digest of "gone", since there
    // is no file 22. "shipped" takes 55 from the package although 11 exists, and "new" is added at
    // the end. The manifest is looked up by its name and not by its digest, so it stays as well.
    folder.Write("data/files/sceneFileList.txt", "there:11\ngone:22\nshipped:11\ntourManifest1.txt:33\n");
    folder.Write("data/files/11", "bundle");
    folder.Write("data/files/tourManifest1.txt", "there:");
    folder.Write("out/package/Android/AssetBundle/sceneFileList.txt", "new:44\nshipped:55\n");
    // The mark alone forces a repair, even though the installed files are whole, and the repair
    // clears it.
    PlayerPrefsManager::SetInt("ASSET_FILE_DIRTY", 1);
    StartGame();
    EXPECT_EQ(Stored("sceneFileList.txt"), "there:11\ngone:\nshipped:55\ntourManifest1.txt:33\nnew:44\n");
    EXPECT_EQ(PlayerPrefsManager::GetInt("ASSET_FILE_DIRTY"), 0);
}

TEST_F(Update, APackageThatLacksAFileIsAFailedCopy)
{
    PublishAll();
    // One path is a file to be copied, the other the list of what to copy. The prompt names only
    // the last part, as in "L:a.luabundle fail to copy".
    for (const std::string path : {"AssetBundle/a.luabundle", "copyFileList.txt"}) {
        Start();
        Files::Remove(folder / ("out/package/Android/" + path));
        EXPECT_EQ(NextPrompt(), fmt::format("L:{} fail to copy{}", LastPathPart(path), kQuit));
        // The version is stored only after a complete copy, so the next launch does not take this
        // one for an installation.
        EXPECT_FALSE(PlayerPrefsManager::HasKey("version"));
    }
}

TEST_F(Update, ThePanelFollowsTheScriptsSteps)
{
    Boot();
    const UICheckHotfix& panel = UICheckHotfix::Instance();
    EXPECT_EQ(panel.hintText->text(), "checking for updates");
    Lua("UICheckHotfix.Instance:LoadLogin() assert(UICheckHotfix.Instance.transform.parent.name == '2DCanvas')");
    EXPECT_TRUE(panel.progressBar->isActiveAndEnabled());
    std::set<std::string> dots;
    for (int step = 0; step < 4; ++step) {
        // Four frames of 0.25 make one second, and four samples a second apart meet each length of
        // the dots once. The set sorts them, so the shortest comes first wherever the cycle began.
        Frames(4, 0.25);
        dots.insert(panel.dotText->text());
    }
    EXPECT_THAT(dots, ElementsAre("", ".", "..", "..."));
    // This step has no measurable progress: the bar that LoadLogin showed is hidden again.
    Lua("UICheckHotfix.Instance:CheckLogin()");
    EXPECT_EQ(panel.hintText->text(), "Connecting to server");
    EXPECT_FALSE(panel.progressBar->isActiveAndEnabled());
}

} // namespace
} // namespace dischost
