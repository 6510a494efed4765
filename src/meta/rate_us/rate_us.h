#pragma once

#include "framework/boot/installer.h"
#include "meta/api/application_rating_service.h"
#include "ui/windows/window.h"

namespace orbika::framework {
class ICoroutineProvider;
class ILoggerService;
}  // namespace orbika::framework
namespace orbika::kit {
class ChunkyButton;
}
namespace orbika::sdk {
class IAnalyticsServiceProvider;
class INavigationAnalyticsServiceProvider;
}  // namespace orbika::sdk
namespace orbika::tutorial {
class ITutorialServiceProvider;
struct FinishFtueTutorialSignal;
}  // namespace orbika::tutorial

namespace orbika::meta {

struct RateApplicationResponseSignal;

struct RateUsPopUpWindowOptions : ui::WindowOptions {
    Callback<int> CloseAction;
    Callback<int> AcceptAction;
    Callback<int> RejectAction;
};

// Asks the player to rate the game.
class RateUsPopUp : public ui::BaseAnimatedOptionsWindow<RateUsPopUpWindowOptions> {
public:
    struct Widgets {
        Ref<kit::ChunkyButton> AcceptButton;
        Ref<kit::ChunkyButton> RejectButton;
    };

    explicit RateUsPopUp(Widgets widgets) : _widgets(std::move(widgets)) {}
    static void Build(Ui root);

private:
    void OnEnable() override;
    void OnDisable() override;

    Widgets _widgets;
    int _starsGiven = 5;
    bool _isClosedByButton = false;
    // The answer callbacks of this opening.
    std::shared_ptr<RateUsPopUpWindowOptions> _answers;
};

// Prompts a while after the first-time tutorial, then after hours of play, and counts the answers.
class ApplicationRatingService : public Object, public IApplicationRatingService {
public:
    static constexpr const char* kTimesShown = "RateUsShownTimes";
    static constexpr const char* kTimesDismissed = "RateUsDismissed";
    static constexpr const char* kTimesRated = "RateUsAccepted";
    static constexpr const char* kFtue = "FTUE";
    static constexpr float kMinDelay = 119;
    static constexpr float kMaxDelay = 180;

    int RateUsShownTimes() const override;
    int RateUsDismissedTimes() const override;
    int RateUsAcceptedTimes() const override;
    void ShowRateUsPopUpView() override;

    void Initialize(tutorial::FinishFtueTutorialSignal& finishFtue);

    // Seconds until the first prompt, for a tutorial ended `sinceStart` seconds after launch.
    static float FirstPromptDelay(double sinceStart, float random);
    static float RetryDelay(int rejects);

private:
    void ScheduleFirstPrompt();
    void ScheduleRetry();
    // No welcome back is open, no lesson runs and the tutorials' start conditions pass.
    bool IsItsTurn() const;
    Routine Prompt(float delay);
    void AskAgain(ui::WindowRequestPtr request);
    Routine AskAgainInItsTurn(ui::WindowRequestPtr request);
    void Accept(int stars);
    void Reject(int stars);
    void CloseNotification();

    Inject<RateApplicationResponseSignal> _response{this};
    Inject<ui::OpenWindowSignal> _openWindow{this};
    Inject<ui::CloseWindowSignal> _closeWindow{this};
    Inject<sdk::INavigationAnalyticsServiceProvider> _navigation{this};
    Inject<sdk::IAnalyticsServiceProvider> _analytics{this};
    Inject<framework::ICoroutineProvider> _coroutines{this};
    InjectOptional<tutorial::ITutorialServiceProvider> _tutorial{this};
};

class RateUsInstaller : public framework::Installer {
    void MapInjections(Injector& injector) override;
    std::vector<CommandType> BootSequenceCommands() const override;
};

}  // namespace orbika::meta
