#include "pg/services/http_client.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <limits>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "base/curl_library.hpp"
#include "pg/base/url.hpp"

namespace pg {
namespace {

// What the worker knows of one request; it lives on the worker from attach to completion.
struct Transfer {
    std::uint64_t id = 0;
    std::string address;
    HttpRequest request;         // the form is already in address or body
    std::string postBody;        // curl reads it in place, so it lives as long as the transfer
    CURL* easy = nullptr;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};
    HttpResponse response;
};

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    if (n > t->request.maxBytes - t->response.body.size()) {
        t->tooLarge = true;
        return 0;  // a short write makes curl abort the transfer
    }
    t->response.body.append(data, n);
    return n;
}

std::string failureText(const curl::Library& lib, const Transfer& t, CURLcode code) {
    if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) return "reply too large";
    if (code == CURLE_OPERATION_TIMEDOUT) return "timeout";
    if (t.errorText[0] != '\0') return t.errorText;
    return lib.easy_strerror(code);
}

// Adds an encoded form to the query of an address, ahead of any fragment.
std::string withQuery(const std::string& address, const std::string& encoded) {
    if (encoded.empty()) return address;
    const auto hash = std::min(address.find('#'), address.size());
    std::string head = address.substr(0, hash);
    if (head.find('?') == std::string::npos) head += '?';
    else if (head.back() != '?' && head.back() != '&') head += '&';
    return head + encoded + address.substr(hash);
}

HttpResponse failure(std::string error) {
    HttpResponse r;
    r.error = std::move(error);
    return r;
}

}  // namespace

// Two threads meet here. The caller's thread owns the callbacks and the history; the worker opens
// curl and owns its handles, so nothing curl does (loading, resolving, connecting) ever runs on
// the caller's thread, which only wakes the worker and, at the very end, frees what it left.
// They talk only through the queues under the mutex, never held across a curl call.
struct HttpClient::Impl {
    // Set by the worker once curl is ready, before it first looks at the queues: a request queued
    // while it is still null is found there without a wake-up.
    std::atomic<CURLM*> multi{nullptr};
    const curl::Library* lib = nullptr;   // the worker's until it is joined

    // The caller's thread only.
    std::uint64_t nextId = 1;
    std::unordered_map<std::uint64_t, Done> waiting;   // started, not yet delivered or cancelled
    std::vector<std::unique_ptr<Transfer>> outgoing;   // started since the last poll: not sent yet
    bool recording = false;
    std::vector<Record> history;

    std::mutex mu;   // guards the queues and the two flags after them
    std::condition_variable replied;
    std::vector<std::unique_ptr<Transfer>> starts;
    std::vector<std::uint64_t> cancels;
    std::deque<std::pair<std::uint64_t, HttpResponse>> finished;   // in finishing order; may name cancelled ids
    bool quitting = false;  // stop() has begun
    bool offline = false;   // curl could not be set up: every request fails at once
    std::thread worker;

    ~Impl() { stop(); }

    // Ends the worker and frees what curl holds; the client makes no more requests after it.
    void stop() {
        {
            std::lock_guard lock(mu);
            quitting = true;
        }
        if (!worker.joinable()) return;
        wake();
        worker.join();
        if (CURLM* m = multi.exchange(nullptr)) {
            lib->multi_cleanup(m);
            lib->global_cleanup();
        }
    }

    void wake() {
        if (CURLM* m = multi.load()) curl::library()->multi_wakeup(m);
    }

    void queueFailure(std::uint64_t id, std::string error) {
        std::lock_guard lock(mu);
        finished.emplace_back(id, failure(std::move(error)));
    }

    // Requests leave at the poll, as replies arrive there: one started and cancelled between two
    // polls never reaches the network.
    void send() {
        if (outgoing.empty()) return;
        {
            std::lock_guard lock(mu);
            for (auto& t : outgoing) {
                if (offline || quitting) finished.emplace_back(t->id, failure("network unavailable"));
                else starts.push_back(std::move(t));
            }
        }
        outgoing.clear();
        startWorker();
        wake();
    }

    // Never again once stopped: requests made while the program exits fail at once.
    void startWorker() {
        if (worker.joinable()) return;
        std::lock_guard lock(mu);
        if (!quitting) worker = std::thread([this] { work(); });
    }

    void withdraw(std::uint64_t id) {
        const auto unsent = std::find_if(outgoing.begin(), outgoing.end(), [id](const auto& t) { return t->id == id; });
        if (unsent != outgoing.end()) {
            outgoing.erase(unsent);
            return;
        }
        if (!worker.joinable()) return;
        {
            std::lock_guard lock(mu);
            cancels.push_back(id);
        }
        wake();
    }

    // ---- the worker ----

    std::unordered_map<std::uint64_t, std::unique_ptr<Transfer>> running;
    std::vector<std::pair<std::uint64_t, HttpResponse>> done;   // finished in this pass

    void work() {
        if (!openCurl()) {
            std::lock_guard lock(mu);
            offline = true;
            for (auto& t : starts) finished.emplace_back(t->id, failure("network unavailable"));
            starts.clear();
            replied.notify_all();
            return;
        }
        std::vector<std::unique_ptr<Transfer>> newStarts;
        std::vector<std::uint64_t> newCancels;
        for (;;) {
            {
                std::lock_guard lock(mu);
                if (quitting) break;
                newStarts.swap(starts);
                newCancels.swap(cancels);
            }
            // Starts first: a cancel in the same batch may name one of them.
            for (auto& t : newStarts) attach(std::move(t));
            newStarts.clear();
            for (std::uint64_t id : newCancels) {
                if (const auto it = running.find(id); it != running.end()) {
                    detach(*it->second);
                    running.erase(it);
                }
            }
            newCancels.clear();
            int stillRunning = 0;
            lib->multi_perform(multi, &stillRunning);
            collect();
            if (!done.empty()) {
                {
                    std::lock_guard lock(mu);
                    for (auto& d : done) finished.push_back(std::move(d));
                }
                done.clear();
                replied.notify_all();
            }
            // Woken early by curl's own timers, by socket activity and by curl_multi_wakeup.
            lib->multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        for (auto& [id, t] : running) detach(*t);
        running.clear();
    }

    bool openCurl() {
        lib = curl::library();
        if (!lib || lib->global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return false;
        CURLM* m = lib->multi_init();
        if (!m) {
            lib->global_cleanup();
            return false;
        }
        multi.store(m);
        // The TLS library curl set up tears itself down at exit, in handlers that run before the
        // client's own end: the worker must be done with it (its last transfer and the state
        // it keeps per thread) first. Once stop() has begun (the program may be exiting while
        // curl was still loading) the client ends without the handler, which could otherwise run
        // after the client is gone; a handler registered before runs before the client's end.
        std::lock_guard lock(mu);
        if (!quitting) std::atexit([] { HttpClient::instance().stop(); });
        return true;
    }

    void attach(std::unique_ptr<Transfer> owned) {
        Transfer& t = *owned;
        const HttpRequest& req = t.request;
        CURL* easy = lib->easy_init();
        if (!easy) {
            done.emplace_back(t.id, failure("network unavailable"));
            return;
        }
        lib->easy_setopt(easy, CURLOPT_URL, t.address.c_str());
        lib->easy_setopt(easy, CURLOPT_PRIVATE, &t);
        lib->easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
        lib->easy_setopt(easy, CURLOPT_WRITEDATA, &t);
        lib->easy_setopt(easy, CURLOPT_ERRORBUFFER, t.errorText);
        lib->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);  // no SIGALRM for resolver timeouts
        // A resolve that times out or is cancelled leaves its thread to finish alone instead of
        // joining it: a DNS server that never answers would otherwise hold the worker for seconds.
        lib->easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
        lib->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        lib->easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        lib->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        lib->easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
        lib->easy_setopt(easy, CURLOPT_TIMEOUT_MS, std::max(0L, req.timeoutMs));
        lib->easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, std::max(0L, req.connectTimeoutMs));
        // Refuses early when the server announces a longer body; onBody catches the rest.
        lib->easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(
            std::min<std::size_t>(req.maxBytes, std::numeric_limits<curl_off_t>::max())));
        if (req.method == HttpRequest::Method::Post) {
            lib->easy_setopt(easy, CURLOPT_POST, 1L);
            lib->easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.postBody.size()));
            lib->easy_setopt(easy, CURLOPT_POSTFIELDS, t.postBody.c_str());
        }
        if (const CURLMcode rc = lib->multi_add_handle(multi, easy); rc != CURLM_OK) {
            lib->easy_cleanup(easy);
            done.emplace_back(t.id, failure(lib->multi_strerror(rc)));
            return;
        }
        t.easy = easy;
        running.emplace(t.id, std::move(owned));
    }

    void detach(Transfer& t) {
        lib->multi_remove_handle(multi, t.easy);
        lib->easy_cleanup(t.easy);
        t.easy = nullptr;
    }

    void collect() {
        int queued = 0;
        while (CURLMsg* msg = lib->multi_info_read(multi, &queued)) {
            if (msg->msg != CURLMSG_DONE) continue;
            // The message dies with the handle, so read it before completing.
            CURL* easy = msg->easy_handle;
            const CURLcode code = msg->data.result;
            char* owner = nullptr;
            lib->easy_getinfo(easy, CURLINFO_PRIVATE, &owner);
            complete(*reinterpret_cast<Transfer*>(owner), code);
        }
    }

    void complete(Transfer& t, CURLcode code) {
        if (code == CURLE_OK) {
            long status = 0;
            lib->easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
            t.response.ok = true;
            t.response.status = static_cast<int>(status);
        } else {
            t.response.body.clear();
            t.response.error = failureText(*lib, t, code);
        }
        detach(t);
        const std::uint64_t id = t.id;
        done.emplace_back(id, std::move(t.response));
        running.erase(id);
    }
};

HttpClient& HttpClient::instance() {
    static HttpClient client;
    return client;
}

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {}
HttpClient::~HttpClient() = default;

void HttpClient::stop() { impl_->stop(); }

std::uint64_t HttpClient::start(HttpRequest req, Done done) {
    Impl& m = *impl_;
    const std::uint64_t id = m.nextId++;
    const std::string encoded = url::formEncode(req.form);
    const bool post = req.method == HttpRequest::Method::Post;
    auto t = std::make_unique<Transfer>();
    t->id = id;
    t->address = post ? req.url : withQuery(req.url, encoded);
    if (post) t->postBody = encoded;
    if (m.recording) m.history.push_back({req.method, t->address, t->postBody});
    m.waiting.emplace(id, std::move(done));

    const std::string scheme = url::scheme(t->address);
    req.form.clear();
    t->request = std::move(req);
    if (scheme != "http" && scheme != "https") m.queueFailure(id, "unsupported scheme");
    else m.outgoing.push_back(std::move(t));
    return id;
}

void HttpClient::cancel(std::uint64_t id) {
    Impl& m = *impl_;
    const auto it = m.waiting.find(id);
    if (it == m.waiting.end()) return;
    const Done dropped = std::move(it->second);   // released after the bookkeeping: it may own the caller
    m.waiting.erase(it);
    m.withdraw(id);
}

bool HttpClient::await(int waitMs) {
    Impl& m = *impl_;
    m.send();
    std::unique_lock lock(m.mu);
    if (m.finished.empty() && waitMs > 0 && !m.waiting.empty())
        m.replied.wait_for(lock, std::chrono::milliseconds(waitMs), [&m] { return !m.finished.empty(); });
    return !m.finished.empty();
}

bool HttpClient::awaitAll(int waitMs) {
    Impl& m = *impl_;
    // Only this thread changes the waiting list, and it is in here.
    const auto allIn = [&m] {
        std::size_t in = 0;
        for (const auto& [id, response] : m.finished) in += m.waiting.count(id);
        return in >= m.waiting.size();
    };
    m.send();
    std::unique_lock lock(m.mu);
    return m.replied.wait_for(lock, std::chrono::milliseconds(std::max(0, waitMs)), allIn);
}

std::size_t HttpClient::poll(int waitMs) {
    Impl& m = *impl_;
    await(waitMs);
    // Only what finished before the callbacks start; a callback may start or cancel requests.
    std::deque<std::pair<std::uint64_t, HttpResponse>> due;
    {
        std::lock_guard lock(m.mu);
        due.swap(m.finished);
    }
    // Start order, not the network's: requests that finish together arrive the same way each run.
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::size_t delivered = 0;
    for (auto& [id, response] : due) {
        const auto it = m.waiting.find(id);
        if (it == m.waiting.end()) continue;
        const Done done = std::move(it->second);
        m.waiting.erase(it);
        ++delivered;
        if (done) done(response);
    }
    return delivered;
}

std::size_t HttpClient::active() const { return impl_->waiting.size(); }

void HttpClient::recordHistory(bool on) { impl_->recording = on; }

const std::vector<HttpClient::Record>& HttpClient::history() const { return impl_->history; }

void HttpClient::clearHistory() { impl_->history.clear(); }

}  // namespace pg
