#include "screens/SettingScreen.h"

#include "app/EmbeddedAssets.h"
#include "app/Global.h"
#include "app/SoundManager.h"
#include "app/SupportedPlatforms.h"
#include "app/Utilities.h"
#include "game/EmbeddedGameAssets.h"
#include "platform/core/Version.h"
#include "platform/display/Clip.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Services.h"
#include "platform/services/urlopener/UrlOpener.h"
#include "platform/settings/Settings.h"

std::shared_ptr<orvane::DisplayObject> SettingScreen::m_settingBg;
std::shared_ptr<orvane::DisplayObject> SettingScreen::m_backBtn;
std::shared_ptr<orvane::DisplayObject> SettingScreen::m_soundBtn;
std::shared_ptr<orvane::DisplayObject> SettingScreen::m_SupportBtn;
orvane::Listener SettingScreen::s_backListener;
orvane::Listener SettingScreen::s_soundListener;
orvane::Listener SettingScreen::s_supportListener;

namespace {

// The music toggle's frames.
constexpr int kMusicOn = 1;
constexpr int kMusicOff = 2;

std::shared_ptr<orvane::DisplayObject> addScaled(std::shared_ptr<orvane::DisplayObject> object,
                                                 double height) {
    if (!object)
        return nullptr;
    Utilities::scalingHeight(*object, height);
    Global::_stage->addChild(object);
    return object;
}

void removeFromStage(std::shared_ptr<orvane::DisplayObject>& object) {
    if (object)
        object->removeFromParent();
    object.reset();
}

} // namespace

void SettingScreen::resetState() {
    m_settingBg.reset();
    m_backBtn.reset();
    m_soundBtn.reset();
    m_SupportBtn.reset();
    s_backListener = {};
    s_soundListener = {};
    s_supportListener = {};
}

void SettingScreen::show() {
    Global::_currentScene = "SettingScreen";
    const double W = Global::_width;

    m_settingBg = addScaled(EmbeddedAssets::make("settingsBG"), 1.01);
    if (m_settingBg)
        Utilities::placing(*m_settingBg, Global::stageCenterX, Global::stageCenterY);

    m_backBtn = addScaled(EmbeddedGameAssets::make("HomeBtn"), 0.1);
    if (m_backBtn) {
        Utilities::placing(*m_backBtn, 0.75 * m_backBtn->width(), 0.75 * m_backBtn->height());
        s_backListener = orvane::Listener([](orvane::Event&) { onBack(); });
        m_backBtn->addListener(orvane::EventType::Tap, s_backListener);
    }

    m_soundBtn = addScaled(EmbeddedAssets::make("soundBtn"), 0.1);
    if (m_soundBtn) {
        Utilities::placing(*m_soundBtn, W - 0.75 * m_soundBtn->width(), 0.75 * m_soundBtn->height());
        s_soundListener = orvane::Listener([](orvane::Event&) { onToggleMusic(); });
        m_soundBtn->addListener(orvane::EventType::Tap, s_soundListener);
    }

    m_SupportBtn = addScaled(EmbeddedAssets::make("supportBtn"), 0.5);
    if (m_SupportBtn) {
        Utilities::placing(*m_SupportBtn, Global::stageCenterX, Global::stageCenterY);
        s_supportListener = orvane::Listener([](orvane::Event&) { onSupport(); });
        m_SupportBtn->addListener(orvane::EventType::Tap, s_supportListener);
    }

    showSwitch();
}

void SettingScreen::showSwitch() {
    if (auto* toggle = dynamic_cast<orvane::Clip*>(m_soundBtn.get()))
        toggle->gotoAndStop(Global::playAppBg == "true" ? kMusicOn : kMusicOff);
}

void SettingScreen::onBack() {
    SoundManager::getInstance().playSound("Sounds/back button.mp3");
    if (m_backBtn)
        m_backBtn->removeListener(orvane::EventType::Tap, s_backListener);
    removeAllStuff();
}

void SettingScreen::onToggleMusic() {
    Global::setPlayAppBg(Global::playAppBg == "true" ? "false" : "true");
    showSwitch();
    Utilities::playAppBgMusic();
}

std::string SettingScreen::supportMailLink() {
    std::string subject = "Orvane Support (ANDROID)";
    if (Global::platform == SupportedPlatforms::IOS)
        subject = "Orvane Support (IOS)";
    else if (Global::platform == SupportedPlatforms::AMAZON)
        subject = "Orvane Support (AMAZON)";
    const std::string body = std::string("Hello,") + "\n\n" + "Your feedback for us : " + "\n\n\n\n" + "\b" +
                             "----- DO NOT EDIT BELOW -----" + "\n" +
                             "Orvane Support Version : " + std::string(orvane::appVersion());
    const std::string& address = orvane::Services::current().settings->supportAddress;
    return "mailto:" + address + "?subject=" + subject + "&body=" + body;
}

void SettingScreen::onSupport() {
    if (auto* opener = orvane::Services::current().urlOpener)
        opener->open(supportMailLink(), "_self");
}

void SettingScreen::removeAllStuff() {
    Global::_currentScene = "SelectionScreen";
    if (m_soundBtn)
        m_soundBtn->removeListener(orvane::EventType::Tap, s_soundListener);
    if (m_SupportBtn)
        m_SupportBtn->removeListener(orvane::EventType::Tap, s_supportListener);
    if (m_backBtn)
        m_backBtn->removeListener(orvane::EventType::Tap, s_backListener);
    removeFromStage(m_backBtn);
    removeFromStage(m_SupportBtn);
    removeFromStage(m_soundBtn);
    removeFromStage(m_settingBg);
}
