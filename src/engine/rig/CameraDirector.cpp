/*
 * Puts the live virtual camera's pose on this object's transform and Camera, and mixes two poses
 * for a while after the live one changes. Direct starts a blend when the camera differs from the
 * last, then either advances the blend or takes the pose as it is. `shown_` holds the pose last
 * displayed; while it is empty, a camera is taken up without a blend.
 */
#include "engine/rig/CameraDirector.h"

#include "engine/assets/Fields.h"
#include "engine/base/Global.h"
#include "engine/render/Camera.h"
#include "engine/render/EnabledList.h"

namespace dischost {
namespace {

// The curves meet at 0 and 1. At t = 0.25, EaseIn gives 0.0625, EaseOut 0.4375 and EaseInOut about
// 0.156.
float Shaped(BlendStyle style, float t)
{
    switch (style) {
    case BlendStyle::EaseIn: return t * t;
    case BlendStyle::EaseOut: return t * (2 - t);
    case BlendStyle::EaseInOut: return t * t * (3 - 2 * t);
    default: return t;
    }
}

/// Heading and pitch are blended apart: the shortest turn between two level views tips the horizon on its way.
Quat LevelSlerp(Quat from, Quat to, float t)
{
    const auto headingOf = [](Quat rotation) { return AngleAxis(ToEuler(rotation).y, kUp); };
    const Quat a = headingOf(from), b = headingOf(to);
    // Taking the heading off each rotation leaves its tilt, which is blended alone and put back on
    // the blended heading.
    return glm::slerp(a, b, t) * glm::slerp(glm::conjugate(a) * from, glm::conjugate(b) * to, t);
}

} // namespace

bool CameraDirector::Direct(VirtualCamera* live, float deltaTime)
{
    if (!live) {
        shown_.reset();
        blend_.reset();
    } else if (shown_ && live != live_.get()) {
        // This must come before `live_` is set, since BeginBlend reads the camera being left from
        // it.
        BeginBlend();
    }
    live_ = live;
    if (!live)
        return false;

    shown_ = blend_ ? AdvanceBlend(live->pose(), deltaTime) : live->pose();
    transform().SetPosition(shown_->position);
    // Multiplied on the right, the roll turns about the camera's own line of sight.
    transform().SetRotation(shown_->rotation * AngleAxis(shown_->roll, kForward));
    if (Camera* camera = sceneObject().GetComponent<Camera>())
        camera->fieldOfView = shown_->fieldOfView;
    return true;
}

void CameraDirector::BeginBlend()
{
    // One that interrupts another sets out from where that had got to.
    const Handle<VirtualCamera> source = blend_ ? nullptr : live_;
    blend_ = Blend{source, *shown_, blendStyle, blendStyle == BlendStyle::Cut ? 0 : blendTime};
}

CameraPose CameraDirector::AdvanceBlend(const CameraPose& to, float deltaTime)
{
    Blend& blend = *blend_;
    blend.elapsed += deltaTime;
    // A duration of 0, as for a cut, ends here before it can divide. The negated test also ends a
    // blend whose duration is NaN.
    if (!(blend.elapsed < blend.duration)) {
        blend_.reset();
        return to;
    }
    // Once the source is gone or disabled, `from` keeps the last pose taken from it.
    if (blend.source && blend.source->isActiveAndEnabled())
        blend.from = blend.source->pose();
    const CameraPose& from = blend.from;
    const float t = Shaped(blend.style, blend.elapsed / blend.duration);
    return {Lerp(from.position, to.position, t), LevelSlerp(from.rotation, to.rotation, t), Lerp(from.roll, to.roll, t),
            Lerp(from.fieldOfView, to.fieldOfView, t)};
}

void CameraDirector::Declare(Fields& fields)
{
    fields("blendStyle", blendStyle);
    fields("blendTime", blendTime);
}

void CameraDirector::OnEnable()
{
    Global<EnabledList<CameraDirector>>().Add(*this);
}

void CameraDirector::OnDisable()
{
    Global<EnabledList<CameraDirector>>().Remove(*this);
    // Forgets the pose shown, so that the first camera after enabling again is not blended in.
    Direct(nullptr, 0);
}

} // namespace dischost
