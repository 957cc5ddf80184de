#pragma once

#include "engine/canvas/Graphic.h"
#include "engine/render/Texture.h"

/// Graphics that build their own shapes, in their own space. A change of a plain field shows only once something else
/// has the mesh rebuilt; every setter does, even with the value that was there.
namespace dischost {

/// A filled convex polygon, with a border that is centred on its edges.
class GreenMapFillPolygon final : public Graphic {
public:
    /// 0 or less for no border.
    float BorderWidth = 2;

    /// The corners in order. Throws, and changes nothing, if one is not finite.
    void SetVertices(std::vector<Vec3> vArr);
    Color ShapeColor() const { return _shapeColor; }
    void SetShapeColor(Color color);
    Color BorderColor() const { return _borderColor; }
    void SetBorderColor(Color color);

    void Declare(Fields& fields) override;

protected:
    void FillMesh(MeshBuilder& mesh) override;

private:
    void AddFill(MeshBuilder& mesh) const;
    void AddEdge(MeshBuilder& mesh, Vec2 start, Vec2 end) const;

    std::vector<Vec3> verticesList;
    Color _shapeColor;
    Color _borderColor;
};

/// A gauge that hangs below the pivot and fills from the left in whole degrees, or a bar 2 high between two points.
class DrawCurve final : public Graphic {
public:
    static constexpr int kArcMode = 1;
    static constexpr int kBarMode = 2;

    /// Any but the two above draws nothing.
    int mode = kArcMode;
    /// A pie instead of a ring.
    bool fill = false;
    int thickness = 5;
    /// The outer one.
    float Radius = 50;

    /// The share of the arc that is drawn.
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float amount) { Redraw(fillAmount, amount); }
    /// The whole arc, in degrees.
    float TotalAmount() const { return totalAmount; }
    void SetTotalAmount(float degrees) { Redraw(totalAmount, degrees); }
    Vec2 StartPoint() const { return startPoint; }
    void SetStartPoint(Vec2 point) { Redraw(startPoint, point); }
    Vec2 EndPoint() const { return endPoint; }
    void SetEndPoint(Vec2 point) { Redraw(endPoint, point); }

    /// Each degree shows all of it. Setting the same one again does nothing.
    const std::shared_ptr<Texture>& texture() const { return m_Texture; }
    void SetTexture(std::shared_ptr<Texture> texture) { SetMeshInput(m_Texture, std::move(texture)); }

    std::shared_ptr<Texture> mainTexture() const override { return IsLive(m_Texture) ? m_Texture : Texture::White(); }
    void Declare(Fields& fields) override;

protected:
    void FillMesh(MeshBuilder& mesh) override;

private:
    template <class T>
    void Redraw(T& member, T value)
    {
        member = value;
        SetMeshDirty();
    }

    void AddArc(MeshBuilder& mesh) const;
    void AddCorners(MeshBuilder& mesh, std::span<const Vec2> corners) const;

    std::shared_ptr<Texture> m_Texture;
    float fillAmount = 0;
    float totalAmount = 0;
    Vec2 startPoint{};
    Vec2 endPoint{};
};

/// A five-cornered chart that follows its children: the first is the centre and the next five are the corners. With
/// fewer children it has fewer corners.
class AttributeShape final : public Graphic {
public:
    void OnUpdate() override { SetMeshDirty(); }

protected:
    void FillMesh(MeshBuilder& mesh) override;
};

} // namespace dischost
