/*
 * Adds the service components to the shared `ComponentTypes` registry, each under its own class
 * name as text, so one call to `RegisterServiceTypes` makes them all known there by name.
 */
#include "services/ServiceTypes.h"

#include "engine/base/Global.h"
#include "engine/scene/ComponentTypes.h"
#include "services/AppsFlyerTrackerCallbacks.h"
#include "services/StoreKitListener.h"
#include "services/WebViewManager.h"
#include "services/ZendeskManager.h"

namespace dischost {

void RegisterServiceTypes()
{
    Global<ComponentTypes>()
        .Add<AppsFlyerTrackerCallbacks>("AppsFlyerTrackerCallbacks")
        .Add<StoreKitListener>("StoreKitListener")
        .Add<WebViewManager>("WebViewManager")
        .Add<WebViewObject>("WebViewObject")
        .Add<ZendeskManager>("ZendeskManager");
}

} // namespace dischost
