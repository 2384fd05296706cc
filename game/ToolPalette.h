#pragma once

#include "game/InfiniteScroll.h"
#include "game/PageStrokes.h"
#include "platform/display/Clip.h"
#include "platform/display/Container.h"
#include "platform/display/PixelBuffer.h"
#include "platform/events/Listener.h"
#include "platform/time/Tweener.h"

#include <memory>
#include <string>
#include <vector>

class AssetLoader;

// The options palette with its six tool buttons, the three texture strips with the marker and the palette
// scroller, the chosen tool and item of each kind, and the texture that the item choice loads for the
// strokes. Choosing a tool or an item arms or disarms the page's strokes.
class ToolPalette {
public:
    using ItemList = std::vector<std::shared_ptr<orvane::DisplayObject>>;

    // The tap handlers that the palette registers. They belong to the screen, which ignores input once
    // it is leaving.
    struct Taps {
        orvane::Listener tool;    // on the six tool buttons
        orvane::Listener glitter; // on each strip's colorScroller
        orvane::Listener pattern;
        orvane::Listener shape;
    };

    // Tool buttons scale and the strips scroll through `tweens`; `snapped` is the palette scroller's
    // completed snap.
    ToolPalette(orvane::Tweener& tweens, PageStrokes& strokes, Taps taps,
                InfiniteScroll::GameCallback snapped);
    ToolPalette(const ToolPalette&) = delete;
    ToolPalette& operator=(const ToolPalette&) = delete;

    // Set-up, in the order the screen runs it: the options palette with the glitter strip, then the other
    // strips. Completions of the tweens and loads that the palette starts do nothing once `screen` is gone.
    void addOptionsPallete(std::shared_ptr<orvane::Container> gameContainer, std::weak_ptr<void> screen);
    void addPatternPallete();
    void addShapePallete();
    // The marker; then the options palette goes to the top.
    void addColorSelector();
    // "glitter_5" becomes the current glitter item (its texture loads), and the other kinds get theirs.
    void chooseStartingItems();

    // Chooses the drawing tool `name` ("glitter", "pattern_glitter", "shape_glitter" or "eraser").
    void selectTool(const std::string& name);
    // Item choice of each kind: the tapped item, or without a tap the kind's default item (first time)
    // or the palette scroller's hit.
    void selectGlitter(const orvane::DisplayObject* tapped);
    void selectPattern(const orvane::DisplayObject* tapped);
    void selectShape(const orvane::DisplayObject* tapped);

    // What a new stroke paints with.
    PageStrokes::Brush brush() const;

    // Teardown, in two steps: the strips first (they are not in the stored picture), the rest after.
    void removeStrips();
    void reset();

    orvane::Clip* optionsPallete() const { return m_optionsPallete.get(); }
    orvane::Clip* glitterPallete() const { return m_glitterPallete.get(); }
    orvane::Clip* patternPallete() const { return m_patternPallete.get(); }
    orvane::Clip* shapePallete() const { return m_shapePallete.get(); }
    orvane::Clip* colorSelector() const { return m_colorSelector.get(); }
    orvane::DisplayObject* previousTarget() const { return m_previousTarget.get(); }
    const std::string& selectedTool() const { return m_selectedTool; }
    const std::string& selectedGlitter() const { return m_selectedGlitter; }
    const std::string& selectedPattern() const { return m_selectedPattern; }
    const std::string& selectedShape() const { return m_selectedShape; }
    const std::shared_ptr<const orvane::PixelBuffer>& glitterBitmapData() const {
        return m_glitterBitmapData;
    }
    InfiniteScroll& infiniteScroll() { return m_infinteScroll; }
    const std::shared_ptr<ItemList>& glitterArray() const { return m_glitterArray; }
    const std::shared_ptr<ItemList>& patternArray() const { return m_patternArray; }
    const std::shared_ptr<ItemList>& shapeArray() const { return m_shapeArray; }

private:
    // A strip: made, sized, placed at `widthFactor`, its items copied into `items` and its item taps on.
    std::shared_ptr<orvane::Clip> addPallete(const char* symbol, double widthFactor,
                                             const std::shared_ptr<ItemList>& items,
                                             const orvane::Listener& itemTap);
    void addOptionPalleteListeners();
    void removeOptionPalleteListeners();
    void managePalletes();
    void wiggleTool(const std::shared_ptr<orvane::DisplayObject>& tool);
    void woggleTool(const std::shared_ptr<orvane::DisplayObject>& tool);
    void loadImages(const std::string& itemName);
    void onTextureLoaded(std::shared_ptr<const orvane::PixelBuffer> pixels);
    // An item whose texture is missing or broken leaves its strip for the rest of the visit.
    void leaveOut(const std::string& itemName);
    // The item choice shared by the three kinds.
    void chooseItem(std::string& current, const char* defaultItem, const char* toolName,
                    const orvane::DisplayObject* tapped);
    std::shared_ptr<orvane::DisplayObject> toolButton(const std::string& name) const;

    orvane::Tweener& m_tweens;
    PageStrokes& m_strokes;
    Taps m_taps;
    std::weak_ptr<void> m_screen;
    std::shared_ptr<orvane::Container> m_gameContainer;

    std::shared_ptr<orvane::Clip> m_optionsPallete;
    std::shared_ptr<orvane::Clip> m_glitterPallete;
    std::shared_ptr<orvane::Clip> m_patternPallete;
    std::shared_ptr<orvane::Clip> m_shapePallete;
    std::shared_ptr<orvane::Clip> m_colorSelector;
    std::shared_ptr<orvane::DisplayObject> m_previousTarget;

    std::string m_selectedTool;
    std::string m_selectedGlitter;
    std::string m_selectedPattern;
    std::string m_selectedShape;
    std::shared_ptr<const orvane::PixelBuffer> m_glitterBitmapData;
    std::vector<std::shared_ptr<AssetLoader>> m_textureLoaders; // texture loads not yet completed

    // Each strip's items in their current order (shared with the palette scroller).
    std::shared_ptr<ItemList> m_glitterArray = std::make_shared<ItemList>();
    std::shared_ptr<ItemList> m_patternArray = std::make_shared<ItemList>();
    std::shared_ptr<ItemList> m_shapeArray = std::make_shared<ItemList>();

    InfiniteScroll m_infinteScroll;
};
