/*
 * Keeps a local copy of the server's promotion list up to date and then loads its icons. One run
 * is a chain of requests, each started by the answer to the one before: the version, the list if
 * that version is newer, then the icons one by one, and last the commit to the store. When the
 * version is not newer, the chain goes straight to the icons already saved. A failure at any step
 * ends the run through end, with the stored version left as it was. The run's state lives in
 * s_sync, while ImagesLoader holds the queue and the finished records.
 */
#include "monetisation/MoreApps.h"

#include "app/Global.h"
#include "monetisation/PromotionList.h"
#include "platform/async/WorkerPool.h"
#include "platform/core/Log.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Clip.h"
#include "platform/files/Files.h"
#include "platform/render/Png.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Services.h"
#include "platform/settings/Settings.h"

#include <array>
#include <charconv>
#include <deque>

namespace {

// The version file and the list file of each store target, under the server's base address.
struct TargetFiles {
    std::string_view platform;
    std::string_view versionFile;
    std::string_view listFile;
};
// The platform name must match a row exactly; for a name without a row loadLinks fails and the run
// ends before any request.
constexpr std::array kTargetFiles{
    TargetFiles{"IOS", "versionInfo/vantrelcoloring-NewMoreapps_iOS.txt",
                "xmlForThumbs/vantrelcoloring-NewMoreapps_iOS.xml"},
    TargetFiles{"AMAZON", "versionInfo/vantrelcoloring-NewMoreapps_Amazon.txt",
                "xmlForThumbs/vantrelcoloring-NewMoreapps_Amazon.xml"},
    TargetFiles{"ANDROID", "versionInfo/Orvanecoloring-NewMoreapps_Android.txt",
                "xmlForThumbs/Orvanecoloring-NewMoreapps_Android.xml"},
};

// What the retired promotion feature of earlier releases kept.
constexpr std::string_view kRetiredName = "MoreApps";

std::string numberText(double value) {
    std::array<char, 32> buffer{};
    // The shortest form of a double takes at most 24 characters, so the buffer is large enough;
    // to_chars writes no closing zero, hence the end pointer below.
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), written.ptr);
}

// The icon file of an entry inside the folder "DynamicMoreApps". An empty name, an absolute path or a name
// with a ".." step is refused, so no icon is ever read or written outside that folder.
std::optional<std::string> iconFileOf(const orvane::StoreRecord& entry) {
    const auto name = entry.find("name");
    if (name == entry.end())
        return std::nullopt;
    const orvane::Folder& storage = orvane::Services::current().files->storage;
    // The resolved path serves only as the check; callers get the path relative to the storage
    // root, which the storage calls take.
    if (!orvane::files::resolveInside(storage.root() / MoreApps::kFolder, name->second))
        return std::nullopt;
    return std::string(MoreApps::kFolder) + "/" + name->second;
}

// Null when the store cannot be opened; both callers then stop.
std::shared_ptr<orvane::Store> openStore() {
    auto store = orvane::Services::current().stores->open(MoreApps::kStoreName);
    return store ? std::move(store).value() : nullptr;
}

// Loads the icons of the committed list from private storage, one decode at a time, in list order.
class ImagesLoader {
public:
    ImagesLoader() = delete;

    static void init() {
        s_loaded.clear();
        s_pixels = 0;
        const auto store = openStore();
        const auto data = store ? store->records("Data") : std::nullopt;
        // loadIcon takes the front of the queue without a test, so an empty list must stop here;
        // nothing is then loaded and the done flag is not set.
        if (!data || data->empty())
            return;
        s_queue.assign(data->begin(), data->end());
        loadIcon();
    }

    static bool isLoadingDone() { return s_done; }
    static const PromotionRecords& getLoadedImages() { return s_loaded; }

    static void resetState() {
        s_queue.clear();
        s_loaded.clear();
        s_pixels = 0;
        s_done = false;
        // A decode still under way would otherwise add its icon to the list just cleared.
        s_decode.cancel();
    }

private:
    static void loadIcon() {
        // The decode hands back only pixels, so the entry waits here for iconLoaded. One slot is
        // enough because the next decode starts only after this one has been dealt with.
        s_entry = std::move(s_queue.front());
        s_queue.pop_front();
        const auto file = iconFileOf(s_entry);
        auto bytes = file ? orvane::Services::current().files->storage.readBytes(*file)
                          : orvane::Result<orvane::Bytes>(orvane::makeError("refused icon name"));
        if (!bytes) {
            // An icon that cannot be read is left out, and the rest of the queue goes on.
            iconLoaded(nullptr);
            return;
        }
        // Icons are PNG pictures and nothing else.
        auto decode = [bytes = std::move(bytes).value()]() -> std::shared_ptr<const orvane::PixelBuffer> {
            auto pixels = orvane::decodePng(bytes, MoreApps::kMaxIconSide);
            return pixels ? std::make_shared<const orvane::PixelBuffer>(std::move(pixels).value()) : nullptr;
        };
        s_decode = orvane::Services::current().runtime->workers().run(
            std::move(decode),
            [](std::shared_ptr<const orvane::PixelBuffer> pixels) { iconLoaded(std::move(pixels)); });
    }

    static void iconLoaded(std::shared_ptr<const orvane::PixelBuffer> pixels) {
        // Both sides are widened before the multiplication, so the product is not worked out in a
        // narrower type.
        const std::size_t count =
            pixels ? static_cast<std::size_t>(pixels->width()) * static_cast<std::size_t>(pixels->height())
                   : 0;
        // s_pixels grows only after passing this test, so it stays within the limit and the
        // subtraction cannot wrap. With a limit of 100 and 70 held, an icon of 30 is taken and one
        // of 31 left out, while a smaller one later may still fit.
        if (pixels && count <= MoreApps::kMaxIconPixels - s_pixels) {
            s_pixels += count;
            auto icon = std::make_shared<orvane::Clip>();
            icon->addChild(std::make_shared<orvane::Bitmap>(std::move(pixels)));
            s_loaded.push_back(
                std::make_shared<PromotionRecord>(PromotionRecord{std::move(s_entry), icon, {}}));
        }
        if (s_queue.empty()) {
            // Done means that the queue has been worked through, even if every icon in it was left
            // out.
            s_done = true;
            return;
        }
        loadIcon();
    }

    static inline std::deque<orvane::StoreRecord> s_queue;
    static inline PromotionRecords s_loaded;
    static inline bool s_done = false;
    static inline std::size_t s_pixels = 0; // held by the loaded icons
    static inline orvane::StoreRecord s_entry;
    static inline orvane::Job s_decode;
};

} // namespace

// Everything one run needs, made in init and dropped in end. A request of 0 means that none is
// under way. The request callbacks use s_sync without testing it, which relies on end cancelling
// the open request before the state goes.
struct MoreApps::Synchronisation {
    std::string versionUrl;
    std::string listUrl;
    std::shared_ptr<orvane::Store> store;
    double storedVersion = 0;
    double serverVersion = 0;
    std::size_t entryCounter = 0;
    orvane::StoreRecords entries;
    orvane::StoreTextLists sets;
    orvane::HttpRequestId request = 0;
};

std::unique_ptr<MoreApps::Synchronisation> MoreApps::s_sync;

void MoreApps::init() {
    deleteOldMoreApps();
    s_sync = std::make_unique<Synchronisation>();
    if (!loadLinks()) {
        end();
        return;
    }
    setDefaultVersionNo();
    if (!s_sync->store) {
        end();
        return;
    }
    loadVersionNo();
}

bool MoreApps::isLoadingDone() {
    return ImagesLoader::isLoadingDone();
}

const PromotionRecords& MoreApps::getLoadedImages() {
    return ImagesLoader::getLoadedImages();
}

void MoreApps::resetState() {
    end();
    ImagesLoader::resetState();
}

void MoreApps::deleteOldMoreApps() {
    const orvane::Services& services = orvane::Services::current();
    // Neither removal is awaited or checked: what is left is tried again at the next start.
    if (auto store = services.stores->fileOf(kRetiredName); store && orvane::files::exists(store.value()))
        orvane::files::removeInBackground(store.value());
    if (services.files->storage.exists(kRetiredName))
        (void)services.files->storage.removeFolder(kRetiredName);
}

bool MoreApps::loadLinks() {
    const orvane::Services& services = orvane::Services::current();
    if (!services.settings || !services.http)
        return false;
    for (const TargetFiles& target : kTargetFiles) {
        if (target.platform != Global::platform)
            continue;
        // Nothing is put between the two parts, so the server's base address has to bring its own
        // closing slash.
        s_sync->versionUrl = services.settings->promotionServer + std::string(target.versionFile);
        s_sync->listUrl = services.settings->promotionServer + std::string(target.listFile);
        return true;
    }
    return false;
}

void MoreApps::setDefaultVersionNo() {
    s_sync->store = openStore();
    if (!s_sync->store)
        return;
    orvane::Store& store = *s_sync->store;
    if (!store.has("versionNumber")) {
        // A first start counts as version 0, so any positive server version is newer.
        store.set("versionNumber", 0.0);
        (void)store.flush();
    }
    s_sync->storedVersion = store.number("versionNumber").value_or(0);
    orvane::log::line("m_versionNo " + numberText(s_sync->storedVersion));
}

void MoreApps::loadVersionNo() {
    // The request number is kept so that end can cancel it; each answer sets it back to 0 first,
    // so that end does not cancel a finished request.
    s_sync->request = orvane::Services::current().http->getText(
        s_sync->versionUrl, [](std::string text) { onVersionLoaded(text); }, &MoreApps::onRequestFailed);
}

void MoreApps::onVersionLoaded(const std::string& text) {
    orvane::log::line("onVersionLoaded");
    s_sync->request = 0;
    const auto server = PromotionList::parseNumber(text);
    // Only a strictly higher number starts a download: with 3 stored, 4 does and 3 does not. An
    // answer that is no number is treated like an unchanged version.
    if (server && s_sync->storedVersion < *server) {
        s_sync->serverVersion = *server;
        downloadXml();
        return;
    }
    end();
    ImagesLoader::init();
}

void MoreApps::downloadXml() {
    orvane::log::line("downloadXml");
    s_sync->request = orvane::Services::current().http->getBytes(
        s_sync->listUrl, [](orvane::Bytes bytes) { writeXml(bytes); }, &MoreApps::onRequestFailed);
}

void MoreApps::writeXml(const orvane::Bytes& bytes) {
    s_sync->request = 0;
    // The list goes to storage first and is parsed from that copy, so a failed write ends the run
    // before any icon is fetched.
    if (!orvane::Services::current().files->storage.write(kListCopy, bytes)) {
        end();
        return;
    }
    loadXml();
}

void MoreApps::loadXml() {
    const auto text = orvane::Services::current().files->storage.readText(kListCopy);
    auto list = text ? PromotionList::parse(text.value()) : orvane::Result<PromotionList>(text.error());
    if (!list) {
        end();
        return;
    }
    s_sync->entries = std::move(list.value().entries);
    s_sync->sets = std::move(list.value().sets);
    s_sync->entryCounter = 0;
    downloadMoreAppsButton();
}

void MoreApps::downloadMoreAppsButton() {
    // Needs at least one entry in the list and a "downloadLink" in each of them.
    const orvane::StoreRecord& entry = s_sync->entries[s_sync->entryCounter];
    s_sync->request = orvane::Services::current().http->getBytes(
        entry.at("downloadLink"), [](orvane::Bytes bytes) { writeDownloadButton(bytes); },
        &MoreApps::onRequestFailed);
}

void MoreApps::writeDownloadButton(const orvane::Bytes& bytes) {
    s_sync->request = 0;
    const auto file = iconFileOf(s_sync->entries[s_sync->entryCounter]);
    if (!file || !orvane::Services::current().files->storage.write(*file, bytes)) {
        end();
        return;
    }
    // With three entries the counter goes to 1 and 2, each time fetching the next icon, and at 3
    // the list is committed. One failed icon ends the run, so a list is never committed with an
    // icon unfetched.
    if (++s_sync->entryCounter < s_sync->entries.size()) {
        downloadMoreAppsButton();
        return;
    }
    commit();
}

void MoreApps::commit() {
    orvane::Store& store = *s_sync->store;
    store.set("Data", std::move(s_sync->entries));
    store.set("versionNumber", s_sync->serverVersion);
    store.set("sets", std::move(s_sync->sets));
    // The result is read before end, which drops s_sync and with it the store that the reference
    // points to. ImagesLoader then opens the store anew.
    const bool committed = static_cast<bool>(store.flush());
    end();
    // A list that did not reach the disk is not committed: the next start downloads it again.
    if (committed)
        ImagesLoader::init();
}

// The stored version has not been raised at this point, so the next start compares with the old
// number again.
void MoreApps::onRequestFailed(const orvane::HttpError&) {
    s_sync->request = 0;
    end();
}

// Also works with no run under way, as when resetState calls it after a finished one.
void MoreApps::end() {
    if (s_sync && s_sync->request != 0)
        orvane::Services::current().http->cancel(s_sync->request);
    s_sync.reset();
}
