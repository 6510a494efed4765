/*
 * Schedules a rating prompt, requests it as a queued window and acts on the answer. At boot the
 * service either waits for the end of the first-time tutorial or starts a retry delay; once a
 * delay is over, the prompt also waits until the tutorials allow it. The window receives callbacks
 * in its options, and these lead back into the service, which keeps its counts in the preferences,
 * closes the window and sends analytics. Accepting and rejecting also dispatch the response
 * signal, and closing or rejecting schedules another prompt.
 */
#include "meta/rate_us/rate_us.h"

#include "engine/core/world.h"
#include "engine/data/numbers.h"
#include "engine/data/random.h"
#include "framework/providers/coroutine_provider.h"
#include "framework/services/logging.h"
#include "meta/api/rate_application.h"
#include "platform/host.h"
#include "platform/preferences.h"
#include "sdk/api/analytics_service_provider.h"
#include "sdk/api/menu_analytics.h"
#include "tutorial/api/tutorial_service_provider.h"
#include "tutorial/api/tutorial_signals.h"
#include "ui/windows/window_frames.h"

namespace orbika::meta {
namespace {

int ReadCount(const char* key) { return CurrentHost().Preferences().GetInt(key); }
// At the top of an int, which the preferences may hold, a count stays there.
void AddToCount(const char* key) {
    int count = ReadCount(key);
    CountUp(count);
    CurrentHost().Preferences().SetInt(key, count);
}

class ApplicationRatingServiceInitializationCommand : public Command {
    void Execute() override {
        _logger->PrintLog("Begin Application Rating Service initialization");
        // Initialize is called on the concrete class, so any other implementation of the interface
        // is passed over.
        if (auto* service = dynamic_cast<ApplicationRatingService*>(_service.Get())) service->Initialize(*_finishFtue);
        _logger->PrintLog("End Application Rating Service initialization");
    }

    Inject<IApplicationRatingService> _service{this};
    Inject<tutorial::FinishFtueTutorialSignal> _finishFtue{this};
    Inject<framework::ILoggerService> _logger{this};
};

}  // namespace

// The popup

void RateUsPopUp::Build(Ui root) {
    const kit::Frame popup = ui::PopupFrame(root, kit::Term("Settings/rate_us_title"), 860);
    Widgets widgets;
    const Ui stars = popup.Body.Child("Stars").Row(theme::kGapSmall, Anchor::kCenter);
    // These are plain icons without tap areas: the player can't change the rating here, and
    // _starsGiven stays at 5.
    for (int i = 0; i < 5; ++i) kit::Icon(stars, "UI/Icons/ui_icn_star", 96);
    kit::Body(popup.Body, kit::Term("Settings/rate_us_text"));
    const Ui buttons = popup.Body.Child("Buttons").Row(theme::kGap);
    widgets.RejectButton =
        kit::Button(buttons, kit::Term("Settings/rate_us_reject"), kit::ButtonColor::Blue).Named("Reject").Grow();
    widgets.AcceptButton = kit::Button(buttons, kit::Term("Settings/rate_us_accept")).Named("Accept").Grow();
    ui::AddWindow<RateUsPopUp>(root, popup, widgets);
}

void RateUsPopUp::OnEnable() {
    BaseWindow::OnEnable();
    _isClosedByButton = false;
    _answers = Options();
    CloseButton->OnClick.Add(this, [this] {
        // Set before the action, which may disable the window while it runs; OnDisable would then
        // report the close again.
        _isClosedByButton = true;
        if (_answers->CloseAction) _answers->CloseAction(_starsGiven);
    });
    _widgets.RejectButton->OnClick.Add(this, [this] {
        if (_answers->RejectAction) _answers->RejectAction(_starsGiven);
        _isClosedByButton = true;
    });
    _widgets.AcceptButton->OnClick.Add(this, [this] {
        _isClosedByButton = true;
        if (_answers->AcceptAction) _answers->AcceptAction(_starsGiven);
    });
}

void RateUsPopUp::OnDisable() {
    // A window disabled without a button press is reported as closed, which lets the service
    // schedule its next prompt. This has to run before _answers is dropped below.
    if (!_isClosedByButton && _answers && _answers->CloseAction) _answers->CloseAction(_starsGiven);
    CloseButton->OnClick.RemoveAll(this);
    _widgets.RejectButton->OnClick.RemoveAll(this);
    _widgets.AcceptButton->OnClick.RemoveAll(this);
    _answers = nullptr;
    WithOptions::OnDisable();
}

// The service

int ApplicationRatingService::RateUsShownTimes() const { return ReadCount(kTimesShown); }
int ApplicationRatingService::RateUsDismissedTimes() const { return ReadCount(kTimesDismissed); }
int ApplicationRatingService::RateUsAcceptedTimes() const { return ReadCount(kTimesRated); }

void ApplicationRatingService::Initialize(tutorial::FinishFtueTutorialSignal& finishFtue) {
    // A stored value of 1 or more skips the wait for the tutorial signal and goes straight to the
    // retry delay.
    if (ReadCount(kFtue) < 1) {
        finishFtue.AddListener(this, &ApplicationRatingService::ScheduleFirstPrompt);
    } else {
        ScheduleRetry();
    }
}

// Past 180 seconds the random delay is used whole; up to then the time already spent is subtracted
// and the sign dropped. With a random 150, a sinceStart of 60 gives 90 seconds, 170 gives 20 and
// 200 gives 150.
float ApplicationRatingService::FirstPromptDelay(double sinceStart, float random) {
    return sinceStart > kMaxDelay ? random : std::abs(random - static_cast<float>(sinceStart));
}

// One hour per rejection, held between one and three: 0 and 1 give 3600 seconds, 2 gives 7200 and
// 5 gives 10800.
float ApplicationRatingService::RetryDelay(int rejects) { return 3600.0f * std::max(1, std::min(rejects, 3)); }

void ApplicationRatingService::ScheduleFirstPrompt() {
    _coroutines->StartCoroutine(Prompt(FirstPromptDelay(Time::RealSinceStart(), Random::Range(kMinDelay, kMaxDelay))));
}

void ApplicationRatingService::ScheduleRetry() {
    _coroutines->StartCoroutine(Prompt(RetryDelay(RateUsDismissedTimes())));
}

bool ApplicationRatingService::IsItsTurn() const {
    return !_tutorial || (!_tutorial->IsRVInProgress() && !_tutorial->IsTutorialInProgress() &&
                          _tutorial->IsAdditionalConditionsPassed());
}

Routine ApplicationRatingService::Prompt(float delay) {
    co_await WaitSeconds(delay);
    // Checked only after the delay, so a tutorial running at that moment postpones the prompt
    // instead of cancelling it.
    co_await WaitUntil([this] { return IsItsTurn(); });
    ShowRateUsPopUpView();
}

// Held back, as during a fire, it waits again as it did when it fell due: for the welcome back let go with it, too.
void ApplicationRatingService::AskAgain(ui::WindowRequestPtr request) {
    _coroutines->StartCoroutine(AskAgainInItsTurn(std::move(request)));
}

// The request is taken by value so that the coroutine's frame holds on to it through the wait.
Routine ApplicationRatingService::AskAgainInItsTurn(ui::WindowRequestPtr request) {
    co_await WaitUntil([this] { return IsItsTurn(); });
    _openWindow->Dispatch(request);
}

void ApplicationRatingService::ShowRateUsPopUpView() {
    auto options = std::make_shared<RateUsPopUpWindowOptions>();
    // Closing adds nothing to the dismissed count, so unlike a rejection it doesn't lengthen the
    // next delay.
    options->CloseAction = {this, [this](int) {
                                CloseNotification();
                                ScheduleRetry();
                            }};
    options->AcceptAction = {this, &ApplicationRatingService::Accept};
    options->RejectAction = {this, &ApplicationRatingService::Reject};
    _openWindow->Open<RateUsPopUp>({.WindowOptions = options,
                                    .QueueOptions = ui::QueueOptions::Queued,
                                    .OpensUnasked = true,
                                    .WhenLetGo = {this, &ApplicationRatingService::AskAgain}});
    AddToCount(kTimesShown);
    _navigation->OnNavigationEvent("RateUsPopUp:OPEN");
}

// The count goes up first because CloseNotification sends the stored counts. The window passes 5
// stars, which meets the default store threshold, and no retry is scheduled from here.
void ApplicationRatingService::Accept(int stars) {
    AddToCount(kTimesRated);
    CloseNotification();
    _response->Dispatch(RateApplicationResponse::Rate, stars);
}

void ApplicationRatingService::Reject(int) {
    AddToCount(kTimesDismissed);
    CloseNotification();
    _response->Dispatch(RateApplicationResponse::Later, 0);
    // Reads the count raised above, so a first rejection waits one hour and a second waits two.
    ScheduleRetry();
}

void ApplicationRatingService::CloseNotification() {
    _closeWindow->Dispatch(ui::WindowLayers::NotificationPopUp);
    _navigation->OnNavigationEvent("RateUsPopUp:CLOSE");
    _analytics->SendEvent("RateUs", {{kTimesShown, RateUsShownTimes()},
                                     {kTimesRated, RateUsAcceptedTimes()},
                                     {kTimesDismissed, RateUsDismissedTimes()}});
}

void RateUsInstaller::MapInjections(Injector& injector) {
    injector.BindSingleton<ApplicationRatingService, IApplicationRatingService>(Scope::Shared);
    ui::RegisterWindow<RateUsPopUp>(ui::WindowLayers::NotificationPopUp, &RateUsPopUp::Build);
}

std::vector<CommandType> RateUsInstaller::BootSequenceCommands() const {
    return CommandTypes<ApplicationRatingServiceInitializationCommand>();
}

}  // namespace orbika::meta
