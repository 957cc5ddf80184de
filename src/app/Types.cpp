#include "app/Types.h"

#include "app/CourseSetup.h"
#include "engine/scene/Template.h"

namespace dischost {

void RegisterTypes()
{
    RegisterSceneTypes();
    SetUpCourse();
}

} // namespace dischost
