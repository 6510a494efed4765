#pragma once

#include <deque>

#include "framework/boot/installer.h"
#include "ui/api/toasts.h"
#include "ui/windows/window.h"

namespace orbika {
class Text;
}

namespace orbika::ui {

// Shows toasts one at a time: each rises, holds and collapses. It keeps each toast's `Fate`.
class ALocalAlert : public View {
public:
    struct Widgets {
        Ref<CanvasGroup> Group;
        Ref<RectTransform> Content;
        Ref<Text> NotificationText;
    };
    explicit ALocalAlert(Widgets widgets) : _widgets(std::move(widgets)) {}

    virtual void AddMessageToQueue(const ToastPtr& options);
    void HideMessage(ToastId id);
    void ClearQueue();

protected:
    virtual void SetupMessage(const AlertNotificationOptions& options) = 0;

    Widgets _widgets;
    std::deque<ToastPtr> _messagesQueue;
    ToastPtr _currentMessage;

private:
    void OnCreate() override;
    void Start() override;
    void TryShowMessage();
    void CompleteMessage();
    void ShowAnimation(const AlertNotificationOptions& options);
    void ShowNext();
    void Reset();

    InjectOptional<ShowNotificationSignal> _showSignal{this};
    InjectOptional<HideNotificationSignal> _hideSignal{this};
    // Anchored, so that it follows a resized window.
    Vec2 _spawnPosition;
    Tween _sequence;
};

// The HUD's toast. It formats each message by its style, and drops one that is already showing or waiting.
class BaseAlertNotificationView : public ALocalAlert {
public:
    struct NotificationStyle {
        AlertNotificationType Type;
        // "{0}" stands for the message.
        std::string TextFormat;
    };
    BaseAlertNotificationView(Widgets widgets, std::vector<NotificationStyle> styles)
        : ALocalAlert(std::move(widgets)), _styles(std::move(styles)) {}

    void AddMessageToQueue(const ToastPtr& options) override;

private:
    void SetupMessage(const AlertNotificationOptions& options) override;

    std::vector<NotificationStyle> _styles;
};

// An unseen window that raises its options as a toast at the holder's height, and closes itself.
class NotificationWindowView : public BaseOptionsWindow<AlertNotificationOptions> {
public:
    explicit NotificationWindowView(Ref<SceneObject> holder) : _holder(std::move(holder)) {}

    bool CoversToasts() const override { return false; }

private:
    void OnEnable() override;
    Routine CloseLater(ToastId id);

    InjectOptional<CloseWindowSignal> _closeWindowSignal{this};
    InjectOptional<ShowNotificationSignal> _showSignal{this};
    InjectOptional<HideNotificationSignal> _hideSignal{this};
    Ref<SceneObject> _holder;
};

// Declares the toast signals and the toast window.
class AlertsInstaller : public framework::Installer {
    void MapInjections(Injector& injector) override;
};

// The toast, over every window layer but the top bar.
void AddToast(Ui canvas);

}  // namespace orbika::ui
