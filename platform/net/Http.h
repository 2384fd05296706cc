#pragma once

#include "platform/files/Files.h"

#include <cstdint>
#include <functional>
#include <string>

namespace orvane {

// Why a request failed. `status` is the HTTP status of a response outside 200-299, or 0 when no response
// came (no connection, a certificate refused, a time-out, a refused address).
struct HttpError {
    int status = 0;
    std::string message;
};

using HttpRequestId = std::uint64_t;

// Plain HTTPS GET requests. Completions and errors are delivered by poll(), which the frame loop calls once
// per frame on the main thread; never inside the call that started the request.
class Http {
public:
    using TextHandler = std::function<void(std::string text)>;
    using BytesHandler = std::function<void(Bytes bytes)>;
    using ErrorHandler = std::function<void(const HttpError& error)>;

    virtual ~Http() = default;

    // Starts a GET whose body is delivered as text.
    virtual HttpRequestId getText(const std::string& url, TextHandler onText, ErrorHandler onError) = 0;
    // Starts a GET whose body is delivered as raw bytes.
    virtual HttpRequestId getBytes(const std::string& url, BytesHandler onBytes, ErrorHandler onError) = 0;
    // Drops a request: none of its handlers runs afterwards. Unknown or finished ids are ignored.
    virtual void cancel(HttpRequestId id) = 0;
    // Advances the requests in flight and delivers the ones that have finished.
    virtual void poll() = 0;
    // How many requests are in flight.
    virtual std::size_t pending() const = 0;
};

} // namespace orvane
