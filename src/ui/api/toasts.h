#pragma once

#include <string>

#include "ui/api/window_signals.h"

namespace orbika::ui {

// Opened with `AlertNotificationOptions`, it shows the toast at a height of its own and closes itself.
class NotificationWindowView;

enum class AlertNotificationType { None, Info, Warning, Error };

// Who raised a toast: by convention the raiser's `this`. It is only ever compared.
using ToastId = const void*;

// What has become of a toast, kept by the toast view for a raiser that must know whether the player saw it.
enum class ToastFate {
    // Not yet on screen.
    Waiting,
    Showing,
    // It was on screen for its whole time.
    Seen,
    // On screen, but not for its whole time: a forced toast or a hide cut it off.
    CutOff,
    // Never on screen: a forced toast emptied the queue, it was the same as one showing or waiting, or it was
    // withdrawn.
    Dropped,
};

// One toast.
struct AlertNotificationOptions : WindowOptions {
    explicit AlertNotificationOptions(ToastId id, std::string message = {},
                                      AlertNotificationType style = AlertNotificationType::Error);

    bool operator==(const AlertNotificationOptions& other) const { return ID == other.ID && Message == other.Message; }

    const ToastId ID;
    AlertNotificationType Style;
    // Where it comes to rest, in pixels from the bottom; at first the middle of the screen.
    float YPosition;
    // Cuts in, and drops the toasts that wait.
    bool Force = false;
    std::string Message;
    ToastFate Fate = ToastFate::Waiting;

    // One that still waits never shows.
    void Withdraw() {
        if (Fate == ToastFate::Waiting) Fate = ToastFate::Dropped;
    }
};
using ToastPtr = std::shared_ptr<AlertNotificationOptions>;

struct ShowNotificationSignal : Signal<ToastPtr> {
    void Show(ToastId id, std::string message, AlertNotificationType style = AlertNotificationType::Error) {
        Dispatch(std::make_shared<AlertNotificationOptions>(id, std::move(message), style));
    }
};

// Withdraws the toast on screen if it has this id.
struct HideNotificationSignal : Signal<ToastId> {};

}  // namespace orbika::ui
