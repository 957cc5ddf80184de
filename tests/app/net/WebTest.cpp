/*
 * Drives the HTTP helper that scripts call, and its upload of log rows, against a local server
 * with canned replies. A test runs Lua, waits for the recorded calls through Events(), and then
 * reads what the server received. Replies travel through HttpRequestHelper to
 * WebServerUtils.CallBack or to the caller's own function, while failures, events and page moves
 * become rows that reach the collector in batches. Two clocks are involved: frame time, which
 * Pass() moves, and unixTime, by which the log queue judges how long its rows have waited. Rows
 * must be queued before unixTime moves, and batches are read in the order they arrived.
 */
#include "app/net/NetTest.h"
#include "core/PlayerPrefsManager.h"
#include "core/Utils.h"
#include "engine/base/Json.h"
#include "engine/storage/Settings.h"
#include "net/HttpManager.h"
#include "net/HttpRequestHelper.h"
#include "services/LogHelper.h"
#include "support/TempFolder.h"
#include "support/http/HttpServer.h"

#include <nlohmann/json.hpp>

namespace dischost {
namespace {

using testing::EndsWith;
using testing::StartsWith;

// Points both the api and the log collector at one server, so uploads of rows appear among its
// requests too. The tests therefore pick requests by path, or look at the newest ones.
class Web : public NetTest {
protected:
    Web()
    {
        server.On("/api/ok", {.status = 201, .body = "fine"});
        server.On("/api/odd", {.status = 304});
        server.On("/api/choose", {.status = 300, .body = "either"});
        server.On("/api/moved", {.status = 301, .headers = {{"Location", "/api/ok"}}});
        server.On("/api/found", {.status = 302, .headers = {{"Location", "/api/ok"}}});
        server.On("/api/edge", {.status = 399, .body = "last"});
        server.On("/api/bad", {.status = 400, .body = "refused"});
        server.On("/log", {.body = "thanks"});
        Global<Settings>().logCollectorUrl = server.Url("/log");
        // The queue asks for the time through this function, so rows age when a test assigns
        // unixTime and not while it merely waits for the network.
        HttpRequestHelper::Instance().logQueue.now = [this] { return unixTime; };
        PlayerPrefsManager::SetString("user_id", "u7");
        Run("Http, api, collector = HttpRequestHelper, '{}', '{}'", server.Url("/api"), server.Url("/log"));
        // Replacing CallBack turns an answer with text "fine" for id 1 into the event
        // "answer(fine,1)".
        Lua("WebServerUtils = {CallBack = Recorder 'answer'} LoginManager.SetBraskToken('secret')");
    }

    /// The rows of the next batch that the collector gets.
    Json NextBatch()
    {
        // batches_ counts the uploads already read, so a count above it means that at least one is
        // unread. With two read, the wait ends at three and index 2 is taken.
        Until([&] { return server.Requests("/log").size() > batches_; });
        const HttpServer::Request request = server.Requests("/log").at(batches_++);
        EXPECT_EQ(request.path, "/log/velmora/uploadlogs");
        EXPECT_EQ(request.headers.at("brask-token"), "secret");
        // The form field holds JSON text, an object whose own "rows" member is the array of rows.
        return Json::parse(request.fields.at("rows")).at("rows");
    }

    /// Lets time pass until the waiting rows are due.
    Json DueBatch()
    {
        // A row cannot be sent while an upload is under way, so the previous one has to end before
        // the clock moves.
        Until([] { return !HttpRequestHelper::Instance().logQueue.LogRequireing(); });
        // Five seconds is the age at which waiting rows go. The frames that follow let the queue
        // notice it.
        unixTime += 5;
        Pass(1);
        return NextBatch();
    }

    HttpServer server;
    std::int64_t unixTime = 0;

private:
    std::size_t batches_ = 0;
};

TEST_F(Web, EachKindSendsItsRequestAndAnswersWithTheBody)
{
    // The expected bodies show how the two form kinds differ. Post_FormRequire splits its text:
    // "b=" and "d" have no value and are dropped, "c=é=3" ends at its second equals sign, and é is
    // percent-encoded as UTF-8. FormRequire sends the text as it stands, except that é becomes a
    // question mark.
    const struct {
        const char *call, *method, *target, *body, *answer;
    } cases[] = {
        {"EngineRequire(api, 'ok', 'a=1', 1)", "POST", "/api/ok?a=1", "", "answer(fine,1)"},
        {"EngineRequire(api .. '/ok', nil, '', 2, false)", "GET", "/api/ok", "", "answer(fine,2)"},
        {"C_Require(api, 'ok', 'a=1', Recorder 'own')", "POST", "/api/ok?a=1", "", "own(fine)"},
        {"Post_FormRequire(api, 'ok', 'a=1&b=&c=é=3&d', 0, 3)", "POST", "/api/ok", "a=1&c=%C3%A9", "answer(fine,3)"},
        {"Require(api, 'ok', 'a=1', 4)", "POST", "/api/ok?a=1", "", "answer(fine,4)"},
        {"Require(api, 'ok', nil, 4, false)", "GET", "/api/ok", "", "answer(fine,4)"},
        {"FormRequire(api, 'ok', 'a=é&b=', 5)", "POST", "/api/ok", "a=?&b=", "answer(fine,5)"},
        // Below 400, what the engine kinds get is the answer.
        {"EngineRequire(api, 'choose', '', 9, false)", "GET", "/api/choose", "", "answer(either,9)"},
        {"C_Require(api, 'choose', '', Recorder 'own')", "POST", "/api/choose", "", "own(either)"},
        {"Post_FormRequire(api, 'choose', '', 0, 9)", "POST", "/api/choose", "", "answer(either,9)"},
        {"EngineRequire(api, 'edge', '', 9, false)", "GET", "/api/edge", "", "answer(last,9)"},
        {"EngineRequire(api, 'odd', '', 9, false)", "GET", "/api/odd", "", "answer(,9)"},
        // A redirection is followed, by either family.
        {"EngineRequire(api, 'moved', '', 9, false)", "GET", "/api/ok", "", "answer(fine,9)"},
        {"Require(api, 'found', '', 9, false)", "GET", "/api/ok", "", "answer(fine,9)"},
    };
    // Each followed redirection reaches the server twice, first at the old address and then at the
    // new one. Both are counted in the total at the end.
    const std::size_t redirected = 2;
    for (const auto& c : cases) {
        Run("Http.{}", c.call);
        EXPECT_EQ(Events(1), c.answer);
        // Taken after the answer has arrived, so the newest request belongs to this case. For a
        // redirection it is the second one, hence the target "/api/ok".
        HttpServer::Request request = server.Requests().back();
        EXPECT_EQ(std::tie(request.method, request.target, request.body), std::tie(c.method, c.target, c.body));
        // The three headers are joined so that one comparison covers them; a header that is absent
        // adds an empty string and makes it fail.
        EXPECT_EQ(request.headers["os-type"] + request.headers["app-version"] + request.headers["brask-token"],
                  "android1.0.0secret");
    }
    // Engine_Require returns work that has to be handed to Engine.Task.Run.
    Lua("Engine.Task.Run(Http.Engine_Require(api, 'ok', '', 6))");
    EXPECT_EQ(Events(1), "answer(fine,6)");

    // After Destroy the engine kind sends nothing, while Require still works. The total confirms
    // it: 14 cases, 2 redirections, and the requests with ids 6 and 8 make 18, which leaves no
    // room for id 7.
    Lua("Http.Destroy() Http.EngineRequire(api, 'ok', '', 7) Http.Require(api, 'ok', '', 8)");
    EXPECT_EQ(Events(1), "answer(fine,8)");
    EXPECT_EQ(server.Requests().size(), std::size(cases) + redirected + 2);
}

TEST_F(Web, UploadsAFileWhoseNamesCannotAddHeaders)
{
    const TempFolder folder;
    // The explicit length is needed because the content starts with a zero byte, at which a plain
    // C string would end.
    folder.Write("a\".bin", std::string("\0data", 5));
    const std::int64_t before = Utils::GetCurrentTicks();
    // The token, the field name and the file name carry line breaks or quotes, which would end a
    // header or a quoted name early if they were written unchanged. Lua turns \r\n into real
    // characters here, since the C++ literal is raw.
    Run(R"(LoginManager.SetBraskToken("t\r\nX-Evil: 1")
           Http.FormUploadSingleFile(api, 'ok', 'key\r\nX: "y', 'a".bin', '{0}', 1)
           Http.FormUploadSingleFile(api, 'ok', 'key', 'a".bin', '{0}', 2))",
        folder.path());
    const std::int64_t after = Utils::GetCurrentTicks();
    // The two go out side by side, and end in either order.
    EXPECT_THAT(Events(2), testing::AnyOf("answer(fine,1) answer(fine,2)", "answer(fine,2) answer(fine,1)"));
    std::vector<HttpServer::Request> requests = server.Requests();
    requests.erase(requests.begin(), requests.end() - 2);
    // Puts the upload with the awkward field name first. Its name is sent in escaped form, so the
    // plain name="key" occurs in the other body alone.
    if (requests[0].body.find("name=\"key\"") != std::string::npos)
        std::swap(requests[0], requests[1]);
    const HttpServer::Request& request = requests[0];
    EXPECT_FALSE(request.headers.contains("x-evil"));
    const std::string type = request.headers.at("content-type");
    EXPECT_THAT(type, StartsWith("multipart/form-data; boundary=disc_brask_file"));
    // The boundary is made from the time, yet two uploads started together must still get
    // different ones.
    EXPECT_NE(requests[1].headers.at("content-type"), type);
    // The boundary ends in the local time in 100 ns units since the year 1.
    const std::int64_t ticks = std::stoll(type.substr(type.rfind("file") + 4), nullptr, 16);
    EXPECT_TRUE(before <= ticks && ticks <= after) << before << " " << ticks << " " << after;
    const std::string boundary = "--" + type.substr(type.find('=') + 1);
    // A line break is written as %0D%0A and a quote as %22, in the field name and the file name
    // alike. The last piece is 7 bytes long: the zero byte, "data" and the line break before the
    // closing boundary.
    EXPECT_EQ(request.body, boundary +
                                "\r\nContent-Disposition: form-data; name=\"key%0D%0AX: %22y\";\r\n filename=\"" +
                                folder.path() + "/a%22.bin\"\r\nContent-Type: application/octet-stream\r\n\r\n" +
                                std::string("\0data\r\n", 7) + boundary + "--\r\n");
    EXPECT_THAT(LuaError("Http.FormUploadSingleFile(api, 'ok', 'k', 'missing', '.', 2)"), HasSubstr("missing"));
}

TEST_F(Web, EachKindAnswersAFailureInItsOwnFormAndWritesItsRow)
{
    // The engine kinds put the code into the answer as a quoted string, the other kinds as a bare
    // number, so this one setting shows up as "-2" in some cases and -2 in others.
    // Post_FormRequire ignores it and answers "-1".
    Lua("Http.NetworkErrorCode = '-2'");
    const struct {
        const char *call, *code;
    } cases[] = {
        {"EngineRequire(api, 'gone', '', 1)", R"("-2")"},
        {"Post_FormRequire(api, 'bad', '', 0, 1)", R"("-1")"},
        {"C_Require(api, 'gone', '', function(text) WebServerUtils.CallBack(text, 1) end)", R"("-2")"},
        {"Post_FormRequire('', 'ok', '', 0, 1)", R"("-1")"},
        {"Require(api, 'odd', 'a=1', 1)", "-2"},
        {"Require(api, 'edge', '', 1)", "-2"},
        {"FormRequire('http://127.0.0.1:1', 'm', '', 1)", "-2"},
    };
    for (const auto& c : cases) {
        Run("Http.{}", c.call);
        EXPECT_EQ(Events(1), fmt::format(R"(answer({{"code":{},"message":"","data":""}},1))", c.code)) << c.call;
    }
    EXPECT_THAT(LuaError("Http.Require('no address', 'm', '', 1)"), HasSubstr("URL"));
    // Neither a request without an address nor the completion of one that was never sent is answered.
    Lua("Http.Require('', 'm', '', 1) Http.CallBack(99, '/never', 500, 'lost', '')");

    std::vector<std::string> rows;
    // The "row" member is itself JSON text, so it is parsed a second time. Five rows are too few
    // to be sent by number, which is why the batch has to become due.
    for (const Json& entry : DueBatch()) {
        const Json row = Json::parse(entry["row"].get<std::string>());
        rows.push_back(row.value("event", "") + " " + row.value("eKey", "") + " " + row.value("eValue", ""));
    }
    // Seven requests failed but five rows are expected, because Post_FormRequire writes none.
    // Statuses 304 and 399 are failures for Require, though the engine kinds pass them on as
    // answers.
    EXPECT_THAT(rows, ElementsAre("WEB_REQUEST_ERROR gone u7:uid:u7 error:HTTP status 404",
                                  "WEB_REQUEST_ERROR gone u7:HTTP status 404",
                                  "GET_RESPONSE_ERROR /api/odd u7:HTTP status 304",
                                  "GET_RESPONSE_ERROR /api/edge u7:HTTP status 399",
                                  "GET_RESPONSE_ERROR /m u7:Cannot connect to destination host"));
    EXPECT_EQ(Events(0), "");
}

TEST_F(Web, ASecondRequestUnderOneIdFailsAndTheFirstIsStillAnswered)
{
    // The held reply keeps id 1 in use until Release(), so both later requests meet an id that is
    // taken and are refused at once.
    server.On("/api/slow", {.body = "late", .hold = true});
    Lua("Http.Require(api, 'slow', '', 1) Http.FormRequire(api, 'ok', '', 1) Http.Require(api, 'ok', '', 1)");
    const std::string refusal = R"(answer({"code":-11111,"message":"","data":""},1))";
    EXPECT_EQ(Events(2), refusal + " " + refusal);
    EXPECT_THAT(DueBatch().dump(), HasSubstr("FORM_REQEUST_ERROR"));

    // Asks again under the same id from inside the answer. This succeeds because the id is free
    // before CallBack runs; otherwise a refusal would be recorded in place of "answer(fine,1)".
    Lua(R"(local record = WebServerUtils.CallBack
           function WebServerUtils.CallBack(text, id)
             record(text, id)
             if text == "late" then Http.Require(api, "ok", "", id) end
           end)");
    server.Release();
    EXPECT_EQ(Events(2), "answer(late,1) answer(fine,1)");
}

TEST_F(Web, TheTokenFollowsNoRedirectToAnotherHost)
{
    HttpServer other;
    other.On("/", {.body = "moved"});
    // The target is on a second server, so the redirection leaves the host for which the token was
    // meant.
    server.On("/api/away", {.status = 307, .headers = {{"Location", other.Url("/")}}});
    Lua("Http.Require(api, 'away', '', 1)");
    EXPECT_EQ(Events(1), "answer(moved,1)");
    EXPECT_FALSE(other.Requests().at(0).headers.contains("brask-token"));
    // The token must not appear in the log either.
    EXPECT_THAT(log.text(), Not(HasSubstr("secret")));
}

TEST_F(Web, RowsGoWhenTenWaitOrTimeIsUpOrOnDemand)
{
    // Of the path, the first part and the empty ones are dropped, so "//a//b/c" gives the command
    // "b/c". The value starts after the run of equals signs, so "row==x=1" gives "x=1". The tenth
    // row starts an upload, and row 11 has to wait for it to end even though it asks to be sent at
    // once.
    Lua(R"(function Row(n, clear) Http.C_LogRequire(collector, "//a//b/c", "row==x=" .. n, Recorder(n), clear) end
           for n = 1, 10 do Row(n) end
           Row(11, true))");
    Json batch = NextBatch();
    EXPECT_EQ(batch.size(), 10u);
    EXPECT_EQ(batch[0].dump(), R"({"cmd":"b/c","row":"x=1"})");
    EXPECT_THAT(Events(10), EndsWith("9(thanks) 10(thanks)"));

    // At 4 seconds row 11 is not yet due, however many frames pass. It goes at 5 together with row
    // 12, and a batch of two proves that it was not sent earlier.
    unixTime = 4;
    Pass(2);
    Lua("Row(12)");
    unixTime = 5;
    Pass(1);
    EXPECT_EQ(NextBatch().size(), 2u);
    EXPECT_EQ(Events(2), "11(thanks) 12(thanks)");

    // Row 13 goes alone, and the 150 others gather while it is being uploaded. The next batch has
    // 100 rows and starts at 51, so it is the newest rows that are kept for it.
    Lua("Row(13, true) for n = 1, 150 do Row(n) end");
    EXPECT_EQ(NextBatch().size(), 1u);
    batch = NextBatch();
    EXPECT_EQ(batch.size(), 100u);
    EXPECT_EQ(batch[0]["row"], "x=51");
}

TEST_F(Web, RowsOutlastAFailedUploadAndARestart)
{
    server.On("/log", {.status = 500});
    Lua("Http.C_LogRequire(collector, 'a/b', 'row=1', nil, true)");
    EXPECT_EQ(NextBatch().size(), 1u);
    // The server has the batch before the client has its reply. Waiting here lets the failure be
    // handled, so that row 1 is back in the queue when row 2 joins it.
    Until([] { return !HttpRequestHelper::Instance().logQueue.LogRequireing(); });

    // With the reply held, the restart happens in the middle of an upload. Both rows are then sent
    // again, since no success was ever reported for them.
    server.On("/log", {.hold = true});
    Lua("Http.C_LogRequire(collector, 'a/b', 'row=2', nil, true)");
    EXPECT_EQ(NextBatch().size(), 2u);
    // The content check would add rows of its own.
    Global<Settings>().logCollectorUrl.clear();
    Lua("Utils.ForceHotUpdate()");
    EXPECT_EQ(DueBatch().size(), 2u);
}

TEST_F(Web, TheCountryIsLookedUpAtLaunchAndAnyCodeOfARecordIsStored)
{
    server.On("/geo", {.body = R"({"ip":"1","countryCode":"NZ"})"});
    Launch();
    Global<Settings>().countryLookupUrl = server.Url("/geo");
    Until([] { return PlayerPrefsManager::GetString("country") == "NZ"; });

    // The rejected replies come first because they must leave the "NZ" from the launch in place. A
    // number is stored as its text, and an empty string counts as a code.
    const struct {
        HttpServer::Reply reply;
        const char* stored;
    } cases[] = {
        {{.body = "<html>"}, "NZ"},
        {{.body = "[1]"}, "NZ"},
        {{.body = "{}"}, "NZ"},
        {{.body = R"({"countryCode":null})"}, "NZ"},
        {{.body = R"({"countryCode":{"name":"FR"}})"}, "NZ"},
        {{.status = 500, .body = R"({"countryCode":"FR"})"}, "NZ"},
        {{.body = R"({"countryCode":7})"}, "7"},
        {{.body = R"({"countryCode":""})"}, ""},
    };
    for (const auto& c : cases) {
        server.On("/geo", c.reply);
        const TaskHandle lookup = HttpManager::GetCountryCode();
        // A rejected reply changes nothing that could be waited for, so the end of the lookup
        // itself is awaited.
        Until([&] { return lookup.IsDone(); });
        EXPECT_EQ(PlayerPrefsManager::GetString("country"), c.stored) << c.reply.body;
    }
    EXPECT_FALSE(server.Requests("/geo").at(0).headers.contains("brask-token"));
}

TEST_F(Web, AnEventRowIsIndentedAndItsValueCutBetweenCharacters)
{
    // The value is limited to 2048 UTF-16 units, before "u7:" is put in front. In the first row
    // 2047 units are used and the emoji needs two, so it is left out whole; in the last, 1024
    // emoji fill the limit exactly. The call with a nil value writes no row.
    Lua(R"(LogHelper.LogFixLogOnBigQuery("E", nil, ("é"):rep(2047) .. "😀")
           LogHelper.LogFixLogOnBigQuery("no value", "k", nil)
           LogHelper.LogFixLogOnBigQuery("E", "k\255", ("😀"):rep(2000)))");
    const Json batch = DueBatch();
    ASSERT_EQ(batch.size(), 2u);
    EXPECT_EQ(batch[0]["cmd"], "fixlog");
    const std::string first = batch[0]["row"];
    EXPECT_THAT(first, StartsWith("{\n  \"event\": \"E\",\n  \"eKey\": null,\n  \"eValue\": \"u7:é"));
    EXPECT_EQ(Json::parse(first).value("eValue", "").size(), 3u + 2047 * 2);
    EXPECT_EQ(Json::parse(batch[1]["row"].get<std::string>()).value("eValue", "").size(), 3u + 1024 * 4);
}

TEST_F(Web, PageMovesWriteRowsAndAPauseSendsThem)
{
    // The stubs return 2^40 and 4.5 to show that the coins are written in full as an integer and
    // that the time loses its fraction.
    Lua(R"(local function Constant(value) return function() return value end end
           package.loaded.ServerDataUtils = {GetTrophy = Constant(1), GetCoins = Constant(2^40),
                                             GetDiamonds = Constant(3), GetCurrentServerTime = Constant(4.5)}
           pages = Singleton_PageJumpBlog.Instance
           assert(pages == PageJumpBlog.Instance)
           pages.hasInit = false
           pages:OnAppStart())");
    // Each entry runs within one frame and yields one row. Pushing the page that is already on
    // top, popping one that is not, and a repeated OnAppStart add none.
    const char* moves[] = {
        "pages:OnJump('A', 'start') pages:OnPush('A', 'again') pages:OnAppStart()",
        "pages:OnPush('B', nil, true, 'note') pages:OnPop('A', 'not on top')",
        "PlayerPrefsManager.SetInt('UIGuide', 3) pages:OnJump('C', 'tab')",
        "pages:OnPop('C', 'back')",
        "pages:OnPush('OnApplicationPause', 'pause')",
    };
    for (const char* move : moves) {
        // Each round lasts 2.05 seconds, and the rows give whole seconds: 2, 4, 6, 8 and 10.
        Frames(1, 0.05);
        Pass(2);
        Lua(move);
        Frames(1, 0);
    }

    std::vector<std::string> rows;
    // Five rows go although unixTime has not moved, because the move to OnApplicationPause sends
    // what is waiting.
    for (const Json& entry : NextBatch()) {
        EXPECT_EQ(entry["cmd"], "pagejumplog");
        const std::string text = entry["row"];
        EXPECT_THAT(text, EndsWith(R"("trophy":1,"coin":1099511627776,"diamond":3,"ctime":4,"appsflyer_id":""})"));
        const Json row = Json::parse(text);
        EXPECT_EQ(row.size(), 23u);
        rows.push_back(Json(Json::array_t(row.begin(), std::next(row.begin(), 8))).dump());
    }
    // The fourth value is the time since the page being left was entered. B is entered at 4 and
    // left at 6, which gives 2. A keeps its entry from second 2 while B and C come and go, so
    // leaving it at 10 gives 8.
    EXPECT_THAT(rows, ElementsAre(R"(["","A",2,0,0,"start","tutorial","u7"])", R"(["A","B",4,2,1,"","note","u7"])",
                                  R"(["B","C",6,2,0,"tab","","u7"])", R"(["C","A",8,2,0,"back","","u7"])",
                                  R"(["A","OnApplicationPause",10,8,0,"pause","","u7"])"));

    // Without GetCoins the move writes no row and raises no error, so the batch holds just the
    // event logged after it.
    Lua("package.loaded.ServerDataUtils.GetCoins = nil pages:OnPop('OnApplicationPause', 'resume')");
    Frames(1, 0);
    LogHelper::LogFixLogOnBigQuery("E", "k", "v");
    EXPECT_EQ(DueBatch().size(), 1u);
}

} // namespace
} // namespace dischost
