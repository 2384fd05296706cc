#pragma once

#include "platform/display/Clip.h"
#include "platform/display/Container.h"
#include "platform/display/Geometry.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/Shape.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class AssetLoader;
namespace orvane {
class Bitmap;
}

// The page of one visit: its clip, its page box, the sparkle overlay laid over it, and the page's stored
// picture in private storage, which it opens on, saves and deletes.
class GamePage {
public:
    GamePage() = default;
    GamePage(const GamePage&) = delete;
    GamePage& operator=(const GamePage&) = delete;

    // The stored page picture's name in private storage.
    static std::string storedPictureName(double number);

    // Makes page `number`, scaled and placed for `gameContainer`, and records its page box; adds nothing.
    void build(std::shared_ptr<orvane::Container> gameContainer, double number);
    bool storedPictureExists() const;
    // Starts decoding the stored picture; `decoded` gets it, or null when the file could not be used as one.
    // Nothing a child made is lost over such a file: one that is no picture is kept aside under a name of
    // its own (the next save writes a new one); one that cannot be read now (permission, a failing disk) is
    // left as it is, and the visit neither saves over it nor deletes it.
    void loadStoredPicture(std::function<void(std::shared_ptr<orvane::Bitmap>)> decoded);
    // Adds the page on its opaque paper, then the overlay.
    void show();
    // Adds the decoded stored picture at the page box, the page on transparent paper, then the overlay. A
    // null picture is as good as none: the page shows on its paper.
    void showOn(std::shared_ptr<orvane::Bitmap> picture);

    void addGlitterAnimation();
    void removeGlitterAnimation();

    // Stores the picture of the page box without the overlay; `strokes` are this visit's, hidden for the
    // render that keeps a restored picture's own pixels where they drew nothing.
    void save(const std::vector<std::shared_ptr<orvane::Shape>>& strokes);
    // Deletes the stored picture, if any, and makes the paper opaque again (hiding a restored picture).
    void deleteStoredPicture();
    // The page box's picture of the game container, PNG-encoded; empty when encoding fails.
    std::vector<std::uint8_t> renderPageBox() const;

    // Teardown: takes the page out and drops the overlay and the stored picture, decoded or pending.
    void reset();

    orvane::Clip* character() const { return m_character.get(); }
    const std::shared_ptr<orvane::Clip>& characterPtr() const { return m_character; }
    // The page box size.
    orvane::Point photoPoint() const { return m_photoPoint; }
    orvane::Clip* glitterAnimation() const { return m_glitterAnimation.get(); }
    orvane::Container* glitterMask() const { return m_container.get(); }
    orvane::DisplayObject* storedPicture() const { return m_storedPicture.get(); }

private:
    // The stored picture's pixels while it shows through the page laid pixel for pixel, else null.
    const orvane::PixelBuffer* restoredPixels() const;
    // The picture a save stores: the page box, keeping the restored picture where this visit drew nothing.
    std::vector<std::uint8_t> storedPicturePng(const std::vector<std::shared_ptr<orvane::Shape>>& strokes);
    // The stored file could not be used as a picture (`why`): keeps it aside, or the visit away from it.
    void setAsideUnusable(const std::string& why);
    // Whether this visit keeps its hands off the stored file; says so in the log for `what`.
    bool keepsStoredFile(const std::string& what) const;

    std::shared_ptr<orvane::Container> m_gameContainer;
    double m_Number = 0;
    std::shared_ptr<orvane::Clip> m_character;
    orvane::Point m_photoPoint;
    double m_charWidth = 0;
    double m_charHeight = 0;
    std::shared_ptr<orvane::Clip> m_glitterAnimation;
    std::shared_ptr<orvane::Container> m_container; // the sparkle overlay's mask
    std::shared_ptr<AssetLoader> m_storedPictureLoader;
    std::shared_ptr<orvane::DisplayObject> m_storedPicture;
    // The stored file could not be read and is still there: the visit neither replaces nor deletes it.
    bool m_storedFileKept = false;
};
