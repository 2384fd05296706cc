#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {
class DisplayObject;
}

namespace monkey {

// What a holder of display objects is, for the checks that count them on the stage.
enum class HolderKind {
    Screen,         // a screen's own objects
    LoadingOverlay, // at most one on the stage
    PromotionClip,  // at most one on the stage
};

// One pointer through which a screen keeps a display object on the stage.
struct Holder {
    std::string name;
    HolderKind kind = HolderKind::Screen;
    std::function<orvane::DisplayObject*()> current;
};

// A screen: the scene name it writes into the scene register and the objects it holds.
struct Screen {
    std::string scene;
    std::vector<Holder> holders;
};

// Every screen of the app. A new screen joins the checks by adding its row here: its scene name and the
// pointers it keeps its objects in; a promotion clip's holder is of kind PromotionClip.
std::vector<Screen> appScreens();

// The app-wide rules that hold after every frame, whatever the input:
// - the scene register names a screen of the table (once the splash screen has shown);
// - at most one loading overlay and at most one promotion clip on the stage;
// - the page grid is not left while it is not built;
// - an object that a holder has let go of (the holder is empty or holds another) is off the stage.
class Invariants {
public:
    explicit Invariants(std::vector<Screen> screens);

    // Checks the app as it is now; the first broken rule is kept and later calls change nothing.
    void check();
    const std::optional<std::string>& violation() const { return m_violation; }
    // Every scene the register has named so far, in first-seen order.
    const std::vector<std::string>& scenesSeen() const { return m_scenesSeen; }

private:
    struct Seen {
        const Holder* holder;
        std::weak_ptr<orvane::DisplayObject> object;
    };

    void fail(std::string why);
    void checkScene();
    void checkGrid();
    void checkHolders();

    std::vector<Screen> m_screens;
    std::vector<Seen> m_seen; // every object each holder has held, while it lives
    std::vector<std::string> m_scenesSeen;
    std::string m_previousScene;
    bool m_previousGridBuilt = false;
    std::optional<std::string> m_violation;
};

} // namespace monkey
