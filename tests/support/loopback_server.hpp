#pragma once
// A small HTTP server on 127.0.0.1 for network tests: canned replies by path, and a record of
// every request it received.
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pgtest {

struct RecordedRequest {
    std::string method, path;
    std::string query;  // raw, without '?'
    std::string body, contentType;
    std::map<std::string, std::string> params;  // decoded query and form fields; the first of a repeated name
};

struct CannedReply {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain";
    int delayMs = 0;       // the server waits this long before replying (cut short when it stops)
    bool chunked = false;  // sent in chunks, without a Content-Length
};

class LoopbackServer {
public:
    LoopbackServer();   // binds 127.0.0.1 on a free port and serves on its own threads
    ~LoopbackServer();  // stops and joins

    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const;
    std::string url(std::string_view path) const;  // "http://127.0.0.1:<port><path>"

    // Answers GET and POST at that path (the path alone, without the query); others get 404.
    void reply(std::string path, CannedReply r);

    std::vector<RecordedRequest> requests() const;  // a copy, in arrival order
    // Blocks until n requests have arrived or timeoutMs passed; true when they arrived.
    bool waitForRequests(std::size_t n, int timeoutMs = 5000);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace pgtest
