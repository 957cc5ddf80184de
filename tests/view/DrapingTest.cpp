/*
 * Drapes meshes over sloping ground and checks the resulting world heights, the number of rays
 * cast and the rendered colours. The shadow tests run frame by frame, because the component reacts
 * to changes in its transform. The mark tests call RefreshVertices directly and then place the
 * objects to match. Shared meshes and materials have to come through unchanged.
 */
#include "ViewTest.h"
#include "view/ShadowMeshOnGround.h"
#include "view/TargetMarkVerticesHelper.h"

namespace dischost {
namespace {

/// The ground rises by 1 for each metre of x.
struct Draping : ViewTest {
    Draping() { AddGround(kFairway).transform().SetEulerAngles({0, 0, 45}); }

    static const std::vector<Vec3>& VerticesOf(SceneObject& object)
    {
        return object.GetComponent<MeshFilter>()->sharedMesh->vertices();
    }

    static void ExpectAboveGround(SceneObject& object, float height)
    {
        // The ground satisfies y = x, so y - x is the vertical distance from it. A failed
        // assertion leaves this helper but not the calling test.
        for (const Vec3& vertex : VerticesOf(object)) {
            const Vec3 world = object.transform().TransformPoint(vertex);
            ASSERT_NEAR(world.y - world.x, height, 5e-4);
        }
    }

    SceneObject& plane = CreatePrimitive(Primitive::Plane);
    const Vec3 corner = VerticesOf(plane).front();
};

TEST_F(Draping, AShadowLiesOnTheGroundAndCastsRaysOnlyWhenItMoves)
{
    plane.AddComponent<ShadowMeshOnGround>();
    SceneObject::Create("no mesh").AddComponent<ShadowMeshOnGround>();
    Transform& shadow = plane.transform();
    shadow.SetLocalScale({0.5f, 2, 0.25f});
    shadow.SetPosition({3, 9, 1});
    shadow.SetEulerAngles({0, 90, 0});
    // One ray per vertex of the plane; the object without a mesh adds none.
    EXPECT_EQ(RaysOfNextFrame(), 121);
    ExpectAboveGround(plane, 0.002f);
    EXPECT_EQ(shadow.rotation(), kNoRotation);
    // The quarter turn moves into the vertices while the transform's rotation is reset. It acts
    // before the scale: turning scaled vertices would give -2 * corner.x here.
    EXPECT_NEAR(VerticesOf(plane).front().z, -corner.x, 1e-4);
    EXPECT_EQ(Mesh::Of(Primitive::Plane)->vertices().front(), corner);

    // Resetting the rotation is itself a change, so another cast follows. The vertices start from
    // the original mesh again, which undoes the earlier turn.
    EXPECT_EQ(RaysOfNextFrame(), 121) << "the rotation was not set again";
    EXPECT_EQ(VerticesOf(plane).front().z, corner.z);
    for (const auto& [move, rays] : {std::pair(0.0f, 0), {0.00005f, 0}, {0.0002f, 121}}) {
        shadow.SetPosition(shadow.position() + kRight * move);
        EXPECT_EQ(RaysOfNextFrame(), rays) << move;
    }
}

TEST_F(Draping, TheTargetMarkFacesTheWindAndShowsOverTheGround)
{
    SceneObject& second = CreatePrimitive(Primitive::Plane);
    SceneObject& slope = CreatePrimitive(Primitive::Plane);
    slope.transform().SetEulerAngles({0, 0, 45});
    auto& image = *plane.GetComponent<MeshRenderer>();
    image.SetSharedMaterial(Material::Default("Course/TargetMark"));
    second.SetActive(false);
    // The null entry and the camera, which has no mesh, have to be tolerated.
    auto& mark = plane.AddComponent<TargetMarkVerticesHelper>();
    *mark.objs = {nullptr, camera.sceneObject(), plane, second};
    *mark.imgRenderers = {nullptr, image};
    Global<World>().Step();

    const Vec3 place(1, 1.5f, 0);
    mark.RefreshVertices(0.2f, place, {-1, 0, -1});
    // The heights fit just this position, yaw and scale, so the test sets them itself. Yaw 45
    // faces (1, 0, 1), against the direction passed in. The inactive object is reshaped too.
    for (SceneObject* object : {&plane, &second}) {
        object->transform().SetPosition(place);
        object->transform().SetEulerAngles({0, 45, 0});
        object->transform().SetLocalScale(Vec3(0.2f));
        ExpectAboveGround(*object, -0.2f);
    }

    PlaceCamera({0, 6, 0}, {90, 0, 0});
    // Index 1 is the one usable renderer: 0 is null and the others are out of range, so their blue
    // must have no effect.
    for (const int index : {-1, 0, 1, 2})
        mark.SetImageMaterialProperty(index, "_Color", index == 1 ? kRed : kBlue);
    // The mark lies 0.2 below the slope drawn here, so it shows only if the slope's depth doesn't
    // hide it.
    EXPECT_THAT(PixelAt(NextPicture(), {1, 1, 0}), Shows(kRed));
    slope.SetActive(false);
    mark.SetImageAlpha(1, 0.5f);
    EXPECT_THAT(PixelAt(NextPicture(), {1, 1, 0}), Shows(kRed * 0.5f));
    EXPECT_EQ(Material::Default("Course/TargetMark")->color(), kWhite);
}

TEST_F(Draping, MarkMeshesOfDifferentSizesAreAnError)
{
    auto& mark = plane.AddComponent<TargetMarkVerticesHelper>();
    *mark.objs = {plane, CreatePrimitive(Primitive::Quad)};
    Global<World>().Step();
    EXPECT_THAT(ErrorOf([&] { mark.RefreshVertices(1, {}, {}); }), HasSubstr("121 vertices"));
    // The size mismatch is found before the first mesh is altered.
    EXPECT_EQ(VerticesOf(plane).front(), corner);
}

} // namespace
} // namespace dischost
