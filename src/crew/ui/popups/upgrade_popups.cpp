/*
 * Builds and drives two windows: the card of a living member with its level-up and rank-up
 * columns, and the popup that confirms and pays for a rank-up. A level-up is paid on the card
 * itself, while a rank-up opens the popup with the card's own options, so both work on one member.
 * The card listens to the member's OnRankIncreased and redraws after a short delay. Drawing only
 * sets the look, so the paying methods read price, balance and limits again, withdraw, and change
 * the member only once IsPaid agrees.
 */
#include "crew/ui/popups/upgrade_popups.h"

#include "balance/api/currencies.h"
#include "crew/api/crew_assignment_manager.h"
#include "crew/api/crew_consumption_manager.h"
#include "crew/api/crew_member.h"
#include "crew/api/crew_module.h"
#include "crew/api/crew_progression.h"
#include "crew/api/crew_signals.h"
#include "engine/data/format.h"
#include "engine/tweens/tweens.h"
#include "framework/format/string_formatter.h"
#include "framework/services/tutorial.h"
#include "sdk/api/balance_helper.h"
#include "sdk/api/crew_analytics.h"
#include "tutorial/api/tutorial_signals.h"
#include "ui/api/window_services.h"
#include "ui/kit/animations/level_up_effects.h"
#include "ui/windows/window_frames.h"

namespace orbika::crew {

// The shared card comes first, since its Details and Actions nodes are the parents of everything
// added here. Parts that take each other's place, such as the level-up button, the stars it
// requires and the maxed label, sit in one column, and DrawLargePopupExtraInfo switches between
// them.
void UpgradableCrewPopupView::Build(Ui root) {
    CrewBioPopup::Widgets card;
    const kit::Frame popup = BuildCard(root, card);
    Widgets widgets;

    const Ui details(*card.Details);
    widgets.OxygenConsumption = kit::StatRow(details, "UI/Icons/ui_icn_oxygen", kit::Term("Crew/oxygen_use")).Value;
    widgets.FoodConsumption = kit::StatRow(details, "UI/Icons/ui_icn_hunger", kit::Term("Crew/food_use")).Value;

    const Ui actions(*card.Actions);
    const Ui buttons = actions.Child("Growth").Row(theme::kGap, Anchor::kCenter).Height(theme::kButtonHeight + 24);
    const Ui levelUp = buttons.Child("LevelUpParent").Grow().Column(0, Anchor::kCenter);
    widgets.LevelUpButtonParent = levelUp.GetObject();
    widgets.LevelUpButton = kit::PriceButton(levelUp, {}, kit::Term("Crew/level_up")).Named("LevelUp");
    const Ui needs = levelUp.Child("LevelUpRequires").Column(4, Anchor::kCenter).Hidden();
    widgets.LevelUpRequiresView = needs.GetObject();
    kit::Caption(needs, kit::Term("Crew/level_up_requires_rank"));
    widgets.RanksRequiresToLevelUp = RankStars(needs.Child("Stars").Row(4, Anchor::kCenter).FitWidth(), 44);
    widgets.LevelMaxedView =
        kit::Label(levelUp, kit::Term("Crew/level_max"), theme::kHeading, theme::kTextGold).Hidden().GetObject();

    const Ui rankUp = buttons.Child("RankUpParent").Grow().Column(0, Anchor::kCenter);
    widgets.RankUpButton =
        kit::PriceButton(rankUp, {}, kit::Term("Crew/rank_up"), kit::ButtonColor::Blue).Named("RankUp");
    const Ui requiresCards = rankUp.Child("RankUpRequires").Row(6, Anchor::kCenter).Height(40);
    widgets.RankUpRequiresView = requiresCards.GetObject();
    kit::Icon(requiresCards, "UI/Icons/ui_icn_card", 36);
    widgets.RequiresCardsToUpgrade = kit::Label(requiresCards, {}, theme::OneLine(30), theme::kTextSecondary);
    widgets.RankMaxedView =
        kit::Label(rankUp, kit::Term("Crew/rank_max"), theme::kHeading, theme::kTextGold).Hidden().GetObject();

    // In the place of both buttons, once neither has anything left to give.
    const Ui maxed =
        buttons.Child("CrewMaxed").Row(theme::kGapSmall, Anchor::kCenter).Height(theme::kButtonHeight).Hidden();
    widgets.CrewMaxedView = maxed.GetObject();
    widgets.FullyGrownStars = RankStars(maxed, 56);
    kit::Label(maxed, kit::Term("Crew/fully_grown"), theme::kHeading, theme::kTextGold);

    ui::AddWindow<UpgradableCrewPopupView>(root, popup, card, widgets);
}

// Binds the optional page signal and the rank-up click once, at creation; the level-up click is
// bound during drawing instead. A page signal can therefore arrive while the card is closed, and
// SetScrollPage checks for that.
void UpgradableCrewPopupView::OnCreate() {
    HiredCrewBioPopupView::OnCreate();
    if (_scrollPageSignal) _scrollPageSignal->AddListener(this, &UpgradableCrewPopupView::SetScrollPage);
    _widgets.RankUpButton->OnClick.Add(this, &UpgradableCrewPopupView::OpenRankUpPopup);
}

void UpgradableCrewPopupView::OnEnable() {
    HiredCrewBioPopupView::OnEnable();
    // Pages count from 0. While the tutorial with the id NEEDS is current, the card opens on page
    // 1; with another id, or with no tutorial service, it opens on page 0.
    const bool isNeedsTutorial = _tutorialService && _tutorialService->CurrentTutorialId() == "NEEDS";
    if (Card().Pager) Card().Pager->Initialize(isNeedsTutorial ? 1 : 0);
}

void UpgradableCrewPopupView::OnDisable() {
    // Without this, a card closed and reopened within the delay, perhaps for another member, would
    // still get the follow-up of the earlier rank-up.
    _rankUpFollowUp.Kill();
    Ref<ui::IBaseWindow> overlay;
    // Takes the rank-up confirmation down together with the card that opened it. The type check
    // matters because another kind of window may hold the overlay layer, and that one stays open.
    if (_windowsModel->TryGetOpenWindows(ui::WindowLayers::PopupOverlay, overlay) && overlay &&
        overlay->Is<RankUpConfirmPopup>()) {
        overlay->Hide();
    }
    HiredCrewBioPopupView::OnDisable();
}

// Pairs with UnSubscribe. Both go through Member(), so it has to give the same, non-null member in
// the two calls, or the handler stays behind on the old one.
void UpgradableCrewPopupView::Subscribe() {
    HiredCrewBioPopupView::Subscribe();
    Member()->OnRankIncreased.Add(this, &UpgradableCrewPopupView::OnRankIncreased);
}

void UpgradableCrewPopupView::UnSubscribe() {
    HiredCrewBioPopupView::UnSubscribe();
    Member()->OnRankIncreased.Remove(this, &UpgradableCrewPopupView::OnRankIncreased);
}

void UpgradableCrewPopupView::DrawCardInfo() {
    HiredCrewBioPopupView::DrawCardInfo();
    DrawLargePopupExtraInfo();
}

double UpgradableCrewPopupView::SoftAmount() const { return _balance->GetCurrency<balance::SoftCurrency>().Amount(); }

void UpgradableCrewPopupView::SetScrollPage(int page) {
    if (!IsActiveAndEnabled() || !Card().Pager) return;
    Card().Pager->SetPage(page);
    Card().Pager->SetPageSelection(page);
}

// Redraws what this class adds to the shared card. The order matters: the fully grown view comes
// first and ends the draw when it applies, then the rank column, then the level column with two
// early returns of its own. A line added at the end would be skipped for a member at the top
// level. It runs on card redraws and again after a rank-up, so it has to stay repeatable.
void UpgradableCrewPopupView::DrawLargePopupExtraInfo() {
    const CrewMember& member = *Member();
    const int level = member.CurrentLevel;
    const int rank = member.CurrentRank;
    const int maxLevel = _progression->GetMaxLevel(member.Rarity);
    const double soft = SoftAmount();
    auto show = [](const Ref<SceneObject>& object, bool isShown) {
        if (object) object->SetActive(isShown);
    };

    _widgets.OxygenConsumption->SetText(
        "-" +
        framework::StringFormatter::ToIdleFormat(_consumption->GetCrewConsumptionRate(member), false, 1, 1, true) +
        "/m");
    // This figure is no rate but the gap to the maximum: with a maximum of 100 and a current value
    // of 70, the number formatted is 30.
    _widgets.FoodConsumption->SetText("-" +
                                      framework::StringFormatter::ToIdleFormat(
                                          member.Food.MaxValue() - member.Food.CurrentValue(), false, 1, 1, true));
    int cards = 0;
    if (_progression->TryGetCardsAmountForRankUp(member.Rarity, rank, cards)) {
        _widgets.RequiresCardsToUpgrade->SetText(std::to_string(cards));
    }

    // Both limits must be reached: a member at the top rank but one level short keeps its buttons.
    // The level is compared with >= because a member can stand above the top now in use.
    const bool isFullyGrown = _progression->IsRankMaxed(member.Rarity, rank) && level >= maxLevel;
    show(_widgets.CrewMaxedView, isFullyGrown);
    const int shownRank = _progression->ShownRank(member.Rarity, rank);
    for (size_t i = 0; i < _widgets.FullyGrownStars.size(); ++i)
        show(_widgets.FullyGrownStars[i], static_cast<int>(i) < shownRank);
    show(_widgets.LevelUpButtonParent, !isFullyGrown);
    show(_widgets.RankUpButton->GetObject().Parent(), !isFullyGrown);
    if (isFullyGrown) return;

    double rankPrice = 0;
    if (_progression->TryGetRankUpPrice(member.Rarity, rank, rankPrice)) {
        show(_widgets.RankMaxedView, false);
        show(_widgets.RankUpButton->GetObject(), true);
        show(_widgets.RankUpRequiresView, true);
        // Readiness changes only the colour. The navy button can still be pressed and opens the
        // popup, where the conditions are tested before paying. The comparison is strict, so a
        // price of 100 against a balance of 100 does not count as ready.
        const bool isReady = _progression->CanUpgradeRank(member.Rarity, rank, member.CardAmount) && rankPrice < soft;
        _widgets.RankUpButton->SetColor(isReady ? kit::ButtonColor::Blue : kit::ButtonColor::Navy);
        _widgets.RankUpButton->SetText(CashText(rankPrice));
    } else {
        show(_widgets.RankUpRequiresView, false);
        show(_widgets.RankUpButton->GetObject(), false);
        show(_widgets.RankMaxedView, true);
    }

    double price = 0;
    // A missing price is drawn as 0. LevelUp looks the price up again and returns when there is
    // none, so this 0 is never charged.
    if (!_progression->TryGetLevelUpPrice(member.Rarity, level, price)) price = 0;
    if (level >= maxLevel) {
        show(_widgets.LevelMaxedView, true);
        show(_widgets.LevelUpButton->GetObject(), false);
        show(_widgets.LevelUpRequiresView, false);
        return;
    }
    show(_widgets.LevelMaxedView, false);
    _widgets.LevelUpButton->SetText(CashText(price));
    _widgets.LevelUpButton->SetInteractable(price < soft && member.IsAlive());
    // This method runs many times in the life of a card. If the previous callback were not taken
    // off first, each redraw would add one more, and a single tap would pay for several levels.
    if (_levelUpAction) _widgets.LevelUpButton->OnClick.Remove(_levelUpAction);
    _levelUpAction = Callback<>(this, &UpgradableCrewPopupView::LevelUp);
    _widgets.LevelUpButton->OnClick.Add(_levelUpAction);

    int requiredRank = 0;
    if (!_progression->TryGetRequiresRankToLevelUp(member.Rarity, level + 1, requiredRank)) return;
    // With a required rank of 3 and a member at rank 2, the stars at indices 0, 1 and 2 are shown
    // and the requirement replaces the button. At rank 3 the button returns.
    const bool lacksRank = rank < requiredRank;
    for (size_t i = 0; i < _widgets.RanksRequiresToLevelUp.size(); ++i) {
        show(_widgets.RanksRequiresToLevelUp[i], static_cast<int>(i) + 1 <= requiredRank);
    }
    show(_widgets.LevelUpRequiresView, lacksRank);
    show(_widgets.LevelUpButton->GetObject(), !lacksRank);
}

// Pays for one level and applies it. The price is read before IncreaseLevel and reused for the
// signal and the analytics, since a lookup afterwards would give the price of the following level.
// The analytics go last and so carry the level just reached.
void UpgradableCrewPopupView::LevelUp() {
    const CrewMemberPtr member = Member();
    if (!member || !IsActiveAndEnabled() || !member->IsAlive()) return;
    double price = 0;
    if (!_progression->TryGetLevelUpPrice(member->Rarity, member->CurrentLevel, price)) return;
    // The look of the button may be older than the balance or the caps, so both are read again.
    if (!(price < SoftAmount())) return;
    // Two caps apply, the one of the current rank and the one of the rarity. At level 20 with a
    // rank cap of 20, the level-up is refused whatever the balance, until a rank-up raises that
    // cap.
    if (member->CurrentLevel >= _progression->GetMaxLevelByRank(member->Rarity, member->CurrentRank)) return;
    if (member->CurrentLevel >= _progression->GetMaxLevel(member->Rarity)) return;

    auto& soft = _balance->GetCurrency<balance::SoftCurrency>();
    const double before = soft.Amount();
    _balanceHelper->Withdraw(soft, price, "crew_level_up", "UpgradableCrewPopupView", "", 0, "");
    // The withdrawal is judged by the balance before and after it. If nothing was paid, the method
    // ends here with the member, the signal and the analytics untouched.
    if (!IsPaid(before, price, soft.Amount())) return;

    member->IncreaseLevel();
    if (Card().CrewAnimation) Card().CrewAnimation->StartLevelUpProductivityAndCrewAnim();
    if (Card().SkillsAnimation) Card().SkillsAnimation->AnimateLevelUpCrewSkillParametersUpdate();
    if (_levelUpSignal) _levelUpSignal->Dispatch({member, price});
    DrawCardInfo();
    SendGrowthAnalytics(false, price, 0);
}

void UpgradableCrewPopupView::OpenRankUpPopup() {
    if (!IsActiveAndEnabled()) return;
    // Passing the card's own options gives the popup the same member, which is how the card later
    // hears of the new rank.
    _openWindowSignal->Open<RankUpConfirmPopup>({.WindowOptions = Options()});
}

void UpgradableCrewPopupView::OnRankIncreased() {
    const CrewMember& member = *Member();
    int cards = 0;
    double price = 0;
    _progression->TryGetCardsAmountForRankUp(member.Rarity, member.CurrentRank, cards);
    _progression->TryGetRankUpPrice(member.Rarity, member.CurrentRank, price);
    // Restarting the delay leaves one pending follow-up: two rank-ups within 0.4 s lead to a
    // single redraw, which shows the latest rank.
    _rankUpFollowUp.Kill();
    _rankUpFollowUp = Tweens::After(0.4f, this, &UpgradableCrewPopupView::FollowRankUp);
    SendGrowthAnalytics(true, price, cards);
}

// Brings the card up to the new rank once the delay is over. Member and progression are read at
// this moment rather than when the event came. The final redraw is needed because the card count,
// the price and the level cap on the buttons still belong to the old rank.
void UpgradableCrewPopupView::FollowRankUp() {
    if (!IsActiveAndEnabled()) return;
    if (Card().Selector) Card().Selector->SelectProductivityValue(*Member(), *_progression);
    if (Card().SkillsAnimation) Card().SkillsAnimation->AnimateRankUpCrewSkillParametersUpdate();
    if (Card().CrewAnimation) Card().CrewAnimation->StartRankUpProductivityAndCrewAnim();
    if (Card().Progression) Card().Progression->Draw(*Member(), *_progression, true);
    UpdateProductivity();
    DrawLargePopupExtraInfo();
}

// Reads rank and level from the member, so it has to be called after the change it reports. A
// member without a module is sent as "off_station". The assignment is sent as id and index joined:
// "lab" and 2 give "lab_2".
void UpgradableCrewPopupView::SendGrowthAnalytics(bool isRankUp, double price, int cards) {
    const CrewMember& member = *Member();
    const auto [id, index] = _assignments->GetCrewMemberAssignmentData(Member());
    const CrewModulePtr module = _assignments->GetCrewMemberAssignmentModule(Member());
    const std::string status = module ? "assigned" : "off_station";
    if (isRankUp) {
        _crewAnalytics->OnCrewRankUp(status, member.Id, EnumName(member.Occupation), std::to_string(member.CurrentRank),
                                     EnumName(member.Rarity), std::to_string(member.CurrentLevel), id,
                                     Format("{0}_{1}", id, index), ModuleLevelOf(module), cards, price);
    } else {
        _crewAnalytics->OnCrewLevelUp(
            status, member.Id, EnumName(member.Occupation), std::to_string(member.CurrentRank), EnumName(member.Rarity),
            std::to_string(member.CurrentLevel), id, Format("{0}_{1}", id, index), ModuleLevelOf(module), price);
    }
}

void RankUpConfirmPopup::Build(Ui root) {
    const kit::Frame popup = ui::PopupFrame(root, kit::Term("Crew/rank_up_title"));
    Widgets widgets;
    const Ui intro = popup.Body.Child("Intro").Row(theme::kGap, Anchor::kLeft);
    const auto portrait = Portrait(intro).Size(200);
    widgets.Icon = portrait;
    widgets.SmallJobIcon = kit::Icon(portrait, {}, 64).At(Anchor::kBottomLeft, -6, -6);
    const Ui facts = intro.Child("Facts").Grow().Column(theme::kGapSmall);
    widgets.Name = kit::Heading(facts, {}, TextAlign::Left);
    const Ui stars = facts.Child("NextStars").Row(4, Anchor::kLeft).Height(56);
    for (int i = 0; i < kRankStars; ++i) {
        const Ui slot = stars.Child("Star").Size(52);
        kit::Icon(slot, "UI/Icons/ui_icn_star_empty", 52);
        widgets.NextRankStars.push_back(kit::Icon(slot, "UI/Icons/ui_icn_star", 52).GetObject());
    }
    const Ui cap = facts.Child("LevelCap").Row(theme::kGapSmall, Anchor::kLeft).Height(56);
    kit::Label(cap, kit::Term("Crew/level_cap"), theme::OneLine(34, FontWeight::Medium), theme::kTextSecondary);
    widgets.CurrentMaxLevel = kit::Number(cap);
    kit::Icon(cap, "UI/Icons/ui_icn_arrow_right", 40);
    widgets.NextMaxLevel = kit::Number(cap);
    widgets.NextMaxLevel->SetColor(theme::kTextGood);

    // This selector has to exist before the next-rank view below, which keeps a Ref to it and
    // reads its values.
    const auto current = ProductivitySelector(popup.Body);
    widgets.Selector = current;
    const Ui next = kit::Panel(popup.Body).Named("NextRank").Column(4).Pad(theme::kGap, theme::kGapSmall);
    std::array<CrewMemberProductivityRankUpView::ProductivityFields, 3> rows;
    for (auto& row : rows) {
        const Ui line = next.Child("Row").Row(theme::kGapSmall, Anchor::kLeft).Height(56);
        row.Name = kit::Label(line, {}, theme::OneLine(34, FontWeight::Medium), theme::kTextSecondary).Grow();
        row.NextValue = kit::Number(line, {}, TextAlign::Right);
        row.NextValue->SetColor(theme::kTextGood);
    }
    widgets.NextRankSelector =
        next.Add<CrewMemberProductivityRankUpView>(Ref<CrewMemberProductivitySelectorView>(current), rows);

    // One text has two holders: CardsBar creates it on the bar, and the progression view gets it
    // to write the count. That view receives no stars, as OnEnable lights NextRankStars directly.
    Ref<Text> cardsText;
    widgets.Cards = CardsBar(popup.Body, cardsText);
    widgets.CardsText = cardsText;
    widgets.Progression = next.Add<CrewRankUpProgressionView>(cardsText, std::vector<Ref<SceneObject>>{});
    widgets.RequiresCards = kit::Caption(popup.Body);
    const auto button =
        kit::PriceButton(popup.Body, {}, kit::Term("Crew/rank_up"), kit::ButtonColor::Blue).Named("Confirm");
    widgets.RankUpButton = button;
    // Price is the button's own label, so text written to it appears on the button.
    widgets.Price = button->Label();
    ui::AddWindow<RankUpConfirmPopup>(root, popup, widgets);
}

// Runs on each opening and clears what the last one left. The click handler is removed before it
// is added, so reopening does not stack it, and the flag drops so that this opening can pay.
void RankUpConfirmPopup::OnEnable() {
    BaseWindow::OnEnable();
    _crewMember = Options()->CrewMember;
    _hasRankedUp = false;
    const CrewMember& member = *_crewMember;
    _widgets.RankUpButton->OnClick.RemoveAll(this);
    _widgets.RankUpButton->OnClick.Add(this, &RankUpConfirmPopup::RankUpButton);
    _widgets.Name->SetText(member.Name);
    _widgets.Icon->ShowMember(member);
    _widgets.SmallJobIcon->SetSprite(JobSpriteCollection::GetJobSprite(member.Occupation));
    // Has to run before the next-rank selector, which takes its base values from this one. In the
    // other order, the next rank would be worked out from the member drawn before.
    _widgets.Selector->SelectProductivityValue(member, *_progression);
    _widgets.NextRankSelector->SelectProductivityValue(member.Rarity, member.CurrentLevel, member.CurrentRank + 1,
                                                       member.Occupation, *_progression, *_localization);
    int cards = 0;
    if (_progression->TryGetCardsAmountForRankUp(member.Rarity, member.CurrentRank, cards)) {
        _widgets.RequiresCards->SetText(_localization->GetLocale("Crew/rank_up_requires_cards", cards));
    } else {
        cards = 0;
    }
    _widgets.Cards->RedrawSlider(member.CardAmount, cards, 0, 0.1f);
    _widgets.Cards->SetState(member.CardAmount >= cards);
    UpdateRankButtonState();
    for (size_t i = 0; i < _widgets.NextRankStars.size(); ++i) {
        // Lights the rank on offer, not the present one: at rank 2 the indices 0, 1 and 2 are
        // shown, which makes three stars.
        _widgets.NextRankStars[i]->SetActive(static_cast<int>(i) < member.CurrentRank + 1);
    }
    _widgets.CurrentMaxLevel->SetText(
        std::to_string(_progression->ShownMaxLevelByRank(member.Rarity, member.CurrentRank)));
    _widgets.NextMaxLevel->SetText(
        std::to_string(_progression->ShownMaxLevelByRank(member.Rarity, member.CurrentRank + 1)));
    _widgets.Progression->Draw(member, *_progression, false);
}

// Unlike the card's button, this one is really switched off when the cards or the balance fall
// short. Without a price the label keeps its text and the price counts as 0, so the outcome rests
// on CanUpgradeRank and a balance above 0.
void RankUpConfirmPopup::UpdateRankButtonState() {
    const CrewMember& member = *_crewMember;
    double price = 0;
    if (_progression->TryGetRankUpPrice(member.Rarity, member.CurrentRank, price))
        _widgets.Price->SetText(CashText(price));
    const bool isReady = price < _wallet->GetCurrency<balance::SoftCurrency>().Amount() &&
                         _progression->CanUpgradeRank(member.Rarity, member.CurrentRank, member.CardAmount);
    _widgets.RankUpButton->SetInteractable(isReady);
}

void RankUpConfirmPopup::RankUpButton() {
    if (_hasRankedUp || !_crewMember) return;
    CrewMember& member = *_crewMember;
    double price = 0;
    if (!_progression->TryGetRankUpPrice(member.Rarity, member.CurrentRank, price)) price = 0;
    int cards = 0;
    const bool hasCount = _progression->TryGetCardsAmountForRankUp(member.Rarity, member.CurrentRank, cards);
    // Read again: the balance or the cards may have fallen since the button was drawn.
    auto& soft = _wallet->GetCurrency<balance::SoftCurrency>();
    if (!(price < soft.Amount()) || !hasCount ||
        !_progression->CanUpgradeRank(member.Rarity, member.CurrentRank, member.CardAmount)) {
        UpdateRankButtonState();
        return;
    }
    // Raised before Hide and Withdraw, so a second tap or a nested call during either returns at
    // the top and cannot pay again. Only OnEnable lowers it, which limits each opening to one
    // withdrawal.
    _hasRankedUp = true;
    Hide();
    _widgets.RankUpButton->OnClick.Remove(this, &RankUpConfirmPopup::RankUpButton);
    const double before = soft.Amount();
    _balanceHelper->Withdraw(soft, price, "crew_rank_up", "RankUpConfirmPopup", "", 0, "");
    if (IsPaid(before, price, soft.Amount())) {
        // The count handed over was looked up for the old rank, so that lookup has to stay above
        // this line. The signal follows the change, and its listeners find the member at the new
        // rank.
        member.IncreaseRank(cards);
        if (_rankUpSignal) _rankUpSignal->Dispatch({_crewMember, price});
    }
    UpdateRankButtonState();
}

}  // namespace orbika::crew
