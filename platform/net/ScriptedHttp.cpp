/*
 * Plays a scripted server for code that uses Http. A request takes a copy of its URL's reply when
 * it starts, or gets one from answer() while it waits. poll() then turns the status into a result:
 * 200 to 299 leads to the text or bytes handler, anything else to the error handler. Ids only grow
 * and the pending map is sorted by id, so within one poll() replies come in the order the requests
 * were made.
 */
#include "platform/net/ScriptedHttp.h"

namespace orvane {

ScriptedHttp::Reply ScriptedHttp::Reply::text(std::string_view text, int status) {
    return Reply{status, Bytes(text.begin(), text.end())};
}
ScriptedHttp::Reply ScriptedHttp::Reply::bytes(Bytes body) {
    return Reply{200, std::move(body)};
}
ScriptedHttp::Reply ScriptedHttp::Reply::error(int status) {
    return Reply{status, {}};
}

HttpRequestId ScriptedHttp::add(const std::string& url, bool asText, TextHandler onText, BytesHandler onBytes,
                                ErrorHandler onError) {
    const HttpRequestId id = ++m_lastId;
    Call call{id, url, asText};
    // This log is separate from m_pending: cancelled and answered requests stay in it.
    m_requests.push_back(call);
    Pending pending{call, std::move(onText), std::move(onBytes), std::move(onError), std::nullopt};
    if (auto it = m_replies.find(url); it != m_replies.end()) {
        pending.reply = it->second;
    }
    m_pending.emplace(id, std::move(pending));
    return id;
}

HttpRequestId ScriptedHttp::getText(const std::string& url, TextHandler onText, ErrorHandler onError) {
    return add(url, true, std::move(onText), nullptr, std::move(onError));
}

HttpRequestId ScriptedHttp::getBytes(const std::string& url, BytesHandler onBytes, ErrorHandler onError) {
    return add(url, false, nullptr, std::move(onBytes), std::move(onError));
}

void ScriptedHttp::cancel(HttpRequestId id) {
    m_pending.erase(id);
}

void ScriptedHttp::setReply(const std::string& url, Reply reply) {
    m_replies[url] = std::move(reply);
}

// Runs no handler. A second answer replaces the first, and an id that is no longer pending is
// ignored.
void ScriptedHttp::answer(HttpRequestId id, Reply reply) {
    if (auto it = m_pending.find(id); it != m_pending.end()) {
        it->second.reply = std::move(reply);
    }
}

std::vector<ScriptedHttp::Call> ScriptedHttp::pendingRequests() const {
    std::vector<Call> calls;
    for (const auto& [id, pending] : m_pending) {
        calls.push_back(pending.call);
    }
    return calls;
}

void ScriptedHttp::poll() {
    // The list is fixed before the first handler runs: with 1 and 2 ready, a request 3 started by
    // the handler of 1 is left for the next poll().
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
        Pending done = std::move(it->second);
        // Erasing comes before the call, so pending() no longer counts this request when its
        // handler runs.
        m_pending.erase(it);
        const Reply& reply = *done.reply;
        if (reply.status < 200 || reply.status > 299) {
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
