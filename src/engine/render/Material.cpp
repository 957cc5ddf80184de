/*
 * Builds materials from a shader, a shader's name or the text of a file. Whichever way is taken,
 * the constructor first copies the shader's defaults, so `Decode` only has to lay the file's
 * values over them. `Default` keeps one material for each name in global state and makes it when
 * first asked.
 */
#include "engine/render/Material.h"

#include "engine/assets/AssetBudget.h"
#include "engine/assets/Fields.h"
#include "engine/base/Error.h"
#include "engine/base/Global.h"

#include <nlohmann/json.hpp>

namespace dischost {
namespace {

struct DefaultMaterials {
    std::map<std::string, std::shared_ptr<Material>, std::less<>> byShader;
};

std::shared_ptr<Shader> RequireShader(std::string_view name)
{
    std::shared_ptr<Shader> shader = Shader::Find(name);
    if (!shader)
        Fail("there is no shader \"{}\"", name);
    return shader;
}

/// A name or a reference.
struct ShaderField {
    std::shared_ptr<Shader> shader;
};

// `ShaderField` is a type of its own so that this overload is chosen: a string is looked up as a
// shader's name, and anything else goes to the reader for references.
void ReadField(const Json& json, ShaderField& field, References& references)
{
    if (json.is_string())
        field.shader = RequireShader(json.get<std::string>());
    else
        ReadField(json, field.shader, references);
}

// Holds what was read until the shader is known, since a material can't exist without one. The
// optionals tell an absent entry from one that was given.
struct MaterialFile {
    ShaderField shader;
    std::optional<int> renderQueue;
    std::optional<Blending> blending;
    std::optional<Culling> culling;
    std::map<std::string, float> floats;
    std::map<std::string, Color> colors;
    std::map<std::string, Vec4> vectors;
    std::map<std::string, std::shared_ptr<Texture>> textures;

    void Declare(Fields& fields)
    {
        fields("shader", shader);
        fields("renderQueue", renderQueue);
        fields("blending", blending);
        fields("culling", culling);
        fields("floats", floats);
        fields("colors", colors);
        fields("vectors", vectors);
        fields("textures", textures);
    }
};

} // namespace

Material::Material(std::shared_ptr<Shader> shader) : shader_(std::move(shader))
{
    if (!shader_)
        Fail("a material needs a shader");
    // Copies the defaults, so that later changes stay in this material. The null check has to come
    // first, as all three of these lines read the shader.
    PropertyBlock::operator=(shader_->defaults());
    renderQueue = shader_->queue();
    SetName(shader_->name());
}

Material::Material(std::string_view shaderName) : Material(RequireShader(shaderName)) {}

std::shared_ptr<Material> Material::Decode(std::string_view text)
{
    MaterialFile file;
    ReadFields(text, FieldsOf(file));
    constexpr std::uint64_t kPropertyBytes = 160; // its name, value, texture and array
    AssetBudget::Require(file.floats.size() + file.colors.size() + file.vectors.size() + file.textures.size(),
                         kPropertyBytes, "properties");
    // A file without a shader leaves this pointer null, and the constructor throws.
    auto material = std::make_shared<Material>(file.shader.shader);
    material->renderQueue = file.renderQueue.value_or(material->renderQueue);
    material->blending = file.blending;
    material->culling = file.culling;
    // Floats, colours and vectors share one value for each name, so if a name is in several of
    // these maps, the later loop wins. A texture is kept beside the value and replaces none.
    for (const auto& [name, value] : file.floats)
        material->SetFloat(name, value);
    for (const auto& [name, value] : file.colors)
        material->SetColor(name, value);
    for (const auto& [name, value] : file.vectors)
        material->SetVector(name, value);
    for (const auto& [name, value] : file.textures)
        material->SetTexture(name, value);
    return material;
}

std::shared_ptr<Material> Material::Default(std::string_view shaderName)
{
    auto& byShader = Global<DefaultMaterials>().byShader;
    const auto found = byShader.find(shaderName);
    if (found != byShader.end() && IsLive(found->second) && IsLive(found->second->shader()))
        return found->second;
    // The right side runs first, so an unknown shader throws before the map gets an entry. A
    // destroyed material or shader also leads here, and the new material takes the old one's
    // place.
    return byShader[std::string(shaderName)] = std::make_shared<Material>(shaderName);
}

Vec2 Material::mainTextureScale() const
{
    return Vec2(GetVector("_MainTex_ST"));
}

Vec2 Material::mainTextureOffset() const
{
    // With (2, 2, 0.5, 0) the scale is (2, 2) and the offset (0.5, 0). If the property isn't set,
    // both read as zero.
    const Vec4 placement = GetVector("_MainTex_ST");
    return {placement.z, placement.w};
}

} // namespace dischost
