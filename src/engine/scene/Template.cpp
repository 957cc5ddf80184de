/*
 * Turns JSON descriptions into scene objects. A Blueprint parses its text and can hold the assets
 * that it refers to: a Template does so on construction, a scene only for those passed to Hold.
 * Instantiate and Open build through a SceneBuilder and activate last, so that the whole result
 * stands before its first callbacks run.
 */
#include "engine/scene/Template.h"

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/AssetTypes.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/ScopeExit.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/World.h"

#include <nlohmann/json.hpp>

namespace dischost {
namespace {

template <class T>
std::shared_ptr<Asset> Decode(std::string_view text)
{
    return std::make_shared<T>(text);
}

} // namespace

Blueprint::Blueprint(std::string_view text)
    : json_(std::make_shared<Json>(ParseJson(text, "JSON"))), references_(AssetReference::AllIn(*json_)),
      documentBytes_(JsonBytes(*json_))
{
    if (!json_->is_object())
        Fail("expected a JSON object");
}

void Blueprint::Hold(const AssetReference& reference)
{
    try {
        // Find runs before the entry is made, so a failure adds no empty one. The erase below
        // drops an older entry that is no longer live.
        held_[reference] = Find(reference);
    } catch (const std::exception&) {
        held_.erase(reference);
    }
}

std::shared_ptr<Asset> Blueprint::Find(const AssetReference& reference) const
{
    const auto held = held_.find(reference);
    // A held asset that has been destroyed is passed over and looked up again in the library.
    return held != held_.end() && IsLive(held->second) ? held->second : Global<AssetLibrary>().Find(reference);
}

Template::Template(std::string_view text) : Blueprint(text)
{
    for (const AssetReference& reference : references())
        Hold(reference);
}

SceneObject& Template::Instantiate(Transform* parent) const
{
    SceneBuilder builder(*this);
    SceneObject& root = builder.BuildTemplate(parent);
    builder.Activate();
    return root;
}

const std::string* Template::Problem() const
{
    // One that leads back to itself is found out by the depth of the objects that it makes.
    if (!checked_ && !checking_) {
        // While the trial runs, a nested call for this same template returns null instead of
        // starting another trial.
        checking_ = true;
        const ScopeExit done([&] { checking_ = false; });
        try {
            // Never activated: the objects serve only to show whether building throws.
            SceneBuilder(*this).BuildTemplate(nullptr);
        } catch (const std::exception& e) {
            problem_ = e.what();
            Log::Error("{}; it is left out wherever it is used", *problem_);
        }
        checked_ = true;
    }
    return problem_ ? &*problem_ : nullptr;
}

void SceneAsset::Open() const
{
    const std::string sceneName = name();
    SceneBuilder builder(*this);
    // Built before the old scene is cleared, so a wrong description throws while that is still
    // there.
    builder.BuildScene();
    Global<World>().ClearScene();
    Global<World>().sceneName = sceneName;
    // Comes after the clearing and the naming, so the first callbacks already find the new scene's
    // name.
    builder.Activate();
    Log::Failures([] { Global<World>().sceneLoaded(); });
}

std::shared_ptr<Object> Instantiate(Object& original, Transform* parent)
{
    // Must come before the Asset case, since a Template is an Asset too and would be cloned
    // instead of built.
    if (const auto* blueprint = dynamic_cast<Template*>(&original))
        return Share(blueprint->Instantiate(parent));
    if (auto* asset = dynamic_cast<Asset*>(&original))
        return asset->Clone();
    if (auto* object = dynamic_cast<SceneObject*>(&original))
        return Share(object->Copy(parent));
    if (auto* component = dynamic_cast<Component*>(&original))
        for (const auto& twin : component->sceneObject().Copy(parent).components())
            if (&twin->type() == &component->type())
                return twin;
    Fail("\"{}\" cannot be copied", original.name());
}

void RegisterSceneTypes()
{
    Global<AssetTypes>().Add({"template", {".template"}, &Decode<Template>, true});
    Global<AssetTypes>().Add({"scene", {".scene"}, &Decode<SceneAsset>, true});
}

} // namespace dischost
