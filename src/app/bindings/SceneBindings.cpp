/*
 * Exposes the scene, assets, geometry and application services to scripts under the "Engine"
 * module. BindScene runs one helper per area; most entries forward straight to an engine member,
 * while small functions here cover what a member pointer cannot express, such as adding a
 * component by class or building a layer mask from names. Component searches share one path:
 * choose a list of objects, gather the matching components in order, and return the whole list or
 * its first entry. Services such as the asset library and the random generator are reached through
 * Global, so scripts and engine code share the same instances.
 */
#include "app/bindings/Areas.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/base/Application.h"
#include "engine/base/Clock.h"
#include "engine/base/Error.h"
#include "engine/base/Layers.h"
#include "engine/base/Random.h"
#include "engine/math/Bounds.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "script/ByteArray.h"

namespace dischost {
namespace {

// Returns its argument unchanged. It exists so that BindSearches can write ObjectOf(self) for both
// of its types and let overload resolution pick the conversion.
SceneObject& ObjectOf(SceneObject& object)
{
    return object;
}

SceneObject& ObjectOf(Component& component)
{
    return component.sceneObject();
}

// Bound as the AddComponent method of SceneObject, with the object as self. The script passes a
// class, which is looked up in the ComponentTypes registry by its C++ type; a class the registry
// does not know ends in Fail, with the class name in the message.
Component& AddComponent(SceneObject& object, ClassRef type)
{
    // A class may carry no C++ type, so the pointer is tested before it is dereferenced. Such a
    // class leaves known null and reaches the Fail below.
    const ComponentType* known = type.info->type ? Global<ComponentTypes>().Find(*type.info->type) : nullptr;
    // An object already has a transform, so this request turns the existing one into a rect
    // instead of adding a second. It must come before the registry check, so that it works whether
    // or not Transform is registered. RectTransform is an alias of the same class and therefore
    // takes this branch too.
    if (type.info->type == &typeid(Transform))
        return object.transform().MakeRect();
    if (!known)
        Fail("{} is no component that can be added", type.info->name);
    return object.AddComponent(*known);
}

// The shared core of the searches. The pointers returned are borrowed: the objects keep ownership,
// and destroying a component leaves its entry dangling.
std::vector<Component*> ComponentsOf(std::span<SceneObject* const> objects, ClassRef type)
{
    std::vector<Component*> found;
    // The result follows the order of the objects given, then the order of components within each.
    // First relies on this, so reordering the loops or the input changes which component a single
    // search returns.
    for (const SceneObject* object : objects)
        for (const auto& component : object->components())
            if (type.Matches(*component))
                found.push_back(component.get());
    return found;
}

// Turns an empty search into null rather than an error, so a script can test for a missing
// component.
Component* First(const std::vector<Component*>& components)
{
    return components.empty() ? nullptr : components.front();
}

// Lists the object itself first and then each parent up to the root, where parent() is null. A
// search through it therefore prefers the nearest match, beginning with the object's own
// components. It does not filter out inactive objects.
std::vector<SceneObject*> Ancestry(SceneObject& object)
{
    std::vector<SceneObject*> objects;
    for (Transform* at = &object.transform(); at; at = at->parent())
        objects.push_back(&at->sceneObject());
    return objects;
}

/// Objects and components find components in the same ways.
template <class T>
void BindSearches(ClassBinder<T> binder)
{
    // Static storage lets the lambdas below use own and below without capturing them. The
    // temporary one-element array lives until ComponentsOf has returned, and the result holds
    // component pointers rather than a view of that array.
    static constexpr auto own = [](T& self, ClassRef type) { return ComponentsOf(std::array{&ObjectOf(self)}, type); };
    static constexpr auto below = [](T& self, ClassRef type, bool inactive) {
        return ComponentsOf(ObjectOf(self).Subtree(inactive), type);
    };
    // The single forms gather the full list and then take its first entry, so they cost as much as
    // the plural forms but agree with them on order. includeInactive defaults to false, and goes
    // to Subtree to choose the objects.
    binder.Method("GetComponents(type)", own)
        .Method("GetComponent(type)", [](T& self, ClassRef type) { return First(own(self, type)); })
        .Method("GetComponentsInChildren(type, includeInactive)", below, Defaults(false))
        .Method(
            "GetComponentInChildren(type, includeInactive)",
            [](T& self, ClassRef type, bool inactive) { return First(below(self, type, inactive)); }, Defaults(false))
        .Method("GetComponentInParent(type)",
                [](T& self, ClassRef type) { return First(ComponentsOf(Ancestry(ObjectOf(self)), type)); });
}

void BindObjects(const Module& engine)
{
    // Functions are called on the class, not on an instance. Destroy takes a delay, 0 when left
    // out, while DestroyImmediate goes through DestroyNow and has none.
    engine.Class<Object>("Object")
        .Function("Instantiate(original, parent)", &Instantiate, Defaults(nullptr))
        .Function(
            "Destroy(object, delay)", [](Object& object, float delay) { Destroy(object, delay); }, Defaults(0))
        .Function("DestroyImmediate(object)", [](Object& object) { object.DestroyNow(); });

    // The finished binder is passed on to BindSearches, which adds the component searches to the
    // same class. Leaving out the arguments of New gives an object named "object" with no parent.
    BindSearches(engine.Class<SceneObject, Object>("SceneObject")
                     .Function("New(name, parent)", &SceneObject::Create, Defaults("object", nullptr))
                     .Function("Find(path)", &SceneObject::Find)
                     .Function("FindWithTag(tag)", &SceneObject::FindWithTag)
                     .ReadOnly("transform", &SceneObject::transform)
                     .Field("tag", &SceneObject::tag)
                     .Property("layer", &SceneObject::layer, &SceneObject::SetLayer)
                     .ReadOnly("activeSelf", &SceneObject::activeSelf)
                     .ReadOnly("activeInHierarchy", &SceneObject::activeInHierarchy)
                     .Method("SetActive(active)", &SceneObject::SetActive)
                     .Method("SurviveSceneLoads(survive)", &SceneObject::SurviveSceneLoads, Defaults(true))
                     .Method("AddComponent(type)", &AddComponent)
                     .Method("SendMessage(message, text)", &SceneObject::SendMessage, Defaults("")));

    // The same searches start from the component's scene object, so asking a component or its
    // object gives the same answer.
    BindSearches(engine.Class<Component, Object>("Component")
                     .ReadOnly("sceneObject", &Component::sceneObject)
                     .ReadOnly("transform", &Component::transform)
                     .Property("enabled", &Component::enabled, &Component::SetEnabled)
                     .ReadOnly("isActiveAndEnabled", &Component::isActiveAndEnabled));
}

void BindTransform(const Module& engine)
{
    // One class serves both plain and rect transforms, so the rect members are listed here as
    // well. The parent property needs a lambda because SetParent has a second parameter; assigning
    // the property uses the C++ default for it, whereas the SetParent method supplies true from
    // the binding.
    engine.Class<Transform, Component>("Transform")
        .Alias("RectTransform")
        .Property("parent", &Transform::parent, [](Transform& self, Transform* parent) { self.SetParent(parent); })
        .ReadOnly("root", &Transform::root)
        .ReadOnly("childCount", &Transform::childCount)
        .ReadOnly("children", &Transform::children)
        .Method("GetChild(index)", &Transform::GetChild)
        .Method("Find(path)", &Transform::Find)
        .Method("IsChildOf(ancestor)", &Transform::IsChildOf)
        .Method("SetParent(parent, keepWorldPlace)", &Transform::SetParent, Defaults(true))
        .Method("GetSiblingIndex()", &Transform::GetSiblingIndex)
        .Method("SetSiblingIndex(index)", &Transform::SetSiblingIndex)
        .Method("SetAsFirstSibling()", &Transform::SetAsFirstSibling)
        .Method("SetAsLastSibling()", &Transform::SetAsLastSibling)
        .Property("localPosition", &Transform::localPosition, &Transform::SetLocalPosition)
        .Property("localRotation", &Transform::localRotation, &Transform::SetLocalRotation)
        .Property("localEulerAngles", &Transform::localEulerAngles, &Transform::SetLocalEulerAngles)
        .Property("localScale", &Transform::localScale, &Transform::SetLocalScale)
        .Property("position", &Transform::position, &Transform::SetPosition)
        .Property("rotation", &Transform::rotation, &Transform::SetRotation)
        .Property("eulerAngles", &Transform::eulerAngles, &Transform::SetEulerAngles)
        .ReadOnly("worldScale", &Transform::worldScale)
        .ReadOnly("right", &Transform::right)
        .ReadOnly("up", &Transform::up)
        .ReadOnly("forward", &Transform::forward)
        .Method("LookAt(target, up)", &Transform::LookAt, Defaults(kUp))
        .Method("TransformPoint(local)", &Transform::TransformPoint)
        .Method("InverseTransformPoint(world)", &Transform::InverseTransformPoint)
        .ReadOnly("rect", &Transform::rect)
        .Property("anchorMin", &Transform::anchorMin, &Transform::SetAnchorMin)
        .Property("anchorMax", &Transform::anchorMax, &Transform::SetAnchorMax)
        .Property("pivot", &Transform::pivot, &Transform::SetPivot)
        .Property("anchoredPosition", &Transform::anchoredPosition, &Transform::SetAnchoredPosition)
        .Property("sizeDelta", &Transform::sizeDelta, &Transform::SetSizeDelta)
        .Property("offsetMin", &Transform::offsetMin, &Transform::SetOffsetMin)
        .Property("offsetMax", &Transform::offsetMax, &Transform::SetOffsetMax)
        .Method("SetSize(size)", &Transform::SetSize)
        .Method("GetWorldCorners()", &Transform::GetWorldCorners);
}

void BindAssets(const Module& engine)
{
    engine.Class<Asset, Object>("Asset").Function(
        "Builtin(path)", [](std::string_view path) { return Global<AssetLibrary>().Builtin(path); });
    engine.Class<Template, Asset>("Template");
    // text and bytes read the same data. Only the wrapper differs: ByteArray gives the script a
    // byte array type instead of a string.
    engine.Class<TextAsset, Asset>("TextAsset")
        .ReadOnly("text", &TextAsset::bytes)
        .ReadOnly("bytes", [](TextAsset& asset) { return ByteArray{asset.bytes()}; });
}

void BindGeometry(const Module& engine)
{
    // New normalizes the direction, so the caller may pass any length: (0, 0, 5) is stored as (0,
    // 0, 1).
    engine.Class<Ray>("Ray")
        .Function("New(origin, direction)",
                  [](Vec3 origin, Vec3 direction) {
                      return Ray{origin, Normalized(direction)};
                  })
        .Field("origin", &Ray::origin)
        .Field("direction", &Ray::direction)
        .Method("GetPoint(distance)", &Ray::GetPoint);
    // No constructor or setter is bound here, so a script can read a Bounds it was handed but not
    // change it through these names.
    engine.Class<Bounds>("Bounds")
        .ReadOnly("min", &Bounds::min)
        .ReadOnly("max", &Bounds::max)
        .ReadOnly("center", &Bounds::center)
        .ReadOnly("size", &Bounds::size);
}

// Combines the masks of the named layers. No names give 0, and repeating a name changes nothing
// because the bits are merged with OR; masks 1 and 4 give 5.
LayerMask MaskOfNames(const LuaValues& names)
{
    LayerMask mask = 0;
    for (const LuaValue& name : names.values) {
        // If returns null when the value holds another type, so a layer index passed in place of a
        // name stops with an error instead of being taken as a bit.
        if (!name.If<std::string>())
            Fail("expected the names of layers");
        mask |= Layers::Mask(*name.If<std::string>());
    }
    return mask;
}

void BindApplication(const Module& engine)
{
    engine.Static("Layers")
        .Function("IndexOf(name)", &Layers::IndexOf)
        .Function("NameOf(layer)", &Layers::NameOf)
        .Function("Mask(names)", &MaskOfNames)
        .Function("Add(name)", &Layers::Add);

    // timeScale is the one writable entry; fixedDeltaTime is a constant taken from the clock's
    // fixed step.
    engine.Static("Time")
        .StaticReadOnly("time", &Clock::time)
        .StaticReadOnly("deltaTime", &Clock::deltaTime)
        .StaticReadOnly("unscaledTime", &Clock::unscaledTime)
        .StaticReadOnly("unscaledDeltaTime", &Clock::unscaledDeltaTime)
        .StaticReadOnly("realTime", &Clock::realTime)
        .StaticReadOnly("frameCount", &Clock::frameCount)
        .StaticProperty("timeScale", &Clock::timeScale, &Clock::SetTimeScale)
        .Constant("fixedDeltaTime", Clock::kFixedStep);

    // Seed replaces the whole global generator, so whatever state it had is dropped for every user
    // of that instance.
    engine.Static("Random")
        .StaticReadOnly("value", &Random::Value)
        .Function("Range(min, max)", &Random::Range)
        .Function("RangeInt(min, max)", &Random::RangeInt)
        .Function("Seed(seed)", [](std::int64_t seed) { Global<Random>() = Random(seed); });

    engine.Enum<Platform>("Platform");
    engine.Static("Application")
        .StaticReadOnly("version", &Application::version)
        .StaticReadOnly("buildId", &Application::buildId)
        .StaticReadOnly("identifier", &Application::identifier)
        .StaticReadOnly("productName", &Application::productName)
        .StaticReadOnly("platform", &Application::platform)
        .StaticReadOnly("dataFolder", &Application::dataFolder)
        .StaticReadOnly("headless", &Application::headless)
        .StaticField("targetFrameRate", &Application::targetFrameRate)
        .Function("Quit(status)", &Application::Quit, Defaults(0));

    // The values belong to Application; Screen is a separate name for scripts only.
    engine.Static("Screen")
        .StaticReadOnly("width", &Application::screenWidth)
        .StaticReadOnly("height", &Application::screenHeight)
        .StaticField("sleepTimeout", &Application::sleepTimeout);
}

} // namespace

void BindScene(const Module& globals)
{
    const Module engine = globals.Path("Engine");
    // Registers Object and Component first, which the transform and asset bindings then name as
    // bases.
    BindObjects(engine);
    BindTransform(engine);
    BindAssets(engine);
    BindGeometry(engine);
    BindApplication(engine);
}

} // namespace dischost
