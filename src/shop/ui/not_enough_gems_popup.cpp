/*
 * Builds the popup for a price in gems that can't be met and handles its one button. The click
 * handler is added on enable and removed on disable, so it is attached while the window is shown.
 * Confirming closes the popup layers and then asks for the shop's gems section.
 */
#include "shop/ui/not_enough_gems_popup.h"

#include "ui/windows/window_frames.h"

namespace orbika::shop {

void NotEnoughGemsPopUpView::Build(Ui root) {
    const kit::Frame popup = ui::PopupFrame(root, kit::Term("Shop/not_enough_gems_title"), 840);
    const Ui intro = popup.Body.Child("Intro").Row(theme::kGap);
    kit::Icon(kit::RarityFrame(intro, theme::Tier::Epic).Size(180), "UI/Icons/ui_icn_hc", 130);
    kit::Body(intro, kit::Term("Shop/not_enough_gems_description"), TextAlign::Left).Grow();
    const auto confirm = kit::Button(popup.Body, kit::Term("Shop/not_enough_gems_confirm"), kit::ButtonColor::Violet,
                                     "UI/Icons/ui_icn_hc")
                             .Named("GetGems");
    ui::AddWindow<NotEnoughGemsPopUpView>(root, popup, Ref<Button>(confirm));
}

void NotEnoughGemsPopUpView::OnEnable() {
    BaseWindow::OnEnable();
    _confirm->OnClick.Add(this, &NotEnoughGemsPopUpView::OnConfirm);
}

void NotEnoughGemsPopUpView::OnDisable() {
    _confirm->OnClick.Remove(this, &NotEnoughGemsPopUpView::OnConfirm);
    BaseAnimatedWindow::OnDisable();
}

void NotEnoughGemsPopUpView::OnConfirm() {
    // Closing comes before the shop request, so that neither close signal is sent after the gems
    // section has been asked for.
    CloseShopPopup();
    // The signal is an optional injection and may be absent; confirming then just closes the
    // layers.
    if (_openShop) _openShop->Dispatch({eShopSection::Gems});
}

void NotEnoughGemsPopUpView::CloseShopPopup() {
    _closeWindow->Dispatch(ui::WindowLayers::NotificationPopUp);
    _closeWindow->Dispatch(ui::WindowLayers::PopupOverlay);
}

}  // namespace orbika::shop
