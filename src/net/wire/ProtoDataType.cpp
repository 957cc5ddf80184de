/*
 * Builds a schema tree from JSON text. `Parse` hands the text to `ParseJson`, and `ReadNode` turns
 * the resulting object into a node and calls itself for each child, so the tree nests just as the
 * JSON does. An absent or null member leaves its default, while one of the wrong kind ends the
 * whole parse with an error.
 */
#include "net/wire/ProtoDataType.h"

#include "engine/base/Error.h"
#include "net/wire/JsonScalars.h"

#include <nlohmann/json.hpp>

namespace dischost {
namespace {

// Null stands for both an absent member and a JSON null. Otherwise the pointer leads into `node`,
// which must outlive it.
const Json* FindMember(const Json& node, const char* key, Json::value_t kind)
{
    const auto member = node.find(key);
    if (member == node.end() || member->is_null())
        return nullptr;
    if (member->type() != kind)
        Fail("schema: \"{}\" must be of type {}, not {}", key, Json(kind).type_name(), member->type_name());
    return &*member;
}

int ReadNumber(const Json& value, const char* key)
{
    const std::optional<int> number = JsonToInteger<int>(value);
    if (!number)
        Fail("schema: \"{}\" takes 32-bit integers", key);
    return *number;
}

ProtoDataType ReadNode(const Json& node)
{
    if (!node.is_object())
        Fail("schema: a node must be an object, not {}", node.type_name());
    ProtoDataType result;
    if (const Json* name = FindMember(node, "Name", Json::value_t::string))
        result.Name = name->get<std::string>();
    // Looked up without `FindMember`, which accepts a single kind: the parser stores 9 as unsigned
    // but -9 as signed.
    if (const auto type = node.find("Type"); type != node.end() && !type->is_null())
        result.Type = static_cast<TypeCode>(ReadNumber(*type, "Type"));
    if (const Json* tags = FindMember(node, "EnumList", Json::value_t::array))
        for (const Json& tag : *tags)
            result.EnumList.push_back(ReadNumber(tag, "EnumList"));
    if (const Json* children = FindMember(node, "Table", Json::value_t::array))
        for (const Json& child : *children)
            result.Table.push_back(ReadNode(child));
    return result;
}

} // namespace

ProtoDataType ProtoDataType::Parse(std::string_view json)
{
    return ReadNode(ParseJson(json, "schema"));
}

} // namespace dischost
