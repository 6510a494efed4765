#pragma once

#include <string>

#include "ui/api/window_signals.h"

namespace orbika::ui {

// Opened with `AlertNotificationOptions`, it shows the toast at a height of its own and closes itself.
class NotificationWindowView;

enum class AlertNotificationType { None, Info, Warning, Error };

// Who raised a toast: by convention the raiser's `this`. It is only ever compared.
using ToastId = const void*;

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
