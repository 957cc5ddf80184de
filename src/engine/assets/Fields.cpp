/*
 * Turns parsed JSON into typed members and reports what doesn't fit by throwing. Fields::Read
 * walks an object, finds the declared field for each name and calls its reader, which lands in one
 * of the ReadField overloads here or in a template that goes through the detail functions.
 * References and the library behind it resolve assets, whereas objects need a subclass that
 * overrides FindObject. An unavailable asset is the exception to throwing: it is logged and left
 * null, so that the rest of the file still loads.
 */
#include "engine/assets/Fields.h"

#include "engine/assets/AssetBudget.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/base/Error.h"
#include "engine/base/Global.h"
#include "engine/base/Layers.h"
#include "engine/base/Log.h"

#include <nlohmann/json.hpp>

namespace dischost {
namespace {

void Expect(bool holds, std::string_view what)
{
    if (!holds)
        Fail("expected {}", what);
}

float ReadFloat(const Json& json)
{
    // A double such as 1e39 is a valid JSON number but lies beyond the range of a float, so it is
    // refused before the conversion.
    Expect(json.is_number() && std::abs(json.get<double>()) <= std::numeric_limits<float>::max(), "a number");
    return json.get<float>();
}

template <glm::length_t N>
glm::vec<N, float> ReadVector(const Json& json)
{
    if (!json.is_array() || json.size() != N)
        Fail("expected a list of {} numbers", N);
    glm::vec<N, float> vector{};
    for (glm::length_t i = 0; i < N; ++i)
        vector[i] = ReadFloat(json[i]);
    return vector;
}

} // namespace

std::shared_ptr<Asset> References::FindAsset(const AssetReference& reference)
{
    return Global<AssetLibrary>().Find(reference);
}

Object& References::FindObject(std::string_view path, Test)
{
    Fail("only scenes and templates can refer to an object such as \"{}\"", path);
}

void Fields::Read(const Json& object, References& references, std::string_view except) const
{
    // Members that the object leaves out are not visited and keep the value they had, which is how
    // defaults survive.
    detail::ForEachMember(object, [&](const std::string& name, const Json& value) {
        const auto field = std::find_if(fields_.begin(), fields_.end(), [&](const Field& f) { return f.name == name; });
        if (field != fields_.end())
            field->read(value, field->member, references);
        else if (name != except || name.empty())
            Fail("there is no such field");
    });
}

void Fields::Copy(const Fields& original) const
{
    // Fields are paired by position, not by name, and the values are copied through untyped
    // pointers. Both sides must therefore have declared the same members in the same order.
    for (std::size_t i = 0; i < fields_.size(); ++i)
        fields_[i].copy(original.fields_.at(i).member, fields_[i].member);
}

void Fields::Remap(const ObjectMap& copies) const
{
    for (const Field& field : fields_)
        field.remap(field.member, copies);
}

void ReadFields(std::string_view text, const Fields& fields)
{
    References references;
    fields.Read(ParseJson(text, "JSON"), references);
}

void ReadField(const Json& json, bool& value, References&)
{
    Expect(json.is_boolean(), "true or false");
    value = json.get<bool>();
}

void ReadField(const Json& json, int& value, References&)
{
    // The value must survive the trip through an int unchanged: 3.0 passes, 3.5 does not.
    Expect(json.is_number() && ToInt(json.get<double>()) == json.get<double>(), "an integer");
    value = json.get<int>();
}

void ReadField(const Json& json, float& value, References&)
{
    value = ReadFloat(json);
}

void ReadField(const Json& json, std::string& value, References&)
{
    Expect(json.is_string(), "a text");
    // The size is checked on a reference, before the text is copied.
    AssetBudget::Require(json.get_ref<const std::string&>().size(), AssetBudget::kCharacterBytes, "characters");
    value = json.get<std::string>();
}

void ReadField(const Json& json, Vec2& value, References&)
{
    value = ReadVector<2>(json);
}

void ReadField(const Json& json, Vec3& value, References&)
{
    value = ReadVector<3>(json);
}

void ReadField(const Json& json, Vec4& value, References&)
{
    value = ReadVector<4>(json);
}

void ReadField(const Json& json, Quat& value, References&)
{
    // The three numbers are Euler angles, not the components of the quaternion.
    value = FromEuler(ReadVector<3>(json));
}

void ReadField(const Json& json, Color& value, References&)
{
    if (json.is_string()) {
        const auto color = Color::Parse(json.get<std::string>());
        Expect(color.has_value(), "a colour such as \"#ff8000\"");
        value = *color;
        return;
    }
    // Three numbers get an alpha of 1, so [1, 0.5, 0] becomes (1, 0.5, 0, 1). Other lengths go to
    // the reader of four, which refuses all but four.
    const Vec4 v = json.size() == 3 ? Vec4(ReadVector<3>(json), 1) : ReadVector<4>(json);
    value = {v.x, v.y, v.z, v.w};
}

void ReadField(const Json& json, Rect& value, References&)
{
    const Vec4 v = ReadVector<4>(json);
    value = {v.x, v.y, v.z, v.w};
}

void ReadField(const Json& json, LayerMask& value, References& references)
{
    std::vector<std::string> names;
    ReadField(json, names, references);
    // Starting from zero makes an empty list select no layer, whatever the mask held before.
    value = 0;
    for (const std::string& name : names) {
        if (Layers::IndexOf(name) < 0)
            Fail("there is no layer \"{}\"", name);
        value |= Layers::Mask(name);
    }
}

int detail::ReadEnum(const Json& json, const EnumTable& table)
{
    if (json.is_string())
        if (const auto value = table.ValueOf(json.get<std::string>()))
            return *value;
    std::string names;
    for (const EnumTable::Entry& entry : table.entries())
        names.append(names.empty() ? "" : ", ").append(entry.name);
    Fail("expected one of {}", names);
}

std::shared_ptr<Asset> detail::ReadAsset(const Json& json, References& references)
{
    if (json.is_null())
        return nullptr;
    // A malformed reference throws, as it is an error in this file. A well-formed one whose asset
    // can't be had gives null instead.
    const auto reference = AssetReference::From(json);
    Expect(reference.has_value(), R"({"asset": name} or {"builtin": path})");
    std::shared_ptr<Asset> asset;
    try {
        asset = references.FindAsset(*reference);
    } catch (const AssetFailure& e) {
        if (e.Report())
            Log::Error("{}", e.what());
        return nullptr;
    } catch (const std::exception& e) {
        // One damaged file must not cost the rest of the scene: the error already names the asset.
        Log::Error("{}", e.what());
        return nullptr;
    }
    if (!asset)
        Log::Warning("the asset \"{}\" is not loaded: {}", reference->path,
                     Global<AssetLibrary>().WhyAbsent(*reference));
    return asset;
}

Object* detail::ReadObject(const Json& json, References& references, References::Test accepts)
{
    if (json.is_null())
        return nullptr;
    // The order matters: indexing a const JSON object by a key that it lacks is undefined, so
    // `contains` has to come first.
    Expect(json.size() == 1 && json.contains("object") && json["object"].is_string(), R"({"object": path})");
    return &references.FindObject(json["object"].get<std::string>(), accepts);
}

void detail::ForEachElement(const Json& json, const std::function<void(const Json&)>& read)
{
    Expect(json.is_array(), "a list");
    for (const Json& element : json)
        read(element);
}

void detail::ForEachMember(const Json& json, const std::function<void(const std::string&, const Json&)>& read)
{
    Expect(json.is_object(), "an object");
    for (auto member = json.begin(); member != json.end(); ++member) {
        try {
            read(member.key(), member.value());
        } catch (const std::exception& e) {
            // Each level of nesting puts its own key in front, so a bad number deep inside reads
            // like "items: speed: expected a number".
            Fail("{}: {}", member.key(), e.what());
        }
    }
}

void detail::FailAssetType(const Asset& asset)
{
    Fail("the asset \"{}\" is of the wrong type", asset.name());
}

} // namespace dischost
