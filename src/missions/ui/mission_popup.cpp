/*
 * Builds the detail popup of a single mission and keeps it live while it is open. OnEnable reads
 * the mission, the currency and the callbacks from the window's options, fills the widgets, then
 * subscribes to taps, progress, balance changes and completion. Unsubscribe undoes those
 * subscriptions and forgets both pointers. The popup carries out neither follow nor reroll itself:
 * it hands the mission to the callbacks in its options. It asks to be closed when the mission it
 * shows is completed.
 */
#include "missions/ui/mission_popup.h"

#include <algorithm>
#include <cctype>

#include "balance/api/currencies.h"
#include "engine/controls/slider.h"
#include "engine/data/enums.h"
#include "engine/data/format.h"
#include "engine/text/text.h"
#include "framework/services/localization.h"
#include "missions/api/mission_signals.h"
#include "missions/api/mission_strategy.h"
#include "missions/ui/progress_bar.h"
#include "ui/api/window_signals.h"

namespace orbika::missions {
namespace {

std::string RewardAmount(double value) { return FormatNumber(value, "N0"); }

// std::tolower is undefined for negative values other than EOF, and a byte above 127 is negative
// where char is signed, so the lambda takes each one as unsigned char.
std::string LowerCase(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

// Replaces the previous click rather than adding to it, and gives both looks the same one.
void RerollButton::SetClick(std::function<void()> click) {
    Unsubscribe();
    _widgets.Active->OnClick.Add(this, click);
    _widgets.Disabled->OnClick.Add(this, click);
}

void RerollButton::Unsubscribe() {
    _widgets.Active->OnClick.RemoveAll(this);
    _widgets.Disabled->OnClick.RemoveAll(this);
}

void RerollButton::SetState(RerollButtonState state) {
    _state = state;
    _widgets.Active->GetObject().SetActive(state == RerollButtonState::Active);
    _widgets.Disabled->GetObject().SetActive(state == RerollButtonState::Disable);
}

// Both looks get the price, so SetState can swap them without setting it again.
void RerollButton::SetCost(int cost) {
    _widgets.Active->SetText(std::to_string(cost));
    _widgets.Disabled->SetText(std::to_string(cost));
}

void MissionPopup::Build(Ui root) {
    // The title gets no wording here, because it depends on the mission's period, which is known
    // only in OnEnable.
    const kit::Frame popup = ui::PopupFrame(root, kit::Wording{});
    Widgets widgets;
    widgets.Title = popup.Title;
    const Ui intro = popup.Body.Child("Intro").Row(theme::kGap, Anchor::kCenter);
    const Ui picture = kit::Well(intro).Size(200, 200);
    widgets.Icon = kit::Icon(picture, {}, 170).Named("MissionIcon");
    widgets.Description = kit::Body(intro, {}, TextAlign::Left).Grow().Named("Details");
    widgets.Bar = ProgressBar::Build(popup.Body, theme::kAmber, 60).Named("MissionProgress");
    kit::Section(popup.Body, kit::Term("Missions/rewards"));
    widgets.Rewards = &popup.Body.Child("Rewards").Row(theme::kGap, Anchor::kCenter).GetObject();
    const Ui buttons = popup.Body.Child("Buttons").Row(theme::kGap, Anchor::kCenter);
    widgets.Buttons = &buttons.GetObject();
    widgets.Follow =
        kit::Button(buttons, kit::Term("Missions/follow"), kit::ButtonColor::Blue).Width(300).Named("Follow");
    // Both looks sit in this one row without a gap; SetState leaves just one of them active, so
    // the button keeps its place when the look changes.
    const Ui reroll = buttons.Child("Reroll").Row(0, Anchor::kCenter);
    RerollButton::Widgets looks{
        .Active = kit::PriceButton(reroll, "UI/Icons/ui_icn_hc", kit::Term("Missions/reroll"), kit::ButtonColor::Violet)
                      .Width(300)
                      .Named("RerollActive"),
        .Disabled = kit::PriceButton(reroll, "UI/Icons/ui_icn_hc", kit::Term("Missions/reroll"), kit::ButtonColor::Grey)
                        .Width(300)
                        .Named("RerollDisabled"),
    };
    widgets.Reroll = reroll.Add<RerollButton>(looks);
    ui::AddWindow<MissionPopup>(root, popup, widgets);
}

// Chapter missions can't be rerolled, and neither can a popup that has no options or no mission.
bool MissionPopup::IsAvailableForReRoll() const {
    return Options() && Options()->Mission && Options()->Mission->GlobalType() != MissionGlobalType::Chapter;
}

void MissionPopup::OnEnable() {
    ui::BaseAnimatedOptionsWindow<MissionPopupOption>::OnEnable();
    // The window may be enabled again with another mission, so listeners on the former mission and
    // currency have to go before the pointers are overwritten.
    Unsubscribe();
    const std::shared_ptr<MissionPopupOption> options = Options();
    if (!options || !options->Mission) return;
    _mission = options->Mission;
    _currency = options->Currency;
    // Gives the button its first look, since the listener added further down hears only of later
    // changes. Without a currency the balance counts as 0.
    UpdateReRollButton(_currency ? _currency->Amount() : 0);

    // The chips of the previous showing are still children of the row, and the new ones would be
    // added after them.
    _widgets.Rewards->DestroyChildren();
    for (const RewardData& reward : _mission->CalculatedReward()) {
        const kit::Figure chip = kit::Chip(Ui(*_widgets.Rewards), reward.Icon, RewardAmount(reward.Value));
        chip.Icon.Size(72);
    }
    _widgets.Icon->SetSprite(_mission->Icon);
    const std::optional<std::string> details = _mission->Details();
    // Details are optional: when they are absent or empty, the objective stands in for them.
    _widgets.Description->SetText(details && !details->empty() ? *details : _mission->Objective());
    _widgets.Bar->InitProgressBar(_mission->CurrentProgress(), _mission->ObjectiveQuantity());
    _widgets.Reroll->SetCost(options->CostReRoll);
    // The row shows only if both callbacks are set; one alone hides follow and reroll together.
    _widgets.Buttons->SetActive(options->OnFollowAction && options->OnReRollAction);
    // The key ends in the period's name in lower case, so a period named Daily gives
    // Missions/mission_popup_title_daily.
    _widgets.Title->SetText(_localization->GetTranslation(std::string(kLocalizationKey) +
                                                          LowerCase(EnumName(_mission->TimePeriodMission))));

    // Only the first tap on follow counts.
    _widgets.Follow->OnClick.Add(this, [this] {
        AMissionStrategy* mission = _mission;
        _widgets.Follow->OnClick.RemoveAll(this);
        if (IsWindowInitialized() && Options() && Options()->OnFollowAction) Options()->OnFollowAction(mission);
    });
    // Unlike follow, this click stays subscribed: a reroll can be refused, and the popup then
    // remains open for another try.
    _widgets.Reroll->SetClick([this] {
        if (IsWindowInitialized() && Options() && Options()->OnReRollAction) Options()->OnReRollAction(_mission);
    });
    _completed->AddListener(this, &MissionPopup::OnCompleted);
    if (_currency)
        _currency->OnAmountChange.Add(this, [this](balance::ICurrency&, double amount) { UpdateReRollButton(amount); });
    _mission->OnValueChangedEvent.Add(this, [this](double current, double goal) {
        _widgets.Bar->UpdateBar(static_cast<float>(current), static_cast<float>(goal));
    });
    GetObject().SetLocalScale(1.0f);
}

// A mission that can't be rerolled hides the button altogether. Otherwise a balance equal to the
// cost is enough: at a cost of 5, an amount of 5 gives Active and 4 gives Disable.
void MissionPopup::UpdateReRollButton(double amount) {
    const bool available = IsAvailableForReRoll();
    _widgets.Reroll->GetObject().SetActive(available);
    if (!available || !Options()) return;
    _widgets.Reroll->SetState(amount >= Options()->CostReRoll ? RerollButtonState::Active : RerollButtonState::Disable);
}

// The signal may concern some other mission, so the popup compares id and period together and
// closes only when both match.
void MissionPopup::OnCompleted(AMissionStrategy* mission) {
    if (!mission || !_mission) return;
    if (mission->Id() != _mission->Id() || mission->TimePeriodMission != _mission->TimePeriodMission) return;
    _closeWindow->Dispatch(ui::WindowLayers::NotificationPopUp);
}

// Runs on enable, disable and destroy, so it has to bear repeated calls: the pointers are tested
// first, and cleared only once their listeners are removed.
void MissionPopup::Unsubscribe() {
    _widgets.Follow->OnClick.RemoveAll(this);
    _widgets.Reroll->Unsubscribe();
    _completed->RemoveListeners(this);
    if (_currency) _currency->OnAmountChange.RemoveAll(this);
    if (_mission) _mission->OnValueChangedEvent.RemoveAll(this);
    _currency = nullptr;
    _mission = nullptr;
}

void MissionPopup::OnCreate() {
    ui::BaseAnimatedOptionsWindow<MissionPopupOption>::OnCreate();
    _widgets.Bar->Init(&*_localization);
}

void MissionPopup::OnDisable() {
    Unsubscribe();
    ui::BaseAnimatedOptionsWindow<MissionPopupOption>::OnDisable();
}

void MissionPopup::OnDestroy() { Unsubscribe(); }

}  // namespace orbika::missions
