#include "platform/net/ScriptedHttp.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(ScriptedHttp, AnswersScriptedRepliesAtTheNextPoll) {
    ScriptedHttp http;
    http.setReply("https://promo.orvane.example/v.txt", ScriptedHttp::Reply::text("3\n"));
    http.setReply("https://promo.orvane.example/list.xml", ScriptedHttp::Reply::error(503));
    std::vector<std::string> seen;
    auto onError = [&](const HttpError& error) { seen.push_back("error " + std::to_string(error.status)); };

    http.getText(
        "https://promo.orvane.example/v.txt", [&](std::string t) { seen.push_back("text " + t); }, onError);
    http.getBytes(
        "https://promo.orvane.example/list.xml", [&](Bytes) { seen.push_back("bytes"); }, onError);
    // No reply is set for this address, so the request outlives the first poll and stays pending
    // until answer() is called.
    const HttpRequestId icon = http.getBytes(
        "https://cdn.example/icon.png", [&](Bytes b) { seen.push_back("icon " + std::to_string(b.size())); },
        onError);
    const HttpRequestId dropped = http.getText(
        "https://cdn.example/x", [&](std::string) { seen.push_back("x"); }, onError);
    EXPECT_TRUE(seen.empty());
    http.cancel(dropped);

    http.poll();
    EXPECT_EQ(seen, (std::vector<std::string>{"text 3\n", "error 503"}));
    ASSERT_EQ(http.pendingRequests().size(), 1u);
    EXPECT_EQ(http.pendingRequests()[0].url, "https://cdn.example/icon.png");

    http.answer(icon, ScriptedHttp::Reply::bytes({1, 2, 3}));
    http.poll();
    EXPECT_EQ(seen.back(), "icon 3");
    // The list of requests keeps the cancelled one too, so all four are counted although none is
    // pending.
    EXPECT_EQ(http.requests().size(), 4u);
    EXPECT_FALSE(http.requests()[1].asText);
    EXPECT_EQ(http.pending(), 0u);
}

} // namespace
} // namespace orvane
