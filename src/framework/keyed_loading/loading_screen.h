#pragma once

#include <string>

#include "engine/injection/command.h"
#include "engine/injection/view.h"

namespace orbika {
class CanvasGroup;
class Image;
}  // namespace orbika

// Loading screens that a feature shows and hides on request, apart from the boot. A context gets them by calling
// LoadingScreenBinder from one of its installers.
namespace orbika::framework {

// Carries the screen's key, which is also the resource path of its template.
struct ShowLoadingScreenSignal : Signal<std::string> {};
// Hides the screen that was created last.
struct HideLoadingScreenSignal : Signal<> {};

// How far the loading has come, from 0 to 1.
class ILoadingStateModel {
public:
    virtual ~ILoadingStateModel() = default;

    virtual float Progress() const = 0;
    // Raises the event whether or not the value changes.
    virtual void SetProgress(float progress) = 0;

    Event<float> OnProgressChange;
};

class LoadingStateModel : public Object, public ILoadingStateModel {
public:
    float Progress() const override { return _progress; }
    void SetProgress(float progress) override;

private:
    float _progress = 0;
};

// Showing a screen that is shown, or hiding one that is hidden, does nothing and does not call back.
class ILoadingScreen {
public:
    virtual ~ILoadingScreen() = default;

    virtual void Show(Callback<> onShown = {}) = 0;
    virtual void Hide(Callback<> onHidden = {}) = 0;
    virtual void UpdateProgress(float progress) = 0;
};

// Fades the CanvasGroup on its object. A new screen counts as shown.
class LoadingScreen : public View, public ILoadingScreen {
public:
    explicit LoadingScreen(Ref<Image> progressBar, float animDuration = 0.15f)
        : _progressBar(progressBar), _animDuration(animDuration) {}

    void Show(Callback<> onShown = {}) override;
    void Hide(Callback<> onHidden = {}) override;
    void UpdateProgress(float progress) override;

private:
    void Start() override { _loadingState->OnProgressChange.Add(this, &LoadingScreen::UpdateProgress); }
    void SetShown(bool isShown);
    void Fade(float from, float to, Callback<> onDone);

    Inject<ILoadingStateModel> _loadingState{this};
    Ref<Image> _progressBar;
    float _animDuration;
    bool _isShown = true;
};

// Marks where new screens are placed.
class LoadingScreenRoot : public Component {};

// The module's boot command, for an installer to list. Screens are made on demand, so it has nothing to prepare.
class InitializeLoadingScreenCommand : public Command {
    void Execute() override {}
};

class LoadingScreenBinder {
public:
    LoadingScreenBinder& BindInjections(Injector& injector);
    LoadingScreenBinder& BindCommands(CommandBinder& commands);
};

}  // namespace orbika::framework
