/*
 * Converts between a JSON object and a body without names, with the schema as the only guide to
 * where each field begins. `WriteBody` runs a `Writer` and `ReadBody` a `Reader`; both take the
 * fields in schema order and recurse through lists, records and variants, so the two must change
 * together. The `Writer` appends straight to the caller's string, and what it wrote before an
 * error stays there. The `Reader` eats its view from the front and keeps one count of values for
 * the whole body.
 */
#include "net/wire/SerializeJsonTools.h"

#include "engine/base/Error.h"
#include "engine/base/Text.h"
#include "net/wire/JsonScalars.h"
#include "net/wire/LittleEndian.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <span>

namespace dischost::SerializeJsonTools {
namespace {

using Fields = std::span<const ProtoDataType>;

/// A record without fields takes no bytes, so lists of lists of them could make billions of values out of one frame.
/// No frame of real data comes near this many.
constexpr int kMaxValues = 1 << 19;

// Skips the id slot. An empty `Table` has none to skip, and `subspan(1)` of an empty span is
// undefined. The span points into `schema`.
Fields TopLevelFields(const ProtoDataType& schema)
{
    return Fields(schema.Table).subspan(schema.Table.empty() ? 0 : 1);
}

// Parsing does not check the shape of a schema, so a missing entry first shows here, when it is
// needed. A ValueList with an empty `Table` still passes as long as the list has no elements.
const ProtoDataType& Child(const ProtoDataType& list, std::size_t index)
{
    if (index >= list.Table.size())
        Fail("the schema of \"{}\" has no Table entry {}", list.Name, index);
    return list.Table[index];
}

bool IsTagType(TypeCode type)
{
    return type == TypeCode::UInt8 || type == TypeCode::Int16;
}

// With an `EnumList` of 5 and 9, tag 9 is found at index 1 and gives `Table[2]`. An unlisted tag
// gives null, but a listed one without its `Table` entry is an error. Of equal tags the first
// counts.
const ProtoDataType* FindVariant(const ProtoDataType& list, int tag)
{
    const std::vector<int>& tags = Child(list, 0).EnumList;
    const auto found = std::find(tags.begin(), tags.end(), tag);
    return found == tags.end() ? nullptr : &Child(list, static_cast<std::size_t>(found - tags.begin()) + 1);
}

class Writer {
public:
    explicit Writer(std::string& bytes) : bytes_(bytes) {}

    void WriteRecord(const Json& record, Fields fields)
    {
        if (!record.is_object())
            Fail("an object was expected, not {}", record.type_name());
        // The schema leads, not the object: members that it does not name are ignored.
        for (const ProtoDataType& field : fields)
            WriteValue(Member(record, field), field);
    }

private:
    // Returns a reference into `record`. A member that is null counts as present and is left to
    // the conversion. `find` on anything but an object finds nothing, so a variant element of
    // another kind is reported as missing its tag.
    static const Json& Member(const Json& record, const ProtoDataType& field)
    {
        const auto member = record.find(field.Name);
        if (member == record.end())
            Fail("\"{}\" is missing", field.Name);
        return *member;
    }

    // The converters return an empty optional for a value that does not fit; this turns it into an
    // error that names the field.
    template <class T>
    static T Checked(std::optional<T> value, const ProtoDataType& field)
    {
        if (!value)
            Fail("the value of \"{}\" does not fit type {}", field.Name, static_cast<int>(field.Type));
        return std::move(*value);
    }

    void WriteValue(const Json& value, const ProtoDataType& field)
    {
        // `AppendLittleEndian` writes as many bytes as its argument has, so the converter chosen
        // in each case also sets the width on the wire: Int16 takes two bytes, Int64 eight.
        const auto write = [&](auto scalar) { AppendLittleEndian(bytes_, Checked(scalar, field)); };
        switch (field.Type) {
        case TypeCode::Boolean: return write(JsonToBoolean(value));
        case TypeCode::Int8: return write(JsonToInteger<std::int8_t>(value));
        case TypeCode::UInt8: return write(JsonToInteger<std::uint8_t>(value));
        case TypeCode::Int16: return write(JsonToInteger<std::int16_t>(value));
        case TypeCode::UInt16: return write(JsonToInteger<std::uint16_t>(value));
        case TypeCode::Int32: return write(JsonToInteger<std::int32_t>(value));
        case TypeCode::UInt32: return write(JsonToInteger<std::uint32_t>(value));
        case TypeCode::Int64: return write(JsonToInt64(value));
        case TypeCode::Float: return write(JsonToFloat(value));
        case TypeCode::Text: return WriteText(Checked(JsonToText(value), field), field);
        case TypeCode::ValueList:
        case TypeCode::RecordList:
        case TypeCode::VariantList: return WriteList(value, field);
        }
        // Reached for a number outside the enum, including the 0 of a node whose schema gave no
        // "Type".
        Fail("\"{}\" has the unsupported type {}", field.Name, static_cast<int>(field.Type));
    }

    // The 16-bit prefix of texts and lists. A text is counted in bytes, not characters, so "é"
    // counts as 2.
    void WriteCount(std::size_t count, const ProtoDataType& field)
    {
        if (!std::in_range<std::uint16_t>(count))
            Fail("\"{}\" is {} long, and at most 65535 can be sent", field.Name, count);
        AppendLittleEndian(bytes_, static_cast<std::uint16_t>(count));
    }

    void WriteText(const std::string& text, const ProtoDataType& field)
    {
        WriteCount(text.size(), field);
        bytes_ += text;
    }

    void WriteList(const Json& elements, const ProtoDataType& list)
    {
        if (!elements.is_array())
            Fail("\"{}\" must be an array, not {}", list.Name, elements.type_name());
        // Checked ahead of the count, so that even an empty list is refused when its tag has
        // another type.
        if (list.Type == TypeCode::VariantList && !IsTagType(Child(list, 0).Type))
            Fail("the tag of \"{}\" must be of type 6 or 7", list.Name);
        WriteCount(elements.size(), list);
        for (const Json& element : elements) {
            if (list.Type == TypeCode::ValueList)
                WriteValue(element, Child(list, 0));
            else if (list.Type == TypeCode::RecordList)
                WriteRecord(element, list.Table);
            else
                WriteVariant(element, list);
        }
    }

    void WriteVariant(const Json& element, const ProtoDataType& list)
    {
        const ProtoDataType& tagNode = Child(list, 0);
        const int tag = Checked(JsonToInteger<int>(Member(element, tagNode)), tagNode);
        if (tagNode.Type == TypeCode::UInt8)
            AppendLittleEndian(bytes_, static_cast<std::uint8_t>(tag));
        else
            AppendLittleEndian(bytes_, static_cast<std::int16_t>(tag));
        // The record sits in the element under the variant's name, and its fields follow the tag
        // directly. An unlisted tag travels alone.
        if (const ProtoDataType* variant = FindVariant(list, tag))
            WriteRecord(Member(element, *variant), variant->Table);
    }

    std::string& bytes_;
};

/// The double that is written with the float's own shortest digits: 0.1, not 0.10000000149011612.
double WithShortestDigits(float value)
{
    // Goes through text: the shortest digits of the float are read back as a double. NaN fails the
    // comparison at the end, and so comes back as it was.
    char digits[32];
    double widened = value;
    std::from_chars(digits, std::to_chars(digits, std::end(digits), value).ptr, widened);
    // Narrowing rounds a second time, which very rarely lands on the neighbour.
    return static_cast<float>(widened) == value ? widened : value;
}

class Reader {
public:
    // Keeps a view only, so the bytes must outlive the reader.
    explicit Reader(std::string_view bytes) : rest_(bytes) {}

    bool AtEnd() const { return rest_.empty(); }

    Json ReadValue(const ProtoDataType& field)
    {
        CountValue();
        switch (field.Type) {
        case TypeCode::Boolean: return Read<std::uint8_t>() != 0;
        case TypeCode::Int8: return Read<std::int8_t>();
        case TypeCode::UInt8: return Read<std::uint8_t>();
        case TypeCode::Int16: return Read<std::int16_t>();
        case TypeCode::UInt16: return Read<std::uint16_t>();
        case TypeCode::Int32: return Read<std::int32_t>();
        case TypeCode::UInt32: return Read<std::uint32_t>();
        case TypeCode::Int64: return Read<std::int64_t>();
        case TypeCode::Float: return WithShortestDigits(Read<float>());
        // The length is read first, then that many bytes are taken. `ValidUtf8` is applied because
        // dumping JSON throws on text that is not UTF-8.
        case TypeCode::Text: return ValidUtf8(Take(Read<std::uint16_t>()));
        case TypeCode::ValueList: return ReadList([&] { return ReadValue(Child(field, 0)); });
        case TypeCode::RecordList: return ReadList([&] { return ReadRecord(field.Table); });
        case TypeCode::VariantList: return ReadList([&] { return ReadVariant(field); });
        }
        // A type outside the enum takes no bytes, so the next field is read from the same place.
        return nullptr;
    }

private:
    void CountValue()
    {
        // Both `ReadValue` and `ReadRecord` count. A list of two records with three numbers each
        // makes 1 + 2 + 6 = 9.
        if (++values_ > kMaxValues)
            Fail("the body holds more than {} values", kMaxValues);
    }

    std::string_view Take(std::size_t size)
    {
        // Every read passes through this check, so nothing is loaded from beyond the end of the
        // body.
        if (size > rest_.size())
            throw TruncatedBody("the body ends inside a field");
        // From "abcde", a size of 2 returns "ab" and leaves "cde".
        return std::exchange(rest_, rest_.substr(size)).substr(0, size);
    }

    template <class Number>
    Number Read()
    {
        return LoadLittleEndian<Number>(Take(sizeof(Number)).data());
    }

    template <class ReadElement>
    Json ReadList(ReadElement readElement)
    {
        Json elements = Json::array();
        for (int left = Read<std::uint16_t>(); left > 0; --left)
            elements.push_back(readElement());
        return elements;
    }

    Json ReadRecord(Fields fields)
    {
        CountValue();
        Json record = Json::object();
        record.get_ref<Json::object_t&>().reserve(fields.size());
        for (const ProtoDataType& field : fields)
            record[field.Name] = ReadValue(field);
        return record;
    }

    Json ReadVariant(const ProtoDataType& list)
    {
        const ProtoDataType& tagNode = Child(list, 0);
        // Such a list still yields one empty object per counted element and takes no bytes for
        // them, whereas the `Writer` refuses the schema.
        if (!IsTagType(tagNode.Type))
            return ReadRecord({});
        // The tag is read as a record of one field, which makes it the front member for the lookup
        // below.
        Json element = ReadRecord({&tagNode, 1});
        if (const ProtoDataType* variant = FindVariant(list, element.front().get<int>()))
            element[variant->Name] = ReadRecord(variant->Table);
        return element;
    }

    std::string_view rest_;
    int values_ = 0;
};

// Eight zero bytes cover the widest scalar. Texts and lists read a count of 0 from them and come
// out empty, and a Boolean is false.
Json ZeroValue(const ProtoDataType& field)
{
    constexpr char zeros[sizeof(std::int64_t)] = {};
    return Reader({zeros, sizeof zeros}).ReadValue(field);
}

bool IsSuccessCode(const Json& value)
{
    const auto code = JsonToInteger<std::int16_t>(value);
    if (!code)
        Fail("\"code\" is not a 16-bit integer");
    return code == 1;
}

} // namespace

void WriteBody(const Json& data, const ProtoDataType& schema, std::string& bytes)
{
    Writer(bytes).WriteRecord(data, TopLevelFields(schema));
}

Json ReadBody(std::string_view body, const ProtoDataType& schema)
{
    Reader reader(body);
    Json data = Json::object();
    // An object that grows copies its members, lists and all.
    data.get_ref<Json::object_t&>().reserve(schema.Table.size());
    // The end is tested only between top-level fields. With two Int32 fields, a body of 4 bytes
    // gives 0 for the second, while one of 6 bytes throws `TruncatedBody`.
    for (const ProtoDataType& field : TopLevelFields(schema)) {
        const Json& value = data[field.Name] = reader.AtEnd() ? ZeroValue(field) : reader.ReadValue(field);
        // The fields after a failure code are left out, not zeroed. A numeric "code" that is
        // itself absent from the end reads as 0, and so stops the loop too.
        if (field.Name == "code" && !IsSuccessCode(value))
            break;
    }
    return data;
}

} // namespace dischost::SerializeJsonTools
