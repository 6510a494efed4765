#pragma once

#include <memory>
#include <vector>

#include "engine/core/signal.h"
#include "ui/api/window_layers.h"

namespace orbika {
class RectTransform;
class Tween;
}  // namespace orbika

// All that a feature needs to open, close and watch windows. The window's class need only be declared.
namespace orbika::ui {

enum class AnimationOptions { None, Instant };

// What becomes of a request whose layer is occupied.
enum class QueueOptions {
    // It is dropped.
    None,
    // It waits for its turn.
    Queued,
    // It closes the open window and discards those that wait.
    Force,
    // It closes the open window, which comes back afterwards.
    ForceQueued,
};

// The base of what a window is given to show.
struct WindowOptions {
    virtual ~WindowOptions() = default;
};

// One wish to open one window. Two requests are the same only when they are one object.
struct OpenWindowRequest {
    TypeId Type;
    std::shared_ptr<ui::WindowOptions> WindowOptions = std::make_shared<ui::WindowOptions>();
    // `Instant` also skips the hide of the window that this request waits behind.
    ui::AnimationOptions AnimationOptions = ui::AnimationOptions::None;
    // While this window is open, every other request is refused.
    bool IsBlacklistEnabled = false;
    ui::QueueOptions QueueOptions = ui::QueueOptions::None;
    bool IsShadingEnabled = true;
    // The game opens it by itself, not at the player's tap, as a prompt that falls due. Such a request waits while
    // something holds them back (`IWindowsHoldModel`).
    bool OpensUnasked = false;
    // For a prompt that waits for conditions of its own before it is asked for: a request that was kept for later is
    // handed back here once let go, in place of opening, after the others let go with it have had their turn. So its
    // sender waits for them again, as when it fell due, and asks again with this same request.
    Callback<std::shared_ptr<OpenWindowRequest>> WhenLetGo;
    // Set by the window service when it is first asked for: the kept requests are asked again in this order.
    uint64_t AskedOrder = 0;

    int CompareTo(const OpenWindowRequest* other) const { return other == this ? 0 : 1; }
};
using WindowRequestPtr = std::shared_ptr<OpenWindowRequest>;

template <class Window>
WindowRequestPtr RequestFor(OpenWindowRequest request = {}) {
    request.Type = TypeId::Of<Window>();
    return std::make_shared<OpenWindowRequest>(std::move(request));
}

using HideWindowEvent = Event<WindowLayers>;

// What the window service and the listeners of its signals know of a window.
class IBaseWindow {
public:
    virtual ~IBaseWindow() = default;

    virtual WindowLayers WindowLayer() const = 0;
    virtual TypeId WindowType() const = 0;
    template <class Window>
    bool Is() const {
        return WindowType() == TypeId::Of<Window>();
    }
    virtual RectTransform& GetRectTransform() const = 0;

    // True from the end of the show until the window is disabled.
    virtual bool IsWindowInitialized() const = 0;
    virtual void SetWindowInitialized(bool isInitialized) = 0;
    virtual void EnableWindow() = 0;
    virtual void DisableWindow() = 0;

    // Asks to be closed; nothing happens before the show has completed.
    virtual void Hide() = 0;
    // An unset tween leaves the animation to the layer's manager.
    virtual Tween ShowAnimation() = 0;
    virtual Tween HideAnimation() = 0;
    // Whether it takes the place where the HUD's toasts show, and the player's eyes with it; a banner at the edge or
    // an unseen window does not.
    virtual bool CoversToasts() const { return true; }

    // The request that it was last opened with.
    WindowRequestPtr OpenOptions;
    Event<> CompleteShowEvent;
    HideWindowEvent StartHideEvent;
    Event<> CompleteHideEvent;
    // For the window's own use: the window system does not look at it.
    bool IsClosable = true;
};

// A refusal is only logged.
//
//     _openWindow->Open<MailPopup>({.WindowOptions = options, .QueueOptions = ui::QueueOptions::Force});
struct OpenWindowSignal : Signal<WindowRequestPtr> {
    template <class Window>
    void Open(OpenWindowRequest request = {}) {
        Dispatch(RequestFor<Window>(std::move(request)));
    }
};
struct OpenMultipleWindowsSignal : Signal<std::vector<WindowRequestPtr>> {};
struct CloseWindowSignal : Signal<WindowLayers> {};
struct CloseMultipleWindowsSignal : Signal<std::vector<WindowLayers>> {};

// The window has its options but is not enabled yet; its show has completed; its hide has completed.
struct HandleOpenWindowBeforeInitSignal : Signal<Ref<IBaseWindow>> {};
struct HandleOpenWindowSignal : Signal<Ref<IBaseWindow>> {};
struct HandleCloseWindowSignal : Signal<Ref<IBaseWindow>> {};

struct WindowServiceInitializedSignal : Signal<> {};

}  // namespace orbika::ui
