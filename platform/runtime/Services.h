#pragma once

// The runtime's own services come with their full declarations, so app code needs only this header;
// the bridges are declared by name only (include their headers where they are used).
#include "platform/device/Device.h"
#include "platform/files/Files.h"
#include "platform/net/Http.h"
#include "platform/runtime/Runtime.h"
#include "platform/settings/Settings.h"
#include "platform/sound/AudioBackend.h"
#include "platform/store/Store.h"

namespace orvane {

namespace assets {
class ArtworkLibrary;
}

namespace services {
class AdBridge;
class ConsentService;
class PlayServices;
class Gallery;
class ReviewPrompt;
class UrlOpener;
class WebViewFactory;
} // namespace services

// Where app code reaches the runtime's services: plain non-owning pointers, filled by the program with
// the real layers and by the test harness with the doubles. Whoever fills it keeps every service alive
// for as long as it is current. A service that a run does not provide stays null.
struct Services {
    // Stage, clock, timers, tweener, workers, application and gestures.
    Runtime* runtime = nullptr;
    // The install folder (read only) and private storage.
    Files* files = nullptr;
    // Local key-value stores, kept in private storage.
    Stores* stores = nullptr;
    AudioBackend* audio = nullptr;
    Http* http = nullptr;
    Device* device = nullptr;
    const Settings* settings = nullptr;

    services::AdBridge* ads = nullptr;
    services::ConsentService* consent = nullptr;
    services::PlayServices* playServices = nullptr;
    services::Gallery* gallery = nullptr;
    services::ReviewPrompt* review = nullptr;
    services::WebViewFactory* webViews = nullptr;
    services::UrlOpener* urlOpener = nullptr;

    // The packaged artwork libraries: the interface's (EmbeddedAssets) and the game's (EmbeddedGameAssets).
    const assets::ArtworkLibrary* interfaceArtwork = nullptr;
    const assets::ArtworkLibrary* gameArtwork = nullptr;

    // The services in use. Calling it while none are set is a bug of the caller (asserted).
    static Services& current();
    // Whether services are set.
    static bool isSet();
    // Makes `services` current (nullptr: none). The caller keeps it alive while it is current.
    static void setCurrent(Services* services);
};

} // namespace orvane
