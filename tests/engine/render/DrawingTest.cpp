/*
 * Draws small scenes and compares single pixels, draw counts and logged errors with what is
 * expected. Tests set up quads, cameras and materials, call Screenshot() or DrawFrame() and probe
 * points such as (8, 8), with y counted upward from the bottom row. Callbacks on renderers,
 * effects and the overlay run inside those calls and see locals that were changed between two
 * pictures. Later pictures in a test build on the state left by earlier ones, so the order of
 * steps matters.
 */
#include "engine/render/Lighting.h"
#include "engine/render/PostEffect.h"
#include "support/render/RenderTest.h"

namespace dischost {
namespace {

using Drawing = RenderTest;

constexpr Rect kAll{0, 0, 64, 64};

std::shared_ptr<Material> MaterialOf(std::string_view fragments)
{
    const std::string text = "@name Custom\n@vertex\nvoid main() { StandardVertex(); }\n" + std::string(fragments);
    return std::make_shared<Material>(Shader::Decode(text));
}

/// Red at the bottom left, green at the bottom right, blue at the top left, white at the top right.
std::shared_ptr<Texture> Corners()
{
    // Pixel (1, 1) is not written, so the white at the top right is what a new Bitmap holds.
    Bitmap bitmap(2, 2);
    bitmap.At(0, 0) = ToColor32(kRed);
    bitmap.At(1, 0) = ToColor32(kGreen);
    bitmap.At(0, 1) = ToColor32(kBlue);
    auto texture = std::make_shared<Texture>(bitmap);
    // Without blending between texels, a probe inside a quarter reads that corner's pure colour.
    texture->filterMode = FilterMode::Point;
    return texture;
}

TEST_F(Drawing, CullsCallsBackAndCountsWithoutAContext)
{
    int seen = 0;
    AddQuad({8, 8, 8, 8}, kRed).onWillRender.Add([&](Camera&) { ++seen; });
    // Adds ten rather than one, so the total tells which callback ran. This quad starts at x = 70,
    // beyond the 64 wide view.
    AddQuad({70, 8, 8, 8}, kRed).onWillRender.Add([&](Camera&) { seen += 10; });
    AddQuad({8, 8, 8, 8}, kRed, -200);
    AddQuad(kAll, kRed).sceneObject().SetLayer(5);
    AddQuad(kAll, kRed).SetEnabled(false);
    camera.cullingMask = ~MaskOf(5);

    graphics.DrawFrame();
    EXPECT_EQ(seen, 1);
    // The other three drop out by depth, by layer 5 missing from the mask and by being disabled,
    // which leaves one quad of two triangles.
    EXPECT_EQ(graphics.stats().drawCalls, 1);
    EXPECT_EQ(graphics.stats().triangles, 2);
    EXPECT_FALSE(graphics.hasContext());
}

TEST_F(Drawing, TexturesStandUprightAndChangesShow)
{
    MeshRenderer& quad = AddQuad(kAll, kWhite);
    const auto texture = Corners();
    quad.material()->SetMainTexture(texture);
    Bitmap picture = Screenshot();
    EXPECT_THAT(picture.At(8, 8), Shows(kRed));
    EXPECT_THAT(picture.At(56, 8), Shows(kGreen));
    EXPECT_THAT(picture.At(8, 56), Shows(kBlue));

    texture->Edit().At(1, 0) = {255, 255, 0};
    // The probe at x = 8 has u = 8 / 64 = 0.125 and now reads 0.625, the right column, whose lower
    // texel has just become yellow. The texture was already drawn once, so the edit has to be
    // noticed.
    quad.material()->SetMainTextureOffset({0.5f, 0});
    // This has to be a mesh of the quad's own, for the test ends by checking that the shared
    // primitive kept its size.
    const auto mesh = quad.sceneObject().GetComponent<MeshFilter>()->mesh();
    EXPECT_THAT(Screenshot().At(8, 8), Shows({1, 1, 0}));

    // The corners now span the lower left quarter, 32 pixels wide, with their old texture
    // coordinates. At x = 24 u is 24 / 32 + 0.5 = 1.25, which wraps to 0.25 and reads red.
    mesh->SetVertices({{-0.5f, -0.5f, 0}, {0, -0.5f, 0}, {-0.5f, 0, 0}, {0, 0, 0}});
    picture = Screenshot();
    EXPECT_THAT(picture.At(24, 8), Shows(kRed));
    EXPECT_THAT(picture.At(56, 8), Shows(kBlack));
    EXPECT_EQ(Mesh::Of(Primitive::Quad)->bounds().size(), Vec3(1, 1, 0));
}

TEST_F(Drawing, DepthQueuesAndSortingOrderDecideWhatIsOnTop)
{
    const auto glass = [](float x, Color color, float z) -> Renderer& {
        return AddQuad({x, 0, 16, 64}, color, z, "Unlit/Transparent");
    };
    // The farther glass is drawn first although it was added last: half red over green gives (0.5,
    // 0.5, 0). In order of creation green would cover the red.
    glass(0, {1, 0, 0, 0.5f}, 1);
    glass(0, kGreen, 2);
    glass(16, kRed, 1);
    // A higher sortingOrder beats distance. The farther green can show only because the red glass
    // in front leaves no depth behind.
    glass(16, kGreen, 2).sortingOrder = 1;
    glass(32, kRed, 1);
    glass(32, kGreen, 2).material()->renderQueue += 1;
    glass(48, kRed, 9).sortingOrder = 1;
    // These opaque quads have the highest sortingOrder, yet the glass of the first three strips is
    // drawn over them, so the queue counts before the order. Blue at 5 hides white at 6 and the
    // red glass at 9 by depth.
    AddQuad(kAll, kBlue, 5).sortingOrder = 7;
    AddQuad(kAll, kWhite, 6).sortingOrder = 8;

    const Bitmap picture = Screenshot();
    EXPECT_THAT(picture.At(8, 8), Shows({0.5f, 0.5f, 0}));
    EXPECT_THAT(picture.At(24, 8), Shows(kGreen));
    EXPECT_THAT(picture.At(40, 8), Shows(kGreen));
    EXPECT_THAT(picture.At(56, 8), Shows(kBlue));
}

// With equal depth, queue and sortingOrder, the order of enabling decides. The colours are fully
// opaque, so the pixel names the quad drawn last.
TEST_F(Drawing, OfEqualsTheOneSwitchedOnLastIsOnTopWhateverLeftMeanwhile)
{
    const auto glass = [](Color color) -> Renderer& { return AddQuad(kAll, color, 1, "Unlit/Transparent"); };
    Renderer& red = glass(kRed);
    Renderer& green = glass(kGreen);
    Renderer& blue = glass(kBlue);
    EXPECT_THAT(Screenshot().At(8, 8), Shows(kBlue));
    // The oldest leaves, and the newest stays on top.
    red.SetEnabled(false);
    // The order was red, green, blue. Filling red's gap with the last entry would give blue, green
    // and put green on top.
    EXPECT_THAT(Screenshot().At(8, 8), Shows(kBlue));
    blue.SetEnabled(false);
    EXPECT_THAT(Screenshot().At(8, 8), Shows(kGreen));
    // Both go behind green in this order, so once green leaves, red and blue remain with blue on
    // top.
    red.SetEnabled(true);
    blue.SetEnabled(true);
    green.SetEnabled(false);
    EXPECT_THAT(Screenshot().At(8, 8), Shows(kBlue));
    blue.sceneObject().DestroyNow();
    EXPECT_THAT(Screenshot().At(8, 8), Shows(kRed));
}

TEST_F(Drawing, CamerasDrawInDepthOrderIntoTheirViewports)
{
    camera.backgroundColor = kBlue;
    // With an empty mask the camera still clears, so blue marks where it has drawn.
    camera.cullingMask = 0;
    Camera& inset = AddCamera();
    // The inset covers 32 to 64 in x and y and fits the whole view into it. The red left half of
    // the world lands on x from 32 to 48, the green background on 48 to 64.
    inset.rect = {0.5f, 0.5f, 0.5f, 0.5f};
    inset.backgroundColor = kGreen;
    AddQuad({0, 0, 32, 64}, kRed);

    Bitmap picture = Screenshot();
    EXPECT_THAT(picture.At(8, 40), Shows(kBlue));
    EXPECT_THAT(picture.At(40, 40), Shows(kRed));
    EXPECT_THAT(picture.At(56, 40), Shows(kGreen));
    inset.clearFlags = ClearFlags::Depth;
    EXPECT_THAT(Screenshot().At(56, 40), Shows(kBlue));
    // Now the inset draws first, and the main camera's clear wipes it out.
    inset.depth = -1;
    EXPECT_THAT(Screenshot().At(40, 40), Shows(kBlue));
}

TEST_F(Drawing, AMirrorRendersAnotherCameraFromItsCallback)
{
    AddQuad({0, 40, 16, 16}, kRed).sceneObject().SetLayer(1);
    Camera& mirror = AddCamera();
    // Disabled, so it draws when the callback calls Render() and not as part of the frame.
    mirror.SetEnabled(false);
    // The surface is not put in layer 1, so the mirror leaves it out and its callback is not
    // called again from there.
    mirror.cullingMask = MaskOf(1);
    mirror.targetTexture = RenderTexture::GetTemporary({64, 64, 16, RenderTextureFormat::Rgb565, 2});
    // The added matrix turns y into 64 - y, so the quad at 40 to 56 appears at 8 to 24 in the
    // texture.
    mirror.SetWorldToCameraMatrix(camera.worldToCameraMatrix() * Compose({0, 64, 0}, kNoRotation, {1, -1, 1}));

    bool invert = true;
    MeshRenderer& surface = AddQuad(kAll, kWhite, 5);
    surface.material()->SetMainTexture(mirror.targetTexture);
    surface.onWillRender.Add([&](Camera&) {
        // Mirroring reverses the winding of the triangles, so without this the quad is culled, as
        // the last picture shows. The flag belongs to graphics and is reset at once, because the
        // main camera goes on drawing after the callback.
        graphics.invertCulling = invert;
        mirror.Render();
        graphics.invertCulling = false;
    });

    const Bitmap picture = Screenshot();
    EXPECT_THAT(picture.At(8, 48), Shows(kRed));
    EXPECT_THAT(picture.At(8, 16), Shows(kRed));
    EXPECT_THAT(picture.At(8, 32), Shows(kBlack));
    invert = false;
    EXPECT_THAT(Screenshot().At(8, 16), Shows(kBlack));
}

// The callback runs while the camera is in the middle of its drawing. The destroyed quad must drop
// out of that same picture, and Render() on the same camera must end in a logged error instead of
// recursion.
TEST_F(Drawing, CallbacksMayFailDestroyAndRecurse)
{
    MeshRenderer& doomed = AddQuad(kAll, kRed);
    AddQuad({0, 0, 8, 8}, kGreen, -1).onWillRender.Add([&](Camera& drawing) {
        doomed.sceneObject().DestroyNow();
        drawing.Render();
    });
    const Bitmap picture = Screenshot();
    EXPECT_THAT(log.TakeErrors(), HasSubstr("within its own drawing"));
    EXPECT_THAT(picture.At(4, 4), Shows(kGreen));
    EXPECT_THAT(picture.At(32, 32), Shows(kBlack));
}

TEST_F(Drawing, InstancesTakeOneCallAndTheirOwnValuesForOneFrame)
{
    // _Tint is a vertex input with one value for each instance, while _Color is a uniform shared
    // by the whole call.
    const auto material = std::make_shared<Material>(Shader::Decode(R"(
        @vertex
        in vec4 _Tint;
        void main() { StandardVertex(); v_Color = _Tint; }
        @fragment
        void main() { o_Color = v_Color * _Color; })"));
    const Mat4 places[] = {Compose({8, 8, 0}, kNoRotation, Vec3(8)), Compose({40, 8, 0}, kNoRotation, Vec3(8))};
    PropertyBlock block;
    block.SetVectorArray("_Tint", std::array{Vec4(1, 0, 0, 1), Vec4(0, 1, 0, 1)});
    block.SetColor("_Color", {0.5f, 1, 1});
    Camera& other = AddCamera();
    other.SetEnabled(false);
    graphics.DrawMeshInstanced(*Mesh::Of(Primitive::Quad), 0, *material, places, &block, 0, &camera);
    // The frame is drawn later, so the values handed over above must survive this.
    block.Clear();
    // The other camera is disabled, so this neither shows nor counts. The two draw calls are the
    // pair of instances and the blue quad.
    graphics.DrawMeshInstanced(*Mesh::Of(Primitive::Quad), 0, *material, places, &block, 0, &other);
    AddQuad({0, 32, 8, 8}, kBlue, 5);

    const Bitmap picture = Screenshot();
    // Tint times _Color: (1, 0, 0) * (0.5, 1, 1) is (0.5, 0, 0), and the green of the second
    // instance is unchanged.
    EXPECT_THAT(picture.At(8, 8), Shows({0.5f, 0, 0}));
    EXPECT_THAT(picture.At(40, 8), Shows(kGreen));
    EXPECT_THAT(picture.At(4, 36), Shows(kBlue));
    EXPECT_EQ(graphics.stats().drawCalls, 2);
    // Nothing was queued again, so the instances are gone.
    EXPECT_THAT(NextPicture().At(8, 8), Shows(kBlack));
}

TEST_F(Drawing, AnImageEffectBlitsPassesAndRunsACommandBuffer)
{
    // The add pass reads the mask 16 texels to the left, 16 / 64 = 0.25 in texture coordinates.
    // The green quad drawn at x from 8 to 16 therefore shows at 24 to 32, beside the red one.
    const auto filter = MaterialOf(R"(
        @pass nothing
        @fragment
        void main() { o_Color = vec4(0.0); }
        @pass add
        @fragment
        uniform sampler2D _Mask;
        uniform vec4 _Mask_TexelSize;
        void main() { o_Color = BaseColor() + texture(_Mask, v_Uv - vec2(16.0 * _Mask_TexelSize.x, 0.0)); })");
    const auto mask = std::make_shared<RenderTexture>(RenderTextureSpec{64, 64});
    filter->SetTexture("_Mask", mask);
    const auto solid = std::make_shared<Material>("Unlit");
    solid->SetColor(kGreen);
    const auto buffer = std::make_shared<CommandBuffer>();
    buffer->SetRenderTarget(mask);
    buffer->ClearRenderTarget(false, true, kBlack);
    buffer->DrawRenderer(AddQuad({8, 8, 8, 8}, kRed), solid);

    int pass = filter->shader()->FindPass("add");
    camera.sceneObject().AddComponent<PostEffect>().onRenderImage.Add([&](auto& source, auto& destination) {
        // The mask has to be filled before Blit() samples it.
        graphics.Execute(*buffer);
        graphics.Blit(source, destination, filter.get(), pass);
    });
    const Bitmap picture = Screenshot();
    EXPECT_THAT(picture.At(12, 12), Shows(kRed));
    EXPECT_THAT(picture.At(28, 12), Shows(kGreen));
    // Row 52 mirrors row 12, so green here would mean the mask was read upside down.
    EXPECT_THAT(picture.At(28, 52), Shows(kBlack));

    // The lambda holds pass by reference. The shader has passes 0 and 1, so 2 is refused with an
    // error and the picture goes through unchanged.
    pass = 2;
    EXPECT_THAT(Screenshot().At(12, 12), Shows(kRed));
    EXPECT_THAT(log.TakeErrors(), HasSubstr("\"Custom\" has no pass 2"));
    EXPECT_EQ(RenderTexture::TemporariesInUse(), 0);
}

TEST_F(Drawing, OverlayBatchesKeepTheirOrderAndAreClipped)
{
    // This quad is nearer than the overlay, whose corners lie at z = 500, and the overlay must
    // still come out on top.
    AddQuad(kAll, kWhite, -99);
    const auto square = [](Color32 color) {
        const ColoredVertex corners[] = {{{0, 0, 500}, color, {0, 0}},
                                         {{32, 0, 500}, color, {1, 0}},
                                         {{32, 32, 500}, color, {1, 1}},
                                         {{0, 32, 500}, color, {0, 1}}};
        Batch batch;
        batch.mesh->SetGeometry(corners, std::array{0, 1, 2, 2, 3, 0});
        return batch;
    };
    Batch batches[] = {square({}), square({0, 0, 0, 128})};
    batches[0].texture = Corners();
    // The clip is in the square's own coordinates. With the shift of 32 it ends at x = 40, so
    // column 39 is darkened by the half transparent black and column 40 is not.
    batches[1].clip = Rect{0, 0, 8, 32};
    batches[1].material = std::make_shared<Material>("UI/Default");
    // Sorting by queue could move this batch below the first one; overlays keep the order of the
    // array instead.
    batches[1].material->renderQueue = 1;
    Global<DrawSources>().onOverlay.Add([&](DrawList& list) {
        list.Add(batches, Compose({32, 0, 0}, kNoRotation, Vec3(1)));
    });

    const Bitmap picture = Screenshot();
    EXPECT_THAT(picture.At(30, 4), Shows(kWhite));
    EXPECT_THAT(picture.At(39, 4), Shows({0.5f, 0, 0}));
    EXPECT_THAT(picture.At(40, 4), Shows(kRed));
    EXPECT_THAT(picture.At(60, 4), Shows(kGreen));
}

TEST_F(Drawing, LitSurfacesGetSunAmbientLightAndFog)
{
    Atmosphere& air = SceneObject::Create("air").AddComponent<Atmosphere>();
    air.ambientAbove = air.ambientBelow = {0, 0, 0.25f};
    air.horizonColor = kGreen;
    Light& sun = SceneObject::Create("sun").AddComponent<Light>();
    sun.color = kRed;
    sun.intensity = 1;
    // The light points 60 degrees down and meets the upright quad at cos 60 = 0.5. Half of the red
    // plus the blue ambient light gives (0.5, 0, 0.25).
    sun.transform().SetEulerAngles({60, 0, 0});
    AddQuad({0, 0, 40, 64}, kWhite, 0, "Lit");
    // Mirrored, and still seen from its front.
    AddQuad({48, 0, -8, 64}, kWhite, 0, "Lit").material()->SetTexture("_LightMap", Texture::Black());

    const Bitmap picture = Screenshot();
    EXPECT_THAT(picture.At(32, 32), Shows({0.5f, 0, 0.25f}));
    // The black light map takes the sun away and leaves the ambient light. The negative width puts
    // this quad at x from 40 to 48 with its winding reversed, so culling has to allow for mirrored
    // transforms.
    EXPECT_THAT(picture.At(44, 32), Shows({0, 0, 0.25f}));
    EXPECT_THAT(picture.At(60, 32), Shows(kGreen));
    air.fogDensity = 0.01f;
    // exp(-1) is about 0.37, the share of the surface colour that is left; the other 0.63 is the
    // green of the horizon.
    EXPECT_THAT(Screenshot().At(32, 32), Shows(Lerp(kGreen, Color{0.5f, 0, 0.25f}, std::exp(-1.0f))));
}

TEST_F(Drawing, ABrokenShaderIsNamedOnceAndTheFrameStillDraws)
{
    AddQuad({0, 0, 32, 64}, kRed).SetSharedMaterial(MaterialOf("@fragment\nvoid main() { nonsense; }"));
    AddQuad({32, 0, 32, 64}, kGreen);
    const Bitmap picture = Screenshot();
    EXPECT_THAT(log.TakeErrors(), testing::AllOf(HasSubstr("shader \"Custom\""), HasSubstr("0:5")));
    EXPECT_THAT(picture.At(8, 8), Shows({1, 0, 1}));
    EXPECT_THAT(picture.At(40, 8), Shows(kGreen));
    Screenshot();
}

TEST_F(Drawing, ShadersAsUsersWriteThemPassTheCheckAndCompile)
{
    const std::string standard = "@vertex\nvoid main() { StandardVertex(); }\n@fragment\n";
    // Each text must come out pure green. In the second, unset uniforms are zero: the lights add
    // nothing, the loop up to u_Lights.count does not run and u_Mode takes the default. In the
    // third, step(2.0, x) is 0 for coordinates up to 1. In the fourth, the weights add up to 4 *
    // 0.25 = 1, and two taps at half weight keep that sum.
    const std::string cases[] = {
        "#version 300 es\n" + standard +
            "precision mediump float;\n#define SCALE(x, k) ((x) * (k))\n#if defined(FRAGMENT) && 2 > 1\n"
            "#define TINT vec3(0.0, 0.5, 0.0)\n#elif 1\n#define TINT vec3(0.5)\n#else\n#define TINT vec3(1.0)\n#endif\n"
            "#pragma optimize(on)\n#line 40\nvoid main() { o_Color = vec4(SCALE(TINT, 2.0), 1.0); }",
        standard + R"(const int N = 8;
struct Light { vec3 color; float range; };
struct Lights { Light items[N]; int count; };
layout(std140) uniform Extra { vec4 u_Tints[N]; int u_Mode; };
uniform Lights u_Lights;
void main()
{
    vec3 sum = vec3(0.0, 1.0, 0.0);
    for (int i = 0; i < N; ++i)
        sum += u_Lights.items[i].color * u_Tints[i].rgb;
    for (int i = 0; i < u_Lights.count && i < N * 2; i++) { if (i == 3) continue; sum *= 0.9; }
    int k = 0;
    while (k < 4) { k += 1; }
    do { k--; } while (k > 0);
    switch (u_Mode) {
    case 1: sum *= 0.5; break;
    case 2: { sum = sum.bgr; break; }
    default: break;
    }
    o_Color = vec4(sum, 1.0);
})",
        // Prototypes, overloads that call each other, comments anywhere and continued lines.
        standard + R"(float /* width */ Edge(float x /* , float y */);
vec2 Edge(vec2 v) { return vec2(Edge(v.x), Edge(v.y)); }
float Edge(float x) { return step(2.0, x); } // after
float Weight(float x) { return x * x; }
float Blend(float x) { return Weight(x) * 0.5; }
float Weight(vec2 v) { return Blend(v.x) + Blend(v.y); }
#define LONG_SUM(a, b) \
    ((a) + \
     (b))
void main() { o_Color = vec4(Edge(v_Uv).x, LONG_SUM(0.0, 1.0), Edge(v_Uv).y, 1.0) * min(Weight(v_Uv) + 1.0, 1.0); })",
        standard + R"(struct Light { vec3 color; float range; };
const float kWeights[5] = float[5](0.0, 0.25, 0.25, 0.25, 0.25);
const vec2 kTaps[] = vec2[](vec2(0.0), vec2(0.0));
Light Pick(Light lights[4], int i) { return lights[i]; }
void Accumulate(inout vec4 sum, in highp vec2 uv, const float w) { sum += texture(_MainTex, uv) * _Color * w; }
void main()
{
    Light lights[4];
    for (int i = 0; i < 4; ++i) lights[i] = Light(vec3(float(i)), 1.0);
    vec4 sum = vec4(0.0);
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < kTaps.length(); ++j)
            Accumulate(sum, v_Uv + kTaps[j] * float(i) / 64.0, kWeights[i] * 0.5);
    mat3 m = mat3(1.0);
    vec3 c = m * mix(sum.rgb, Pick(lights, 2).color, 0.0);
    o_Color = vec4(c.x > 0.5 ? c.zyx : c, textureLod(_MainTex, v_Uv, 0.0).a);
})",
        R"(@vertex
in vec4 _Tint;
out vec4 v_Tint;
void main() { StandardVertex(); v_Tint = _Tint; }
@fragment
in vec4 v_Tint;
#ifdef VERTEX
float Side() { return 0.0; }
#else
float Side() { return 1.0; }
#endif
#define SQUARE(x) ((x) * (x))
uniform mat4 u_Bones[gl_MaxDrawBuffers];
void main()
{
    float s = 0.0;
    for (int i = 0; i < 4; i++) for (int j = 0; j < 4; j++) { s += SQUARE(u_Bones[i][j][0]); }
    o_Color = vec4(0.0, Side(), s, 1.0);
})",
    };
    for (const std::string& text : cases) {
        MeshRenderer& quad = AddQuad(kAll, kGreen);
        quad.SetSharedMaterial(std::make_shared<Material>(Shader::Decode("@name Custom\n" + text)));
        quad.sharedMaterial()->SetColor(kGreen);
        EXPECT_THAT(Screenshot().At(8, 8), Shows(kGreen)) << text;
        EXPECT_EQ(log.TakeErrors(), "") << text;
        // Removed so that the green of the next round has to come from its own shader.
        quad.sceneObject().DestroyNow();
    }
    EXPECT_THAT(ErrorOf([] { Shader::Decode("#version 310 es\n@vertex\nvoid main() {}\n@fragment\nvoid main() {}"); }),
                HasSubstr("line 1: shaders are written in the version 300 es, not in \"#version 310 es\""));
}

TEST_F(Drawing, EveryBuiltInShaderShowsItsColour)
{
    // Additive fits in as well, because green added to a black background is still green.
    for (const char* shader : {"Unlit", "Unlit/Transparent", "Particles/Alpha", "Particles/Additive", "UI/Default"}) {
        MeshRenderer& quad = AddQuad(kAll, kGreen, 0, shader);
        EXPECT_THAT(Screenshot().At(8, 8), Shows(kGreen)) << shader;
        quad.sceneObject().DestroyNow();
    }
}

TEST_F(Drawing, GlObjectsGoWithTheirAssets)
{
    AddQuad(kAll, kRed);
    SceneObject::Create("air").AddComponent<Atmosphere>();
    Screenshot();
    // The picture before this has set up what the scene keeps in use, so the count is a baseline
    // for the additions below.
    const int before = graphics.glObjectCount();

    MeshRenderer& quad = AddQuad(kAll, kWhite, -1);
    quad.SetSharedMaterial(MaterialOf("@fragment\nvoid main() { o_Color = BaseColor(); }"));
    quad.material()->SetMainTexture(Corners());
    quad.sceneObject().GetComponent<MeshFilter>()->mesh();
    graphics.Blit(*Texture::White(), *RenderTexture::GetTemporary({8, 8, 16}), quad.material().get());
    Screenshot();
    EXPECT_EQ(graphics.glObjectCount(), before + 8);

    quad.sceneObject().DestroyNow();
    // Ten frames leave room for GL objects that go later than their assets.
    for (int i = 0; i < 10; ++i) {
        Global<World>().Step();
        graphics.DrawFrame();
    }
    EXPECT_EQ(graphics.glObjectCount(), before);

    // The next picture has to build its GL objects anew from the assets that are still there.
    graphics.Close();
    EXPECT_THAT(Screenshot().At(8, 8), Shows(kRed));
}

TEST_F(Drawing, AMachineWithoutGlSaysSo)
{
    // The threadsafe style starts the test program afresh for the child, so GL state from earlier
    // tests is not carried over as it would be by a plain fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto withoutDrivers = [&] {
        // Names a driver file for the EGL loader that should not exist, so that no driver is
        // found.
        setenv("__EGL_VENDOR_LIBRARY_FILENAMES", "none.json", 1);
        graphics.DrawFrame();
        // EXPECT_EXIT matches its pattern against standard error, so the message goes there.
        std::cerr << ErrorOf([&] { graphics.Screenshot(); });
        // Leaves without running destructors or exit handlers.
        std::_Exit(0);
    };
    EXPECT_EXIT(withoutDrivers(), testing::ExitedWithCode(0), "no usable OpenGL ES 3.0");
}

} // namespace
} // namespace dischost
