/*
 * Tests the code that keeps files, preferences, settings and package descriptions on disk,
 * together with the MD5 and Base64 encodings. Each storage test works in a temporary folder, and a
 * hook in FileOperations makes a chosen step fail on demand. The tests break a write, a read or
 * the content itself, then compare the folder, the values and the reported error with what must
 * remain.
 */
#include "engine/base/Application.h"
#include "engine/base/Global.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Base64.h"
#include "engine/storage/FileOperations.h"
#include "engine/storage/Md5.h"
#include "engine/storage/PackageInfo.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Settings.h"
#include "support/Expect.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <sys/stat.h>

#include <cmath>
#include <limits>

namespace dischost {
namespace {

using namespace std::string_literals;

struct Storage : testing::Test {
    // The folder and the log are declared before the globals and so are destroyed after them. They
    // are still there if a global writes something while it is torn down.
    TempFolder folder;
    LogCapture log;
    GlobalScope globals;

    Storage() { Global<Application>().privateFolder = folder.path(); }

    // Makes the steps of this name fail until another call replaces the rule. A name that matches
    // no step lets everything through. Only a view is captured, so the text must outlive the rule,
    // as string literals do.
    static void FailEvery(std::string_view failing)
    {
        Global<FileOperations>().FailWhen([failing](std::string_view action, auto&) { return action == failing; });
    }
};

TEST_F(Storage, AWriteThatFailsAtAnyStepLeavesTheOldFileAndNothingElse)
{
    folder.Write("file", "old");
    for (const char* step : {"create", "write", "flush", "replace"}) {
        FailEvery(step);
        EXPECT_THAT(ErrorOf([&] { Files::Write(folder / "file", "new"); }), HasSubstr(folder / "file")) << step;
        EXPECT_EQ(folder.Read("file"), "old");
        // The old file is the only entry, so whatever the failed write had created is gone again.
        EXPECT_THAT(Files::List(folder.path()), ElementsAre("file"));
    }
    FailEvery("");
    // The s suffix keeps the bytes after the zero, where a plain literal turned into a string
    // would end.
    Files::Write(folder / "file", "new\0!"s);
    EXPECT_EQ(Files::Read(folder / "file"), "new\0!"s);
}

TEST_F(Storage, AnUnfinishedFileIsNeverTakenForContent)
{
    AtomicFile file(folder / "game.luabundle");
    file.Append("half");
    // Until Commit the content sits under another name. That name must neither pass as a plain one
    // nor contain the bundle ending, or half a file could be picked up as a whole one.
    const std::string leftover = Files::List(folder.path()).at(0);
    EXPECT_FALSE(Files::IsPlainName(leftover));
    EXPECT_THAT(leftover, Not(HasSubstr("luabundle")));

    FailEvery("write");
    EXPECT_NE(ErrorOf([&] { file.Append("lost"); }), "");
    // Once an Append has failed, Commit must fail too, or a file with a gap would take the final
    // name.
    EXPECT_NE(ErrorOf([&] { file.Commit(); }), "");

    folder.Write("kept", "");
    AtomicFile::RemoveLeftovers(folder.path());
    EXPECT_THAT(Files::List(folder.path()), ElementsAre("kept"));
}

TEST_F(Storage, TellsFilesFromFoldersAndPlainNamesFromPaths)
{
    folder.Write("b", "");
    folder.Write("a", "");
    folder.Write("sub/c", "");
    EXPECT_THAT(Files::List(folder.path()), ElementsAre("a", "b"));
    EXPECT_THAT(Files::ListFolders(folder.path()), ElementsAre("sub"));
    // An empty file gives an empty string and an absent one gives nullopt, so callers can tell
    // them apart.
    EXPECT_EQ(Files::TryRead(folder / "a"), "");
    // The file a exists, and a C function would cut the last path at its zero byte and open that
    // file by mistake. The name has to be refused instead.
    for (const std::string& name : {"sub"s, "missing"s, "a\0b"s})
        EXPECT_EQ(Files::TryRead(folder / name), std::nullopt) << name;

    // Removing a file that is not there is no error, and a folder goes together with the files in
    // it.
    Files::Remove(folder / "missing");
    Files::RemoveFolder(folder / "sub");
    EXPECT_FALSE(folder.Has("sub"));

    EXPECT_TRUE(Files::IsPlainName("hole 1.luabundle"));
    for (const std::string& name : {""s, ".."s, "a/b"s, "a\\b"s, "a\0b"s, std::string(256, 'x')})
        EXPECT_FALSE(Files::IsPlainName(name)) << name;
}

TEST(Encodings, MatchThePublishedExamples)
{
    Md5 md5;
    md5.Append("message ");
    md5.Append("digest");
    EXPECT_EQ(md5.Finish(), "f96b697d7cb7938d525a2f31aaf161d0");
    // Finish also starts over, so a second call gives the digest of no input at all.
    EXPECT_EQ(md5.Finish(), "d41d8cd98f00b204e9800998ecf8427e");

    const std::pair<std::string, std::string> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foobar", "Zm9vYmFy"}, {"\xff\0\0"s, "/wAA"}};
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(Base64::Encode(bytes), text);
        // Blanks and line ends around the text are skipped. The rest is strict: missing or surplus
        // padding, data after padding and the - of the URL alphabet are all refused below.
        EXPECT_EQ(Base64::Decode(" " + text + "\r\n"), bytes);
    }
    for (const char* text : {"Zg", "Z===", "Zg=a", "Zg==Zg==", "Z-8="})
        EXPECT_EQ(Base64::Decode(text), std::nullopt) << text;
}

TEST_F(Storage, PreferencesKeepTypedValuesOfAnyBytesForTheirOwner)
{
    // Mixes a percent sequence that already looks escaped with control characters, a byte that is
    // not valid UTF-8 and a zero. It comes back unchanged only if storing it treats all of them as
    // plain data.
    const std::string odd = "%0A\t\n\xff\0%"s;
    {
        // Save is not called here. Leaving the block destroys the object, which must write the
        // values for the second one to read.
        Preferences first;
        first.SetInt("int", -7);
        first.SetFloat("float", 0.1f);
        first.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
        first.SetFloat("nan", NAN);
        first.SetString(odd, odd);
        first.SetString("", "");
        first.SetInt("gone", 1);
        first.Remove("gone");
    }
    const Preferences second;
    EXPECT_EQ(second.GetInt("int"), -7);
    EXPECT_EQ(second.GetFloat("float"), 0.1f);
    // The smallest positive float must not become zero on its way through the file.
    EXPECT_GT(second.GetFloat("tiny"), 0);
    EXPECT_TRUE(std::isnan(second.GetFloat("nan")));
    EXPECT_EQ(second.GetString(odd), odd);
    // An entry of another type counts as absent, so the fallback is returned.
    EXPECT_EQ(second.GetString("int", "other type"), "other type");
    EXPECT_TRUE(second.Has(""));
    EXPECT_FALSE(second.Has("gone"));

    struct stat status {};
    stat((folder / "preferences").c_str(), &status);
    // The mask leaves only the permission bits, and 0600 lets the owner alone read and write.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST_F(Storage, PreferencesThatCannotBeLoadedAreReportedAndKept)
{
    Preferences().SetString("token", "secret");
    const std::string sound = folder.Read("preferences");
    // The first file is cut in half. The second has one letter of a value changed, which only a
    // check of the content can notice. The third is sound but cannot be read. Each is set aside
    // under a name of its own, so no earlier copy is overwritten.
    const struct {
        std::string bytes;
        const char *failing, *keptAs;
    } cases[] = {
        {sound.substr(0, sound.size() / 2), "", "preferences.damaged"},
        {std::string(sound).replace(sound.find("secret"), 1, "S"), "", "preferences.damaged2"},
        {sound, "read", "preferences.damaged3"},
    };
    for (const auto& c : cases) {
        folder.Write("preferences", c.bytes);
        FailEvery(c.failing);
        Preferences preferences;
        EXPECT_FALSE(preferences.Has("token"));
        EXPECT_THAT(log.TakeErrors(), HasSubstr(folder / "preferences"));
        preferences.SetInt("new", 1);
        EXPECT_TRUE(preferences.Save());
        EXPECT_EQ(folder.Read(c.keptAs), c.bytes);
    }
}

TEST_F(Storage, AFailedSaveIsReportedAndMadeUpFor)
{
    Preferences preferences;
    preferences.SetInt("coins", 5);
    FailEvery("flush");
    EXPECT_FALSE(preferences.Save());
    FailEvery("");
    // Nothing has changed since the failed attempt, so the preferences must still count as unsaved
    // or this call would write nothing.
    EXPECT_TRUE(preferences.Save());
    EXPECT_EQ(Preferences().GetInt("coins"), 5);
}

TEST_F(Storage, SettingsAreReadOrRefusedByName)
{
    folder.Write("s.json", R"({"xorKey": "0123456789abcdef", "storePageUrl": "page", "serviceIds": {"ads": "7"}})");
    const Settings settings = Settings::Read(folder / "s.json");
    EXPECT_EQ(settings.storePageUrl, "page");
    EXPECT_EQ(settings.ServiceId("ads"), "7");
    // A zero byte turns into the key byte itself, so 18 of them show the 16 characters of the key
    // and then its first two again.
    EXPECT_EQ(settings.Xor(std::string(18, '\0')), "0123456789abcdef01");
    EXPECT_EQ(settings.Xor(settings.Xor("text")), "text");

    for (const char* text : {"{", "[]", R"({"xorkey": ""})", R"({"xorKey": "short"})", R"({"storePageUrl": 1})",
                             R"({"serviceIds": ["a"]})"}) {
        folder.Write("s.json", text);
        EXPECT_THAT(ErrorOf([&] { Settings::Read(folder / "s.json"); }), HasSubstr("s.json")) << text;
    }
}

TEST_F(Storage, ABadPackageDescriptionIsRefusedByName)
{
    // Read is given the folder and looks for package.json in it. The cases include a missing build
    // id, a version part that is not a number and a product name that is one.
    for (const char* text : {"", "7", R"({"version": "1.0.0"})", R"({"version": "1.x.0", "buildId": "b"})",
                             R"({"version": "1.0.0", "buildId": "b", "productName": 5})"}) {
        folder.Write("package.json", text);
        EXPECT_THAT(ErrorOf([&] { PackageInfo::Read(folder.path()); }), HasSubstr("package.json")) << text;
    }
}

} // namespace
} // namespace dischost
