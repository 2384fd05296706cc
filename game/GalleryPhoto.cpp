/*
 * Runs the camera during a visit, from the permission request to the saved photo. photograph()
 * clears its own button out of the container, renders the page with the logo on it, writes a
 * private copy, offers the same bytes to the gallery and puts the button back at the end. The two
 * tap listeners are members, so they outlast each button and pop-up they are attached to, while
 * reset() drops what was made during the visit.
 */
#include "game/GalleryPhoto.h"

#include "app/EmbeddedAssets.h"
#include "app/Global.h"
#include "app/Localized.h"
#include "app/SoundManager.h"
#include "app/Toast.h"
#include "app/Utilities.h"
#include "game/CamFlash.h"
#include "game/EmbeddedGameAssets.h"
#include "game/GamePage.h"
#include "platform/core/Log.h"
#include "platform/display/Stage.h"
#include "platform/files/Files.h"
#include "platform/runtime/Services.h"
#include "platform/services/gallery/Gallery.h"
#include "platform/services/review/ReviewPrompt.h"

#include <chrono>

using namespace orvane;

GalleryPhoto::GalleryPhoto(Listener cameraTap, Listener closeTap)
    : m_cameraListener(std::move(cameraTap)), m_closeListener(std::move(closeTap)) {}

void GalleryPhoto::addCameraButton(Container& gameContainer, const DisplayObject& tick) {
    m_cameraButton = EmbeddedGameAssets::makeClip("cameraButton");
    Utilities::scalingHeight(*m_cameraButton, 0.1);
    Utilities::placing(*m_cameraButton, tick.x() - tick.width() * 1.2, m_cameraButton->width() * 0.51);
    m_cameraButton->addListener(EventType::Tap, m_cameraListener);
    gameContainer.addChild(m_cameraButton);
}

void GalleryPhoto::askPermission(const PermissionAnswer& answered) {
    auto* gallery = Services::current().gallery;
    if (!gallery)
        return;
    const auto status = gallery->permissionStatus();
    if (status != services::GalleryPermission::NotDetermined) {
        answered(status);
        return;
    }
    // A non-zero id means an answer is already awaited: asking again repeats the system request
    // but keeps the callback registered first. Registering comes before the request, so an answer
    // given during the request is not missed.
    if (m_permissionAnswerId == 0)
        m_permissionAnswerId = gallery->permissionAnswered.add(answered);
    gallery->requestPermission();
}

void GalleryPhoto::forgetPermissionAnswer() {
    if (m_permissionAnswerId == 0)
        return;
    if (auto* gallery = Services::current().gallery)
        gallery->permissionAnswered.remove(m_permissionAnswerId);
    m_permissionAnswerId = 0;
}

void GalleryPhoto::showPermissionPopup(Container& gameContainer) {
    removePopup();
    m_Cover = EmbeddedAssets::make("cover");
    m_permission = EmbeddedGameAssets::make("permission");
    // Both parts or neither: a cover without its pop-up would leave nothing on the screen to close
    // it with.
    if (!m_Cover || !m_permission) {
        m_Cover.reset();
        m_permission.reset();
        return;
    }
    Utilities::scalingHeight(*m_Cover, 1.01);
    Utilities::placing(*m_Cover, Global::stageCenterX, Global::stageCenterY);
    Utilities::scalingHeight(*m_permission, 0.4);
    Utilities::placing(*m_permission, Global::stageCenterX, Global::stageCenterY);
    // The cover goes in first so that the pop-up lies above it.
    gameContainer.addChild(m_Cover);
    gameContainer.addChild(m_permission);
    if (auto popup = std::dynamic_pointer_cast<Container>(m_permission))
        if (auto* close = popup->getChildByName("close"))
            close->addListener(EventType::Tap, m_closeListener);
}

void GalleryPhoto::removePopup() {
    if (m_permission) {
        if (auto popup = std::dynamic_pointer_cast<Container>(m_permission))
            if (auto* close = popup->getChildByName("close"))
                close->removeListener(EventType::Tap, m_closeListener);
        m_permission->removeFromParent();
    }
    if (m_Cover)
        m_Cover->removeFromParent();
    m_permission.reset();
    m_Cover.reset();
}

void GalleryPhoto::addFlash() {
    // A flash still fading from an earlier photo is ended here; replacing the pointer alone would
    // leave the old one on the stage, which holds it too.
    if (m_flash)
        m_flash->destroy();
    m_flash = std::make_shared<CamFlash>(Global::_width, Global::_height);
    Global::_stage->addChild(m_flash);
}

void GalleryPhoto::photograph(const GamePage& page, Container& gameContainer, double homeX) {
    SoundManager::getInstance().playSound("Sounds/camera sound.mp3");
    // The picture is rendered from the game container, so the button has to leave it first. The
    // flash goes on the stage instead and stays out of the picture.
    if (m_cameraButton)
        m_cameraButton->removeFromParent();
    addFlash();

    const Clip& character = *page.character();
    const Point box = page.photoPoint();
    auto logo = EmbeddedAssets::make("TavroLogo");
    if (logo) {
        Utilities::scalingHeight(*logo, 0.1);
        // Half the logo's size in from the box's lower right corner: with the page at (500, 400),
        // a box of 800 by 600 and a logo of 100 by 60, the corner is (900, 700) and the logo goes
        // to (850, 670).
        Utilities::placing(*logo, character.x() + box.x / 2 - logo->width() / 2,
                           character.y() + box.y / 2 - logo->height() / 2);
        gameContainer.addChild(logo);
    }
    const auto png = page.renderPageBox();
    // The toast claims that the picture is in the gallery, so it shows only once the gallery has it.
    bool saved = false;
    if (png.empty()) {
        log::line("Vantrel :: picture not saved: the page could not be rendered");
    } else {
        // The private copy comes first, so a gallery that refuses the picture does not cost the
        // photo.
        keepCopy(png);
        if (auto added = Services::current().gallery->addPicture(png); !added)
            log::line("Vantrel :: picture not saved to the gallery: " + added.error().message);
        else
            saved = true;
    }

    if (saved) {
        // The button is off the container here but still held, so its x can still be read.
        const double cameraX = m_cameraButton ? m_cameraButton->x() : Global::_width;
        std::make_shared<Toast>()->showToast(Localized::getInstance().setTextData("saved_to_gallery"), homeX,
                                             cameraX, 3000);
    }
    if (auto* review = Services::current().review; review && review->isSupported())
        review->requestReview();

    if (logo)
        logo->removeFromParent();
    if (m_cameraButton)
        gameContainer.addChild(m_cameraButton);
}

void GalleryPhoto::keepCopy(const std::vector<std::uint8_t>& png) {
    const auto& storage = Services::current().files->storage;
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                  std::chrono::system_clock::now().time_since_epoch())
                  .count();
    // One file per photo, even for two in the same millisecond.
    while (storage.exists("Orvane Coloring Book/" + std::to_string(ms) + ".png"))
        ++ms;
    // The name is the first free one from the current millisecond on: with 5000.png and 5001.png
    // there, a photo taken at 5000 becomes 5002.png.
    if (auto written = storage.write("Orvane Coloring Book/" + std::to_string(ms) + ".png", png); !written)
        log::line("Vantrel :: " + written.error().message);
}

void GalleryPhoto::reset() {
    if (m_cameraButton)
        m_cameraButton->removeFromParent();
    m_cameraButton.reset();
    if (m_flash)
        m_flash->destroy();
    m_flash.reset();
    removePopup();
    // Without this the callback would stay registered with the gallery after the visit's teardown.
    forgetPermissionAnswer();
}
