/*
 * Drives the desktop web view with pages the test hands out itself. A load leaves a fetch pending,
 * serve answers it, the page is parsed on the worker pool, and nextFrame waits for that job and
 * delivers it, after which the page's text can be found in text fields. Taps on links go through
 * pointer input and raise locationChanging, where the fixture notes the address and, if cancel is
 * set, stops the load. Because these steps are moved on by hand, a test can act between them, such
 * as disposing the view before a parse is delivered.
 */
#include "platform/services/webview/DesktopWebView.h"

#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/input/PointerInput.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>

using namespace orvane;
using namespace orvane::services;

namespace {

// Pages served by hand: each fetch waits until the test answers it.
struct ScriptedServer {
    struct Pending {
        std::string url;
        std::function<void(std::string)> onText;
        std::function<void(std::string)> onError;
    };
    FetchText fetch() {
        return [this](const std::string& url, std::function<void(std::string)> onText,
                      std::function<void(std::string)> onError) {
            pending.push_back({url, std::move(onText), std::move(onError)});
        };
    }
    // Answers the oldest fetch with its page; the page is parsed on a worker, so it shows only once the
    // next frame has delivered the parse.
    std::string serve() {
        // Taken out of the list before the callback runs, since a callback that starts another
        // fetch adds to the same vector and could invalidate a reference into it.
        Pending next = std::move(pending.front());
        pending.erase(pending.begin());
        // A link without a page makes at() throw, so serving an unexpected load fails the test.
        next.onText(pages.at(next.url));
        return next.url;
    }
    void nextFrame() {
        workers.beginFrame(++frame);
        // Waiting before delivery makes the result certain to be there in this frame; without it
        // the outcome would hang on the worker's speed.
        workers.waitForEarlierJobs();
        workers.deliver();
    }
    std::string serveAndShow() {
        std::string url = serve();
        nextFrame();
        return url;
    }
    WorkerPool workers{1};
    std::uint64_t frame = 0;
    std::map<std::string, std::string> pages;
    std::vector<Pending> pending;
};

const std::string kPromo = "https://promo.example.com/page.html";
// The href starts with a slash, so it resolves against the host of kPromo: play.google.com becomes
// the first part of the path, not the host.
const std::string kStoreLink = "https://promo.example.com/play.google.com/store/apps/details?id=com.example";

class DesktopWebViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.pages[kPromo] = "<h1>Our apps</h1><p>Colour more pages.</p><script>hidden()</script>"
                               "<a href='/play.google.com/store/apps/details?id=com.example'>Get it</a>";
        server.pages[kStoreLink] = "<p>Store page</p>";
        view.attach(stage);
        view.setViewport({0, 0, 800, 600});
        view.locationChanging.add([this](NavigationRequest& request) {
            asked.push_back(request.location());
            if (cancel)
                request.preventDefault();
        });
    }

    // Taps the middle of the first drawn text with this content.
    void tapText(const std::string& text) {
        const TextField* field = findText(*view.view(), text);
        ASSERT_NE(field, nullptr) << text;
        Rect box = field->bounds(nullptr);
        PointerInput input(stage);
        input.press(box.x + box.width / 2, box.y + box.height / 2);
        input.release(box.x + box.width / 2, box.y + box.height / 2);
    }
    static const TextField* findText(const DisplayObject& object, const std::string& text) {
        if (auto field = dynamic_cast<const TextField*>(&object); field && field->text() == text)
            return field;
        if (auto container = dynamic_cast<const Container*>(&object)) {
            for (const auto& child : container->children())
                if (auto found = findText(*child, text))
                    return found;
        }
        return nullptr;
    }

    Stage stage{800, 600};
    ScriptedServer server;
    // Takes a fetch that captures the server, and the server's worker pool, so the server is
    // declared first and outlives the view.
    DesktopWebView view{server.fetch(), server.workers};
    std::vector<std::string> asked;
    bool cancel = false;
};

TEST_F(DesktopWebViewTest, AnAppLoadRaisesNoNoticeAndShowsThePageText) {
    view.loadURL(kPromo);
    server.serveAndShow();
    EXPECT_TRUE(asked.empty());
    EXPECT_NE(findText(*view.view(), "Our apps"), nullptr);
    EXPECT_NE(findText(*view.view(), "Colour more pages."), nullptr);
    EXPECT_EQ(findText(*view.view(), "hidden()"), nullptr);
}

TEST_F(DesktopWebViewTest, ATapOnALinkAsksFirstAndACancelKeepsThePage) {
    view.loadURL(kPromo);
    server.serveAndShow();
    cancel = true;
    tapText("Get it");
    EXPECT_EQ(asked, std::vector<std::string>{kStoreLink});
    // A cancelled link starts no fetch at all, rather than fetching the page and dropping it.
    EXPECT_TRUE(server.pending.empty());
    EXPECT_EQ(view.location(), kPromo);
    EXPECT_NE(findText(*view.view(), "Get it"), nullptr);
}

TEST_F(DesktopWebViewTest, ALinkThatIsNotCancelledIsLoaded) {
    view.loadURL(kPromo);
    server.serveAndShow();
    tapText("Get it");
    ASSERT_EQ(server.pending.size(), 1u);
    EXPECT_EQ(server.serveAndShow(), kStoreLink);
    EXPECT_EQ(view.location(), kStoreLink);
    EXPECT_NE(findText(*view.view(), "Store page"), nullptr);
    EXPECT_EQ(asked, std::vector<std::string>{kStoreLink}) << "its own load is not announced again";
}

TEST_F(DesktopWebViewTest, AnEmptyViewportHidesItAndAPageArrivingAfterDisposeIsDropped) {
    // A viewport of no size hides the view but does not keep it from loading: the fetch below is
    // still made and answered.
    view.setViewport({0, 0, 0, 0});
    EXPECT_FALSE(view.view()->visible());
    int loads = 0;
    view.loaded.add([&](const std::string&) { ++loads; });
    view.loadURL(kPromo);
    // The parse is now the worker's job but not yet delivered. Disposing at this point makes the
    // result arrive after the end of the view, where it must neither raise loaded nor draw.
    server.serve();
    view.dispose();
    server.nextFrame();
    EXPECT_EQ(loads, 0);
    EXPECT_EQ(view.view()->parent(), nullptr);
    EXPECT_EQ(findText(*view.view(), "Our apps"), nullptr);
}

// A page far larger than a screen (14 MB, two hundred thousand paragraphs): the parse runs on a worker, so
// the answer's own frame does no page work, and what reaches the main thread is bounded: at most
// kMaxPageItems items, and text fields only for what the viewport can show.
TEST_F(DesktopWebViewTest, AHugePageIsParsedOnAWorkerAndOnlyWhatFitsIsDrawn) {
    std::string huge = "<html><body>";
    // A round adds a paragraph and a link, about 400 bytes together, so it takes some 37,000
    // rounds to reach 14 MiB.
    for (int i = 0; huge.size() < (14u << 20); ++i)
        huge += "<p>Paragraph number " + std::to_string(i) +
                " of a page that never ends, with some words.</p>"
                "<a href='/app" +
                std::to_string(i) + "'>" + std::string(300, 'x') + "</a>";
    server.pages[kPromo] = huge;
    int loads = 0;
    view.loaded.add([&](const std::string&) { ++loads; });
    view.loadURL(kPromo);
    server.serve();
    EXPECT_EQ(loads, 0) << "the answer's frame parses nothing";
    EXPECT_TRUE(view.page().items.empty());
    EXPECT_EQ(server.workers.pendingCount(), 1u) << "the parse is a worker's job";

    server.nextFrame();
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(view.page().items.size(), kMaxPageItems);
    std::size_t fields = 0;
    double bottom = 0;
    std::function<void(const DisplayObject&)> count = [&](const DisplayObject& object) {
        if (auto field = dynamic_cast<const TextField*>(&object)) {
            ++fields;
            // Keeps the top edge of the lowest field, measured in the view's own coordinates. A
            // field that starts at 590 and runs past 600 still counts as inside.
            bottom = std::max(bottom, field->bounds(view.view().get()).y);
        }
        if (auto container = dynamic_cast<const Container*>(&object))
            for (const auto& child : container->children())
                count(*child);
    };
    count(*view.view());
    EXPECT_GT(fields, 5u);
    EXPECT_LT(fields, 60u) << "only the fields that start inside the 600 px viewport";
    EXPECT_LT(bottom, 600);
}

} // namespace
