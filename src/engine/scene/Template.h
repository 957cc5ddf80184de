#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/AssetReference.h"
#include "engine/scene/SceneObject.h"

#include <map>

namespace dischost {

/// Scene objects described in JSON, as docs/content.md gives it.
class Blueprint : public Asset {
public:
    /// Throws when `text` is not a JSON object.
    explicit Blueprint(std::string_view text);

    const Json& json() const { return *json_; }
    const std::vector<AssetReference>& references() const { return references_; }
    /// What its document takes in memory.
    std::size_t documentBytes() const { return documentBytes_; }

    /// Loads one of its references and holds on to it, so that it is still there after its bundle has gone.
    /// A failure is left for the building to report.
    void Hold(const AssetReference& reference);

    /// What it holds, or else what the AssetLibrary has.
    std::shared_ptr<Asset> Find(const AssetReference& reference) const;

private:
    std::shared_ptr<const Json> json_;
    std::vector<AssetReference> references_;
    std::size_t documentBytes_;
    std::map<AssetReference, std::shared_ptr<Asset>> held_;
};

/// One object with its descendants, to make copies of.
class Template final : public Blueprint {
public:
    explicit Template(std::string_view text);

    /// Its components are created once all their fields are set. When the description is wrong this throws, naming
    /// the template and the place, and leaves nothing in the scene.
    SceneObject& Instantiate(Transform* parent = nullptr) const;

    /// Why no copy can be made of it, or null. The first call finds out by making one, and logs the error; a scene
    /// or template that uses it then leaves it out, as it would leave out one that cannot be read.
    const std::string* Problem() const;

private:
    mutable std::optional<std::string> problem_;
    mutable bool checked_ = false;
    mutable bool checking_ = false;
};

/// The root objects of a scene.
class SceneAsset final : public Blueprint {
public:
    using Blueprint::Blueprint;

    /// Replaces every object that does not survive scene loads. When the description is wrong this throws, and the
    /// scene stays as it was.
    void Open() const;
};

/// A copy of a template or scene object in the scene, of a component with its object, or of any other asset.
std::shared_ptr<Object> Instantiate(Object& original, Transform* parent = nullptr);

/// Adds the asset types "template" and "scene".
void RegisterSceneTypes();

} // namespace dischost
