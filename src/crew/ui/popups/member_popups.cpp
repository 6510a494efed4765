/*
 * Lets the player hire, revive or discard a crew member. The hire and revive popups put their
 * buttons into the Actions column of the common bio card and recheck them whenever the soft
 * currency changes. Their handlers test the same conditions again before paying, and a flag reset
 * on each opening stops a second press from acting twice. Discarding runs through three windows,
 * from the revive popup to a confirmation to a farewell, with the member and the chosen epitaph
 * travelling along in the window options.
 */
#include "crew/ui/popups/member_popups.h"

#include <cmath>

#include "balance/api/currencies.h"
#include "crew/api/beds_assignment_manager.h"
#include "crew/api/crew_assignment_manager.h"
#include "crew/api/crew_member.h"
#include "crew/api/crew_module.h"
#include "crew/api/crew_service.h"
#include "crew/api/crew_signals.h"
#include "crew/api/crew_station.h"
#include "crew/api/purchase_catalogue.h"
#include "engine/data/format.h"
#include "engine/data/random.h"
#include "engine/tweens/ui_tweens.h"
#include "sdk/api/balance_helper.h"
#include "sdk/api/crew_analytics.h"
#include "tutorial/api/tutorial_signals.h"
#include "ui/windows/animation/strategies.h"
#include "ui/windows/window_frames.h"

namespace orbika::crew {

// Hiring

void HireCardView::Build(Ui root) {
    // Two sets of widgets go to the window: the card's, filled by BuildCard, and this popup's own.
    // Actions can be dereferenced only after BuildCard has run.
    CrewBioPopup::Widgets card;
    const kit::Frame popup = BuildCard(root, card);
    const Ui actions(*card.Actions);
    Widgets widgets;
    widgets.AlarmLabel = kit::Label(actions, {}, theme::OneLine(34, FontWeight::Medium), theme::kTextBad).Hidden();
    widgets.HireButton = SoftPriceButton(actions, kit::Term("Crew/hire")).Named("Hire");
    ui::AddWindow<HireCardView>(root, popup, card, widgets);
}

// The base call sets Member(), which the price and the button check read. _context keeps the
// options of this opening, so that HireCrew and its analytics use the same seat and shuttle. The
// balance is checked once by hand, as the event reports only later changes.
void HireCardView::OnEnable() {
    CrewBioPopup::OnEnable();
    SetMarker(_widgets.HireButton->GetObject(), "UICrewHireButton");
    _hasHired = false;
    _context = Options();
    _widgets.HireButton->SetOnClickAction(Callback<>(this, &HireCardView::HireCrew));
    _widgets.HireButton->SetPriceText(Member()->Price);
    CheckButtonStatus();
    _balance->GetCurrency<balance::SoftCurrency>().OnAmountChange.Add(this, &HireCardView::CheckButtonStatus);
}

void HireCardView::OnDisable() {
    _balance->GetCurrency<balance::SoftCurrency>().OnAmountChange.Remove(this, &HireCardView::CheckButtonStatus);
    CrewBioPopup::OnDisable();
}

// Lack of money is tested before lack of beds, so a poor player with a full station sees the money
// message. An exact sum is enough: a price of 500 passes with 500 in the balance and fails with
// 499. The alarm label is hidden only when both tests pass.
void HireCardView::CheckButtonStatus() {
    if (!IsActiveAndEnabled()) return;
    const CrewMember& member = *Member();
    const double soft = _balance->GetCurrency<balance::SoftCurrency>().Amount();
    if (member.Price > soft) {
        _widgets.HireButton->Deactivate();
        SetText("Menus/crew_hire_no_money");
    } else if (_station->AllAssignedCrewCount() == _beds->TotalSleepLocationsCount()) {
        _widgets.HireButton->SetDimmedState();
        SetText(NoFreeBedKey(*_stationConfig));
        _crewAnalytics->OnHireCrewMaxCapacity(member.Id, EnumName(member.Rarity), EnumName(member.Occupation),
                                              _station->AllAssignedCrewCount());
    } else {
        _widgets.HireButton->Activate();
        _widgets.AlarmLabel->GetObject().SetActive(false);
    }
}

void HireCardView::SetText(const std::string& key) {
    if (!_widgets.AlarmLabel) return;
    _widgets.AlarmLabel->GetObject().SetActive(true);
    // Puts a sprite tag in front of the translated text, so the warning icon sits in the line as
    // part of the text: the first name is the sprite asset, the second the sprite in it.
    _widgets.AlarmLabel->SetText(Format("<sprite=\"{0}\" name=\"{1}\"> {2}", "ui_icn_alert", "ui_icn_alert_red",
                                        Format(_localization->GetTranslation(key))));
}

// The order matters. TryHire comes before the withdrawal, so a refused hire costs nothing, and
// _hasHired is set only after it succeeds, so a refused one can be tried again. Assignment, the
// catalogue and closing follow the payment.
void HireCardView::HireCrew() {
    if (_hasHired || !IsActiveAndEnabled()) return;
    const CrewMemberPtr member = Member();
    auto& soft = _balance->GetCurrency<balance::SoftCurrency>();
    // The price is paid, once; neither a short purse nor a full dormitory lets the hire through.
    if (member->Price > soft.Amount()) return;
    if (_station->AllAssignedCrewCount() == _beds->TotalSleepLocationsCount()) return;
    if (!_crewService->TryHire(member)) return;
    _hasHired = true;
    // A free member skips the withdrawal altogether. The balance in the analytics call below is
    // read after this step and rounded to a whole number.
    if (member->Price > 0)
        _balanceHelper->Withdraw(soft, member->Price, "crew_hire", "HireCardView", "", 0, member->Id);
    _crewAnalytics->OnCrewHired(member->Id, EnumName(member->Occupation), member->Price, std::nearbyint(soft.Amount()),
                                EnumName(member->Rarity));
    member->ShuttleIndex = _context->ShuttleIndex;
    // The context decides what follows the hire. A module without a member to replace gives the
    // newcomer a seat there; a member to replace without a module swaps the two; with both or
    // neither, the newcomer is hired but not placed here.
    if (_context->CrewModule && !_context->CrewMemberForReplacement) {
        _crewService->Assign(member, _context->CrewModule, _context->SpecialCrewMember, false);
        // The state is checked because a call to Assign does not by itself prove that the member
        // got the seat; the event is sent only if it did.
        if (member->CurrentState == CrewMemberState::Assigned) SendAssignedAnalytics(*member, _context->CrewModule);
    } else if (!_context->CrewModule && _context->CrewMemberForReplacement) {
        // Read before Replace, while the outgoing member still holds the seat; afterwards that
        // lookup could no longer tell which module was meant. If the outgoing member has no
        // module, nothing is swapped.
        const CrewModulePtr module = _assignments->GetCrewMemberAssignmentModule(_context->CrewMemberForReplacement);
        if (module) {
            _crewService->Replace(_context->CrewMemberForReplacement, member, _context->SpecialCrewMember);
            SendAssignedAnalytics(*member, module);
        }
    }
    // Marks the offer of this very member as bought, comparing pointers and not ids, and stops at
    // the first match. A member who is not in the catalogue passes through without effect.
    for (const auto& item : _catalogue->Items) {
        if (item->CrewMember == member) {
            item->Purchase();
            break;
        }
    }
    if (_hireButtonSelection) _hireButtonSelection->Dispatch();
    _closeWindow->Dispatch(ui::WindowLayers::NotificationPopUp);
}

// The module's number counts from one here: "power" with index 1 is reported as "power - 2",
// unlike the zero-based form the bio popup sends.
void HireCardView::SendAssignedAnalytics(const CrewMember& member, const CrewModulePtr& module) {
    _crewAnalytics->OnCrewAssigned(member.Id, EnumName(member.Occupation), EnumName(member.Rarity),
                                   _context->SpecialCrewMember, module->Id,
                                   Format("{0} - {1}", module->Id, module->Index + 1), ModuleLevelOf(module));
}

// Reviving and discarding

void CrewRevivePopup::Build(Ui root) {
    CrewBioPopup::Widgets card;
    const kit::Frame popup = BuildCard(root, card);
    const Ui actions(*card.Actions);
    Widgets widgets;
    // The epitaph row stands above the two buttons. Its text stays empty until OnEnable has picked
    // an epitaph.
    const auto stone =
        kit::Well(actions).Named("Tombstone").Row(theme::kGap, Anchor::kLeft).Pad(theme::kGap, theme::kGapSmall);
    kit::Icon(stone, "UI/Icons/ui_icn_tombstone", 80);
    widgets.Tombstone = kit::Body(stone, {}, TextAlign::Left).Grow();
    const Ui buttons = actions.Child("Buttons").Row(theme::kGap, Anchor::kCenter);
    widgets.DiscardButton =
        kit::Button(buttons, kit::Term("Crew/discard"), kit::ButtonColor::Red, "UI/Icons/ui_icn_trash")
            .Named("Discard")
            .Grow();
    widgets.ReviveButton = SoftPriceButton(buttons, kit::Term("Crew/revive")).Named("Revive").Grow();
    ui::AddWindow<CrewRevivePopup>(root, popup, card, widgets);
}

void CrewRevivePopup::OnCreate() {
    CrewBioPopup::OnCreate();
    // Registered on creation because Add appends a handler: done in OnEnable, it would add another
    // with every opening, and one press would run the handler several times.
    _widgets.DiscardButton->OnClick.Add(this, &CrewRevivePopup::OnDiscardHandler);
}

// Asked from the service on every call and not stored, so the button's text and the sum paid both
// follow the current price.
double CrewRevivePopup::Price() const { return _crewService->GetRevivalPrice(Member()); }

void CrewRevivePopup::OnEnable() {
    _hasRevived = false;
    // The key is drawn once per opening and kept, so the farewell window can show the same epitaph
    // as this popup. A draw of 3 gives the key that ends in "_3".
    _epitaphText = Format("Crewtexts/crew_popup_deceased_tombstone_text_{0}", Random::Range(1, 8));
    CrewBioPopup::OnEnable();
    _balance->GetCurrency<balance::SoftCurrency>().OnAmountChange.Add(this, &CrewRevivePopup::CheckReviveButton);
    _widgets.Tombstone->SetText(_localization->GetTranslation(_epitaphText));
    _widgets.ReviveButton->SetOnClickAction(Callback<>(this, &CrewRevivePopup::OnReviveHandler));
    CheckReviveButton();
}

void CrewRevivePopup::OnDisable() {
    _balance->GetCurrency<balance::SoftCurrency>().OnAmountChange.Remove(this, &CrewRevivePopup::CheckReviveButton);
    CrewBioPopup::OnDisable();
}

// Runs on opening and on each balance change, and renews the price text as well as the button
// state. A balance equal to the price is enough.
void CrewRevivePopup::CheckReviveButton() {
    if (!IsActiveAndEnabled()) return;
    const double price = Price();
    _widgets.ReviveButton->SetPriceText(price);
    if (price <= _balance->GetCurrency<balance::SoftCurrency>().Amount())
        _widgets.ReviveButton->Activate();
    else
        _widgets.ReviveButton->Deactivate();
}

void CrewRevivePopup::OnReviveHandler() {
    if (_hasRevived || !IsActiveAndEnabled()) return;
    const CrewMemberPtr member = Member();
    // Alive again by other means (a cheat), or gone: nothing to pay for.
    if (member->IsAlive()) return;
    const double price = Price();
    auto& soft = _balance->GetCurrency<balance::SoftCurrency>();
    if (price > soft.Amount()) return;
    // Set before the withdrawal, so that another press, or a press on discard, returns at its
    // first line from here on.
    _hasRevived = true;
    if (price > 0) _balanceHelper->Withdraw(soft, price, "revive-crew", "CrewRevivePopup", "", 0, "");
    // This handler does not change the member itself; it sends the signal with what a listener
    // needs. Balance is read after the payment: 1000 with a price of 300 is reported as 700.
    CrewRevivedSignalArgs args;
    args.CrewMember = member;
    args.View = _assignments->GetCrewMemberView(member);
    args.Module = _assignments->GetCrewMemberAssignmentModule(member);
    args.CurrencyType = soft.Id();
    args.Price = price;
    args.Balance = soft.Amount();
    if (_reviveSignal) _reviveSignal->Dispatch(args);
    Hide();
}

// Nothing is discarded yet: the member and the epitaph key are handed to the confirmation. They
// are copied into the options before the close request, so the next window does not depend on this
// one.
void CrewRevivePopup::OnDiscardHandler() {
    if (_hasRevived || !IsActiveAndEnabled()) return;
    auto options = std::make_shared<ReviveDiscardedWindowOptions>();
    options->CrewMember = Member();
    options->EpitaphText = _epitaphText;
    // This popup closes through the window manager, so that its layer and its shading go with it.
    _closeWindow->Dispatch(ui::WindowLayers::NotificationPopUp);
    _openWindowSignal->Open<DiscardConfirmationPopup>(
        {.WindowOptions = options, .QueueOptions = ui::QueueOptions::Force});
}

void DiscardConfirmationPopup::Build(Ui root) {
    const kit::Frame popup = ui::PopupFrame(root, kit::Term("Crew/discard_title"));
    Widgets widgets;
    kit::Icon(popup.Body, "UI/Icons/ui_icn_tombstone", 200);
    widgets.Question = kit::Body(popup.Body);
    const Ui buttons = popup.Body.Child("Buttons").Row(theme::kGap, Anchor::kCenter);
    widgets.Cancel = kit::Button(buttons, kit::Term("Crew/keep"), kit::ButtonColor::Blue).Named("Cancel").Grow();
    widgets.Confirm = kit::Button(buttons, kit::Term("Crew/discard"), kit::ButtonColor::Red).Named("Confirm").Grow();
    ui::AddWindow<DiscardConfirmationPopup>(root, popup, widgets);
}

// Cancel only hides the window, so the member stays as it was; the discard signal is sent from the
// other button alone.
void DiscardConfirmationPopup::OnCreate() {
    BaseAnimatedWindow::OnCreate();
    _widgets.Cancel->OnClick.Add(this, &DiscardConfirmationPopup::Hide);
    _widgets.Confirm->OnClick.Add(this, &DiscardConfirmationPopup::OnDiscardHandler);
}

void DiscardConfirmationPopup::OnEnable() {
    BaseWindow::OnEnable();
    _hasDiscarded = false;
    _widgets.Question->SetText(_localization->GetLocale("Crew/discard_question", Options()->CrewMember->Name));
}

// The local copy of the options keeps them alive through Hide, as they are still needed for the
// farewell.
void DiscardConfirmationPopup::OnDiscardHandler() {
    if (_hasDiscarded || !IsActiveAndEnabled()) return;
    const auto options = Options();
    // Revived meanwhile: there is nobody to let go.
    if (!options->CrewMember || options->CrewMember->IsAlive()) {
        Hide();
        return;
    }
    _hasDiscarded = true;
    if (_discardSignal) _discardSignal->Dispatch({options->CrewMember});
    // The farewell gets its own options object, copied before this window hides, so the two
    // windows do not hold the same one.
    auto farewell = std::make_shared<ReviveDiscardedWindowOptions>(*options);
    Hide();
    _openWindowSignal->Open<CrewReviveDiscardedWindow>(
        {.WindowOptions = farewell, .QueueOptions = ui::QueueOptions::Force, .IsShadingEnabled = false});
}

void CrewReviveDiscardedWindow::Build(Ui root) {
    const kit::Frame popup = ui::PopupFrame(root, kit::Term("Crew/farewell_title"));
    Widgets widgets;
    // The frame uses the common tier for everybody; the member's rarity plays no part in the
    // farewell.
    const auto frame = kit::RarityFrame(popup.Body, theme::Tier::Common).Named("Stone").Size(260);
    widgets.Portrait = kit::Icon(frame, "UI/Icons/ui_icn_tombstone", 200);
    widgets.Name = kit::Heading(popup.Body);
    widgets.Epitaph = kit::Body(popup.Body);
    widgets.Epitaph->SetColor(theme::kTextSecondary);
    const auto ok = kit::Button(popup.Body, kit::Term("Crew/farewell_ok"), kit::ButtonColor::Blue).Named("Ok");
    ui::AddWindow<CrewReviveDiscardedWindow>(root, popup, widgets);
    // Wired after AddWindow, because the component that GetComponent looks for does not exist on
    // the root before that. The button is needed only here and so is not kept among the widgets.
    ok->OnClick.Add(root.GetObject().GetComponent<CrewReviveDiscardedWindow>().Get(), &CrewReviveDiscardedWindow::Hide);
}

// Slides the card up from one full height below its place: a card 800 high starts at y -800 and
// reaches 0 in 0.2 seconds. The start position has to be set before the tween is made.
Tween CrewReviveDiscardedWindow::ShowAnimation() {
    constexpr float kSeconds = 0.2f;
    // The card itself is shown whole at once (the popup's own scaling and fading are not used); only its place moves.
    if (const Ref<ui::IAnimationStrategy> strategy = GetObject().GetComponent<ui::IAnimationStrategy>())
        strategy->ShowInstant();
    RectTransform& rect = GetRectTransform();
    GetObject().SetLocalScale(1.0f);
    rect.SetAnchoredPosition({0, -rect.GetRect().Size().y});
    return Tweens::AnchoredMove(Ref<RectTransform>(rect), {0, 0}, kSeconds);
}

// The reverse of the entrance. The start is not reset, so a card closed while still rising goes
// down from where it is.
Tween CrewReviveDiscardedWindow::HideAnimation() {
    constexpr float kSeconds = 0.2f;
    RectTransform& rect = GetRectTransform();
    GetObject().SetLocalScale(1.0f);
    return Tweens::AnchoredMove(Ref<RectTransform>(rect), {0, -rect.GetRect().Size().y}, kSeconds);
}

void CrewReviveDiscardedWindow::OnEnable() {
    BaseWindow::OnEnable();
    const auto options = Options();
    if (_widgets.Name) _widgets.Name->SetText(options->CrewMember->Name);
    // The options carry a translation key, not finished text, so the epitaph is translated here.
    if (_widgets.Epitaph) _widgets.Epitaph->SetText(_localization->GetTranslation(options->EpitaphText));
}

}  // namespace orbika::crew
