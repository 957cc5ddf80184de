#pragma once

#include "engine/render/Sprite.h"

#include <map>
#include <optional>

namespace dischost {

/// A picture that hangs on a bone. Lengths are in skeleton units, in the bone's space.
struct Attachment {
    std::shared_ptr<Texture> texture;
    Rect region;     ///< in pixels of the texture
    Vec2 size{};     ///< before `scale`
    Vec2 position{}; ///< of its middle
    float rotation = 0;
    Vec2 scale{1};

    /// The same placement, showing `sprite` at the sprite's own size.
    Attachment RemappedTo(const Sprite& sprite) const;
};

/// Attachments by the index of their slot and a key.
class Skin final : public Object {
public:
    struct Repacked {
        std::shared_ptr<Skin> skin;
        std::shared_ptr<Texture> atlas;
    };

    explicit Skin(std::string name) { SetName(std::move(name)); }

    /// Null when there is none.
    const Attachment* GetAttachment(int slot, std::string_view key) const;
    void SetAttachment(int slot, const std::string& key, Attachment attachment);
    /// Takes all those of `other`, in the place of its own.
    void AddAttachments(const Skin& other);

    /// A skin that looks the same with all its pictures on one new texture, each with `padding` pixels around it.
    /// Pictures lose resolution if they must, to fit `maxSide` pixels. Throws when even that is not enough.
    Repacked Repack(int maxSide, int padding) const;

private:
    std::map<int, std::map<std::string, Attachment, std::less<>>> slots_;
};

} // namespace dischost
