#pragma once

#include "platform/events/Listener.h"
#include "platform/net/Http.h"
#include "platform/store/Store.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {
class Clip;
} // namespace orvane

// One promoted app as the panel shows it: its entry of the committed list ("downloadLink", "name", "type",
// "scale", "autoplay", "clickLink"), its icon (a clip holding the decoded picture at (0, 0)) and, once a
// panel has made one, the tap handler of an "appstore" icon. Made once per run and shared by every panel.
struct PromotionRecord {
    orvane::StoreRecord data;
    std::shared_ptr<orvane::Clip> icon;
    orvane::Listener clickFunction;
};

using PromotionRecords = std::vector<std::shared_ptr<PromotionRecord>>;

// Keeps the device's copy of the cross-promotion list in step with the promotion server, once per run at
// start-up: the small version file always, the list file and the icons only when the server's number is
// greater than the committed one. The list is committed to the store "DynamicMoreApps" only after its last
// icon is in the folder "DynamicMoreApps", so a committed list always names icons that are on the device.
// Then the cached icons are loaded. Failures end the work quietly; nothing announces the end, the home
// screen polls isLoadingDone(). Static members only.
class MoreApps {
public:
    MoreApps() = delete;

    // Removes the retired promotion storage and starts the synchronisation. Once per run.
    static void init();
    // True once every entry of the committed list has been dealt with; false for the whole run after a
    // failed synchronisation or when no list is committed.
    static bool isLoadingDone();
    // The loaded records in list order; the same list on every read, complete once isLoadingDone().
    static const PromotionRecords& getLoadedImages();

    // Forgets this run's synchronisation and loaded icons, as a new start of the app would (tests run
    // several starts in one process).
    static void resetState();

    // Bounds of the icons, whatever the server sends: a side larger than a panel ever shows is refused
    // before any pixel memory is taken, and the icons of a run hold at most kMaxIconPixels together. A
    // refused icon is skipped as an unreadable one is.
    static constexpr int kMaxIconSide = 1024;
    static constexpr std::size_t kMaxIconPixels = 8u << 20;

    static constexpr std::string_view kStoreName = "DynamicMoreApps";
    static constexpr std::string_view kFolder = "DynamicMoreApps";
    static constexpr std::string_view kListCopy = "DynamicMoreApps/DynamicMoreApps.xml";

private:
    struct Synchronisation;

    static void deleteOldMoreApps();
    static bool loadLinks();
    static void setDefaultVersionNo();
    static void loadVersionNo();
    static void onVersionLoaded(const std::string& text);
    static void downloadXml();
    static void writeXml(const orvane::Bytes& bytes);
    static void loadXml();
    static void downloadMoreAppsButton();
    static void writeDownloadButton(const orvane::Bytes& bytes);
    static void commit();
    // Ends the synchronisation: the request in flight is dropped and its state released.
    static void end();
    // The request handlers' common failure: the synchronisation ends without a commit.
    static void onRequestFailed(const orvane::HttpError& error);

    static std::unique_ptr<Synchronisation> s_sync;
};
