/*
 * Registers drawn shapes, particle flights, text effects and layout presets for scripts.
 * BindUiEffects runs the helpers on the global module, except that one gradient goes under
 * "ThirdTools". Outlines and gradients come in pairs with the same accessors, so each pair shares
 * a template that takes the module and the script's name. Properties go through the component's
 * setters, while fields are written straight into its members.
 */
#include "app/bindings/Areas.h"
#include "ui/DrawnShapes.h"
#include "ui/LayoutPresets.h"
#include "ui/MeshEffects.h"
#include "ui/NewParticleMove.h"
#include "ui/ParticleMove.h"

namespace dischost {
namespace {

void BindShapes(const Module& globals)
{
    // The colors run the setter's code when a script assigns them. BorderWidth is a plain field,
    // so assigning it changes the number and runs nothing else.
    globals.Class<GreenMapFillPolygon, Graphic>("GreenMapFillPolygon")
        .Method("SetVertices(vArr)", &GreenMapFillPolygon::SetVertices)
        .Property("ShapeColor", &GreenMapFillPolygon::ShapeColor, &GreenMapFillPolygon::SetShapeColor)
        .Property("BorderColor", &GreenMapFillPolygon::BorderColor, &GreenMapFillPolygon::SetBorderColor)
        .Field("BorderWidth", &GreenMapFillPolygon::BorderWidth);

    // The texture, the amounts and the end points have setters; mode, fill, thickness and Radius
    // are stored directly. Making one of them a Property needs a setter on DrawCurve first.
    // mainTexture can be read but not assigned, and a script changes the picture through
    // `texture`.
    globals.Class<DrawCurve, Graphic>("DrawCurve")
        .Property("texture", &DrawCurve::texture, &DrawCurve::SetTexture)
        .ReadOnly("mainTexture", &DrawCurve::mainTexture)
        .Property("FillAmount", &DrawCurve::FillAmount, &DrawCurve::SetFillAmount)
        .Property("TotalAmount", &DrawCurve::TotalAmount, &DrawCurve::SetTotalAmount)
        .Field("mode", &DrawCurve::mode)
        .Field("fill", &DrawCurve::fill)
        .Field("thickness", &DrawCurve::thickness)
        .Field("Radius", &DrawCurve::Radius)
        .Property("StartPoint", &DrawCurve::StartPoint, &DrawCurve::SetStartPoint)
        .Property("EndPoint", &DrawCurve::EndPoint, &DrawCurve::SetEndPoint);
}

// T must have effectColor and effectDistance with their setters. The name is passed in because a
// C++ template cannot derive the script's name from T.
template <class T>
void BindOutline(const Module& path, std::string_view name)
{
    path.Class<T, Component>(name)
        .Property("effectColor", &T::effectColor, &T::SetEffectColor)
        .Property("effectDistance", &T::effectDistance, &T::SetEffectDistance);
}

// Works as BindOutline does, for the two ends of a gradient. The module is a parameter too, since
// the two gradient classes are registered in different places.
template <class T>
void BindGradient(const Module& path, std::string_view name)
{
    path.Class<T, Component>(name)
        .Property("topColor", &T::topColor, &T::SetTopColor)
        .Property("bottomColor", &T::bottomColor, &T::SetBottomColor);
}

void BindFlights(const Module& globals)
{
    // Despite the common Play and many equal field names, the two flights are bound separately:
    // timeK, turnRatio, crossTime and the size and height settings are bound for this class alone.
    globals.Class<ParticleMove, Component>("ParticleMove")
        .Method("Play(startPos, endPos, callBack)", &ParticleMove::Play)
        .Field("speed", &ParticleMove::speed)
        .Field("BezierParam", &ParticleMove::BezierParam)
        .Field("freeTime", &ParticleMove::freeTime)
        .Field("timeK", &ParticleMove::timeK)
        .Field("turnRatio", &ParticleMove::turnRatio)
        .Field("crossTime", &ParticleMove::crossTime)
        .Field("duration", &ParticleMove::duration)
        .Field("startLifetime", &ParticleMove::startLifetime)
        .Field("count", &ParticleMove::count)
        .Field("minSize", &ParticleMove::minSize)
        .Field("maxSize", &ParticleMove::maxSize)
        .Field("firstSpeed", &ParticleMove::firstSpeed)
        .Field("diffY", &ParticleMove::diffY)
        .Field("yRange", &ParticleMove::yRange);

    // Here the fields that ParticleMove lacks are order, Coins and particleSys.
    globals.Class<NewParticleMove, Component>("NewParticleMove")
        .Method("Play(startPos, endPos, callBack)", &NewParticleMove::Play)
        .Field("startLifetime", &NewParticleMove::startLifetime)
        .Field("speed", &NewParticleMove::speed)
        .Field("BezierParam", &NewParticleMove::BezierParam)
        .Field("freeTime", &NewParticleMove::freeTime)
        .Field("count", &NewParticleMove::count)
        .Field("duration", &NewParticleMove::duration)
        .Field("order", &NewParticleMove::order)
        .Field("Coins", &NewParticleMove::Coins)
        .Field("particleSys", &NewParticleMove::particleSys);
}

} // namespace

void BindUiEffects(const Module& globals)
{
    BindShapes(globals);
    BindFlights(globals);
    BindOutline<BetterOutline>(globals, "BetterOutline");
    BindOutline<OutlineEx>(globals, "OutlineEx");
    BindGradient<GradientColor>(globals, "GradientColor");
    // Registered under "ThirdTools", so its short name does not occupy the global module.
    BindGradient<Gradient>(globals.Path("ThirdTools"), "Gradient");
    // Adds no members of its own; what is registered for its base Text is all that this binding
    // offers.
    globals.Class<LinkImageText, Text>("LinkImageText");
    globals.Enum<AnchorPresets>("AnchorPresets");
    globals.Enum<PivotPresets>("PivotPresets");
}

} // namespace dischost
