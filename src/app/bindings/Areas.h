/*
 * Declares the functions that fill the binding table, one for each area, so that the code that
 * calls them needs no header from the areas themselves. Each gets the global table and finds or
 * makes its own modules from there.
 */
#pragma once

#include "script/Module.h"

/// Each area of the binding table, in the file of its name. All get the global table.
namespace dischost {

void BindScene(const Module& globals);
void BindLinks(const Module& globals);
void BindWebApi(const Module& globals);
void BindNetworkHelpers(const Module& globals);
void BindTelemetry(const Module& globals);
void BindServices(const Module& globals);
void BindDeviceServices(const Module& globals);
void BindContent(const Module& globals);
void BindUiEvents(const Module& globals);
void BindUiWidgets(const Module& globals);
void BindInput(const Module& globals);
void BindAudio(const Module& globals);
// Typical of the pattern: it takes the Engine module from the global table by its path and adds
// its enum and classes to that, not to the globals.
void BindAnimation(const Module& globals);
void BindLines(const Module& globals);
void BindParticles(const Module& globals);
void BindSkeletons(const Module& globals);
void BindUiEffects(const Module& globals);
void BindTweens(const Module& globals);
void BindRender(const Module& globals);
void BindCanvas(const Module& globals);
void BindCanvasWidgets(const Module& globals);
void BindCore(const Module& globals);
void BindFacades(const Module& globals);
void BindUtils(const Module& globals);
void BindLuaAssist(const Module& globals);
void BindSystem(const Module& globals);
void BindColliders(const Module& globals);
void BindPhysics(const Module& globals);
void BindRig(const Module& globals);
void BindView(const Module& globals);

} // namespace dischost
