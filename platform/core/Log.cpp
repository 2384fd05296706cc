/*
 * Passes diagnostic lines to one process-wide sink, or writes them to standard error with a
 * newline while that sink is empty.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <utility>

namespace orvane::log {
namespace {
Sink& currentSink() {
    static Sink sink;
    return sink;
}
} // namespace

void line(std::string_view text) {
    if (auto& sink = currentSink()) {
        sink(text);
        return;
    }
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
}

Sink setSink(Sink sink) {
    return std::exchange(currentSink(), std::move(sink));
}

} // namespace orvane::log
