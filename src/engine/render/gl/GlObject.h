#pragma once

#include "engine/base/Object.h"

#include <GLES3/gl3.h>

#include <unordered_map>
#include <utility>

namespace dischost {

/// Owns the name of a GL object, which is made when it is first asked for.
template <void (*Generate)(GLsizei, GLuint*), void (*Delete)(GLsizei, const GLuint*)>
class GlObject {
public:
    GlObject() = default;
    GlObject(const GlObject&) = delete;
    GlObject& operator=(const GlObject&) = delete;

    ~GlObject()
    {
        if (name_)
            Delete(1, &name_);
    }

    GLuint Name()
    {
        if (!name_)
            Generate(1, &name_);
        return name_;
    }

    bool exists() const { return name_ != 0; }

private:
    GLuint name_ = 0;
};

using GlBuffer = GlObject<glGenBuffers, glDeleteBuffers>;
using GlVertexArray = GlObject<glGenVertexArrays, glDeleteVertexArrays>;
using GlTextureObject = GlObject<glGenTextures, glDeleteTextures>;
using GlFramebuffer = GlObject<glGenFramebuffers, glDeleteFramebuffers>;
using GlRenderbuffer = GlObject<glGenRenderbuffers, glDeleteRenderbuffers>;

/// The device's copies of assets. The assets know nothing of them, so either can go first.
template <class Copy>
class GlCache {
public:
    Copy& operator[](const Object& asset)
    {
        // The weak pointer keeps the asset's memory taken, so no other asset can come to have its address.
        Entry& entry = entries_[&asset];
        if (entry.asset.expired())
            entry.asset = asset.weak_from_this();
        return entry.copy;
    }

    void FreeUnused()
    {
        std::erase_if(entries_,
                      [](const auto& item) { return item.second.asset.expired() || item.first->IsDestroyed(); });
    }

    int objectCount() const
    {
        int count = 0;
        for (const auto& [asset, entry] : entries_)
            count += entry.copy.objectCount();
        return count;
    }

private:
    struct Entry {
        std::weak_ptr<const Object> asset;
        Copy copy;
    };

    std::unordered_map<const Object*, Entry> entries_;
};

/// GL takes an offset into the bound buffer as a pointer.
inline const void* BufferOffset(std::size_t bytes)
{
    return reinterpret_cast<const void*>(bytes);
}

/// Where the preamble has the vertex shader's inputs.
namespace GlAttribute {
inline constexpr GLuint kPosition = 0;
inline constexpr GLuint kNormal = 1;
inline constexpr GLuint kUv = 2;
inline constexpr GLuint kLightMapUv = 3;
inline constexpr GLuint kColor = 4;
inline constexpr GLuint kModel = 5; ///< and the next three
inline constexpr GLuint kFirstCustom = 9;
} // namespace GlAttribute

} // namespace dischost
