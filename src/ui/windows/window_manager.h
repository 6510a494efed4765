#pragma once

#include <vector>

#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/injection/view.h"
#include "engine/input/pointer_event.h"
#include "engine/tweens/tween.h"
#include "ui/api/window_signals.h"

namespace orbika::ui {

class IWindowManagerService;
class IWindowsModel;

// Shows and hides the windows of one layer.
class IWindowManager {
public:
    virtual ~IWindowManager() = default;

    virtual WindowLayers WindowLayer() const = 0;
    // What the layer's windows are built under.
    virtual SceneObject& Container() const = 0;

    // The callbacks run ahead of the window's own completion events, also when the animation is killed.
    virtual void ShowWindow(IBaseWindow& window, Callback<> onShowEvent, bool isShading) = 0;
    virtual void HideWindow(IBaseWindow* window, AnimationOptions nextWindowAnimation, Callback<> onHideEvent) = 0;
    // Ends the window's running hide inside the call.
    virtual void FinishHide(IBaseWindow& window) = 0;
    // Takes the layer out of sight and out of reach of pointers, or brings it back. Its windows stay open.
    virtual void SetAside(bool isAside) = 0;
};

// The dim overlay behind a window. It takes one tap a second.
class ShadingUI : public View, public IPointerClickHandler {
public:
    void Show();
    void Hide();
    void SetClickableState(bool isEnabled);
    void OnPointerClick(const PointerEvent& event) override;

    Event<> ClickEvent;
    bool IsClickableDefault = true;

private:
    static constexpr float kDuration = 0.5f;
    static constexpr float kFadeTarget = 0.5f;
    static constexpr float kClickDelaySeconds = 1;

    void OnEnable() override { _isClickable = IsClickableDefault; }
    Tween FadeTo(float alpha);
    Routine DelayClicks();

    bool _isClickable = true;
    bool _isShown = false;
    Tween _tween;
};

// A layer's manager: it registers itself, shades, and scales in and out the windows that bring no animation.
class BaseWindowManager : public View, public IWindowManager {
public:
    // Without a container the windows go under the manager itself.
    struct Widgets {
        Ref<SceneObject> Container;
        Ref<ShadingUI> Shading;
    };
    explicit BaseWindowManager(Widgets widgets) : _widgets(std::move(widgets)) {}

    SceneObject& Container() const override { return _widgets.Container ? *_widgets.Container : GetObject(); }
    void ShowWindow(IBaseWindow& window, Callback<> onShowEvent, bool isShading) override;
    void HideWindow(IBaseWindow* window, AnimationOptions nextWindowAnimation, Callback<> onHideEvent) override;
    void FinishHide(IBaseWindow& window) override;
    void SetAside(bool isAside) override;

protected:
    void Start() override;
    void OnDestroy() override;

    virtual void OnCloseHandler(IBaseWindow& window) { window.CompleteHideEvent.Invoke(); }
    virtual void ShowAnimation(IBaseWindow& window, Callback<> onShown);
    virtual void HideAnimation(IBaseWindow* window, AnimationOptions nextWindowAnimation, Callback<> onHidden);
    virtual void Shading(bool isShading);
    virtual void ShadingClickHandler() { _closeWindowSignal->Dispatch(WindowLayer()); }

private:
    static constexpr float kTweenDuration = 0.35f;

    struct RunningHide {
        Ref<IBaseWindow> Window;
        Tween Animation;
    };

    void AddManagerToWindowService();

    InjectOptional<IWindowsModel> _windowsModel{this};
    InjectOptional<IWindowManagerService> _windowManagerService{this};
    Inject<WindowServiceInitializedSignal> _initializedSignal{this};
    Inject<CloseWindowSignal> _closeWindowSignal{this};
    Widgets _widgets;
    std::vector<RunningHide> _hides;
};

// The manager of any layer. It sits on the layer's canvas, which it draws at the layer's number.
class WindowManager : public BaseWindowManager {
public:
    WindowManager(WindowLayers layer, Widgets widgets) : BaseWindowManager(std::move(widgets)), _windowLayer(layer) {}

    WindowLayers WindowLayer() const override { return _windowLayer; }

    void ResetOrder() { DrawAt(_windowLayer, 0, true); }
    void PutOver(WindowLayers targetCanvas, bool blockRaycast) { DrawAt(targetCanvas, 1, blockRaycast); }
    void PutUnder(WindowLayers targetCanvas, bool blockRaycast) { DrawAt(targetCanvas, -1, blockRaycast); }

private:
    void OnCreate() override { ResetOrder(); }
    void DrawAt(WindowLayers layer, int offset, bool blockRaycast);

    WindowLayers _windowLayer;
};

// The manager of the notification popups, which never changes its drawing order.
class NotificationManagerCanvas : public BaseWindowManager {
public:
    using BaseWindowManager::BaseWindowManager;
    WindowLayers WindowLayer() const override { return WindowLayers::NotificationPopUp; }
};

// The same for the top bar.
class TopbarManagerCanvas : public BaseWindowManager {
public:
    using BaseWindowManager::BaseWindowManager;
    WindowLayers WindowLayer() const override { return WindowLayers::TopBar; }
};

// Makes `object` a layer's canvas, with its shading and its container, for a manager to be put on.
BaseWindowManager::Widgets BuildLayerCanvas(SceneObject& object, WindowLayers layer);
// Gives a scene its four layers.
void AddWindowLayers(SceneObject& parent);

}  // namespace orbika::ui
