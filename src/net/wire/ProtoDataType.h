#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dischost {

/// How a field travels. A schema may hold any other number: such a field cannot be written, and reads as null.
enum class TypeCode : int {
    Boolean = 3,
    Int8 = 5,
    UInt8 = 6,
    Int16 = 7,
    UInt16 = 8,
    Int32 = 9,
    UInt32 = 10,
    Int64 = 11,
    Float = 13,
    Text = 18,
    ValueList = 101,   ///< `Table[0]` describes every element
    RecordList = 102,  ///< `Table` holds the fields of a record
    VariantList = 103, ///< `Table[0]` is the tag, and `Table[k + 1]` the variant for its `EnumList[k]`
};

/// One node of a message's schema. The root's `Table` is the id slot, which never travels, and then the fields.
struct ProtoDataType {
    std::string Name;
    TypeCode Type{};
    std::vector<int> EnumList;
    std::vector<ProtoDataType> Table;

    /// From a JSON object with any of the four members. Throws when the text is anything else.
    static ProtoDataType Parse(std::string_view json);
};

} // namespace dischost
