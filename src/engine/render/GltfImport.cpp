/*
 * Reads a glTF document, as text or binary, into one Mesh with a submesh for each material. Parse
 * checks the JSON before the library sees it and yields a model; Importer then walks the scene,
 * bakes the place of each node into the vertices and appends them to shared arrays, which Finish
 * hands to the mesh. Elements stands between the two: it checks an accessor's range against its
 * buffer once, and reads by element after that. The budget is charged for the parsed document and
 * again for the vertices and indices, before they are stored.
 */
#include "engine/assets/AssetBudget.h"
#include "engine/base/Error.h"
#include "engine/base/Json.h"
#include "engine/base/Text.h"
#include "engine/math/Rotation.h"
#include "engine/render/Mesh.h"

#include <glm/gtc/type_ptr.hpp>
#include <nlohmann/json.hpp>
#include <tiny_gltf.h>

#include <cstring>

namespace dischost {
namespace {

/// An accessor can be no longer than this, whatever its buffer holds.
constexpr std::size_t kMaxElements = 1 << 24;
/// What a vertex or an index costs: a vertex with its normal, two sets of texture coordinates and a colour, kept
/// here and in the mesh; an index takes less, and there are more of them.
constexpr std::uint64_t kElementBytes = 32;

// A negative index, such as the -1 that the parser leaves for an absent one, becomes huge as a
// size_t and fails the same test.
template <class T>
const T& ItemOf(const std::vector<T>& list, int index, std::string_view what)
{
    if (static_cast<std::size_t>(index) >= list.size())
        Fail("there is no {} {}", what, index);
    return list[index];
}

template <class T>
T Load(const void* bytes)
{
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

/// What the parser makes of a document: a value of its own for each value, and for each item of the lists that it
/// reads a structure of some hundred bytes, or two thousand for a material, however little text the item takes.
std::uint64_t ParsedBytes(const Json& value, std::string_view key = {})
{
    static constexpr std::pair<std::string_view, std::uint64_t> kItems[] = {
        {"accessors", sizeof(tinygltf::Accessor)},   {"animations", sizeof(tinygltf::Animation)},
        {"buffers", sizeof(tinygltf::Buffer)},       {"bufferViews", sizeof(tinygltf::BufferView)},
        {"cameras", sizeof(tinygltf::Camera)},       {"channels", sizeof(tinygltf::AnimationChannel)},
        {"images", sizeof(tinygltf::Image)},         {"materials", sizeof(tinygltf::Material)},
        {"meshes", sizeof(tinygltf::Mesh)},          {"nodes", sizeof(tinygltf::Node)},
        {"primitives", sizeof(tinygltf::Primitive)}, {"samplers", sizeof(tinygltf::Sampler)},
        {"scenes", sizeof(tinygltf::Scene)},         {"skins", sizeof(tinygltf::Skin)},
        {"textures", sizeof(tinygltf::Texture)},
    };
    // "nodes": [{}, {}] costs three values, for the list and its two items, and two nodes.
    // Elements are passed on without a key, so a list directly inside a list adds no structures.
    std::uint64_t bytes = sizeof(tinygltf::Value);
    if (value.is_array())
        for (const auto& [list, size] : kItems)
            if (key == list)
                bytes += value.size() * size;
    if (value.is_object())
        for (const auto& [name, member] : value.items())
            bytes += ParsedBytes(member, name);
    else if (value.is_array())
        for (const Json& element : value)
            bytes += ParsedBytes(element);
    return bytes;
}

/// The parser follows some indices unchecked and recurses without limit, so it gets only what passes here.
void CheckDocument(std::string_view text)
{
    const Json document = ParseJson(text, "the glTF document");
    AssetBudget::Require(ParsedBytes(document), 1, "bytes of what the glTF parser makes of the document");
    // An absent list reads as an empty one, so an index into it is refused. The empty one is
    // static because a reference to it is returned.
    const auto list = [](const Json& owner, const char* key) -> const Json& {
        static const Json none = Json::array();
        return owner.contains(key) ? owner[key] : none;
    };
    const auto check = [&](const Json& index, const char* key) {
        // Negative numbers, fractions and strings are not unsigned, so they fail here before they
        // are read as a size.
        if (!index.is_number_unsigned() || index.get<std::size_t>() >= list(document, key).size())
            Fail("\"{}\" has no entry {}", key, index.dump());
    };
    for (const Json& accessor : list(document, "accessors")) {
        if (!accessor.contains("bufferView") || accessor.contains("sparse"))
            Fail("sparse accessors are not supported");
        check(accessor["bufferView"], "bufferViews");
    }
    for (const Json& mesh : list(document, "meshes")) {
        for (const Json& primitive : list(mesh, "primitives")) {
            for (const Json& accessor : list(primitive, "attributes"))
                check(accessor, "accessors");
            for (const Json& target : list(primitive, "targets"))
                for (const Json& accessor : target)
                    check(accessor, "accessors");
        }
    }
}

/// Its materials are not read, and a mesh must not lead to other files.
tinygltf::TinyGLTF MakeLoader()
{
    tinygltf::TinyGLTF loader;
    // The image callback reports success and stores nothing. The file callbacks find and read
    // nothing, so a buffer kept in another file makes the parser fail.
    loader.SetImageLoader([](auto...) { return true; }, nullptr);
    loader.SetFsCallbacks(
        {[](const std::string&, void*) { return false; }, [](const std::string& path, void*) { return path; },
         [](std::vector<unsigned char>*, std::string*, const std::string&, void*) { return false; }, nullptr, nullptr});
    return loader;
}

tinygltf::Model Parse(std::string_view bytes)
{
    constexpr std::size_t kBinaryHeader = 20;
    // The JSON of a binary file starts after a file header of 12 bytes and a chunk header of 8,
    // whose length stands at byte 12. A shorter file counts as text and fails the test for a
    // brace.
    const bool binary = bytes.starts_with("glTF") && bytes.size() >= kBinaryHeader;
    // Whatever else the bytes are, a report on them as JSON would only quote them.
    if (!binary && !Trim(bytes).starts_with('{'))
        Fail("not a glTF file");
    CheckDocument(binary ? bytes.substr(kBinaryHeader, Load<std::uint32_t>(&bytes[12])) : bytes);

    tinygltf::Model model;
    std::string error, warning;
    // The parser trusts a chunk's length a little too far: the padding keeps it inside our memory.
    const std::string padded = std::string(bytes) + std::string(16, '\0');
    const auto size = static_cast<unsigned>(bytes.size());
    const auto* data = reinterpret_cast<const unsigned char*>(padded.data());
    if (!(binary ? MakeLoader().LoadBinaryFromMemory(&model, &error, &warning, data, size)
                 : MakeLoader().LoadASCIIFromString(&model, &error, &warning, padded.data(), size, "")))
        Fail("not a glTF file with embedded buffers: {}", Trim(error));
    return model;
}

/// A checked window on the elements of an accessor.
class Elements {
public:
    Elements(const tinygltf::Model& model, int index) : accessor_(ItemOf(model.accessors, index, "accessor"))
    {
        const auto& view = ItemOf(model.bufferViews, accessor_.bufferView, "buffer view");
        const auto& buffer = ItemOf(model.buffers, view.buffer, "buffer").data;
        componentSize_ = tinygltf::GetComponentSizeInBytes(accessor_.componentType);
        components_ = tinygltf::GetNumComponentsInType(accessor_.type);
        if (componentSize_ < 1 || componentSize_ > 4 || components_ < 1 || components_ > 4)
            Fail("the accessor {} has a type that meshes do not use", index);
        const std::size_t elementSize = componentSize_ * components_;
        stride_ = view.byteStride ? view.byteStride : elementSize;
        // Each comparison keeps the next subtraction from wrapping: the offset is known to be
        // within the buffer before it is taken from its size. The last element needs no full
        // stride: 3 elements of 12 bytes with a stride of 16 take 2 * 16 + 12 = 44 bytes.
        if (view.byteOffset > buffer.size() || view.byteLength > buffer.size() - view.byteOffset ||
            accessor_.byteOffset > view.byteLength || count() == 0 || count() > kMaxElements ||
            (count() - 1) * stride_ + elementSize > view.byteLength - accessor_.byteOffset)
            Fail("the accessor {} reaches outside its buffer", index);
        bytes_ = buffer.data() + view.byteOffset + accessor_.byteOffset;
    }

    std::size_t count() const { return accessor_.count; }

    // Gives the raw bits, which Vector turns back into a float where the component has 4 bytes.
    // The element is not checked here; callers stay below count().
    std::uint32_t Integer(std::size_t element, int component = 0) const
    {
        const unsigned char* at = bytes_ + element * stride_ + component * componentSize_;
        return componentSize_ == 1 ? *at : componentSize_ == 2 ? Load<std::uint16_t>(at) : Load<std::uint32_t>(at);
    }

    /// Integers stand for 0 to 1. A missing fourth component is 1.
    Vec4 Vector(std::size_t element) const
    {
        Vec4 vector(0, 0, 0, 1);
        for (int i = 0; i < components_; ++i) {
            const std::uint32_t bits = Integer(element, i);
            vector[i] = componentSize_ == 4 ? Load<float>(&bits) : bits / (componentSize_ == 1 ? 255.0f : 65535.0f);
        }
        if (!IsFinite(vector))
            Fail("a vertex has a value that is not finite");
        return vector;
    }

private:
    const tinygltf::Accessor& accessor_;
    const unsigned char* bytes_;
    std::size_t stride_;
    int componentSize_;
    int components_;
};

Mat4 PlaceOf(const tinygltf::Node& node)
{
    // A matrix takes precedence over the separate parts. Both glTF and GLM store it column by
    // column, so it is taken as it is.
    if (node.matrix.size() == 16)
        return Mat4(glm::make_mat4(node.matrix.data()));
    const auto vector = [](const std::vector<double>& v, float absent) {
        return v.size() == 3 ? Vec3(v[0], v[1], v[2]) : Vec3(absent);
    };
    const auto& r = node.rotation;
    // glTF stores x, y, z, w, and the GLM constructor takes w first.
    const Quat rotation = r.size() == 4 ? Normalized(Quat(glm::dquat(r[3], r[0], r[1], r[2]))) : kNoRotation;
    return Compose(vector(node.translation, 0), rotation, vector(node.scale, 1));
}

/// glTF has the origin of a texture at the top.
Vec2 FromBottom(Vec4 uv)
{
    return {uv.x, 1 - uv.y};
}

/// Vertex colours are linear in glTF, and here are as they show.
Color32 AsShown(Vec4 linear)
{
    // A fractional power of a negative number would be NaN, hence the lower limit. Linear 0.5
    // becomes about 0.73; alpha is not converted.
    const Vec3 shown = glm::pow(glm::max(Vec3(linear), 0.0f), Vec3(1 / 2.2f));
    return ToColor32({shown.x, shown.y, shown.z, linear.w});
}

class Importer {
public:
    explicit Importer(const tinygltf::Model& model) : model_(model) {}

    std::shared_ptr<Mesh> Import()
    {
        // glTF is right-handed and the camera's space left-handed, so x is negated for everything.
        // That also turns the triangles inside out, which AddTriangles makes good.
        const Mat4 mirror = Compose({}, kNoRotation, {-1, 1, 1});
        // Without scenes each mesh is taken once, at the origin. A default scene of -1, which
        // means that none is named, falls back to the first.
        if (model_.scenes.empty())
            for (const tinygltf::Mesh& mesh : model_.meshes)
                AddMesh(mesh, mirror);
        else
            AddScene(ItemOf(model_.scenes, std::max(model_.defaultScene, 0), "scene"), mirror);
        if (subMeshes_.empty())
            Fail("it has no triangles");
        return Finish();
    }

private:
    // Goes breadth first with a queue instead of recursion, so a deep tree does not use up the
    // stack. Refusing a second visit also ends cycles.
    void AddScene(const tinygltf::Scene& scene, const Mat4& place)
    {
        std::vector<bool> seen(model_.nodes.size());
        std::vector<std::pair<int, Mat4>> queue;
        for (const int root : scene.nodes)
            queue.emplace_back(root, place);
        for (std::size_t next = 0; next < queue.size(); ++next) {
            const int index = queue[next].first;
            const tinygltf::Node& node = ItemOf(model_.nodes, index, "node");
            if (seen[index])
                Fail("the node {} is in the scene twice", index);
            seen[index] = true;
            // Copied out of the queue before the children are added, since growing it can move its
            // items.
            const Mat4 placed = queue[next].second * PlaceOf(node);
            if (node.mesh >= 0)
                AddMesh(ItemOf(model_.meshes, node.mesh, "mesh"), placed);
            for (const int child : node.children)
                queue.emplace_back(child, placed);
        }
    }

    void AddMesh(const tinygltf::Mesh& mesh, const Mat4& place)
    {
        for (const tinygltf::Primitive& primitive : mesh.primitives) {
            if (primitive.mode != TINYGLTF_MODE_TRIANGLES)
                Fail("it has primitives that are not triangle lists");
            // Indices in a primitive count from its own first vertex, so its start is noted before
            // its vertices are added.
            const std::size_t first = positions_.size();
            AddVertices(primitive, place);
            // The flip in Import makes the determinant negative for a plain node; a node with a
            // negative scale on one axis cancels it, and the order of its indices then stays.
            AddTriangles(primitive, first, glm::determinant(place) < 0);
        }
    }

    void AddVertices(const tinygltf::Primitive& primitive, const Mat4& place)
    {
        const auto position = primitive.attributes.find("POSITION");
        if (position == primitive.attributes.end())
            Fail("a primitive has no positions");
        const std::size_t first = positions_.size(), count = Elements(model_, position->second).count();
        Spend(count);
        const auto read = [&](const char* name, auto& attribute, auto convert) {
            const auto found = primitive.attributes.find(name);
            if (found == primitive.attributes.end())
                return false;
            const Elements elements(model_, found->second);
            if (elements.count() != count)
                Fail("{} does not have one value for each position", name);
            // Fills up for earlier primitives that lacked this attribute. If 100 vertices came
            // without coordinates and 50 now have them, the list grows to 100 and then to 150, in
            // step with positions_.
            attribute.resize(first);
            for (std::size_t i = 0; i < count; ++i)
                attribute.push_back(convert(elements.Vector(i)));
            return true;
        };
        // Normals go through the inverse transpose, so that they stay at right angles to the
        // surface under uneven scaling.
        const Mat4 turn = glm::transpose(glm::inverse(place));
        read("POSITION", positions_, [&](Vec4 v) { return TransformPoint(place, Vec3(v)); });
        // One primitive without normals is enough to have those of the whole mesh recalculated;
        // the ones that were read are then not used.
        lacksNormals_ |= !read("NORMAL", normals_, [&](Vec4 v) { return Normalized(TransformVector(turn, Vec3(v))); });
        read("TEXCOORD_0", uv_, FromBottom);
        read("TEXCOORD_1", lightMapUv_, FromBottom);
        read("COLOR_0", colors_, AsShown);
    }

    void AddTriangles(const tinygltf::Primitive& primitive, std::size_t first, bool mirrored)
    {
        const std::size_t vertexCount = positions_.size() - first;
        std::optional<Elements> indices;
        if (primitive.indices >= 0)
            indices.emplace(model_, primitive.indices);
        const std::size_t count = indices ? indices->count() : vertexCount;
        if (count % 3)
            Fail("{} indices are not whole triangles", count);
        Spend(count);

        std::vector<int>& triangles = subMeshes_[primitive.material];
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t index = indices ? indices->Integer(i) : i;
            if (index >= vertexCount)
                Fail("the index {} is outside its {} vertices", index, vertexCount);
            triangles.push_back(static_cast<int>(first + index));
            // After each third index the last two change places, so 0, 1, 2 becomes 0, 2, 1 and
            // faces the right way again.
            if (mirrored && i % 3 == 2)
                std::swap(triangles.end()[-1], triangles.end()[-2]);
        }
    }

    /// Many nodes can show one mesh, so the size of the file sets no limit.
    void Spend(std::size_t elements)
    {
        // The sum runs over the whole import, so a mesh shown by ten nodes is charged ten times.
        AssetBudget::Require(spent_ += elements, kElementBytes, "vertices and indices");
    }

    template <class T>
    const std::vector<T>& Padded(std::vector<T>& attribute) const
    {
        // An attribute that no primitive had stays empty; one that the last primitives lacked is
        // filled up to the number of positions.
        if (!attribute.empty())
            attribute.resize(positions_.size());
        return attribute;
    }

    std::shared_ptr<Mesh> Finish()
    {
        auto mesh = std::make_shared<Mesh>();
        mesh->SetVertices(positions_);
        mesh->SetUv(Padded(uv_));
        mesh->SetLightMapUv(Padded(lightMapUv_));
        mesh->SetColors(Padded(colors_));
        // Submeshes are numbered in the order of their materials, without gaps: materials -1
        // (none), 2 and 5 become 0, 1 and 2.
        int subMesh = 0;
        for (const auto& [material, triangles] : subMeshes_)
            mesh->SetSubMesh(subMesh++, triangles);
        if (lacksNormals_)
            mesh->RecalculateNormals();
        else
            mesh->SetNormals(normals_);
        return mesh;
    }

    const tinygltf::Model& model_;
    std::vector<Vec3> positions_;
    std::vector<Vec3> normals_;
    std::vector<Vec2> uv_;
    std::vector<Vec2> lightMapUv_;
    std::vector<Color32> colors_;
    std::map<int, std::vector<int>> subMeshes_; ///< by material
    std::size_t spent_ = 0;
    bool lacksNormals_ = false;
};

} // namespace

std::shared_ptr<Mesh> Mesh::Decode(std::string_view bytes)
{
    // The Importer and its Elements keep references into the model. The temporary from Parse lives
    // until the end of this full expression, so it outlasts Import.
    return Importer(Parse(bytes)).Import();
}

} // namespace dischost
