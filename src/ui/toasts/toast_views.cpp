/*
 * Shows queued toasts one at a time, and runs the window that raises a toast of its own. The show
 * signal leads to `AddMessageToQueue`; if nothing is on screen, the front toast is set up and
 * animated. The end of its animation, or a hide signal with its id, moves on to the next. Each
 * toast's `Fate` is updated on the way, and waiting toasts marked as dropped are skipped. The
 * HUD's view puts a filter for repeats in front of the queue.
 */
#include "ui/toasts/toast_views.h"

#include "engine/core/world.h"
#include "engine/tweens/ui_tweens.h"
#include "ui/kit/kit.h"

namespace orbika::ui {
namespace {

// In canvas units.
constexpr float kYPathLength = 100;
constexpr float kAnimationDuration = 0.5f;
constexpr float kHidingDelay = 1.25f;
constexpr float kHidingAnimationDuration = 0.25f;
// A toast runs for 0.5 + 1.25 + 0.25 = 2 seconds, so the window's hide signal cuts short only one
// that had to wait behind others and is still on screen.
constexpr float kWindowCloseDelay = 5;

void BuildNotificationWindow(Ui root) {
    constexpr Vec2 kHolderAnchor{0.5f, 0.68f};
    root.Add<NotificationWindowView>(root.Child("Holder").At(kHolderAnchor).Size(0).GetObject());
}

}  // namespace

// A toast rests at half the screen's height unless `YPosition` is changed before it shows, as the
// notification window does.
AlertNotificationOptions::AlertNotificationOptions(ToastId id, std::string message, AlertNotificationType style)
    : ID(id), Style(style), YPosition(World::Current().ScreenSize().y / 2), Message(std::move(message)) {}

void ALocalAlert::OnCreate() {
    // Read before `Reset`, which writes this position back to the content.
    _spawnPosition = _widgets.Content->AnchoredPosition();
    Reset();
}

void ALocalAlert::Start() {
    if (_showSignal) _showSignal->AddListener(this, &ALocalAlert::AddMessageToQueue);
    if (_hideSignal) _hideSignal->AddListener(this, &ALocalAlert::HideMessage);
}

void ALocalAlert::AddMessageToQueue(const ToastPtr& options) {
    // Clearing also empties `_currentMessage`, so the check below lets a forced toast on screen at
    // once.
    if (options->Force) ClearQueue();
    // Options let go before, as a repeat or by a forced toast, wait again: a window that opens once more raises its
    // own options again.
    options->Fate = ToastFate::Waiting;
    _messagesQueue.push_back(options);
    if (!_currentMessage) TryShowMessage();
}

void ALocalAlert::HideMessage(ToastId id) {
    // Only the toast on screen can be hidden; one that still waits keeps its place in the queue.
    if (!_currentMessage || _currentMessage->ID != id) return;
    _currentMessage->Fate = ToastFate::CutOff;
    ShowNext();
}

void ALocalAlert::ClearQueue() {
    // The one on screen goes when the next one shows.
    if (_currentMessage) _currentMessage->Fate = ToastFate::CutOff;
    _currentMessage = nullptr;
    for (const ToastPtr& waiting : _messagesQueue) waiting->Withdraw();
    _messagesQueue.clear();
}

void ALocalAlert::CompleteMessage() {
    // Null after a `ClearQueue` that no new toast followed: the animation then runs out here, and
    // the fate stays cut off.
    if (_currentMessage) _currentMessage->Fate = ToastFate::Seen;
    ShowNext();
}

void ALocalAlert::ShowNext() {
    // `ShowAnimation` resets too, but with an empty queue this call alone takes a hidden toast off
    // the screen.
    Reset();
    TryShowMessage();
}

void ALocalAlert::TryShowMessage() {
    // With an empty queue this stays null, which tells the next `AddMessageToQueue` to show its
    // toast at once.
    _currentMessage = nullptr;
    while (!_messagesQueue.empty() && _messagesQueue.front()->Fate == ToastFate::Dropped) _messagesQueue.pop_front();
    if (_messagesQueue.empty()) return;
    _currentMessage = _messagesQueue.front();
    _messagesQueue.pop_front();
    _currentMessage->Fate = ToastFate::Showing;
    SetupMessage(*_currentMessage);
    ShowAnimation(*_currentMessage);
}

void ALocalAlert::ShowAnimation(const AlertNotificationOptions& options) {
    Reset();
    SceneObject& content = _widgets.Content->GetObject();
    const float restY = options.YPosition;
    // The path is in canvas units and the positions are in world units: at a world scale of 0.5
    // the toast starts 50 below its resting height.
    const float startY = restY - kYPathLength * content.WorldScale().y;
    content.SetActive(true);
    content.SetPosition({content.Position().x, startY, 0});

    // The rise ends at 0.5 seconds, the hold at 1.75 and the collapse at 2, where
    // `CompleteMessage` brings up the next toast.
    _sequence = Tweens::Sequence(this)
                    .Append(Tweens::Fade(_widgets.Group, 1, kAnimationDuration))
                    .Join(Tweens::MoveY(content, restY, kAnimationDuration))
                    .AppendInterval(kHidingDelay)
                    .Append(Tweens::Fade(_widgets.Group, 0, kHidingAnimationDuration))
                    .Join(Tweens::Scale(content, Vec3(0, 1, 0), kHidingAnimationDuration))
                    .Join(Tweens::MoveY(content, startY, kHidingAnimationDuration))
                    .OnComplete(this, &ALocalAlert::CompleteMessage);
}

void ALocalAlert::Reset() {
    std::exchange(_sequence, {}).Kill();
    _widgets.Group->SetAlpha(0);
    _widgets.Content->SetAnchoredPosition(_spawnPosition);
    _widgets.Content->GetObject().SetActive(false);
    // The collapse ends at an x scale of 0, which would leave the next toast without width.
    _widgets.Content->GetObject().SetLocalScale(1);
}

void BaseAlertNotificationView::AddMessageToQueue(const ToastPtr& options) {
    const auto isSame = [&](const ToastPtr& other) {
        // A dropped toast may still sit in the queue, but it will be skipped, so it must not block
        // an equal one.
        return other && other->Fate != ToastFate::Dropped && *other == *options;
    };
    // This comes before the base class looks at `Force`, so a forced repeat does not clear the
    // queue.
    if (isSame(_currentMessage) || std::ranges::any_of(_messagesQueue, isSame)) {
        // Unless it is that very toast, raised again.
        if (options != _currentMessage && std::ranges::find(_messagesQueue, options) == _messagesQueue.end()) {
            options->Withdraw();
        }
        return;
    }
    ALocalAlert::AddMessageToQueue(options);
}

void BaseAlertNotificationView::SetupMessage(const AlertNotificationOptions& options) {
    // A style without an entry shows the bare message.
    const auto style = std::ranges::find(_styles, options.Style, &NotificationStyle::Type);
    _widgets.NotificationText->SetText(
        style == _styles.end() ? options.Message : fmt::format(fmt::runtime(style->TextFormat), options.Message));
}

void NotificationWindowView::OnEnable() {
    BaseWindow::OnEnable();
    // Started before the check for options, so a window opened without them closes as well.
    StartRoutine(CloseLater(Options() ? Options()->ID : nullptr));
    if (!Options()) return;
    // The last hide has left the window without size, and the holder in its middle.
    GetObject().SetLocalScale(1);
    Options()->YPosition = _holder->Position().y;
    if (_showSignal) _showSignal->Dispatch(Options());
}

Routine NotificationWindowView::CloseLater(ToastId id) {
    co_await WaitSecondsInSight(kWindowCloseDelay);
    if (_closeWindowSignal) _closeWindowSignal->Dispatch(WindowLayers::Popup);
    if (_hideSignal) _hideSignal->Dispatch(id);
}

void AlertsInstaller::MapInjections(Injector& injector) {
    injector.BindSignals<ShowNotificationSignal, HideNotificationSignal>(Scope::Shared);
    RegisterWindow<NotificationWindowView>(WindowLayers::Popup, &BuildNotificationWindow);
}

void AddToast(Ui canvas) {
    constexpr float kWidth = 900;
    constexpr int kSortingOrder = static_cast<int>(WindowLayers::TopBar) - 1;
    const Ui root = canvas.Child("Toast").SortAt(kSortingOrder);
    const auto group = root.Add<CanvasGroup>();
    // Taps pass through the toast to whatever lies under it.
    group->SetBlocksRaycasts(false);

    const Ui content =
        root.Picture("UI/Hud/toast").At(Anchor::kCenter).Width(kWidth).FitHeight().Column().Pad({44, 30, 44, 38});
    const TextStyle style{.Size = theme::kNumber.Size, .Font = FontWeight::ExtraBold};
    const std::vector<BaseAlertNotificationView::NotificationStyle> styles{
        {AlertNotificationType::Info, "{0}"},
        {AlertNotificationType::Warning, "<color=#FFD35A>{0}</color>"},
        {AlertNotificationType::Error, "<color=#FF8F87>{0}</color>"},
    };
    root.Add<BaseAlertNotificationView>(ALocalAlert::Widgets{group, content, kit::Label(content, {}, style)}, styles);
}

}  // namespace orbika::ui
