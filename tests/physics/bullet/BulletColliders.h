#pragma once

#include "physics/support/HillyCourse.h"

namespace dischost {

/// The same colliders in Bullet, to check our answers and our speed against.
std::unique_ptr<CollisionQueries> MakeBulletColliders(std::span<const Piece> pieces);

} // namespace dischost
