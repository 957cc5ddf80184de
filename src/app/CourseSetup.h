#pragma once

namespace dischost {

/// Makes the components of a course known, and lets the disc simulation play on the scene's colliders.
void SetUpCourse();

} // namespace dischost
