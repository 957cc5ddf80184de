/*
 * Builds the host's table of script bindings once and hands that same table to each Lua state that
 * asks. Binding a state fetches the table, building it if no call has done so yet, and logs how
 * long this took. The area functions write into the table through one Module, and once built the
 * table is given out as const.
 */
#include "app/bindings/LuaBinder.h"

#include "app/bindings/Areas.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "script/LuaState.h"
#include "script/ScriptLayerBindings.h"

namespace dischost {
namespace {

std::shared_ptr<const BindingTable> BuildTable()
{
    // Filled through a non-const pointer and returned as a pointer to const, so registration ends
    // here. BindRender registers Renderer ahead of BindParticles, which names it as a base class.
    const auto table = std::make_shared<BindingTable>();
    const Module globals(*table);
    BindScriptLayer(globals);
    BindScene(globals);
    BindRender(globals);
    BindLinks(globals);
    BindWebApi(globals);
    BindNetworkHelpers(globals);
    BindTelemetry(globals);
    BindServices(globals);
    BindDeviceServices(globals);
    BindCanvas(globals);
    BindCanvasWidgets(globals);
    BindUiEvents(globals);
    BindUiWidgets(globals);
    BindInput(globals);
    BindAudio(globals);
    BindAnimation(globals);
    BindLines(globals);
    BindParticles(globals);
    BindSkeletons(globals);
    BindUiEffects(globals);
    BindTweens(globals);
    BindContent(globals);
    BindCore(globals);
    BindFacades(globals);
    BindUtils(globals);
    BindLuaAssist(globals);
    BindSystem(globals);
    BindColliders(globals);
    BindPhysics(globals);
    BindRig(globals);
    BindView(globals);
    return table;
}

} // namespace

void LuaBinder::Bind(LuaState& state)
{
    // The first call's figure includes building the table; later ones measure little more than
    // state.Bind.
    const double start = Global<Clock>().realTime();
    state.Bind(Table());
    Log::Info("Register lua type cost time: {:.6f}", Global<Clock>().realTime() - start);
}

std::shared_ptr<const BindingTable> LuaBinder::Table()
{
    // A static local is initialized once even when threads race. If BuildTable throws, it stays
    // unset and the next call tries again.
    static const std::shared_ptr<const BindingTable> table = BuildTable();
    return table;
}

} // namespace dischost
