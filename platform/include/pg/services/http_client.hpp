#pragma once
// HTTP requests, run on a worker thread of their own so that nothing the network does (a DNS
// server that never answers, a slow or hostile server) holds the caller. Requests go to the
// worker and replies come back only inside poll() (and await), on the thread that calls it (the
// main loop): completion callbacks run there, never inside start() and never on the worker, and
// a request cancelled before the next poll is never sent.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pg {

struct HttpRequest {
    enum class Method { Get, Post } method = Method::Get;
    std::string url;
    // Sent as application/x-www-form-urlencoded in this order: the body of a POST, or appended to
    // the query of a GET.
    std::vector<std::pair<std::string, std::string>> form;
    long timeoutMs = 15000;         // the whole transfer; 0 or less = no limit
    long connectTimeoutMs = 5000;   // 0 or less = curl's default
    std::size_t maxBytes = 1 << 20; // a longer reply fails with error "reply too large"
};

struct HttpResponse {
    bool ok = false;     // the transport succeeded, whatever the status
    int status = 0;      // HTTP status; 0 when the transport failed
    std::string body;    // empty when the transport failed
    std::string error;   // "timeout", "reply too large", "unsupported scheme", or curl's text
};

class HttpClient {
public:
    using Done = std::function<void(const HttpResponse&)>;

    // Process-wide; the first request starts the worker, which loads and initialises curl.
    static HttpClient& instance();

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Returns a non-zero id. Only http and https are fetched; any other scheme completes with
    // ok=false and error "unsupported scheme", delivered by a later poll() like any reply.
    // Redirects between http(s) addresses are followed.
    std::uint64_t start(HttpRequest req, Done done);

    // Drops the request; its callback is never called. Unknown or finished ids are ignored, and it
    // is safe from inside any callback, including the request's own. Never waits for the worker.
    void cancel(std::uint64_t id);

    // Sends what was started since the last poll, then waits up to waitMs until a reply is ready
    // for poll() (0 = don't wait; returns at once when nothing is in flight). True when one is.
    bool await(int waitMs);

    // Sends as await() does, then waits up to waitMs until every request in flight has finished.
    // True when they all have.
    bool awaitAll(int waitMs);

    // Waits as await() does, then runs the callbacks of the requests finished so far, in the
    // order they were started. Returns how many callbacks ran. Requests that finish during those
    // callbacks are delivered by the next poll().
    std::size_t poll(int waitMs);

    // Ends the worker and frees what curl holds: what is in flight is dropped, and requests
    // started later fail. The end of the program calls it, whether it ends by exit or at once.
    void stop();

    // Started and not yet delivered or cancelled.
    std::size_t active() const;

    // Every request started while recording is on (tests switch it on), for the harness logs:
    // method, full url (with a GET's form), encoded POST body. The platform never prints it:
    // bodies may hold ids and keys.
    struct Record {
        HttpRequest::Method method;
        std::string url;
        std::string body;
    };
    void recordHistory(bool on);
    const std::vector<Record>& history() const;
    void clearHistory();

private:
    HttpClient();
    ~HttpClient();

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace pg
