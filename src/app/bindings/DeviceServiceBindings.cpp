#include "app/bindings/Areas.h"
#include "services/NativeIAPUtils.h"
#include "services/NativeShare.h"
#include "services/NotificationHelper.h"
#include "services/ScreenRecord.h"
#include "services/StoreKitListener.h"
#include "services/ZendeskManager.h"

namespace dischost {
namespace {

using Text = const std::string&;

void BindSharing(const Module& globals)
{
    // Any text may be nil.
    globals.Static("NativeShare")
        .Function("Share", &NativeShare::Share, Defaults("", "", "", "", "", "", false, ""))
        .Function("ShareMultiple", &NativeShare::ShareMultiple, Defaults("", "", nullptr, "", "", "", false, ""))
        .Function("ShareAndroid", &NativeShare::ShareAndroid, Defaults("", "", "", "", nullptr, "", false, ""))
        .Function("DectectInstalled_Android", &NativeShare::DectectInstalled_Android, Defaults(""));
    globals.Static("NativeUtils")
        .Function("SendEmail", &NativeUtils::SendAndroidEmail, Defaults("", ""))
        .Function("SendAndroidEmail", &NativeUtils::SendAndroidEmail, Defaults("", ""));
}

void BindNotifications(const Module& globals)
{
    using Helper = NotificationHelper;
    globals.Class<Helper>("NotificationHelper")
        .Instance()
        .Field("Inited", &Helper::Inited)
        .StaticField("NotifiationName_FlagBox", &Helper::NotifiationName_FlagBox)
        .StaticField("NotifiationName_DropBox", &Helper::NotifiationName_DropBox)
        .Method("Init", &Helper::Init)
        .Method("Opened", [](Helper&) { return false; })
        .Method("GetEnable", [](Helper&) { return false; })
        .Method("RegisterNotify", &Helper::RegisterNotify)
        .Method("ClearNotifys", &Helper::ClearNotifys)
        .Method("ClearAllNotifications", &Helper::ClearAllNotifications)
        .Method("PackageInstalled", &Helper::PackageInstalled);
}

void BindActivity(const Module& globals)
{
    globals.Class<Singleton<ScreenRecord>>("Singleton_ScreenRecord").Constructor<>().StaticReadOnly("Instance", [] {
        return Unowned(ScreenRecord::Instance());
    });
    globals.Class<ScreenRecord, Singleton<ScreenRecord>>("ScreenRecord")
        .Constructor<>()
        .Field("isStart", &ScreenRecord::isStart)
        .Method("IsAvailable", &ScreenRecord::IsAvailable)
        .Method("Start", &ScreenRecord::Start)
        .Method("Stop", &ScreenRecord::Stop);
    globals.Static("AndroidPluginHelper").Function("BackToHome", &AndroidPluginHelper::BackToHome);
}

void BindStore(const Module& globals)
{
    globals.Static("NativeIAPUtils")
        .Function("Android_GetCurrentLanguageCode", &NativeIAPUtils::Android_GetCurrentLanguageCode)
        .Function("SetNativeLanguage", &NativeIAPUtils::SetNativeLanguage)
        .Function("GetOriPrice", &NativeIAPUtils::GetOriPrice, Defaults("", kRequired));
    globals.Class<GoogleOrlicIABNativeFunction>("GoogleOrlicIABNativeFunction")
        .Constructor<>()
        .Function("CheckPlayServiceAvailable", &GoogleOrlicIABNativeFunction::CheckPlayServiceAvailable)
        .Method("GetLocalCurrencyCode", &GoogleOrlicIABNativeFunction::GetLocalCurrencyCode);
    globals.Class<StoreKitListener, Component>("StoreKitListener")
        .Method("OnRequestATTPermissionFinished",
                [](StoreKitListener&, Text text) { StoreKitListener::OnRequestATTPermissionFinished(text); });
}

void BindHelpCenter(const Module& globals)
{
    globals.Class<ZendeskManager, Component>("ZendeskManager")
        .Method("ShowHelpCenter",
                [](ZendeskManager& manager, Text fieldId, Text userInfo, Text language, bool showContactButton) {
                    manager.ShowHelpCenter(fieldId, userInfo, {}, language, showContactButton);
                })
        .Method("ShowHelpCenter", &ZendeskManager::ShowHelpCenter,
                Defaults(std::vector<std::string>(), kRequired, kRequired))
        .Method("ShowArticle", &ZendeskManager::ShowArticle)
        .Method("OnZendeskCallback", &ZendeskManager::OnZendeskCallback);
}

} // namespace

void BindDeviceServices(const Module& globals)
{
    BindSharing(globals);
    BindNotifications(globals);
    BindActivity(globals);
    BindStore(globals);
    BindHelpCenter(globals);
}

} // namespace dischost
