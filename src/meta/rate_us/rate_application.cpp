/*
 * Asks the player for a star rating and leads high ratings to the store. At boot a command finds
 * the popup view, injects it and lets it attach its listeners; after that a signal shows the
 * popup, and each answer button hides it and dispatches a response. The service compares the
 * response's rating with a threshold and has its store provider open the page. Another signal
 * starts the platform's own review flow as a coroutine. The service's enabled flag gates the popup
 * and both store paths.
 */
#include "meta/rate_us/rate_application.h"

#include "engine/canvas/ui_builder.h"
#include "engine/data/format.h"
#include "framework/providers/coroutine_provider.h"
#include "platform/host.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/services/services.h"
#include "ui/kit/kit.h"

namespace orbika::meta {
namespace {

constexpr int kStarCount = 5;
constexpr int kRateViewOrder = 290;

class InitializeRateApplicationCommand : public Command {
    void Execute() override {
        const Ref<RateApplicationView> view =
            _root->GetComponentInChildren<RateApplicationView>(Search::IncludeInactive);
        if (!view) return;
        // Initialize adds a listener to the injected show signal, so the injector has to fill the
        // view first.
        _injector->InjectInto(*view);
        view->Initialize();
    }

    Inject<SceneObject> _root{this, kContextRoot};
    Inject<Injector> _injector{this};
};

}  // namespace

// The store

Routine RateApplicationStoreProvider::ShowNativeRateApplication() {
    // One flow runs at a time: a call made while another still waits for the store ends here.
    if (_reviewFlowRequested) co_return;
    _reviewFlowRequested = true;
    platform::Store& store = CurrentHost().Services().Store;

    // The answers may come after this routine has been stopped, so they go where both can reach.
    struct Answers {
        std::optional<platform::ReviewError> Request;
        std::optional<platform::ReviewError> Launch;
        platform::ReviewInfo Info;
    };
    const auto answers = std::make_shared<Answers>();
    store.RequestReviewFlow(Callback<platform::ReviewError, platform::ReviewInfo>{
        this, [answers](platform::ReviewError error, platform::ReviewInfo info) {
            answers->Request = error;
            answers->Info = info;
        }});
    // Capturing the local by reference works because it lives in the coroutine's frame, which
    // stays in place during the wait.
    co_await WaitUntil([&answers] { return answers->Request.has_value(); });
    if (*answers->Request != platform::ReviewError::NoError) {
        Log::Error("reviewFlowOperation.Error :{}", platform::NameOf(*answers->Request));
        // Cleared on this early exit as well, or later requests would be turned away at the top.
        _reviewFlowRequested = false;
        co_return;
    }

    co_await EndOfFrame();
    store.LaunchReviewFlow(answers->Info, Callback<platform::ReviewError>{this, [answers](platform::ReviewError error) {
                                                                              answers->Launch = error;
                                                                          }});
    co_await WaitUntil([&answers] { return answers->Launch.has_value(); });
    if (*answers->Launch != platform::ReviewError::NoError) {
        Log::Error("launchFlowOperation.Error :{}", platform::NameOf(*answers->Launch));
    }
    _reviewFlowRequested = false;
}

void RateApplicationStoreProvider::RedirectToStorePage() {
    if (_settings.GooglePlayStoreAppId.empty()) {
        Log::Error("RateApplicationProviderAndroid please set GooglePlayStoreAppId variable");
        return;
    }
    const std::string url = Format(_settings.StorePageUriAndroid, _settings.GooglePlayStoreAppId);
    Log::Info("RateApplicationProviderAndroid open link {}", url);
    CurrentHost().Services().Store.OpenUrl(url);
}

// The service

void RateApplicationService::OnInjected() {
    // Built here and not earlier because the settings arrive by injection. The provider keeps its
    // own copy of them.
    _provider = std::make_shared<RateApplicationStoreProvider>(*_settings);
    platform::Preferences& preferences = CurrentHost().Preferences();
    if (preferences.HasKey(kStatePreference)) {
        // The stored number is cast straight to the enum, so renumbering the enumerators would
        // change what existing entries mean.
        _state = static_cast<RateApplicationResponse>(preferences.GetInt(kStatePreference));
        _enabled = _state != RateApplicationResponse::Rate;
    }
    _nativeSignal->AddListener(this, &RateApplicationService::ShowNativeRateApplication);
    _response->AddListener(this, &RateApplicationService::ProcessingRateResults);
}

void RateApplicationService::ShowNativeRateApplication() {
    if (_enabled) _coroutines->StartCoroutine(_provider->ShowNativeRateApplication());
}

void RateApplicationService::RedirectToStorePage() {
    if (_enabled) _provider->RedirectToStorePage();
}

void RateApplicationService::ProcessingRateResults(RateApplicationResponse response, int rating) {
    // Ratings below the threshold end here and leave the service enabled. With a threshold of 5, a
    // Rate answer of 4 does nothing, while 5 opens the store page and then disables the service.
    if (!_enabled || rating < _settings->StoreRedirectThreshold) return;
    // Has to come before the flag is cleared, since RedirectToStorePage does nothing once the
    // service is disabled.
    RedirectToStorePage();
    if (response == RateApplicationResponse::Rate) _enabled = false;
}

// The star popup

void RateApplicationView::Initialize() {
    for (int i = 0; i < std::ssize(_widgets.Stars); ++i) {
        // The index is captured by value, so each star keeps its own: index 0 gives 1 star and
        // index 4 gives 5.
        _widgets.Stars[i]->OnClick.Add(this, [this, i] { GiveStars(i + 1); });
    }
    // Sets the starting rating once. A later showing keeps the stars last chosen, because the show
    // listener only activates the popup.
    GiveStars(kStarCount);
    _show->AddListener(this, [this] {
        if (_service->IsEnabled()) _widgets.PopupRoot->SetActive(true);
    });
    _widgets.ConfirmButton->OnClick.Add(this, [this] {
        _widgets.PopupRoot->SetActive(false);
        _response->Dispatch(RateApplicationResponse::Rate, _starsGiven);
    });
    _widgets.LaterButton->OnClick.Add(this, [this] {
        _widgets.PopupRoot->SetActive(false);
        _response->Dispatch(RateApplicationResponse::Later, 0);
    });
    // The close button also hides the popup, as a player expects of it.
    _widgets.CloseButton->OnClick.Add(this, [this] {
        _widgets.PopupRoot->SetActive(false);
        _response->Dispatch(RateApplicationResponse::Close, 0);
    });
}

// Remembers the rating and lights that many gold stars: 3 leaves indices 0 to 2 active and
// switches off 3 and 4.
void RateApplicationView::GiveStars(int stars) {
    _starsGiven = stars;
    for (int i = 0; i < std::ssize(_widgets.GoldStars); ++i) _widgets.GoldStars[i]->GetObject().SetActive(i < stars);
}

void RateApplicationInstaller::MapInjections(Injector& injector) {
    injector.BindValue<RateApplicationSettings>(std::make_shared<RateApplicationSettings>(_settings), Scope::Shared);
    injector.BindSignals<ShowRateApplicationSignal, ShowNativeRateApplicationSignal, RateApplicationResponseSignal>(
        Scope::Shared);
    injector.BindSingleton<RateApplicationService>(Scope::Shared);
}

std::vector<CommandType> RateApplicationInstaller::BootSequenceCommands() const {
    return CommandTypes<InitializeRateApplicationCommand>();
}

void AddRateApplicationView(SceneObject& root) {
    SceneObject& holder = root.AddChild("RateApplication");
    const Ui canvas = MakeScreenCanvas(holder, kRateViewOrder);
    const Ui shade = canvas.Child("Popup").Stretch().Background(kit::art::kRounded, theme::kShading.WithAlpha(0.7f));
    const kit::Frame popup = kit::Popup(shade, kit::Term("Settings/rate_title"), 800);
    RateApplicationView::Widgets widgets{.PopupRoot = shade.GetObject()};
    widgets.CloseButton = popup.Close;
    kit::Body(popup.Body, kit::Term("Settings/rate_question"));
    const Ui stars = popup.Body.Child("Stars").Row(theme::kGapSmall, Anchor::kCenter);
    for (int i = 0; i < kStarCount; ++i) {
        const Ui star = stars.Child(Format("Star{0}", i + 1)).Size(110, 110);
        // The empty star stays in place, so it is what remains when GiveStars switches the gold
        // one off. The tap area is made from the star that holds both.
        kit::Icon(star, "UI/Icons/ui_icn_star_empty", 100);
        widgets.GoldStars.push_back(kit::Icon(star, "UI/Icons/ui_icn_star", 100));
        widgets.Stars.push_back(kit::TapArea(star));
    }
    const Ui buttons = popup.Body.Child("Buttons").Row(theme::kGap);
    widgets.LaterButton = kit::Button(buttons, kit::Term("Settings/rate_later"), kit::ButtonColor::Blue).Grow();
    widgets.ConfirmButton = kit::Button(buttons, kit::Term("Settings/rate_confirm")).Grow();
    // The view sits on the holder while only the shade is switched, so hiding the popup leaves the
    // view's own object active.
    holder.AddComponent<RateApplicationView>(widgets);
    shade.GetObject().SetActive(false);
}

}  // namespace orbika::meta
