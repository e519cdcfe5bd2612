#pragma once
// One HTTP request as an object that sends events, on top of HttpClient.
//
// Events, emitted inside the domain that started the request: events::status (code = HTTP
// status) when a reply came, then exactly one of events::loaded (text = body) for a 2xx status,
// or events::failed (text = why, code = status or 0) for a transport failure, a timeout, a reply
// over 1 MiB ("reply too large") or a status outside 2xx. A transport failure sends no status.
// Nothing is delivered inside get() or post(): replies arrive from the runtime's poll.
//
// A request in flight keeps its Fetch alive, so a caller may drop it and still get the events.
// The starting domain owns the request: tearing it down cancels it, and no event follows.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "pg/display/domain_ref.hpp"
#include "pg/display/event.hpp"

namespace pg {

class Domain;
struct HttpRequest;
struct HttpResponse;

class Fetch : public Emitter {
    struct Private {};

public:
    static std::shared_ptr<Fetch> get(std::string url, long timeoutMs = 15000);
    static std::shared_ptr<Fetch> post(std::string url, std::vector<std::pair<std::string, std::string>> form,
                                       long timeoutMs = 15000);

    explicit Fetch(Private) {}

    // Drops the request: no events afterwards, also when called from one of its own listeners.
    void cancel();

    // True once the result is in: from the first event on. A cancelled request never gets here.
    bool done() const { return done_; }
    int status() const { return status_; }           // 0 until a reply came, or when none did
    const std::string& body() const { return body_; }  // the reply's body, whatever its status

private:
    static std::shared_ptr<Fetch> start(HttpRequest req);
    void finish(const HttpResponse& r);
    void release();

    std::uint64_t request_ = 0;
    DomainRef domain_;
    std::uint64_t ownId_ = 0;
    bool cancelled_ = false;
    bool done_ = false;
    int status_ = 0;
    std::string body_;
};

// Holds the caller in real time, the runtime's clock standing still, until no request is in
// flight: once every request has ended (by its reply or its own timeout) the replies are handed
// over through the runtime's poll, in the order the requests were sent; replies that send
// requests of their own are waited for in the same way. With limitMs >= 0, gives up after about that long
// and returns false while requests are still in flight.
bool settleRequests(int limitMs = -1);

}  // namespace pg
