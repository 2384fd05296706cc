#pragma once

#include "platform/core/Result.h"
#include "platform/services/common/Notice.h"

#include <cstdint>
#include <span>

namespace orvane::services {

enum class GalleryPermission {
    NotDetermined, // never asked
    Granted,
    Denied,
    Restricted, // the app may not ask (no gallery, or a policy forbids it)
};

// The device's photo gallery.
class Gallery {
public:
    virtual ~Gallery() = default;

    virtual GalleryPermission permissionStatus() const = 0;
    // Asks the user for the permission; permissionAnswered comes later with the new status.
    virtual void requestPermission() = 0;
    // Adds a PNG picture to the gallery; needs the permission.
    virtual Result<void> addPicture(std::span<const std::uint8_t> png) = 0;

    Notice<GalleryPermission> permissionAnswered;
};

} // namespace orvane::services
