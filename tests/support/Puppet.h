#pragma once

#include "engine/assets/AssetLibrary.h"
#include "engine/base/Global.h"
#include "engine/skeleton/SkeletonData.h"

namespace dischost {

/// Opens the bundle "puppet", with an atlas of a red, a green and a grey square, each 10 pixels across.
class PuppetAtlas final : public AssetSource {
public:
    static std::shared_ptr<PuppetAtlas> Open()
    {
        const auto source = std::make_shared<PuppetAtlas>();
        source->SetName("puppet");
        Global<AssetLibrary>().Mount(*source);
        return source;
    }

    std::shared_ptr<Asset> Load(std::string_view) override
    {
        const Color32 colors[] = {{255, 0, 0}, {0, 255, 0}, {128, 128, 128}};
        Bitmap pixels(30, 10);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 30; ++x)
                pixels.At(x, y) = colors[x / 10];
        return std::make_shared<Texture>(std::move(pixels));
    }

    bool ReleaseUnused() override { return false; }
};

/// A red body, and a green hand on an arm that is turned by a right angle. `extra` are further members of the file,
/// each with a comma after it.
inline std::shared_ptr<SkeletonData> Puppet(const std::string& extra = "", const std::string& glowBlend = "Additive")
{
    const auto atlas = PuppetAtlas::Open();
    return std::make_shared<SkeletonData>("{" + extra + R"(
        "atlas": {"asset": "puppet"},
        "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "rotation": 90, "scale": [2, 1]},
                  {"name": "hand", "parent": "arm", "position": [0.1, 0]}],
        "slots": [{"name": "body", "bone": "root", "attachment": "plain"},
                  {"name": "Btn_hand", "bone": "hand", "attachment": "plain"},
                  {"name": "glow", "bone": "root", "blend": ")" +
                                          glowBlend + R"("}],
        "skins": {
            "default": {"body": {"plain": {"region": [0, 0, 10, 10]}, "grey": {"region": [20, 0, 10, 10]}},
                        "Btn_hand": {"plain": {"region": [10, 0, 10, 10]}},
                        "glow": {"lit": {"region": [20, 0, 10, 10]}}},
            "green": {"body": {"plain": {"region": [10, 0, 10, 10]}}}},
        "animations": {
            "reach": {"bones": {"hand": {"move": [[0, [0, 0]], [1, [1.4, -0.25]]]}},
                      "slots": {"Btn_hand": {"color": [[0, [1, 1, 1, 1]], [1, [0, 0, 1, 0]]]}}},
            "idle": {"bones": {"root": {"rotate": [[0, 0], [2, 40, "InQuad"]]}},
                     "slots": {"body": {"attachment": [[1, "grey"]]}}},
            "still": {"bones": {"root": {"rotate": [[0, 5]]}}}}})");
}

} // namespace dischost
