/*
 * Shows the catalogue as a bottom sheet with two columns of cards under the station's rank. The
 * base window makes the rows and calls back into `RowFor`, `OnSelect` and `OnShowAlert` for the
 * card template, the choice and the alerts. `_isItemSelected` limits how many choices one opening
 * hands over. The rank's info button opens the progression popup through a request prepared in
 * `OnEnable`.
 */
#include "station/ui/catalogue/catalogue_window.h"

#include "engine/scene/template.h"
#include "sdk/api/menu_analytics.h"
#include "station/api/robots.h"
#include "station/ui/builder_texts.h"
#include "station/ui/catalogue/catalogue_cards.h"
#include "station/ui/popups/progression_popup.h"
#include "ui/windows/animation/strategies.h"
#include "ui/windows/window_frames.h"

namespace orbika::station {

void StationModulesCatalogueWindow::Build(Ui root) {
    Widgets widgets;
    // Made before the sheet, so that the sheet lies over it and the area left around it closes the
    // window.
    widgets.ClosePanel = kit::TapArea(root);
    const kit::Frame sheet = kit::BottomSheet(root, kit::Term("Builder/catalogue_title"), 1540);
    sheet.Body.Pad({theme::kPadding, theme::kGapSmall, theme::kPadding, 0});

    const Ui rank = sheet.Body.Child("Rank").Row(theme::kGapSmall, Anchor::kCenter);
    widgets.LabelText = kit::Heading(rank);
    widgets.ModuleLevelImage = kit::Icon(rank, {}, 88);
    widgets.InfoButton = kit::IconButton(rank, kit::art::kInfo, kit::ButtonColor::Blue, 72).Named("Ranks");

    const kit::Scroll cards = kit::ScrollGrid(sheet.Body, 2, kCatalogueCardSize);
    cards.Items.Pad({.Bottom = theme::kPadding});
    widgets.Scroll = cards.View;

    // A sheet's usual animation brings the main buttons back as it closes, but here they follow build mode.
    const ui::PopupAnimationStrategy::Settings animation{sheet.Close.Pivot(Anchor::kCenter).GetObject()};
    root.Pivot(Anchor::kBottom).With<CanvasGroup>().Add<ui::PopupAnimationStrategy>(animation);
    ui::AddWindow<StationModulesCatalogueWindow>(root, sheet, widgets);
}

void StationModulesCatalogueWindow::OnCreate() {
    CatalogWindowBase::OnCreate();
    _widgets.InfoButton->OnClick.Add(this, &StationModulesCatalogueWindow::OpenInfoPopUp);
    // Goes through the close button's own event, so both ways of closing run `OnCloseButton`.
    // These listeners are added once for the window's life, not at each opening.
    _widgets.ClosePanel->OnClick.Add(this, [this] { CloseButton->OnClick.Invoke(); });
}

void StationModulesCatalogueWindow::OnEnable() {
    // The base goes first because it sets the options that `Context()` and `IsHeldByTutorial()`
    // read below.
    CatalogWindowBase::OnEnable();
    _isItemSelected = false;
    _widgets.LabelText->SetText(_localization->GetLocale(kStationRankTerm, ""));
    ShowRank(*_widgets.ModuleLevelImage, Context().StationConfig->StationLevel());

    // During the first tutorials no request is made, and `OpenInfoPopUp` does nothing without one.
    if (IsHeldByTutorial()) return;
    _openInfoWindowRequest = ui::RequestFor<StationProgressionInfoPopUpWindow>(
        {.AnimationOptions = ui::AnimationOptions::Instant, .QueueOptions = ui::QueueOptions::Queued});
}

void StationModulesCatalogueWindow::OnDisable() {
    CatalogWindowBase::OnDisable();
    // Names this window as the sender, as the toasts from `OnShowAlert` do.
    if (_hideNotification) _hideNotification->Dispatch(this);
}

Template StationModulesCatalogueWindow::RowFor(const CatalogDisplayData& data) const {
    // The choice is made at each opening, so a type unlocked meanwhile gets its full card the next
    // time.
    return {data.Configuration->Id + "-card",
            data.IsAvailable ? &UIStationModuleCatalogueItem::Build : &UILockedModuleCatalogueItem::Build};
}

void StationModulesCatalogueWindow::OnSelect(const ModuleConfigPtr& config, double cost) {
    // The balance may have dropped since the card was drawn, so the price is checked again.
    if (_isItemSelected || !CanAfford(cost)) return;

    // Without a robot the choice is answered by a notice, and the catalogue stays open for another.
    _isItemSelected = _robots->HasFreeBot();
    // The flag is settled before this call, since whoever receives the choice may take the free
    // robot that it depends on.
    Select(config);
    // A type that costs nothing does not use up the opening's one choice, so another can follow.
    if (cost <= 0) _isItemSelected = false;
}

void StationModulesCatalogueWindow::OnShowAlert(const std::string& message) {
    const auto toast = std::make_shared<ui::AlertNotificationOptions>(this, message, ui::AlertNotificationType::Error);
    toast->Force = true;
    _showNotification->Dispatch(toast);
}

void StationModulesCatalogueWindow::OpenInfoPopUp() {
    if (!_openInfoWindowRequest) return;

    IStationConfigProvider& station = *Context().StationConfig;
    const auto options = std::make_shared<StationProgressionInfoPopUpWindowOptions>();
    options->StationConfig = station.StationPerLevelConfigs();
    options->ModuleConfigs = station.GetCatalog().Keys();
    options->ModuleRegister = station.ModuleRegister();
    options->Localization = *_localization;
    options->ActualLevel = station.StationLevel();
    options->CloseAction = {this, &StationModulesCatalogueWindow::CloseProgressionInfoPopUp};

    // The request is reused for every press during an opening, but gets new options each time, so
    // the popup shows the station as it is now.
    _openInfoWindowRequest->WindowOptions = options;
    _openWindowSignal->Dispatch(_openInfoWindowRequest);
    _analytics->OnNavigationEvent("StationProgressionInfoPopUpWindow:OPEN");
}

void StationModulesCatalogueWindow::CloseProgressionInfoPopUp() {
    _analytics->OnNavigationEvent("StationProgressionInfoPopUpWindow:CLOSE");
}

}  // namespace orbika::station
