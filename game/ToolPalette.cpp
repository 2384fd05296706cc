/*
 * Builds the options palette and the texture strips beside it, and turns the choice of a tool or
 * item into what the page's strokes paint with. A choice runs from selectTool or chooseItem into
 * loadImages, which disarms the strokes; the load's completion in onTextureLoaded or leaveOut arms
 * them again. addOptionsPallete has to run first, because the strips are placed from the options
 * palette and the marker from the glitter strip. The item lists are shared with the palette
 * scroller, so they are changed in place and not replaced. Teardown is removeStrips, then reset,
 * after which a late texture finds no palette and is dropped.
 */
#include "game/ToolPalette.h"

#include "app/AssetLoader.h"
#include "app/Global.h"
#include "app/SoundManager.h"
#include "app/Utilities.h"
#include "game/EmbeddedGameAssets.h"
#include "platform/display/Bitmap.h"

#include <algorithm>
#include <array>
#include <tuple>

using namespace orvane;

namespace {

// Drawing tools rest at 0.8 and grow to 0.95 when chosen; cleanAll and undo are not rescaled here.
constexpr double kToolScale = 0.8;
constexpr double kChosenToolScale = 0.95;
constexpr double kToolTweenSeconds = 0.25;

// The four drawing tools, whose highlights and scale show which one is chosen.
constexpr std::array<const char*, 4> kDrawingTools{"glitter", "pattern_glitter", "shape_glitter", "eraser"};
// cleanAll and undo are one-shot actions: they share the tap listener but have no highlight, scale
// or chosen state.
constexpr std::array<const char*, 6> kToolButtons{"glitter", "pattern_glitter", "shape_glitter",
                                                  "eraser",  "cleanAll",        "undo"};

// A child that is not a Container gives null, just as an empty lookup does, so callers need a
// single test.
std::shared_ptr<Container> childContainer(const Container& parent, std::string_view name) {
    return std::dynamic_pointer_cast<Container>(parent.getChildPtrByName(name));
}

} // namespace

// The listeners are kept in m_taps because removing one later takes the same Listener that was
// added.
ToolPalette::ToolPalette(Tweener& tweens, PageStrokes& strokes, Taps taps,
                         InfiniteScroll::GameCallback snapped)
    : m_tweens(tweens), m_strokes(strokes), m_taps(std::move(taps)),
      m_infinteScroll(tweens, std::move(snapped)) {}

// --- Set-up ---------------------------------------------------------------------------------------------

void ToolPalette::addOptionsPallete(std::shared_ptr<Container> gameContainer, std::weak_ptr<void> screen) {
    m_gameContainer = std::move(gameContainer);
    // Held weakly, so the palette does not keep the screen that contains it alive; callbacks lock
    // it before they touch `this`.
    m_screen = std::move(screen);
    // The whole palette stays on the stage, a small margin from its right edge.
    m_optionsPallete = EmbeddedGameAssets::makeClip("OptionsPallete");
    Utilities::scalingHeight(*m_optionsPallete, 0.96);
    // On a stage 1000 wide and 600 high, a palette 100 wide gets x = 1000 - 50 - 9 = 941. If it is
    // centred on its x, that leaves 9 on the right.
    Utilities::placing(*m_optionsPallete,
                       Global::_width - m_optionsPallete->width() / 2 - 0.015 * Global::_height,
                       Global::stageCenterY);
    m_gameContainer->addChild(m_optionsPallete);
    m_glitterPallete = addPallete("GlitterPallette", 0.86, m_glitterArray, m_taps.glitter);
    addOptionPalleteListeners();

    // The icons start on the same items that chooseStartingItems makes current, so what a button
    // shows agrees with what its tool will load.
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

// Reads the position and width of m_optionsPallete, which must therefore be scaled and placed
// already.
std::shared_ptr<Clip> ToolPalette::addPallete(const char* symbol, double widthFactor,
                                              const std::shared_ptr<ItemList>& items,
                                              const Listener& itemTap) {
    auto strip = EmbeddedGameAssets::makeClip(symbol);
    Utilities::scalingHeight(*strip, 9.3);
    // With the options palette at x 941 and 100 wide, a strip 80 wide and a factor of 0.86 gives
    // 941 - 100 - 68.8 = 772.2.
    Utilities::placing(*strip,
                       m_optionsPallete->x() - m_optionsPallete->width() - strip->width() * widthFactor, 0);
    m_gameContainer->addChild(strip);
    if (auto scroller = childContainer(*strip, "colorScroller")) {
        // Fills the existing vector, since the scroller is handed the same shared pointer. The
        // order is that of the scroller's children, which leaveOut relies on when it closes a gap.
        items->assign(scroller->children().begin(), scroller->children().end());
        // One listener on the scroller serves all its items; the handler works out from the event
        // which item was hit.
        scroller->addListener(EventType::Tap, itemTap);
    }
    return strip;
}

// Lands almost where the glitter strip is (factor 0.88 against 0.86), so the strips overlap until
// managePalletes shows just one of them.
void ToolPalette::addPatternPallete() {
    m_patternPallete = addPallete("PatternPallette", 0.88, m_patternArray, m_taps.pattern);
}

void ToolPalette::addShapePallete() {
    m_shapePallete = addPallete("ShapePallette", 0.88, m_shapeArray, m_taps.shape);
}

void ToolPalette::addColorSelector() {
    m_colorSelector = EmbeddedGameAssets::makeClip("colorSelector");
    Utilities::scalingHeight(*m_colorSelector, 0.075);
    // The marker is level with the default item. Without that item y stays 0. The value is a stage
    // coordinate used inside m_gameContainer, which agrees as long as that container is neither
    // moved nor scaled.
    double y = 0;
    if (auto scroller = childContainer(*m_glitterPallete, "colorScroller"))
        if (auto* item = scroller->getChildByName("glitter_5"))
            y = item->localToGlobal({0, 0}).y;
    Utilities::placing(*m_colorSelector, m_glitterPallete->x() + m_glitterPallete->width() / 2, y);
    m_gameContainer->addChild(m_colorSelector);
    m_gameContainer->addChild(m_optionsPallete);
}

void ToolPalette::chooseStartingItems() {
    // With no glitter chosen yet, the null tap makes chooseItem take the default and load it. The
    // other two kinds only get their names here; their textures load when their tool is chosen.
    selectGlitter(nullptr);
    m_selectedShape = "shape_glitter_5";
    m_selectedPattern = "pattern_glitter_5";
}

// --- Tools ----------------------------------------------------------------------------------------------

std::shared_ptr<DisplayObject> ToolPalette::toolButton(const std::string& name) const {
    // Null before set-up and after reset, which lets the listener helpers run without a palette.
    return m_optionsPallete ? m_optionsPallete->getChildPtrByName(name) : nullptr;
}

void ToolPalette::addOptionPalleteListeners() {
    for (const char* name : kToolButtons)
        if (auto button = toolButton(name))
            button->addListener(EventType::Tap, m_taps.tool);
}

void ToolPalette::removeOptionPalleteListeners() {
    for (const char* name : kToolButtons)
        if (auto button = toolButton(name))
            button->removeListener(EventType::Tap, m_taps.tool);
}

// An unknown name changes nothing. cleanAll and undo are buttons too and would be accepted as the
// chosen tool, so the caller must handle them before this.
void ToolPalette::selectTool(const std::string& name) {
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
    // The hit may be an item of the strip being left; if it stayed, a choice without a tap could
    // give its name to another kind.
    m_infinteScroll.m_selectorHitColor.reset();
    // Has to follow the change of m_selectedTool, which decides the strip to show and scroll.
    managePalletes();
    // The eraser needs no texture, so it can work at once; the other tools are armed when their
    // load completes.
    if (m_selectedTool == "eraser")
        m_strokes.arm();
    if (auto b = std::dynamic_pointer_cast<Container>(chosen)) {
        for (const char* highlight : {"highlight_1", "highlight_2"})
            if (auto* h = b->getChildByName(highlight))
                h->setVisible(true);
    }
    // The tool chosen before gets its tap back, and the new one then loses its own, so that
    // tapping the chosen tool does not choose it again.
    addOptionPalleteListeners();
    chosen->removeListener(EventType::Tap, m_taps.tool);

    // m_previousTarget changes only when this tween completes, so the check further down does not
    // see the tool just chosen. On the first choice it is null and nothing shrinks.
    wiggleTool(chosen);
    // Each kind remembers its own item, so coming back to a tool loads the texture last chosen for
    // it.
    if (m_selectedTool == "glitter")
        loadImages(m_selectedGlitter);
    else if (m_selectedTool == "pattern_glitter")
        loadImages(m_selectedPattern);
    else if (m_selectedTool == "shape_glitter")
        loadImages(m_selectedShape);

    if (m_previousTarget)
        woggleTool(m_previousTarget);
}

void ToolPalette::managePalletes() {
    const std::array<std::pair<const char*, Clip*>, 3> strips{{{"glitter", m_glitterPallete.get()},
                                                               {"pattern_glitter", m_patternPallete.get()},
                                                               {"shape_glitter", m_shapePallete.get()}}};
    // Runs before the eraser's early return, so the old strip stops scrolling for that tool as
    // well.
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
    // At most one row matches. A strip or marker that has not been made yet is passed over, and
    // the strip then simply does not scroll.
    for (const auto& [tool, strip, items, kind] : kinds)
        if (m_selectedTool == tool && *strip && m_colorSelector)
            m_infinteScroll.addInfinteScroll(*strip, m_colorSelector, *items, kind);
}

void ToolPalette::wiggleTool(const std::shared_ptr<DisplayObject>& tool) {
    TweenOptions options;
    // The palette is a member of the screen, so a successful lock also proves that `this` still
    // exists.
    options.onComplete = [this, screen = m_screen, tool] {
        if (auto alive = screen.lock())
            m_previousTarget = tool;
    };
    m_tweens.to(tool, kToolTweenSeconds,
                {{TweenProperty::ScaleX, kChosenToolScale}, {TweenProperty::ScaleY, kChosenToolScale}},
                std::move(options));
}

void ToolPalette::woggleTool(const std::shared_ptr<DisplayObject>& tool) {
    m_tweens.to(tool, kToolTweenSeconds,
                {{TweenProperty::ScaleX, kToolScale}, {TweenProperty::ScaleY, kToolScale}});
}

// --- Items and their textures ---------------------------------------------------------------------------

void ToolPalette::chooseItem(std::string& current, const char* defaultItem, const char* toolName,
                             const DisplayObject* tapped) {
    std::string name;
    if (tapped) {
        name = tapped->name();
    } else if (current.empty()) {
        // An empty current means this kind has had no choice yet, and the default then wins over
        // whatever lies under the marker.
        name = defaultItem;
    } else if (m_infinteScroll.m_selectorHitColor) {
        name = m_infinteScroll.m_selectorHitColor->name();
    } else {
        // Neither a tap nor a hit: the current item and its texture stay as they are.
        return;
    }
    // `current` refers to the kind's own member. The name serves three ends: the remembered
    // choice, the frame label of innerColor and the file name of the texture.
    current = name;
    if (auto tool = childContainer(*m_optionsPallete, toolName))
        if (auto inner = std::dynamic_pointer_cast<Clip>(tool->getChildPtrByName("innerColor")))
            inner->gotoAndStop(std::string_view(name));
    loadImages(name);
}

void ToolPalette::selectGlitter(const DisplayObject* tapped) {
    chooseItem(m_selectedGlitter, "glitter_5", "glitter", tapped);
}

void ToolPalette::selectPattern(const DisplayObject* tapped) {
    chooseItem(m_selectedPattern, "pattern_glitter_5", "pattern_glitter", tapped);
}

void ToolPalette::selectShape(const DisplayObject* tapped) {
    chooseItem(m_selectedShape, "shape_glitter_5", "shape_glitter", tapped);
}

void ToolPalette::loadImages(const std::string& itemName) {
    // No stroke should begin with the previous item's texture while the new one is on its way.
    m_strokes.disarm();
    // A loader must live until its completion; finished ones are let go here, outside their callbacks.
    std::erase_if(m_textureLoaders, [](const auto& loader) { return loader->content() != nullptr; });
    // The reference is used at once and not kept, because a later emplace_back may move the
    // vector's elements.
    auto& loader = m_textureLoaders.emplace_back(std::make_shared<AssetLoader>());
    loader->load(
        "Images/" + itemName + ".png",
        [this, screen = m_screen](const AssetLoader::Notice& notice) {
            // The locked pointer is held to the end of the callback, so the screen cannot be
            // destroyed while the texture is handed over.
            auto alive = screen.lock();
            if (!alive)
                return;
            if (auto bitmap = notice.bitmap())
                onTextureLoaded(bitmap->pixels());
        },
        [this, screen = m_screen, itemName](const AssetLoader::FailureNotice&) {
            if (auto alive = screen.lock())
                leaveOut(itemName);
        });
}

void ToolPalette::leaveOut(const std::string& itemName) {
    if (!m_optionsPallete)
        return;
    for (const auto* items : {&m_glitterArray, &m_patternArray, &m_shapeArray}) {
        ItemList& list = **items;
        const auto found = std::find_if(list.begin(), list.end(),
                                        [&](const auto& item) { return item->name() == itemName; });
        if (found == list.end())
            continue;
        // The items below move up into its place, so the strip shows no gap.
        if (const auto next = std::next(found); next != list.end()) {
            // With items at y 100, 150 and 200, losing the first gives a step of 50 and moves the
            // others to 100 and 150. Losing the last moves nothing.
            const double step = (*next)->y() - (*found)->y();
            for (auto below = next; below != list.end(); ++below)
                (*below)->setY((*below)->y() - step);
        }
        // A hit left on the removed item would let the next choice without a tap pick it and load
        // the failing texture again.
        if (m_infinteScroll.m_selectorHitColor == *found)
            m_infinteScroll.m_selectorHitColor.reset();
        (*found)->removeFromParent();
        // Comes last because erasing invalidates `found`, which the lines above still use.
        list.erase(found);
    }
    // The strokes go on with the texture they had, if there is one.
    if (m_glitterBitmapData)
        m_strokes.arm();
}

void ToolPalette::onTextureLoaded(std::shared_ptr<const PixelBuffer> pixels) {
    // A texture that arrives after the teardown has no palette to serve.
    if (!m_optionsPallete)
        return;
    m_glitterBitmapData = std::move(pixels);
    // Armed only after the assignment, since brush hands this pointer to the strokes.
    m_strokes.arm();
}

PageStrokes::Brush ToolPalette::brush() const {
    PageStrokes::Brush brush;
    // The eraser brush still carries the last texture, so the flag is what tells the two apart.
    // The texture is null until a first load succeeds.
    brush.eraser = m_selectedTool == "eraser";
    brush.texture = m_glitterBitmapData;
    return brush;
}

// --- Teardown -------------------------------------------------------------------------------------------

void ToolPalette::removeStrips() {
    // Only takes the strips off the display and stops their taps; the pointers stay set until
    // reset releases them.
    const std::array<std::pair<Clip*, const Listener*>, 3> strips{
        {{m_shapePallete.get(), &m_taps.shape},
         {m_glitterPallete.get(), &m_taps.glitter},
         {m_patternPallete.get(), &m_taps.pattern}}};
    for (auto [strip, listener] : strips) {
        if (!strip)
            continue;
        if (auto scroller = childContainer(*strip, "colorScroller"))
            scroller->removeListener(EventType::Tap, *listener);
        strip->removeFromParent();
    }
}

void ToolPalette::reset() {
    // Tweens and listeners go first, because toolButton finds the buttons through
    // m_optionsPallete, which is released further down.
    for (const char* tool : kDrawingTools)
        if (auto button = toolButton(tool))
            m_tweens.cancel(*button);
    removeOptionPalleteListeners();
    if (m_optionsPallete)
        m_optionsPallete->removeFromParent();

    m_infinteScroll.m_previousPallete.clear();
    m_infinteScroll.m_selectorHitColor.reset();
    // The scroller lets go before the lists it shares are emptied.
    m_infinteScroll.infiniteScrollRemoveAllStuff();

    m_glitterArray->clear();
    m_patternArray->clear();
    m_shapeArray->clear();

    m_optionsPallete.reset();
    m_glitterPallete.reset();
    m_patternPallete.reset();
    m_shapePallete.reset();
    m_colorSelector.reset();
    m_previousTarget.reset();
    m_glitterBitmapData.reset();
    m_textureLoaders.clear();
    m_gameContainer.reset();
}
