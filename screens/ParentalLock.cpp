/*
 * Puts up a keypad gate that asks for a two-digit sum and judges it at the second digit. show()
 * sets the cover and panel on the stage and gives the panel's clips one shared tap listener, which
 * passes the tapped clip's name to onKey(). The state is static, and closing runs through
 * removeAllStuff(), which also gives the scene name back to the screen beneath. A right answer
 * opens its target after that closing.
 */
#include "screens/ParentalLock.h"

#include "app/EmbeddedAssets.h"
#include "app/Global.h"
#include "app/SoundManager.h"
#include "app/Utilities.h"
#include "platform/display/Clip.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/runtime/Services.h"
#include "platform/services/urlopener/UrlOpener.h"
#include "screens/SettingScreen.h"

#include <array>
#include <string_view>
#include <utility>

std::shared_ptr<orvane::Clip> ParentalLock::m_parentalLock;
std::shared_ptr<orvane::DisplayObject> ParentalLock::m_Cover;
double ParentalLock::m_number1 = 0;
double ParentalLock::m_number2 = 0;
std::string ParentalLock::m_answer;
bool ParentalLock::m_ansBool = false;
std::string ParentalLock::m_scene;
std::optional<std::string> ParentalLock::m_link;
orvane::Listener ParentalLock::s_keyListener;

namespace {

// Names of the panel's digit clips and the characters they type.
constexpr std::array<std::pair<std::string_view, char>, 10> kDigitKeys = {{{"one", '1'},
                                                                           {"two", '2'},
                                                                           {"three", '3'},
                                                                           {"four", '4'},
                                                                           {"five", '5'},
                                                                           {"six", '6'},
                                                                           {"seven", '7'},
                                                                           {"eight", '8'},
                                                                           {"nine", '9'},
                                                                           {"zero", '0'}}};

// Cast to int first, since std::to_string on the double 7 would give "7.000000".
std::string numberText(double number) {
    return std::to_string(static_cast<int>(number));
}

} // namespace

// Lets go of the references but, unlike removeAllStuff(), neither takes the clips off the stage
// nor changes the scene name.
void ParentalLock::resetState() {
    m_parentalLock.reset();
    m_Cover.reset();
    m_number1 = 0;
    m_number2 = 0;
    m_answer.clear();
    m_ansBool = false;
    m_scene.clear();
    m_link.reset();
    s_keyListener = {};
}

void ParentalLock::show(const std::string& scene, std::optional<std::string> link) {
    // Opening again replaces a gate that is still up rather than stacking a second one.
    removeAllStuff();
    // Set after the call above, which for a gate still up writes the name of the screen beneath.
    // While this name stands, the grid's takesTaps() answers false.
    Global::_currentScene = "ParentalLock";
    m_scene = scene;
    m_link = std::move(link);

    // The cover takes the taps that miss the panel, so nothing beneath answers.
    m_Cover = EmbeddedAssets::make("cover");
    if (m_Cover) {
        Utilities::scalingHeight(*m_Cover, 1.01);
        Utilities::placing(*m_Cover, Global::stageCenterX, Global::stageCenterY);
        Global::_stage->addChild(m_Cover);
    }

    m_parentalLock = std::dynamic_pointer_cast<orvane::Clip>(EmbeddedAssets::make("parentalLock"));
    if (!m_parentalLock)
        return;
    Utilities::scalingHeight(*m_parentalLock, 0.7);
    Utilities::placing(*m_parentalLock, Global::stageCenterX, Global::stageCenterY);
    Global::_stage->addChild(m_parentalLock);

    s_keyListener = orvane::Listener([](orvane::Event& e) {
        if (e.currentTarget())
            onKey(e.currentTarget()->name());
    });
    for (const auto& child : m_parentalLock->children())
        if (dynamic_cast<orvane::Clip*>(child.get()))
            child->addListener(orvane::EventType::Tap, s_keyListener);

    askQuestion();
}

// The two numbers differ and run from 5 to 9, so the sum lies between 5 + 6 = 11 and 8 + 9 = 17.
// It therefore has two digits, which onKey() counts on when it judges at the second one.
void ParentalLock::askQuestion() {
    m_number1 = Utilities::randomRange(5, 9);
    do {
        m_number2 = Utilities::randomRange(5, 9);
    } while (m_number2 == m_number1);
    setText("quesTxt", numberText(m_number1) + " + " + numberText(m_number2) + " = ");
    setText("answer", "__");
}

void ParentalLock::setText(const char* field, const std::string& text) {
    if (!m_parentalLock)
        return;
    if (auto* textField = dynamic_cast<orvane::TextField*>(m_parentalLock->getChildByName(field)))
        textField->setText(text);
}

// For 7 + 8, the key "one" stores "1" and shows "1_"; the key "five" then makes "15", which
// matches.
void ParentalLock::onKey(const std::string& key) {
    SoundManager::getInstance().playSound("Sounds/color tube select.mp3");
    if (key == "close") {
        removeAllStuff();
        return;
    }
    char digit = 0;
    for (const auto& [name, value] : kDigitKeys)
        if (key == name)
            digit = value;
    // The zero here is the null character, not the digit '0', so the "zero" key gets past this
    // test.
    if (digit == 0)
        return;

    if (!m_ansBool) {
        m_ansBool = true;
        m_answer = std::string(1, digit);
        setText("answer", m_answer + "_");
        return;
    }
    m_answer.push_back(digit);
    setText("answer", m_answer);
    // std::stoi cannot throw here, as the answer holds exactly two digit characters; "05" reads as
    // 5 and is wrong.
    const bool right = std::stoi(m_answer) == static_cast<int>(m_number1 + m_number2);
    // The gate closes first; its target opens after it, over what lay beneath.
    const std::string mode = m_scene;
    const std::optional<std::string> link = m_link;
    // Empties m_scene, so the tests below need the copy in mode.
    removeAllStuff();
    if (!right)
        return;
    if (mode == "Setting") {
        SettingScreen::show();
    } else if (mode == "DynamicMoreApps" && link) {
        if (auto* opener = orvane::Services::current().urlOpener)
            opener->open(*link, "_blank");
    }
}

// Can run with no gate up: the null checks skip the display part, and an empty m_scene leaves the
// scene name alone.
void ParentalLock::removeAllStuff() {
    if (m_parentalLock) {
        for (const auto& child : m_parentalLock->children())
            child->removeListener(orvane::EventType::Tap, s_keyListener);
        m_parentalLock->removeFromParent();
    }
    m_parentalLock.reset();
    if (m_Cover)
        m_Cover->removeFromParent();
    m_Cover.reset();
    m_number1 = 0;
    m_number2 = 0;
    m_answer.clear();
    m_ansBool = false;
    // The mode tells which screen lies beneath. m_scene is emptied after this, so a second call
    // does not overwrite a name that another screen has set since.
    if (m_scene == "Setting")
        Global::_currentScene = "SelectionScreen";
    else if (m_scene == "DynamicMoreApps")
        Global::_currentScene = "HomeScreen";
    m_scene.clear();
}
