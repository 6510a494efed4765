/*
 * Fades a loading screen in and out through its CanvasGroup and passes the model's clamped
 * progress to the bar, by way of the event that the screen subscribes to in Start.
 */
#include "framework/keyed_loading/loading_screen.h"

#include "engine/tweens/ui_tweens.h"

namespace orbika::framework {

void LoadingStateModel::SetProgress(float progress) {
    _progress = Clamp01(progress);
    OnProgressChange.Invoke(_progress);
}

void LoadingScreen::Show(Callback<> onShown) {
    if (_isShown) return;
    SetShown(true);
    Fade(0, 1, onShown);
}

void LoadingScreen::Hide(Callback<> onHidden) {
    if (!_isShown) return;
    // Runs when the fade ends, so the object stays active and counts as shown while it fades out.
    const auto finish = [this, onHidden] {
        SetShown(false);
        onHidden();
    };
    Fade(1, 0, {this, finish});
}

void LoadingScreen::UpdateProgress(float progress) { _progressBar->SetFillAmount(progress); }

void LoadingScreen::SetShown(bool isShown) {
    _isShown = isShown;
    GetObject().GetComponent<CanvasGroup>()->SetInteractable(isShown);
    GetObject().SetActive(isShown);
}

void LoadingScreen::Fade(float from, float to, Callback<> onDone) {
    const Ref<CanvasGroup> group = GetObject().GetComponent<CanvasGroup>();
    // Set at once, so the fade starts from this value whatever an earlier one left.
    group->SetAlpha(from);
    Tweens::Fade(group, to, _animDuration).OnComplete(this, [onDone] { onDone(); });
}

}  // namespace orbika::framework
