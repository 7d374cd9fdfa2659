/*
 * Drives two pieces of work from a per-frame advance() on real time: a list of loads counting
 * down, and at most one showing. Outcomes go back through the service's completeLoad, earnReward
 * and completeShow, which queue events, so no advert handler runs inside this code. A showing ends
 * when its countdown runs out, its close button is pressed or its canvas object is destroyed by
 * other code; each path reports the close once and leaves showing_ empty. The close button holds
 * its showing weakly, so a button from an earlier advert cannot end a later one.
 */
#include "platform/ads/HouseAdProvider.h"

#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"

namespace platform {

namespace {

// Above every canvas the game's scenes use, so the advert covers and blocks them.
constexpr int kAdvertSortingOrder = 30000;

// Both anchors and the pivot share one point, so the widget keeps a fixed size and hangs from that
// point of its parent. The close button uses {1, 1} with position {-40, -40}, which sets its
// corner 40 units in from the parent's corner.
RectTransform& placeWidget(GameObject& g, Vec2 anchor, Vec2 position, Vec2 size) {
    auto& rt = g.addComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = anchor;
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    return rt;
}

// Text takes no touches, so the "Close" label leaves them to the button beneath it.
Text& addText(GameObject& g, std::string text, int fontSize) {
    auto& t = g.addComponent<Text>();
    t.text = std::move(text);
    t.fontSize = fontSize;
    t.alignment = TextAnchor::MiddleCenter;
    t.raycastTarget = false;
    return t;
}

class HouseAdProvider final : public AdProvider {
public:
    std::string_view name() const override { return "house"; }

    void load(AdService&, const AdvertRef& ad) override { loads_.push_back({ad.id, kHouseLoadDelay}); }

    void show(AdService& service, const AdvertRef& ad) override {
        World* world = service.world();
        if (!world) {
            // With no world there is nowhere to build the canvas, so the advert is reported closed
            // at once, without a reward, and showing_ stays as it was.
            service.completeShow(ad.id);
            return;
        }
        auto s = std::make_shared<Showing>();
        s->advert = ad;
        s->service = &service;
        s->remaining = kHouseAdvertSeconds;
        showing_ = s;
        build(*world, s);
    }

    void advance(AdService& service, World& world, float realDt) override {
        for (Load& l : loads_) l.remaining -= realDt;
        // The predicate reports each finished load as it removes it. That is safe for the list
        // because completeLoad only queues. With frames of 0.2 s, a delay of 0.5 goes 0.3, 0.1,
        // -0.1 and completes on the third frame.
        std::erase_if(loads_, [&](const Load& l) {
            if (l.remaining > 0) return false;
            service.completeLoad(l.id, true);
            return true;
        });
        if (!showing_) return;
        Showing& s = *showing_;
        if (!s.root) {   // removed by someone else: it was not watched to the end
            service.completeShow(s.advert.id);
            showing_.reset();
            return;
        }
        s.remaining -= realDt;
        if (s.remaining > 0) {
            if (Text* t = s.countdown.get()) t->text = countdownText(s);
            return;
        }
        // The reward must be queued before end() queues the close, since the service promises
        // handlers that order.
        if (s.advert.format == AdFormat::Rewarded) service.earnReward(s.advert.id);
        end(world);
    }

private:
    struct Load {
        std::uint64_t id;
        float remaining;   // seconds of real time
    };
    struct Showing {
        AdvertRef advert;
        AdService* service = nullptr;
        float remaining = 0;
        Handle<GameObject> root;
        Handle<Text> countdown;
    };

    static std::string countdownText(const Showing& s) {
        // Rounded up, so 4.2 s left reads 5 and 0.3 s reads 1; 0 is not displayed because
        // advance() ends the showing first.
        int seconds = static_cast<int>(std::ceil(s.remaining));
        return (s.advert.format == AdFormat::Rewarded ? "Reward in " : "Closes in ") + std::to_string(seconds);
    }

    void build(World& world, const std::shared_ptr<Showing>& s) {
        GameObject& root = world.createObject(kHouseAdvertName);
        world.dontDestroyOnLoad(root);   // a scene change under the advert must not end it
        auto& canvas = root.addComponent<Canvas>();
        canvas.sortingOrder = kAdvertSortingOrder;
        root.addComponent<Image>().color = Color(0.04f, 0.05f, 0.09f, 0.97f);   // catches every touch
        s->root = root;

        GameObject& title = world.createObject("Title", &root.transform());
        placeWidget(title, {0.5f, 0.5f}, {0, 220}, {1600, 180});
        addText(title, "Tollivex World", 110);

        GameObject& countdown = world.createObject("Countdown", &root.transform());
        placeWidget(countdown, {0.5f, 0.5f}, {0, 0}, {1200, 120});
        s->countdown = addText(countdown, countdownText(*s), 64);

        GameObject& close = world.createObject("CloseButton", &root.transform());
        placeWidget(close, {1, 1}, {-40, -40}, {220, 120});
        close.addComponent<Image>().color = Color(0.85f, 0.85f, 0.85f, 1);
        // The listener outlives nothing it uses: it acts only while this showing is still the provider's.
        std::weak_ptr<Showing> watched = s;
        close.addComponent<Button>().onClick.addListener(close, [this, watched, w = &world] {
            if (auto now = watched.lock(); now && now == showing_) end(*w);   // early: no reward
        });
        GameObject& label = world.createObject("Text", &close.transform());
        placeWidget(label, {0.5f, 0.5f}, {0, 0}, {220, 120});
        addText(label, "Close", 44).color = Color::black();
    }

    // Takes the advert off the screen and reports it closed, once.
    void end(World& world) {
        // Emptying showing_ first makes a second click fail the listener's comparison; the local
        // pointer keeps the showing alive for the lines below.
        std::shared_ptr<Showing> s = std::move(showing_);
        if (GameObject* g = s->root.get()) world.destroy(*g);
        s->service->completeShow(s->advert.id);
    }

    std::vector<Load> loads_;
    std::shared_ptr<Showing> showing_;
};

}   // namespace

std::unique_ptr<AdProvider> makeHouseAdProvider() { return std::make_unique<HouseAdProvider>(); }

}   // namespace platform
