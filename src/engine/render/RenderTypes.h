#pragma once

namespace dischost {

/// Adds the asset types "texture", "sprite", "mesh", "shader" and "material", and this library's components.
void RegisterRenderTypes();

} // namespace dischost
