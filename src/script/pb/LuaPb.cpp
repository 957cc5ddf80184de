#include "script/pb/LuaPb.h"

#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/descriptor_database.h>
#include <google/protobuf/dynamic_message.h>
#include <lua.hpp>

#include <charconv>
#include <cinttypes>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

namespace dischost {
namespace {

namespace pb = google::protobuf;
using Field = pb::FieldDescriptor;
using FileMap = std::map<std::string, pb::FileDescriptorProto>;

constexpr int kMaxDepth = 100;
constexpr double kExactIntegers = 0x1p53;

/// The types of a set of files. They are linked on first use, so the files may have been loaded in any order.
struct Schema {
    explicit Schema(const FileMap& files)
    {
        for (const auto& [name, file] : files)
            database.Add(file);
    }

    pb::SimpleDescriptorDatabase database;
    pb::DescriptorPool pool{&database};
    pb::DynamicMessageFactory factory;
};

enum class Wide { Number, Decimal, Hexadecimal };
enum class Absent { BySyntax, Nil, Default, Metatable };

/// What the module keeps for one Lua state.
struct Registry {
    FileMap files;
    std::set<std::string> cleared;
    bool enumsAsNames = true;
    Wide wide = Wide::Number;
    Absent absent = Absent::BySyntax;
    std::shared_ptr<Schema> schema;
};

/// One call of a module function. It holds on to the schema, since a finaliser may clear that at any allocation.
struct Call {
    lua_State* L;
    Registry& registry;
    std::shared_ptr<Schema> schema;

    const pb::DescriptorPool& pool()
    {
        if (!registry.schema)
            registry.schema = std::make_shared<Schema>(registry.files);
        return (schema ? schema : schema = registry.schema)->pool;
    }

    std::string Text(int index) const
    {
        std::size_t size = 0;
        const char* text = luaL_checklstring(L, index, &size);
        return {text, size};
    }

    /// The first argument, without the dot that may lead it.
    std::string TypeName() const
    {
        const std::string name = Text(1);
        return name.substr(name.starts_with('.'));
    }

    const pb::Descriptor* FindMessage()
    {
        return registry.cleared.contains(TypeName()) ? nullptr : pool().FindMessageTypeByName(TypeName());
    }

    const pb::EnumDescriptor* FindEnum()
    {
        return registry.cleared.contains(TypeName()) ? nullptr : pool().FindEnumTypeByName(TypeName());
    }

    std::unique_ptr<pb::Message> NewMessage()
    {
        const pb::Descriptor* type = FindMessage();
        if (!type)
            throw std::runtime_error("type '" + Text(1) + "' does not exist");
        return std::unique_ptr<pb::Message>(schema->factory.GetPrototype(type)->New());
    }
};

void Push(lua_State* L, const std::string& text)
{
    lua_pushlstring(L, text.data(), text.size());
}

/// Fills messages from tables.
class Encoder {
public:
    explicit Encoder(lua_State* state) : L(state) {}

    /// From the table on top of the stack. Keys that name no field are passed over.
    void Fill(pb::Message& message, int depth = 0)
    {
        if (depth > kMaxDepth)
            throw std::runtime_error("the message nests too deeply");
        luaL_checkstack(L, 6, nullptr);
        const pb::Descriptor& type = *message.GetDescriptor();
        for (int i = 0; i < type.field_count(); ++i) {
            Push(L, type.field(i)->name());
            lua_rawget(L, -2);
            if (!lua_isnil(L, -1))
                FillField(message, *type.field(i), depth);
            lua_pop(L, 1);
        }
    }

private:
    void FillField(pb::Message& message, const Field& field, int depth)
    {
        if (!field.is_repeated())
            return Store(message, field, depth);
        Expect(lua_istable(L, -1), "table", field);
        if (field.is_map()) {
            for (lua_pushnil(L); lua_next(L, -2);) {
                pb::Message& entry = *message.GetReflection()->AddMessage(&message, &field);
                Store(entry, *field.message_type()->map_value(), depth);
                lua_pop(L, 1);
                Store(entry, *field.message_type()->map_key(), depth);
            }
            return;
        }
        for (int i = 1, count = static_cast<int>(lua_objlen(L, -1)); i <= count; ++i) {
            lua_rawgeti(L, -1, i);
            Store(message, field, depth);
            lua_pop(L, 1);
        }
    }

    /// Sets the field to the value on top of the stack, or adds that to it.
    void Store(pb::Message& message, const Field& field, int depth)
    {
        using R = pb::Reflection;
        const R& reflection = *message.GetReflection();
        const auto put = [&](auto set, auto add, auto value) {
            (reflection.*(field.is_repeated() ? add : set))(&message, &field, std::move(value));
        };
        switch (field.cpp_type()) {
        case Field::CPPTYPE_INT32: return put(&R::SetInt32, &R::AddInt32, Integer<std::int32_t>(field));
        case Field::CPPTYPE_INT64: return put(&R::SetInt64, &R::AddInt64, Integer<std::int64_t>(field));
        case Field::CPPTYPE_UINT32: return put(&R::SetUInt32, &R::AddUInt32, Integer<std::uint32_t>(field));
        case Field::CPPTYPE_UINT64: return put(&R::SetUInt64, &R::AddUInt64, Integer<std::uint64_t>(field));
        case Field::CPPTYPE_DOUBLE: return put(&R::SetDouble, &R::AddDouble, Number(field));
        case Field::CPPTYPE_FLOAT: return put(&R::SetFloat, &R::AddFloat, static_cast<float>(Number(field)));
        case Field::CPPTYPE_BOOL: return put(&R::SetBool, &R::AddBool, lua_toboolean(L, -1) != 0);
        case Field::CPPTYPE_ENUM: return put(&R::SetEnumValue, &R::AddEnumValue, EnumValue(field));
        case Field::CPPTYPE_STRING: return put(&R::SetString, &R::AddString, std::string(Text(field)));
        case Field::CPPTYPE_MESSAGE:
            Expect(lua_istable(L, -1), "table", field);
            return Fill(field.is_repeated() ? *reflection.AddMessage(&message, &field)
                                            : *reflection.MutableMessage(&message, &field),
                        depth + 1);
        }
    }

    void Expect(bool holds, const std::string& what, const Field& field) const
    {
        if (!holds)
            throw std::runtime_error(what + " expected for field '" + field.full_name() + "', got " +
                                     luaL_typename(L, -1));
    }

    double Number(const Field& field) const
    {
        Expect(lua_type(L, -1) == LUA_TNUMBER, "number", field);
        return lua_tonumber(L, -1);
    }

    std::string_view Text(const Field& field) const
    {
        Expect(lua_type(L, -1) == LUA_TSTRING, "string", field);
        std::size_t size = 0;
        const char* text = lua_tolstring(L, -1, &size);
        return {text, size};
    }

    /// A whole number, or a text of decimal or "0x" digits, which may follow a "#" and a sign.
    template <class T>
    T Integer(const Field& field) const
    {
        bool negative = false;
        bool valid = false;
        std::uint64_t size = 0;
        if (lua_type(L, -1) == LUA_TNUMBER) {
            const double number = lua_tonumber(L, -1);
            negative = number < 0;
            valid = std::abs(number) <= kExactIntegers && number == std::floor(number);
            size = valid ? static_cast<std::uint64_t>(std::abs(number)) : 0;
        } else if (lua_type(L, -1) == LUA_TSTRING) {
            std::string_view text = Text(field);
            const auto take = [&](std::string_view prefix) {
                const bool present = text.starts_with(prefix);
                text.remove_prefix(present ? prefix.size() : 0);
                return present;
            };
            take("#");
            negative = take("-");
            const int base = take("0x") || take("0X") ? 16 : 10;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size, base);
            valid = error == std::errc() && end == text.data() + text.size();
        }
        const std::uint64_t limit = negative ? 0 - static_cast<std::uint64_t>(std::numeric_limits<T>::min())
                                             : static_cast<std::uint64_t>(std::numeric_limits<T>::max());
        Expect(valid && size <= limit, field.type_name(), field);
        return static_cast<T>(negative ? 0 - size : size);
    }

    int EnumValue(const Field& field) const
    {
        if (lua_type(L, -1) != LUA_TSTRING)
            return Integer<std::int32_t>(field);
        const pb::EnumValueDescriptor* value = field.enum_type()->FindValueByName(std::string(Text(field)));
        Expect(value, "a value of " + field.enum_type()->full_name(), field);
        return value->number();
    }

    lua_State* L;
};

/// Makes tables of messages.
class Decoder {
public:
    explicit Decoder(const Call& call) : L(call.L), options_(call.registry) {}

    /// Into the table on top of the stack.
    void Fill(const pb::Message& message)
    {
        luaL_checkstack(L, 8, nullptr);
        const pb::Descriptor& type = *message.GetDescriptor();
        const pb::Reflection& reflection = *message.GetReflection();
        const bool isProto3 = type.file()->syntax() == pb::FileDescriptor::SYNTAX_PROTO3;
        const bool withDefaults = options_.absent == Absent::BySyntax ? isProto3 : options_.absent != Absent::Nil;
        const int table = lua_gettop(L);
        const int defaults = options_.absent == Absent::Metatable ? PushDefaultsOf(table) : table;

        for (int i = 0; i < type.field_count(); ++i) {
            const Field& field = *type.field(i);
            const bool present =
                field.is_repeated() ? reflection.FieldSize(message, &field) > 0 : reflection.HasField(message, &field);
            const bool hasDefault = field.is_repeated() || !(field.message_type() || field.containing_oneof());
            if (!present && !(withDefaults && hasDefault))
                continue;
            Push(L, field.name());
            PushField(message, field);
            lua_rawset(L, present || field.is_repeated() ? table : defaults);
            if (const pb::OneofDescriptor* choice = field.real_containing_oneof()) {
                Push(L, choice->name());
                Push(L, field.name());
                lua_rawset(L, table);
            }
        }
        lua_settop(L, table);
    }

private:
    int PushDefaultsOf(int table)
    {
        lua_newtable(L);
        lua_pushvalue(L, -1);
        lua_setfield(L, -2, "__index");
        lua_pushvalue(L, -1);
        lua_setmetatable(L, table);
        return table + 1;
    }

    void PushField(const pb::Message& message, const Field& field)
    {
        if (!field.is_repeated())
            return PushValue(message, field);
        const pb::Reflection& reflection = *message.GetReflection();
        lua_newtable(L);
        for (int i = 0, count = reflection.FieldSize(message, &field); i < count; ++i) {
            if (field.is_map()) {
                const pb::Message& entry = reflection.GetRepeatedMessage(message, &field, i);
                PushValue(entry, *field.message_type()->map_key());
                PushValue(entry, *field.message_type()->map_value());
            } else {
                lua_pushinteger(L, i + 1);
                PushValue(message, field, i);
            }
            lua_rawset(L, -3);
        }
    }

    void PushValue(const pb::Message& message, const Field& field, int index = 0)
    {
        using R = pb::Reflection;
        const R& reflection = *message.GetReflection();
        const auto get = [&](auto single, auto repeated) {
            return field.is_repeated() ? (reflection.*repeated)(message, &field, index)
                                       : (reflection.*single)(message, &field);
        };
        switch (field.cpp_type()) {
        case Field::CPPTYPE_INT32: return lua_pushnumber(L, get(&R::GetInt32, &R::GetRepeatedInt32));
        case Field::CPPTYPE_UINT32: return lua_pushnumber(L, get(&R::GetUInt32, &R::GetRepeatedUInt32));
        case Field::CPPTYPE_INT64: return PushWide(get(&R::GetInt64, &R::GetRepeatedInt64));
        case Field::CPPTYPE_UINT64: return PushWide(get(&R::GetUInt64, &R::GetRepeatedUInt64));
        case Field::CPPTYPE_DOUBLE: return PushReal(get(&R::GetDouble, &R::GetRepeatedDouble));
        case Field::CPPTYPE_FLOAT: return PushReal(get(&R::GetFloat, &R::GetRepeatedFloat));
        case Field::CPPTYPE_BOOL: return lua_pushboolean(L, get(&R::GetBool, &R::GetRepeatedBool));
        case Field::CPPTYPE_ENUM: return PushEnum(field, get(&R::GetEnumValue, &R::GetRepeatedEnumValue));
        case Field::CPPTYPE_STRING: return Push(L, get(&R::GetString, &R::GetRepeatedString));
        case Field::CPPTYPE_MESSAGE:
            lua_newtable(L);
            return Fill(field.is_repeated() ? reflection.GetRepeatedMessage(message, &field, index)
                                            : reflection.GetMessage(message, &field));
        }
    }

    /// LuaJIT keeps its pointers in NaNs, so none with a payload from outside may get in.
    void PushReal(double value) { lua_pushnumber(L, std::isnan(value) ? NAN : value); }

    /// As a text that starts with "#" where a number would lose digits or, if asked, exceed 32 bits.
    template <class T>
    void PushWide(T value)
    {
        const bool negative = std::cmp_less(value, 0);
        const std::uint64_t size = negative ? 0 - static_cast<std::uint64_t>(value) : value;
        const std::uint64_t narrow = negative ? std::uint64_t{1} << 31 : UINT32_MAX;
        if (size <= (options_.wide == Wide::Number ? static_cast<std::uint64_t>(kExactIntegers) : narrow))
            return lua_pushnumber(L, static_cast<double>(value));
        char text[24];
        std::snprintf(text, sizeof text, options_.wide == Wide::Hexadecimal ? "#%s0x%" PRIX64 : "#%s%" PRIu64,
                      negative ? "-" : "", size);
        lua_pushstring(L, text);
    }

    void PushEnum(const Field& field, int number)
    {
        const auto* value = options_.enumsAsNames ? field.enum_type()->FindValueByNumber(number) : nullptr;
        value ? Push(L, value->name()) : lua_pushinteger(L, number);
    }

    lua_State* L;
    const Registry& options_;
};

int LoadSet(Call& call, const std::string& bytes)
{
    pb::FileDescriptorSet set;
    const bool parsed = set.ParseFromString(bytes);
    if (parsed) {
        for (const pb::FileDescriptorProto& file : set.file())
            call.registry.files[file.name()] = file;
        call.registry.schema = nullptr;
        std::erase_if(call.registry.cleared, [&](const std::string& name) {
            const pb::FileDescriptor* home = call.pool().FindFileContainingSymbol(name);
            const auto isHome = [&](const auto& file) { return home && file.name() == home->name(); };
            return std::any_of(set.file().begin(), set.file().end(), isHome);
        });
    }
    lua_pushboolean(call.L, parsed);
    lua_pushinteger(call.L, parsed ? bytes.size() + 1 : 1);
    return 2;
}

int Load(Call& call)
{
    return LoadSet(call, call.Text(1));
}

int LoadFile(Call& call)
{
    const std::ifstream file(call.Text(1), std::ios::binary);
    if (!file) {
        lua_pushnil(call.L);
        Push(call.L, call.Text(1) + ": cannot be read");
        return 2;
    }
    return LoadSet(call, (std::ostringstream() << file.rdbuf()).str());
}

int Clear(Call& call)
{
    if (lua_isnoneornil(call.L, 1)) {
        call.registry.files.clear();
        call.registry.cleared.clear();
        call.registry.schema = nullptr;
    } else {
        call.registry.cleared.insert(call.TypeName());
    }
    return 0;
}

int Encode(Call& call)
{
    luaL_checktype(call.L, 2, LUA_TTABLE);
    lua_settop(call.L, 2);
    const auto message = call.NewMessage();
    Encoder(call.L).Fill(*message);
    Push(call.L, message->SerializePartialAsString());
    return 1;
}

int Decode(Call& call)
{
    const auto message = call.NewMessage();
    if (!message->ParsePartialFromString(lua_isnoneornil(call.L, 2) ? "" : call.Text(2)))
        throw std::runtime_error("invalid data for type '" + call.Text(1) + "'");
    lua_settop(call.L, 3);
    if (!lua_istable(call.L, 3))
        lua_newtable(call.L);
    Decoder(call).Fill(*message);
    return 1;
}

int Enum(Call& call)
{
    const pb::EnumDescriptor* type = call.FindEnum();
    const bool byNumber = lua_type(call.L, 2) == LUA_TNUMBER;
    const auto* value = !type      ? nullptr
                        : byNumber ? type->FindValueByNumber(static_cast<int>(lua_tointeger(call.L, 2)))
                                   : type->FindValueByName(call.Text(2));
    if (value)
        byNumber ? Push(call.L, value->name()) : lua_pushinteger(call.L, value->number());
    return value != nullptr;
}

// Each `Describe` pushes what a script is told of a type, field or value, and returns how many values that is.

template <class Type>
int DescribeType(lua_State* L, const Type& type, const char* kind)
{
    Push(L, "." + type.full_name());
    Push(L, type.name());
    lua_pushstring(L, kind);
    return 3;
}

int Describe(lua_State* L, const pb::Descriptor& type)
{
    return DescribeType(L, type, type.options().map_entry() ? "map" : "message");
}

int Describe(lua_State* L, const pb::EnumDescriptor& type)
{
    return DescribeType(L, type, "enum");
}

int Describe(lua_State* L, const pb::EnumValueDescriptor& value)
{
    Push(L, value.name());
    lua_pushinteger(L, value.number());
    return 2;
}

int Describe(lua_State* L, const Field& field)
{
    pb::FieldDescriptorProto declared;
    field.CopyTo(&declared);
    Push(L, field.name());
    lua_pushinteger(L, field.number());
    Push(L, declared.has_type_name() ? declared.type_name() : field.type_name());
    declared.has_default_value() ? Push(L, declared.default_value()) : lua_pushnil(L);
    lua_pushstring(L, field.is_packed() ? "packed" : field.is_repeated() ? "repeated" : "optional");
    const pb::OneofDescriptor* choice = field.real_containing_oneof();
    if (!choice)
        return 5;
    Push(L, choice->name());
    lua_pushinteger(L, choice->index());
    return 7;
}

template <class Thing>
int DescribeIfAny(lua_State* L, const Thing* thing)
{
    return thing ? Describe(L, *thing) : 0;
}

/// Collects descriptions, and hands them to a `for` loop.
class Listing {
public:
    explicit Listing(lua_State* state) : L(state) { lua_newtable(L); }

    template <class Thing>
    void Add(const Thing& thing)
    {
        lua_newtable(L);
        const int row = lua_gettop(L);
        for (int i = Describe(L, thing); i > 0; --i)
            lua_rawseti(L, row, i);
        lua_rawseti(L, -2, ++count_);
    }

    int PushIterator()
    {
        lua_pushinteger(L, 0);
        lua_pushcclosure(L, Next, 2);
        return 1;
    }

private:
    static int Next(lua_State* L)
    {
        constexpr int kLongestRow = 7;
        lua_pushinteger(L, lua_tointeger(L, lua_upvalueindex(2)) + 1);
        lua_copy(L, -1, lua_upvalueindex(2));
        lua_rawget(L, lua_upvalueindex(1));
        if (lua_isnil(L, -1))
            return 0;
        for (int i = 1; i <= kLongestRow; ++i)
            lua_rawgeti(L, -i, i);
        return kLongestRow;
    }

    lua_State* L;
    int count_ = 0;
};

int TypeOf(Call& call)
{
    return call.FindMessage() ? Describe(call.L, *call.FindMessage()) : DescribeIfAny(call.L, call.FindEnum());
}

template <class Scope>
void ListEnums(Listing& listing, const Registry& registry, const Scope& scope)
{
    for (int i = 0; i < scope.enum_type_count(); ++i)
        if (!registry.cleared.contains(scope.enum_type(i)->full_name()))
            listing.Add(*scope.enum_type(i));
}

void ListMessage(Listing& listing, const Registry& registry, const pb::Descriptor& type)
{
    if (!registry.cleared.contains(type.full_name()))
        listing.Add(type);
    ListEnums(listing, registry, type);
    for (int i = 0; i < type.nested_type_count(); ++i)
        ListMessage(listing, registry, *type.nested_type(i));
}

int Types(Call& call)
{
    std::vector<const pb::FileDescriptor*> files;
    for (const auto& [name, description] : call.registry.files)
        if (const pb::FileDescriptor* file = call.pool().FindFileByName(name))
            files.push_back(file);
    Listing listing(call.L);
    for (const pb::FileDescriptor* file : files) {
        ListEnums(listing, call.registry, *file);
        for (int i = 0; i < file->message_type_count(); ++i)
            ListMessage(listing, call.registry, *file->message_type(i));
    }
    return listing.PushIterator();
}

int FieldOf(Call& call)
{
    const bool byNumber = lua_type(call.L, 2) == LUA_TNUMBER;
    const int number = static_cast<int>(lua_tointeger(call.L, 2));
    if (const pb::Descriptor* type = call.FindMessage())
        return DescribeIfAny(call.L, byNumber ? type->FindFieldByNumber(number) : type->FindFieldByName(call.Text(2)));
    if (const pb::EnumDescriptor* type = call.FindEnum())
        return DescribeIfAny(call.L, byNumber ? type->FindValueByNumber(number) : type->FindValueByName(call.Text(2)));
    return 0;
}

int Fields(Call& call)
{
    const pb::Descriptor* message = call.FindMessage();
    const pb::EnumDescriptor* enumeration = call.FindEnum();
    Listing listing(call.L);
    for (int i = 0; message && i < message->field_count(); ++i)
        listing.Add(*message->field(i));
    for (int i = 0; enumeration && i < enumeration->value_count(); ++i)
        listing.Add(*enumeration->value(i));
    return listing.PushIterator();
}

int ToHex(Call& call)
{
    constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (const unsigned char byte : call.Text(1))
        text += {kDigits[byte >> 4], kDigits[byte & 15], ' '};
    Push(call.L, text.substr(0, text.size() - 1));
    return 1;
}

int Option(Call& call)
{
    // Each group is in the order of the values it sets.
    static constexpr const char* kNames[] = {
        "enum_as_value",       "enum_as_name",                            //
        "int64_as_number",     "int64_as_string",   "int64_as_hexstring", //
        "auto_default_values", "no_default_values", "use_default_values", "use_default_metatable", nullptr};
    const int option = luaL_checkoption(call.L, 1, nullptr, kNames);
    if (option < 2)
        call.registry.enumsAsNames = option;
    else if (option < 5)
        call.registry.wide = static_cast<Wide>(option - 2);
    else
        call.registry.absent = static_cast<Absent>(option - 5);
    return 0;
}

template <int (*Function)(Call&)>
int Entry(lua_State* L)
{
    auto& registry = *static_cast<std::unique_ptr<Registry>*>(lua_touserdata(L, lua_upvalueindex(1)));
    try {
        if (!registry)
            throw std::runtime_error("the module is closed");
        const pb::LogSilencer silence;
        Call call{L, *registry};
        return Function(call);
    } catch (const std::exception& e) {
        luaL_where(L, 1);
        lua_pushfstring(L, "pb: %s", e.what());
        lua_concat(L, 2);
    }
    return lua_error(L);
}

void PushRegistry(lua_State* L)
{
    auto& registry = *new (lua_newuserdata(L, sizeof(std::unique_ptr<Registry>))) std::unique_ptr<Registry>();
    lua_newtable(L);
    lua_pushcfunction(L, [](lua_State* state) {
        static_cast<std::unique_ptr<Registry>*>(lua_touserdata(state, 1))->reset();
        return 0;
    });
    lua_setfield(L, -2, "__gc");
    lua_setmetatable(L, -2);
    registry = std::make_unique<Registry>();
}

} // namespace
} // namespace dischost

int luaopen_pb(lua_State* L)
{
    using namespace dischost;
    static constexpr luaL_Reg kFunctions[] = {
        {"load", Entry<Load>},     {"loadfile", Entry<LoadFile>}, {"clear", Entry<Clear>}, {"encode", Entry<Encode>},
        {"decode", Entry<Decode>}, {"enum", Entry<Enum>},         {"type", Entry<TypeOf>}, {"types", Entry<Types>},
        {"field", Entry<FieldOf>}, {"fields", Entry<Fields>},     {"tohex", Entry<ToHex>}, {"option", Entry<Option>},
        {nullptr, nullptr}};
    PushRegistry(L);
    luaL_openlib(L, "pb", kFunctions, 1);
    return 1;
}
