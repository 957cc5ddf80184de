// Whatever bytes a bundle holds, decoded as one type of asset through a real bundle, and then used as a scene,
// a template or a font is used.
#include "engine/animation/KeyframeAnimation.h"
#include "engine/assets/Bundle.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Application.h"
#include "engine/base/Global.h"
#include "engine/canvas/Canvases.h"
#include "engine/canvas/Font.h"
#include "engine/colliders/Collider.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Template.h"
#include "engine/skeleton/SkeletonPlayer.h"

using namespace dischost;

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size)
{
    const GlobalScope globals;
    Global<Application>().headless = true;
    // Every kind of asset and component that the engine has.
    RegisterSceneTypes();
    RegisterAudioTypes();
    RegisterAnimationTypes();
    RegisterColliderTypes();
    RegisterParticleTypes();
    RegisterSkeletonTypes();
    RegisterRenderTypes();
    RegisterCanvasTypes();
    try {
        const auto bundle = Bundle::From({"input", {{"input", ASSET_TYPE, "assets/input", std::string(data, size)}}});
        const std::shared_ptr<Asset> asset = bundle->Load("input");
        if (const auto scene = AssetCast<SceneAsset>(asset))
            scene->Open();
        if (const auto blueprint = AssetCast<Template>(asset))
            blueprint->Instantiate();
        if (const auto font = AssetCast<Font>(asset))
            font->Rasterize(font->GlyphOf(U'g').index, 24);
    } catch (const std::exception&) {
    }
    return 0;
}
