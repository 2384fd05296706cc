/*
 * Runs downloads on libcurl's multi interface without blocking the caller. start() sets up one
 * easy handle per request and files the request under its id, even when curl refuses it, so that
 * such a failure also reaches the caller through poll(). poll() advances the transfers, moves the
 * ended ones out of m_requests with their outcome, and only then calls handlers. That order lets a
 * handler start or cancel requests while poll() is still running; m_delivering tells cancel()
 * which results are not yet handed out.
 */
#include "platform/net/CurlHttp.h"

#include "platform/core/Version.h"

#include <curl/curl.h>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

namespace orvane {
namespace {

CURLM* multiOf(void* multi) {
    return static_cast<CURLM*>(multi);
}

// libcurl's global set-up has to come before its other calls and is shared by the whole process,
// so call_once covers several CurlHttp objects, on different threads too.
void initialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Owns an easy handle until it is handed to a request.
struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;

} // namespace

// Curl holds raw pointers to this object and to errorText, so it must keep its address while its
// easy handle is in use; moving the owning unique_ptr between containers leaves it in place.
struct CurlHttp::Request {
    HttpRequestId id = 0;
    std::string url;
    EasyHandle easy;
    Bytes body;
    std::function<void(Bytes)> onBody;
    ErrorHandler onError;
    char errorText[CURL_ERROR_SIZE] = {};
    std::size_t maxBodyBytes = 0;
    bool tooLarge = false; // the body outgrew maxBodyBytes; the transfer was stopped
};

namespace {

// Collects the body; refusing the bytes past the limit makes curl end the transfer with a write error.
std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* userData) {
    auto* request = static_cast<CurlHttp::Request*>(userData);
    const std::size_t length = size * count;
    // The body never exceeds the limit, so this subtraction cannot wrap, while adding the two
    // sizes could. With a limit of 10 and 8 bytes held, a chunk of 3 is more than the 2 left and
    // is refused whole.
    if (length > request->maxBodyBytes - request->body.size()) {
        request->tooLarge = true;
        return 0;
    }
    request->body.insert(request->body.end(), data, data + length);
    return length;
}

} // namespace

CurlHttp::CurlHttp(HttpSettings settings) : m_settings(std::move(settings)) {
    initialiseCurlOnce();
    m_multi = curl_multi_init();
}

CurlHttp::~CurlHttp() {
    for (auto& [id, request] : m_requests) {
        curl_multi_remove_handle(multiOf(m_multi), request->easy.get());
    }
    // Frees the easy handles after they have left the multi handle and before that is cleaned up;
    // no handler runs.
    m_requests.clear();
    curl_multi_cleanup(multiOf(m_multi));
}

HttpRequestId CurlHttp::getText(const std::string& url, TextHandler onText, ErrorHandler onError) {
    return start(
        url, [onText = std::move(onText)](Bytes body) { onText(std::string(body.begin(), body.end())); },
        std::move(onError));
}

HttpRequestId CurlHttp::getBytes(const std::string& url, BytesHandler onBytes, ErrorHandler onError) {
    return start(url, std::move(onBytes), std::move(onError));
}

HttpRequestId CurlHttp::start(const std::string& url, std::function<void(Bytes)> onBody,
                              ErrorHandler onError) {
    const HttpRequestId id = ++m_lastId;
    auto request = std::make_unique<Request>();
    request->id = id;
    request->url = url;
    request->onBody = std::move(onBody);
    request->onError = std::move(onError);
    request->maxBodyBytes = m_settings.maxBodyBytes;
    request->easy.reset(curl_easy_init());
    CURL* easy = request->easy.get();
    if (easy == nullptr) {
        // The request goes into both maps, so pending() counts it and cancel() can still drop it
        // before poll() reports the error.
        m_refused[id] = HttpError{0, "cannot start a request for " + url};
        m_requests.emplace(id, std::move(request));
        return id;
    }

    CURLcode code = CURLE_OK;
    // The first option that fails stops the rest, and a handle with a failed option never joins
    // the transfers, so none runs without, say, the HTTPS limit.
    auto set = [&](CURLoption option, auto value) {
        if (code == CURLE_OK) {
            code = curl_easy_setopt(easy, option, value);
        }
    };
    set(CURLOPT_URL, url.c_str());
    // Addresses come from downloaded lists, so only HTTPS may be fetched: never file:, never plain http.
    set(CURLOPT_PROTOCOLS_STR, "https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "https");
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, 5L);
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    if (m_settings.caBundle) {
        set(CURLOPT_CAINFO, m_settings.caBundle->c_str());
    }
    set(CURLOPT_CONNECTTIMEOUT_MS, m_settings.connectTimeoutMs);
    set(CURLOPT_TIMEOUT_MS, m_settings.totalTimeoutMs);
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_ACCEPT_ENCODING, "");
    // libcurl keeps its own copy of the text.
    set(CURLOPT_USERAGENT, ("Orvane/" + std::string(appVersion())).c_str());
    set(CURLOPT_WRITEFUNCTION, &appendBody);
    set(CURLOPT_WRITEDATA, static_cast<void*>(request.get()));
    set(CURLOPT_ERRORBUFFER, request->errorText);
    set(CURLOPT_PRIVATE, static_cast<void*>(request.get()));
    if (code == CURLE_OK && curl_multi_add_handle(multiOf(m_multi), easy) != CURLM_OK) {
        code = CURLE_FAILED_INIT;
    }
    if (code != CURLE_OK) {
        m_refused[id] = HttpError{0, std::string(curl_easy_strerror(code)) + " for " + url};
        request->easy.reset();
    }
    m_requests.emplace(id, std::move(request));
    return id;
}

void CurlHttp::remove(Request& request) {
    if (request.easy) {
        curl_multi_remove_handle(multiOf(m_multi), request.easy.get());
    }
}

void CurlHttp::cancel(HttpRequestId id) {
    // Results being delivered have already left m_requests, so the lookup below would miss them.
    if (m_delivering != nullptr) {
        m_delivering->erase(id);
    }
    auto it = m_requests.find(id);
    if (it == m_requests.end()) {
        return;
    }
    remove(*it->second);
    // Both maps must lose the id together: poll() looks up each refused id in m_requests and
    // relies on finding it.
    m_refused.erase(id);
    m_requests.erase(it);
}

void CurlHttp::poll() {
    struct Finished {
        std::unique_ptr<Request> request;
        std::optional<HttpError> error;
    };
    std::vector<Finished> finished;

    for (auto& [id, error] : m_refused) {
        auto it = m_requests.find(id);
        finished.push_back({std::move(it->second), error});
        m_requests.erase(it);
    }
    m_refused.clear();

    int running = 0;
    curl_multi_perform(multiOf(m_multi), &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multiOf(m_multi), &queued)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        void* privateData = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &privateData);
        auto* request = static_cast<Request*>(privateData);
        std::optional<HttpError> error;
        // Checked first, since curl itself reports this case only as a write error.
        if (request->tooLarge) {
            error = HttpError{0, "the body is larger than " + std::to_string(request->maxBodyBytes) +
                                     " bytes (" + request->url + ")"};
        } else if (message->data.result != CURLE_OK) {
            std::string detail =
                request->errorText[0] != '\0' ? request->errorText : curl_easy_strerror(message->data.result);
            error = HttpError{0, detail + " (" + request->url + ")"};
        } else {
            // For curl a 404 is a completed transfer, so the status decides here: 204 passes, 304
            // fails.
            long status = 0;
            curl_easy_getinfo(message->easy_handle, CURLINFO_RESPONSE_CODE, &status);
            if (status < 200 || status > 299) {
                error = HttpError{static_cast<int>(status),
                                  "HTTP status " + std::to_string(status) + " (" + request->url + ")"};
            }
        }
        // Detaching the handle invalidates `message`, so everything needed from it has been read
        // by now.
        remove(*request);
        auto it = m_requests.find(request->id);
        finished.push_back({std::move(it->second), std::move(error)});
        m_requests.erase(it);
    }

    // Handlers may start or cancel requests; one cancelled during this loop must not be delivered.
    std::set<HttpRequestId> delivering;
    for (const auto& f : finished) {
        delivering.insert(f.request->id);
    }
    auto* outer = std::exchange(m_delivering, &delivering);
    for (auto& f : finished) {
        // Nothing to erase means that an earlier handler cancelled this request.
        if (delivering.erase(f.request->id) == 0) {
            continue;
        }
        if (f.error) {
            if (f.request->onError) {
                f.request->onError(*f.error);
            }
        } else if (f.request->onBody) {
            f.request->onBody(std::move(f.request->body));
        }
    }
    m_delivering = outer;
}

// Delivers nothing itself; results still need a poll(). curl_multi_poll sleeps for the timeout
// even when there are no transfers, so a loop around it does not spin.
void CurlHttp::wait(int timeoutMs) {
    curl_multi_poll(multiOf(m_multi), nullptr, 0, timeoutMs, nullptr);
}

} // namespace orvane
