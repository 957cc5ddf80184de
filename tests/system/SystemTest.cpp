/*
 * Runs the packer and the game as real processes against servers that live inside the test. The
 * fixture copies the game into a temporary folder, and its web server serves what `Pack` writes
 * there, so that a `Launch` after a second `Pack` can update itself. `Run` waits for a program and
 * meanwhile answers the game links through `Echo`. The folder carries the state from one step to
 * the next, so the order of packs and launches matters.
 */
#include "support/Expect.h"
#include "support/TempFolder.h"
#include "support/http/HttpServer.h"
#include "support/peers/Peers.h"

#include <fmt/core.h>

#include <filesystem>
#include <future>

namespace dischost {
namespace {

/// The two programs, a web server, a log collector and game servers that send back what they get.
struct System : testing::Test {
    System()
    {
        std::filesystem::copy(GAME, folder / "game", std::filesystem::copy_options::recursive);
        folder.Write("settings.json",
                     fmt::format(R"({{"xorKey": "0123456789abcdef", "logCollectorUrl": "{}"}})", web.Url("/logs")));
        web.Serve(folder / "out/server");
        web.On("/logs", [this](const HttpServer::Request& request) {
            // The file `collected` appears once a row with "stroke 10" has arrived.
            if (request.fields.at("rows").find("stroke 10") != std::string::npos)
                folder.Write("collected", "");
            return HttpServer::Reply{.body = "{}"};
        });
    }

    /// The exit status, and what the program printed. A sanitizer's finding shows in the status.
    std::string Run(const std::string& command)
    {
        // The shell call blocks until the program ends, so it gets a thread of its own. The peers
        // are polled from the calling thread alone.
        auto status = std::async(std::launch::async, [&] {
            return folder.Shell(
                fmt::format("timeout 240 '{}'/{} --settings settings.json >stdout 2>stderr", PROGRAMS, command));
        });
        while (status.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready)
            Echo();
        EXPECT_THAT(folder.Read("stderr"), Not(HasSubstr("[error]")));
        return fmt::format("{}\n{}", status.get(), folder.Read("stdout"));
    }

    std::string Pack(const char* version)
    {
        return Run(fmt::format("dischost-pack game out --version {} --root {}", version, web.Url()));
    }
    std::string Launch(const std::string& more = "")
    {
        return Run("dischost --package out/package --data data --headless " + more);
    }

    void Echo()
    {
        tcp.Poll();
        kcp.Poll();
        // `exchange` empties the buffer as it takes the bytes, so nothing is sent back twice.
        if (!tcp.received.empty())
            tcp.Send(std::exchange(tcp.received, {}));
        for (const std::string& message : std::exchange(kcp.received, {}))
            kcp.Send(message);
    }

    TempFolder folder;
    HttpServer web;
    TcpPeer tcp;
    KcpPeer kcp;
};

TEST_F(System, InstallsUpdatesPlaysOverBothLinksAndRestarts)
{
    ASSERT_THAT(Pack("1.0.0"), testing::StartsWith("0\n"));
    ASSERT_EQ(Launch(), "0\npackaged\t1.0.0\n");
    EXPECT_EQ(Launch("--viewer"), "0\npackaged\t1.0.0\nviewer\n");

    // The ports are known only at run time, so they are written into the script that the second
    // pack carries.
    folder.Write("game/scripts/game.lua",
                 fmt::format("TCP_PORT, KCP_PORT, Main = {}, {}, require('match').Start", tcp.port, kcp.port));
    ASSERT_THAT(Pack("1.0.1"), testing::StartsWith("0\nhop"));
    // A plain restart keeps the stage. A clean one fetches the hop and the stage again.
    EXPECT_EQ(Launch(), "7\n"
                        "start 1\t1.0.1\ndownloaded\nsame\ttrue\ttrue\n"
                        "start 2\t1.0.1\nsame\ttrue\ttrue\n"
                        "start 3\t1.0.1\ndownloaded\nsame\ttrue\ttrue\n");
    // Three starts make two downloads, since start 2 uses what start 1 fetched.
    EXPECT_EQ(web.Requests("/Android/LV1.0/1.0.1/AssetBundle/").size(), 2u);
    EXPECT_THAT(web.Requests("/logs").at(0).fields.at("rows"), HasSubstr("pagejumplog"));
}

} // namespace
} // namespace dischost
