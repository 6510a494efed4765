/*
 * Fills a purchase popup from its options, keeps the buy button in step with the balance, and
 * reports the outcome through two callbacks. OnEnable stores the options in _offer, which the
 * checks and both button handlers read from then on. The three Lacks checks feed
 * HasMetRequirements, by which RefreshConfirmationButton chooses between the description and the
 * requirements panel. Closing hands over a short reason along with the offer; confirming hands
 * over the offer alone.
 */
#include "station/ui/popups/confirmation_popup.h"

#include "balance/api/currencies.h"
#include "station/ui/builder_texts.h"
#include "tutorial/api/tutorial_signals.h"
#include "ui/windows/window_frames.h"

namespace orbika::station {

void BuilderSelectionConfirmationPopUpWindow::Build(Ui root) {
    const kit::Frame popup = ui::PopupFrame(root, {});
    Widgets widgets;
    widgets.HeaderLabel = popup.Title;

    const Ui preview = popup.Body.Child("Preview").Row(theme::kPadding);
    widgets.PreviewImage = kit::RarityFrame(preview, theme::Tier::Rare).Size(340, 300).Picture({}).Stretch(18);
    const Ui texts = preview.Child("Texts").Grow().Column(theme::kGapSmall);
    widgets.IconLabel = kit::Heading(texts, {}, TextAlign::Left);
    widgets.IconDescription = kit::Caption(texts, {}, TextAlign::Left);

    widgets.DescriptionLabel = kit::Body(popup.Body);
    const Ui requirements = kit::Panel(popup.Body).Named("Requirements").Column(theme::kGapSmall).Pad(theme::kGap);
    widgets.RequirementsPanel = requirements.GetObject();
    widgets.RequirementsRedLabel = kit::Label(requirements, {}, theme::kHeading, theme::kTextBad);
    widgets.RequirementsDescriptionLabel = kit::Body(requirements);

    const auto buy = kit::PriceButton(popup.Body, {}, kit::Term("Builder/build")).Named("Buy");
    widgets.BuyButton = buy;
    // The price is the buy button's own label, which OnEnable writes at each opening.
    widgets.CostLabel = buy->Label();

    ui::AddWindow<BuilderSelectionConfirmationPopUpWindow>(root, popup, widgets);
}

void BuilderSelectionConfirmationPopUpWindow::OnEnable() {
    using Self = BuilderSelectionConfirmationPopUpWindow;
    // Comes first, since the tutorial mark, the texts and the checks below all read _offer.
    _offer = Options();
    MarkForTutorial(_widgets.BuyButton->GetObject(), "UIBuildBuyItemButton_" + _offer->ConfigId);
    BaseWindow::OnEnable();

    // Subscribes just once. OnDisable leaves this listener in place, so balance changes also
    // arrive while the popup is closed, and RefreshConfirmationButton turns those away itself.
    if (!_balance) {
        _balance = _offer->Balance;
        _balance->OnAmountChange.Add(this, &Self::RefreshConfirmationButton);
    }

    _widgets.HeaderLabel->SetText(ToUpper(_offer->HeaderString));
    _widgets.DescriptionLabel->SetText(_offer->DescriptionString);
    ShowSprite(*_widgets.PreviewImage, _offer->IconSprite);
    _widgets.IconLabel->SetText(_offer->PreviewLabelString);
    _widgets.IconDescription->SetText(_offer->PreviewDescriptionString);
    _widgets.CostLabel->SetText(CashText(_offer->RequiredAmount));
    RefreshConfirmationButton();

    CloseButton->OnClick.Add(this, &Self::OnClose);
    _widgets.BuyButton->OnClick.Add(this, &Self::OnConfirmPurchase);
}

void BuilderSelectionConfirmationPopUpWindow::OnDisable() {
    // Takes just OnClose off the close button and leaves other listeners there, while the buy
    // button loses all of this window's.
    CloseButton->OnClick.Remove(this, &BuilderSelectionConfirmationPopUpWindow::OnClose);
    _widgets.BuyButton->OnClick.RemoveAll(this);
    WithOptions::OnDisable();
}

// The exact price is enough: a balance of 500 against 500 lacks nothing, 499 does.
bool BuilderSelectionConfirmationPopUpWindow::LacksCash() const { return _balance->Amount() < _offer->RequiredAmount; }

// A reached maximum counts as a missing rank even if the command module's level is high enough, so
// it blocks the purchase by itself.
bool BuilderSelectionConfirmationPopUpWindow::LacksRank() const {
    return _offer->HasReachedMaximum || CurrentCommandModuleLevel() < _offer->RequiredCommandModuleLevel;
}

void BuilderSelectionConfirmationPopUpWindow::RefreshConfirmationButton() {
    if (!IsActiveAndEnabled()) return;

    const bool isMet = HasMetRequirements();
    _widgets.BuyButton->SetInteractable(isMet);
    _widgets.DescriptionLabel->GetObject().SetActive(isMet);
    _widgets.RequirementsPanel->SetActive(!isMet);
    if (isMet) return;

    // At the highest command module level there is no further rank to ask for, so the heading says
    // that no more can be built.
    const bool isFinal = _offer->HasReachedMaximum && CurrentCommandModuleLevel() == kMaximumCommandModuleLevel;
    const char* heading = isFinal ? "Menus/cannot_build_more" : "Menus/build_screen_confirmation_requirements";
    _widgets.RequirementsRedLabel->SetText(_localization->GetTranslation(heading));
    _widgets.RequirementsDescriptionLabel->SetText(GetRequirementsString());
}

// Missing cash is reported alone. Otherwise workers and rank may both appear, a line each: 2
// workers where 3 are needed and level 4 where 5 is needed give two lines. At the highest level
// the rank line is left out, so the text can be empty although the purchase is blocked.
std::string BuilderSelectionConfirmationPopUpWindow::GetRequirementsString() const {
    constexpr const char* kWorkersTerm = "Menus/build_confirmation_requirements_noworker_num";
    constexpr const char* kRankTerm = "Menus/build_confirmation_requirements_cmdcntr_num";
    if (LacksCash()) return _localization->GetTranslation("Menus/build_confirmation_requirements_nomoney");

    std::string text;
    if (LacksWorkers()) text += _localization->GetLocale(kWorkersTerm, _offer->NumberOfWorkersRequired) + "\n";
    if (LacksRank() && CurrentCommandModuleLevel() != kMaximumCommandModuleLevel) {
        text += _localization->GetLocale(kRankTerm, _offer->DesiredStationLevel) + "\n";
    }
    return text;
}

// OnClose passes this string to RejectionAction untranslated. The first match wins, so an offer
// that lacks both cash and workers gives the cash reason.
std::string BuilderSelectionConfirmationPopUpWindow::ReasonBuildFail() const {
    if (LacksCash()) return "low SC";
    if (LacksWorkers()) return "not enough builders";
    return _offer->HasReachedMaximum ? "low command level" : "";
}

void BuilderSelectionConfirmationPopUpWindow::OnConfirmPurchase() {
    // Checked again at the tap, because the button is refreshed just on opening and on a balance
    // change, while the command module's level is asked for at each check.
    if (!HasMetRequirements()) return;
    _offer->ConfirmationAction(*_offer);
    // The signal is optional, so nothing is sent where none is bound. It follows the purchase
    // callback.
    if (_buyButtonSelection) _buyButtonSelection->Dispatch();
}

}  // namespace orbika::station
