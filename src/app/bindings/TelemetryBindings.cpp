#include "app/bindings/Areas.h"
#include "services/LogHelper.h"
#include "services/PageJumpBlog.h"

namespace dischost {

void BindTelemetry(const Module& globals)
{
    globals.Static("LogHelper").Function("LogFixLogOnBigQuery", &LogHelper::LogFixLogOnBigQuery);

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
