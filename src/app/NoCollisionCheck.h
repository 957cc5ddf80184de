#pragma once

#include "engine/assets/Fields.h"
#include "engine/scene/Component.h"

namespace dischost {

struct V2list {
    std::vector<Vec2> list;

    void Declare(Fields& fields) { fields("list", list); }
};

/// Outlines that some courses carry. Nothing reads them, but those scenes must load.
class NoCollisionCheck final : public Component {
public:
    std::vector<V2list> points;

    void Declare(Fields& fields) override { fields("points", points); }
};

} // namespace dischost
