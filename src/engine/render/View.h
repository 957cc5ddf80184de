#pragma once

#include "engine/math/Rect.h"
#include "engine/render/RenderTexture.h"

namespace dischost {

/// What every shader knows of the camera and the scene, laid out as the preamble's uniform block.
struct ViewUniforms {
    Mat4 worldToCamera{1};
    Mat4 projection{1};
    Mat4 worldToClip{1};
    Vec3 cameraPosition{};
    float time = 0;
    Vec3 toLight = kUp;
    float fogDensity = 0;
    Color lightColor{0, 0, 0};
    Color ambientAbove;
    Color ambientBelow;
    Color fogColor;
    Rect viewport; ///< in pixels
};

/// Where the draws that follow go, and how they are seen.
struct View {
    std::shared_ptr<RenderTexture> target;
    ViewUniforms uniforms;
    bool invertCulling = false;
    /// Neither depth nor the facing of triangles counts, as for blits and the overlay.
    bool flat = false;
};

} // namespace dischost
