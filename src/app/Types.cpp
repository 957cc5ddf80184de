#include "app/Types.h"

#include "engine/scene/Template.h"

namespace dischost {

void RegisterTypes()
{
    RegisterSceneTypes();
}

} // namespace dischost
