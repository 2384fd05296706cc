#pragma once

#include "platform/services/common/RecordFile.h"
#include "platform/services/common/Scheduler.h"
#include "platform/services/gallery/Gallery.h"
#include "platform/services/gallery/PermissionPresenter.h"

#include <filesystem>
#include <functional>
#include <optional>

namespace orvane::services {

// Looks up an environment variable; nullptr when unset.
using EnvLookup = std::function<const char*(const char*)>;

// The user's pictures folder: $XDG_PICTURES_DIR, else the XDG_PICTURES_DIR line of
// $XDG_CONFIG_HOME/user-dirs.dirs (~/.config/user-dirs.dirs), else ~/Pictures. Nothing when none of
// them gives an absolute path.
std::optional<std::filesystem::path> userPicturesFolder(const EnvLookup& env);

// The gallery on the desktop: pictures go into a folder of the user's pictures folder. The permission
// is asked once, with an in-app prompt, and remembered in a record in private storage; deleting the record
// is how the user changes the answer (a denied answer says so in the log at start-up).
class DesktopGallery final : public Gallery {
public:
    // galleryFolder: where pictures go (nothing: no gallery, the status is Restricted);
    // recordPath: the permission record in private storage.
    DesktopGallery(Scheduler scheduler, PermissionPresenter& presenter,
                   std::optional<std::filesystem::path> galleryFolder, std::filesystem::path recordPath);

    // The folder of this app's pictures inside the user's pictures folder.
    static std::optional<std::filesystem::path> defaultFolder(const EnvLookup& env);

    GalleryPermission permissionStatus() const override;
    void requestPermission() override;
    Result<void> addPicture(std::span<const std::uint8_t> png) override;

private:
    void answerLater();
    void onAnswer(bool allowed);

    Scheduler m_scheduler;
    PermissionPresenter& m_presenter;
    std::optional<std::filesystem::path> m_folder;
    RecordFile m_record;
    std::optional<GalleryPermission> m_answer;
    std::unique_ptr<Overlay> m_prompt;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace orvane::services
