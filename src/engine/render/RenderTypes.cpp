/*
 * Fills two global tables: one ties asset type names and file extensions to decoders, the other
 * ties names to component classes.
 */
#include "engine/render/RenderTypes.h"

#include "engine/assets/AssetTypes.h"
#include "engine/base/Global.h"
#include "engine/render/AtlasSheet.h"
#include "engine/render/Lighting.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostEffect.h"
#include "engine/render/Sprite.h"

namespace dischost {
namespace {

// Gives the decoders one function type, so that the asset table can hold them in the same field:
// the pointer to T that Decode returns is converted to a pointer to Asset here.
template <class T>
std::shared_ptr<Asset> DecodeAs(std::string_view bytes)
{
    return T::Decode(bytes);
}

} // namespace

void RegisterRenderTypes()
{
    AssetTypes& assets = Global<AssetTypes>();
    assets.Add({"texture", {".png", ".jpg", ".jpeg"}, &DecodeAs<Texture>});
    assets.Add({"sprite", {".sprite"}, &DecodeAs<Sprite>, true});
    assets.Add({AtlasSheet::kTypeName, {}, &DecodeAs<AtlasSheet>});
    assets.Add({"mesh", {".gltf", ".glb"}, &DecodeAs<Mesh>});
    assets.Add({"shader", {".shader"}, &DecodeAs<Shader>});
    assets.Add({"material", {".material"}, &DecodeAs<Material>, true});

    Global<ComponentTypes>()
        .Add<Camera>("Camera")
        .Add<PostEffect>("PostEffect")
        .Add<MeshFilter>("MeshFilter")
        .Add<MeshRenderer>("MeshRenderer")
        .Add<Light>("Light")
        .Add<Atmosphere>("Atmosphere");
}

} // namespace dischost
