#pragma once

#include "engine/assets/AssetBudget.h"
#include "engine/scene/Template.h"

#include <unordered_map>
#include <unordered_set>

namespace dischost {

/// Turns a blueprint into scene objects. They stay inactive until `Activate`, and are destroyed again if that is never
/// reached. Errors name the blueprint, the object and the field.
class SceneBuilder {
public:
    /// The most components that a file may give one object, its transform among them. They find each other by walking
    /// their object's list, as a canvas element does to find its canvas when it is enabled, so that many on one object
    /// take a time that grows with the square of their number.
    static constexpr std::size_t kMaxComponents = 128;

    explicit SceneBuilder(const Blueprint& blueprint) : blueprint_(blueprint) {}
    SceneBuilder(const SceneBuilder&) = delete;
    SceneBuilder& operator=(const SceneBuilder&) = delete;
    ~SceneBuilder();

    SceneObject& BuildTemplate(Transform* parent);
    /// Until `Activate` the roots outlast a clearing of the scene.
    void BuildScene();

    void Activate();

private:
    /// The file that a description comes from, and the object from which its paths start; none in a scene.
    struct Origin {
        std::shared_ptr<const Blueprint> blueprint;
        Transform* root;
    };

    struct Unread {
        Component* component;
        const Json* description;
        Origin origin;
    };

    struct Root {
        SceneObject* object;
        bool active = true;
        bool survives = false;
    };

    struct Description;
    class Resolver;
    /// The children of an object by name, in their order, so that references are found in constant time.
    using ChildrenByName = std::unordered_map<std::string_view, std::vector<Transform*>>;

    SceneObject& AddRoot(Transform* parent);
    SceneObject& AddChild(SceneObject& parent);
    /// Counts what the blueprint makes, which is refused beyond the budget of one asset.
    void CountObject();
    void CountDescription(const Json& json);
    /// A template's document is kept as long as it is used: each counts once, however often it is copied.
    void CountDocument(const Blueprint& blueprint);
    Transform* Find(Transform* parent, std::string_view path);
    void Describe(SceneObject& object, const Json& json, const Origin& origin);
    void Apply(SceneObject& object, const Description& description);
    void AddComponent(SceneObject& object, const Json& json, const Origin& origin);
    void ReadComponents();

    const Blueprint& blueprint_;
    std::vector<Root> roots_;
    std::vector<Unread> unread_;
    /// Under the key null, the roots of a scene.
    std::unordered_map<const Transform*, ChildrenByName> childrenByName_;
    /// The templates that it uses count with it.
    AssetBudget::Tally tally_;
    std::unordered_set<const Blueprint*> documents_;
    int depth_ = 0;
};

} // namespace dischost
