/*
 * Puts one page on the game container and carries its picture from visit to visit. build() comes
 * first, since it sets the clip, the number and the box size that the other steps read.
 * loadStoredPicture() hands its callback a picture or null, the two cases showOn() accepts. save()
 * renders the container without the overlay and merges in the restored pixels that the visit left
 * alone. A stored file that cannot be opened or kept aside sets m_storedFileKept, which stops both
 * save() and deleteStoredPicture().
 */
#include "game/GamePage.h"

#include "app/AssetLoader.h"
#include "app/Global.h"
#include "app/Utilities.h"
#include "game/EmbeddedGameAssets.h"
#include "game/PagePicture.h"
#include "platform/core/Log.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "platform/files/Files.h"
#include "platform/render/Png.h"
#include "platform/runtime/Services.h"

#include <cmath>
#include <unordered_set>

using namespace orvane;

namespace {

// The page number as plain decimal digits.
std::string numberText(double number) {
    // Rounded to a whole number first: 7.0 gives "7", where to_string on the double itself would
    // give "7.000000" and a name that matches no symbol.
    return std::to_string(static_cast<long long>(std::llround(number)));
}

} // namespace

std::string GamePage::storedPictureName(double number) {
    return "com.Fernhollow.download/Vantrel_" + numberText(number) + ".png";
}

void GamePage::build(std::shared_ptr<Container> gameContainer, double number) {
    m_gameContainer = std::move(gameContainer);
    m_Number = number;
    m_character = EmbeddedGameAssets::makeClip("Vantrel_" + numberText(number));
    Utilities::scalingHeight(*m_character, 0.75);
    const double width = m_character->width();
    const double height = m_character->height();
    // On a screen of 1600 by 1200, a page of 800 by 900 goes to x = 800 - 100 = 700 and y = 1200 -
    // 450 * 1.406 = 567.3.
    Utilities::placing(*m_character, Global::_width / 2.0 - width / 8,
                       Global::_height - (height / 2) * 1.406);
    // Measured after the scaling and then kept: the photo, the save and the restored picture use
    // this one box size.
    m_photoPoint = {width, height};
    m_charWidth = width;
    m_charHeight = height;
}

bool GamePage::storedPictureExists() const {
    return Services::current().files->storage.exists(storedPictureName(m_Number));
}

void GamePage::loadStoredPicture(std::function<void(std::shared_ptr<Bitmap>)> decoded) {
    m_storedPictureLoader = std::make_shared<AssetLoader>();
    m_storedPictureLoader->load(
        storedPictureName(m_Number),
        [this, decoded](const AssetLoader::Notice& notice) {
            // The file is dealt with before the callback runs, so m_storedFileKept is already
            // settled when the caller goes on to show the page.
            auto picture = notice.bitmap();
            if (!picture)
                setAsideUnusable("not a picture");
            decoded(std::move(picture));
        },
        [this, decoded](const AssetLoader::FailureNotice& failure) {
            setAsideUnusable(failure.text);
            decoded(nullptr);
        });
}

void GamePage::setAsideUnusable(const std::string& why) {
    const Folder& storage = Services::current().files->storage;
    const std::string name = storedPictureName(m_Number);
    const auto path = storage.pathOf(name);
    // A file gone since the page opened leaves nothing to protect.
    if (!path || !files::exists(path.value()))
        return;
    // Tested before anything is moved: a file that cannot be opened now may still hold a good
    // picture, so it keeps its name for a later visit.
    if (files::cannotOpenRegularFile(path.value())) {
        m_storedFileKept = true;
        log::line("Vantrel :: the stored picture " + storage.urlOf(name) + " cannot be read now (" + why +
                  "); this visit leaves it as it is");
        return;
    }
    if (auto kept = files::keepAside(path.value())) {
        log::line("Vantrel :: the stored picture " + storage.urlOf(name) + " is unusable (" + why +
                  "); kept as " + files::fileUrl(kept.value()));
    } else {
        // The file still has the name that save() writes to, so the flag is what keeps the next
        // save from replacing it.
        m_storedFileKept = true;
        log::line("Vantrel :: the stored picture " + storage.urlOf(name) + " is unusable (" + why + ") and " +
                  kept.error().message + "; this visit leaves it as it is");
    }
}

bool GamePage::keepsStoredFile(const std::string& what) const {
    if (m_storedFileKept)
        log::line("Vantrel :: " + what +
                  ": the stored picture could not be read at open, so this visit "
                  "leaves it as it is");
    return m_storedFileKept;
}

void GamePage::show() {
    m_gameContainer->addChild(m_character);
    addGlitterAnimation();
}

void GamePage::showOn(std::shared_ptr<Bitmap> picture) {
    if (!m_character)
        return;
    if (!picture) {
        show();
        return;
    }
    m_storedPicture = std::move(picture);
    // A picture of this page box is laid pixel for pixel on the whole-pixel box that the save renders, so
    // a page reopened and saved again keeps its pixels instead of being resampled on every visit.
    if (m_storedPicture->height() == std::floor(m_charHeight))
        m_storedPicture->setScale(1);
    else
        Utilities::scalingHeight(*m_storedPicture, 0.75);
    const Point corner = pagepicture::boxCorner({m_character->x(), m_character->y()}, m_photoPoint);
    m_storedPicture->setX(corner.x);
    m_storedPicture->setY(corner.y);
    // The picture goes in beneath the page, whose opaque paper would cover it. An alpha of 0 is
    // also how restoredPixels() knows that the picture shows through.
    if (auto* paper = m_character->getChildByName("saveState"))
        paper->setAlpha(0);
    m_gameContainer->addChild(m_storedPicture);
    show();
}

void GamePage::addGlitterAnimation() {
    m_glitterAnimation = EmbeddedGameAssets::makeClip("GlitterAnim");
    Utilities::scalingHeight(*m_glitterAnimation, 0.9);
    Utilities::placing(*m_glitterAnimation, m_character->x(), m_character->y());
    // Decorative only: touches reach the page beneath.
    m_glitterAnimation->setMouseEnabled(false);
    m_glitterAnimation->setMouseChildren(false);
    m_gameContainer->addChild(m_glitterAnimation);

    m_container = std::make_shared<Sprite>();
    auto& rect = std::static_pointer_cast<Sprite>(m_container)->graphics();
    rect.beginFill(0xffffff);
    // The mask stays a little inside the page: for a width of 800 around x = 700 it starts at 700
    // - 376 = 324 and is 768 wide, so it ends at 1092, while the page spans 300 to 1100.
    rect.drawRect(m_character->x() - 0.47 * m_charWidth, m_character->y() - 0.47 * m_charHeight,
                  0.96 * m_charWidth, 0.96 * m_charHeight);
    rect.endFill();
    m_container->setMouseEnabled(false);
    m_container->setMouseChildren(false);
    m_gameContainer->addChild(m_container);
    m_glitterAnimation->setMask(m_container);
}

// May be called with no overlay up: each part is tested before it is touched.
void GamePage::removeGlitterAnimation() {
    if (m_glitterAnimation) {
        m_glitterAnimation->setMask(nullptr);
        m_glitterAnimation->removeFromParent();
    }
    if (m_container)
        m_container->removeFromParent();
    m_glitterAnimation.reset();
    m_container.reset();
}

// Renders the container as it stands, overlay included if it is up; save() takes the overlay off
// before its own render.
std::vector<std::uint8_t> GamePage::renderPageBox() const {
    auto png = pagepicture::renderPng(*m_gameContainer, {m_character->x(), m_character->y()}, m_photoPoint,
                                      {m_character->width(), m_character->height()});
    if (!png) {
        log::line("Vantrel :: " + png.error().message);
        return {};
    }
    return std::move(png).value();
}

const PixelBuffer* GamePage::restoredPixels() const {
    const auto* bitmap = dynamic_cast<const Bitmap*>(m_storedPicture.get());
    const auto* paper = m_character->getChildByName("saveState");
    // The old pixels count only while they are what the screen shows. After deleteStoredPicture()
    // the paper is opaque again, and this test keeps the deleted picture from coming back through
    // the next save.
    if (!bitmap || !bitmap->pixels() || bitmap->parent() != m_gameContainer.get() || !bitmap->visible() ||
        !paper || paper->alpha() != 0 || bitmap->scaleX() != 1 || bitmap->scaleY() != 1)
        return nullptr;
    const PixelBuffer& pixels = *bitmap->pixels();
    // The casts cut fractions, so a box of 800.7 by 900.6 matches a picture of 800 by 900. A
    // picture of another size has no pixel-for-pixel match with the render.
    if (pixels.width() != static_cast<int>(m_photoPoint.x) ||
        pixels.height() != static_cast<int>(m_photoPoint.y))
        return nullptr;
    return &pixels;
}

std::vector<std::uint8_t> GamePage::storedPicturePng(const std::vector<std::shared_ptr<Shape>>& strokes) {
    const Point centre{m_character->x(), m_character->y()};
    const Point pageSize{m_character->width(), m_character->height()};
    PixelBuffer picture = pagepicture::render(*m_gameContainer, centre, m_photoPoint, pageSize);
    if (const PixelBuffer* previous = restoredPixels()) {
        // Left out rather than hidden: hiding would mark the strokes changed, and the screen would draw
        // every one of them again.
        std::unordered_set<const DisplayObject*> visit;
        for (const auto& stroke : strokes)
            visit.insert(stroke.get());
        // The same view without this visit's strokes. Where it agrees with the full render the
        // visit drew nothing, and the previous picture's pixels can stand there instead of freshly
        // rendered ones.
        const PixelBuffer undrawn =
            pagepicture::render(*m_gameContainer, centre, m_photoPoint, pageSize, &visit);
        picture = pagepicture::keepUnchanged(picture, undrawn, *previous);
    }
    auto png = encodePng(picture);
    if (!png) {
        log::line("Vantrel :: " + png.error().message);
        return {};
    }
    return std::move(png).value();
}

void GamePage::save(const std::vector<std::shared_ptr<Shape>>& strokes) {
    // The kept-file test comes last because it writes to the log: before build() or after reset()
    // there is no page to report on.
    if (!m_gameContainer || !m_character || keepsStoredFile("not saved"))
        return;
    // The overlay is a child of the container being rendered, so it would end up in the stored
    // picture if it stayed.
    removeGlitterAnimation();
    const auto png = storedPicturePng(strokes);
    if (!png.empty()) {
        // The write replaces the old picture atomically: a failed save leaves the previous one whole.
        const auto& storage = Services::current().files->storage;
        if (auto written = storage.write(storedPictureName(m_Number), png); !written)
            log::line("Vantrel :: " + written.error().message);
    }
    // Reached after a failed render or write too, so the page gets its overlay back either way.
    addGlitterAnimation();
}

void GamePage::deleteStoredPicture() {
    if (keepsStoredFile("not deleted"))
        return;
    const auto& storage = Services::current().files->storage;
    const std::string stored = storedPictureName(m_Number);
    if (!storage.exists(stored))
        return;
    if (auto removed = storage.remove(stored); !removed)
        log::line("Vantrel :: " + removed.error().message);
    // Opaque paper hides a restored picture that is still on the container beneath the page. The
    // clip may be gone after reset(), hence the null test.
    if (auto* paper = m_character ? m_character->getChildByName("saveState") : nullptr)
        paper->setAlpha(1);
}

void GamePage::reset() {
    if (m_character)
        m_character->removeFromParent();
    m_character.reset();
    m_glitterAnimation.reset();
    m_container.reset();
    // The loader's callbacks hold this object by bare pointer, so a load still pending is unloaded
    // and not merely released.
    if (m_storedPictureLoader)
        m_storedPictureLoader->unloadLoader();
    m_storedPictureLoader.reset();
    m_storedPicture.reset();
    m_gameContainer.reset();
}
