/*
 * Makes textures from files, from single grey levels and from other textures, and gives each a
 * sprite that shows all of it. Changes of the pixels are told by a count, which the device's copy
 * compares with the one it last sent.
 */
#include "engine/render/Texture.h"

#include "engine/base/Global.h"
#include "engine/render/Sprite.h"

namespace dischost {
namespace {

template <std::uint8_t Level>
struct PlainTexture {
    const std::shared_ptr<Texture>& Get(const char* name)
    {
        if (!IsLive(texture)) {
            texture = std::make_shared<Texture>(Bitmap(1, 1, {Level, Level, Level}));
            texture->SetName(name);
        }
        return texture;
    }

    std::shared_ptr<Texture> texture;
};

} // namespace

std::shared_ptr<Texture> Texture::Decode(std::string_view bytes)
{
    auto texture = std::make_shared<Texture>(Bitmap::Decode(bytes));
    texture->mipmaps = true;
    return texture;
}

const std::shared_ptr<Texture>& Texture::White()
{
    return Global<PlainTexture<255>>().Get("White");
}

const std::shared_ptr<Texture>& Texture::Black()
{
    return Global<PlainTexture<0>>().Get("Black");
}

Bitmap& Texture::Edit()
{
    // Counts the call, not the write: pixels changed through a reference kept from before a draw
    // need another call.
    ++revision_;
    return bitmap_;
}

std::shared_ptr<Asset> Texture::Clone()
{
    auto copy = std::make_shared<Texture>(ReadPixels());
    copy->SetName(name());
    copy->filterMode = filterMode;
    copy->wrapMode = wrapMode;
    copy->mipmaps = mipmaps;
    return copy;
}

std::shared_ptr<Asset> Texture::ViewAs(const std::type_info& type)
{
    if (type != typeid(Sprite))
        return nullptr;
    std::shared_ptr<Sprite> sprite = sprite_.lock();
    // The sprite owns the texture, so the texture holds it weakly; two owning pointers would keep
    // both alive for good.
    if (!IsLive(sprite))
        sprite_ = sprite = std::make_shared<Sprite>(Share(*this));
    return sprite;
}

} // namespace dischost
