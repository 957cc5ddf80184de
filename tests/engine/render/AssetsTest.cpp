/*
 * Decodes meshes, pictures, materials, shaders and sprites from a sample file and from bytes made
 * in memory, and checks both results and errors. Load finds the asset type by the file's ending,
 * while other tests reach assets through a template and look at the screenshot. Damaged input must
 * give an error that names the asset, without stopping the objects that use it from being built.
 * The remaining tests cover the bounds that a mesh enforces and the copies that a renderer makes
 * of shared materials.
 */
#include "engine/assets/AssetTypes.h"
#include "engine/assets/Bundle.h"
#include "engine/base/Text.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Template.h"
#include "engine/storage/Files.h"
#include "support/render/RenderTest.h"

namespace dischost {
namespace {

using RenderAssets = RenderTest;

std::shared_ptr<Asset> Load(std::string_view file, std::string_view bytes)
{
    return Global<AssetTypes>().OfFile(file)->Load("thing", bytes);
}

std::string AsBinary(std::string document)
{
    // A binary glTF chunk is a multiple of four bytes long, and JSON is padded with spaces: 5
    // bytes become 8. The 20 added to the total are the file header of 12 bytes and the chunk
    // header of 8.
    document.resize((document.size() + 3) / 4 * 4, ' ');
    // Numbers are stored with the lowest byte first, whatever the machine's own order.
    const auto word = [](std::size_t n) { return std::string{char(n), char(n >> 8), char(n >> 16), char(n >> 24)}; };
    return "glTF" + word(2) + word(20 + document.size()) + word(document.size()) + "JSON" + document;
}

TEST_F(RenderAssets, GltfIsPlacedMirroredAndSplitByMaterial)
{
    const std::string text = Files::Read(MESH_SAMPLE);
    for (const std::string& file : {text, AsBinary(text)}) {
        const auto mesh = Mesh::Decode(file);
        ASSERT_EQ(mesh->vertexCount(), 6);
        EXPECT_THAT(mesh->vertices()[1], IsNear(Vec3(-12, 0, 0)));
        EXPECT_THAT(mesh->lightMapUv()[2], IsNear(Vec2(0, 0.75f)));
        EXPECT_THAT(mesh->normals()[0], IsNear(kForward));
        // Mirroring turns triangles inside out, so two corners of each are swapped to make them
        // face the right way again, as in 0, 2, 1.
        EXPECT_THAT(mesh->triangles(), ElementsAre(3, 5, 4, 0, 2, 1));
        EXPECT_EQ(mesh->subMeshCount(), 2);
    }
}

TEST_F(RenderAssets, DamagedOnesGiveAnErrorThatNamesThem)
{
    // Replacing one value in a good file ties the expected error to that value.
    const auto gltf = [text = Files::Read(MESH_SAMPLE)](auto from, auto to) { return ReplaceAll(text, from, to); };
    const std::string png = Bitmap(16, 16).EncodePng();
    const struct {
        const char* file;
        std::string bytes;
        const char* error;
    } cases[] = {
        {".gltf", gltf("\"byteOffset\": 60", "\"byteOffset\": 61"), "the index 9 is outside"},
        {".gltf", gltf("\"byteOffset\": 36", "\"byteOffset\": 44"), "outside its buffer"},
        {".gltf", gltf("\"POSITION\": 0", "\"POSITION\": 900000"), "no entry 900000"},
        {".gltf", gltf("\"indices\": 2", "\"indices\": 900000"), "accessor"},
        {".gltf", gltf("\"buffer\": 0", "\"buffer\": 4"), "no buffer 4"},
        {".gltf", gltf("\"mesh\": 0", "\"children\": [0]"), "twice"},
        {".gltf", gltf("\"uri\":", "\"uri\": \"" MESH_SAMPLE "\", \"was\":"), "embedded buffers"},
        {".glb", AsBinary(gltf("", "")).substr(0, 200), "glTF"},
        {".glb", png, "not a glTF file"},
        {".png", png.substr(0, 50), "damaged"},
        {".png", png.substr(0, 17) + "\x01" + png.substr(18), "each side"},
        {".jpg", "GIF89a", "not a PNG or JPEG"},
        {".shader", "\n@blend Sideways", "line 2: \"Sideways\" is no Blending"},
        {".shader", "@vertex\nvoid main() {}", "@fragment"},
        {".material", R"({"shader": "Nowhere"})", "no shader \"Nowhere\""},
        {".material", "{}", "needs a shader"},
        {".sprite", "{}", "needs a texture"},
    };
    for (const auto& c : cases)
        EXPECT_THAT(ErrorOf([&] { Load(c.file, c.bytes); }), testing::AllOf(HasSubstr("thing"), HasSubstr(c.error)));
}

TEST_F(RenderAssets, ADamagedOneIsLeftOutOfTheObjectsThatUseIt)
{
    const auto bundle = Bundle::From({"parts",
                                      {{"torn", "texture", "torn.png", Bitmap(4, 4).EncodePng().substr(0, 40)},
                                       {"bent", "mesh", "bent.glb", "glTF\x02"},
                                       {"paint", "material", "paint.material",
                                        R"({"shader": "Unlit", "colors": {"_Color": "#0f0"},
                                            "textures": {"_MainTex": {"asset": "parts/torn"}}})"}}});
    SceneObject& object = std::make_shared<Template>(R"({"components": [
        {"type": "MeshFilter", "mesh": {"asset": "parts/bent"}}, {"type": "MeshRenderer"}], "children": [
        {"position": [32, 32, 0], "scale": [64, 64, 1], "components": [{"type": "MeshFilter", "primitive": "Quad"},
         {"type": "MeshRenderer", "materials": [{"asset": "parts/paint"}]}]}]})")
                              ->Instantiate();
    // Both damaged assets are reported, yet the objects exist: the bent mesh is null, and the
    // material does without its texture and draws in plain green.
    const std::string errors = log.TakeErrors();
    EXPECT_THAT(errors, testing::AllOf(HasSubstr("\"torn\""), HasSubstr("\"bent\"")));
    EXPECT_EQ(object.GetComponent<MeshFilter>()->sharedMesh, nullptr);
    EXPECT_THAT(Screenshot().At(32, 32), Shows(kGreen));
}

TEST_F(RenderAssets, PicturesSurviveEncodingAndAreSpritesToo)
{
    Bitmap bitmap(16, 32, ToColor32(kBlue));
    // This fills the first 16 rows. PNG must return them exactly, alpha included, while JPEG has
    // no alpha and is lossy, so its colour is compared with a tolerance of 8.
    std::fill_n(bitmap.pixels().begin(), 16 * 16, Color32{255, 0, 0, 100});
    const auto png = AssetCast<Texture>(Load(".png", bitmap.EncodePng()));
    EXPECT_TRUE(std::ranges::equal(png->bitmap().pixels(), bitmap.pixels()));
    EXPECT_THAT(Bitmap::Decode(bitmap.EncodeJpeg(90)).At(2, 2), Shows(kRed, 8));

    const auto sprite = AssetCast<Sprite>(png);
    // Casting the same texture again gives the same sprite, not a second one.
    EXPECT_EQ(sprite, AssetCast<Sprite>(png));
    EXPECT_EQ(sprite->name(), "thing");
    // In a picture of 16 by 32 this is 4 / 16, 8 / 32, 8 / 16 and 8 / 32. The rectangle below
    // fails because 12 + 8 exceeds the width of 16.
    EXPECT_EQ(Sprite(png, {4, 8, 8, 8}).uvRect(), (Rect{0.25f, 0.25f, 0.5f, 0.25f}));
    EXPECT_THAT(ErrorOf([&] { Sprite(png, {12, 0, 8, 8}); }), HasSubstr("inside"));
}

TEST_F(RenderAssets, AMeshRefusesWhatWouldBeReadOutOfBounds)
{
    // Primitives are shared, so the test changes a clone.
    const auto mesh = AssetCast<Mesh>(Mesh::Of(Primitive::Quad)->Clone());
    EXPECT_THAT(ErrorOf([&] { mesh->SetTriangles({0, 1, 4}); }), HasSubstr("mesh \"Quad\": the index 4"));
    EXPECT_THAT(ErrorOf([&] { mesh->SetTriangles({0, 1, -1}); }), HasSubstr("the index -1"));
    // A single vertex would leave the existing triangles pointing past the end.
    EXPECT_THAT(ErrorOf([&] { mesh->SetVertices({kUp}); }), HasSubstr("outside"));
    EXPECT_THAT(ErrorOf([&] { mesh->SetUv({Vec2(0)}); }), HasSubstr("do not fit"));
    // A sub-mesh can be replaced, or added right after the last as index 1 is below, but not with
    // a gap between.
    EXPECT_THAT(ErrorOf([&] { mesh->SetSubMesh(2, {}); }), HasSubstr("no sub-mesh 2"));

    mesh->SetVertices(std::vector(8, kUp));
    EXPECT_EQ(mesh->normals().size(), 8u);
    mesh->SetSubMesh(1, {5, 6, 7});
    // The sub-meshes lie one after another in a single index list. Replacing the first with a
    // shorter one moves the start of the second, which must still begin with 5.
    mesh->SetSubMesh(0, {0, 1, 2});
    EXPECT_THAT(mesh->triangles(), ElementsAre(0, 1, 2, 5, 6, 7));
    EXPECT_EQ(mesh->SubMesh(1).front(), 5);
}

TEST_F(RenderAssets, PrimitivesFaceTheWayTheirNormalsPoint)
{
    using enum Primitive;
    for (const Primitive primitive : {Quad, Plane, Cube, Sphere, Cylinder}) {
        const Mesh& mesh = *Mesh::Of(primitive);
        for (std::size_t i = 0; i < mesh.triangles().size(); i += 3) {
            const auto corner = [&](int n) { return mesh.vertices()[mesh.triangles()[i + n]]; };
            const Vec3 facing = glm::cross(corner(1) - corner(0), corner(2) - corner(0));
            // The cross product points to the side that the triangle faces. It must agree with the
            // vertex normal and, for these shapes around the origin, point outwards. The bound
            // just below zero admits triangles without area and flat shapes through the origin,
            // where the product is 0.
            ASSERT_GT(glm::dot(facing, mesh.normals()[mesh.triangles()[i]]), -1e-6f) << mesh.name();
            ASSERT_GT(glm::dot(facing, corner(0)), -1e-6f) << mesh.name();
        }
    }
}

TEST_F(RenderAssets, SubMeshesTakeTheMaterialsInTurnAndCopiesAreMadeOnce)
{
    const auto red = AssetCast<Material>(Load(".material", R"({"shader": "Unlit", "colors": {"_Color": "#f00"}})"));
    SceneObject& object = std::make_shared<Template>(R"({"position": [32, 32, 0], "scale": [64, 64, 1], "components":
        [{"type": "MeshFilter", "primitive": "Quad"}, {"type": "MeshRenderer"}]})")
                              ->Instantiate();
    MeshRenderer& renderer = *object.GetComponent<MeshRenderer>();
    // Both slots hold one material, yet materials() must give each slot its own copy; otherwise
    // the green would also reach the first slot and the shared red.
    renderer.SetSharedMaterials({red, red});
    const auto mesh = object.GetComponent<MeshFilter>()->mesh();
    mesh->SetTriangles({0, 2, 3});
    mesh->SetSubMesh(1, {3, 1, 0});
    renderer.materials()[1]->SetColor(kGreen);

    const Bitmap picture = Screenshot();
    EXPECT_THAT(picture.At(8, 56), Shows(kRed));
    EXPECT_THAT(picture.At(56, 8), Shows(kGreen));
    EXPECT_EQ(red->color(), kRed);
    const auto own = renderer.material();
    // The copy is made once and kept, so later calls change the same material. A copied object
    // gets its own.
    EXPECT_EQ(renderer.material(), own);
    EXPECT_NE(object.Copy().GetComponent<MeshRenderer>()->material(), own);
}

} // namespace
} // namespace dischost
