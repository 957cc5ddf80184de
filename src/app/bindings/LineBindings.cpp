/*
 * Makes line and trail renderers, and the colour gradients they draw with, available to scripts
 * under Engine. Gradient keys and gradients come first, then the shared ribbon class, then the two
 * classes that name it as their base. Settings common to both are therefore bound once, on
 * RibbonRenderer.
 */
#include "app/bindings/Areas.h"
#include "engine/lines/LineRenderer.h"
#include "engine/lines/TrailRenderer.h"

namespace dischost {
namespace {

void BindGradient(const Module& engine)
{
    // Built through New rather than a bound constructor, because the lambda can brace-initialise
    // the key from its two values. GradientAlphaKey works the same way.
    engine.Class<GradientColorKey>("GradientColorKey")
        .Function("New(color, time)",
                  [](Color color, float time) {
                      return GradientColorKey{color, time};
                  })
        .Field("color", &GradientColorKey::color)
        .Field("time", &GradientColorKey::time);

    engine.Class<GradientAlphaKey>("GradientAlphaKey")
        .Function("New(alpha, time)",
                  [](float alpha, float time) {
                      return GradientAlphaKey{alpha, time};
                  })
        .Field("alpha", &GradientAlphaKey::alpha)
        .Field("time", &GradientAlphaKey::time);

    // An empty pair of brackets gives a default gradient, and a start and an end go to
    // ColorGradient::Between. Either result can still be edited through its key lists.
    engine.Class<ColorGradient>("ColorGradient")
        .Constructor<>()
        .Function("New(start, end)", &ColorGradient::Between)
        .Field("colorKeys", &ColorGradient::colorKeys)
        .Field("alphaKeys", &ColorGradient::alphaKeys)
        .Method("Evaluate(time)", &ColorGradient::Evaluate);
}

} // namespace

void BindLines(const Module& globals)
{
    const Module engine = globals.Path("Engine");
    BindGradient(engine);
    engine.Enum<RibbonFacing>("RibbonFacing");

    // startColor and endColor are properties, so an assignment runs SetStartColor or SetEndColor,
    // whereas the widths and colorGradient are written directly to the fields.
    engine.Class<RibbonRenderer, Renderer>("RibbonRenderer")
        .Field("startWidth", &RibbonRenderer::startWidth)
        .Field("endWidth", &RibbonRenderer::endWidth)
        .Field("colorGradient", &RibbonRenderer::colorGradient)
        .Property("startColor", &RibbonRenderer::startColor, &RibbonRenderer::SetStartColor)
        .Property("endColor", &RibbonRenderer::endColor, &RibbonRenderer::SetEndColor)
        .Field("facing", &RibbonRenderer::facing)
        .Field("tileLength", &RibbonRenderer::tileLength);

    engine.Class<LineRenderer, RibbonRenderer>("LineRenderer")
        .Field("positions", &LineRenderer::positions)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("loop", &LineRenderer::loop)
        .Property("positionCount", &LineRenderer::positionCount, &LineRenderer::SetPositionCount)
        .Method("GetPosition(index)", &LineRenderer::GetPosition)
        .Method("SetPosition(index, position)", &LineRenderer::SetPosition);

    // Unlike a line, a trail offers its positionCount for reading only. Scripts cannot set its
    // points one by one, but they can call Clear.
    engine.Class<TrailRenderer, RibbonRenderer>("TrailRenderer")
        .Field("time", &TrailRenderer::time)
        .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
        .Field("emitting", &TrailRenderer::emitting)
        .ReadOnly("positionCount", &TrailRenderer::positionCount)
        .Method("Clear()", &TrailRenderer::Clear);
}

} // namespace dischost
