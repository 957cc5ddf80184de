/*
 * Checks the grass that SunLightPoint draws: where it grows, how it is lit, which way it leans,
 * and how many rays and draws it takes. The fixture gives the component cube meshes and plain
 * colours; each test then adds ground, sets the camera and looks at the result. Some tests read
 * pixels of a picture, others the instance matrices that NextTufts() collects and NextHeightOf()
 * searches. RaysOfNextFrame() and NextTufts() each step the world, so the order of calls matters
 * where rays are counted.
 */
#include "ViewTest.h"
#include "engine/base/Random.h"
#include "engine/render/Lighting.h"
#include "view/SunLightPoint.h"

namespace dischost {
namespace {

/// Tufts are cubes: green on the rough and red in bunkers. The camera has all of the half disc in view.
struct Grass : ViewTest {
    Grass()
    {
        // A fixed seed starts every test from the same random sequence.
        Global<Random>() = Random(1);
        auto& atmosphere = SceneObject::Create("air").AddComponent<Atmosphere>();
        atmosphere.ambientAbove = kWhite;
        camera.clearFlags = ClearFlags::SolidColor;
        camera.orthographic = true;
        camera.orthographicSize = 16;
        camera.nearClipPlane = -5;
        PlaceCamera({0.5f, 5, 0.5f}, {80, 0, 0});
        grass.RoughGrassMeshLOD_0 = grass.RoughGrassMeshLOD_1 = grass.RoughGrassMeshLOD_2 = Mesh::Of(Primitive::Cube);
        grass.BunkerGrassMeshLOD_0 = grass.BunkerGrassMeshLOD_1 = grass.BunkerGrassMeshLOD_2 =
            Mesh::Of(Primitive::Cube);
        grass.RoughGrassMaterial = MaterialOf(kGreen);
        grass.BunkerGrassMaterial = MaterialOf(kRed);
        grass.RoughGrassScale = grass.BunkerGrassScale = 2;
        grass.SetDiscPosAndRadius({}, 0);
    }

    static std::shared_ptr<Material> MaterialOf(Color color)
    {
        const auto material = std::make_shared<Material>("Course/Grass");
        material->SetColor(color);
        material->SetFloat("_Sway", 0);
        return material;
    }

    /// The draws of the next frame, as the camera is given them.
    std::vector<std::vector<Mat4>> NextTufts()
    {
        std::vector<std::vector<Mat4>> draws;
        const auto note = [&](const Camera&, DrawList& list) {
            for (const DrawList::Entry* entry : list.Sorted())
                draws.emplace_back(entry->draw.instances.begin(), entry->draw.instances.end());
        };
        // The callback writes to the local `draws`, so it has to be removed again before this
        // method returns. It adds one inner vector per draw, with one matrix per tuft.
        Global<DrawSources>().onCamera.Add(note, this);
        Global<World>().Step();
        graphics.DrawFrame();
        Global<DrawSources>().onCamera.Remove(this);
        return draws;
    }

    // Finds a tuft by the translation in the fourth column of its matrix, to within 0.01 in x and
    // z. Empty when no tuft of the next frame stands there.
    std::optional<float> NextHeightOf(Vec2 xz)
    {
        for (const auto& draw : NextTufts())
            for (const Mat4& tuft : draw)
                if (glm::distance(Vec2(tuft[3].x, tuft[3].z), xz) < 0.01f)
                    return tuft[3].y;
        return {};
    }

    // Initialized after the ViewTest base and before the body of Grass(), which already sets its
    // fields.
    SunLightPoint& grass = SceneObject::Create("grass").AddComponent<SunLightPoint>();
};

TEST_F(Grass, GrowsOnRoughAndBunkersOnly)
{
    AddGround(kRough, {-4, 0, 2}, 4);
    AddGround(kFairway, {0, 0, 2}, 4);
    AddGround(kBunker, {4, 0, 2}, 4);
    // Differs from kRough by only 0.00005, and still has to stay bare.
    AddGround(0.20015f, {0, 0, 6}, 4);
    const Bitmap picture = NextPicture();
    EXPECT_THAT(PixelAt(picture, {-3.5f, 0, 2.5f}), Shows(kGreen));
    EXPECT_THAT(PixelAt(picture, {4.5f, 0, 2.5f}), Shows(kRed));
    // In turn: on the fairway, on the ground that is almost rough, and beside the bunker, which
    // ends at x = 6.
    for (const Vec3 bare : {Vec3(0.2f, 0, 2), Vec3(0, 0, 6.5f), Vec3(9, 0, 2)})
        EXPECT_THAT(PixelAt(picture, bare), Shows(kBlack));

    // This tuft is about 4.5 from the camera along the ground, where the third mesh is in use, so
    // without that mesh the spot turns black.
    grass.BunkerGrassMeshLOD_2 = nullptr;
    EXPECT_THAT(PixelAt(NextPicture(), {4.5f, 0, 2.5f}), Shows(kBlack));
    grass.SetNotNeedDrawGrass(true);
    EXPECT_THAT(PixelAt(NextPicture(), {-3.5f, 0, 2.5f}), Shows(kBlack));
}

TEST_F(Grass, TakesItsLightFromTheGroundsLightMap)
{
    AddGround(kRough, {}, 40);
    SceneObject::Find("air")->GetComponent<Atmosphere>()->ambientAbove = kBlack;
    auto& sun = SceneObject::Create("sun").AddComponent<Light>();
    sun.transform().SetEulerAngles({90, 0, 0});
    sun.color = kWhite;
    sun.intensity = 1;
    // The ground spans -20 to 20, so x = -3.5 has u = 16.5 / 40 = 0.41 and falls on the dark left
    // texel, while x = 3.5 has u = 0.59 and falls on the right one. Point filtering keeps the two
    // from blending.
    const auto lightMap = std::make_shared<Texture>(Bitmap(2, 1));
    lightMap->Edit().At(0, 0) = ToColor32({0.2f, 0.2f, 0.2f});
    lightMap->filterMode = FilterMode::Point;
    grass.RoughGrassMaterial->SetTexture("_LightMap", lightMap);

    const Bitmap picture = NextPicture();
    EXPECT_THAT(PixelAt(picture, {-3.5f, 0, 3.5f}), Shows(kGreen * 0.2f));
    EXPECT_THAT(PixelAt(picture, {3.5f, 0, 3.5f}), Shows(kGreen));
}

TEST_F(Grass, LeansAwayFromTheDisc)
{
    // The square spans 1.25 to 1.75 in x and 3.25 to 3.75 in z, which leaves room for the single
    // tuft at (1.5, 3.5).
    AddGround(kRough, {1.5f, 0, 3.5f}, 0.5f);
    const auto blade = std::make_shared<Mesh>(*Mesh::Of(Primitive::Cube));
    std::vector<Vec3> vertices = blade->vertices();
    for (Vec3& vertex : vertices)
        vertex = (vertex + kUp * 0.5f) * Vec3(1, 5, 1);
    blade->SetVertices(vertices);
    grass.RoughGrassMeshLOD_1 = blade;
    EXPECT_THAT(PixelAt(NextPicture(), {4.5f, 0, 3.5f}), Shows(kBlack));

    // The disc is 10.5 to the left of the tuft and within its radius of 30, so the tall blade must
    // tip to the right: it covers x = 4.5 and leaves x = -3.5 black.
    grass.SetDiscPosAndRadius({-9, 0, 3.5f}, 30);
    const Bitmap picture = NextPicture();
    EXPECT_THAT(PixelAt(picture, {4.5f, 0, 3.5f}), Shows(kGreen));
    EXPECT_THAT(PixelAt(picture, {-3.5f, 0, 3.5f}), Shows(kBlack));
}

TEST_F(Grass, LooksAtEachCellOnceAndDrawsThreeLevels)
{
    AddGround(kRough);
    camera.transform().SetPosition({50.5f, 5, 50.5f});
    grass.SetNotNeedDrawGrass(true);
    EXPECT_EQ(RaysOfNextFrame(), 0) << "switched off, it looks for no ground";
    grass.SetNotNeedDrawGrass(false);
    // One ray for each of the 310 cells, which are the 13 + 41 + 256 tufts below, and one more
    // that every frame with grass switched on casts. The next frame casts only that one, since the
    // cells are known by then.
    EXPECT_EQ(RaysOfNextFrame(), 1 + 310);
    EXPECT_EQ(RaysOfNextFrame(), 1);
    using testing::SizeIs;
    EXPECT_THAT(NextTufts(), testing::UnorderedElementsAre(SizeIs(13), SizeIs(41), SizeIs(256)));

    // The camera moves but stays between 50 and 51 on both axes, so no new cells come up.
    camera.transform().SetPosition({50.8f, 5, 50.2f});
    EXPECT_EQ(RaysOfNextFrame(), 1);
    EXPECT_TRUE(NextHeightOf({50.5f, 53.5f})) << "a tuft stays where it was planted";
    camera.orthographicSize = 5;
    EXPECT_FALSE(NextHeightOf({60.5f, 53.5f})) << "out of view";
}

TEST_F(Grass, SinksTowardTheRimAndAsTheCameraClimbs)
{
    AddGround(kRough, {0, 1, 0});
    camera.orthographicSize = 30;
    // `sunk` is in units of the grass scale of 2, on ground at height 1: 0.75 puts the tuft at 1 -
    // 2 * 0.75 = -0.5. The fourth case adds a full 49/49 for the height to the 45/49 of the
    // second. Empty means that no tuft is drawn.
    const struct {
        float height, ahead;
        std::optional<float> sunk;
    } cases[] = {{5, 7, 0},      {5, 12, 45 / 49.0f}, {11.5f, 3, 0.75f}, {14.999f, 12, 94 / 49.0f},
                 {15.5f, 3, {}}, {2, 8, 13 / 49.0f},  {2, 9, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        camera.transform().SetPosition({50.5f, 1 + c.height, 50.5f});
        // 99 stands for "no tuft" on both sides, so a missing tuft matches only a case that
        // expects none.
        EXPECT_NEAR(NextHeightOf({50.5f, 50.5f + c.ahead}).value_or(99), c.sunk ? 1 - 2 * *c.sunk : 99, 1e-3);
    }

    // Comes last, because the cases above need the camera.
    camera.sceneObject().DestroyNow();
    Global<World>().Step();
    EXPECT_THAT(log.TakeErrors(), HasSubstr("no main camera"));
}

} // namespace
} // namespace dischost
