#pragma once

#include <string>
#include <vector>

#include "engine/injection/view.h"
#include "engine/routines/routine.h"
#include "framework/boot/boot_signals.h"

namespace orbika {
class CanvasGroup;
class Slider;
class Text;
}  // namespace orbika

namespace orbika::framework {

// The screen behind which the application boots. One bar jumps to each step and the other glides after it.
class LoadingScreenView : public View {
public:
    // Only the group is required; stage texts need the static bar.
    struct Widgets {
        Ref<CanvasGroup> Group;
        Ref<Slider> LoadingProgress;
        Ref<Slider> AnimateProgress;
        Ref<Text> CurrentCommandText;
        std::vector<Ref<Text>> LoadingStageText;
    };

    // The stage names are spread evenly over the bar.
    LoadingScreenView(Widgets widgets, std::vector<std::string> loadingStageNames)
        : _widgets(std::move(widgets)), _loadingStageNames(std::move(loadingStageNames)) {}

    // Progress
    void Initialize(int maxValue);
    void UpdateStaticSlider(int value);
    void UpdateAnimatedSlider(int value);
    void SetProgress(int value);
    void UpdateCurrentCommandText(const std::string& text);

    // The end: filling up and fading out first, or at once
    void HideLoadingScreen();
    void DestroyLoadingScreen() { GetObject().Destroy(); }

    // Without it the screen removes itself as soon as it is mediated.
    bool LoadOnStart = true;
    bool EnableDebug = true;
    float HideTime = 1.25f;

private:
    void OnDestroy() override { Uncover(); }
    // The screen shows what lies beneath it again.
    void Uncover();
    bool HasStages() const { return !_widgets.LoadingStageText.empty() && !_loadingStageNames.empty(); }
    Routine Glide(float target);

    Widgets _widgets;
    std::vector<std::string> _loadingStageNames;
    RoutineHandle _glide;
    bool _covers = false;
};

// Moves a loading screen along with the boot of its context.
class LoadingScreenMediator : public MediatorOf<LoadingScreenView> {
    void OnRegister() override;
    void OnRemove() override { StopListening(); }

    void OnPreInstallers(int count) { _view->Initialize(count); }
    void OnNextCommand(int cursor) { _view->SetProgress(cursor + 1); }
    void OnPostInstallers();
    void StopListening();

    Inject<PreInstallersSignal> _initializeSignal{this};
    Inject<NextInstallerCommandSignal> _updateSignal{this};
    Inject<PostInstallersSignal> _hideSignal{this};
};

}  // namespace orbika::framework
