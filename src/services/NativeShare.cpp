/*
 * Builds Android intents through the Java bridge to share text and files or to write a mail.
 * `Share` turns its single path into a list for `ShareMultiple`, which checks for the target
 * application, queues the answer for the scripts and then calls `ShareAndroid`. The helpers above
 * look up constants, parse addresses and fill in the parts common to both kinds of intent.
 */
#include "services/NativeShare.h"

#include "device/AndroidBridge.h"
#include "device/Device.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/base/Application.h"
#include "engine/render/Texture.h"
#include "engine/storage/Files.h"
#include "services/Bridge.h"

namespace dischost {
namespace {

constexpr const char* kIntent = "android.content.Intent";

AndroidBridge& Android()
{
    return *Global<Device>().android;
}

// Takes the name of the Java field, such as "EXTRA_TEXT", and reads the real key or action from
// the class.
AndroidValue IntentConstant(const char* name)
{
    return Android().Class(kIntent).Get(name);
}

AndroidValue ParseUri(const std::string& text)
{
    return Android().Class("android.net.Uri").Call("parse", text);
}

AndroidValue NewIntent(const char* action)
{
    AndroidValue intent = Android().New(kIntent);
    intent.Call("setAction", IntentConstant(action));
    return intent;
}

void PutMessage(const AndroidValue& intent, const std::string& subject, const std::string& text)
{
    intent.Call("putExtra", IntentConstant("EXTRA_SUBJECT"), subject);
    intent.Call("putExtra", IntentConstant("EXTRA_TEXT"), text);
}

AndroidValue FileList(const std::vector<std::string>& paths)
{
    AndroidValue list = Android().New("java.util.ArrayList");
    for (const std::string& path : paths)
        list.Call("add", ParseUri("file://" + path));
    return list;
}

void WriteShareImage()
{
    const auto image = Global<AssetLibrary>().Builtin<Texture>("Internal/Image/WhatsAppShare");
    // Ends the share with an error before any intent is made.
    if (!image)
        Fail("there is no share image");
    Files::Write(Global<Application>().dataFolder + "/WhatsAppShare.jpg", image->bitmap().EncodeJpeg());
}

} // namespace

void NativeShare::Share(Text package, Text body, Text filePath, Text url, Text subject, Text mimeType, bool chooser,
                        Text chooserTitle)
{
    // An empty path becomes no list at all rather than a list with an empty entry. That way a
    // given `url` stays the attached stream.
    ShareMultiple(package, body, filePath.empty() ? std::nullopt : std::optional(std::vector{filePath}), url, subject,
                  mimeType, chooser, chooserTitle);
}

void NativeShare::ShareMultiple(Text package, Text body, Paths filePaths, Text url, Text subject, Text mimeType,
                                bool chooser, Text chooserTitle)
{
    const bool installed = DectectInstalled_Android(package);
    // Queued whatever the answer, and ahead of the share, so the scripts still hear it if
    // `ShareAndroid` throws.
    QueueCall("FacebookController.WhatsAppCallback", installed);
    if (installed)
        ShareAndroid(package, body, subject, url, filePaths, mimeType, chooser, chooserTitle);
}

void NativeShare::ShareAndroid(Text package, Text body, Text subject, Text url, Paths filePaths, Text mimeType,
                               bool chooser, Text chooserTitle)
{
    WriteShareImage();
    AndroidValue intent = NewIntent("ACTION_SEND");
    intent.Call("setType", mimeType);
    PutMessage(intent, subject, body);
    if (!package.empty())
        intent.Call("setPackage", package);
    if (!url.empty())
        intent.Call("putExtra", IntentConstant("EXTRA_STREAM"), ParseUri(url));
    // Uses the same key as `url` above, and an intent keeps one value for each key, so this must
    // come second for the files to win.
    if (filePaths)
        intent.Call("putParcelableArrayListExtra", IntentConstant("EXTRA_STREAM"), FileList(*filePaths));
    // The chooser wraps the finished intent, so the type, package and extras have to be set before
    // this.
    if (chooser)
        intent = Android().Class(kIntent).Call("createChooser", intent, chooserTitle);
    Android().Activity().Call("startActivity", intent);
}

bool NativeShare::DectectInstalled_Android(Text package)
{
    // Stays null when the lookup throws. Android also answers null for a package that is installed
    // but has nothing to launch, so that counts as not installed.
    AndroidValue intent;
    Quietly(
        [&] { intent = Android().Activity().Call("getPackageManager").Call("getLaunchIntentForPackage", package); });
    return !intent.IsNull();
}

void NativeUtils::SendAndroidEmail(const std::string& address, const std::string& title, const std::string& message)
{
    // `ACTION_SENDTO` with a "mailto:" address is what addresses mail applications rather than
    // everything that accepts text.
    const AndroidValue intent = NewIntent("ACTION_SENDTO");
    intent.Call("setData", ParseUri("mailto:" + address));
    PutMessage(intent, title, message);
    Android().Activity().Call("startActivity", intent);
}

} // namespace dischost
