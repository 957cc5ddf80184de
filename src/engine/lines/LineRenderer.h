#pragma once

#include "engine/lines/RibbonRenderer.h"

namespace dischost {

/// A ribbon through given points.
class LineRenderer final : public RibbonRenderer {
public:
    static constexpr int kMaxPositions = 1 << 20;

    std::vector<Vec3> positions;
    /// With false the positions are in the object's own space.
    bool useWorldSpace = true;
    /// Joins the last point to the first.
    bool loop = false;

    int positionCount() const { return static_cast<int>(positions.size()); }
    /// These three throw for a count or an index (from 0) out of range. New points are at the origin.
    void SetPositionCount(int count);
    Vec3 GetPosition(int index) const { return positions[Checked(index)]; }
    void SetPosition(int index, Vec3 position) { positions[Checked(index)] = position; }

    void Declare(Fields& fields) override;
    /// Its path and mesh, which grow with its points.
    std::uint64_t Footprint() const override { return positions.size() * kPointBytes; }

private:
    static constexpr std::uint64_t kPointBytes = 256;

    std::size_t Checked(int index) const;
    void Trace(std::vector<Vec3>& path) const override;
};

} // namespace dischost
