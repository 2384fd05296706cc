#pragma once

#include "platform/net/Http.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace orvane {

struct HttpSettings {
    // A PEM file of the certificates to trust; the system's store when empty.
    std::optional<std::filesystem::path> caBundle;
    long connectTimeoutMs = 10000;
    long totalTimeoutMs = 30000;
    // The largest body a request takes (after decompression); a larger one fails the request.
    std::size_t maxBodyBytes = 16u << 20;
};

// Http over libcurl's multi interface. Only https:// addresses are fetched (also on redirects), and the
// peer's certificate and host name are always verified.
class CurlHttp : public Http {
public:
    explicit CurlHttp(HttpSettings settings = {});
    ~CurlHttp() override;
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;

    HttpRequestId getText(const std::string& url, TextHandler onText, ErrorHandler onError) override;
    HttpRequestId getBytes(const std::string& url, BytesHandler onBytes, ErrorHandler onError) override;
    void cancel(HttpRequestId id) override;
    void poll() override;
    std::size_t pending() const override { return m_requests.size(); }

    // Waits up to `timeoutMs` for network activity, so that a loop that only fetches need not spin.
    void wait(int timeoutMs);

    // One request in flight (public for the body callback only).
    struct Request;

private:
    HttpRequestId start(const std::string& url, std::function<void(Bytes)> onBody, ErrorHandler onError);
    void remove(Request& request);

    HttpSettings m_settings;
    void* m_multi = nullptr; // CURLM*
    HttpRequestId m_lastId = 0;
    std::map<HttpRequestId, std::unique_ptr<Request>> m_requests;
    // Requests refused before reaching curl; failed at the next poll so that nothing runs inside the call.
    std::map<HttpRequestId, HttpError> m_refused;
    // The ids that the running poll() is about to deliver; cancel() takes an id out.
    std::set<HttpRequestId>* m_delivering = nullptr;
};

} // namespace orvane
