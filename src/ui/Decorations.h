#pragma once

#include "core/Singleton.h"
#include "engine/canvas/Image.h"
#include "engine/render/Camera.h"

#include <map>

/// Small components that place or dress a UI object.
namespace dischost {

/// Keeps its object at the world position of another, after every frame's updates.
class FollowUI final : public Component {
public:
    /// Also centres its anchors, and moves its pivot to the middle of its left edge.
    void SetFollowTransform(Transform* followTransform);

    void OnLateUpdate() override;

private:
    Handle<Transform> target_;
};

/// Sets the sorting order of its object, when it starts and whenever it is enabled.
class UIDepthControl final : public Component {
public:
    int depth = 0;
    /// Gives the object a canvas of its own. Otherwise it is for the renderers on it and its active descendants.
    bool isUI = true;

    void SetDepth(int newDepth);

    void Declare(Fields& fields) override;
    void OnEnable() override { SetDepth(depth); }
    void OnStart() override { SetDepth(depth); }
};

/// Shows the sprites of an atlas in turn, by game time: `prefix` with "00", "01" and so on. It stands still unless
/// `count` and `frameTime` are above 0.
class FrameAnimation final : public Component {
public:
    Handle<Image> image;
    std::string atlasName;
    std::string prefix;
    int count = 0;
    float frameTime = 1;

    void Declare(Fields& fields) override;
    void OnCreate() override { Show(0); }
    void OnUpdate() override;

private:
    void Show(int frame);

    double countTime_ = 0.04;
};

/// Gives the text on its object the scripts' translation of `key`, once, when it starts.
class Localization final : public Component {
public:
    std::string key;

    void Declare(Fields& fields) override;
    void OnStart() override;
};

/// Only holds what a scene sets.
class MainSceneBackground final : public Component {
public:
    std::vector<Handle<Image>> sprites;
    Handle<Camera> camera;
    float bgH = 1214;
    float minX = 0;
    float maxX = 0;

    void Declare(Fields& fields) override;
};

/// The pictures of single characters, each under the name of its set followed by the character.
class ImageTextManager : public Singleton<ImageTextManager> {
public:
    static ImageTextManager& getInstance() { return Instance(); }

    std::map<std::string, std::shared_ptr<Texture>> textures;

    /// Null when there is none.
    std::shared_ptr<Texture> getTexture(const std::string& extend, char textureName) const;
    /// Destroys them all.
    void clean();
};

} // namespace dischost
