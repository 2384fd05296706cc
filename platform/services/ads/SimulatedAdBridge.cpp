#include "platform/services/ads/SimulatedAdBridge.h"

#include "platform/core/Log.h"

namespace orvane::services {

namespace {

// The code and message of the network's "no advert to serve" error.
const AdError kNoFill{3, "No fill"};

// What every simulated advert shares: the network's clock and screen, and whether it is destroyed.
// Delayed work holds a weak reference, so an advert dropped by the app is simply gone, and a
// destroyed one sends nothing more.
struct Simulation {
    Scheduler scheduler;
    AdPresenter* presenter;
    SimulatedAdOptions options;
    bool destroyed = false;
    // Counts loads, so that only the answer to the newest load is delivered.
    unsigned loadNumber = 0;
};

template <typename Self, typename Task> void later(Self& self, int delayMs, Task task) {
    auto weak = self.weak_from_this();
    self.sim.scheduler(delayMs, [weak, task] {
        if (auto alive = weak.lock(); alive && !alive->sim.destroyed)
            task(static_cast<Self&>(*alive));
    });
}

// Starts a load; after the network's delay, unless a newer load came first, the advert gets its
// loaded notice (ready() runs before it) or the error notice.
template <typename Self, typename Ready> void startLoad(Self& self, Ready ready) {
    const unsigned number = ++self.sim.loadNumber;
    later(self, self.sim.options.loadDelayMs, [number, ready](Self& alive) {
        if (alive.sim.loadNumber != number)
            return;
        if (alive.sim.options.failLoads) {
            alive.error.emit(kNoFill);
            return;
        }
        ready(alive);
        alive.loaded.emit();
    });
}

class SimulatedBannerView final : public BannerView,
                                  public std::enable_shared_from_this<SimulatedBannerView> {
public:
    explicit SimulatedBannerView(Simulation simulation) : sim(std::move(simulation)) {}

    void setAdUnitId(const std::string&) override {}
    void setAdaptiveSize() override {}
    void setPlacement(VerticalPlacement vertical, HorizontalPlacement horizontal) override {
        m_vertical = vertical;
        m_horizontal = horizontal;
    }
    void load(const AdRequest&) override {
        if (sim.destroyed)
            return;
        startLoad(*this, [](SimulatedBannerView& self) {
            self.m_hasAd = true;
            self.updateStrip();
        });
    }
    void show() override {
        m_shown = true;
        updateStrip();
    }
    void hide() override {
        m_shown = false;
        updateStrip();
    }
    void destroy() override {
        sim.destroyed = true;
        m_strip.reset();
    }

    Simulation sim;

private:
    // The strip is made on the first show and is visible while shown with an advert in it.
    void updateStrip() {
        if (sim.destroyed)
            return;
        if (!m_strip && m_shown) {
            std::weak_ptr<SimulatedBannerView> weak = weak_from_this();
            m_strip = sim.presenter->addBanner(m_vertical, m_horizontal, [weak] {
                if (auto self = weak.lock())
                    self->onTap();
            });
        }
        if (m_strip)
            m_strip->setVisible(m_shown && m_hasAd);
    }
    void onTap() {
        log::line("Test banner tapped");
        later(*this, sim.options.bannerReturnDelayMs, [](SimulatedBannerView& self) { self.closed.emit(); });
    }

    VerticalPlacement m_vertical = VerticalPlacement::Bottom;
    HorizontalPlacement m_horizontal = HorizontalPlacement::Center;
    std::unique_ptr<AdStrip> m_strip;
    bool m_shown = false;
    bool m_hasAd = false;
};

// What the interstitial and the rewarded video share: a load makes them ready, a show spends the
// advert and puts its full-screen page up until the user closes it.
template <typename Interface>
class FullScreenAd : public Interface, public std::enable_shared_from_this<FullScreenAd<Interface>> {
public:
    explicit FullScreenAd(Simulation simulation) : sim(std::move(simulation)) {}

    void setAdUnitId(const std::string&) override {}
    void load(const AdRequest&) override {
        if (sim.destroyed)
            return;
        m_ready = false;
        startLoad(*this, [](FullScreenAd& self) { self.m_ready = true; });
    }
    void show() override {
        if (sim.destroyed || !m_ready || m_screen) {
            log::line(std::string(kind()) + " not ready");
            return;
        }
        m_ready = false;
        ++m_showNumber;
        auto weak = this->weak_from_this();
        // The close runs later, not inside the tap of the page that is about to go.
        m_screen = present([weak] {
            if (auto self = weak.lock())
                later(*self, 0, [](FullScreenAd& alive) { alive.close(); });
        });
        shown();
    }
    void destroy() override {
        sim.destroyed = true;
        m_ready = false;
        m_screen.reset();
    }

    Simulation sim;

protected:
    virtual const char* kind() const = 0;
    virtual std::unique_ptr<AdScreen> present(std::function<void()> onClose) = 0;
    virtual void shown() {}

    void close() {
        if (!m_screen)
            return;
        m_screen.reset();
        ++m_showNumber;
        this->dismissed.emit();
    }

    std::unique_ptr<AdScreen> m_screen;
    bool m_ready = false;
    // Counts shows, so that the countdown of a closed video stops.
    unsigned m_showNumber = 0;
};

class SimulatedInterstitialAd final : public FullScreenAd<InterstitialAd> {
public:
    using FullScreenAd::FullScreenAd;
    bool isLoaded() const override { return m_ready; }

private:
    const char* kind() const override { return "Test interstitial"; }
    std::unique_ptr<AdScreen> present(std::function<void()> onClose) override {
        return sim.presenter->addInterstitial(std::move(onClose));
    }
};

class SimulatedRewardedVideoAd final : public FullScreenAd<RewardedVideoAd> {
public:
    using FullScreenAd::FullScreenAd;

private:
    const char* kind() const override { return "Test rewarded video"; }
    std::unique_ptr<AdScreen> present(std::function<void()> onClose) override {
        m_secondsLeft = sim.options.rewardSeconds;
        return sim.presenter->addRewardedVideo(m_secondsLeft, std::move(onClose));
    }
    void shown() override { tick(); }

    // One step of the countdown a second; the reward comes when it reaches 0, while the video is up.
    void tick() {
        if (m_secondsLeft <= 0) {
            reward.emit(Reward{"reward", 1});
            return;
        }
        const unsigned show = m_showNumber;
        later(*this, 1000, [show](SimulatedRewardedVideoAd& self) {
            if (self.m_showNumber != show || !self.m_screen)
                return;
            --self.m_secondsLeft;
            self.m_screen->setCountdown(self.m_secondsLeft);
            self.tick();
        });
    }

    int m_secondsLeft = 0;
};

} // namespace

SimulatedAdBridge::SimulatedAdBridge(Scheduler scheduler, AdPresenter& presenter, SimulatedAdOptions options)
    : m_scheduler(std::move(scheduler)), m_presenter(presenter), m_options(options) {}

// The simulation serves test adverts only, whatever the request configuration asks for.
void SimulatedAdBridge::setRequestConfiguration(const RequestConfiguration&) {}

void SimulatedAdBridge::setUp(AdPlatform, const std::string& appId) {
    log::line("Test ad network set up for app " + appId);
}

void SimulatedAdBridge::initialise() {
    if (m_initialising)
        return;
    m_initialising = true;
    std::weak_ptr<bool> alive = m_alive;
    m_scheduler(m_options.initialiseDelayMs, [this, alive] {
        if (alive.lock())
            initialised.emit();
    });
}

std::shared_ptr<BannerView> SimulatedAdBridge::createBannerView() {
    return std::make_shared<SimulatedBannerView>(Simulation{m_scheduler, &m_presenter, m_options});
}

std::shared_ptr<InterstitialAd> SimulatedAdBridge::createInterstitial() {
    return std::make_shared<SimulatedInterstitialAd>(Simulation{m_scheduler, &m_presenter, m_options});
}

std::shared_ptr<RewardedVideoAd> SimulatedAdBridge::createRewardedVideo() {
    return std::make_shared<SimulatedRewardedVideoAd>(Simulation{m_scheduler, &m_presenter, m_options});
}

} // namespace orvane::services
