/*
 * Feeds HTML strings to parseHtmlPage and compares the title and the flat list of PageItem values
 * that come back. The second argument is the page's own address, against which relative links
 * resolve unless a base element names another. Besides ordinary markup, the inputs cover broken
 * tags, deep nesting and sizes past the kMax limits, where a shorter result is expected rather
 * than a failure.
 */
#include "platform/services/webview/HtmlPage.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace orvane::services;
using Kind = PageItem::Kind;

namespace {

TEST(HtmlPage, KeepsTextAndResolvedLinksInReadingOrderAndNothingThatWouldRun) {
    const std::string html = R"html(<!DOCTYPE html><html><head><title> Our   apps </title>
        <script>document.write("hidden")</script><style>p { color: red }</style></head>
        <body onload="alert(1)"><h1>More <b>fun</b></h1>
        <p>Colour   with
           friends.<br>Second line</p>
        <script>var x = "also hidden";</script>
        <div><a href="/apps/puzzle?x=1&amp;y=2">Puzzle <i>game</i></a>
             <a href="https://promo.example.com/play.google.com/store/apps/details?id=a"><img alt="Store"></a>
             <a href="back">Back</a><a href="javascript:alert(2)">Tricky</a></div>
        <noscript>Enable scripts</noscript></body></html>)html";
    HtmlPage page = parseHtmlPage(html, "https://promo.example.com/pages/index.html");
    EXPECT_EQ(page.title, "Our apps");
    // The br splits one paragraph into two Text items, while inline tags such as b and i do not
    // split. A link without text takes its image's alt. "back" replaces the last path segment, so
    // /pages/index.html leads to /pages/back, and a javascript address is reported unchanged as
    // data.
    const std::vector<PageItem> expected = {
        {Kind::Heading, "More fun", ""},
        {Kind::Text, "Colour with friends.", ""},
        {Kind::Text, "Second line", ""},
        {Kind::Link, "Puzzle game", "https://promo.example.com/apps/puzzle?x=1&y=2"},
        {Kind::Link, "Store", "https://promo.example.com/play.google.com/store/apps/details?id=a"},
        {Kind::Link, "Back", "https://promo.example.com/pages/back"},
        {Kind::Link, "Tricky", "javascript:alert(2)"},
    };
    EXPECT_EQ(page.items, expected);
}

TEST(HtmlPage, BrokenOrHostileInputGivesWhatCanBeRead) {
    struct Case {
        std::string html;
        std::size_t items;
    };
    // The length 15 is needed because a plain C string would end at the NUL byte. The last case
    // expects text below 2000 open divs to be dropped.
    const std::vector<Case> cases = {
        {"", 0},
        {"<p>unclosed <a href='x'>link", 2},
        {std::string("<p>nul\0byte</p>", 15), 1},
        {std::string(5000, '<') + "div>", 0},
        {[] {
             std::string deep;
             for (int i = 0; i < 2000; ++i)
                 deep += "<div>";
             return deep + "deep";
         }(),
         0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseHtmlPage(c.html, "https://example.com/").items.size(), c.items)
            << c.html.substr(0, 40);
}

TEST(HtmlPage, BaseHrefDecidesWhereRelativeLinksGo) {
    HtmlPage page =
        parseHtmlPage(R"(<head><base href="https://cdn.example.org/x/"></head><a href="y.html">Y</a>)",
                      "https://example.com/a/b.html");
    ASSERT_EQ(page.items.size(), 1u);
    EXPECT_EQ(page.items[0].href, "https://cdn.example.org/x/y.html");
}

TEST(HtmlPage, WhatAPageMakesIsBoundedHoweverLargeItIs) {
    struct Case {
        const char* name;
        std::string html;
        std::size_t items;
        std::size_t longestText;
    };
    std::string manyParagraphs;
    for (int i = 0; i < 2000; ++i)
        manyParagraphs += "<p>item " + std::to_string(i) + "</p>";
    // An "é" (two bytes) straddles the cut.
    const std::string longText = "<p>" + std::string(kMaxItemTextBytes - 1, 'a') + "\u00e9\u00e9</p>";
    // The anchor has no text, so its address stands in and must obey the same text limit.
    const std::string longLink = "<a href='https://example.com/" + std::string(100000, 'z') + "'></a>";
    const std::string beyondTheCut = std::string(kMaxPageBytes, ' ') + "<p>never read</p>";
    // The longest text of 8 bytes is that of "item 999". Raising kMaxPageItems above 1000 would
    // let in "item 1000" with 9 bytes and break the first case. In the second, the two-byte
    // character is dropped whole, which leaves one byte less than the limit.
    const std::vector<Case> cases = {
        {"many paragraphs", manyParagraphs, kMaxPageItems, 8},
        {"one long text", longText, 1, kMaxItemTextBytes - 1},
        {"a link shown by its long address", longLink, 1, kMaxItemTextBytes},
        {"text past the bytes read", beyondTheCut, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const HtmlPage page = parseHtmlPage(c.html, "https://example.com/");
        EXPECT_EQ(page.items.size(), c.items);
        std::size_t longest = 0;
        for (const PageItem& item : page.items)
            longest = std::max(longest, item.text.size());
        EXPECT_EQ(longest, c.longestText);
    }
}

} // namespace
