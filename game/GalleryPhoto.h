#pragma once

#include "platform/display/Clip.h"
#include "platform/display/Container.h"
#include "platform/events/Listener.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CamFlash;
class GamePage;
namespace orvane::services {
enum class GalleryPermission;
}

// The camera of one visit: its button, the gallery permission (asked once when never asked), the pop-up
// shown while it is denied, the flash, and the photo itself, which goes to private storage and the gallery.
class GalleryPhoto {
public:
    using PermissionAnswer = std::function<void(orvane::services::GalleryPermission)>;

    // `cameraTap` goes on the camera button, `closeTap` on the pop-up's close button.
    GalleryPhoto(orvane::Listener cameraTap, orvane::Listener closeTap);
    GalleryPhoto(const GalleryPhoto&) = delete;
    GalleryPhoto& operator=(const GalleryPhoto&) = delete;

    // The camera button, left of the tick button `tick`.
    void addCameraButton(orvane::Container& gameContainer, const orvane::DisplayObject& tick);
    // Gives `answered` the gallery permission: at once when it is known, else once the system's request
    // has been answered. Nothing without a gallery.
    void askPermission(const PermissionAnswer& answered);
    // Stops listening for the answer of a request.
    void forgetPermissionAnswer();
    // Shows `cover` and the pop-up `permission` over `gameContainer` until closed.
    void showPermissionPopup(orvane::Container& gameContainer);
    void removePopup();
    // Lays a new camera flash over the stage.
    void addFlash();
    // The photo of `page`'s box with the logo in its corner. The toast about it stands between `homeX` and
    // the camera button.
    void photograph(const GamePage& page, orvane::Container& gameContainer, double homeX);

    // Teardown: the camera button, the flash, the pop-up and a pending permission request go.
    void reset();

    orvane::Clip* cameraButton() const { return m_cameraButton.get(); }
    orvane::DisplayObject* permissionPopup() const { return m_permission.get(); }
    orvane::DisplayObject* cover() const { return m_Cover.get(); }
    CamFlash* flash() const { return m_flash.get(); }

private:
    // The copy of a photo in private storage.
    static void keepCopy(const std::vector<std::uint8_t>& png);

    orvane::Listener m_cameraListener;
    orvane::Listener m_closeListener;
    std::shared_ptr<orvane::Clip> m_cameraButton;
    std::shared_ptr<orvane::DisplayObject> m_Cover;
    std::shared_ptr<orvane::DisplayObject> m_permission;
    std::shared_ptr<CamFlash> m_flash;
    std::uint64_t m_permissionAnswerId = 0; // 0: not listening
};
