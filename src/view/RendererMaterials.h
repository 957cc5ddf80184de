#pragma once

#include "engine/render/Renderer.h"
#include "view/SharedList.h"

namespace dischost {

/// The own materials of a list of renderers, as scripts reach them: by an index from 0.
class RendererMaterials {
public:
    /// A renderer that is absent keeps its index, without a material.
    template <class R>
    void Take(const std::vector<Handle<R>>& renderers)
    {
        materials_.clear();
        for (const Handle<R>& renderer : renderers)
            materials_.push_back(renderer ? renderer->material() : nullptr);
    }

    /// These do nothing where there is no material.
    void Set(int index, std::string_view name, float value) const { Set(index, name, Vec4(value, 0, 0, 0)); }
    void Set(int index, std::string_view name, int value) const { Set(index, name, static_cast<float>(value)); }
    void Set(int index, std::string_view name, Color c) const { Set(index, name, Vec4(c.r, c.g, c.b, c.a)); }

    void Set(int index, std::string_view name, Vec4 value) const
    {
        if (const auto* material = ElementAt(materials_, index); material && *material)
            (*material)->SetVector(name, value);
    }

private:
    Renderer::Materials materials_;
};

} // namespace dischost
