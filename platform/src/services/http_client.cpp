#include "pg/services/http_client.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <deque>
#include <limits>
#include <unordered_map>

#include "pg/base/url.hpp"

namespace pg {
namespace {

struct Transfer {
    std::uint64_t id = 0;
    CURL* easy = nullptr;        // null once detached from the multi handle, or never attached
    HttpClient::Done done;
    std::string postBody;        // curl reads it in place, so it lives as long as the transfer
    std::size_t maxBytes = 0;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};
    HttpResponse response;
};

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    if (n > t->maxBytes - t->response.body.size()) {
        t->tooLarge = true;
        return 0;  // a short write makes curl abort the transfer
    }
    t->response.body.append(data, n);
    return n;
}

std::string failureText(const Transfer& t, CURLcode code) {
    if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) return "reply too large";
    if (code == CURLE_OPERATION_TIMEDOUT) return "timeout";
    if (t.errorText[0] != '\0') return t.errorText;
    return curl_easy_strerror(code);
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

}  // namespace

struct HttpClient::Impl {
    CURLM* multi = nullptr;
    std::uint64_t nextId = 1;
    std::unordered_map<std::uint64_t, std::unique_ptr<Transfer>> transfers;
    std::size_t attached = 0;               // transfers curl is still running
    std::deque<std::uint64_t> finished;     // awaiting delivery; may name cancelled ids
    std::vector<Record> history;

    Impl() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl_multi_init();
    }

    ~Impl() {
        for (auto& [id, t] : transfers) detach(*t);
        if (multi) curl_multi_cleanup(multi);
        curl_global_cleanup();
    }

    void detach(Transfer& t) {
        if (!t.easy) return;
        curl_multi_remove_handle(multi, t.easy);
        curl_easy_cleanup(t.easy);
        t.easy = nullptr;
        --attached;
    }

    void fail(Transfer& t, std::string error) {
        t.response = {};
        t.response.error = std::move(error);
        finished.push_back(t.id);
    }

    void attach(Transfer& t, const std::string& address, const HttpRequest& req) {
        if (!multi) return fail(t, "network unavailable");
        CURL* easy = curl_easy_init();
        if (!easy) return fail(t, "network unavailable");
        curl_easy_setopt(easy, CURLOPT_URL, address.c_str());
        curl_easy_setopt(easy, CURLOPT_PRIVATE, &t);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t.errorText);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);  // no SIGALRM for resolver timeouts
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, std::max(0L, req.timeoutMs));
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, std::max(0L, req.connectTimeoutMs));
        // Refuses early when the server announces a longer body; onBody catches the rest.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(
            std::min<std::size_t>(req.maxBytes, std::numeric_limits<curl_off_t>::max())));
        if (req.method == HttpRequest::Method::Post) {
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.postBody.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t.postBody.c_str());
        }
        if (const CURLMcode rc = curl_multi_add_handle(multi, easy); rc != CURLM_OK) {
            curl_easy_cleanup(easy);
            return fail(t, curl_multi_strerror(rc));
        }
        t.easy = easy;
        ++attached;
    }

    void complete(Transfer& t, CURLcode code) {
        if (code == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
            t.response.ok = true;
            t.response.status = static_cast<int>(status);
        } else {
            t.response.body.clear();
            t.response.error = failureText(t, code);
        }
        detach(t);
        finished.push_back(t.id);
    }

    void collect() {
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
            if (msg->msg != CURLMSG_DONE) continue;
            // The message dies with the handle, so read it before completing.
            CURL* easy = msg->easy_handle;
            const CURLcode code = msg->data.result;
            char* owner = nullptr;
            curl_easy_getinfo(easy, CURLINFO_PRIVATE, &owner);
            complete(*reinterpret_cast<Transfer*>(owner), code);
        }
    }

    void run(int waitMs) {
        if (attached == 0) return;
        int running = 0;
        curl_multi_perform(multi, &running);
        collect();
        if (!finished.empty() || waitMs <= 0 || attached == 0) return;
        curl_multi_poll(multi, nullptr, 0, waitMs, nullptr);
        curl_multi_perform(multi, &running);
        collect();
    }
};

HttpClient& HttpClient::instance() {
    static HttpClient client;
    return client;
}

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {}
HttpClient::~HttpClient() = default;

std::uint64_t HttpClient::start(HttpRequest req, Done done) {
    Impl& m = *impl_;
    const std::uint64_t id = m.nextId++;
    const std::string encoded = url::formEncode(req.form);
    const bool post = req.method == HttpRequest::Method::Post;
    const std::string address = post ? req.url : withQuery(req.url, encoded);
    m.history.push_back({req.method, address, post ? encoded : std::string()});

    auto owned = std::make_unique<Transfer>();
    Transfer& t = *owned;
    t.id = id;
    t.done = std::move(done);
    t.maxBytes = req.maxBytes;
    if (post) t.postBody = encoded;
    m.transfers.emplace(id, std::move(owned));

    const std::string scheme = url::scheme(address);
    if (scheme != "http" && scheme != "https") m.fail(t, "unsupported scheme");
    else m.attach(t, address, req);
    return id;
}

void HttpClient::cancel(std::uint64_t id) {
    Impl& m = *impl_;
    const auto it = m.transfers.find(id);
    if (it == m.transfers.end()) return;
    m.detach(*it->second);
    m.transfers.erase(it);
}

std::size_t HttpClient::poll(int waitMs) {
    Impl& m = *impl_;
    m.run(waitMs);
    // Only what finished before the callbacks start; a callback may start or cancel requests.
    std::size_t due = m.finished.size();
    std::size_t delivered = 0;
    while (due-- > 0) {
        const std::uint64_t id = m.finished.front();
        m.finished.pop_front();
        const auto it = m.transfers.find(id);
        if (it == m.transfers.end()) continue;
        const std::unique_ptr<Transfer> t = std::move(it->second);
        m.transfers.erase(it);
        ++delivered;
        if (t->done) t->done(t->response);
    }
    return delivered;
}

std::size_t HttpClient::active() const { return impl_->transfers.size(); }

const std::vector<HttpClient::Record>& HttpClient::history() const { return impl_->history; }

void HttpClient::clearHistory() { impl_->history.clear(); }

}  // namespace pg
