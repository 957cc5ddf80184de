/*
 * Checks that objects described in JSON come to life whole or not at all. The fixture mounts
 * in-memory assets in the global AssetLibrary, templates and scenes refer to them by name, and a
 * probe component records what its speed was when it was created. The tests follow objects through
 * instantiating, copying, loading a scene and replacing it, then feed in broken scenes to see that
 * the world stays as it was.
 */
#include "engine/assets/AssetLibrary.h"
#include "engine/assets/AssetTypes.h"
#include "engine/assets/Fields.h"
#include "engine/base/Layers.h"
#include "engine/scene/SceneLoad.h"
#include "engine/scene/World.h"
#include "support/EngineTest.h"

namespace dischost {
namespace {

enum class Gait { Walk, Run };
DISCHOST_ENUM(Gait, Walk, Run)

struct Follower : Component {
    // Holds a reference inside a plain struct, so redirecting references is tested within a vector
    // and an optional as well as in a direct field.
    struct Stop {
        Handle<Transform> at;
        void Declare(Fields& fields) { fields("at", at); }
    };

    float speed = 1;
    float speedAtCreation = 0;
    Gait gait = Gait::Walk;
    Handle<SceneObject> leader;
    std::vector<Stop> stops;
    std::optional<Stop> rest;
    std::shared_ptr<TextAsset> notes;

    void Declare(Fields& fields) override
    {
        fields("speed", speed);
        fields("gait", gait);
        fields("leader", leader);
        fields("stops", stops);
        fields("rest", rest);
        fields("notes", notes);
    }
    // The template sets a speed of 3 and the default is 1, so a 3 kept here proves that the fields
    // are filled in before OnCreate runs.
    void OnCreate() override { speedAtCreation = speed; }
};

/// One asset, decoded on first use as a bundle would.
struct OneAsset : AssetSource {
    std::string type, bytes;
    std::shared_ptr<Asset> loaded;

    std::shared_ptr<Asset> Load(std::string_view) override
    {
        // Decodes once and hands out the same object afterwards. The requested name is ignored
        // because the source holds a single asset.
        return loaded ? loaded : loaded = Global<AssetTypes>().Named(type)->Load(name(), bytes);
    }
    bool ReleaseUnused() override { return false; }
};

struct Templates : EngineTest {
    Templates()
    {
        RegisterSceneTypes();
        Global<ComponentTypes>().Add<Follower>("Follower");
        // The template below asks for this asset as Notes, so finding it depends on a lookup that
        // ignores case.
        Add("notes", "text", "hello");
        Add("dog", "template", R"({"layer": "leaf", "children": [{"name": "home", "position": [1, 2, 3]}],
            "components": [{"type": "Follower", "speed": 3, "gait": "Run", "notes": {"asset": "Notes"},
                            "stops": [{"at": {"object": "home"}}], "rest": {"at": {"object": ""}}}]})");
    }

    void Add(const char* name, const char* type, std::string bytes)
    {
        // The map owns the source, while Mount is given only a reference. Adding a name again
        // drops the map's hold on the older source.
        const auto source = sources[name] = std::make_shared<OneAsset>();
        source->SetName(name);
        source->type = type;
        source->bytes = std::move(bytes);
        Global<AssetLibrary>().Mount(*source);
    }

    std::map<std::string, std::shared_ptr<OneAsset>> sources;
    World& world = Global<World>();
};

TEST_F(Templates, CopiesHaveTheirOwnInnerReferences)
{
    const auto dog = AssetCast<Template>(Global<AssetLibrary>().Find({"dog"}));
    // Lets go of the sources and their cached assets, so from here on the template itself must
    // keep what its copies need, such as the notes.
    sources.clear();
    SceneObject& first = dog->Instantiate();
    // This object lies outside the template, so a copy must go on pointing at it, while references
    // to inner objects move to the copy's own.
    first.GetComponent<Follower>()->leader = SceneObject::Create("outsider");

    // The copy is placed under the original's own home, which puts two objects called home in one
    // tree. Each follower must refer to the one directly below its own object.
    for (SceneObject* object : {&first, &first.Copy(first.transform().Find("home"))}) {
        const Follower& follower = *object->GetComponent<Follower>();
        EXPECT_EQ(object->name(), "dog");
        EXPECT_EQ(follower.speedAtCreation, 3);
        EXPECT_EQ(follower.gait, Gait::Run);
        EXPECT_EQ(follower.notes->bytes(), "hello");
        EXPECT_EQ(follower.leader->name(), "outsider");
        EXPECT_EQ(follower.stops.at(0).at->parent(), &object->transform());
        EXPECT_EQ(follower.stops.at(0).at->localPosition(), Vec3(1, 2, 3));
        // Only the root of the template names a layer, so home has taken it over.
        EXPECT_EQ(follower.stops.at(0).at->sceneObject().layer(), Layers::IndexOf("leaf"));
        EXPECT_EQ(follower.rest->at.get(), &object->transform());
    }
}

TEST_F(Templates, ASceneLoadsOverFramesAndSparesTheSurvivors)
{
    // The cat comes before rex in the list and points at a child that rex gets from its template,
    // so the reference can be resolved only once both objects exist.
    Add("park", "scene", R"({"objects": [
        {"name": "cat", "components": [{"type": "Follower", "leader": {"object": "rex/home"}, "enabled": false}]},
        {"name": "rex", "template": {"asset": "dog"}, "position": [10, 0, 0], "persistent": true}]})");
    const Handle<SceneObject> old = SceneObject::Create("old");

    const SceneLoad load("park");
    // The first step gets the load under way with the old scene still standing. The second
    // finishes it and removes the old object, which empties the handle.
    world.Step();
    EXPECT_TRUE(old && !load.IsDone() && load.progress() > 0);
    world.Step();
    ASSERT_TRUE(load.IsDone());
    EXPECT_FALSE(old);
    EXPECT_EQ(world.sceneName, "park");
    const Follower& cat = *SceneObject::Find("cat")->GetComponent<Follower>();
    EXPECT_FALSE(cat.enabled());
    // Rex stands at x = 10 and home at (1, 2, 3) within it, which gives (11, 2, 3).
    EXPECT_EQ(cat.leader->transform().position(), Vec3(11, 2, 3));

    Add("meadow", "scene", R"({"objects": []})");
    // Replaces the scene with no step in between. Rex stays because park marked it as persistent.
    LoadScene("meadow");
    EXPECT_FALSE(SceneObject::Find("cat"));
    EXPECT_TRUE(SceneObject::Find("rex"));
}

TEST_F(Templates, AWrongSceneIsNamedAndChangesNothing)
{
    // Wraps one field in an otherwise valid scene, so the error can come from that field alone.
    const auto with = [](const std::string& component) {
        return R"({"objects": [{"name": "a", "components": [{"type": "Follower", )" + component + "}]}]}";
    };
    // 1e99 is valid JSON but lies beyond the largest float, about 3.4e38, so it is refused as a
    // number. The asset dog does exist, but it is a template where a text is expected.
    const struct {
        std::string text;
        const char* error;
    } cases[] = {
        {R"({"objects": [)", "parse error"},
        {R"({"objects": [7]})", "expected an object"},
        {R"({"objects": [{"name": "a", "layer": "sky"}]})", "a: there is no layer \"sky\""},
        {R"({"objects": [{"components": [{"type": "Cat"}]}]})", "no component type \"Cat\""},
        {with(R"("sped": 1)"), "a: Follower: sped: there is no such field"},
        {with(R"("speed": 1e99)"), "speed: expected a number"},
        {with(R"("gait": "Fly")"), "expected one of Walk, Run"},
        {with(R"("leader": {"object": "b"})"), "there is no object \"b\""},
        {with(R"("notes": {"asset": "dog"})"), "wrong type"},
    };
    SceneObject::Create("old");
    for (const auto& c : cases) {
        Add("bad", "scene", c.text);
        const std::string error = ErrorOf([] { LoadScene("bad"); });
        EXPECT_THAT(error, testing::AllOf(HasSubstr("scene \"bad\""), HasSubstr(c.error)));
        // A count of 1 shows that object a, which several of the bad scenes name, was not left
        // behind.
        EXPECT_TRUE(SceneObject::Find("old") && world.objectCount() == 1) << c.text;
    }
}

} // namespace
} // namespace dischost
