/*
 * Builds windows from registered templates and runs each window's own share of opening and
 * closing. An instance starts inactive, with its type and layer filled in. Hide only announces the
 * wish to close, and DisableWindow switches the object off. An animated window puts up a clear
 * plate against taps during its animations, and a full-screen one turns the station's camera off
 * while it covers the station.
 */
#include "ui/windows/window.h"

#include "camera/api/camera_controller.h"
#include "engine/canvas/canvas.h"
#include "engine/core/world.h"
#include "engine/resources/resources.h"
#include "platform/log.h"
#include "ui/api/window_services.h"
#include "ui/windows/animation/strategies.h"

namespace orbika::ui {
namespace {

std::string TemplatePath(std::string_view className) {
    return fmt::format("{}/{}", WindowTemplate::kFolder, className);
}

}  // namespace

void BaseWindow::OnEnable() {
    if (!CloseButton) return;
    // A window that was closed from outside is still listening.
    CloseButton->OnClick.Remove(this, &BaseWindow::Hide);
    CloseButton->OnClick.Add(this, &BaseWindow::Hide);
}

// Counts down by frames, so it can overrun by part of one: 1 second at 0.4 a frame leaves 0.6,
// 0.2, then -0.2, and ends on the third. Zero or less returns at once.
Routine BaseWindow::WaitSecondsInSight(float seconds) {
    for (float left = seconds; left > 0;) {
        co_await NextFrame();
        if (!_windowsModel || !_windowsModel->IsOutOfSight(_layer)) left -= Time::Delta();
    }
}

void BaseWindow::DisableWindow() {
    GetObject().SetActive(false);
    _isWindowInitialized = false;
}

void BaseWindow::Hide() {
    if (!_isWindowInitialized) return;
    // Further taps on the button announce nothing; OnEnable puts the listener back at the next
    // opening.
    if (CloseButton) CloseButton->OnClick.Remove(this, &BaseWindow::Hide);
    StartHideEvent.Invoke(WindowLayer());
}

void BaseAnimatedWindow::OnCreate() {
    CreateBlockingPlate();
    _animationStrategy = GetObject().GetComponent<IAnimationStrategy>();

    // Ahead of `Hide`, so that the hide sees the press animation running.
    const auto listener = GetObject().GetComponent<IWindowCloseButtonListener>();
    if (CloseButton && listener) {
        CloseButton->OnClick.Add(listener.Get(), &IWindowCloseButtonListener::OnCloseButtonPressed);
    }
    _handleOpenWindowSignal->AddListener(this, &BaseAnimatedWindow::OnWindowOpened);
    // An instant hide does not pass through `HideAnimation`.
    CompleteHideEvent.Add(this, [this] { SetStationDrawn(true); });
}

void BaseAnimatedWindow::CreateBlockingPlate() {
    // So large that it covers the screen wherever an animation takes the window.
    constexpr float kPlateScale = 100;
    const Ui plate = Ui(GetObject()).Child("RaycastBlockingPlate").Stretch().Hidden();
    plate.Background({}, Color::Clear());
    plate.GetObject().SetLocalScale(kPlateScale);
    _fullScreenBlockingPlate = plate.GetObject();
}

// Canvases of the window's own that sort above it, such as those of tabs, would take taps past the plate.
void BaseAnimatedWindow::RaiseBlockingPlate() {
    // With the layer at order 10 and tab canvases at 11 and 13, the plate goes to 14. Inactive
    // canvases count too, so one switched on during the animation stays below it.
    const Canvas* layer = GetRectTransform().RootCanvas();
    int top = layer ? layer->SortingOrder() : 0;
    bool isCovered = false;
    for (const Ref<Canvas>& canvas : GetObject().GetComponentsInChildren<Canvas>(Search::IncludeInactive)) {
        // Counting the plate's own canvas would lift it by one at every call.
        if (canvas == _plateCanvas || !canvas->OverrideSorting() || canvas->SortingOrder() < top) continue;
        top = canvas->SortingOrder();
        isCovered = true;
    }
    // Once the plate has a canvas it is placed anew each time, so it also comes down when the
    // others have gone.
    if (!isCovered && !_plateCanvas) return;
    if (!_plateCanvas) {
        Ui(*_fullScreenBlockingPlate).SortAt(top + 1);
        _plateCanvas = _fullScreenBlockingPlate->GetComponent<Canvas>();
    }
    _plateCanvas->SetSortingOrder(top + 1);
}

void BaseAnimatedWindow::BlockTouches() {
    RaiseBlockingPlate();
    _fullScreenBlockingPlate->SetActive(true);
}

Tween BaseAnimatedWindow::ShowAnimation() {
    if (_showAnimation.IsPlaying()) return _showAnimation;
    _showAnimation = _animationStrategy ? _animationStrategy->Show() : Tween();
    BlockTouches();
    // With no tween the manager scales the window itself and the station goes at once; otherwise
    // it stays drawn until the tween ends.
    if (!_showAnimation) SetStationDrawn(false);
    _showEnding = StartRoutine(FinishShowAfter(_showAnimation));
    return _showAnimation;
}

Routine BaseAnimatedWindow::FinishShowAfter(Tween show) {
    if (show) {
        co_await show;
    } else {
        co_await NextFrame();
    }
    _fullScreenBlockingPlate->SetActive(false);
    SetStationDrawn(false);
}

Tween BaseAnimatedWindow::HideAnimation() {
    if (_hideAnimation.IsPlaying()) return _hideAnimation;
    // Left running, the end of an interrupted show would lower the plate and take the station away
    // during the hide.
    _showEnding.Stop();
    _hideAnimation = _animationStrategy ? _animationStrategy->Hide() : Tween();
    BlockTouches();
    // The station has to be back before the window uncovers it. The plate stays up; the next
    // opening takes it down.
    SetStationDrawn(true);
    return _hideAnimation;
}

void BaseAnimatedWindow::OnWindowOpened(const Ref<IBaseWindow>& window) {
    // The manager skips ShowAnimation for an instant opening, so the strategy's end state, the
    // plate and the station are settled here.
    if (window.Get() != this || OpenOptions->AnimationOptions != AnimationOptions::Instant) return;
    if (_animationStrategy) _animationStrategy->ShowInstant();
    _fullScreenBlockingPlate->SetActive(false);
    SetStationDrawn(false);
}

void BaseAnimatedWindow::SetStationDrawn(bool isDrawn) {
    // Repeats are dropped, so an animated hide, which asks for the station again on
    // CompleteHideEvent, turns the camera on once.
    if (!IsFullScreenWindow || _coversStation != isDrawn) return;
    _coversStation = !isDrawn;
    if (_cameraController) _cameraController->SetCameraActiveState(isDrawn);
}

// Null options count as the wrong type, and options already held stay until the window is
// disabled.
bool AcceptsOptions(TypeId expected, const WindowOptions* offered, bool isOfType, bool holdsOptions) {
    if (!isOfType) {
        Log::Warning("Unexpected type of option. Expected {} Got {}", expected.Name(),
                     offered ? NameOf(typeid(*offered)) : "");
    } else if (holdsOptions) {
        Log::Warning("Warning! You mustn't rewrite the options");
    }
    return isOfType && !holdsOptions;
}

void WindowTemplate::Register() const {
    Resources::Register(TemplatePath(Type.Name()), std::make_shared<WindowTemplate>(*this));
}

std::vector<std::shared_ptr<const WindowTemplate>> WindowTemplate::LoadAll() {
    std::vector<std::shared_ptr<const WindowTemplate>> templates;
    for (const std::string& path : Resources::StoredPaths(TypeId::Of<WindowTemplate>(), kFolder)) {
        templates.push_back(Resources::Find<WindowTemplate>(path));
    }
    return templates;
}

BaseWindow& WindowTemplate::Instantiate(SceneObject& container) const {
    const auto build = [this](SceneObject& root) {
        // Inactive first, so that the window is not enabled while half built. Build must put a
        // window class on the root, since it is dereferenced below.
        root.SetActive(false);
        Build(Ui(root).Stretch());
        BaseWindow& window = *root.GetComponent<BaseWindow>();
        window._type = Type;
        window._layer = Layer;
    };
    return orbika::Instantiate<BaseWindow>({std::string(Type.Name()), build}, &container);
}

TypeId FindWindowType(std::string_view className) {
    // Both game::ui::MailPopup and Game.MailPopup come down to MailPopup, the name that templates
    // are stored under.
    const size_t separator = className.find_last_of(".:");
    if (separator != std::string_view::npos) className.remove_prefix(separator + 1);
    const auto found = Resources::Find<WindowTemplate>(TemplatePath(className));
    return found ? found->Type : TypeId();
}

}  // namespace orbika::ui
