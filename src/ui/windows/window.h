#pragma once

#include <functional>

#include "engine/canvas/ui_builder.h"
#include "engine/controls/button.h"
#include "engine/injection/view.h"
#include "engine/routines/routine.h"
#include "engine/scene/template.h"
#include "engine/tweens/tween.h"
#include "ui/api/window_signals.h"

namespace orbika::camera {
class ICameraController;
}

// The bases of every window, and their registration. A window that overrides a lifecycle step calls its base's first.
namespace orbika::ui {

class IAnimationStrategy;
class IWindowsModel;

// A window that takes a payload, which it is given before it is enabled.
class IOptionWindow {
public:
    virtual ~IOptionWindow() = default;
    virtual void SetOptions(std::shared_ptr<WindowOptions> options) = 0;
};

// A window that its layer's manager scales in and out. One instance serves every opening, so `OnEnable` fills it.
class BaseWindow : public View, public IBaseWindow {
public:
    WindowLayers WindowLayer() const override { return _layer; }
    TypeId WindowType() const override { return _type; }
    RectTransform& GetRectTransform() const override { return RectTransform::Of(GetObject()); }

    bool IsWindowInitialized() const override { return _isWindowInitialized; }
    void SetWindowInitialized(bool isInitialized) override { _isWindowInitialized = isInitialized; }
    void EnableWindow() override { GetObject().SetActive(true); }
    void DisableWindow() override;

    void Hide() override;
    Tween ShowAnimation() override { return {}; }
    Tween HideAnimation() override { return {}; }

    // Set by the builder, if the window has one.
    Ref<Button> CloseButton;

protected:
    void OnEnable() override;
    // Lets this much game time pass in sight: while a tutorial keeps the window out of sight its clock stands still,
    // so that a window which closes itself after a time is seen for all of it.
    Routine WaitSecondsInSight(float seconds);

private:
    friend struct WindowTemplate;

    InjectOptional<IWindowsModel> _windowsModel{this};
    TypeId _type;
    WindowLayers _layer = WindowLayers::None;
    bool _isWindowInitialized = false;
};

// A window that is animated by the strategy on its object (animation/strategies.h) and takes no taps meanwhile.
class BaseAnimatedWindow : public BaseWindow {
public:
    Tween ShowAnimation() override;
    Tween HideAnimation() override;

    // Set by the builder: while such a window is open, the station is not drawn.
    bool IsFullScreenWindow = false;

protected:
    void OnCreate() override;

    Inject<OpenWindowSignal> _openWindowSignal{this};

private:
    void CreateBlockingPlate();
    void RaiseBlockingPlate();
    void BlockTouches();
    void OnWindowOpened(const Ref<IBaseWindow>& window);
    Routine FinishShowAfter(Tween show);
    void SetStationDrawn(bool isDrawn);

    Inject<HandleOpenWindowSignal> _handleOpenWindowSignal{this};
    InjectOptional<camera::ICameraController> _cameraController{this};
    Ref<IAnimationStrategy> _animationStrategy;
    Tween _showAnimation;
    Tween _hideAnimation;
    RoutineHandle _showEnding;
    Ref<SceneObject> _fullScreenBlockingPlate;
    // Only for a window with canvases of its own.
    Ref<Canvas> _plateCanvas;
    bool _coversStation = false;
};

// Tells whether a window may take the options that it is offered, and logs why not.
bool AcceptsOptions(TypeId expected, const WindowOptions* offered, bool isOfType, bool holdsOptions);

// Gives a window base its typed options, which last until the window is disabled.
template <class Base, class T>
class WithOptions : public Base, public IOptionWindow {
public:
    const std::shared_ptr<T>& Options() const { return _options; }

    void SetOptions(std::shared_ptr<WindowOptions> options) override {
        auto typed = std::dynamic_pointer_cast<T>(options);
        if (AcceptsOptions(TypeId::Of<T>(), options.get(), typed != nullptr, _options != nullptr)) _options = typed;
    }

protected:
    void OnDisable() override {
        Base::OnDisable();
        _options = nullptr;
    }

private:
    std::shared_ptr<T> _options;
};

template <class T>
using BaseOptionsWindow = WithOptions<BaseWindow, T>;
template <class T>
using BaseAnimatedOptionsWindow = WithOptions<BaseAnimatedWindow, T>;

// How a window class is built: one entry of the resource folder "Windows".
struct WindowTemplate {
    static constexpr const char* kFolder = "Windows";

    TypeId Type;
    WindowLayers Layer = WindowLayers::None;
    // Fills a root that covers the screen, and puts the window's class on it.
    std::function<void(Ui root)> Build;

    void Register() const;
    static std::vector<std::shared_ptr<const WindowTemplate>> LoadAll();
    // A new, inactive instance.
    BaseWindow& Instantiate(SceneObject& container) const;
};

// Call it from the feature's installer:  ui::RegisterWindow<MailPopup>(ui::WindowLayers::Popup, &BuildMailPopup);
template <class Window>
void RegisterWindow(WindowLayers layer, std::function<void(Ui root)> build) {
    WindowTemplate{TypeId::Of<Window>(), layer, std::move(build)}.Register();
}

// The registered class of that name, with or without namespaces; unset when there is none.
TypeId FindWindowType(std::string_view className);

}  // namespace orbika::ui
