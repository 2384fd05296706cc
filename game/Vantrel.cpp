#include "game/Vantrel.h"

#include "app/AppHooks.h"
#include "app/AssetLoader.h"
#include "app/EmbeddedAssets.h"
#include "app/Global.h"
#include "app/Localized.h"
#include "app/Main.h"
#include "app/SoundManager.h"
#include "app/SupportedPlatforms.h"
#include "app/Toast.h"
#include "app/Utilities.h"
#include "game/CamFlash.h"
#include "game/EmbeddedGameAssets.h"
#include "game/PagePicture.h"
#include "game/ParticleMainClass.h"
#include "platform/core/Log.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/files/Files.h"
#include "platform/render/Png.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Services.h"
#include "platform/services/gallery/Gallery.h"
#include "platform/services/review/ReviewPrompt.h"

#include <array>
#include <chrono>
#include <cmath>

using namespace orvane;

Vantrel* Vantrel::Instance = nullptr;

namespace {

constexpr double kStrokeThickness = 35;
constexpr double kTextureScale = 0.5;
constexpr double kToolScale = 0.8;
constexpr double kChosenToolScale = 0.95;
constexpr double kToolTweenSeconds = 0.25;
constexpr std::int64_t kExitDelayMs = 500;

// The four drawing tools, whose highlights and scale show which one is chosen.
constexpr std::array<const char*, 4> kDrawingTools{"glitter", "pattern_glitter", "shape_glitter", "eraser"};
constexpr std::array<const char*, 6> kToolButtons{"glitter", "pattern_glitter", "shape_glitter",
                                                  "eraser",  "cleanAll",        "undo"};

Runtime& runtime() {
    return *Services::current().runtime;
}

std::shared_ptr<Clip> makeClip(std::string_view name) {
    return std::dynamic_pointer_cast<Clip>(EmbeddedGameAssets::make(name));
}

std::shared_ptr<Container> childContainer(const Container& parent, std::string_view name) {
    return std::dynamic_pointer_cast<Container>(parent.getChildPtrByName(name));
}

// The page number as plain decimal digits.
std::string numberText(double number) {
    return std::to_string(static_cast<long long>(std::llround(number)));
}

// The direct child of the listening object that holds the event's target (or is it); nullptr when the
// listening object itself was hit.
const DisplayObject* tappedItem(const Event& event) {
    const DisplayObject* object = event.target();
    if (object == event.currentTarget())
        return nullptr;
    while (object && object->parent() != event.currentTarget())
        object = object->parent();
    return object;
}

} // namespace

Vantrel::Vantrel() : m_infinteScroll(runtime().tweener(), [this](InfiniteScroll::GameCall call) { onSnap(call); }) {
    Instance = this;
}

void Vantrel::onSnap(InfiniteScroll::GameCall call) {
    switch (call) {
    case InfiniteScroll::GameCall::SelectGlitter:
        selectGlitter();
        break;
    case InfiniteScroll::GameCall::SelectPattern:
        selectPattern();
        break;
    case InfiniteScroll::GameCall::SelectShape:
        selectShape();
        break;
    }
}

Vantrel::~Vantrel() {
    if (Instance == this)
        Instance = nullptr;
}

std::string Vantrel::storedPictureName(double number) {
    return "com.Fernhollow.download/Vantrel_" + numberText(number) + ".png";
}

// --- Set-up ---------------------------------------------------------------------------------------------

void Vantrel::init(double number) {
    if (m_phase != Phase::Made)
        return;
    m_self = shared_from_this();
    m_phase = Phase::Built;

    m_selectToolListener = Listener([this](Event& e) { selectTool(e.currentTarget()); });
    // Item taps are heard on the strip's colorScroller; the item is the direct child that was hit.
    m_glitterItemListener = Listener([this](Event& e) {
        if (const auto* item = tappedItem(e))
            selectGlitter(item);
    });
    m_patternItemListener = Listener([this](Event& e) {
        if (const auto* item = tappedItem(e))
            selectPattern(item);
    });
    m_shapeItemListener = Listener([this](Event& e) {
        if (const auto* item = tappedItem(e))
            selectShape(item);
    });
    m_homeListener = Listener([this](Event&) { goHome(); });
    m_characterDownListener = Listener::of<PointerEvent>([this](PointerEvent& e) { characterDown(e); });
    m_characterMoveListener = Listener::of<PointerEvent>([this](PointerEvent& e) { characterMove(e); });
    m_characterUpListener = Listener::of<PointerEvent>([this](PointerEvent& e) { characterUp(e); });
    m_tickListener = Listener([this](Event&) { playConfity(); });
    m_cameraListener = Listener([this](Event&) { takePhoto(); });
    m_closeListener = Listener([this](Event&) { removePopup(); });

    Global::_currentScene = "GameScreen";
    // The palette scroller listens for swipes; the mode stays on for the rest of the run.
    runtime().gestures().setEnabled(true);
    m_Number = number;
    m_coloringHistory.clear();

    addGameContanier();
    addGameBg();
    addCharacter();
    addOptionsPallete();
    addPatternPallete();
    addShapePallete();
    addTickMarkBtn();
    if (Global::platform != SupportedPlatforms::AMAZON)
        addCameraButton();
    addHomeButton();
    addColorSelector();

    selectGlitter();
    m_selectedShape = "shape_glitter_5";
    m_selectedPattern = "pattern_glitter_5";
    selectTool();
}

void Vantrel::addGameContanier() {
    m_gameContainer = std::make_shared<Container>();
    Global::_stage->addChild(m_gameContainer);
}

void Vantrel::addGameBg() {
    m_gameBG = makeClip("bg");
    Utilities::scalingHeight(*m_gameBG, 1.1);
    Utilities::placing(*m_gameBG, Global::stageCenterX, Global::stageCenterY);
    m_gameContainer->addChild(m_gameBG);
}

void Vantrel::addCharacter() {
    m_character = makeClip("Vantrel_" + numberText(m_Number));
    Utilities::scalingHeight(*m_character, 0.75);
    const double width = m_character->width();
    const double height = m_character->height();
    Utilities::placing(*m_character, Global::_width / 2.0 - width / 8,
                       Global::_height - (height / 2) * 1.406);
    m_photoPoint = {width, height};
    m_charWidth = width;
    m_charHeight = height;
    makeColorAreaArray();
    const std::string stored = storedPictureName(m_Number);
    if (Services::current().files->storage.exists(stored)) {
        // The page goes on top once the picture under it has decoded.
        m_storedPictureLoader = std::make_shared<AssetLoader>();
        m_storedPictureLoader->load(
            stored,
            [weak = weak_from_this()](const AssetLoader::Notice& notice) {
                if (auto self = weak.lock())
                    self->onStoredPictureLoaded(notice.bitmap());
            },
            [weak = weak_from_this()](const AssetLoader::FailureNotice&) {
                if (auto self = weak.lock())
                    self->onStoredPictureLoaded(nullptr);
            });
        return;
    }
    m_gameContainer->addChild(m_character);
    addGlitterAnimation();
}

void Vantrel::onStoredPictureLoaded(std::shared_ptr<Bitmap> picture) {
    if (m_phase != Phase::Built || !m_character)
        return;
    if (!picture) {
        // A file that is no picture is as good as none: the page opens on its opaque paper, and the next
        // save puts a real picture in its place.
        m_storedPictureUnusable = true;
        m_gameContainer->addChild(m_character);
        addGlitterAnimation();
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
    if (auto* paper = m_character->getChildByName("saveState"))
        paper->setAlpha(0);
    m_gameContainer->addChild(m_storedPicture);
    m_gameContainer->addChild(m_character);
    addGlitterAnimation();
}

void Vantrel::addGlitterAnimation() {
    m_glitterAnimation = makeClip("GlitterAnim");
    Utilities::scalingHeight(*m_glitterAnimation, 0.9);
    Utilities::placing(*m_glitterAnimation, m_character->x(), m_character->y());
    // Decorative only: touches reach the page beneath.
    m_glitterAnimation->setMouseEnabled(false);
    m_glitterAnimation->setMouseChildren(false);
    m_gameContainer->addChild(m_glitterAnimation);

    m_container = std::make_shared<Sprite>();
    auto& rect = std::static_pointer_cast<Sprite>(m_container)->graphics();
    rect.beginFill(0xffffff);
    rect.drawRect(m_character->x() - 0.47 * m_charWidth, m_character->y() - 0.47 * m_charHeight,
                  0.96 * m_charWidth, 0.96 * m_charHeight);
    rect.endFill();
    m_container->setMouseEnabled(false);
    m_container->setMouseChildren(false);
    m_gameContainer->addChild(m_container);
    m_glitterAnimation->setMask(m_container);
}

void Vantrel::removeGlitterAnimation() {
    if (m_glitterAnimation) {
        m_glitterAnimation->setMask(nullptr);
        m_glitterAnimation->removeFromParent();
    }
    if (m_container)
        m_container->removeFromParent();
    m_glitterAnimation.reset();
    m_container.reset();
}

void Vantrel::addOptionsPallete() {
    // The whole palette stays on the stage, a small margin from its right edge.
    m_optionsPallete = makeClip("OptionsPallete");
    Utilities::scalingHeight(*m_optionsPallete, 0.96);
    Utilities::placing(*m_optionsPallete, Global::_width - m_optionsPallete->width() / 2 - 0.015 * Global::_height,
                       Global::stageCenterY);
    m_gameContainer->addChild(m_optionsPallete);
    addGlitterPallete();
    addOptionPalleteListeners();

    const std::array<std::pair<const char*, const char*>, 3> icons{{{"glitter", "glitter_5"},
                                                                    {"pattern_glitter", "pattern_glitter_5"},
                                                                    {"shape_glitter", "shape_glitter_5"}}};
    for (const auto& [tool, item] : icons) {
        if (auto button = childContainer(*m_optionsPallete, tool))
            if (auto inner = std::dynamic_pointer_cast<Clip>(button->getChildPtrByName("innerColor")))
                inner->gotoAndStop(std::string_view(item));
    }
    for (const char* tool : kDrawingTools) {
        if (auto button = toolButton(tool))
            button->setScale(kToolScale);
    }
}

std::shared_ptr<Clip> Vantrel::addPallete(const char* symbol, double widthFactor,
                                          const std::shared_ptr<ItemList>& items, const Listener& itemTap) {
    auto strip = makeClip(symbol);
    Utilities::scalingHeight(*strip, 9.3);
    Utilities::placing(*strip,
                       m_optionsPallete->x() - m_optionsPallete->width() - strip->width() * widthFactor, 0);
    m_gameContainer->addChild(strip);
    if (auto scroller = childContainer(*strip, "colorScroller")) {
        items->assign(scroller->children().begin(), scroller->children().end());
        scroller->addListener(EventType::Tap, itemTap);
    }
    return strip;
}

void Vantrel::addGlitterPallete() {
    m_glitterPallete = addPallete("GlitterPallette", 0.86, m_glitterArray, m_glitterItemListener);
}

void Vantrel::addPatternPallete() {
    m_patternPallete = addPallete("PatternPallette", 0.88, m_patternArray, m_patternItemListener);
}

void Vantrel::addShapePallete() {
    m_shapePallete = addPallete("ShapePallette", 0.88, m_shapeArray, m_shapeItemListener);
}

void Vantrel::addTickMarkBtn() {
    m_TickMarkBtn = makeClip("TickMarkBtn");
    Utilities::scalingHeight(*m_TickMarkBtn, 0.1);
    const double width = m_TickMarkBtn->width();
    Utilities::placing(*m_TickMarkBtn, m_glitterPallete->x() - width * 0.95, width * 0.51);
    m_TickMarkBtn->addListener(EventType::Tap, m_tickListener);
    m_gameContainer->addChild(m_TickMarkBtn);
}

void Vantrel::addCameraButton() {
    m_cameraButton = makeClip("cameraButton");
    Utilities::scalingHeight(*m_cameraButton, 0.1);
    Utilities::placing(*m_cameraButton, m_TickMarkBtn->x() - m_TickMarkBtn->width() * 1.2,
                       m_cameraButton->width() * 0.51);
    m_cameraButton->addListener(EventType::Tap, m_cameraListener);
    m_gameContainer->addChild(m_cameraButton);
}

void Vantrel::addHomeButton() {
    m_HomeButton = makeClip("HomeBtn");
    Utilities::scalingHeight(*m_HomeButton, 0.1);
    const double width = m_HomeButton->width();
    Utilities::placing(*m_HomeButton, width * 0.9, width * 0.51);
    m_HomeButton->addListener(EventType::Tap, m_homeListener);
    m_gameContainer->addChild(m_HomeButton);
}

void Vantrel::addColorSelector() {
    m_colorSelector = makeClip("colorSelector");
    Utilities::scalingHeight(*m_colorSelector, 0.075);
    double y = 0;
    if (auto scroller = childContainer(*m_glitterPallete, "colorScroller"))
        if (auto* item = scroller->getChildByName("glitter_5"))
            y = item->localToGlobal({0, 0}).y;
    Utilities::placing(*m_colorSelector, m_glitterPallete->x() + m_glitterPallete->width() / 2, y);
    m_gameContainer->addChild(m_colorSelector);
    m_gameContainer->addChild(m_optionsPallete);
}

// --- Tools and items ------------------------------------------------------------------------------------

std::shared_ptr<DisplayObject> Vantrel::toolButton(const std::string& name) const {
    return m_optionsPallete ? m_optionsPallete->getChildPtrByName(name) : nullptr;
}

void Vantrel::addOptionPalleteListeners() {
    for (const char* name : kToolButtons)
        if (auto button = toolButton(name))
            button->addListener(EventType::Tap, m_selectToolListener);
}

void Vantrel::removeOptionPalleteListeners() {
    for (const char* name : kToolButtons)
        if (auto button = toolButton(name))
            button->removeListener(EventType::Tap, m_selectToolListener);
}

void Vantrel::selectTool(const DisplayObject* button) {
    if (m_phase != Phase::Built)
        return;
    const std::string name = button ? button->name() : std::string("glitter");
    if (name == "cleanAll" || name == "undo") {
        SoundManager::getInstance().playSound("Sounds/delete button.mp3");
        if (name == "cleanAll")
            resetAll();
        else
            undo();
        return;
    }
    auto chosen = toolButton(name);
    if (!chosen)
        return;

    for (const char* tool : kDrawingTools) {
        if (auto b = childContainer(*m_optionsPallete, tool)) {
            for (const char* highlight : {"highlight_1", "highlight_2"})
                if (auto* h = b->getChildByName(highlight))
                    h->setVisible(false);
        }
    }
    m_selectedTool = name;
    SoundManager::getInstance().playSound("Sounds/color tube select.mp3");
    m_infinteScroll.m_selectorHitColor.reset();
    managePalletes();
    if (m_selectedTool == "eraser")
        makeCharacterSwipeReady();
    if (auto b = std::dynamic_pointer_cast<Container>(chosen)) {
        for (const char* highlight : {"highlight_1", "highlight_2"})
            if (auto* h = b->getChildByName(highlight))
                h->setVisible(true);
    }
    addOptionPalleteListeners();
    chosen->removeListener(EventType::Tap, m_selectToolListener);

    wiggleTool(chosen);
    if (m_selectedTool == "glitter")
        loadImages(m_selectedGlitter);
    else if (m_selectedTool == "pattern_glitter")
        loadImages(m_selectedPattern);
    else if (m_selectedTool == "shape_glitter")
        loadImages(m_selectedShape);

    if (m_previousTarget)
        woggleTool(m_previousTarget);
}

void Vantrel::managePalletes() {
    const std::array<std::pair<const char*, Clip*>, 3> strips{{{"glitter", m_glitterPallete.get()},
                                                               {"pattern_glitter", m_patternPallete.get()},
                                                               {"shape_glitter", m_shapePallete.get()}}};
    m_infinteScroll.infiniteScrollRemoveAllStuff();
    if (m_selectedTool == "eraser")
        return; // the last texture strip stays shown, without scrolling
    for (const auto& [tool, strip] : strips)
        if (strip)
            strip->setVisible(m_selectedTool == tool);
    const std::array<
        std::tuple<const char*, const std::shared_ptr<Clip>*, const std::shared_ptr<ItemList>*, const char*>,
        3>
        kinds{{{"glitter", &m_glitterPallete, &m_glitterArray, "glitter"},
               {"pattern_glitter", &m_patternPallete, &m_patternArray, "pattern"},
               {"shape_glitter", &m_shapePallete, &m_shapeArray, "shape"}}};
    for (const auto& [tool, strip, items, kind] : kinds)
        if (m_selectedTool == tool && *strip && m_colorSelector)
            m_infinteScroll.addInfinteScroll(*strip, m_colorSelector, *items, kind);
}

void Vantrel::wiggleTool(const std::shared_ptr<DisplayObject>& tool) {
    TweenOptions options;
    options.onComplete = [weak = weak_from_this(), tool] {
        if (auto self = weak.lock())
            self->m_previousTarget = tool;
    };
    runtime().tweener().to(
        tool, kToolTweenSeconds,
        {{TweenProperty::ScaleX, kChosenToolScale}, {TweenProperty::ScaleY, kChosenToolScale}},
        std::move(options));
}

void Vantrel::woggleTool(const std::shared_ptr<DisplayObject>& tool) {
    runtime().tweener().to(tool, kToolTweenSeconds,
                           {{TweenProperty::ScaleX, kToolScale}, {TweenProperty::ScaleY, kToolScale}});
}

void Vantrel::chooseItem(std::string& current, const char* defaultItem, const char* toolName,
                         const DisplayObject* tapped) {
    if (m_phase != Phase::Built)
        return;
    std::string name;
    if (tapped) {
        name = tapped->name();
    } else if (current.empty()) {
        name = defaultItem;
    } else if (m_infinteScroll.m_selectorHitColor) {
        name = m_infinteScroll.m_selectorHitColor->name();
    } else {
        return;
    }
    current = name;
    if (auto tool = childContainer(*m_optionsPallete, toolName))
        if (auto inner = std::dynamic_pointer_cast<Clip>(tool->getChildPtrByName("innerColor")))
            inner->gotoAndStop(std::string_view(name));
    loadImages(name);
}

void Vantrel::selectGlitter(const DisplayObject* tapped) {
    chooseItem(m_selectedGlitter, "glitter_5", "glitter", tapped);
}

void Vantrel::selectPattern(const DisplayObject* tapped) {
    chooseItem(m_selectedPattern, "pattern_glitter_5", "pattern_glitter", tapped);
}

void Vantrel::selectShape(const DisplayObject* tapped) {
    chooseItem(m_selectedShape, "shape_glitter_5", "shape_glitter", tapped);
}

void Vantrel::loadImages(const std::string& itemName) {
    destroyCharacterSwipeReady();
    // A loader must live until its completion; finished ones are let go here, outside their callbacks.
    std::erase_if(m_textureLoaders, [](const auto& loader) { return loader->content() != nullptr; });
    auto& loader = m_textureLoaders.emplace_back(std::make_shared<AssetLoader>());
    loader->load("Images/" + itemName + ".png", [weak = weak_from_this()](const AssetLoader::Notice& notice) {
        auto self = weak.lock();
        if (!self)
            return;
        if (auto bitmap = notice.bitmap())
            self->onTextureLoaded(bitmap->pixels());
    });
}

void Vantrel::onTextureLoaded(std::shared_ptr<const PixelBuffer> pixels) {
    if (m_phase != Phase::Built && m_phase != Phase::Leaving)
        return;
    m_glitterBitmapData = std::move(pixels);
    makeCharacterSwipeReady();
}

// --- Strokes --------------------------------------------------------------------------------------------

void Vantrel::makeColorAreaArray() {
    m_colorAreaArray.clear();
    for (const auto& child : m_character->children()) {
        auto part = std::dynamic_pointer_cast<Clip>(child);
        if (!part || part->name().find("part") == std::string::npos)
            continue;
        if (auto* area = part->getChildByName("area"))
            m_colorAreaArray.push_back(area);
    }
    // Transparent areas still take touches.
    for (auto* area : m_colorAreaArray)
        area->setAlpha(0);
}

void Vantrel::makeCharacterSwipeReady() {
    if (!m_character)
        return;
    m_character->addListener(EventType::PointerDown, m_characterDownListener);
    m_armed = true;
}

void Vantrel::destroyCharacterSwipeReady() {
    if (m_character)
        m_character->removeListener(EventType::PointerDown, m_characterDownListener);
    m_armed = false;
}

void Vantrel::characterDown(PointerEvent& event) {
    DisplayObject* touched = event.target();
    if (!touched || touched->name() != "area")
        return;
    if (m_particleSystem)
        m_particleSystem->removeAllStuff();
    m_particleSystem =
        std::make_shared<ParticleMainClass>(Utilities::randomRange(0, 1) == 0 ? "fire" : "water");
    if (!touched->parent())
        return;
    m_characterSwipeArea = std::dynamic_pointer_cast<Container>(touched->parent()->shared_from_this());
    if (!m_characterSwipeArea)
        return;
    initializeSwipeLines(m_characterSwipeArea->globalToLocal({event.stageX(), event.stageY()}));
    destroyCharacterSwipeReady();
    m_character->addListener(EventType::PointerMove, m_characterMoveListener);
    Global::_stage->addListener(EventType::PointerUp, m_characterUpListener);
}

void Vantrel::initializeSwipeLines(Point inPart) {
    m_line = std::make_shared<Shape>();
    auto& g = m_line->graphics();
    if (m_selectedTool == "eraser") {
        g.lineStyle(kStrokeThickness, 0xffffff, 1, LineCap::Round, LineJoin::Round);
    } else {
        g.lineBitmapStyle(kStrokeThickness, m_glitterBitmapData,
                          Matrix::scaling(kTextureScale, kTextureScale), true, false, LineCap::Round,
                          LineJoin::Round);
    }
    g.moveTo(inPart.x, inPart.y);
    m_characterSwipeArea->addChild(m_line);
    m_coloringHistory.push_back(m_line);
}

void Vantrel::characterMove(PointerEvent& event) {
    if (!m_line || !m_characterSwipeArea)
        return;
    const Point p = m_characterSwipeArea->globalToLocal({event.stageX(), event.stageY()});
    m_line->graphics().lineTo(p.x, p.y);
}

void Vantrel::characterUp(PointerEvent&) {
    if (m_particleSystem)
        m_particleSystem->removeAllStuff();
    m_particleSystem.reset();
    m_line.reset();
    m_characterSwipeArea.reset();
    makeCharacterSwipeReady();
    if (m_character)
        m_character->removeListener(EventType::PointerMove, m_characterMoveListener);
    Global::_stage->removeListener(EventType::PointerUp, m_characterUpListener);
}

void Vantrel::undo() {
    if (m_coloringHistory.empty())
        return;
    auto stroke = std::move(m_coloringHistory.back());
    m_coloringHistory.pop_back();
    stroke->removeFromParent();
}

void Vantrel::resetAll() {
    for (auto& stroke : m_coloringHistory)
        stroke->removeFromParent();
    m_coloringHistory.clear();
    const auto& storage = Services::current().files->storage;
    const std::string stored = storedPictureName(m_Number);
    if (storage.exists(stored)) {
        if (auto removed = storage.remove(stored); !removed)
            log::line("Vantrel :: " + removed.error().message);
        if (auto* paper = m_character ? m_character->getChildByName("saveState") : nullptr)
            paper->setAlpha(1);
    }
}

// --- Page picture, tick and camera ---------------------------------------------------------------------

std::vector<std::uint8_t> Vantrel::renderPageBox() const {
    auto png = pagepicture::renderPng(*m_gameContainer, {m_character->x(), m_character->y()}, m_photoPoint,
                                      {m_character->width(), m_character->height()});
    if (!png) {
        log::line("Vantrel :: " + png.error().message);
        return {};
    }
    return std::move(png).value();
}

const PixelBuffer* Vantrel::restoredPixels() const {
    const auto* bitmap = dynamic_cast<const Bitmap*>(m_storedPicture.get());
    const auto* paper = m_character->getChildByName("saveState");
    if (!bitmap || !bitmap->pixels() || bitmap->parent() != m_gameContainer.get() || !bitmap->visible() ||
        !paper || paper->alpha() != 0 || bitmap->scaleX() != 1 || bitmap->scaleY() != 1)
        return nullptr;
    const PixelBuffer& pixels = *bitmap->pixels();
    if (pixels.width() != static_cast<int>(m_photoPoint.x) ||
        pixels.height() != static_cast<int>(m_photoPoint.y))
        return nullptr;
    return &pixels;
}

std::vector<std::uint8_t> Vantrel::storedPicturePng() {
    const Point centre{m_character->x(), m_character->y()};
    const Point pageSize{m_character->width(), m_character->height()};
    PixelBuffer picture = pagepicture::render(*m_gameContainer, centre, m_photoPoint, pageSize);
    if (const PixelBuffer* previous = restoredPixels()) {
        for (auto& stroke : m_coloringHistory)
            stroke->setVisible(false);
        const PixelBuffer undrawn = pagepicture::render(*m_gameContainer, centre, m_photoPoint, pageSize);
        for (auto& stroke : m_coloringHistory)
            stroke->setVisible(true);
        picture = pagepicture::keepUnchanged(picture, undrawn, *previous);
    }
    auto png = encodePng(picture);
    if (!png) {
        log::line("Vantrel :: " + png.error().message);
        return {};
    }
    return std::move(png).value();
}

void Vantrel::saveState() {
    if (m_coloringHistory.empty() || !m_gameContainer || !m_character)
        return;
    removeGlitterAnimation();
    const auto png = storedPicturePng();
    if (!png.empty()) {
        const auto& storage = Services::current().files->storage;
        const std::string stored = storedPictureName(m_Number);
        // What stood there could not be used; it may be a folder or a device, which a rename cannot
        // replace, so it is moved aside first.
        if (m_storedPictureUnusable)
            storage.removeInBackground(stored);
        m_storedPictureUnusable = false;
        // The write replaces the old picture atomically: a failed save leaves the previous one whole.
        if (auto written = storage.write(stored, png); !written)
            log::line("Vantrel :: " + written.error().message);
    }
    addGlitterAnimation();
}

void Vantrel::playConfity() {
    if (m_phase != Phase::Built)
        return;
    SoundManager::getInstance().playSound("Sounds/back button.mp3");
    SoundManager::getInstance().playSound("Sounds/confetti chime.mp3");
    saveState();
    m_TickMarkBtn->removeListener(EventType::Tap, m_tickListener);

    m_confetti = std::dynamic_pointer_cast<Clip>(EmbeddedAssets::make("transition_1"));
    if (!m_confetti) {
        m_TickMarkBtn->addListener(EventType::Tap, m_tickListener);
        return;
    }
    Utilities::scalingHeight(*m_confetti, 1.0);
    Utilities::placing(*m_confetti, Global::stageCenterX, Global::stageCenterY);
    m_confetti->gotoAndPlay(1);
    m_gameContainer->addChild(m_confetti);
    m_confetti->addFrameScript(m_confetti->totalFrames(),
                               [weak = weak_from_this(), clip = std::weak_ptr<Clip>(m_confetti)] {
                                   auto self = weak.lock();
                                   // Only the first showing of the last frame of the current confetti counts.
                                   if (self && self->m_confetti && self->m_confetti == clip.lock())
                                       self->endConfetti();
                               });
}

void Vantrel::endConfetti() {
    if (!m_confetti)
        return;
    auto confetti = std::move(m_confetti);
    confetti->stop();
    confetti->removeFromParent();
    if (m_phase == Phase::Built && m_TickMarkBtn)
        m_TickMarkBtn->addListener(EventType::Tap, m_tickListener);
}

void Vantrel::takePhoto() {
    if (m_phase != Phase::Built)
        return;
    SoundManager::getInstance().playSound("Sounds/back button.mp3");
    auto* gallery = Services::current().gallery;
    if (!gallery)
        return;
    const auto status = gallery->permissionStatus();
    if (status != services::GalleryPermission::NotDetermined) {
        onPermission(status);
        return;
    }
    if (m_permissionAnswerId == 0)
        m_permissionAnswerId =
            gallery->permissionAnswered.add([weak = weak_from_this()](services::GalleryPermission answer) {
                if (auto self = weak.lock())
                    self->onPermission(answer);
            });
    gallery->requestPermission();
}

void Vantrel::forgetPermissionAnswer() {
    if (m_permissionAnswerId == 0)
        return;
    if (auto* gallery = Services::current().gallery)
        gallery->permissionAnswered.remove(m_permissionAnswerId);
    m_permissionAnswerId = 0;
}

void Vantrel::onPermission(services::GalleryPermission status) {
    forgetPermissionAnswer();
    if (m_phase != Phase::Built)
        return;
    if (status == services::GalleryPermission::Granted) {
        photograph();
    } else if (status == services::GalleryPermission::Denied) {
        removePopup();
        m_Cover = EmbeddedAssets::make("cover");
        m_permission = EmbeddedGameAssets::make("permission");
        if (!m_Cover || !m_permission) {
            m_Cover.reset();
            m_permission.reset();
            return;
        }
        Utilities::scalingHeight(*m_Cover, 1.01);
        Utilities::placing(*m_Cover, Global::stageCenterX, Global::stageCenterY);
        Utilities::scalingHeight(*m_permission, 0.4);
        Utilities::placing(*m_permission, Global::stageCenterX, Global::stageCenterY);
        m_gameContainer->addChild(m_Cover);
        m_gameContainer->addChild(m_permission);
        if (auto popup = std::dynamic_pointer_cast<Container>(m_permission))
            if (auto* close = popup->getChildByName("close"))
                close->addListener(EventType::Tap, m_closeListener);
    }
}

void Vantrel::removePopup() {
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

void Vantrel::addFlash() {
    if (m_flash)
        m_flash->destroy();
    m_flash = std::make_shared<CamFlash>(Global::_width, Global::_height);
    Global::_stage->addChild(m_flash);
}

void Vantrel::photograph() {
    SoundManager::getInstance().playSound("Sounds/camera sound.mp3");
    if (m_cameraButton)
        m_cameraButton->removeFromParent();
    addFlash();

    auto logo = EmbeddedAssets::make("TavroLogo");
    if (logo) {
        Utilities::scalingHeight(*logo, 0.1);
        Utilities::placing(*logo, m_character->x() + m_photoPoint.x / 2 - logo->width() / 2,
                           m_character->y() + m_photoPoint.y / 2 - logo->height() / 2);
        m_gameContainer->addChild(logo);
    }
    const auto png = renderPageBox();

    if (!png.empty()) {
        const auto& storage = Services::current().files->storage;
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count();
        // One file per photo, even for two in the same millisecond.
        while (storage.exists("Orvane Coloring Book/" + std::to_string(ms) + ".png"))
            ++ms;
        if (auto written = storage.write("Orvane Coloring Book/" + std::to_string(ms) + ".png", png);
            !written)
            log::line("Vantrel :: " + written.error().message);
    }

    const double homeX = m_HomeButton ? m_HomeButton->x() : 0;
    const double cameraX = m_cameraButton ? m_cameraButton->x() : Global::_width;
    std::make_shared<Toast>()->showToast(Localized::getInstance().setTextData("saved_to_gallery"), homeX,
                                         cameraX, 3000);
    if (auto* review = Services::current().review; review && review->isSupported())
        review->requestReview();
    if (!png.empty()) {
        if (auto added = Services::current().gallery->addPicture(png); !added)
            log::line("Vantrel :: " + added.error().message);
    }

    if (logo)
        logo->removeFromParent();
    if (m_cameraButton)
        m_gameContainer->addChild(m_cameraButton);
}

// --- Leaving --------------------------------------------------------------------------------------------

void Vantrel::goHome() {
    SoundManager::getInstance().playSound("Sounds/back button.mp3");
    goback();
}

void Vantrel::goback() {
    if (m_phase != Phase::Built)
        return;
    m_phase = Phase::Leaving;
    Main::getInstance().AddLoadingScreen();
    timer = runtime().timers().start(kExitDelayMs, [this] { timeOut(); });
}

void Vantrel::timeOut() {
    timer.detach();
    removeAllStiff();
}

void Vantrel::removeAllStiff() {
    if (m_phase == Phase::Gone || m_phase == Phase::Made)
        return;
    // The screen may hold the last reference to itself; it stays alive until this teardown returns.
    const auto keepAlive = std::move(m_self);
    m_phase = Phase::Gone;

    AppHooks::call(AppHooks::get().showInterstitialAD);
    Global::_currentScene = "SelectionScreen";
    if (m_particleSystem)
        m_particleSystem->removeAllStuff();
    m_particleSystem.reset();

    const std::array<std::pair<std::shared_ptr<Clip>*, Listener*>, 3> strips{
        {{&m_shapePallete, &m_shapeItemListener},
         {&m_glitterPallete, &m_glitterItemListener},
         {&m_patternPallete, &m_patternItemListener}}};
    for (auto [strip, listener] : strips) {
        if (!*strip)
            continue;
        if (auto scroller = childContainer(**strip, "colorScroller"))
            scroller->removeListener(EventType::Tap, *listener);
        (*strip)->removeFromParent();
    }
    if (m_cameraButton)
        m_cameraButton->removeFromParent();
    if (m_flash)
        m_flash->destroy();
    m_flash.reset();
    // Neither the confetti nor the permission pop-up belongs in the stored picture.
    endConfetti();
    removePopup();
    forgetPermissionAnswer();
    saveState();

    for (const char* tool : kDrawingTools)
        if (auto button = toolButton(tool))
            runtime().tweener().cancel(*button);
    removeOptionPalleteListeners();
    if (m_optionsPallete)
        m_optionsPallete->removeFromParent();

    m_infinteScroll.m_previousPallete.clear();
    m_infinteScroll.m_selectorHitColor.reset();
    m_infinteScroll.infiniteScrollRemoveAllStuff();

    if (m_character) {
        destroyCharacterSwipeReady();
        m_character->removeListener(EventType::PointerMove, m_characterMoveListener);
        m_character->removeFromParent();
    }
    // A finger still down ends its stroke with the screen.
    Global::_stage->removeListener(EventType::PointerUp, m_characterUpListener);

    m_glitterArray->clear();
    m_patternArray->clear();
    m_shapeArray->clear();

    if (m_HomeButton)
        m_HomeButton->removeListener(EventType::Tap, m_homeListener);
    Utilities::clean(*m_gameContainer);
    m_gameContainer->removeFromParent();

    m_gameContainer.reset();
    m_gameBG.reset();
    m_character.reset();
    m_optionsPallete.reset();
    m_glitterPallete.reset();
    m_patternPallete.reset();
    m_shapePallete.reset();
    m_cameraButton.reset();
    m_HomeButton.reset();
    m_TickMarkBtn.reset();
    m_colorSelector.reset();
    m_glitterAnimation.reset();
    m_container.reset();
    m_previousTarget.reset();
    m_glitterBitmapData.reset();
    m_textureLoaders.clear();
    m_colorAreaArray.clear();
    m_line.reset();
    m_characterSwipeArea.reset();
    m_coloringHistory.clear();
    if (m_storedPictureLoader)
        m_storedPictureLoader->unloadLoader();
    m_storedPictureLoader.reset();
    m_storedPicture.reset();
    m_armed = false;
    Instance = nullptr;
    // The page grid comes back; its display takes the loading overlay away.
    AppHooks::call(AppHooks::get().showPageGrid);
}
