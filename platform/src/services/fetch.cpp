#include "pg/services/fetch.hpp"

#include <algorithm>
#include <chrono>

#include "pg/display/domain.hpp"
#include "pg/display/runtime.hpp"
#include "pg/services/http_client.hpp"

namespace pg {
namespace {

// Replies reach the one thread only through the main loop's poll.
void ensurePolled() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    HttpClient& client = HttpClient::instance();
    Runtime::get().addPoller(&client, [&client] { client.poll(0); });
    Runtime::get().setSettler([] { settleRequests(); });
}

}  // namespace

bool settleRequests(int limitMs) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(0, limitMs));
    HttpClient& client = HttpClient::instance();
    ensurePolled();
    // All at once: the replies then arrive in the order their requests were sent.
    while (client.active() > 0) {
        if (limitMs >= 0 && Clock::now() >= deadline) return false;
        if (client.awaitAll(20)) Runtime::get().poll();
    }
    return true;
}

std::shared_ptr<Fetch> Fetch::get(std::string url, long timeoutMs) {
    HttpRequest req;
    req.url = std::move(url);
    req.timeoutMs = timeoutMs;
    return start(std::move(req));
}

std::shared_ptr<Fetch> Fetch::post(std::string url, std::vector<std::pair<std::string, std::string>> form,
                                   long timeoutMs) {
    HttpRequest req;
    req.method = HttpRequest::Method::Post;
    req.url = std::move(url);
    req.form = std::move(form);
    req.timeoutMs = timeoutMs;
    return start(std::move(req));
}

std::shared_ptr<Fetch> Fetch::start(HttpRequest req) {
    auto f = std::make_shared<Fetch>(Private{});
    f->domain_ = &Domain::current();
    std::weak_ptr<Fetch> weak = f;
    f->ownId_ = f->domain_->own([weak] {
        if (auto self = weak.lock()) {
            self->ownId_ = 0;   // the domain already dropped the entry
            self->cancel();
        }
    });
    ensurePolled();
    // The callback holds the fetch while the request is in flight.
    f->request_ = HttpClient::instance().start(std::move(req), [f](const HttpResponse& r) { f->finish(r); });
    return f;
}

void Fetch::cancel() {
    if (cancelled_) return;
    auto hold = weak_from_this().lock();   // the client's callback may hold the last reference
    cancelled_ = true;
    if (request_) HttpClient::instance().cancel(std::exchange(request_, 0));
    release();
}

void Fetch::release() {
    if (ownId_ && !domain_->tornDown()) domain_->disown(ownId_);
    ownId_ = 0;
}

void Fetch::finish(const HttpResponse& r) {
    request_ = 0;
    done_ = true;
    status_ = r.status;
    body_ = r.body;
    Domain::Scope scope(*domain_);
    if (r.ok) {
        Event s(events::status);
        s.code = r.status;
        emit(s);
        // A status listener may have cancelled, or torn the domain down.
        if (cancelled_) return;
    }
    release();
    const bool success = r.ok && r.status >= 200 && r.status < 300;
    Event e(success ? events::loaded : events::failed);
    e.code = r.status;
    if (success) e.text = r.body;
    else e.text = r.ok ? "HTTP status " + std::to_string(r.status) : r.error;
    emit(e);
}

}  // namespace pg
