/*
 * Runs a toast as a chain of callbacks: showToast puts the clip on the stage and starts the delay,
 * the timer calls slideIn, the end of the slide starts the fade, and the end of the fade calls
 * removeAllStuff. Each callback holds a shared pointer to the toast, so the object lives until the
 * chain is done. The clip pointer doubles as the state: once it is empty, the later steps do
 * nothing.
 */
#include "app/Toast.h"

#include "app/EmbeddedAssets.h"
#include "app/Global.h"
#include "app/Utilities.h"
#include "platform/display/TextField.h"
#include "platform/runtime/Services.h"

#include <array>

namespace {

constexpr std::array<std::string_view, 4> kTextFields{"txtcjk", "txtarab", "txtthai", "txtrest"};

} // namespace

std::string_view Toast::textFieldFor(std::string_view languageTag) {
    // Two characters decide, so "zh-Hans" gives "zh"; an empty tag gives an empty prefix and falls
    // through to "txtrest".
    const std::string_view prefix = languageTag.substr(0, 2);
    if (prefix == "zh")
        return "txtcjk";
    if (prefix == "th")
        return "txtthai";
    return "txtrest";
}

void Toast::setClipText(orvane::Container& clip, const std::string& text) {
    for (std::string_view name : kTextFields) {
        if (auto* field = clip.getChildByName(name))
            field->setVisible(false);
    }
    const auto languages = orvane::Services::current().device->preferredLanguages();
    const std::string_view shown = textFieldFor(languages.empty() ? std::string_view{} : languages.front());
    if (auto* field = dynamic_cast<orvane::TextField*>(clip.getChildByName(shown))) {
        field->setVisible(true);
        field->setText(text);
    }
}

void Toast::showToast(const std::string& _txt, double _x1, double _x2, int timerLength) {
    auto clip = std::dynamic_pointer_cast<orvane::Container>(EmbeddedAssets::make("ToastClip"));
    if (!clip)
        return;
    m_ToastClip = clip;
    Utilities::scalingHeight(*clip, 0.1);
    clip->setX(_x1 + (_x2 - _x1) / 2);
    // Starts fully above the top edge. slideIn moves it to 0.75 of its height, so a clip 100 high
    // goes from -100 to 75.
    clip->setY(-clip->height());
    clip->setAlpha(0);
    Global::_stage->addChild(clip);
    setClipText(*clip, _txt);

    m_timer = orvane::Services::current().runtime->timers().start(
        timerLength, [self = shared_from_this()] { self->slideIn(); });
}

void Toast::slideIn() {
    m_timer.detach();
    if (!m_ToastClip)
        return;
    auto& tweener = orvane::Services::current().runtime->tweener();
    orvane::TweenOptions slide;
    slide.onComplete = [self = shared_from_this()] {
        if (!self->m_ToastClip)
            return;
        orvane::TweenOptions fade;
        fade.onComplete = [self] { self->removeAllStuff(); };
        orvane::Services::current().runtime->tweener().to(
            self->m_ToastClip, 6, {{orvane::TweenProperty::Alpha, 0}}, std::move(fade));
    };
    tweener.to(m_ToastClip, 1,
               {{orvane::TweenProperty::Y, 0.75 * m_ToastClip->height()}, {orvane::TweenProperty::Alpha, 1}},
               std::move(slide));
}

void Toast::removeAllStuff() {
    if (m_ToastClip)
        m_ToastClip->removeFromParent();
    m_ToastClip.reset();
}
