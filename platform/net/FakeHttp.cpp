/*
 * Answers HTTP requests from memory, with replies chosen by the caller and no network. add()
 * records each request, files it as pending and attaches the reply already set for its URL, if
 * there is one; answer() can attach or replace one later. Handlers run in poll() alone, which
 * takes out the requests that have a reply and leaves the others waiting.
 */
#include "platform/net/FakeHttp.h"

namespace orvane {

FakeHttp::Reply FakeHttp::Reply::text(std::string_view text, int status) {
    return Reply{status, Bytes(text.begin(), text.end()), {}};
}
FakeHttp::Reply FakeHttp::Reply::bytes(Bytes body) {
    return Reply{200, std::move(body), {}};
}
FakeHttp::Reply FakeHttp::Reply::error(int status) {
    return Reply{status, {}, {}};
}
// Status 0 is outside 200-299, so even an empty message ends in onError, then worded as "HTTP
// status 0".
FakeHttp::Reply FakeHttp::Reply::unreachable(std::string message) {
    return Reply{0, {}, std::move(message)};
}

HttpRequestId FakeHttp::add(const std::string& url, bool asText, TextHandler onText, BytesHandler onBytes,
                            ErrorHandler onError) {
    const HttpRequestId id = ++m_lastId;
    Call call{id, url, asText};
    m_requests.push_back(call);
    Pending pending{call, std::move(onText), std::move(onBytes), std::move(onError), std::nullopt};
    // The reply is copied now, so a later setReply() for this URL does not touch this request.
    if (auto it = m_replies.find(url); it != m_replies.end()) {
        pending.reply = it->second;
    }
    m_pending.emplace(id, std::move(pending));
    return id;
}

HttpRequestId FakeHttp::getText(const std::string& url, TextHandler onText, ErrorHandler onError) {
    return add(url, true, std::move(onText), nullptr, std::move(onError));
}

HttpRequestId FakeHttp::getBytes(const std::string& url, BytesHandler onBytes, ErrorHandler onError) {
    return add(url, false, nullptr, std::move(onBytes), std::move(onError));
}

void FakeHttp::cancel(HttpRequestId id) {
    m_pending.erase(id);
}

void FakeHttp::setReply(const std::string& url, Reply reply) {
    m_replies[url] = std::move(reply);
}

void FakeHttp::answer(HttpRequestId id, Reply reply) {
    if (auto it = m_pending.find(id); it != m_pending.end()) {
        it->second.reply = std::move(reply);
    }
}

std::vector<FakeHttp::Call> FakeHttp::pendingRequests() const {
    std::vector<Call> calls;
    for (const auto& [id, pending] : m_pending) {
        calls.push_back(pending.call);
    }
    return calls;
}

void FakeHttp::poll() {
    // Ids are gathered first because handlers may add or cancel requests, which changes m_pending.
    // A request started by a handler waits for the next poll(), even if its reply is already set.
    std::vector<HttpRequestId> ready;
    for (const auto& [id, pending] : m_pending) {
        if (pending.reply) {
            ready.push_back(id);
        }
    }
    for (const HttpRequestId id : ready) {
        // A handler run earlier in this loop may have cancelled this request.
        auto it = m_pending.find(id);
        if (it == m_pending.end()) {
            continue;
        }
        // Taken out before its handler runs, so the handler sees it as no longer pending and
        // cancelling its own id does nothing.
        Pending done = std::move(it->second);
        m_pending.erase(it);
        const Reply& reply = *done.reply;
        if (!reply.failure.empty()) {
            if (done.onError) {
                done.onError(HttpError{0, reply.failure + " (" + done.call.url + ")"});
            }
        } else if (reply.status < 200 || reply.status > 299) {
            if (done.onError) {
                done.onError(HttpError{reply.status, "HTTP status " + std::to_string(reply.status) + " (" +
                                                         done.call.url + ")"});
            }
        } else if (done.onText) {
            done.onText(std::string(reply.body.begin(), reply.body.end()));
        } else if (done.onBytes) {
            done.onBytes(reply.body);
        }
    }
}

} // namespace orvane
