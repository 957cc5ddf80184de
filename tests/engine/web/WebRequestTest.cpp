/*
 * Runs WebRequest against servers on loopback and compares the status, error text and body it
 * reports with what the servers were told to send and what they received. A test first scripts
 * replies by path, then usually calls Fetch, which waits for the request to end, and finally reads
 * the recorded requests. Tests about a request still under way hold the WebRequest themselves. The
 * redirect rule is checked twice: as a plain function on pairs of addresses, and through real
 * Location headers.
 */
#include "engine/web/WebRequest.h"

#include "engine/base/Error.h"
#include "engine/base/Global.h"
#include "support/Expect.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/http/HttpServer.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <atomic>

namespace dischost {
namespace {

using Reply = HttpServer::Reply;

// Members are destroyed in reverse order, so globals ends while the server still stands.
struct Web : testing::Test {
    HttpServer server;
    GlobalScope globals;

    static WebResponse Fetch(WebOptions options)
    {
        WebRequest request(std::move(options));
        // EXPECT rather than ASSERT, because ASSERT leaves with a plain return and so compiles
        // only in functions that return void.
        EXPECT_TRUE(WaitUntil([&] { return request.IsDone(); }));
        // A braced list is evaluated from left to right, so status and error are read before
        // TakeBody empties the request.
        return {request.status(), request.error(), request.TakeBody()};
    }

    static Reply RedirectTo(const std::string& location, int status = 302)
    {
        return {status, "moved", {{"Location", location}}};
    }
};

TEST_F(Web, SendsQueriesFormsBodiesAndHeaders)
{
    server.On("/", Reply{201, "answer"});
    // The space in the query has to arrive as %20. The line break inside the header value has to
    // arrive as two spaces, so that the value cannot start a header of its own.
    const WebResponse response = Fetch({server.Url("/get?q=a b"), {{"Token", "one\r\nInjected: two"}}});
    EXPECT_EQ(response.status, 201);
    EXPECT_EQ(response.error, "");
    EXPECT_EQ(response.body, "answer");
    Fetch({.url = server.Url("/form"), .body = EncodeForm({{"a", "1&2=+é"}, {"b", "x"}})});
    // An empty body is still a body: this one is expected as a POST with the default form type,
    // while the first fetch, which sets no body, is a GET.
    Fetch({.url = server.Url("/empty"), .body = ""});
    // Two mebibytes of zero bytes, which would be cut to nothing if the body were handled as a C
    // string.
    const std::string raw(2 << 20, '\0');
    Fetch({.url = server.Url("/raw"), .body = raw, .contentType = "multipart/form-data; boundary=b"});

    auto seen = server.Requests();
    // ASSERT, because the indexing below would run past the end if a request were absent.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].method + seen[0].target, "GET/get?q=a%20b");
    EXPECT_EQ(seen[0].headers["token"], "one  Injected: two");
    EXPECT_EQ(seen[1].fields["a"], "1&2=+é");
    EXPECT_EQ(seen[2].method + seen[2].headers["content-type"], "POSTapplication/x-www-form-urlencoded");
    // Compared inside EXPECT_TRUE, so a mismatch does not print both long strings.
    EXPECT_TRUE(seen[3].body == raw);
    EXPECT_EQ(seen[3].headers["content-type"], "multipart/form-data; boundary=b");
}

TEST_F(Web, EachFailureHasItsOwnText)
{
    const TempFolder folder;
    // 404 also occurs in this path, in a cut length, in a port and in a file name below, yet only
    // /missing may report HTTP status 404.
    server.On("/404/broken", Reply{500});
    // The answer stops after 404 of its 808 bytes, when status 200 has already arrived, so this
    // case expects 200 together with an error.
    server.On("/cut", Reply{.body = std::string(808, 'x'), .cutAfter = 404});
    server.On("/held", Reply{.hold = true});
    server.On("/loop", RedirectTo("/loop"));
    server.On("/local", RedirectTo("file:///etc/passwd"));
    // A label this long is refused without asking a name server, so following the redirect would fail otherwise.
    const std::string unknown = "http://" + std::string(64, 'x') + ".invalid/";
    server.On("/away", RedirectTo(unknown));
    server.On("/large", Reply{.body = "12345"});
    // Status 0 stands for a request that never got an answer. Where an answer came before the
    // failure, its status stays: a refused redirect reports 302 and a body of 5 bytes against a
    // limit of 4 reports 200.
    const struct {
        WebOptions options;
        int status;
        const char* error;
    } cases[] = {
        {{server.Url("/missing")}, 404, "HTTP status 404"},
        {{server.Url("/404/broken")}, 500, "HTTP status 500"},
        {{server.Url("/cut")}, 200, "Transferred a partial file"},
        {{.url = server.Url("/held"), .timeout = 0.05}, 0, "Request timeout"},
        {{.url = server.Url("/held"), .stallTimeout = 0.05}, 0, "Request timeout"},
        {{server.Url("/loop")}, 302, "Too many redirects"},
        {{server.Url("/local")}, 302, "Redirected to an address that is not http or https"},
        {{server.Url("/away")}, 302, "Redirected to a less secure address"},
        {{.url = server.Url("/large"), .maxBodySize = 4}, 200, "The answer is too large"},
        {{unknown}, 0, "Cannot resolve destination host"},
        {{"http://127.0.0.1:404/"}, 0, "Cannot connect to destination host"},
        {{FileUrl(folder / "404")}, 0, "Cannot read the file"},
        {{FileUrl(folder.path())}, 0, "Cannot read the file"},
        {{"/method?a=1"}, 0, "Malformed URL"},
        {{"ftp://127.0.0.1/"}, 0, "Malformed URL"},
    };
    for (const auto& c : cases) {
        const WebResponse response = Fetch(c.options);
        EXPECT_EQ(response.status, c.status) << c.options.url;
        EXPECT_EQ(response.error, c.error) << c.options.url;
    }
}

TEST(Url, ARedirectNeverLeadsToALessSecureAddress)
{
    const struct {
        const char *from, *to;
        bool allowed;
    } cases[] = {
        {"https://a.example/x", "https://b.example:8443/y", true},
        {"https://a.example/", "http://a.example/", false},
        {"https://a.example/", "http://127.0.0.1/", false},
        {"http://127.0.0.1:8080/", "http://localhost/", true},
        {"http://127.0.0.1:8080/", "http://[::1]:9/", true},
        {"http://localhost/", "https://a.example/", true},
        {"http://127.0.0.1/", "http://a.example/", false},
        {"http://[0:0:0:0:0:0:0:1]/", "http://128.0.0.1/", false},
        {"http://a.example/", "http://b.example/", true},
        {"http://a.example/", "file:///etc/passwd", false},
        {"HTTPS://a.example/", "https://b.example/", true},
        {"https://a.example/", "HTTP://a.example/", false},
        {"https://a.example/", "FILE:///etc/passwd", false},
        {"http://127.0.0.1/", "http://127.0.0.1@b.example/", false},
    };
    // Both results of Parse are dereferenced unchecked, so every address in the table has to be
    // one that parses.
    for (const auto& c : cases)
        EXPECT_EQ(MayRedirect(*Url::Parse(c.from), *Url::Parse(c.to)), c.allowed) << c.from << " to " << c.to;
}

TEST_F(Web, ReadsFilesWhateverTheirNames)
{
    const TempFolder folder;
    // The slash makes a folder named "a b#%41?" with a file "é" in it. FileUrl has to escape the
    // #, % and ?, or the name would end early and %41 would turn into A.
    folder.Write("a b#%41?/é", "bytes");
    // The query added after the file address must not become part of the file name.
    const WebResponse response = Fetch({FileUrl(folder / "a b#%41?/é") + "?v=0.5"});
    EXPECT_EQ(response.error, "");
    EXPECT_EQ(response.body, "bytes");
}

/// An https server on loopback whose certificate signs itself, as an impostor's would.
class SelfSignedServer {
public:
    // Makes a key and a certificate signed with that same key, then serves on a free port. The
    // name matches the address and the dates run from a minute ago to an hour ahead, which leaves
    // the signature as the reason to refuse it.
    SelfSignedServer() : key_(EVP_EC_gen("P-256"), EVP_PKEY_free), certificate_(X509_new(), X509_free)
    {
        X509* certificate = certificate_.get();
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
        X509_gmtime_adj(X509_getm_notBefore(certificate), -60);
        X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
        X509_NAME_add_entry_by_txt(X509_get_subject_name(certificate), "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(certificate, X509_get_subject_name(certificate));
        X509_set_pubkey(certificate, key_.get());
        // Signing comes last because the signature covers the fields set above.
        X509_sign(certificate, key_.get(), EVP_sha256());

        server_.emplace(certificate, key_.get());
        server_->Get(".*", [this](const httplib::Request&, httplib::Response& out) {
            ++answered;
            out.set_content("secret", "text/plain");
        });
        // Binding before the thread starts means the port is known as soon as the constructor
        // returns.
        port_ = server_->bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        // Waits for the loop to run, so that stop in the destructor finds a running server.
        while (!server_->is_running())
            std::this_thread::yield();
    }

    ~SelfSignedServer()
    {
        // stop makes listen_after_bind return. Without it join would wait forever, and destroying
        // a thread that is not joined ends the program.
        server_->stop();
        thread_.join();
    }

    std::string Url() const { return fmt::format("https://127.0.0.1:{}/", port_); }

    // Atomic, because the handler counts on a server thread while the test reads.
    std::atomic<int> answered = 0;

private:
    // The key and certificate are declared before the server, so they are freed after it.
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key_;
    std::unique_ptr<X509, decltype(&X509_free)> certificate_;
    std::optional<httplib::SSLServer> server_;
    std::thread thread_;
    int port_ = 0;
};

TEST_F(Web, RefusesACertificateThatNoAuthoritySigned)
{
    SelfSignedServer impostor;
    const WebResponse response = Fetch({impostor.Url(), {{"Token", "secret"}}});
    EXPECT_EQ(response.status, 0);
    EXPECT_THAT(response.error, HasSubstr("certificate"));
    EXPECT_EQ(response.body, "");
    // The handshake has to fail before the request is sent, so the handler never runs and the
    // token stays here.
    EXPECT_EQ(impostor.answered, 0);
}

TEST_F(Web, HeadersFollowARedirectOnlyWithinTheirHost)
{
    HttpServer other;
    // 307 keeps the method and body, so /second still receives a=1. The 302 that follows turns the
    // POST into a GET.
    server.On("/first", RedirectTo("/second", 307));
    server.On("/second", RedirectTo(other.Url("/third")));
    other.On("/third", Reply{.body = "end"});
    EXPECT_EQ(Fetch({server.Url("/first"), {{"Token", "secret"}}, "a=1"}).body, "end");

    auto second = server.Requests("/second").at(0);
    EXPECT_EQ(second.headers["token"], "secret");
    EXPECT_EQ(second.body, "a=1");
    const auto third = other.Requests().at(0);
    EXPECT_FALSE(third.headers.contains("token"));
    EXPECT_EQ(third.method, "GET");
}

TEST_F(Web, StreamsOnlyTheSuccessfulBodyAndCallsBackOnce)
{
    LogCapture log;
    server.On("/old", RedirectTo("/new"));
    server.On("/new", Reply{.body = "content"});
    std::string events;
    const WebResponse response = Fetch({.url = server.Url("/old"),
                                        .onData = [&](std::string_view bytes) { events += bytes; },
                                        .onDone = [&](const WebResponse& r) { events += std::to_string(r.status); }});
    // The text "moved" of the redirect is absent, the data comes before the end, and 200 appears
    // once. The streamed body is not kept in the response as well.
    EXPECT_EQ(events, "content200");
    EXPECT_EQ(response.body, "");

    // A failure inside onData has to end the request with an error and leave its text in the log.
    EXPECT_NE(Fetch({.url = server.Url("/new"), .onData = [](std::string_view) { Fail("disk full"); }}).error, "");
    EXPECT_THAT(log.TakeErrors(), HasSubstr("disk full"));
}

TEST_F(Web, ShowsProgressAndIsCancelledByDropping)
{
    // Sends 4 of 8 bytes and then keeps the connection open, so progress rests at exactly 4 / 8 =
    // 0.5.
    server.On("/half", Reply{.body = "12345678", .cutAfter = 4, .hold = true});
    // The callback holds its own share of the flag, so the use count tells whether the callback
    // still exists.
    auto called = std::make_shared<std::atomic<bool>>(false);
    std::optional<WebRequest> request;
    request.emplace(WebOptions{.url = server.Url("/half"), .onDone = [called](const WebResponse&) { *called = true; }});
    ASSERT_TRUE(WaitUntil([&] { return request->progress() == 0.5f; }));
    EXPECT_FALSE(request->IsDone());
    EXPECT_EQ(request->body(), "");
    // A second request has to finish while the first one is still held.
    EXPECT_EQ(Fetch({server.Url("/other")}).status, 404);

    request.reset();
    // Once the count is back to 1 the callback is destroyed and can no longer run, which makes the
    // next check final.
    EXPECT_TRUE(WaitUntil([&] { return called.use_count() == 1; }));
    EXPECT_FALSE(*called);
}

TEST(WebShutdown, AbortsARequestThatOutlivesTheHost)
{
    HttpServer server;
    server.On("/", Reply{.hold = true});
    // Declared outside the inner scope, so the request is still alive when globals ends.
    std::optional<WebRequest> request;
    {
        const GlobalScope globals;
        request.emplace(server.Url("/"));
        // Waits until the server has seen the request, so that the shutdown meets one that is
        // really under way.
        ASSERT_TRUE(WaitUntil([&] { return !server.Requests().empty(); }));
    }
    EXPECT_EQ(request->error(), "Request aborted");
}

} // namespace
} // namespace dischost
