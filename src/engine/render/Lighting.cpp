/*
 * Lights and atmospheres enter a global list for their type when enabled and leave it when
 * disabled, so the two hooks must stay a matched pair. `Declare` ties each value to the name under
 * which `Fields` knows it; renaming one breaks data that uses the old name.
 */
#include "engine/render/Lighting.h"

#include "engine/assets/Fields.h"
#include "engine/base/Global.h"
#include "engine/render/EnabledList.h"

namespace dischost {

void Light::Declare(Fields& fields)
{
    fields("color", color);
    fields("intensity", intensity);
}

void Light::OnEnable()
{
    Global<EnabledList<Light>>().Add(*this);
}

void Light::OnDisable()
{
    Global<EnabledList<Light>>().Remove(*this);
}

void Atmosphere::Declare(Fields& fields)
{
    fields("zenithColor", zenithColor);
    fields("horizonColor", horizonColor);
    fields("ambientAbove", ambientAbove);
    fields("ambientBelow", ambientBelow);
    fields("fogDensity", fogDensity);
}

void Atmosphere::OnEnable()
{
    Global<EnabledList<Atmosphere>>().Add(*this);
}

void Atmosphere::OnDisable()
{
    Global<EnabledList<Atmosphere>>().Remove(*this);
}

} // namespace dischost
