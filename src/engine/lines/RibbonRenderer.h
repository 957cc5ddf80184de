#pragma once

#include "engine/lines/ColorGradient.h"
#include "engine/render/Renderer.h"

namespace dischost {

/// Which way the face of a ribbon looks.
enum class RibbonFacing { Camera, Up, Back };
DISCHOST_ENUM(RibbonFacing, Camera, Up, Back)

/// What lines and trails share: a strip along a path. Width and colour follow the distance along it, and are taken
/// at its points. Without a material it is drawn with "Particles/Alpha".
class RibbonRenderer : public Renderer {
public:
    /// In metres, whatever the object's scale.
    float startWidth = 1;
    float endWidth = 1;
    ColorGradient colorGradient;
    /// `Up` and `Back` are those of the transform.
    RibbonFacing facing = RibbonFacing::Camera;
    /// The texture repeats after this many metres. With 0 it is stretched over the whole path.
    float tileLength = 0;

    Color startColor() const { return colorGradient.Evaluate(0); }
    Color endColor() const { return colorGradient.Evaluate(1); }
    /// These two leave a gradient from end to end.
    void SetStartColor(Color color) { colorGradient = ColorGradient::Between(color, endColor()); }
    void SetEndColor(Color color) { colorGradient = ColorGradient::Between(startColor(), color); }

    Bounds bounds() const final;
    void Submit(const Camera& camera, DrawList& list) final;
    void Declare(Fields& fields) override;

protected:
    /// Appends the path's points in the world, from its start.
    virtual void Trace(std::vector<Vec3>& path) const = 0;

private:
    void TracePath() const;
    Vec3 TangentAt(std::size_t index) const;
    void BuildStrip(const Camera& camera);

    mutable std::vector<Vec3> path_;
    std::vector<ColoredVertex> vertices_;
    std::vector<int> indices_;
    std::shared_ptr<Mesh> mesh_ = std::make_shared<Mesh>();
};

/// Adds the components "LineRenderer" and "TrailRenderer".
void RegisterLineTypes();

} // namespace dischost
