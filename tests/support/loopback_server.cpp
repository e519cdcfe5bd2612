/*
 * Serves canned HTTP replies on the loopback address and records requests as they arrive. The
 * listener runs on its own thread and handlers run on the library's threads, so one mutex guards
 * the replies, the record and the stopping flag. A single condition variable wakes both tests
 * waiting for requests and replies being delayed. Construction returns once the server can be
 * stopped, and destruction ends delays before joining.
 */
#include "loopback_server.hpp"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace pgtest {

struct LoopbackServer::Impl {
    httplib::Server server;
    int port = 0;
    std::thread thread;
    // Lets the constructor stop waiting if listening ends before the server was ever seen running.
    std::atomic<bool> listenReturned{false};

    mutable std::mutex mutex;
    std::condition_variable changed;  // a request arrived, or the server is stopping
    std::map<std::string, CannedReply> replies;
    std::vector<RecordedRequest> received;
    bool stopping = false;

    void handle(const httplib::Request& req, httplib::Response& res) {
        RecordedRequest rec;
        rec.method = req.method;
        rec.path = req.path;
        // Taken from the request target, where the query is still undecoded; "/a?x=%20" gives
        // "x=%20".
        if (const auto q = req.target.find('?'); q != std::string::npos) rec.query = req.target.substr(q + 1);
        rec.body = req.body;
        rec.contentType = req.get_header_value("Content-Type");
        // emplace keeps an existing key, so "a=1&a=2" records a = 1.
        for (const auto& [name, value] : req.params) rec.params.emplace(name, value);

        std::unique_lock lock(mutex);
        // Recorded before the reply is looked up, so requests that end in 404 count too, and a
        // waiting test wakes before any delay.
        received.push_back(std::move(rec));
        changed.notify_all();
        const auto it = replies.find(req.path);
        if (it == replies.end()) {
            res.status = 404;
            return;
        }
        // A copy, because the delay below releases the mutex and reply() may replace the entry
        // meanwhile.
        const CannedReply reply = it->second;
        if (reply.delayMs > 0)
            changed.wait_for(lock, std::chrono::milliseconds(reply.delayMs), [this] { return stopping; });
        res.status = reply.status;
        if (!reply.chunked) {
            res.set_content(reply.body, reply.contentType);
            return;
        }
        // The provider runs after this handler has returned, so it owns its copy of the body.
        res.set_chunked_content_provider(reply.contentType, [body = reply.body](std::size_t, httplib::DataSink& sink) {
            constexpr std::size_t kChunk = 512;
            // A body of 1200 bytes goes out as 512, 512 and 176. A failed write gives up on the
            // rest.
            for (std::size_t at = 0; at < body.size(); at += kChunk)
                if (!sink.write(body.data() + at, std::min(kChunk, body.size() - at))) return false;
            sink.done();
            return true;
        });
    }
};

LoopbackServer::LoopbackServer() : impl_(std::make_unique<Impl>()) {
    Impl& m = *impl_;
    auto handler = [&m](const httplib::Request& req, httplib::Response& res) { m.handle(req, res); };
    m.server.Get(".*", handler);
    m.server.Post(".*", handler);
    // One request per connection: an idle kept-alive connection would hold up stopping for seconds.
    m.server.set_keep_alive_max_count(1);
    // Bound before the thread starts, so the port is known and a failure can be thrown from here.
    m.port = m.server.bind_to_any_port("127.0.0.1");
    if (m.port <= 0) throw std::runtime_error("loopback server: cannot bind 127.0.0.1");
    m.thread = std::thread([&m] {
        m.server.listen_after_bind();
        m.listenReturned = true;
    });
    // stop() only takes effect once the accept loop runs; the socket already listens meanwhile.
    while (!m.server.is_running() && !m.listenReturned) std::this_thread::yield();
}

LoopbackServer::~LoopbackServer() {
    Impl& m = *impl_;
    {
        // Set under the mutex so that a handler about to wait can't miss it. Without the flag, a
        // long delay would hold up the join below.
        std::lock_guard lock(m.mutex);
        m.stopping = true;
    }
    m.changed.notify_all();
    m.server.stop();
    m.thread.join();
}

int LoopbackServer::port() const { return impl_->port; }

std::string LoopbackServer::url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(impl_->port) + std::string(path);
}

void LoopbackServer::reply(std::string path, CannedReply r) {
    std::lock_guard lock(impl_->mutex);
    // A second reply for the same path replaces the first.
    impl_->replies[std::move(path)] = std::move(r);
}

std::vector<RecordedRequest> LoopbackServer::requests() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->received;
}

bool LoopbackServer::waitForRequests(std::size_t n, int timeoutMs) {
    std::unique_lock lock(impl_->mutex);
    // Counts everything received since construction, not just what arrives during the wait; if n
    // are already there it returns at once.
    return impl_->changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                   [&] { return impl_->received.size() >= n; });
}

}  // namespace pgtest
