/*
 * Builds and runs the two screens that ask the player to retry a lost connection: a popup window
 * for the running game and a plain canvas for the start. Both share one retry body, whose button
 * starts a check with the network service and whose answer event drives the screen around it. A
 * successful retry hides the screen, and a failed one leaves it up with the button usable again.
 * The start screen is shown by a signal, the popup through the window signal with its options.
 */
#include "persistence/network/reconnect_screens.h"

#include "ui/kit/art.h"
#include "ui/windows/window_frames.h"

namespace orbika::persistence {
namespace {

// Over the loader and the tutorials, whose shading would take the taps meant for the retry button.
constexpr int kReconnectOrder = 28500;
// One full turn per second, measured in unscaled time so that the loader also turns while game
// time is stopped.
constexpr float kLoaderDegreesPerSecond = -360;

ConnectionRetry& AddRetryBody(Ui body, const char* messageTerm) {
    const Ui picture = body.Child("Picture").Height(300);
    picture.Picture(kit::art::kGlow, theme::kBlue.WithAlpha(0.45f)).Size(380);
    kit::Icon(picture, "UI/Icons/ui_icn_offline", 240);
    kit::Body(body, kit::Term(messageTerm)).MinHeight(130);

    const auto button = kit::Button(body, kit::Term("Connection/retry")).Named("Retry");
    const auto loader = Ui(button->Face()->GetObject()).Picture(kit::art::kRing).Named("Loader");
    loader.At(Anchor::kCenter, 0, 6).Size(72);
    loader->SetFillMethod(Image::FillMethod::Radial);
    loader->SetFillAmount(0.75f);
    return *body.Add<ConnectionRetry>(
        ConnectionRetry::Widgets{button, loader.GetObject(), button->Label()->GetObject()});
}

}  // namespace

void ConnectionRetry::OnCreate() { _widgets.RetryButton->OnClick.Add(this, &ConnectionRetry::Retry); }

void ConnectionRetry::Update() {
    if (!_widgets.Loader->IsActiveSelf()) return;
    _widgets.Loader->Rotate({0, 0, kLoaderDegreesPerSecond * Time::UnscaledDelta()});
}

void ConnectionRetry::Retry() {
    ShowBusy(true);
    // Each check gets a fresh source, because OnDisable cancels the current one and a cancelled
    // token would silence the next answer.
    _pendingCheck = {};
    _networkService->CheckInternetConnection({this, &ConnectionRetry::OnChecked}, false, _pendingCheck.Token());
}

void ConnectionRetry::OnChecked(bool isReachable) {
    // After a success the button stays locked and the loader keeps turning while the screen goes
    // away; OnEnable resets them for the next showing. After a failure the button is freed at
    // once.
    ShowBusy(isReachable);
    OnAnswer.Invoke(isReachable);
}

void ConnectionRetry::ShowBusy(bool isBusy) {
    _widgets.RetryButton->SetInteractable(!isBusy);
    _widgets.Loader->SetActive(isBusy);
    _widgets.Text->SetActive(!isBusy);
}

void ReConnectPopUp::Build(Ui root) {
    root.SortAt(kReconnectOrder);
    // Far larger than the screen, as the root is scaled while it opens.
    const Ui cover = root.Child("ShadingCover").Background({}, theme::kShading.WithAlpha(0.6f)).Stretch(-4000.0f);
    const kit::Frame popup = ui::PopupFrame(root, kit::Term("Connection/title"));
    ui::AddWindow<ReConnectPopUp>(root, popup, cover.GetObject(), AddRetryBody(popup.Body, "Connection/lost"));
}

ReConnectPopUp::ReConnectPopUp(Ref<SceneObject> shadingCover, ConnectionRetry& retry)
    : _shadingCover(std::move(shadingCover)) {
    retry.OnAnswer.Add(this, &ReConnectPopUp::OnRetried);
}

void ReConnectPopUp::Open(ui::OpenWindowSignal& signal, const ReConnectOptions& options) {
    // The options are copied into shared ownership, so a caller may pass a local that ends before
    // the window does.
    signal.Open<ReConnectPopUp>(
        {.WindowOptions = std::make_shared<ReConnectOptions>(options), .QueueOptions = ui::QueueOptions::Force});
}

void ReConnectPopUp::OnEnable() {
    BaseWindow::OnEnable();
    // The close button and the cover exclude each other: a popup that may not be closed loses the
    // button and gains the cover.
    CloseButton->GetObject().SetActive(Options()->AllowClose);
    _shadingCover->SetActive(!Options()->AllowClose);
}

void ReConnectPopUp::OnRetried(bool isReachable) {
    // Copied before hiding, so that the call below does not depend on the window's options still
    // being there.
    const Callback<bool> callback = Options()->Callback;
    if (isReachable) Hide();
    callback(isReachable);
}

void ReConnectOnStartPopup::Build(SceneObject& root) {
    const Ui canvas = MakeScreenCanvas(root, kReconnectOrder);
    canvas.Child("Shading").Background({}, theme::kShading.WithAlpha(0.8f));
    const kit::Frame popup = kit::Popup(canvas, kit::Term("Connection/title"));
    // The start screen offers no way to close it, so the player leaves it through a successful
    // retry.
    popup.Close.Hidden();
    ConnectionRetry& retry = AddRetryBody(popup.Body, "Connection/needed_at_start");
    canvas.Add<ReConnectOnStartPopup>(canvas.Add<CanvasGroup>(), retry);
}

ReConnectOnStartPopup::ReConnectOnStartPopup(Ref<CanvasGroup> canvasGroup, ConnectionRetry& retry)
    : _canvasGroup(std::move(canvasGroup)) {
    retry.OnAnswer.Add(this, [this](bool isReachable) { SetShown(!isReachable); });
}

void ReConnectOnStartPopup::OnInjected() {
    // Listens before hiding, since SetShown(false) deactivates this very object and the signal is
    // what brings it back.
    _showSignal->AddListener(this, [this] { SetShown(true); });
    SetShown(false);
}

void ReConnectOnStartPopup::SetShown(bool isShown) {
    _canvasGroup->SetAlpha(isShown ? 1 : 0);
    _canvasGroup->SetInteractable(isShown);
    _canvasGroup->SetBlocksRaycasts(isShown);
    GetObject().SetActive(isShown);
}

}  // namespace orbika::persistence
