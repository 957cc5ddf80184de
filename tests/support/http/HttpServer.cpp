/*
 * Runs an httplib server on its own thread and answers each request through a table of path
 * prefixes. A request is turned into a plain Request, recorded, matched to a handler and answered
 * with the handler's Reply, which may be held back or cut short. Worker threads and the test share
 * the routes, the recorded requests and the release flag under one mutex.
 */
#include "support/http/HttpServer.h"

#include "engine/base/Error.h"
#include "engine/base/Text.h"

#include <httplib.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

namespace dischost {
namespace {

// A held reply blocks its worker thread, so this bounds how many can be held while others are
// still served.
constexpr std::size_t kThreads = 32;

HttpServer::Request Describe(const httplib::Request& in, std::string body)
{
    HttpServer::Request request{in.method, in.path, in.target, {}, std::move(body), {}, in.remote_port};
    for (const auto& [name, value] : in.headers)
        request.headers[ToLower(name)] = value;
    httplib::Params fields = in.params;
    // Form fields join those of the query. The map keeps the first value of a name, so the query
    // wins over the form.
    if (in.get_header_value("Content-Type") == "application/x-www-form-urlencoded")
        httplib::detail::parse_query_text(request.body, fields);
    request.fields.insert(fields.begin(), fields.end());
    return request;
}

/// httplib takes a multipart body apart unless the request's type says otherwise while it is read.
std::string ReadRawBody(const httplib::Request& in, const httplib::ContentReader& read)
{
    // The type is taken out while the body is read and put back afterwards, because Describe looks
    // at it to recognise a form. A request without one yields an empty node, whose insertion does
    // nothing.
    auto& headers = const_cast<httplib::Headers&>(in.headers);
    auto type = headers.extract("Content-Type");
    std::string body;
    read([&](const char* bytes, std::size_t size) { return body.append(bytes, size), true; });
    headers.insert(std::move(type));
    return body;
}

} // namespace

// What the worker threads and the test share. The mutex guards the routes, the requests and
// `released`.
struct HttpServer::State {
    httplib::Server server;
    std::thread thread;
    int port = 0;

    std::mutex mutex;
    std::condition_variable releasing;
    bool released = false;
    std::vector<std::pair<std::string, Handler>> routes;
    std::vector<Request> requests;

    // Returns a copy of the handler, so that it runs after the lock is gone. A handler may
    // therefore add routes or read the requests, and several can run at once. The request is
    // recorded before its handler starts, even when no route fits.
    Handler Record(const Request& request)
    {
        const std::lock_guard lock(mutex);
        requests.push_back(request);
        // Backwards, so that a later route overrides an earlier one: "/a" added after "/" takes
        // "/a/b", but "/" added after "/a" hides it.
        for (auto route = routes.rbegin(); route != routes.rend(); ++route)
            if (request.path.starts_with(route->first))
                return route->second;
        return [](const Request&) { return Reply{404}; };
    }

    void WaitIfHeld(const Reply& reply)
    {
        std::unique_lock lock(mutex);
        // Waiting gives up the mutex, so other requests go on being recorded while this one is
        // held.
        releasing.wait(lock, [&] { return released || !reply.hold; });
    }

    void Answer(const Request& request, httplib::Response& out)
    {
        Reply reply = Record(request)(request);
        out.status = reply.status;
        out.headers.insert(reply.headers.begin(), reply.headers.end());
        // Tests whether a cut was asked for, not its size: a cut after 0 bytes also takes the path
        // below.
        if (!reply.cutAfter) {
            WaitIfHeld(reply);
            out.body = std::move(reply.body);
            return;
        }
        // The length announced is that of the whole body. With 10 bytes and a cut after 4, the
        // client is promised 10, gets 4, and then sees the connection end, since returning false
        // aborts the transfer. The reply is captured by value because the provider runs after this
        // function has returned.
        out.set_content_provider(reply.body.size(), "application/octet-stream",
                                 [this, reply](std::size_t, std::size_t, httplib::DataSink& sink) {
                                     sink.write(reply.body.data(), std::min(*reply.cutAfter, reply.body.size()));
                                     WaitIfHeld(reply);
                                     return false;
                                 });
    }
};

HttpServer::HttpServer(Connections connections) : state_(std::make_unique<State>())
{
    httplib::Server& server = state_->server;
    server.new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
    server.set_tcp_nodelay(true);
    // Stopping the server would wait for a connection that is kept open.
    if (connections == Connections::OnePerRequest)
        server.set_keep_alive_max_count(1);
    else
        server.set_keep_alive_max_count(std::numeric_limits<int>::max()).set_keep_alive_timeout(1);
    server.Get(".*",
               [this](const httplib::Request& in, httplib::Response& out) { state_->Answer(Describe(in, ""), out); });
    server.Post(".*", [this](const httplib::Request& in, httplib::Response& out, const httplib::ContentReader& read) {
        state_->Answer(Describe(in, ReadRawBody(in, read)), out);
    });

    socket_t listener = -1;
    // Borrowed to learn the listening socket, which is needed for the `listen` below. The callback
    // refers to a local variable, so it is removed once the port is bound.
    server.set_socket_options([&listener](socket_t socket) { listener = socket; });
    state_->port = server.bind_to_any_port("127.0.0.1");
    server.set_socket_options(nullptr);
    // httplib's own backlog is 5, and a connection beyond it is only tried again after a second.
    if (state_->port < 0 || listen(listener, SOMAXCONN) != 0)
        Fail("cannot listen on the loopback address");
    state_->thread = std::thread([&server] { server.listen_after_bind(); });
    // Returns once the server runs, so that a test can connect at once and the destructor's stop
    // finds a server to stop.
    while (!server.is_running())
        std::this_thread::yield();
}

HttpServer::~HttpServer()
{
    // Must come first: a worker still waiting on a held reply would keep the server from ending,
    // and the join would never return.
    Release();
    state_->server.stop();
    state_->thread.join();
}

int HttpServer::port() const
{
    return state_->port;
}

std::string HttpServer::Url(const std::string& path) const
{
    return fmt::format("http://127.0.0.1:{}{}", port(), path);
}

void HttpServer::On(std::string prefix, Handler handler)
{
    const std::lock_guard lock(state_->mutex);
    state_->routes.emplace_back(std::move(prefix), std::move(handler));
}

void HttpServer::On(std::string prefix, Reply reply)
{
    On(std::move(prefix), [reply = std::move(reply)](const Request&) { return reply; });
}

void HttpServer::Serve(std::string folder)
{
    On("/", [folder = std::move(folder)](const Request& request) { return FileReply(folder, request); });
}

HttpServer::Reply HttpServer::FileReply(const std::string& folder, const Request& request)
{
    const std::string path = folder + request.path;
    if (!std::filesystem::is_regular_file(path))
        return {404};
    std::ostringstream bytes;
    bytes << std::ifstream(path, std::ios::binary).rdbuf();
    return {200, std::move(bytes).str()};
}

void HttpServer::Release()
{
    const std::lock_guard lock(state_->mutex);
    // Stays set, so replies marked `hold` from now on go straight out.
    state_->released = true;
    state_->releasing.notify_all();
}

std::vector<HttpServer::Request> HttpServer::Requests(const std::string& prefix) const
{
    // Works on a copy, so the caller can look through it while further requests arrive.
    const std::lock_guard lock(state_->mutex);
    std::vector<Request> requests = state_->requests;
    std::erase_if(requests, [&](const Request& request) { return !request.path.starts_with(prefix); });
    return requests;
}

} // namespace dischost
