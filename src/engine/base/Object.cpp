#include "engine/base/Object.h"

#include "engine/base/Error.h"

namespace dischost {

void FailAbsentObject()
{
    Fail("an object that is needed is missing or was destroyed");
}

} // namespace dischost
