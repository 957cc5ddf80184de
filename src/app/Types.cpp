#include "app/Types.h"

#include "engine/render/RenderTypes.h"
#include "engine/scene/Template.h"

namespace dischost {

void RegisterTypes()
{
    RegisterSceneTypes();
    RegisterRenderTypes();
}

} // namespace dischost
