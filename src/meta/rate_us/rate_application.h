/*
 * The view and the service know each other's answers only through the response signal, while the
 * view also asks the service whether it may show itself. The service creates and shares ownership
 * of the store provider, and the installer binds the settings, signals and service that injection
 * hands out.
 */
#pragma once

#include "engine/injection/view.h"
#include "framework/boot/installer.h"
#include "meta/api/rate_application.h"

namespace orbika {
class Button;
class Image;
}  // namespace orbika
namespace orbika::framework {
class ICoroutineProvider;
}

// Turns a player's rating into an action: a high one opens the game's store page, and the store's own review can be
// started on request.
namespace orbika::meta {

struct RateApplicationSettings {
    // The lowest rating that opens the store page; with 5, a rating of 4 does not. Keep it above
    // 0, because Later and Close send a rating of 0.
    int StoreRedirectThreshold = 5;
    std::string AppStoreAppId;
    std::string GooglePlayStoreAppId;
    std::string StorePageUriIOS = "itms-apps://itunes.apple.com/app/id{0}";
    // Format replaces {0} with GooglePlayStoreAppId, so a different address must keep that
    // placeholder.
    std::string StorePageUriAndroid = "https://play.google.com/store/apps/details?id={0}";
};

class IRateApplicationNativeProvider {
public:
    virtual ~IRateApplicationNativeProvider() = default;

    // Returns a coroutine; the service hands it to the coroutine provider to run.
    virtual Routine ShowNativeRateApplication() = 0;
    virtual void RedirectToStorePage() = 0;
};

// The store of this device.
class RateApplicationStoreProvider : public Object, public IRateApplicationNativeProvider {
public:
    explicit RateApplicationStoreProvider(RateApplicationSettings settings) : _settings(std::move(settings)) {}

    Routine ShowNativeRateApplication() override;
    void RedirectToStorePage() override;

private:
    RateApplicationSettings _settings;
    bool _reviewFlowRequested = false;
};

class RateApplicationService : public Object {
public:
    static constexpr const char* kStatePreference = "RateApplicationResponse";

    bool IsEnabled() const { return _enabled; }
    void ShowNativeRateApplication();
    void RedirectToStorePage();
    void ProcessingRateResults(RateApplicationResponse response, int rating);

private:
    void OnInjected() override;

    Inject<framework::ICoroutineProvider> _coroutines{this};
    Inject<ShowNativeRateApplicationSignal> _nativeSignal{this};
    Inject<RateApplicationResponseSignal> _response{this};
    Inject<RateApplicationSettings> _settings{this};

    // Null until OnInjected creates it, so the store methods need a service that has been
    // injected.
    std::shared_ptr<RateApplicationStoreProvider> _provider;
    RateApplicationResponse _state = RateApplicationResponse::None;
    // Cleared by a saved Rate answer at injection or by a Rate answer that reaches the threshold.
    // Nothing sets it back to true afterwards.
    bool _enabled = true;
};

// The game's own star rating: five stars, confirm, later and close.
class RateApplicationView : public View {
public:
    struct Widgets {
        Ref<SceneObject> PopupRoot;
        Ref<Button> CloseButton;
        Ref<Button> ConfirmButton;
        Ref<Button> LaterButton;
        // Both lists run from the first star to the last: a tap on Stars[i] gives i + 1 stars,
        // which lights GoldStars up to index i.
        std::vector<Ref<Button>> Stars;
        std::vector<Ref<Image>> GoldStars;
    };

    explicit RateApplicationView(Widgets widgets) : _widgets(std::move(widgets)) {}
    void Initialize();
    int StarsGiven() const { return _starsGiven; }

private:
    void GiveStars(int stars);

    Inject<RateApplicationResponseSignal> _response{this};
    Inject<ShowRateApplicationSignal> _show{this};
    Inject<RateApplicationService> _service{this};

    Widgets _widgets;
    int _starsGiven = 5;
};

class RateApplicationInstaller : public framework::Installer {
public:
    explicit RateApplicationInstaller(RateApplicationSettings settings) : _settings(std::move(settings)) {}

private:
    void MapInjections(Injector& injector) override;
    std::vector<CommandType> BootSequenceCommands() const override;

    RateApplicationSettings _settings;
};

// The star-rating popup, hidden, on a canvas of its own.
void AddRateApplicationView(SceneObject& root);

}  // namespace orbika::meta
