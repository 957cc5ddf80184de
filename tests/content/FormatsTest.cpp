/*
 * Checks the parsers and codecs behind content updates with small literal inputs: version numbers,
 * server addresses, jump chains, file lists, a copy list and compressed streams. Lists are mostly
 * compared after being formatted back to text, which shows their order as well as their values.
 * Refused input is recognised by a non-empty ErrorOf.
 */
#include "content/CompressHelper.h"
#include "content/PathConst.h"
#include "content/formats/ByteReader.h"
#include "content/formats/FileList.h"
#include "content/formats/VersionFile.h"
#include "engine/base/Application.h"
#include "support/EngineTest.h"

namespace dischost {
namespace {

using Formats = EngineTest;

TEST_F(Formats, VersionsChooseTheUpdateWay)
{
    const struct {
        const char *force, *hot, *local;
        HotfixWay way;
    } cases[] = {
        {"1.0.0", "1.2.10", "1.2.9", HotfixWay::NormalFix},    {"1.0.0", "2.0.0", "1.99.99", HotfixWay::NormalFix},
        {"1.3.0", "1.3.0", "1.2.0", HotfixWay::ForceDownload}, {"1.2.3", "1.2.3.4", " 1.+2.3 ", HotfixWay::None},
        {"1.0.0", "1.1.0", "1.2.0", HotfixWay::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HotfixVersion::GetHotfixWay(c.force, c.hot, c.local), c.way) << c.hot << " over " << c.local;
    // Three parts are the least that is accepted, and the last case has a part too large for a
    // 32-bit number.
    for (const char* text : {"", "-1", "1.2", "1..3", "1.2.x", "1.2.99999999999"})
        EXPECT_FALSE(HotfixVersion::TryParse(text)) << text;
}

TEST_F(Formats, RootsFallBackToTheFirst)
{
    Global<Application>().version = "1.2.7";
    // With no addresses set there is no first one to fall back to, so this is an error. Later, the
    // indexes 5 and -1 both give the first address.
    EXPECT_NE(ErrorOf([] { PathConst::GetServerRootUrl(0); }), "");
    PathConst::SetServerUrls({"https://a", "https://b"});
    EXPECT_EQ(PathConst::GetServerPlatformUrl(1), "https://b/Android/LV1.2/");
    EXPECT_EQ(PathConst::GetServerRootUrl(5), "https://a");
    EXPECT_EQ(PathConst::GetServerRootUrl(-1), "https://a");
}

TEST_F(Formats, AJumpChainOnlyLeadsUpward)
{
    // "HOTVER" is found despite its case. Entries without a target are skipped, the later of two
    // for 1.0.0 wins, and what follows a second equals sign is ignored, so the hop leads to 1.0.2.
    const VersionFile file = VersionFile::Parse(R"({"ForceVer": "1.0.0", "HOTVER": "1.0.2", "jumpVer":
        ["", "1.0.0", "1.0.0=1.0.1", "1.0.0=1.0.2=x", "1.0.3=1.0.3", "1.0.4=1.0.1", "1.0.5=1.0.6./../x", "1.0.6=x"]})");
    EXPECT_EQ(file.hotver.ToString(), "1.0.2");
    EXPECT_EQ(file.HopAfter("1.0.0"), "1.0.2");
    // The starting version is matched as text, so an extra zero finds no entry.
    EXPECT_EQ(file.HopAfter("1.0.00"), std::nullopt);
    // Bad targets pass the parsing and fail when their hop is asked for: the same version, a lower
    // one, one with a path in it and one that is no version.
    for (const char* from : {"1.0.3", "1.0.4", "1.0.5", "1.0.6"})
        EXPECT_NE(ErrorOf([&] { file.HopAfter(from); }), "") << from;
}

TEST_F(Formats, EachKindOfListTakesItsOwnLines)
{
    // A lone carriage return also ends a line. Hop keeps "empty:" and drops "x::2", while Stage
    // ignores empty pieces, so it drops the former and reads the latter as x:2.
    const char* text = "b:1\r\n\r\nbare\rempty:\nx::2\na:3\n\n";
    EXPECT_EQ(FormatFileList(ParseFileList(text, ListKind::Hop)), "b:1\nempty:\na:3\n");
    EXPECT_EQ(FormatFileList(ParseFileList(text, ListKind::Stage)), "b:1\nx:2\na:3\n");
    // Salvage ignores the extra piece of b. The repeated a takes the later value but keeps its
    // first place.
    EXPECT_EQ(FormatFileList(ParseFileList("a:1\nb:2:x\na:3", ListKind::Salvage)), "a:3\nb:2\n");

    const std::string md5 = ":" + std::string(32, 'a') + "\n";
    EXPECT_EQ(ParseServerFileList("my file" + md5 + "junk\n", ListKind::Hop).size(), 1u);
    EXPECT_EQ(ParseServerFileList("\r\n", ListKind::Hop).size(), 0u);
    // Refused are repeated names, paths that lead out of the folder or start at the root, values
    // that are no MD5 and a web page in place of a list. One refused entry fails the whole list.
    const std::string refused[] = {
        "a" + md5 + "a" + md5, "../a" + md5, "/a" + md5, ".." + md5, "a:../../b\n", "a:abc\n", "<html>Sign in</html>"};
    for (const std::string& list : refused)
        for (const ListKind kind : {ListKind::Hop, ListKind::Stage})
            EXPECT_NE(ErrorOf([&] { ParseServerFileList(list, kind); }), "") << list;
}

TEST_F(Formats, ALongListIsComparedAndMergedInItsOrder)
{
    FileList local, server;
    for (int i = 0; i < 1000; ++i) {
        local.Set(std::to_string(i), "old");
        // The server counts down from 1001 to 2. The value is "new" for i = 2 and i = 502, which
        // are the files 999 and 499.
        server.Set(std::to_string(1001 - i), i % 500 == 2 ? "new" : "old");
    }
    // Files that are new or changed come in the server's order. The local 0 and 1, which the
    // server lacks, are not listed.
    EXPECT_EQ(FormatFileList(CompareFileMd5(local, server)), "1001:old\n1000:old\n999:new\n499:new\n");
    // Merging changes existing entries in place, appends unknown ones and removes nothing, so "0"
    // survives.
    MergeFileList(local, server);
    EXPECT_THAT(FormatFileList(local), testing::EndsWith("\n998:old\n999:new\n1001:old\n1000:old\n"));
    EXPECT_EQ(local.Find("0"), "old");
}

TEST_F(Formats, TheCopyListSkipsWhatIsNoEntry)
{
    // Lines split at the first colon, so the value of n keeps its second one. The later k replaces
    // the earlier, and a written \n becomes a line break.
    const auto entries = ByteReader("//c:1\n\n\t a : b \r\nx:\n:y\nk:v:w\nk:z\nn:1\\n2:3").ReadDictionary(':');
    EXPECT_THAT(entries.Keys(), ElementsAre("a", "k", "n"));
    EXPECT_THAT(entries.Values(), ElementsAre("b", "z", "1\n2:3"));
}

TEST_F(Formats, CompressedStreamsAreTheStandardOnes)
{
    using C = CompressHelper;
    using enum C::Format;
    // A stored block, and the same inside a gzip member.
    const std::string raw("\x01\x03\x00\xFC\xFF"
                          "abc",
                          8);
    // The lengths are given because the bytes contain zeros, which would end a plain literal
    // early.
    const std::string gzip =
        std::string("\x1F\x8B\x08\0\0\0\0\0\0\x03", 10) + raw + std::string("\xC2\x41\x24\x35\x03\0\0\0", 8);
    EXPECT_EQ(C::Decompress(Deflate, raw), "abc");
    // Two gzip members in a row are read as one text.
    EXPECT_EQ(C::Decompress(GZip, gzip + gzip), "abcabc");
    EXPECT_NE(ErrorOf([&] { C::Decompress(GZip, raw); }), "");

    std::string large;
    for (int i = 0; i < 100000; ++i)
        large += std::to_string(i * 7919 % 100003);
    for (const C::Format format : {Deflate, GZip}) {
        for (const std::string& text : {std::string(), large}) {
            std::string stream = C::Compress(format, text);
            EXPECT_TRUE(C::Decompress(format, stream) == text);
            // Losing one byte at the end must be noticed, even in the stream of an empty text.
            stream.pop_back();
            EXPECT_NE(ErrorOf([&] { C::Decompress(format, stream); }), "");
        }
    }
}

} // namespace
} // namespace dischost
