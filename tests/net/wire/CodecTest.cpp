/*
 * Checks the translation between JSON text and message bodies, which follows schemas registered at
 * run time, and the splitting of a byte stream into messages. A frame is a 32-bit length, a 16-bit
 * id and the body, all little endian. ProtocolFactory encodes and decodes single bodies, and
 * ByteBuffer uses it for each frame it completes, so a schema has to be registered before either
 * is used.
 */
#include "engine/base/Json.h"
#include "net/wire/ByteBuffer.h"
#include "net/wire/LittleEndian.h"
#include "support/EngineTest.h"

#include <nlohmann/json.hpp>

namespace dischost {
namespace {

// Steps by three, two digits and a space: "03 00" gives two bytes, and empty text gives none.
std::string Bytes(std::string_view hex)
{
    std::string bytes;
    for (std::size_t i = 0; i < hex.size(); i += 3)
        bytes += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    return bytes;
}

std::string Frame(std::uint16_t id, const std::string& body)
{
    std::string frame;
    // The length counts the id too: a body of 3 bytes is announced as 5.
    AppendLittleEndian(frame, static_cast<std::int32_t>(body.size() + 2));
    AppendLittleEndian(frame, id);
    return frame + body;
}

class Codec : public EngineTest {
protected:
    // Each schema begins with an ID column, yet the expected bodies hold no bytes for it.
    void Register(std::uint16_t id, const std::string& fields)
    {
        factory.AddLuaProto(id, R"({"Table":[{"Name":"ID","Type":8},)" + fields + "]}");
    }

    /// Makes message 1 the single field "v".
    void UseField(const std::string& type)
    {
        // Needed because a second schema for the same id is ignored.
        factory.ClearLoadedProtocol();
        Register(1, R"({"Name":"v","Type":)" + type + "}");
    }

    // The key "other" is in no schema and must leave no trace in the bytes.
    std::string Encode(const std::string& value) { return factory.GetBytes({1, R"({"other":0,"v":)" + value + "}"}); }
    std::string Decode(const std::string& body)
    {
        // Parsing and dumping again removes the line breaks and indents that texts of low ids
        // carry.
        return Json::parse(factory.CreateProto(1, body).value().text).dump();
    }

    ProtocolFactory factory;
    ByteBuffer buffer{factory};
};

// These strings continue a field after "Type":, so they start with the number and add the table
// behind it. Type 101 is a 16-bit count followed by bare values, and 102 a count followed by
// records.
const std::string kValues = R"(101,"Table":[{"Type":8}])";
const std::string kRecords = R"(102,"Table":[{"Name":"code","Type":9},{"Name":"s","Type":18}])";

// The tag picks a table by its place in EnumList: 1 is followed by A, 2 by B, and a tag outside
// the list, such as 3, stands alone. Only the first half passes through fmt::format, hence its
// doubled braces.
std::string Variants(int tagType)
{
    return fmt::format(R"(103,"Table":[{{"Name":"t","Type":{},"EnumList":[1,2]}},)", tagType) +
           R"({"Name":"A","Table":[{"Name":"n","Type":9}]},{"Name":"B"}])";
}

TEST_F(Codec, WritesAndReadsEveryType)
{
    // An empty readBack means that the value comes back as it was written. Halves round to the
    // even neighbour, so 1.5 and 2.5 both give 2. String lengths count bytes, which makes "aé" 3
    // long.
    const struct {
        std::string type, value, bytes, readBack;
    } cases[] = {
        {"3", "true", "01"},
        {"3", R"("FALSE")", "00", "false"},
        {"3", "0.5", "01", "true"},
        {"5", "-1", "ff"},
        {"6", "255", "ff"},
        {"7", "-2", "fe ff"},
        {"8", "true", "01 00", "1"},
        {"9", "1.5", "02 00 00 00", "2"},
        {"9", "2.5", "02 00 00 00", "2"},
        {"9", R"("12")", "0c 00 00 00", "12"},
        {"10", "4294967295", "ff ff ff ff"},
        {"11", "-9223372036854775807", "01 00 00 00 00 00 00 80"},
        {"13", "0.1", "cd cc cc 3d"},
        {"13", R"("1.5")", "00 00 c0 3f", "1.5"},
        {"18", R"("aé")", "03 00 61 c3 a9"},
        {"18", "null", "00 00", R"("")"},
        {"18", "12", "02 00 31 32", R"("12")"},
        {kValues, "[1,2,3]", "03 00 01 00 02 00 03 00"},
        {R"(101,"Table":[{"Type":)" + kValues + "}]", "[[],[7]]", "02 00 00 00 01 00 07 00"},
        {kRecords, R"([{"code":0,"s":"a"},{"code":2,"s":""}])", "02 00 00 00 00 00 01 00 61 02 00 00 00 00 00"},
        {Variants(6), R"([{"t":1,"A":{"n":5}},{"t":3},{"t":2,"B":{}}])", "03 00 01 05 00 00 00 03 02"},
        {Variants(7), R"([{"t":-1}])", "01 00 ff ff"},
    };
    for (const auto& c : cases) {
        UseField(c.type);
        EXPECT_EQ(Encode(c.value), Frame(1, Bytes(c.bytes))) << c.value;
        EXPECT_EQ(Decode(Bytes(c.bytes)), R"({"v":)" + (c.readBack.empty() ? c.value : c.readBack) + "}");
    }
}

TEST_F(Codec, RefusesValuesThatDoNotFit)
{
    // Lengths and counts have 16 bits, so 65536 characters or elements are one too many.
    const std::pair<std::string, std::string> cases[] = {
        {"7", "40000"},
        {"6", "-1"},
        {"9", "null"},
        {"9", R"("1.5")"},
        {"11", "9223372036854775808"},
        {"11", "1e300"},
        {"13", "1e300"},
        {"3", R"("yes")"},
        {"14", "1"},
        {"18", "[]"},
        {"18", Json(std::string(65536, 'x')).dump()},
        {kValues, Json(std::vector(65536, 1)).dump()},
        {kValues, "7"},
        {"101", "[1]"},
        {kRecords, "[1]"},
        {kRecords, R"([{"code":1}])"},
        {Variants(6), R"([{"t":1}])"},
        {Variants(9), R"([{"t":3}])"},
        {"9", "not json"},
    };
    for (const auto& [type, value] : cases) {
        UseField(type);
        EXPECT_THAT(ErrorOf([&] { Encode(value); }), HasSubstr("message 1")) << type << " " << value.substr(0, 30);
        EXPECT_THAT(log.TakeErrors(), HasSubstr("message 1"));
    }
}

TEST_F(Codec, ReadsOddBodies)
{
    // Bytes left over are ignored and an empty body gives each type its zero value. In the string,
    // ff and the unfinished e2 82 each become one replacement character.
    const struct {
        std::string type, bytes, value;
    } cases[] = {
        {"3", "02", "true"},
        {"6", "01 02 03", "1"},
        {"14", "01", "null"},
        {"18", "04 00 ff 61 e2 82", "\"\uFFFDa\uFFFD\""},
        {Variants(9), "02 00", "[{},{}]"},
        {"3", "", "false"},
        {"11", "", "0"},
        {"18", "", R"("")"},
        {kRecords, "", "[]"},
    };
    for (const auto& c : cases) {
        UseField(c.type);
        EXPECT_EQ(Decode(Bytes(c.bytes)), R"({"v":)" + c.value + "}");
    }

    UseField(R"(101,"Table":[{"Type":102}])");
    // The first two bytes announce 65535 lists, and each later pair announces 65535 records that
    // take up no bytes. These 128 KiB would therefore grow to over four billion records unless the
    // number of values is limited.
    EXPECT_THAT(ErrorOf([&] { Decode(std::string(131'072, '\xff')); }), HasSubstr("values"));
}

TEST_F(Codec, StopsAfterACodeThatIsNotOne)
{
    Register(1, R"({"Name":"z","Type":6},{"Name":"code","Type":9},{"Name":"a","Type":6})");
    EXPECT_EQ(Decode(Bytes("07 01 00 00 00 09")), R"({"z":7,"code":1,"a":9})");
    // A code other than 1 ends the message, so the last byte, 09, stays unread.
    EXPECT_EQ(Decode(Bytes("07 00 00 00 00 09")), R"({"z":7,"code":0})");
}

TEST_F(Codec, KeepsTheFirstSchemaAndWritesTheTextByIdRange)
{
    for (const std::uint16_t id : {9999, 10000, 30000}) {
        Register(id, R"({"Name":"Time","Type":6})");
        Register(id, R"({"Name":"later","Type":6})");
    }
    EXPECT_EQ(factory.CreateProto(9999, "\5")->text, "{\n  \"Time\": 5\n}");
    EXPECT_EQ(factory.CreateProto(10000, "\5")->text, R"({"ID":10000,"Data":{"Time":5}})");
    EXPECT_FALSE(factory.CreateProto(30000, "\5"));
    EXPECT_NE(ErrorOf([&] { factory.GetBytes({30000, R"({"Time":5})"}); }), "");
    // Id 9999 already has a schema, but a malformed one must still raise an error instead of being
    // passed over.
    for (const char* schema : {"", "[]", R"({"Table":3})", R"({"Table":[{"Type":"x"}]})"})
        EXPECT_THAT(ErrorOf([&] { factory.AddLuaProto(9999, schema); }), HasSubstr("schema"));
}

TEST_F(Codec, SplitsTheSameHoweverTheStreamIsCut)
{
    UseField("18");
    // 6 bytes of header, 3 of string and kCapacity - 9 zeros make a frame that fills the buffer
    // exactly.
    const std::string longest = Frame(1, Bytes("01 00 62") + std::string(ByteBuffer::kCapacity - 9, '\0'));
    // Id 2 has no schema and yields nothing. The body "05 00 63" promises 5 characters but holds
    // one, so that message is dropped and the stream goes on. The empty body yields an empty
    // string, seen as the double comma.
    const std::string stream = Encode(R"("a")") + Frame(2, "no schema") + longest + longest +
                               Frame(1, Bytes("05 00 63")) + Frame(1, "") + Encode(R"("d")");
    // All sizes share one buffer, so a rest left by one pass would spoil the next.
    for (const std::size_t size : {1, 5, 7, 1400, 65'536, 1'000'000}) {
        std::string values;
        for (std::size_t at = 0; at < stream.size(); at += size)
            for (const RltLuaMessage& message : buffer.ReadProtocol(std::string_view(stream).substr(at, size)).messages)
                values += Json::parse(message.text)["v"].get<std::string>() + ",";
        EXPECT_EQ(values, "a,b,b,,d,") << size;
        EXPECT_EQ(log.TakeErrors(), "dropped message 1: the body ends inside a field\n");
    }
    EXPECT_THAT(log.text(), HasSubstr("出现分包"));
}

TEST_F(Codec, ABrokenStreamEndsAfterTheMessagesBeforeIt)
{
    Register(1, R"({"Name":"code","Type":9})");
    const std::string good = Frame(1, Bytes("01 00 00 00"));
    // The lengths are 1, then -1, as the field is signed, then 131069, which is too large for the
    // buffer. The last frame is well formed but carries the code 65536.
    const std::pair<std::string, std::string> cases[] = {
        {Bytes("01 00 00 00"), "协议解析出错，协议长度小于2"},
        {Bytes("ff ff ff ff"), "协议解析出错，协议长度小于2"},
        {Bytes("fd ff 01 00"), "Buffer塞不下了!"},
        {Frame(1, Bytes("00 00 01 00")), "cannot decode message 1"},
    };
    for (const auto& [bad, line] : cases) {
        // A broken buffer stays broken, so each case needs a new one.
        ByteBuffer stream(factory);
        const ByteBuffer::Batch batch = stream.ReadProtocol(good + bad + good);
        EXPECT_EQ(batch.messages.size(), 1u);
        EXPECT_TRUE(batch.broken);
        EXPECT_TRUE(stream.ReadProtocol(good).messages.empty());
        EXPECT_THAT(log.TakeErrors(), HasSubstr(line));
    }
}

} // namespace
} // namespace dischost
