/*
 * Shows and hides the windows of a layer, with the shading behind them, and builds the layers
 * themselves. A show sets the shading, plays the window's animation or a plain scaling, then runs
 * the caller's callback before the window's own event. A hide takes the same path back, and is
 * remembered while it plays so that FinishHide can end it early. A manager joins the window
 * service only once the windows model, if there is one, is initialized.
 */
#include "ui/windows/window_manager.h"

#include "engine/canvas/raycaster.h"
#include "engine/canvas/ui_builder.h"
#include "engine/core/world.h"
#include "engine/scene/template.h"
#include "engine/tweens/ui_tweens.h"
#include "platform/log.h"
#include "ui/api/window_services.h"
#include "ui/kit/frames.h"
#include "ui/kit/theme.h"

namespace orbika::ui {

void ShadingUI::Show() {
    _isShown = true;
    GetObject().SetActive(true);
    FadeTo(kFadeTarget);
}

// Its window is gone, and the next one of the layer may come without shading: while it fades out, a tap on it
// closes nothing.
void ShadingUI::Hide() {
    _isShown = false;
    if (!GetObject().IsActiveSelf()) return;
    FadeTo(0).OnComplete(this, [this] { GetObject().SetActive(false); });
}

Tween ShadingUI::FadeTo(float alpha) {
    // The other fade has to stop first: the end of a running Hide would switch the object off
    // under a new Show.
    _tween.Kill();
    _tween = Tweens::Fade(GetObject().GetComponent<Graphic>(), alpha, kDuration);
    return _tween;
}

void ShadingUI::SetClickableState(bool isEnabled) {
    IsClickableDefault = isEnabled;
    _isClickable = isEnabled;
}

void ShadingUI::OnPointerClick(const PointerEvent&) {
    if (!_isShown || !_isClickable) return;
    StartRoutine(DelayClicks());
    ClickEvent.Invoke();
}

// Ignores taps for a moment after one was taken, so that a double tap raises a single ClickEvent.
Routine ShadingUI::DelayClicks() {
    _isClickable = false;
    co_await WaitRealSeconds(kClickDelaySeconds);
    _isClickable = true;
}

void BaseWindowManager::Start() {
    if (const Ref<ShadingUI>& shading = _widgets.Shading) {
        // The first sibling is drawn first, which keeps the shading behind the windows.
        shading->GetObject().SetAsFirstSibling();
        shading->Hide();
        shading->ClickEvent.Add(this, &BaseWindowManager::ShadingClickHandler);
    }
    if (_windowManagerService && (!_windowsModel || _windowsModel->IsInitialized())) {
        AddManagerToWindowService();
    } else {
        _initializedSignal->AddListener(this, &BaseWindowManager::AddManagerToWindowService);
    }
}

void BaseWindowManager::OnDestroy() {
    if (_windowManagerService) _windowManagerService->RemoveWindowManager(this);
}

void BaseWindowManager::AddManagerToWindowService() { _windowManagerService->RegisterWindowManager(this); }

void BaseWindowManager::ShowWindow(IBaseWindow& window, Callback<> onShowEvent, bool isShading) {
    Shading(isShading);
    ShowAnimation(window, std::move(onShowEvent));
}

void BaseWindowManager::HideWindow(IBaseWindow* window, AnimationOptions nextWindowAnimation, Callback<> onHideEvent) {
    Shading(false);
    HideAnimation(window, nextWindowAnimation, std::move(onHideEvent));
}

void BaseWindowManager::FinishHide(IBaseWindow& window) {
    const auto hide = std::ranges::find(_hides, Ref<IBaseWindow>(window), &RunningHide::Window);
    // Completing the tween runs the ending of the hide, which erases this very entry, so the call
    // is made on a copy. A window that is not hiding is left alone.
    if (hide != _hides.end()) Tween(hide->Animation).Complete();
}

void BaseWindowManager::SetAside(bool isAside) {
    // A layer that was never set aside has no group, and nothing to restore. Setting aside leaves
    // the object active, so its animations and routines go on out of sight.
    if (!isAside && !GetObject().GetComponent<CanvasGroup>()) return;
    CanvasGroup& group = GetObject().GetOrAddComponent<CanvasGroup>();
    group.SetAlpha(isAside ? 0 : 1);
    group.SetInteractable(!isAside);
    group.SetBlocksRaycasts(!isAside);
}

void BaseWindowManager::Shading(bool isShading) {
    if (!_widgets.Shading) return;
    isShading ? _widgets.Shading->Show() : _widgets.Shading->Hide();
}

void BaseWindowManager::ShowAnimation(IBaseWindow& window, Callback<> onShown) {
    const auto finish = [window = Ref<IBaseWindow>(window), onShown] {
        // If the window was destroyed during the animation, neither the callback nor the event
        // runs.
        if (!window) return;
        // A tween killed halfway leaves the scale anywhere, and an instant hide leaves it at 0.
        window->GetRectTransform().GetObject().SetLocalScale(1);
        onShown();
        window->CompleteShowEvent.Invoke();
    };
    // Only None plays an animation. Missing options or another value finish at once, so the
    // callback runs before ShowWindow returns.
    if (!window.OpenOptions || window.OpenOptions->AnimationOptions != AnimationOptions::None) return finish();

    Tween show = window.ShowAnimation();
    if (!show) {
        SceneObject& object = window.GetRectTransform().GetObject();
        object.SetLocalScale(0);
        show = Tweens::Scale(object, 1, kTweenDuration).SetEase(Ease::OutBack);
    }
    // On any end, since every other window waits for this one.
    show.OnKill(this, finish);
}

void BaseWindowManager::HideAnimation(IBaseWindow* window, AnimationOptions nextWindowAnimation, Callback<> onHidden) {
    // The callback is not run in this case, though HideWindow has already sent the shading away.
    if (!window) return Log::Warning("Window is null, {}", WindowLayer());

    const auto finish = [this, window = Ref<IBaseWindow>(window), onHidden] {
        // The entry goes first, so the callback no longer finds this window among the running
        // hides. Unlike a show, a hide runs its callback even if the window was destroyed.
        std::erase_if(_hides, [&](const RunningHide& hide) { return hide.Window == window; });
        onHidden();
        if (window) OnCloseHandler(*window);
    };
    SceneObject& object = window->GetRectTransform().GetObject();
    // When the next window comes without a played animation, this one vanishes at once and is
    // never listed as hiding.
    if (nextWindowAnimation != AnimationOptions::None) {
        object.SetLocalScale(0);
        return finish();
    }

    Tween hide = window->HideAnimation();
    if (!hide) hide = Tweens::Scale(object, 0, kTweenDuration).SetEase(Ease::InBack);
    _hides.push_back({window, hide.OnKill(this, finish)});
}

void WindowManager::DrawAt(WindowLayers layer, int offset, bool blockRaycast) {
    // The layer's value is the base order: a value of 300 with an offset of 5 would draw at 305.
    // With the raycaster off, taps pass through to what lies below.
    GetObject().GetComponent<Canvas>()->SetSortingOrder(static_cast<int>(layer) + offset);
    GetObject().GetComponent<GraphicRaycaster>()->SetEnabled(blockRaycast);
}

BaseWindowManager::Widgets BuildLayerCanvas(SceneObject& object, WindowLayers layer) {
    const Ui canvas = MakeScreenCanvas(object, static_cast<int>(layer));
    // Starts inactive and fully clear, so the first Show fades in from nothing.
    const Ui shading = canvas.Child("Shading").Hidden().Background({}, theme::kShading.WithAlpha(0));
    return {.Container = canvas.Child("Windows").GetObject(), .Shading = shading.Add<ShadingUI>()};
}

void AddWindowLayers(SceneObject& parent) {
    using enum WindowLayers;
    for (const WindowLayers layer : {Popup, NotificationPopUp, PopupOverlay, TopBar}) {
        const auto build = [layer](SceneObject& root) {
            // The widgets are built first because each manager class takes them when it is added.
            const BaseWindowManager::Widgets widgets = BuildLayerCanvas(root, layer);
            switch (layer) {
                case NotificationPopUp: root.AddComponent<NotificationManagerCanvas>(widgets); break;
                case TopBar: root.AddComponent<TopbarManagerCanvas>(widgets); break;
                default: root.AddComponent<WindowManager>(layer, widgets); break;
            }
        };
        Instantiate({EnumName(layer) + "Layer", build}, &parent);
    }
    // Behind the loading screen, rather than in the frame that opens the first page; a few frames on, rather than in
    // the frame that builds the station.
    constexpr double kPagesDelay = 0.1;
    World::Current().Post({&parent, [] { kit::PreparePages(); }}, kPagesDelay);
}

}  // namespace orbika::ui
