#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace dischost {

/// A real web server on a free loopback port, for tests that link `test_http`. What has no route gets a 404.
class HttpServer {
public:
    struct Request {
        std::string method;
        std::string path;   ///< decoded, without the query
        std::string target; ///< as sent, with the query
        /// By lower-case name. The server drops empty ones.
        std::map<std::string, std::string> headers;
        /// As sent, whatever its type.
        std::string body;
        /// The decoded fields of the query and of a form.
        std::map<std::string, std::string> fields;
        /// The client's port, which tells its connections apart.
        int clientPort = 0;
    };

    struct Reply {
        int status = 200;
        std::string body;
        std::map<std::string, std::string> headers;
        /// Announces the whole body but sends only so many bytes, and hangs up.
        std::optional<std::size_t> cutAfter;
        /// Waits for `Release` before answering, or with `cutAfter` before hanging up.
        bool hold = false;
    };

    /// Runs on the server's threads, several at once.
    using Handler = std::function<Reply(const Request&)>;

    /// A connection that is kept open serves many requests, as a real server's does, but the server's end then waits
    /// up to a second for the client to close it.
    enum class Connections { OnePerRequest, KeptOpen };

    explicit HttpServer(Connections connections = Connections::OnePerRequest);
    ~HttpServer();

    int port() const;
    /// "http://127.0.0.1:<port>" and `path`.
    std::string Url(const std::string& path = "") const;

    /// Answers GET and POST for the paths that begin with `prefix`. The newest route that fits is taken.
    void On(std::string prefix, Handler handler);
    void On(std::string prefix, Reply reply);
    /// Answers from the files below `folder`, as a static web server does.
    void Serve(std::string folder);
    /// What `Serve` would answer, for a handler that spoils it.
    static Reply FileReply(const std::string& folder, const Request& request);

    /// Lets every held reply go, now and from now on.
    void Release();

    /// The requests so far whose paths begin with `prefix`, oldest first.
    std::vector<Request> Requests(const std::string& prefix = "") const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace dischost
