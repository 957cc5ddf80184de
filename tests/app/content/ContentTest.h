/*
 * Gives content tests a host that downloads from a local HTTP server whose replies can be spoiled
 * and mended. Tests write sources, call Publish, and then Start or StartGame; prompts land in
 * `box`, where NextPrompt reads them and PressOk answers them. Log rows go to the same server once
 * CollectRows has been called, and CountInRows searches what arrived. Disk failures are switched
 * on and off through the host's FileOperations.
 */
#pragma once

#include "content/Common.h"
#include "engine/storage/FileOperations.h"
#include "engine/storage/Files.h"
#include "engine/storage/Settings.h"
#include "net/HttpRequestHelper.h"
#include "services/LogHelper.h"
#include "support/host/HostTest.h"
#include "support/http/HttpServer.h"

namespace dischost {

/// A whole host with a content server, a log collector, and a message box that holds one prompt at a time.
class ContentTest : public HostTest {
protected:
    using Reply = HttpServer::Reply;
    using Request = HttpServer::Request;

    ContentTest()
    {
        server.On("/log", Reply());
        Mend("/Android");
        Mend("/Scene");
    }

    void Publish(const std::string& version = "1.0.0") { Pack(version, roots); }

    /// Serves the files under `prefix` as they are.
    void Mend(const std::string& prefix)
    {
        Spoil(prefix, [](Reply&) {});
    }

    void Spoil(const std::string& prefix, std::function<void(Reply&)> spoil)
    {
        // The reply is built from disk for each request, so files published later are served
        // without registering again, and `spoil` alters only that one reply.
        server.On(prefix, [spoil, root = folder / "out/server"](const Request& request) {
            Reply reply = HttpServer::FileReply(root, request);
            spoil(reply);
            return reply;
        });
    }

    std::size_t Asked(const std::string& prefix) const { return server.Requests(prefix).size(); }

    void Start()
    {
        // A prompt left over from an earlier launch would otherwise block the hook below, which
        // keeps the first prompt and drops others while `box` is full.
        box.reset();
        Launch();
        Global<PromptHooks>().show = [this](Prompt prompt) {
            if (!box)
                box = std::move(prompt);
        };
    }

    void StartGame()
    {
        Start();
        if (!RunUntilMain())
            throw std::runtime_error("the scripts did not start:\n" + log.text());
    }

    /// The text of the next prompt; "" if the scripts start instead.
    std::string NextPrompt()
    {
        // Returns at once if a prompt is already held, and does not clear it; PressOk does that.
        EXPECT_TRUE(RunUntil([this] { return box || LuaFileManager::Instance().HasInit; })) << log.text();
        return box ? box->text : "";
    }

    void PressOk()
    {
        // The callback lives inside `box`, so it has to run before the reset. Without a prompt,
        // value() throws.
        box.value().onPressed();
        box.reset();
    }

    static void Until(const std::string& expression)
    {
        // `not not` turns any Lua value, such as a table or nil, into the boolean that Eval needs.
        EXPECT_TRUE(RunUntil([&] { return Eval<bool>("not not (" + expression + ")"); })) << expression;
    }

    static void FailWrites(const std::string& name)
    {
        Global<FileOperations>().FailWhen(
            [name](std::string_view action, const std::string& path) { return action == "write" && path.ends_with(name); });
    }

    static void MendDisk() { Global<FileOperations>().FailWhen({}); }

    std::string Stored(const std::string& name) const { return folder.Read("data/files/" + name); }

    void CollectRows() const { Global<Settings>().logCollectorUrl = server.Url("/log"); }

    /// How often `text` occurs in the rows written since `CollectRows`.
    int CountInRows(const std::string& text)
    {
        // The full stop keeps "last row 1." from matching inside "last row 10.".
        const std::string last = fmt::format("last row {}.", ++flushes_);
        Frames();
        LogHelper::LogFixLogOnBigQuery(last, "", "");
        std::string rows;
        EXPECT_TRUE(RunUntil([&] {
            // The server keeps its requests, so the text is rebuilt from all of them on each pass.
            // Counts therefore add up over a test and do not start again with each call.
            HttpRequestHelper::Instance().logQueue.StartLogRequire(true);
            rows.clear();
            for (const Request& request : server.Requests("/log"))
                rows += request.fields.at("rows");
            return rows.find(last) != rows.npos;
        }));
        int count = 0;
        for (std::size_t at = 0; (at = rows.find(text, at)) != rows.npos; ++at)
            ++count;
        return count;
    }

    // Must stay above `roots`, whose initializer asks it for its URL.
    HttpServer server;
    std::vector<std::string> roots{server.Url()};
    std::optional<Prompt> box;

private:
    int flushes_ = 0;
};

} // namespace dischost
