#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/AssetReference.h"
#include "engine/base/Enum.h"
#include "engine/math/Color.h"
#include "engine/math/LayerMask.h"
#include "engine/math/Rect.h"
#include "engine/math/Rotation.h"

#include <functional>
#include <map>
#include <unordered_map>

namespace dischost {

/// Follows the references in a file that is being read.
class References {
public:
    using Test = bool (*)(Object&);

    virtual ~References() = default;

    /// By default asks the AssetLibrary.
    virtual std::shared_ptr<Asset> FindAsset(const AssetReference& reference);

    /// The scene object at `path`, or else its first component, that passes the test. By default throws.
    virtual Object& FindObject(std::string_view path, Test accepts);
};

/// From each original to its copy.
using ObjectMap = std::unordered_map<const Object*, Object*>;

/// The members of a component, an asset or a record that a file may set, and that a copy takes over:
///
///     void Declare(Fields& fields) override
///     {
///         fields("speed", speed);
///         fields("target", target);
///     }
///
/// A member can be any type that has a `ReadField`. Those below cover numbers, texts, vectors ([x, y, z]), rotations
/// (Euler angles), colours ("#rrggbb" or [r, g, b, a]), layer masks (a list of names), enumerations (by name), assets
/// (see AssetReference), handles ({"object": "path"}), lists, maps, optionals, and records with a `Declare`.
class Fields {
public:
    template <class T>
    void operator()(std::string_view name, T& member);

    /// Sets the members that `object` names. Throws, naming the member, for an unknown or malformed one; the member
    /// `except` is passed over.
    void Read(const Json& object, References& references, std::string_view except = {}) const;

    /// Takes the values of `original`, which was declared by the same class.
    void Copy(const Fields& original) const;

    /// Points the handles at the copies of their objects, where there are any.
    void Remap(const ObjectMap& copies) const;

private:
    struct Field {
        std::string_view name;
        void* member;
        void (*read)(const Json&, void*, References&);
        void (*copy)(const void*, void*);
        void (*remap)(void*, const ObjectMap&);
    };

    std::vector<Field> fields_;
};

template <class T>
concept Declared = requires(T& record, Fields& fields)
{
    record.Declare(fields);
};

template <Declared T>
Fields FieldsOf(T& record)
{
    Fields fields;
    record.Declare(fields);
    return fields;
}

void ReadField(const Json& json, bool& value, References&);
void ReadField(const Json& json, int& value, References&);
void ReadField(const Json& json, float& value, References&);
void ReadField(const Json& json, std::string& value, References&);
void ReadField(const Json& json, Vec2& value, References&);
void ReadField(const Json& json, Vec3& value, References&);
void ReadField(const Json& json, Vec4& value, References&);
void ReadField(const Json& json, Quat& value, References&);
void ReadField(const Json& json, Color& value, References&);
void ReadField(const Json& json, Rect& value, References&);
void ReadField(const Json& json, LayerMask& value, References&);

namespace detail {

int ReadEnum(const Json& json, const EnumTable& table);
std::shared_ptr<Asset> ReadAsset(const Json& json, References& references);
Object* ReadObject(const Json& json, References& references, References::Test accepts);
void ForEachElement(const Json& json, const std::function<void(const Json&)>& read);
void ForEachMember(const Json& json, const std::function<void(const std::string&, const Json&)>& read);
[[noreturn]] void FailAssetType(const Asset& asset);

} // namespace detail

template <class E>
requires std::is_enum_v<E>
void ReadField(const Json& json, E& value, References&)
{
    value = static_cast<E>(detail::ReadEnum(json, EnumTableOf(E{})));
}

/// An asset whose bundle is not open stays absent, with a warning; a damaged one too, with an error that names it.
template <std::derived_from<Asset> T>
void ReadField(const Json& json, std::shared_ptr<T>& value, References& references)
{
    const std::shared_ptr<Asset> asset = detail::ReadAsset(json, references);
    value = AssetCast<T>(asset);
    if (asset && !value)
        detail::FailAssetType(*asset);
}

template <class T>
void ReadField(const Json& json, Handle<T>& value, References& references)
{
    value = static_cast<T*>(detail::ReadObject(json, references, [](Object& o) { return !!dynamic_cast<T*>(&o); }));
}

template <Declared T>
void ReadField(const Json& json, T& record, References& references)
{
    FieldsOf(record).Read(json, references);
}

template <class T>
void ReadField(const Json& json, std::optional<T>& value, References& references)
{
    ReadField(json, value.emplace(), references);
}

template <class T>
void ReadField(const Json& json, std::vector<T>& list, References& references)
{
    list.clear();
    detail::ForEachElement(json, [&](const Json& element) { ReadField(element, list.emplace_back(), references); });
}

template <class T, class Less>
void ReadField(const Json& json, std::map<std::string, T, Less>& map, References& references)
{
    map.clear();
    detail::ForEachMember(json, [&](const auto& key, const Json& value) { ReadField(value, map[key], references); });
}

/// A list that is shared with the scripts. A copy gets a list of its own.
template <class T>
void ReadField(const Json& json, std::shared_ptr<std::vector<T>>& list, References& references)
{
    list = std::make_shared<std::vector<T>>();
    ReadField(json, *list, references);
}

/// Reads the JSON `text` of an asset into its fields.
void ReadFields(std::string_view text, const Fields& fields);

template <class T>
void RemapField(T& member, const ObjectMap& copies)
{
    if constexpr (Declared<T>)
        FieldsOf(member).Remap(copies);
}

template <class T>
void RemapField(std::optional<T>& value, const ObjectMap& copies)
{
    if (value)
        RemapField(*value, copies);
}

template <class T>
void RemapField(Handle<T>& handle, const ObjectMap& copies)
{
    if (const auto copy = copies.find(handle.get()); copy != copies.end())
        handle = static_cast<T*>(copy->second);
}

template <class T>
void RemapField(std::vector<T>& list, const ObjectMap& copies)
{
    for (T& element : list)
        RemapField(element, copies);
}

template <class T, class Less>
void RemapField(std::map<std::string, T, Less>& map, const ObjectMap& copies)
{
    for (auto& [key, value] : map)
        RemapField(value, copies);
}

template <class T>
void RemapField(std::shared_ptr<std::vector<T>>& list, const ObjectMap& copies)
{
    if (list)
        RemapField(*(list = std::make_shared<std::vector<T>>(*list)), copies);
}

template <class T>
void Fields::operator()(std::string_view name, T& member)
{
    fields_.push_back({
        name,
        &member,
        [](const Json& json, void* to, References& references) { ReadField(json, *static_cast<T*>(to), references); },
        [](const void* from, void* to) { *static_cast<T*>(to) = *static_cast<const T*>(from); },
        [](void* to, const ObjectMap& copies) { RemapField(*static_cast<T*>(to), copies); },
    });
}

} // namespace dischost
