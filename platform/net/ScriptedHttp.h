#pragma once

#include "platform/net/Http.h"

#include <map>
#include <optional>
#include <vector>

namespace orvane {

// A scripted Http for app tests. Each request is recorded; it is answered at a later poll() either by a
// reply set for its URL beforehand or by one the test gives with answer(). Unanswered requests stay pending.
class ScriptedHttp : public Http {
public:
    struct Reply {
        int status = 200;
        Bytes body;

        static Reply text(std::string_view text, int status = 200);
        static Reply bytes(Bytes body);
        static Reply error(int status);
    };

    struct Call {
        HttpRequestId id = 0;
        std::string url;
        bool asText = false;
    };

    HttpRequestId getText(const std::string& url, TextHandler onText, ErrorHandler onError) override;
    HttpRequestId getBytes(const std::string& url, BytesHandler onBytes, ErrorHandler onError) override;
    void cancel(HttpRequestId id) override;
    void poll() override;
    std::size_t pending() const override { return m_pending.size(); }

    // Every later request for `url` is answered with `reply` (until changed).
    void setReply(const std::string& url, Reply reply);
    // Answers one pending request at the next poll().
    void answer(HttpRequestId id, Reply reply);

    // Every request made so far, in order.
    const std::vector<Call>& requests() const { return m_requests; }
    // For long runs: forgets the requests made so far (the pending ones still wait for their answers).
    void clearRequests() { m_requests.clear(); }
    // The requests still waiting for an answer, in order.
    std::vector<Call> pendingRequests() const;

private:
    struct Pending {
        Call call;
        TextHandler onText;
        BytesHandler onBytes;
        ErrorHandler onError;
        std::optional<Reply> reply;
    };

    HttpRequestId add(const std::string& url, bool asText, TextHandler onText, BytesHandler onBytes,
                      ErrorHandler onError);

    HttpRequestId m_lastId = 0;
    std::vector<Call> m_requests;
    std::map<HttpRequestId, Pending> m_pending;
    std::map<std::string, Reply> m_replies;
};

} // namespace orvane
