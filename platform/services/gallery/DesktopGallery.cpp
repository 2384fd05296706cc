/*
 * Saves PNG pictures in a folder of the user's pictures folder once the user has allowed it. The
 * folder comes from the environment or user-dirs.dirs, and the constructor reads any stored
 * answer. requestPermission() either reports a settled status or shows a prompt, whose answer goes
 * through onAnswer() into memory, the record and the notice. Both routes answer from scheduled
 * tasks that check m_alive first. permissionStatus() combines folder and answer, and addPicture()
 * writes only when the result is Granted.
 */
#include "platform/services/gallery/DesktopGallery.h"

#include "platform/core/Log.h"
#include "platform/files/Files.h"

#include <chrono>
#include <fstream>

namespace orvane::services {

namespace {

const char* const kAppFolder = "Orvane Coloring Book";
const char* const kPermissionKey = "galleryPermission";
const char* const kQuestion = "Allow Orvane Coloring Book to save pictures in your Pictures folder?";

// Unset, empty and relative values all count as absent, so the caller moves on to its next source:
// "Pictures" is refused, "/data/Pictures" is taken.
std::optional<std::filesystem::path> absolute(const char* text) {
    if (!text || !*text)
        return std::nullopt;
    std::filesystem::path path(text);
    if (!path.is_absolute())
        return std::nullopt;
    return path;
}

// The value of XDG_PICTURES_DIR in a user-dirs.dirs file: a quoted absolute path or one that starts
// with "$HOME/". Other lines and forms are not ours to interpret.
std::optional<std::filesystem::path> picturesFromUserDirs(const std::filesystem::path& file,
                                                          const std::optional<std::filesystem::path>& home) {
    std::ifstream in(file);
    std::string line;
    // The opening quote belongs to the key, so a line with an unquoted value does not match.
    const std::string key = "XDG_PICTURES_DIR=\"";
    while (std::getline(in, line)) {
        // The size test demands a closing quote besides the opening one. A line that is just the
        // 18-character key also ends in a quote, and the length computed below would wrap below
        // zero.
        if (line.rfind(key, 0) != 0 || line.size() < key.size() + 1 || line.back() != '"')
            continue;
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        // Cuts off all 6 characters of "$HOME/", slash included: with home /home/u, "$HOME/Art"
        // gives /home/u/Art. A leading slash left on the rest would make it an absolute path,
        // which replaces home when joined.
        if (value.rfind("$HOME/", 0) == 0 && home)
            return *home / value.substr(6);
        // A value that is not absolute, including a "$HOME/" one when home is unknown, is passed
        // over and the search goes on to later lines.
        if (auto path = absolute(value.c_str()))
            return path;
    }
    return std::nullopt;
}

} // namespace

std::optional<std::filesystem::path> userPicturesFolder(const EnvLookup& env) {
    if (auto fromEnv = absolute(env("XDG_PICTURES_DIR")))
        return fromEnv;
    auto home = absolute(env("HOME"));
    auto config = absolute(env("XDG_CONFIG_HOME"));
    // With XDG_CONFIG_HOME set, the file is still read when HOME is missing; only its "$HOME/"
    // values are then unusable.
    if (!config && home)
        config = *home / ".config";
    if (config) {
        if (auto fromFile = picturesFromUserDirs(*config / "user-dirs.dirs", home))
            return fromFile;
    }
    if (home)
        return *home / "Pictures";
    return std::nullopt;
}

std::optional<std::filesystem::path> DesktopGallery::defaultFolder(const EnvLookup& env) {
    auto pictures = userPicturesFolder(env);
    if (!pictures)
        return std::nullopt;
    return *pictures / kAppFolder;
}

DesktopGallery::DesktopGallery(Scheduler scheduler, PermissionPresenter& presenter,
                               std::optional<std::filesystem::path> galleryFolder,
                               std::filesystem::path recordPath)
    : m_scheduler(std::move(scheduler)), m_presenter(presenter), m_folder(std::move(galleryFolder)),
      m_record(std::move(recordPath)) {
    // A missing or unknown text leaves m_answer empty, which counts as never asked.
    if (auto record = m_record.read()) {
        const std::string stored = RecordFile::textOf(*record, kPermissionKey);
        if (stored == "granted")
            m_answer = GalleryPermission::Granted;
        else if (stored == "denied")
            m_answer = GalleryPermission::Denied;
    }
    if (!m_folder)
        log::line(
            "Gallery: no Pictures folder (XDG_PICTURES_DIR, user-dirs.dirs and HOME name none); pictures "
            "cannot be saved");
    // The desktop has no system settings page for this answer; the record is the place to change it.
    if (m_answer == GalleryPermission::Denied)
        log::line("Gallery: saving pictures was not allowed; delete " + files::fileUrl(m_record.path()) +
                  " to be asked again");
}

GalleryPermission DesktopGallery::permissionStatus() const {
    // Checked before the answer, so without a folder even a stored "granted" gives Restricted.
    // addPicture() relies on this when it dereferences m_folder.
    if (!m_folder)
        return GalleryPermission::Restricted;
    return m_answer.value_or(GalleryPermission::NotDetermined);
}

void DesktopGallery::requestPermission() {
    if (permissionStatus() != GalleryPermission::NotDetermined) {
        // A settled status is also reported through the scheduler, so the listener is not called
        // inside this request.
        answerLater();
        return;
    }
    if (m_prompt)
        return; // Already asking; that answer serves this request too.
    std::weak_ptr<bool> alive = m_alive;
    m_prompt = m_presenter.ask(kQuestion, [this, alive](bool allowed) {
        // The prompt goes later, not inside the tap on its own button.
        m_scheduler(0, [this, alive, allowed] {
            if (alive.lock())
                onAnswer(allowed);
        });
    });
}

void DesktopGallery::answerLater() {
    std::weak_ptr<bool> alive = m_alive;
    m_scheduler(0, [this, alive] {
        if (alive.lock())
            permissionAnswered.emit(permissionStatus());
    });
}

void DesktopGallery::onAnswer(bool allowed) {
    // The first queued answer drops the prompt; further taps queued before it ran end here.
    if (!m_prompt)
        return;
    m_prompt.reset();
    // Kept in memory before the write, so if storing fails the answer still holds for the life of
    // this object.
    m_answer = allowed ? GalleryPermission::Granted : GalleryPermission::Denied;
    if (auto written = m_record.write({{kPermissionKey, allowed ? "granted" : "denied"}}); !written)
        log::line("Gallery permission not stored: " + written.error().message);
    // Sent last, since a listener may destroy the gallery.
    permissionAnswered.emit(*m_answer);
}

Result<void> DesktopGallery::addPicture(std::span<const std::uint8_t> png) {
    if (permissionStatus() != GalleryPermission::Granted)
        return makeError("no permission to add pictures to the gallery");
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                  std::chrono::system_clock::now().time_since_epoch())
                  .count();
    // Two pictures in the same millisecond get a suffix rather than replacing each other.
    std::filesystem::path target = *m_folder / (std::to_string(ms) + ".png");
    // The count starts at 2: if 5000.png exists, 5000-2.png is tried next, then 5000-3.png, until
    // a name is free.
    for (int n = 2; files::exists(target); ++n)
        target = *m_folder / (std::to_string(ms) + "-" + std::to_string(n) + ".png");
    auto written = files::write(target, png);
    if (!written)
        return written.error();
    log::line("Picture added to the gallery: " + files::fileUrl(target));
    return {};
}

} // namespace orvane::services
