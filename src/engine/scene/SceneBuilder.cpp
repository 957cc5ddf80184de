/*
 * Builds objects from a blueprint's JSON in two passes, then wakes them. Describe goes down
 * through templates and children, making objects and adding components with default values, which
 * AddComponent queues. ReadComponents then fills in their fields, when every object that a path
 * may name exists. The roots stay inactive throughout, and roots_ holds them until Activate lets
 * them go; the destructor destroys those still in it. What is made is counted against one tally
 * along the way.
 */
#include "engine/scene/SceneBuilder.h"

#include "engine/assets/Fields.h"
#include "engine/base/Error.h"
#include "engine/base/Global.h"
#include "engine/base/Layers.h"
#include "engine/base/MemoryReserve.h"
#include "engine/base/ScopeExit.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace dischost {
namespace {

/// A list of descriptions that are read later.
struct JsonList {
    std::vector<const Json*> items;
};

// Keeps pointers into the document, not copies, so the document must outlive the list.
void ReadField(const Json& json, JsonList& list, References&)
{
    detail::ForEachElement(json, [&](const Json& item) { list.items.push_back(&item); });
}

// Nested calls build up the path of an error from the inside out, as in: scene "Hall": Door:
// Handle: there is no layer "Glass".
template <class Action>
void Within(const std::string& place, Action action)
{
    try {
        action();
    } catch (const std::exception& e) {
        Fail("{}: {}", place, MemoryReserve::Explain(e));
    }
}

} // namespace

/// What is absent stays as the template, or else the default, has it.
struct SceneBuilder::Description {
    std::shared_ptr<Template> base;
    std::optional<std::string> name, layer, tag;
    std::optional<bool> active, persistent;
    std::optional<Vec3> position, scale;
    std::optional<Quat> rotation;
    std::optional<RectLayout> rect;
    JsonList components, children;

    void Declare(Fields& fields)
    {
        fields("template", base);
        fields("name", name);
        fields("layer", layer);
        fields("tag", tag);
        fields("active", active);
        fields("persistent", persistent);
        fields("position", position);
        fields("rotation", rotation);
        fields("scale", scale);
        fields("rect", rect);
        fields("components", components);
        fields("children", children);
    }
};

// Follows references as seen from the file that they are written in: assets through its blueprint,
// paths from its root object. It keeps a reference to the origin, which must therefore outlive it.
class SceneBuilder::Resolver final : public References {
public:
    Resolver(SceneBuilder& builder, const Origin& origin) : builder_(builder), origin_(origin) {}

    std::shared_ptr<Asset> FindAsset(const AssetReference& reference) override
    {
        return origin_.blueprint->Find(reference);
    }

    Object& FindObject(std::string_view path, Test accepts) override
    {
        const Transform* found = builder_.Find(origin_.root, path);
        if (!found)
            Fail("there is no object \"{}\"", path);
        // The object itself is offered first and then its components in order; the first that the
        // field accepts is taken.
        if (accepts(found->sceneObject()))
            return found->sceneObject();
        for (const auto& component : found->sceneObject().components())
            if (accepts(*component))
                return *component;
        Fail("\"{}\" has no component of the right type", path);
    }

private:
    SceneBuilder& builder_;
    const Origin& origin_;
};

SceneBuilder::~SceneBuilder()
{
    // After Activate the list is empty and nothing happens here. If a build throws, this removes
    // what it had made so far.
    for (auto root = roots_.rbegin(); root != roots_.rend(); ++root)
        root->object->DestroyNow();
}

SceneObject& SceneBuilder::BuildTemplate(Transform* parent)
{
    // Should memory run out on the way, the room set aside serves to destroy what was made.
    MemoryReserve::Refill();
    SceneObject& root = AddRoot(parent);
    Within("template \"" + blueprint_.name() + "\"", [&] {
        // Set before the description is read, so that a "name" in the file replaces it and a file
        // without one keeps it.
        root.SetName(blueprint_.name());
        Describe(root, blueprint_.json(), {Share(blueprint_), &root.transform()});
        ReadComponents();
    });
    return root;
}

void SceneBuilder::BuildScene()
{
    MemoryReserve::Refill();
    Within("scene \"" + blueprint_.name() + "\"", [&] {
        JsonList objects;
        Fields fields;
        fields("objects", objects);
        References none;
        fields.Read(blueprint_.json(), none);
        // A null root makes paths start among the roots of the scene. All of them are described
        // before any field is read, so an object may refer to one that comes later in the list.
        for (const Json* json : objects.items)
            Describe(AddRoot(nullptr), *json, {Share(blueprint_), nullptr});
        ReadComponents();
    });
}

void SceneBuilder::Activate()
{
    // Emptied before anything wakes, so that the destructor no longer destroys these objects.
    const std::vector<Root> roots = std::exchange(roots_, {});
    std::vector<SceneObject*> waking;
    for (const Root& root : roots) {
        root.object->SurviveSceneLoads(root.survives);
        if (root.active)
            waking.push_back(root.object);
    }
    SceneObject::ActivateTogether(waking);
}

SceneObject& SceneBuilder::AddRoot(Transform* parent)
{
    CountObject();
    SceneObject& root = SceneObject::Create("", parent);
    // Must come before the root gets components or children: on an active object they would run
    // their callbacks before their fields are read.
    root.SetActive(false);
    root.SurviveSceneLoads();
    roots_.push_back({&root});
    return root;
}

void SceneBuilder::Describe(SceneObject& object, const Json& json, const Origin& origin)
{
    // Templates count as levels just as children do: an object whose template is itself based on
    // another template takes three.
    if (++depth_ > Transform::kMaxDepth)
        Fail("objects and templates nest too deeply");
    Description description;
    Resolver resolver(*this, origin);
    // Looked up by hand, because errors in reading the description need a name before the
    // description has been read. A name that is not a text gives "object" here.
    const auto name = json.find("name");
    Within(name != json.end() && name->is_string() ? name->get<std::string>() : "object", [&] {
        FieldsOf(description).Read(json, resolver);
        tally_.Add(description.name.value_or("").size() + description.tag.value_or("").size() +
                       description.layer.value_or("").size(),
                   1, "bytes of text");
        // A template that cannot be built counts as damaged, as one that cannot be read does: it is left out. Its
        // document is kept all the same.
        if (description.base)
            CountDocument(*description.base);
        if (description.base && !description.base->Problem()) {
            object.SetName(description.base->name());
            // The template is built into this same object, with itself as origin, so its paths
            // start from here and its assets are found through its own blueprint.
            Describe(object, description.base->json(), {description.base, &object.transform()});
        }
        // Comes after the template so that the object's own values win. The components and
        // children below are added to those of the template and do not replace them.
        Apply(object, description);
        for (const Json* component : description.components.items)
            AddComponent(object, *component, origin);
        for (const Json* child : description.children.items)
            Describe(AddChild(object), *child, origin);
    });
    --depth_;
}

SceneObject& SceneBuilder::AddChild(SceneObject& parent)
{
    CountObject();
    SceneObject& child = SceneObject::Create("", &parent.transform());
    // A child starts with the layer that its parent has at this moment; its own description may
    // then choose another.
    child.SetLayer(parent.layer());
    return child;
}

void SceneBuilder::CountObject()
{
    // Counted before the object is made, so that one beyond the budget is never created.
    tally_.Add(1, AssetBudget::kObjectBytes, "objects");
}

/// Each number, flag, text, list and record that a component is given takes room in it, and a text its bytes too. They
/// are counted before any is read, and a list as a whole before its elements.
void SceneBuilder::CountDescription(const Json& json)
{
    // A list of open values takes the place of recursion, so deep nesting does not use up the
    // stack. For {"type": "Lamp", "range": [1, 2]} it counts two values for the record, two for
    // the list and four bytes of text; keys are not counted.
    std::vector<const Json*> open{&json};
    while (!open.empty()) {
        const Json& value = *open.back();
        open.pop_back();
        if (value.is_string()) {
            tally_.Add(value.get_ref<const std::string&>().size(), 1, "bytes of text");
        } else if (value.is_structured()) {
            tally_.Add(value.size(), AssetBudget::kValueBytes, "values");
            for (const Json& inner : value)
                open.push_back(&inner);
        }
    }
}

void SceneBuilder::CountDocument(const Blueprint& blueprint)
{
    if (documents_.insert(&blueprint).second)
        tally_.Add(blueprint.documentBytes(), 1, "bytes of the documents of its templates");
}

Transform* SceneBuilder::Find(Transform* parent, std::string_view path)
{
    // Also ends a path with a trailing slash: "Arm/" leaves an empty rest, which stands for Arm
    // itself.
    if (path.empty() && parent)
        return parent;
    const auto [entry, isNew] = childrenByName_.try_emplace(parent);
    // Held by reference because the recursion below adds entries to childrenByName_. Growing the
    // map may invalidate its iterators, but not references to its elements.
    ChildrenByName& byName = entry->second;
    if (isNew) {
        // The keys are views of the objects' own names, so the index is only good while no object
        // is renamed or destroyed.
        const auto add = [&byName](Transform* child) { byName[child->name()].push_back(child); };
        if (parent)
            std::ranges::for_each(parent->children(), add);
        else
            for (const Root& root : roots_)
                add(&root.object->transform());
    }
    const std::size_t slash = path.find('/');
    const auto named = byName.find(path.substr(0, slash));
    if (named == byName.end())
        return nullptr;
    // Of two objects of one name the first that has the rest of the path wins.
    for (Transform* child : named->second)
        if (Transform* found = slash == path.npos ? child : Find(child, path.substr(slash + 1)))
            return found;
    return nullptr;
}

void SceneBuilder::Apply(SceneObject& object, const Description& description)
{
    object.SetName(description.name.value_or(object.name()));
    object.tag = description.tag.value_or(object.tag);
    if (description.layer) {
        if (Layers::IndexOf(*description.layer) < 0)
            Fail("there is no layer \"{}\"", *description.layer);
        object.SetLayer(Layers::IndexOf(*description.layer));
    }

    // Each root is described right after it is added, so only the last one can be meant. Its
    // switch is noted, not set, as it must stay inactive until Activate. Falling back on the noted
    // value lets a template's "active": false hold when the object itself says nothing.
    if (Root& root = roots_.back(); root.object == &object) {
        root.active = description.active.value_or(root.active);
        root.survives = description.persistent.value_or(root.survives);
    } else if (description.active) {
        // A child can be switched at once, since its inactive root keeps it from waking.
        object.SetActive(*description.active);
    }

    Transform& transform = object.transform();
    if (description.position)
        transform.SetLocalPosition(*description.position);
    if (description.rotation)
        transform.SetLocalRotation(*description.rotation);
    if (description.scale)
        transform.SetLocalScale(*description.scale);
    if (description.rect)
        transform.SetLayout(*description.rect);
}

void SceneBuilder::AddComponent(SceneObject& object, const Json& json, const Origin& origin)
{
    const auto name = json.find("type");
    if (name == json.end() || !name->is_string())
        Fail("a component needs a \"type\"");
    const ComponentType* type = Global<ComponentTypes>().Find(name->get<std::string>());
    if (!type)
        Fail("there is no component type \"{}\"", name->get<std::string>());
    // Components from templates are in this list too, so they share the limit with the object's
    // own.
    if (object.components().size() >= kMaxComponents)
        Fail("\"{}\" has {} components, the most that one object may have", object.name(), kMaxComponents);
    // Both counts come before the component is added, so that what exceeds the budget is refused
    // before it takes memory.
    tally_.Add(1, type->size + AssetBudget::kComponentBytes, "components");
    CountDescription(json);
    // The copy of the origin shares ownership of the blueprint, which keeps the JSON behind the
    // pointer alive until ReadComponents.
    unread_.push_back({&object.AddComponent(*type), &json, origin});
}

/// Comes after all objects exist, so that a field can refer to any of them.
void SceneBuilder::ReadComponents()
{
    // Every object exists by now, and none is added or renamed while the references are followed.
    childrenByName_.clear();
    // Runs on an exception as well, so no views of names or pointers to objects are left behind.
    const ScopeExit forget([&] { childrenByName_.clear(); });
    for (const auto& [component, json, origin] : unread_) {
        // Starts from the component's present value, which stays if the description does not
        // mention it.
        bool enabled = component->enabled();
        Fields fields = FieldsOf(*component);
        fields("enabled", enabled);
        Resolver resolver(*this, origin);
        try {
            fields.Read(*json, resolver, "type");
            // Asked only now, because the size depends on the fields just read.
            tally_.Add(component->Footprint(), 1, "bytes that components build from their fields");
        } catch (const std::exception& e) {
            // The name is that of the object, so the message gives object, type and cause; the
            // caller puts the template or scene in front.
            Fail("{}: {}: {}", component->name(), json->at("type").get<std::string>(), e.what());
        }
        // The object is still inactive, so this only stores the switch; OnCreate and OnEnable wait
        // for Activate.
        component->SetEnabled(enabled);
    }
}

} // namespace dischost
