#include "framework/loading/loading_screen_view.h"

#include <algorithm>

#include "engine/canvas/canvas.h"
#include "engine/controls/slider.h"
#include "engine/core/world.h"
#include "engine/data/numbers.h"
#include "engine/drawing/render_pipeline.h"
#include "engine/text/text.h"
#include "engine/tweens/control_tweens.h"
#include "engine/tweens/ui_tweens.h"

namespace orbika::framework {
namespace {

constexpr float kFadeDelay = 0.5f;

// In bar units a second. A short glide is slow, so that the bar still creeps on during a long step.
float GlideSpeed(float distance) {
    if (distance >= 3) return distance * 0.5f;
    if (distance >= 1) return distance * 0.25f;
    return distance * 0.1f;
}

}  // namespace

void LoadingScreenView::Initialize(int maxValue) {
    for (const Ref<Slider>& bar : {_widgets.LoadingProgress, _widgets.AnimateProgress}) {
        if (!bar) continue;
        bar->SetRange(0, static_cast<float>(std::max(maxValue - 1, 1)));
        bar->SetValue(0);
    }
    if (_widgets.Group) _widgets.Group->SetAlpha(1);
    // Compiled behind the bar, with the world's render textures made at the window's size, so that the first frames
    // of play do not all stall on them.
    Global<RenderPipeline>().PrepareEveryShader();
    Global<RenderPipeline>().PrepareTargets();
    // The station's labels and the HUD are drawn in behind the bar over several frames, rather than all in the
    // first frame that they are built.
    if (const Canvas* canvas = _widgets.Group ? _widgets.Group->GetRectTransform().RootCanvas() : nullptr) {
        _covers = true;
        Canvas::SetCoveredBelow(canvas->SortingOrder());
    }
}

void LoadingScreenView::Uncover() {
    if (std::exchange(_covers, false)) Canvas::SetCoveredBelow(std::nullopt);
}

void LoadingScreenView::UpdateStaticSlider(int value) {
    const Ref<Slider>& bar = _widgets.LoadingProgress;
    if (!bar) return;
    bar->SetValue(static_cast<float>(value));
    if (!HasStages()) return;

    const int stageCount = static_cast<int>(_loadingStageNames.size());
    const int stage = std::clamp(CeilToInt(value / bar->MaxValue() * stageCount), 1, stageCount);
    for (const Ref<Text>& text : _widgets.LoadingStageText) text->SetText(_loadingStageNames[stage - 1]);
}

void LoadingScreenView::UpdateAnimatedSlider(int value) {
    _glide.Stop();
    if (_widgets.AnimateProgress) _glide = StartRoutine(Glide(static_cast<float>(value)));
}

void LoadingScreenView::SetProgress(int value) {
    UpdateAnimatedSlider(value);
    UpdateStaticSlider(value);
}

void LoadingScreenView::UpdateCurrentCommandText(const std::string& text) {
    if (EnableDebug && _widgets.CurrentCommandText) _widgets.CurrentCommandText->SetText(text);
}

void LoadingScreenView::HideLoadingScreen() {
    if (const Ref<Slider>& bar = _widgets.LoadingProgress) bar->SetValue(bar->MaxValue());
    if (HasStages() && _widgets.CurrentCommandText) _widgets.CurrentCommandText->SetText(_loadingStageNames.back());

    _glide.Stop();
    if (const Ref<Slider>& bar = _widgets.AnimateProgress) Tweens::SliderValue(bar, bar->MaxValue(), HideTime / 2);
    Tweens::Fade(_widgets.Group, 0, HideTime)
        .SetDelay(kFadeDelay)
        .OnStart(this, &LoadingScreenView::Uncover)
        .OnComplete(this, &LoadingScreenView::DestroyLoadingScreen);
}

Routine LoadingScreenView::Glide(float target) {
    const Ref<Slider> bar = _widgets.AnimateProgress;
    const float speed = GlideSpeed(std::abs(target - bar->Value()));
    while (bar) {
        bar->SetValue(MoveTowards(bar->Value(), target, speed * Time::Delta()));
        co_await NextFrame();
    }
}

void LoadingScreenMediator::OnRegister() {
    if (!_view->LoadOnStart) return _view->DestroyLoadingScreen();
    _hideSignal->AddListener(this, &LoadingScreenMediator::OnPostInstallers);
    _updateSignal->AddListener(this, &LoadingScreenMediator::OnNextCommand);
    _initializeSignal->AddListener(this, &LoadingScreenMediator::OnPreInstallers);
}

void LoadingScreenMediator::OnPostInstallers() {
    StopListening();
    _view->HideLoadingScreen();
}

void LoadingScreenMediator::StopListening() {
    _hideSignal->RemoveListeners(this);
    _updateSignal->RemoveListeners(this);
    _initializeSignal->RemoveListeners(this);
}

}  // namespace orbika::framework
