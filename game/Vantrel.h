#pragma once

#include "game/GalleryPhoto.h"
#include "game/GamePage.h"
#include "game/InfiniteScroll.h"
#include "game/PageStrokes.h"
#include "game/ToolPalette.h"
#include "platform/display/Clip.h"
#include "platform/display/Container.h"
#include "platform/display/Geometry.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/Shape.h"
#include "platform/events/Listener.h"
#include "platform/time/Timers.h"

#include <memory>
#include <string>
#include <vector>

class CamFlash;
class ParticleMainClass;
namespace orvane::services {
enum class GalleryPermission;
}

// The colouring screen of one page. The page grid makes one per visit and calls init with the page
// number; leaving (home button or Back key) runs goback, which tears the screen down after a short delay.
// Make it with std::make_shared: the screen keeps itself alive from init until its teardown, and the
// completions it starts hold only a weak reference, so a late one finds the screen gone and does nothing.
// The screen keeps its phase, the exit delay and its own few objects; a visit's other state lives in four
// parts, each torn down by its own reset: the strokes (PageStrokes), the page with its sparkle overlay and
// stored picture (GamePage), the tools and strips (ToolPalette) and the camera (GalleryPhoto). Input reaches
// the parts through the screen's public operations, which ignore it once the screen is leaving.
class Vantrel : public std::enable_shared_from_this<Vantrel> {
public:
    // The live game screen, from its construction to the end of its teardown; null otherwise.
    static Vantrel* Instance;

    // Forgets the live screen (the app's shutdown, once endWithApp has taken it down).
    static void resetState() { Instance = nullptr; }

    // Publishes the new screen as Instance; builds nothing.
    Vantrel();
    ~Vantrel();
    Vantrel(const Vantrel&) = delete;
    Vantrel& operator=(const Vantrel&) = delete;

    // Builds the screen for page `number` (1 to 50) on top of the stage.
    void init(double number);
    // Starts leaving: the loading overlay, then removeAllStiff after 500 ms. Only the first call counts.
    void goback();
    // The teardown; run by the exit delay.
    void removeAllStiff();
    // The app is ending while the screen is built or leaving: the page is stored as leaving stores it and
    // the screen is taken down, without an advert or the page grid.
    void endWithApp();

    // Item choice of each kind: the tapped item, or without a tap the kind's default item (first time)
    // or the palette scroller's hit. Loads the item's texture; never changes the tool.
    void selectGlitter(const orvane::DisplayObject* tapped = nullptr);
    void selectPattern(const orvane::DisplayObject* tapped = nullptr);
    void selectShape(const orvane::DisplayObject* tapped = nullptr);

    // Tool choice: the tap handler of the six tool buttons; without a button it chooses the glitter tool.
    void selectTool(const orvane::DisplayObject* button = nullptr);

    // Removes the last stroke of this visit, if any.
    void undo();
    // Removes every stroke of this visit and deletes the page's stored picture (hiding a restored one).
    void resetAll();

    // Stores the page picture in private storage, when the undo stack is not empty.
    void saveState();
    // Tap handler of the tick button: sounds, save, confetti; the button rests until the confetti ends.
    void playConfity();
    // Tap handler of the camera button: the gallery picture once the gallery permission is granted.
    void takePhoto();
    // Lays a new camera flash over the stage.
    void addFlash();
    // Tap handler of the permission pop-up's close button.
    void removePopup();

    // --- Read-only views for tests and tools ---
    enum class Phase { Made, Built, Leaving, Gone };
    Phase phase() const { return m_phase; }
    double pageNumber() const { return m_Number; }
    bool isArmed() const { return m_strokes.armed(); }
    orvane::Container* gameContainer() const { return m_gameContainer.get(); }
    orvane::Clip* gameBG() const { return m_gameBG.get(); }
    orvane::Clip* character() const { return m_page.character(); }
    orvane::Clip* optionsPallete() const { return m_tools.optionsPallete(); }
    orvane::Clip* glitterPallete() const { return m_tools.glitterPallete(); }
    orvane::Clip* patternPallete() const { return m_tools.patternPallete(); }
    orvane::Clip* shapePallete() const { return m_tools.shapePallete(); }
    orvane::Clip* tickMarkBtn() const { return m_TickMarkBtn.get(); }
    orvane::Clip* cameraButton() const { return m_photo.cameraButton(); }
    orvane::Clip* homeButton() const { return m_HomeButton.get(); }
    orvane::Clip* colorSelector() const { return m_tools.colorSelector(); }
    orvane::Clip* glitterAnimation() const { return m_page.glitterAnimation(); }
    // The sparkle overlay's mask.
    orvane::Container* glitterMask() const { return m_page.glitterMask(); }
    orvane::DisplayObject* previousTarget() const { return m_tools.previousTarget(); }
    const std::string& selectedTool() const { return m_tools.selectedTool(); }
    const std::string& selectedGlitter() const { return m_tools.selectedGlitter(); }
    const std::string& selectedPattern() const { return m_tools.selectedPattern(); }
    const std::string& selectedShape() const { return m_tools.selectedShape(); }
    const std::shared_ptr<const orvane::PixelBuffer>& glitterBitmapData() const {
        return m_tools.glitterBitmapData();
    }
    const std::vector<std::shared_ptr<orvane::Shape>>& coloringHistory() const { return m_strokes.history(); }
    const std::vector<orvane::DisplayObject*>& colorAreas() const { return m_strokes.colorAreas(); }
    orvane::Point photoPoint() const { return m_page.photoPoint(); }
    // The restored page picture under the page, once it has decoded.
    orvane::DisplayObject* storedPicture() const { return m_page.storedPicture(); }
    orvane::Clip* confetti() const { return m_confetti.get(); }
    orvane::DisplayObject* permissionPopup() const { return m_photo.permissionPopup(); }
    orvane::DisplayObject* cover() const { return m_photo.cover(); }
    CamFlash* flash() const { return m_photo.flash(); }
    ParticleMainClass* particleSystem() const { return m_strokes.particleSystem(); }
    InfiniteScroll& infiniteScroll() { return m_tools.infiniteScroll(); }
    // Each strip's items in their current order (shared with the palette scroller).
    const std::shared_ptr<ToolPalette::ItemList>& glitterArray() const { return m_tools.glitterArray(); }
    const std::shared_ptr<ToolPalette::ItemList>& patternArray() const { return m_tools.patternArray(); }
    const std::shared_ptr<ToolPalette::ItemList>& shapeArray() const { return m_tools.shapeArray(); }

    // The stored page picture's name in private storage.
    static std::string storedPictureName(double number);

private:
    // Set-up, in the order init runs them (the palette's own steps in between).
    void addGameContanier();
    void addGameBg();
    void addCharacter();
    void addTickMarkBtn();
    void addHomeButton();

    // The tap handlers of the tool buttons and the strips' items.
    ToolPalette::Taps paletteTaps();
    // The palette scroller's completed snap: the item choice of the attached kind, without a tap.
    void onSnap(InfiniteScroll::GameCall call);
    void onPermission(orvane::services::GalleryPermission status);
    // Takes the confetti clip out and turns the tick button on again.
    void endConfetti();

    // Leaving.
    void goHome();
    void timeOut();
    // What every way of leaving does: stores the page picture and removes every object of the screen.
    void takeDown();

    // The screen's own state: its phase, the exit delay, and the container with the background and the
    // tick and home buttons; the rest of a visit lives in the parts below.
    Phase m_phase = Phase::Made;
    std::shared_ptr<Vantrel> m_self; // keeps the screen alive while it is built or leaving
    orvane::Timer timer;             // the pending exit delay
    double m_Number = 0;

    std::shared_ptr<orvane::Container> m_gameContainer;
    std::shared_ptr<orvane::Clip> m_gameBG;
    std::shared_ptr<orvane::Clip> m_HomeButton;
    std::shared_ptr<orvane::Clip> m_TickMarkBtn;
    std::shared_ptr<orvane::Clip> m_confetti;
    orvane::Listener m_homeListener;
    orvane::Listener m_tickListener;

    PageStrokes m_strokes;
    GamePage m_page;
    ToolPalette m_tools;
    GalleryPhoto m_photo;
};
