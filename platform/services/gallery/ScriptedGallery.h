#pragma once

#include "platform/services/gallery/Gallery.h"

#include <vector>

namespace orvane::services {

// The gallery for tests: scripted status, recorded requests and pictures; the test sends the answer.
class ScriptedGallery final : public Gallery {
public:
    GalleryPermission permissionStatus() const override { return status; }
    void requestPermission() override { ++requests; }
    Result<void> addPicture(std::span<const std::uint8_t> png) override {
        pictures.emplace_back(png.begin(), png.end());
        if (addFails)
            return makeError("scripted gallery failure");
        return {};
    }

    // The user answers: the status becomes the answer and the notice carries it.
    void fireAnswer(GalleryPermission answer) {
        status = answer;
        permissionAnswered.emit(answer);
    }

    // Script.
    GalleryPermission status = GalleryPermission::NotDetermined;
    bool addFails = false;

    // Record.
    int requests = 0;
    std::vector<std::vector<std::uint8_t>> pictures;
};

} // namespace orvane::services
