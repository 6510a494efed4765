/*
 * Registers the expedition windows and implements the popups for progress, success, failure, a low
 * success rate and crew relocation. A static Build creates a popup's widgets, OnEnable reads the
 * options left by the opener and connects the buttons, and OnDisable disconnects them before it
 * calls the options base. The progress popup follows a running expedition; when the run ends it
 * hides itself and opens the success or the failure popup. Answers return to the opener through
 * callbacks held in the options, which are copied before the popup hides.
 */
#include <algorithm>

#include "balance/api/construction_economics.h"
#include "balance/api/currencies.h"
#include "crew/api/crew_assignment_manager.h"
#include "crew/api/crew_display.h"
#include "crew/api/crew_member.h"
#include "crew/api/crew_module.h"
#include "crew/api/crew_widgets.h"
#include "crew/api/productivity.h"
#include "engine/controls/button.h"
#include "engine/controls/slider.h"
#include "engine/core/world.h"
#include "engine/data/numbers.h"
#include "engine/data/strings.h"
#include "expeditions/ui/expedition_windows.h"
#include "framework/format/string_formatter.h"
#include "framework/services/localization.h"
#include "persistence/api/network_service.h"
#include "sdk/api/ads_button_view.h"
#include "sdk/api/advertising_service.h"
#include "sdk/api/balance_helper.h"
#include "sdk/api/menu_analytics.h"
#include "sdk/api/shared_data.h"
#include "shop/api/shop_signals.h"
#include "ui/api/collect_effects.h"
#include "ui/api/window_layers.h"

namespace orbika::expeditions {
namespace {

// Serves both as the window's name in the navigation reports and as a label on the gem withdrawal,
// so a change here shows in both places.
constexpr const char* kPopupName = "ExpeditionProgressPopup";
constexpr const char* kTimeIcon = "<sprite=\"ui_icn_clock_s\" index=0>";
constexpr const char* kRelocateKey = "Menus/crew_relocate_warning";
constexpr const char* kPointsIcon = "<sprite=\"ui_icn_strenth_m\" index=0>";
constexpr Color kHighRate{0, 1, 0, 1};
constexpr Color kLowRate{1, 0, 0, 1};

// Built like the miniature of the list, only larger, 150 against 112, so that the same SetCrewSlot
// can drive both.
Ref<ExpeditionCrewSlotMiniature> BuildPopupMiniature(Ui parent) {
    const Ui frame = parent.Child("Miniature").Size(150);
    const Ui empty = frame.Picture(kit::art::kRounded, theme::kInk).Stretch().Named("Empty");
    kit::Icon(empty, "UI/Icons/ui_icn_crew", 72)->SetColor(theme::kLine);
    const auto portrait = crew::Portrait(frame).Stretch();
    return frame.Add<ExpeditionCrewSlotMiniature>(
        ExpeditionCrewSlotMiniature::Widgets{.Portrait = portrait, .Empty = Ref<SceneObject>(empty.GetObject())});
}

void FillRewardChips(const Ref<SceneObject>& container, const std::vector<ExpeditionRewardData>& rewards) {
    // The row is emptied first, because each opening of the popup fills it again.
    container->DestroyChildren();
    for (const ExpeditionRewardData& reward : rewards) {
        kit::Chip(Ui(*container), ExpeditionTexts::RewardSprite(reward.Type),
                  "x" + framework::ModifiedStringFormatter::ToIdleFormat(reward.Value, true, 1, 3, true));
    }
}

}  // namespace

// The list and the setup window share the Popup layer, while the popups that ask something or show
// a result go to PopupOverlay. Each window is registered together with the Build that creates its
// widgets, so a new expedition window needs its own line here.
void RegisterExpeditionWindows() {
    ui::RegisterWindow<ExpeditionListWindowView>(ui::WindowLayers::Popup, &ExpeditionListWindowView::Build);
    ui::RegisterWindow<ExpeditionSetupWindowView>(ui::WindowLayers::Popup, &ExpeditionSetupWindowView::Build);
    ui::RegisterWindow<ExpeditionProgressPopup>(ui::WindowLayers::PopupOverlay, &ExpeditionProgressPopup::Build);
    ui::RegisterWindow<SuccessExpeditionPopup>(ui::WindowLayers::PopupOverlay, &SuccessExpeditionPopup::Build);
    ui::RegisterWindow<FailExpeditionPopup>(ui::WindowLayers::PopupOverlay, &FailExpeditionPopup::Build);
    ui::RegisterWindow<ExpeditionLowSuccessRatePopup>(ui::WindowLayers::PopupOverlay,
                                                      &ExpeditionLowSuccessRatePopup::Build);
    ui::RegisterWindow<ExpeditionCrewRelocatePopup>(ui::WindowLayers::PopupOverlay,
                                                    &ExpeditionCrewRelocatePopup::Build);
}

std::string ExpeditionTexts::ProductivityLine(const std::string& moduleId, const std::string& multiplier) {
    // A module that makes nothing has no picture for it: the multiplier stands alone.
    try {
        // The lookup reports a module without a picture by throwing std::out_of_range, and only
        // that exception is caught; others pass on to the caller. With a multiplier of 1.5 the
        // fallback gives two spaces and x1.5.
        const std::string sprite = crew::ProductivityDataCollection::GetProductivitySpritePath(moduleId);
        return fmt::format("  <sprite=\"{0}\" index=0> x{1}", sprite, multiplier);
    } catch (const std::out_of_range&) {
        return fmt::format("  x{0}", multiplier);
    }
}

// The progress popup

void ExpeditionProgressPopup::Build(Ui root) {
    Widgets w;
    const kit::Frame popup = ui::PopupFrame(root, {});
    w.Name = popup.Title;
    w.OffScreenClose = kit::TapArea(root).Stretch().Named("OffScreenClose");
    // The tap area covers the whole root and is created after the popup's frame, so it is moved to
    // the back. Left in front, it would take the taps meant for the buttons. The success and
    // failure popups do the same.
    w.OffScreenClose->GetObject().SetSiblingIndex(0);
    const Ui crew = popup.Body.Child("Crew").Row(theme::kGap, Anchor::kCenter).Height(150);
    // Builds the largest number of frames once; OnEnable hides those that the expedition at hand
    // does not use.
    for (int i = 0; i < kMostCrewSlots; ++i) w.Miniatures.push_back(BuildPopupMiniature(crew));
    const Ui rates = kit::Panel(popup.Body).Column(theme::kGapSmall).Pad(theme::kPadding);
    const kit::Figure rate = kit::StatRow(rates, "UI/Icons/ui_icn_trophy", kit::Term("Expeditions/success_rate"));
    w.SuccessRate = rate.Value;
    const Ui rewards = rates.Child("Rewards").Row(theme::kGapSmall, Anchor::kLeft).Height(72);
    kit::Caption(rewards, kit::Term("Expeditions/rewards"), TextAlign::Left)->SetColor(theme::kTextSecondary);
    w.Rewards = rewards.Child("Chips").Row(theme::kGapSmall, Anchor::kRight).Grow().GetObject();
    w.Timer = kit::Number(popup.Body);
    w.Progress = kit::ProgressBar(popup.Body, theme::kCyan);
    const Ui buttons = popup.Body.Child("Buttons").Row(theme::kGap);
    const auto video = sdk::AdsButton(buttons, {}).Grow();
    w.VideoButton = video;
    w.VideoAmount = video->Label();
    const auto skip =
        kit::PriceButton(buttons, "UI/Icons/ui_icn_hc", kit::Term("Expeditions/finish_now"), kit::ButtonColor::Violet)
            .Grow();
    w.SkipButton = skip;
    w.SkipCost = skip->Label();
    ui::AddWindow<ExpeditionProgressPopup>(root, popup, w);
}

void ExpeditionProgressPopup::OnCreate() {
    BaseAnimatedWindow::OnCreate();
    // Connected once, when the window is created, so OnDisable has no removal to match it. Moved
    // to OnEnable without one, it would add another handler at each opening.
    _widgets.OffScreenClose->OnClick.Add(this, &BaseWindow::Hide);
}

// Takes the run and the retry callback from the options, subscribes, reports the opening and then
// draws. ReDraw comes last because it may find that the run has already ended and start to close
// the popup.
void ExpeditionProgressPopup::OnEnable() {
    BaseWindow::OnEnable();
    _expedition = Options()->Expedition;
    _retry = Options()->OpenExpeditionWindow;
    // Without a run nothing is subscribed or reported. OnDisable checks the same field before it
    // unsubscribes from the run and reports the closing.
    if (!_expedition) return Hide();
    _widgets.SkipButton->OnClick.Add(this, &ExpeditionProgressPopup::OnSkipClicked);
    _widgets.VideoButton->OnClick.Add(this, &ExpeditionProgressPopup::OnReduceTimeByRv);
    _expedition->OnExpeditionStatusChanged.Add(this, &ExpeditionProgressPopup::OnExpeditionStatusChanged);
    _expedition->OnTimeLeftChanged.Add(this, &ExpeditionProgressPopup::OnTimeLeftChanged);

    // The time of opening, as text, serves as the id of this visit. OnDisable sends the same id
    // with the closing, so that the two reports can be matched.
    _popupId = DateTime::Now().ToString();
    // Clamped so that an overdue run is reported with 0 seconds left and not with a negative
    // number, which would also go into the cost below.
    const int remaining = ToInt(std::max(0.0, _expedition->TimeLeft().TotalSeconds()));
    Json params = Json::Object();
    params.Set("ExpeditionName", _expedition->Id());
    params.Set("RemainingExpeditionTime", remaining);
    // This is the cost at the moment of opening. OnSkipClicked works it out again at the tap, as
    // time has passed by then.
    params.Set("HCCost", static_cast<double>(_economics->GetCost(static_cast<float>(remaining))));
    params.Set("HCBalance", _wallet->GetCurrency("hard").Amount());
    _navigation->OnNavigationOpen(_popupId, kPopupName, Options()->Trigger, params.ToText());

    const ExpeditionData* config = _repository->GetById(_expedition->Id());
    // Frames past the limit are hidden. Without a config none is shown, and ReDraw then asks the
    // popup to hide.
    for (size_t i = 0; i < _widgets.Miniatures.size(); ++i)
        _widgets.Miniatures[i]->GetObject().SetActive(config && static_cast<int>(i) < config->MaxCrewSlots);
    ReDraw();
}

void ExpeditionProgressPopup::OnDisable() {
    _widgets.SkipButton->OnClick.Remove(this, &ExpeditionProgressPopup::OnSkipClicked);
    _widgets.VideoButton->OnClick.Remove(this, &ExpeditionProgressPopup::OnReduceTimeByRv);
    if (_expedition) {
        _expedition->OnExpeditionStatusChanged.Remove(this, &ExpeditionProgressPopup::OnExpeditionStatusChanged);
        _expedition->OnTimeLeftChanged.Remove(this, &ExpeditionProgressPopup::OnTimeLeftChanged);
        // An empty result means that neither a skip nor a video was used during this visit: the
        // popup was simply closed, or the run ended by itself.
        _navigation->OnNavigationClose(_popupId, _result.empty() ? "close" : _result);
    }
    // Cleared so that the next visit does not report this one's result. Dropping the run as well
    // lets a late answer, such as that of the connection check, see that the popup is no longer
    // showing it.
    _result.clear();
    _expedition = nullptr;
    WithOptions::OnDisable();
}

// Fills what stays the same while the popup is open, then calls the two event handlers directly
// for what changes. The first display and later updates so share one path.
void ExpeditionProgressPopup::ReDraw() {
    const ExpeditionData* config = _repository->GetById(_expedition->Id());
    if (!config) return Hide();
    SetupAdsButton();
    const auto slots = _expedition->Slots();
    for (size_t i = 0; i < _widgets.Miniatures.size(); ++i)
        _widgets.Miniatures[i]->SetCrewSlot(i < slots.size() ? slots[i] : nullptr);
    _widgets.Name->SetText(_localization->GetLocale(config->NameKey));
    FillRewardChips(_widgets.Rewards, _expedition->Rewards());
    const float rate = _expedition->SuccessRate();
    // The rate is a fraction shown in whole percent, so 0.756 reads 76%. The colour compares the
    // unrounded value, and a rate exactly at the limit counts as low.
    _widgets.SuccessRate->SetText(fmt::format("{:.0f}%", rate * 100));
    _widgets.SuccessRate->SetColor(rate > _global->GlobalData().LowSuccessRate ? kHighRate : kLowRate);
    // Returns at once for a running expedition. For an ended one it hides the popup and opens the
    // result, and hiding can run OnDisable, which clears _expedition; hence the check before the
    // field is used again.
    OnExpeditionStatusChanged(*_expedition);
    if (!_expedition) return;
    OnTimeLeftChanged(_expedition->TimeLeft());
    SetButtonsInteractable(true);
}

void ExpeditionProgressPopup::SetupAdsButton() {
    // The button goes away once the run has used up its videos. With a limit of 3 it is shown for
    // counts 0, 1 and 2 and hidden at 3.
    _widgets.VideoButton->GetObject().SetActive(_expedition->ReduceTimeByAdCount() < _economics->RVSkipCount());
    _widgets.VideoAmount->SetText("-" + framework::StringFormatterExtension::ToHumanTimeFormat(
                                            _economics->RVSkipTimeAmount(), " ", true, 1, false, {"d", "h", " min"}));
}

void ExpeditionProgressPopup::OnTimeLeftChanged(TimeSpan timeLeft) {
    // The cost and the timer both come from these clamped seconds, so they agree with each other,
    // and for an overdue run both are worked out from 0.
    const double seconds = std::max(0.0, timeLeft.TotalSeconds());
    _widgets.SkipCost->SetText(fmt::format("{}", _economics->GetCost(static_cast<float>(seconds))));
    _widgets.Timer->SetText(
        std::string(kTimeIcon) + " " +
        framework::ModifiedStringFormatter::HumanTimeFormat(*_localization, static_cast<float>(seconds)));
    _widgets.Progress->SetValue(static_cast<float>(_expedition->NormalizedProgress()));
}

// Called by the run's event and once by ReDraw. A status other than InProgress closes the popup;
// Failed and Success also open their own popup, and the rest open nothing.
void ExpeditionProgressPopup::OnExpeditionStatusChanged(IExpedition& expedition) {
    if (expedition.Status() == EExpeditionStatusType::InProgress) return;
    // The run, the retry callback and the service are copied before hiding, because OnDisable
    // clears _expedition. The popup opened below and its callbacks need them after that, when the
    // player answers.
    const ExpeditionPtr ended = _expedition;
    const Callback<IExpedition&> retry = _retry;
    IExpeditionService* service = &*_service;
    // A run that ended before the popup was up closes it as soon as it is: a window cannot hide while it opens.
    if (IsWindowInitialized()) {
        Hide();
    } else {
        StartRoutine(HideOnceShown());
    }
    if (expedition.Status() == EExpeditionStatusType::Failed) {
        auto options = std::make_shared<FailExpeditionPopupOption>();
        options->OnAbort = {this, [service, ended] { service->AbortFailedExpedition(*ended); }};
        options->OnRetry = {this, [service, ended, retry] {
                                service->RetryFailedExpedition(*ended);
                                // Runs after the service has handled the retry, so that the opener
                                // finds the run in its new state. When the list opened this popup,
                                // the callback leads on to the setup window; without a callback
                                // the retry ends with the service.
                                if (retry) retry(*ended);
                            }};
        _openWindowSignal->Open<FailExpeditionPopup>(
            {.WindowOptions = options, .QueueOptions = ui::QueueOptions::Force});
    } else if (expedition.Status() == EExpeditionStatusType::Success) {
        auto options = std::make_shared<SuccessExpeditionPopupOption>();
        options->Expedition = ended;
        _openWindowSignal->Open<SuccessExpeditionPopup>(
            {.WindowOptions = options, .QueueOptions = ui::QueueOptions::Force});
    }
}

Routine ExpeditionProgressPopup::HideOnceShown() {
    // Checks the condition again and again without blocking, so the rest of the status handling
    // goes on and the result popup is opened meanwhile.
    co_await WaitUntil([this] { return IsWindowInitialized(); });
    Hide();
}

void ExpeditionProgressPopup::OnSkipClicked() {
    // The run may have ended between the last redraw and the tap. Such a tap costs nothing.
    if (!_expedition || _expedition->Status() != EExpeditionStatusType::InProgress) return;
    // Worked out from the time left now and not read back from the label, which may be a moment
    // old. The same amount is used for the balance check and for the withdrawal.
    const int cost = _economics->GetCost(static_cast<float>(std::max(0.0, _expedition->TimeLeft().TotalSeconds())));
    balance::ICurrency& gems = _wallet->GetCurrency("hard");
    // With too few gems the shop's popup opens, and the run and the balance stay as they are. A
    // balance equal to the cost is enough.
    if (gems.Amount() < cost) {
        _openWindowSignal->Open<shop::NotEnoughGemsPopUpView>({.QueueOptions = ui::QueueOptions::Force});
        return;
    }
    const ExpeditionPtr expedition = _expedition;
    // The gems go with the ending itself, so that nothing between the two can take one without the other.
    _result = "skip_hc";
    // Completing the run can raise its status event, which hides this popup while the call is
    // still going on. That is why the result is noted beforehand for the closing report and the
    // run is held in a local copy. The gems are taken only if the completion succeeds.
    if (expedition->TryForceComplete(EExpeditionCompleteFlag::Original)) {
        _balanceHelper->Withdraw(gems, cost, "expedition", kPopupName, expedition->Id(), -1, expedition->Id());
    }
}

// Goes through three steps: the connection check, the video and the cut in time. The player may
// close the popup or the run may end between them, so the later steps check the state again
// instead of relying on what was true at the tap.
void ExpeditionProgressPopup::OnReduceTimeByRv() {
    // Both buttons are locked until the connection check answers, so that neither a second video
    // nor a skip can start in the meantime.
    SetButtonsInteractable(false);
    _network->CheckInternetConnectionWithPopUp(
        {this, [this](bool online) {
             const bool ready = _ads->IsRewardedVideoReady();
             // Unlocked before the checks below, so that a missing connection or video does not
             // leave the popup with dead buttons.
             SetButtonsInteractable(true);
             if (!online || !ready || !_expedition) return;
             // The video outlasts this callback, and the popup may close while it plays. The copy
             // makes sure that the cut goes to the run for which the video was started.
             const ExpeditionPtr expedition = _expedition;
             _ads->ShowRewardedVideo(std::make_shared<sdk::AdvertisingPlaceholder>(
                 sdk::eAdsPlaceholderType::SkipTimerExpedition,
                 Callback<std::string>{this, [this, expedition](const std::string&) {
                                           // The run may have ended while the video played. Then
                                           // there is nothing left to cut, and the visit is not
                                           // recorded as a reduction.
                                           if (expedition->Status() != EExpeditionStatusType::InProgress) return;
                                           // Noted before the cut, since the cut may end the run
                                           // and close the popup, and OnDisable reports this word.
                                           _result = "reduce_rv";
                                           expedition->ReduceDuration(
                                               TimeSpan::FromSeconds(_economics->RVSkipTimeAmount()));
                                           // The popup may be closed by now or show another run.
                                           // The button is refreshed only if it still belongs to
                                           // this one, because the video has used up one of its
                                           // count.
                                           if (_expedition == expedition) SetupAdsButton();
                                       }}));
         }});
}

void ExpeditionProgressPopup::SetButtonsInteractable(bool value) {
    _widgets.SkipButton->SetInteractable(value);
    _widgets.VideoButton->SetInteractable(value);
}

// The success popup

void SuccessExpeditionPopup::Build(Ui root) {
    Widgets w;
    const kit::Frame popup = ui::PopupFrame(root, kit::Term("Expeditions/success_title"));
    w.OffScreenClose = kit::TapArea(root).Stretch().Named("OffScreenClose");
    w.OffScreenClose->GetObject().SetSiblingIndex(0);
    const Ui intro = popup.Body.Child("Intro").Row(theme::kGap, Anchor::kCenter);
    w.MainImage = kit::Icon(kit::RarityFrame(intro, theme::Tier::Legendary).Size(220), {}, 160);
    kit::Body(intro, kit::Term("Expeditions/success_description"), TextAlign::Left).Grow();
    w.RewardsPanel = kit::Panel(popup.Body).Row(theme::kGap, Anchor::kCenter).Pad(theme::kPadding).GetObject();
    w.ClaimButton = kit::Button(popup.Body, kit::Term("Expeditions/claim"), kit::ButtonColor::Green).Named("Claim");
    ui::AddWindow<SuccessExpeditionPopup>(root, popup, w);
}

void SuccessExpeditionPopup::OnEnable() {
    BaseWindow::OnEnable();
    // Claim leaves the flag set and the buttons locked, so both are undone here for the case that
    // the same popup is shown again.
    _isClaimed = false;
    for (orbika::Button* button : ClaimButtons()) {
        button->OnClick.Add(this, &SuccessExpeditionPopup::Claim);
        button->SetInteractable(true);
    }
    const ExpeditionPtr& expedition = Options()->Expedition;
    const ExpeditionData* config = expedition ? _repository->GetById(expedition->Id()) : nullptr;
    // Emptied before the check for a config, so that the rewards of an earlier opening do not
    // remain when there is nothing to show. The buttons are already connected at this point, so
    // the popup can still be closed.
    _widgets.RewardsPanel->DestroyChildren();
    if (!config) return;
    const std::vector<ExpeditionRewardData>& paid = expedition->Rewards();
    for (const ExpeditionRewardData& reward : paid) {
        const Ui item = Ui(*_widgets.RewardsPanel).Child("Reward").Column(4, Anchor::kCenter);
        kit::Icon(item, ExpeditionTexts::RewardSprite(reward.Type), 96);
        kit::Number(item, "x" + framework::ModifiedStringFormatter::ToIdleFormat(reward.Value, true, 1, 3, true));
    }
    // Several kinds of reward share the chest picture, a single kind shows its own, and an empty
    // list gets the trophy.
    if (DistinctRewardTypes(paid) > 1) {
        _widgets.MainImage->SetSprite("UI/Icons/ui_icn_chest");
    } else if (!paid.empty()) {
        _widgets.MainImage->SetSprite(ExpeditionTexts::RewardSprite(paid.front().Type));
    } else {
        _widgets.MainImage->SetSprite("UI/Icons/ui_icn_trophy");
    }
}

void SuccessExpeditionPopup::OnDisable() {
    for (orbika::Button* button : ClaimButtons()) button->OnClick.Remove(this, &SuccessExpeditionPopup::Claim);
    WithOptions::OnDisable();
}

// The claim button, the area outside and the frame's close button lead to the same Claim, so
// leaving the popup by any of them also collects the rewards. Absent buttons are left out here,
// which spares the callers a null check.
std::vector<orbika::Button*> SuccessExpeditionPopup::ClaimButtons() const {
    std::vector<orbika::Button*> buttons;
    for (orbika::Button* button :
         {static_cast<orbika::Button*>(_widgets.ClaimButton.Get()), _widgets.OffScreenClose.Get(), CloseButton.Get()})
        if (button) buttons.push_back(button);
    return buttons;
}

void SuccessExpeditionPopup::Claim() {
    if (_isClaimed) return;
    // Set before the rewards are touched, so that a second tap, or a call that comes back here
    // during the claim, cannot pay twice.
    _isClaimed = true;
    const ExpeditionPtr expedition = Options() ? Options()->Expedition : nullptr;
    // A run that is no longer waiting for its claim (a tester reset it) only closes the popup.
    if (expedition && expedition->Status() == EExpeditionStatusType::Success) {
        if (const ExpeditionData* config = _repository->GetById(expedition->Id())) {
            sdk::ExpeditionRewards rewards;
            for (const ExpeditionRewardData& reward : expedition->Rewards()) {
                rewards.emplace_back(reward.Type, reward.Value);
            }
            // Reported before ClaimRewards, while the run still holds the length, the speed-up and
            // the rewards being claimed. A missing config skips only this report, not the payment.
            _analytics->OnExpeditionClaim(
                config->Id, config->NameKey, static_cast<int>(expedition->Length().TotalSeconds()), true,
                expedition->SpeedUpType(), rewards, Global<sdk::SharedData>().CommandModuleLevel, config->IsMandatory);
        }
        // A copy and not a reference, because ClaimRewards may change the run, and the flight
        // afterwards still needs what was paid.
        const std::vector<ExpeditionRewardData> paid = expedition->Rewards();
        _service->ClaimRewards(*expedition);
        FlyToTheCounters(paid);
    }
    // Reached also when there was nothing to claim, so the popup closes either way and takes no
    // more taps while it does.
    for (orbika::Button* button : ClaimButtons()) button->SetInteractable(false);
    Hide();
}

// Each kind that the claim pays flies to its counter, once, as the other claims fly theirs, where coins flew whatever
// the claim paid.
void SuccessExpeditionPopup::FlyToTheCounters(const std::vector<ExpeditionRewardData>& paid) {
    const Vec2 screen = World::Current().ScreenSize();
    std::vector<std::string> flown;
    for (const ExpeditionRewardData& reward : paid) {
        // The first entry of a type gathers the amounts of all entries of that type, and later
        // ones are skipped. Soft 100, food 5 and soft 50 make two flights, one of 150 soft and one
        // of 5 food.
        if (std::ranges::find(flown, reward.Type) != flown.end()) continue;
        flown.push_back(reward.Type);
        double amount = 0;
        for (const ExpeditionRewardData& each : paid) {
            if (each.Type == reward.Type) amount += each.Value;
        }
        ui::CurrencyCollectedArgs args;
        // The centre of the screen in whole pixels, with halves cut off: 1080 by 1921 gives 540
        // and 960. The flag below marks the point as screen coordinates.
        args.From = Vec3{static_cast<int>(screen.x) / 2, static_cast<int>(screen.y) / 2, 0};
        args.IsScreenPoint = true;
        args.ResourceId = reward.Type;
        // Entries are added up as doubles and converted once, so their fractions count together:
        // 1.5 and 1.5 arrive here as 3.
        args.Amount = ToInt(amount);
        // The "+N" is a generator's collection's, of what it took in last.
        args.ShowIncomeText = false;
        _collect->Dispatch(args);
    }
}

// The failure popup

void FailExpeditionPopup::Build(Ui root) {
    Widgets w;
    const kit::Frame popup = ui::PopupFrame(root, kit::Term("Expeditions/fail_title"));
    w.OffScreenClose = kit::TapArea(root).Stretch().Named("OffScreenClose");
    w.OffScreenClose->GetObject().SetSiblingIndex(0);
    const Ui intro = popup.Body.Child("Intro").Row(theme::kGap, Anchor::kCenter);
    kit::Icon(kit::RarityFrame(intro, theme::Tier::Common).Size(200), "UI/Icons/ui_icn_alert", 140);
    kit::Body(intro, kit::Term("Expeditions/fail_description"), TextAlign::Left).Grow();
    const Ui buttons = popup.Body.Child("Buttons").Row(theme::kGap);
    w.AbortButton = kit::Button(buttons, kit::Term("Expeditions/abort"), kit::ButtonColor::Red).Grow().Named("Abort");
    w.RetryButton =
        kit::Button(buttons, kit::Term("Expeditions/retry"), kit::ButtonColor::Green, "UI/Icons/ui_icn_rotate")
            .Grow()
            .Named("Retry");
    ui::AddWindow<FailExpeditionPopup>(root, popup, w);
}

void FailExpeditionPopup::OnEnable() {
    BaseWindow::OnEnable();
    _chosen = false;
    // A tap outside only hides the popup. Neither callback runs, so the run stays failed and can
    // be asked about again from the list.
    _widgets.OffScreenClose->OnClick.Add(this, &BaseWindow::Hide);
    _widgets.AbortButton->OnClick.Add(this, [this] { Choose(false); });
    _widgets.RetryButton->OnClick.Add(this, [this] { Choose(true); });
}

void FailExpeditionPopup::OnDisable() {
    // The two answers are connected as lambdas, which cannot be named again for a single removal,
    // so whatever this popup has added is removed together.
    _widgets.OffScreenClose->OnClick.RemoveAll(this);
    _widgets.AbortButton->OnClick.RemoveAll(this);
    _widgets.RetryButton->OnClick.RemoveAll(this);
    WithOptions::OnDisable();
}

void FailExpeditionPopup::Choose(bool retry) {
    // Only the first answer of a visit counts. Without this, a quick tap on both buttons could
    // abort a run and retry it as well.
    if (_chosen || !Options()) return;
    _chosen = true;
    // Copied before Hide, since the options may be gone afterwards, and called after it, so that
    // this popup is already closing when a retry opens the setup window.
    const Callback<> action = retry ? Options()->OnRetry : Options()->OnAbort;
    Hide();
    if (action) action();
}

// The low success warning

void ExpeditionLowSuccessRatePopup::Build(Ui root) {
    Widgets w;
    const kit::Frame popup = ui::PopupFrame(root, kit::Term("Expeditions/low_rate_title"));
    const Ui intro = popup.Body.Child("Intro").Row(theme::kGap, Anchor::kCenter);
    kit::Icon(kit::RarityFrame(intro, theme::Tier::Legendary).Size(180), "UI/Icons/ui_icn_warning", 120);
    kit::Body(intro, kit::Term("Expeditions/low_rate_description"), TextAlign::Left).Grow();
    const Ui buttons = popup.Body.Child("Buttons").Row(theme::kGap);
    w.DeclineButton = kit::Button(buttons, kit::Term("Expeditions/low_rate_back"), kit::ButtonColor::Blue).Grow();
    const auto accept =
        kit::PriceButton(buttons, "UI/Icons/ui_icn_sc", kit::Term("Expeditions/launch")).Grow().Named("Accept");
    w.AcceptButton = accept;
    w.AcceptText = accept->Label();
    ui::AddWindow<ExpeditionLowSuccessRatePopup>(root, popup, w);
}

void ExpeditionLowSuccessRatePopup::OnEnable() {
    BaseWindow::OnEnable();
    // The text comes ready from the opener; this popup works out nothing itself.
    _widgets.AcceptText->SetText(Options()->AcceptText);
    _widgets.AcceptButton->OnClick.Add(this, &ExpeditionLowSuccessRatePopup::OnAccept);
    // Declining only hides the popup. The opener gets no call, so whatever it was about to do
    // simply does not happen.
    _widgets.DeclineButton->OnClick.Add(this, &BaseWindow::Hide);
}

void ExpeditionLowSuccessRatePopup::OnDisable() {
    _widgets.AcceptButton->OnClick.Remove(this, &ExpeditionLowSuccessRatePopup::OnAccept);
    _widgets.DeclineButton->OnClick.Remove(this, &BaseWindow::Hide);
    WithOptions::OnDisable();
}

void ExpeditionLowSuccessRatePopup::OnAccept() {
    // The callback is taken out before Hide for the same reason as in the failure popup. Without
    // options it stays empty, and the tap only closes the popup.
    const Callback<> accept = Options() ? Options()->OnAccept : Callback<>{};
    Hide();
    if (accept) accept();
}

// The relocation question

void ExpeditionCrewRelocatePopup::Build(Ui root) {
    Widgets w;
    const kit::Frame popup = ui::PopupFrame(root, kit::Term("Expeditions/relocate_title"));
    const Ui intro = popup.Body.Child("Intro").Row(theme::kGap, Anchor::kCenter).Height(200);
    w.Portrait = crew::Portrait(intro).Size(180);
    kit::Icon(intro, "UI/Icons/ui_icn_arrow_right", 80);
    kit::Icon(kit::RarityFrame(intro, theme::Tier::Rare).Size(180), "UI/Icons/ui_icn_expedition", 130);
    const Ui stats = kit::Panel(popup.Body).Column(theme::kGapSmall).Pad(theme::kPadding);
    const Ui module = stats.Child("Module").Row(theme::kGap, Anchor::kLeft).Height(80);
    w.CurrentModuleImage = kit::Icon(module, {}, 72);
    w.CurrentModule = kit::Heading(module, {}, TextAlign::Left).Grow();
    w.CurrentProductivity = kit::Number(module, {}, TextAlign::Right);
    w.TargetExpeditionPoints =
        kit::StatRow(stats, "UI/Icons/ui_icn_strength", kit::Term("Expeditions/points_for_slot")).Value;
    w.Description = kit::Body(popup.Body);
    w.RelocateButton = kit::Button(popup.Body, kit::Term("Expeditions/relocate"), kit::ButtonColor::Green,
                                   "UI/Icons/ui_icn_expedition")
                           .Named("Relocate");
    ui::AddWindow<ExpeditionCrewRelocatePopup>(root, popup, w);
}

void ExpeditionCrewRelocatePopup::OnEnable() {
    BaseWindow::OnEnable();
    const crew::CrewMemberPtr& member = Options()->CrewMember;
    const crew::CrewModulePtr module = member ? _assignments->GetCrewMemberAssignmentModule(member) : nullptr;
    // The question makes sense only for a member who works in a module. Otherwise the popup hides
    // before anything is filled in or the button is connected.
    if (!member || !module) return Hide();
    _widgets.Portrait->ShowMember(*member);
    _widgets.CurrentProductivity->SetText(GetCurrentProductivityBonus());
    _widgets.TargetExpeditionPoints->SetText(fmt::format("{0}{1}", kPointsIcon, Options()->ExpeditionPoints));
    const crew::ModuleDataFactory::ModuleData data = crew::ModuleDataFactory::GetData(module->Id);
    // The index counts from zero, while the player sees numbers from one: a module titled Farm
    // with index 2 reads Farm 3.
    _widgets.CurrentModule->SetText(
        fmt::format("{0} {1}", _localization->GetTranslation(data.title), module->Index + 1));
    _widgets.CurrentModuleImage->SetSprite(data.sprite);
    // The sentence receives the member's name, the full module name and the destination in this
    // order, so a change of order here has to go together with the translated texts.
    _widgets.Description->SetText(_localization->GetLocale(
        kRelocateKey, member->Name, GetFullModuleName(module->Id, module->Index), std::string("Expeditions")));
    _widgets.RelocateButton->OnClick.Add(this, &ExpeditionCrewRelocatePopup::OnRelocate);
}

void ExpeditionCrewRelocatePopup::OnDisable() {
    _widgets.RelocateButton->OnClick.Remove(this, &ExpeditionCrewRelocatePopup::OnRelocate);
    WithOptions::OnDisable();
}

std::string ExpeditionCrewRelocatePopup::GetCurrentProductivityBonus() const {
    const crew::CrewMemberPtr& member = Options()->CrewMember;
    const crew::CrewModulePtr module = _assignments->GetCrewMemberAssignmentModule(member);
    // OnEnable has already made sure that there is a module; the dash keeps the method usable for
    // a member without one.
    if (!module) return "-";
    const float productivity = _productivity->GetCrewMemberTotalProductivity(*member, member->Occupation, true);
    // The productivity is in percent and becomes a multiplier by dividing it by 100: 150 goes to
    // the formatter as 1.5. ProductivityLine then adds the x and, where there is one, the module's
    // picture.
    return ExpeditionTexts::ProductivityLine(
        module->Id, framework::ModifiedStringFormatter::ToProductivityFormat(productivity / 100, 3, 2, true));
}

// Uses the full title, where the heading of the popup takes the shorter field, and adds the same
// number counted from one.
std::string ExpeditionCrewRelocatePopup::GetFullModuleName(const std::string& moduleId, int moduleIndex) const {
    const crew::ModuleDataFactory::ModuleData data = crew::ModuleDataFactory::GetData(moduleId);
    // The sentence that names it keeps the name and its number on one line.
    const std::string name = fmt::format("{0} {1}", _localization->GetTranslation(data.titleFull), moduleIndex + 1);
    // Replaces each space, those inside the title as well as the one before the number. Oxygen
    // Farm with index 1 becomes Oxygen Farm 2 with no place for a line break.
    return ReplaceAll(name, " ", kNoBreakSpace);
}

void ExpeditionCrewRelocatePopup::OnRelocate() {
    const Callback<> relocate = Options() ? Options()->RelocateButtonClicked : Callback<>{};
    // Called before Hide, unlike in the failure and low rate popups, so the relocation is carried
    // out while this popup is still up.
    if (relocate) relocate();
    Hide();
}

}  // namespace orbika::expeditions
