/*
 * Builds the adverts, the consent form and the permission prompt from OverlayKit pieces. Each is
 * drawn into a new layer, which goes to an object derived from OverlayLayer together with its
 * listeners and, for the full-screen ones, the Back key. Whoever receives that object controls how
 * long the overlay stays up: destroying it removes the layer. Taps and the Back key just run the
 * callbacks passed in, and nothing here closes an overlay by itself.
 */
#include "platform/services/overlay/OverlayPresenters.h"

#include "platform/display/TextField.h"

#include <algorithm>

namespace orvane::services {

namespace {

constexpr std::uint32_t kAdBlue = 0x2f6fd6;
constexpr std::uint32_t kAdDark = 0x1d2733;
constexpr std::uint32_t kAccept = 0x2e8b57;
constexpr std::uint32_t kDecline = 0x8a8f98;

// Joins the interface the caller sees with the layer's lifetime; the inherited constructor takes
// the layer.
class DrawnOverlay final : public Overlay, public OverlayLayer {
public:
    using OverlayLayer::OverlayLayer;
};

class DrawnStrip final : public AdStrip, public OverlayLayer {
public:
    using OverlayLayer::OverlayLayer;
    // Hides or shows the whole layer, so the panel and its text change together while the listener
    // stays in place.
    void setVisible(bool visible) override { layer().setVisible(visible); }
};

class DrawnAdScreen final : public AdScreen, public OverlayLayer {
public:
    // countdown is null for an advert without one, which turns setCountdown into a no-op.
    DrawnAdScreen(std::shared_ptr<Sprite> layer, TextField* countdown)
        : OverlayLayer(std::move(layer)), m_countdown(countdown) {}
    // Does not count by itself: the holder calls it for each new value. 5 reads "Reward in 5 s"; 0
    // or less reads "Reward earned".
    void setCountdown(int secondsLeft) override {
        if (!m_countdown)
            return;
        m_countdown->setText(secondsLeft > 0 ? "Reward in " + std::to_string(secondsLeft) + " s"
                                             : "Reward earned");
    }

private:
    TextField* m_countdown; // owned by the layer
};

// Whether a full-screen advert shows the seconds left (a rewarded video does).
enum class Countdown { None, Shown };

// A full-screen test advert: a coloured page with its title and a close control at the top right.
std::unique_ptr<DrawnAdScreen> addFullScreenAd(const OverlayKit& kit, const std::string& title,
                                               std::uint32_t rgb, std::function<void()> onClose,
                                               Countdown countdownShown) {
    const double w = kit.width(), h = kit.height();
    auto layer = kit.addLayer(OverlayKit::Cover::FullScreen);
    layer->setName("testAd");
    // The opaque page covers the dimming that addLayer drew. It gets no tap handler, so the advert
    // closes by its control or the Back key.
    auto& page = layer->add<Sprite>();
    page.setName("testAdPage");
    page.graphics().beginFill(rgb);
    page.graphics().drawRect(0, 0, w, h);
    page.graphics().endFill();
    OverlayKit::addText(*layer, "Test Ad", Rect{0, h * 0.25, w, h * 0.15}, h * 0.09, 0xffffff,
                        OverlayKit::Weight::Bold);
    OverlayKit::addText(*layer, title, Rect{0, h * 0.42, w, h * 0.1}, h * 0.05, 0xdde6f5);
    TextField* countdown = nullptr;
    if (countdownShown == Countdown::Shown)
        countdown = &OverlayKit::addText(*layer, "", Rect{0, h * 0.6, w, h * 0.1}, h * 0.05, 0xffffff,
                                         OverlayKit::Weight::Bold);
    // The control's centre lies two radii from the top and right edges, leaving a gap of one
    // radius. At a height of 600 the radius is 21 and the centre is 42 from both edges.
    const double radius = std::max(18.0, h * 0.035);
    // This passes a copy of onClose, because the Back key below needs it too; it may be moved from
    // only at that last use.
    Listener close = OverlayKit::addCloseControl(*layer, w - radius * 2, radius * 2, radius, onClose);
    auto screen = std::make_unique<DrawnAdScreen>(layer, countdown);
    screen->keep(close);
    // The Back key closes the advert as its close control does.
    screen->keep(kit.takeBackKey(std::move(onClose)));
    return screen;
}

} // namespace

std::unique_ptr<AdStrip> OverlayAdPresenter::addBanner(VerticalPlacement vertical,
                                                       HorizontalPlacement horizontal,
                                                       std::function<void()> onTap) {
    // An adaptive banner: as wide as the screen allows up to the widest banner, its height following.
    const double w = std::min(m_kit.width(), 728.0);
    // A width of 600 gives a height of 75, 320 is raised from 40 to 50, and the full 728 is cut
    // from 91 to 90.
    const double h = std::clamp(w / 8, 50.0, 90.0);
    // Centred unless Left or Right is asked for: on a 1000 wide screen a 728 wide banner starts at
    // 136, at 0 for Left and at 272 for Right.
    double x = (m_kit.width() - w) / 2;
    if (horizontal == HorizontalPlacement::Left)
        x = 0;
    else if (horizontal == HorizontalPlacement::Right)
        x = m_kit.width() - w;
    // The bottom edge is the default; Top and Center replace it.
    double y = m_kit.height() - h;
    if (vertical == VerticalPlacement::Top)
        y = 0;
    else if (vertical == VerticalPlacement::Center)
        y = (m_kit.height() - h) / 2;

    auto layer = m_kit.addLayer(OverlayKit::Cover::Partial);
    layer->setName("testBanner");
    // The banner starts hidden, so the caller has to call setVisible(true) on the returned strip
    // to show it.
    layer->setVisible(false);
    Sprite& strip = OverlayKit::addPanel(*layer, Rect{x, y, w, h}, kAdDark);
    strip.setMouseChildren(false);
    OverlayKit::addText(strip, "Test Ad  \u00b7  banner", Rect{x, y, w, h}, h * 0.36, 0xffffff,
                        OverlayKit::Weight::Bold);
    auto drawn = std::make_unique<DrawnStrip>(layer);
    // The listener is on the strip, not the layer, so it covers the banner's own area. onTap is
    // called unchecked and must not be empty.
    drawn->keep(strip.on(EventType::Tap, [onTap = std::move(onTap)](Event&) { onTap(); }));
    return drawn;
}

std::unique_ptr<AdScreen> OverlayAdPresenter::addInterstitial(std::function<void()> onClose) {
    return addFullScreenAd(m_kit, "Interstitial", kAdBlue, std::move(onClose), Countdown::None);
}

std::unique_ptr<AdScreen> OverlayAdPresenter::addRewardedVideo(int seconds, std::function<void()> onClose) {
    auto screen = addFullScreenAd(m_kit, "Rewarded video", kAdDark, std::move(onClose), Countdown::Shown);
    // The countdown field is created empty, so the first value is set here, before the caller gets
    // the screen. Starting with 0 seconds shows "Reward earned" at once.
    screen->setCountdown(seconds);
    return screen;
}

std::unique_ptr<Overlay> OverlayConsentForm::showForm(std::function<void(ConsentChoice)> onChoice) {
    auto layer = m_kit.addLayer(OverlayKit::Cover::FullScreen);
    layer->setName("consentForm");
    auto form = std::make_unique<DrawnOverlay>(layer);
    // Each button holds its own copy of onChoice and reports a different answer. The form stays up
    // after a tap until its holder destroys it.
    auto listeners = m_kit.addDialog(
        *layer, "Your privacy",
        "This app and its partners would like to use data from your device to show adverts. You can change "
        "your choice at any time.",
        {{"Consent", kAccept, [onChoice] { onChoice(ConsentChoice::Consent); }},
         {"Do not consent", kDecline, [onChoice] { onChoice(ConsentChoice::DoNotConsent); }}});
    // The listeners must outlive this function for the buttons to keep working, so the form takes
    // them over.
    for (auto& listener : listeners)
        form->keep(listener);
    // The form waits for an answer: the Back key leaves it in place.
    form->keep(m_kit.takeBackKey({}));
    return form;
}

std::unique_ptr<Overlay> OverlayPermissionPrompt::ask(const std::string& question,
                                                      std::function<void(bool)> onAnswer) {
    auto layer = m_kit.addLayer(OverlayKit::Cover::FullScreen);
    layer->setName("permissionPrompt");
    auto prompt = std::make_unique<DrawnOverlay>(layer);
    // "Allow" answers true and "Don't allow" false. As with the consent form, answering does not
    // remove the prompt.
    auto listeners = m_kit.addDialog(*layer, "Save pictures", question,
                                     {{"Allow", kAccept, [onAnswer] { onAnswer(true); }},
                                      {"Don't allow", kDecline, [onAnswer] { onAnswer(false); }}});
    for (auto& listener : listeners)
        prompt->keep(listener);
    // The question waits for an answer: the Back key leaves it in place.
    prompt->keep(m_kit.takeBackKey({}));
    return prompt;
}

} // namespace orvane::services
