#pragma once

#include "game/InfiniteScroll.h"
#include "platform/display/Clip.h"
#include "platform/display/Container.h"
#include "platform/display/Geometry.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/Shape.h"
#include "platform/events/Listener.h"
#include "platform/time/Timers.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class AssetLoader;
class CamFlash;
class ParticleMainClass;
namespace orvane {
class Bitmap;
}
namespace orvane::services {
enum class GalleryPermission;
}

// The colouring screen of one page. The page grid makes one per visit and calls init with the page
// number; leaving (home button or Back key) runs goback, which tears the screen down after a short delay.
// Make it with std::make_shared: the screen keeps itself alive from init until its teardown, and the
// completions it starts hold only a weak reference, so a late one finds the screen gone and does nothing.
class Vantrel : public std::enable_shared_from_this<Vantrel> {
public:
    // The live game screen, from its construction to the end of its teardown; null otherwise.
    static Vantrel* Instance;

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
    bool isArmed() const { return m_armed; }
    orvane::Container* gameContainer() const { return m_gameContainer.get(); }
    orvane::Clip* gameBG() const { return m_gameBG.get(); }
    orvane::Clip* character() const { return m_character.get(); }
    orvane::Clip* optionsPallete() const { return m_optionsPallete.get(); }
    orvane::Clip* glitterPallete() const { return m_glitterPallete.get(); }
    orvane::Clip* patternPallete() const { return m_patternPallete.get(); }
    orvane::Clip* shapePallete() const { return m_shapePallete.get(); }
    orvane::Clip* tickMarkBtn() const { return m_TickMarkBtn.get(); }
    orvane::Clip* cameraButton() const { return m_cameraButton.get(); }
    orvane::Clip* homeButton() const { return m_HomeButton.get(); }
    orvane::Clip* colorSelector() const { return m_colorSelector.get(); }
    orvane::Clip* glitterAnimation() const { return m_glitterAnimation.get(); }
    // The sparkle overlay's mask.
    orvane::Container* glitterMask() const { return m_container.get(); }
    orvane::DisplayObject* previousTarget() const { return m_previousTarget.get(); }
    const std::string& selectedTool() const { return m_selectedTool; }
    const std::string& selectedGlitter() const { return m_selectedGlitter; }
    const std::string& selectedPattern() const { return m_selectedPattern; }
    const std::string& selectedShape() const { return m_selectedShape; }
    const std::shared_ptr<const orvane::PixelBuffer>& glitterBitmapData() const {
        return m_glitterBitmapData;
    }
    const std::vector<std::shared_ptr<orvane::Shape>>& coloringHistory() const { return m_coloringHistory; }
    const std::vector<orvane::DisplayObject*>& colorAreas() const { return m_colorAreaArray; }
    orvane::Point photoPoint() const { return m_photoPoint; }
    // The restored page picture under the page, once it has decoded.
    orvane::DisplayObject* storedPicture() const { return m_storedPicture.get(); }
    orvane::Clip* confetti() const { return m_confetti.get(); }
    orvane::DisplayObject* permissionPopup() const { return m_permission.get(); }
    orvane::DisplayObject* cover() const { return m_Cover.get(); }
    CamFlash* flash() const { return m_flash.get(); }
    ParticleMainClass* particleSystem() const { return m_particleSystem.get(); }
    InfiniteScroll& infiniteScroll() { return m_infinteScroll; }
    // Each strip's items in their current order (shared with the palette scroller).
    const std::shared_ptr<std::vector<std::shared_ptr<orvane::DisplayObject>>>& glitterArray() const {
        return m_glitterArray;
    }
    const std::shared_ptr<std::vector<std::shared_ptr<orvane::DisplayObject>>>& patternArray() const {
        return m_patternArray;
    }
    const std::shared_ptr<std::vector<std::shared_ptr<orvane::DisplayObject>>>& shapeArray() const {
        return m_shapeArray;
    }

    // The stored page picture's name in private storage.
    static std::string storedPictureName(double number);

private:
    using ItemList = std::vector<std::shared_ptr<orvane::DisplayObject>>;

    // Set-up, in the order init runs them.
    void addGameContanier();
    void addGameBg();
    void addCharacter();
    void addGlitterAnimation();
    void removeGlitterAnimation();
    void addOptionsPallete();
    void addGlitterPallete();
    void addPatternPallete();
    void addShapePallete();
    void addTickMarkBtn();
    void addCameraButton();
    void addHomeButton();
    void addColorSelector();

    // A strip: made, sized, placed at `widthFactor`, its items copied into `items` and its item taps on.
    std::shared_ptr<orvane::Clip> addPallete(const char* symbol, double widthFactor,
                                             const std::shared_ptr<ItemList>& items,
                                             const orvane::Listener& itemTap);

    // Tools.
    void addOptionPalleteListeners();
    void removeOptionPalleteListeners();
    void managePalletes();
    void wiggleTool(const std::shared_ptr<orvane::DisplayObject>& tool);
    void woggleTool(const std::shared_ptr<orvane::DisplayObject>& tool);
    void loadImages(const std::string& itemName);
    void onTextureLoaded(std::shared_ptr<const orvane::PixelBuffer> pixels);
    // The item choice shared by the three kinds.
    void chooseItem(std::string& current, const char* defaultItem, const char* toolName,
                    const orvane::DisplayObject* tapped);
    std::shared_ptr<orvane::DisplayObject> toolButton(const std::string& name) const;

    // Strokes.
    void makeColorAreaArray();
    void makeCharacterSwipeReady();
    void destroyCharacterSwipeReady();
    void characterDown(orvane::PointerEvent& event);
    void characterMove(orvane::PointerEvent& event);
    void characterUp(orvane::PointerEvent& event);
    void initializeSwipeLines(orvane::Point inPart);

    // Page picture.
    // The stored picture once decoded, or null when the file could not be used as one.
    void onStoredPictureLoaded(std::shared_ptr<orvane::Bitmap> picture);
    void onPermission(orvane::services::GalleryPermission status);
    void forgetPermissionAnswer();
    void photograph();
    // The page box's picture of the game container, PNG-encoded; empty when encoding fails.
    std::vector<std::uint8_t> renderPageBox() const;
    // The stored picture's pixels while it shows through the page laid pixel for pixel, else null.
    const orvane::PixelBuffer* restoredPixels() const;
    // The picture a save stores: the page box, keeping the restored picture where this visit drew nothing.
    std::vector<std::uint8_t> storedPicturePng();
    // Takes the confetti clip out and turns the tick button on again.
    void endConfetti();

    // The palette scroller's completed snap: the item choice of the attached kind, without a tap.
    void onSnap(InfiniteScroll::GameCall call);

    // Leaving.
    void goHome();
    void timeOut();

    Phase m_phase = Phase::Made;
    std::shared_ptr<Vantrel> m_self; // keeps the screen alive while it is built or leaving

    std::shared_ptr<orvane::Container> m_gameContainer;
    std::shared_ptr<orvane::Clip> m_gameBG;
    std::shared_ptr<orvane::Clip> m_character;
    std::shared_ptr<orvane::Clip> m_optionsPallete;
    std::shared_ptr<orvane::Clip> m_glitterPallete;
    std::shared_ptr<orvane::Clip> m_patternPallete;
    std::shared_ptr<orvane::Clip> m_shapePallete;
    std::shared_ptr<orvane::Clip> m_cameraButton;
    std::shared_ptr<orvane::Clip> m_HomeButton;
    std::shared_ptr<orvane::Clip> m_TickMarkBtn;
    std::shared_ptr<orvane::Clip> m_colorSelector;
    std::shared_ptr<orvane::Clip> m_glitterAnimation;
    std::shared_ptr<orvane::Container> m_container; // the sparkle overlay's mask
    std::shared_ptr<orvane::DisplayObject> m_previousTarget;

    std::string m_selectedTool;
    std::string m_selectedGlitter;
    std::string m_selectedPattern;
    std::string m_selectedShape;
    std::shared_ptr<const orvane::PixelBuffer> m_glitterBitmapData;
    std::vector<std::shared_ptr<AssetLoader>> m_textureLoaders; // texture loads not yet completed

    std::shared_ptr<ItemList> m_glitterArray = std::make_shared<ItemList>();
    std::shared_ptr<ItemList> m_patternArray = std::make_shared<ItemList>();
    std::shared_ptr<ItemList> m_shapeArray = std::make_shared<ItemList>();

    double m_Number = 0;
    orvane::Point m_photoPoint;
    double m_charWidth = 0;
    double m_charHeight = 0;

    // Stroke state: the stroke in progress, its part, and the undo stack (oldest first).
    std::vector<orvane::DisplayObject*> m_colorAreaArray;
    std::shared_ptr<orvane::Shape> m_line;
    std::shared_ptr<orvane::Container> m_characterSwipeArea;
    std::vector<std::shared_ptr<orvane::Shape>> m_coloringHistory;
    bool m_armed = false;

    orvane::Timer timer;

    // Page picture, confetti, camera.
    std::shared_ptr<AssetLoader> m_storedPictureLoader;
    std::shared_ptr<orvane::DisplayObject> m_storedPicture;
    bool m_storedPictureUnusable = false; // the stored file was no picture; the next save replaces it
    std::shared_ptr<orvane::Clip> m_confetti;
    std::shared_ptr<orvane::DisplayObject> m_Cover;
    std::shared_ptr<orvane::DisplayObject> m_permission;
    std::shared_ptr<CamFlash> m_flash;
    std::uint64_t m_permissionAnswerId = 0; // 0: not listening

    InfiniteScroll m_infinteScroll;
    std::shared_ptr<ParticleMainClass> m_particleSystem;

    // Handlers with identity, so that each can be turned on and off.
    orvane::Listener m_selectToolListener;
    orvane::Listener m_glitterItemListener;
    orvane::Listener m_patternItemListener;
    orvane::Listener m_shapeItemListener;
    orvane::Listener m_homeListener;
    orvane::Listener m_characterDownListener;
    orvane::Listener m_characterMoveListener;
    orvane::Listener m_characterUpListener;
    orvane::Listener m_tickListener;
    orvane::Listener m_cameraListener;
    orvane::Listener m_closeListener;
};
