#include "app/bindings/Areas.h"
#include "services/LogHelper.h"
#include "services/PageJumpBlog.h"

namespace dischost {
namespace {

void BindAnalytics(const Module& globals)
{
    using Text = LogHelper::Text;
    ClassBinder<void> helper = globals.Static("LogHelper");
#define DISCHOST_BIND_NAME(member, text) helper.StaticField(#member, &LogHelper::member);
    DISCHOST_EVENT_NAMES(DISCHOST_BIND_NAME)
#undef DISCHOST_BIND_NAME

    helper
        .StaticProperty(
            "IsCheckingFirebase", [] { return Global<LogHelper>().IsCheckingFirebase.load(); },
            [](bool checking) { Global<LogHelper>().IsCheckingFirebase = checking; })
        .Function("LogFixLogOnBigQuery", &LogHelper::LogFixLogOnBigQuery)
        .Function("LogStringEvent", [](LogHelper::OptionalText) {})
        .Function("LogFirebaseEvent", Pick<Text>(&LogHelper::LogFirebaseEvent))
        .Function("LogFirebaseEvent", Pick<Text, Text, Text>(&LogHelper::LogFirebaseEvent), Defaults(""))
        .Function("FirebaseSetUserProperty", &LogHelper::FirebaseSetUserProperty, Defaults(""))
        .Function("FirebaseSetUserId", &LogHelper::FirebaseSetUserId, Defaults(""))
        .Function("LogFirebasePurchaseEvent", &LogHelper::LogFirebasePurchaseEvent)
        .Function("LogFacebookEvent", &LogHelper::LogFacebookEvent)
        .Function("LogFacebookUnlockEvent", &LogHelper::LogFacebookUnlockEvent)
        .Function("LogFacebookPurchaseEvent", &LogHelper::LogFacebookPurchaseEvent)
        .Function("LogAppsflyPurchaseEvent", &LogHelper::LogAppsflyPurchaseEvent);
}

} // namespace

void BindTelemetry(const Module& globals)
{
    BindAnalytics(globals);

    globals.Class<Singleton<PageJumpBlog>>("Singleton_PageJumpBlog").Constructor<>().StaticReadOnly("Instance", [] {
        return Unowned(PageJumpBlog::Instance());
    });
    globals.Class<PageJumpBlog, Singleton<PageJumpBlog>>("PageJumpBlog")
        .Constructor<>()
        .Field("hasInit", &PageJumpBlog::hasInit)
        .Field("AppStartTime", &PageJumpBlog::AppStartTime)
        .Method("OnAppStart", &PageJumpBlog::OnAppStart)
        .Method("OnPush", &PageJumpBlog::OnPush, Defaults("", "", false, ""))
        .Method("OnJump", &PageJumpBlog::OnJump, Defaults("", "", false, ""))
        .Method("OnPop", &PageJumpBlog::OnPop, Defaults("", "", false, ""));
}

} // namespace dischost
