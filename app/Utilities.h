#pragma once

#include "platform/display/Geometry.h"
#include "platform/events/Listener.h"

#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace orvane {
class Container;
class DisplayObject;
} // namespace orvane

class ScrollController;

// Static helpers every screen uses: proportional sizing and placing, taking named children out of loaded
// asset files, the file lookup, random integers, emptying containers, the music switch and the named
// scroll registry. All sizes are fractions of the stage size measured at start-up (Global::_width and
// Global::_height), with the object's aspect ratio kept.
class Utilities {
public:
    Utilities() = delete;

    // --- Layout ---

    // Sets the object's position (parent coordinates), unrounded.
    static void placing(orvane::DisplayObject& object, double x, double y);
    // Height := fraction of the stage height; the width follows the aspect ratio.
    static void scalingHeight(orvane::DisplayObject& object, double fraction);
    // Width := fraction of the stage width; the height follows the aspect ratio.
    static void scalingwidth(orvane::DisplayObject& object, double fraction);
    // The direct child `childName` of a loaded asset clip: scaled to `scaleFactor` of the stage height when
    // that is a number other than 0, tapping it calls `listener` when one is given, and it is moved on top
    // of `container` when one is given. Null (and nothing done) when the clip has no such child.
    static std::shared_ptr<orvane::DisplayObject>
    getDisplayObjectFromAsset(orvane::Container& clip, std::string_view childName,
                              double scaleFactor = std::numeric_limits<double>::quiet_NaN(),
                              const orvane::Listener& listener = {}, orvane::Container* container = nullptr);
    // A random value from min to max, both included, in whole steps from min.
    static double randomRange(double min, double max);
    // Makes randomRange repeatable (tests).
    static void seedRandom(std::uint32_t seed);
    // Removes every child of the container, bottom first.
    static void clean(orvane::Container& container);

    // --- Files ---

    // A file of the app: where a relative path was looked up.
    struct File {
        // The absolute path; empty when the name is refused (absolute, "..", empty).
        std::filesystem::path path;
        // The root folder it lies in (the install folder or private storage).
        std::filesystem::path folder;
        // The relative path it was looked up by.
        std::string location;
        bool inInstallFolder = false;

        bool exists() const;
        // "file://" + the absolute path, for log lines.
        std::string url() const;
    };
    // The file at `location` in the install folder when it exists there, else the one in private storage,
    // whether or not that exists.
    static File getFileFromString(std::string_view location);
    // A file the app was installed with is missing or broken (`reason` names it): the app cannot go on, so
    // it ends once this frame is shown and the program reports the reason.
    static void installFileBroken(std::string reason);

    // --- Music ---

    // Restarts the background music from its beginning when the switch (Global::playAppBg) is "true",
    // stops it otherwise.
    static void playAppBgMusic();

    // --- Named scroll registry (UtilitiesScroll.cpp) ---

    // Whether a region scrolls along an axis.
    enum class Horizontal { Fixed, Scrolls };
    enum class Vertical { Fixed, Scrolls };

    // One registered scroll region.
    struct ScrollData {
        // Moves the region's content.
        std::shared_ptr<ScrollController> scrollControl;
        // The touch area that holds the content and takes the presses.
        std::shared_ptr<orvane::Container> scrollContainer;
    };
    // The regions by name, at most one per name; empty at start.
    static std::map<std::string, ScrollData> m_scrollDataObject;

    // Makes `content` a kinetic scroll region on top of `parent`: puts it into the touch area (by default
    // an invisible full-stage RectangleSprite), attaches a new ScrollController with the viewport (by
    // default the stage), scrolls it to scrollPoint (default (0, 0)) at once and registers it under
    // scrollName, replacing any record of that name (the earlier region is left as it is).
    static std::shared_ptr<ScrollController>
    addScroll(std::shared_ptr<orvane::DisplayObject> content, orvane::Container& parent,
              Horizontal horizontal, Vertical vertical, const std::string& scrollName,
              std::shared_ptr<orvane::Container> touchArea = nullptr,
              std::optional<orvane::Rect> viewport = std::nullopt,
              std::optional<orvane::Point> scrollPoint = std::nullopt);
    // Empties the touch area registered under scrollName, detaches its controller and forgets the record;
    // an unknown name is ignored.
    static void removeScroll(const std::string& scrollName);
    // Removes every region (the app's shutdown).
    static void resetScrolls();
};
