#pragma once

#include "engine/render/Texture.h"

#include <unordered_map>

namespace dischost {

/// Values for a shader's uniforms, by name. A number, a colour and a vector are all kept as four floats, of which the
/// shader takes as many as it declares. Filling a block again with the same names allocates nothing.
class PropertyBlock {
public:
    struct Property {
        std::string name;
        bool isSet = false;
        Vec4 value{};
        std::shared_ptr<Texture> texture;
        std::vector<Vec4> array;
    };

    void SetFloat(std::string_view name, float value) { SetVector(name, {value, 0, 0, 0}); }
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    void SetColor(std::string_view name, Color c) { SetVector(name, {c.r, c.g, c.b, c.a}); }
    void SetVector(std::string_view name, Vec4 value) { Slot(name).value = value; }
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture)
    {
        Slot(name).texture = std::move(texture);
    }
    /// One value for each instance of an instanced draw, which the vertex shader declares as `in vec4 name`.
    void SetVectorArray(std::string_view name, std::span<const Vec4> values);

    /// What was never set reads as zero or null.
    float GetFloat(std::string_view name) const { return GetVector(name).x; }
    int GetInt(std::string_view name) const { return ToInt(GetFloat(name)); }
    Color GetColor(std::string_view name) const;
    Vec4 GetVector(std::string_view name) const;
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;

    bool HasProperty(std::string_view name) const { return Find(name); }
    const Property* Find(std::string_view name) const;
    void Clear();

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
    };

    Property& Slot(std::string_view name);

    std::vector<Property> properties_;
    /// A material may have many thousand properties.
    std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> indexOf_;
};

} // namespace dischost
