/*
 * Binds event logging and the record of page moves for scripts. LogHelper becomes a static table
 * of event names and logging functions, and PageJumpBlog a class reached through the Instance of
 * its singleton base. Both work directly on the native objects and hold no state here.
 */
#include "app/bindings/Areas.h"
#include "services/LogHelper.h"
#include "services/PageJumpBlog.h"

namespace dischost {
namespace {

void BindAnalytics(const Module& globals)
{
    using Text = LogHelper::Text;
    // Kept in a variable because the macro below expands to separate statements, each of which
    // needs the binder by name.
    ClassBinder<void> helper = globals.Static("LogHelper");
// For each entry of the event list, #member supplies the script's name and &LogHelper::member the
// storage, so a name added to the list is bound without a change here. The text argument is not
// used.
#define DISCHOST_BIND_NAME(member, text) helper.StaticField(#member, &LogHelper::member);
    DISCHOST_EVENT_NAMES(DISCHOST_BIND_NAME)
#undef DISCHOST_BIND_NAME

    helper
        .StaticProperty(
            "IsCheckingFirebase", [] { return Global<LogHelper>().IsCheckingFirebase.load(); },
            [](bool checking) { Global<LogHelper>().IsCheckingFirebase = checking; })
        .Function("LogFixLogOnBigQuery(eventName, key, value)", &LogHelper::LogFixLogOnBigQuery)
        .Function("LogStringEvent(str)", [](LogHelper::OptionalText) {})
        .Function("LogFirebaseEvent(value)", Pick<Text>(&LogHelper::LogFirebaseEvent))
        .Function("LogFirebaseEvent(name, parameterName, parameterValue)",
                  Pick<Text, Text, Text>(&LogHelper::LogFirebaseEvent))
        .Function("FirebaseSetUserProperty(key, value)", &LogHelper::FirebaseSetUserProperty)
        .Function("FirebaseSetUserId(userId)", &LogHelper::FirebaseSetUserId)
        .Function("LogFirebasePurchaseEvent(key, times, val)", &LogHelper::LogFirebasePurchaseEvent)
        .Function("LogFacebookEvent(key, num)", &LogHelper::LogFacebookEvent, Defaults(nullptr))
        .Function("LogFacebookUnlockEvent(description)", &LogHelper::LogFacebookUnlockEvent)
        .Function("LogFacebookPurchaseEvent(num)", &LogHelper::LogFacebookPurchaseEvent)
        .Function("LogAppsflyPurchaseEvent(currency, num)", &LogHelper::LogAppsflyPurchaseEvent);
}

} // namespace

void BindTelemetry(const Module& globals)
{
    BindAnalytics(globals);

    // The base is registered before PageJumpBlog, which names it as its parent. Instance is
    // wrapped in Unowned, since the singleton does not belong to the script.
    globals.Class<Singleton<PageJumpBlog>>("Singleton_PageJumpBlog").Constructor<>().StaticReadOnly("Instance", [] {
        return Unowned(PageJumpBlog::Instance());
    });
    // What caused a move may be nil, and so may the remark.
    const Defaults move(IfNil(""), false, "");
    // The three moves share one set of defaults for what follows the page: OnPush("Shop", nil)
    // runs with an empty trigger, isAuto false and an empty remark.
    globals.Class<PageJumpBlog, Singleton<PageJumpBlog>>("PageJumpBlog")
        .Constructor<>()
        .Field("hasInit", &PageJumpBlog::hasInit)
        .Field("AppStartTime", &PageJumpBlog::AppStartTime)
        .Method("OnAppStart()", &PageJumpBlog::OnAppStart)
        .Method("OnPush(page, trigger, isAuto, remark)", &PageJumpBlog::OnPush, move)
        .Method("OnJump(page, trigger, isAuto, remark)", &PageJumpBlog::OnJump, move)
        .Method("OnPop(page, trigger, isAuto, remark)", &PageJumpBlog::OnPop, move);
}

} // namespace dischost
