/*
 * Registers the device-facing services with the script module: sharing and e-mail, notifications,
 * screen recording, store helpers and the help centre. BindDeviceServices is the entry point, and
 * it passes the same module to one function per area. Each of those names a table or class and
 * chains its members on to it, so a script's call goes to the bound C++ function, or to a small
 * lambda where the script's signature and the C++ one differ. The signature strings are what the
 * scripts see, so their spelling must stay as it is even where it looks odd.
 */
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
    // Every argument must be given, and any text or list may be nil. The e-mail address may not.
    const IfNil text("");
    // The defaults pair up with the last parameters of each signature. Share has eight of each,
    // and kRequired in seventh place keeps chooser without a fallback while the texts around it
    // have one.
    globals.Static("NativeShare")
        .Function("Share(package, body, filePath, url, subject, mimeType, chooser, chooserTitle)", &NativeShare::Share,
                  Defaults(text, text, text, text, text, text, kRequired, text))
        .Function("ShareMultiple(package, body, filePaths, url, subject, mimeType, chooser, chooserTitle)",
                  &NativeShare::ShareMultiple, Defaults(text, text, kRequired, text, text, text, kRequired, text))
        .Function("ShareAndroid(package, body, subject, url, filePaths, mimeType, chooser, chooserTitle)",
                  &NativeShare::ShareAndroid, Defaults(text, text, text, text, kRequired, text, kRequired, text))
        .Function("DectectInstalled_Android(package)", &NativeShare::DectectInstalled_Android, Defaults(text));
    // Both script names run SendAndroidEmail. Two defaults against three parameters cover title
    // and message, and leave address with none.
    globals.Static("NativeUtils")
        .Function("SendEmail(address, title, message)", &NativeUtils::SendAndroidEmail, Defaults(text, text))
        .Function("SendAndroidEmail(address, title, message)", &NativeUtils::SendAndroidEmail, Defaults(text, text));
}

void BindNotifications(const Module& globals)
{
    using Helper = NotificationHelper;
    // Opened and GetEnable answer false whatever state the helper is in, so scripts that branch on
    // them take the negative path. Inited belongs to the instance, while the two notification
    // names are static.
    globals.Class<Helper>("NotificationHelper")
        .Instance()
        .Field("Inited", &Helper::Inited)
        .StaticField("NotifiationName_FlagBox", &Helper::NotifiationName_FlagBox)
        .StaticField("NotifiationName_DropBox", &Helper::NotifiationName_DropBox)
        .Method("Init()", &Helper::Init)
        .Method("Opened()", [](Helper&) { return false; })
        .Method("GetEnable()", [](Helper&) { return false; })
        .Method("RegisterNotify(id, title, content, delaySeconds, repeatDaily)", &Helper::RegisterNotify)
        .Method("ClearNotifys(id)", &Helper::ClearNotifys)
        .Method("ClearAllNotifications()", &Helper::ClearAllNotifications)
        .Method("PackageInstalled(package)", &Helper::PackageInstalled);
}

void BindActivity(const Module& globals)
{
    // Registered ahead of ScreenRecord, which names it as its base. The recorder belongs to
    // ScreenRecord::Instance(), so it goes out through Unowned rather than as an object for the
    // script to own.
    globals.Class<Singleton<ScreenRecord>>("Singleton_ScreenRecord").Constructor<>().StaticReadOnly("Instance", [] {
        return Unowned(ScreenRecord::Instance());
    });
    globals.Class<ScreenRecord, Singleton<ScreenRecord>>("ScreenRecord")
        .Constructor<>()
        .Field("isStart", &ScreenRecord::isStart)
        .Method("IsAvailable()", &ScreenRecord::IsAvailable)
        .Method("Start()", &ScreenRecord::Start)
        .Method("Stop()", &ScreenRecord::Stop);
    globals.Static("AndroidPluginHelper").Function("BackToHome()", &AndroidPluginHelper::BackToHome);
}

void BindStore(const Module& globals)
{
    globals.Static("NativeIAPUtils")
        .Function("Android_GetCurrentLanguageCode()", &NativeIAPUtils::Android_GetCurrentLanguageCode)
        .Function("SetNativeLanguage()", &NativeIAPUtils::SetNativeLanguage)
        .Function("GetOriPrice(price, discount)", &NativeIAPUtils::GetOriPrice, Defaults("", kRequired));
    globals.Class<GoogleOrlicIABNativeFunction>("GoogleOrlicIABNativeFunction")
        .Constructor<>()
        .Function("CheckPlayServiceAvailable()", &GoogleOrlicIABNativeFunction::CheckPlayServiceAvailable)
        .Method("GetLocalCurrencyCode()", &GoogleOrlicIABNativeFunction::GetLocalCurrencyCode);
    // The C++ callback is static, so the lambda takes the component only to let scripts call it as
    // a method, and then ignores it.
    globals.Class<StoreKitListener, Component>("StoreKitListener")
        .Method("OnRequestATTPermissionFinished(text)",
                [](StoreKitListener&, Text text) { StoreKitListener::OnRequestATTPermissionFinished(text); });
}

void BindHelpCenter(const Module& globals)
{
    globals.Class<ZendeskManager, Component>("ZendeskManager")
        .Method("ShowHelpCenter(fieldId, userInfo, language, showContactButton)",
                [](ZendeskManager& manager, Text fieldId, Text userInfo, Text language, bool showContactButton) {
                    // The form without tags passes an empty list, so it ends in the same C++
                    // method as the five-argument form with nil tags.
                    manager.ShowHelpCenter(fieldId, userInfo, {}, language, showContactButton);
                })
        .Method("ShowHelpCenter(fieldId, userInfo, tags, language, showContactButton)", &ZendeskManager::ShowHelpCenter,
                Defaults(std::vector<std::string>(), kRequired, kRequired))
        .Method("ShowArticle(id)", &ZendeskManager::ShowArticle)
        .Method("OnZendeskCallback(results)", &ZendeskManager::OnZendeskCallback);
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
