/*
 * Offers one paid way out of a wait and one plain close, and hands both to callbacks supplied by
 * the opener. The callbacks are copied at opening, and the button listeners live only between
 * OnEnable and OnDisable.
 */
#include "station/ui/popups/robot_notice.h"

#include "ui/windows/window_frames.h"

namespace orbika::station {

void BuilderNotificationPopUpWindow::Build(Ui root) {
    const kit::Frame popup = ui::PopupFrame(root, kit::Term("Builder/robots_busy_title"), 860);

    const Ui picture = popup.Body.Child("Picture").Height(340);
    picture.Picture(kit::art::kGlow, theme::kBlue.WithAlpha(0.55f)).Size(420);
    kit::Icon(picture, "Models/Figures/builder-robot", 330);
    kit::Icon(picture, "UI/Icons/ui_icn_hourglass", 120).At(Anchor::kCenter, 170, -90);
    kit::Body(popup.Body, kit::Term("Builder/robots_busy_text"));
    const auto buy =
        kit::Button(popup.Body, kit::Term("Builder/speed_up"), kit::ButtonColor::Violet, "UI/Icons/ui_icn_boost");

    ui::AddWindow<BuilderNotificationPopUpWindow>(root, popup, buy.Named("SpeedUp"));
}

void BuilderNotificationPopUpWindow::OnEnable() {
    BaseWindow::OnEnable();
    // An opening without options gets an empty set, so the actions of an earlier opening are not
    // carried over.
    _actions = Options() ? *Options() : BuilderNotificationPopUpWindowOptions();
    CloseButton->OnClick.Add(this, &BuilderNotificationPopUpWindow::OnClose);
    _buyButton->OnClick.Add(this, &BuilderNotificationPopUpWindow::OnBuyBot);
    _buyButton->SetInteractable(true);
}

void BuilderNotificationPopUpWindow::OnDisable() {
    CloseButton->OnClick.Remove(this, &BuilderNotificationPopUpWindow::OnClose);
    _buyButton->OnClick.Remove(this, &BuilderNotificationPopUpWindow::OnBuyBot);
    WithOptions::OnDisable();
}

// The button is locked before the action runs, so a second tap during the hide cannot ask for the
// skip twice. OnEnable unlocks it for the next opening.
void BuilderNotificationPopUpWindow::OnBuyBot() {
    Hide();
    _buyButton->SetInteractable(false);
    _actions.SkipBuildAction();
}

}  // namespace orbika::station
