/*
 * Pays out offline income through three popups: an offer, a gem confirmation and a reward
 * count-up. The offer's close button, collect button, watched video, confirmed gem spend, leaving
 * the app and the window's own disabling all end in ClaimIncome, which pays once per opening. The
 * gem path goes through the confirmation, which calls back into the offer; the collect, video and
 * gem paths then open the reward popup with the amounts before and after. The offer's state is
 * reset on enable, and a counter of openings ties late video callbacks to the opening that asked
 * for them.
 */
#include "meta/offline/welcome_back_popups.h"

#include "balance/api/currencies.h"
#include "engine/core/world.h"
#include "engine/data/numbers.h"
#include "engine/routines/routine.h"
#include "engine/tweens/tweens.h"
#include "engine/tweens/ui_tweens.h"
#include "framework/format/string_formatter.h"
#include "framework/loading/loader_view.h"
#include "framework/providers/app_events_provider.h"
#include "framework/services/localization.h"
#include "meta/api/offline_income_signals.h"
#include "persistence/api/network_service.h"
#include "platform/host.h"
#include "rendering/api/guide.h"
#include "sdk/api/ads_button_view.h"
#include "sdk/api/ads_event_data.h"
#include "sdk/api/advertising_service.h"
#include "sdk/api/balance_helper.h"
#include "sdk/api/station_analytics.h"
#include "ui/api/collect_effects.h"
#include "ui/api/toasts.h"
#include "ui/api/window_services.h"
#include "ui/kit/art.h"
#include "ui/windows/window_frames.h"

namespace orbika::meta {
namespace {

constexpr const char* kIncomeTextContainer = "<sprite={0} index=1> {1}";
// Carries its own quotes, as the container above has none around {0}: the income text begins with
// <sprite="ui_icn_sc_m" index=1>.
constexpr const char* kScSpriteAsset = "\"ui_icn_sc_m\"";
constexpr const char* kLimitTextContainer = "<sprite=\"ui_icn_clock_x\" index=0 color=#FFFFFF80> {0} {1}";
constexpr const char* kOfflineTimeKey = "Menus/welcome_offline_time";
constexpr const char* kMiningTimeKey = "Menus/welcome_mine_limit";
constexpr const char* kLimitTextKey = "Menus/welcome_limit";
constexpr const char* kDaysKey = "Menus/welcome_time_days";
constexpr const char* kHoursKey = "Menus/welcome_time_hours";
constexpr const char* kMinutesKey = "Menus/welcome_time_minutes";
constexpr const char* kMultiplierGetKey = "Menus/welcome_x_get";
constexpr const char* kBoostDescriptionKey = "Menus/welcome_boost_description";
constexpr const char* kNotEnoughGemsKey = "Shop/notification_not_enough_gems";
// A translation key that is itself a format: a multiplier of 2 gives Menus/welcome_x2_applied, so
// a new multiplier needs a translation of its own.
constexpr const char* kAppliedKey = "Menus/welcome_x{0}_applied";
constexpr const char* kAnalyticName = "welcome_back_bonus";
// The one placement under which the video is readied, proposed, looked up and refused; the calls
// have to agree on it.
constexpr const char* kPlacement = "offline_earning";
constexpr const char* kProposal = "double_offline_income_btn";
constexpr const char* kGemIcon = "UI/Icons/ui_icn_hc";
constexpr const char* kSoftIcon = "UI/Icons/ui_icn_sc";

// The name of the claim as the analytics get it. Normal leaves the switch and falls to the final
// return, so a plain collect is reported as "skip".
std::string NameOf(WelcomeBackPopupView::ClaimType type) {
    switch (type) {
        case WelcomeBackPopupView::ClaimType::HC: return "HC";
        case WelcomeBackPopupView::ClaimType::RV: return "RV";
        case WelcomeBackPopupView::ClaimType::Normal: break;
    }
    return "skip";
}

Vec3 ScreenCentre() {
    // Divided as floats, so an odd size keeps its half: a width of 1081 gives 540.5.
    const platform::Display& display = CurrentHost().Display();
    return {static_cast<float>(display.Width) / 2, static_cast<float>(display.Height) / 2, 0};
}

void SetIfAny(const Ref<Text>& text, std::string_view value) {
    if (text) text->SetText(value);
}

}  // namespace

std::string LongTimeText(TimeSpan span, framework::ILocalization& localization) {
    // From a day on, the minutes are dropped and the hours are shown even at zero: 1 day 5 h 30
    // min gives 1 and 5, and 2 whole days give 2 and 0.
    if (span.Days() >= 1) {
        return Format("{0}{1} {2}{3}", span.Days(), localization.GetTranslation(kDaysKey), span.Hours(),
                      localization.GetTranslation(kHoursKey));
    }
    // Below a day here, so the total hours, cut to a whole number, are at most 23.
    const auto hours = static_cast<int64_t>(span.TotalHours());
    const std::string minutes = Format("{0}{1}", span.Minutes(), localization.GetTranslation(kMinutesKey));
    if (hours < 1) return minutes;
    return Format("{0}{1}", hours, localization.GetTranslation(kHoursKey)) + " " + minutes;
}

std::string ShortTimeText(TimeSpan span, framework::ILocalization& localization) {
    // Whatever the short form would lose goes to the long text: 8 h 30 min has minutes, 1 day 5 h
    // has hours beside its day. Seconds are not looked at, so 8 h 0 min 30 s still reads as 8
    // hours.
    if (span.Minutes() != 0 || (span.Days() >= 1 && span.Hours() != 0)) return LongTimeText(span, localization);
    if (span.Days() >= 1) return Format("{0}{1}", span.Days(), localization.GetTranslation(kDaysKey));
    return Format("{0}{1}", static_cast<int64_t>(span.TotalHours()), localization.GetTranslation(kHoursKey));
}

// The welcome-back popup

void WelcomeBackPopupView::Build(Ui root) {
    // Lays out the window and gathers the widgets that the view writes to later; the texts made
    // empty here are filled by SetData on each opening.
    const kit::Frame popup = ui::PopupFrame(root, kit::Term("Menus/welcome_title"));
    Widgets widgets;

    const Ui intro = popup.Body.Child("Intro").Row(theme::kGap, Anchor::kCenter);
    const Ui guide = kit::Well(intro).Named("Guide").Size(300, 300);
    rendering::GuidePresets presets;
    presets.runtimeAnimatorController = rendering::GuideAnimators::kWave;
    widgets.GuideImage = guide.Child("Figure").Stretch(Edges::All(6)).Add<rendering::GuideImageExtension>(presets);

    const Ui texts = intro.Child("Texts").Grow().Column(theme::kGapSmall);
    widgets.OfflineTimeText = kit::Body(texts, {}, TextAlign::Left).Named("OfflineTime");
    widgets.OfflineLimitText = kit::Caption(texts, {}, TextAlign::Left).Named("Limit");
    // Starts hidden; SetData shows it for an offer whose AboveMaxTimeLimit is set.
    widgets.OfflineMiningText = kit::Label(texts, {}, theme::kCaption, theme::kTextGold).Named("MiningLimit").Hidden();

    const Ui earned = kit::Panel(popup.Body).Named("Earned").Column(theme::kGapSmall).Pad(theme::kPadding);
    kit::Caption(earned, kit::Term("Menus/welcome_earned"));
    widgets.IncomeText = kit::Outlined(earned, {}, 72).Named("Income");

    const Ui boosts = popup.Body.Child("Boosts").Row(theme::kGap);
    // The blank label holds the place of the price, which SetButtons writes once the offer is
    // known.
    const auto gems = kit::PriceButton(boosts, kGemIcon, " ", kit::ButtonColor::Violet).Named("Gems").Grow();
    widgets.HcMultButton = gems;
    widgets.HcMultCostText = gems->Label();
    widgets.RvMultButton = sdk::AdsButton(boosts, {}).Named("Video").Grow();
    widgets.OkButton = kit::Button(popup.Body, kit::Term("Menus/welcome_collect")).Named("Collect");

    ui::AddWindow<WelcomeBackPopupView>(root, popup, widgets);
}

// The listeners added here are not taken off in OnDisable, so they must not move to OnEnable,
// where each opening would add another set and a tap would run its handler several times.
void WelcomeBackPopupView::OnCreate() {
    BaseAnimatedWindow::OnCreate();
    // Both texts stay hidden until ShowTextsSoon brings them back, 0.05 seconds later.
    _widgets.OfflineLimitText->GetObject().SetActive(false);
    _widgets.IncomeText->GetObject().SetActive(false);
    StartRoutine(ShowTextsSoon());

    // Closing pays the same plain income as the collect button below, but without the reward
    // popup.
    CloseButton->OnClick.Add(this, [this] { ClaimIncome(); });
    _widgets.OkButton->OnClick.Add(this, [this] { ClaimIncome(1, true); });
    _widgets.RvMultButton->OnClick.Add(this, &WelcomeBackPopupView::MultiplyIncomeByRv);
    _widgets.HcMultButton->OnClick.Add(this, &WelcomeBackPopupView::MultiplyIncomeByHC);
    _updateData->AddListener(this, &WelcomeBackPopupView::UpdateOptionsHandler);
}

// The mining text is left out, as SetData alone decides whether that one shows.
Routine WelcomeBackPopupView::ShowTextsSoon() {
    co_await WaitSeconds(0.05f);
    _widgets.OfflineLimitText->GetObject().SetActive(true);
    _widgets.IncomeText->GetObject().SetActive(true);
}

void WelcomeBackPopupView::OnEnable() {
    BaseWindow::OnEnable();
    // A new number makes the callbacks of earlier openings stale, so a video asked for at opening
    // 3 pays nothing once opening 4 has begun.
    ++_opening;
    _claimed = false;
    _adViewed = false;
    // Cleared here because an offer without income returns before a new id is read, and would
    // otherwise report the one of the opening before.
    _rvId.clear();

    _appEvents->OnApplicationPauseEvent.Add(this, &WelcomeBackPopupView::OnPause);
    _appEvents->OnApplicationFocusEvent.Add(this, &WelcomeBackPopupView::OnFocus);
    // Fetched before SetData, whose SetButtons does nothing without the currency and would leave
    // the price blank.
    _hardCurrency = _balance->GetCurrency(balance::HardCurrency::kId);
    _hardCurrency->OnAmountChange.Add(this, &WelcomeBackPopupView::SetButtons);
    // A lesson under way at the opening counts as having taken the guide already, so its end has
    // the guide filmed again.
    _guideLent = _lessons->IsTutorialRunning();
    _lessons->OnChange.Add(this, &WelcomeBackPopupView::OnLessonsChanged);

    SetData(Options());
    // Nothing times a factor is still nothing, so no video is readied or proposed; SetButtons has
    // switched both boost buttons off as well.
    if (_currentOptions->Income == 0) return;
    _ads->ReadyRewardedVideo(kPlacement);
    _ads->ProposeRewardedVideo(kPlacement, kProposal);
    const auto ad = sdk::MorvixSDKCoreExtensions::GetAdsDataForID(kPlacement);
    _rvId = ad ? ad->AdId : "";
}

// The last chance to pay: a window closed in a way that claimed nothing still pays the plain
// income here. After a claim, the call finds _claimed set and does nothing.
void WelcomeBackPopupView::OnDisable() {
    _appEvents->OnApplicationPauseEvent.RemoveAll(this);
    _appEvents->OnApplicationFocusEvent.RemoveAll(this);
    if (_hardCurrency) _hardCurrency->OnAmountChange.RemoveAll(this);
    _lessons->OnChange.RemoveAll(this);
    // Only a video watched to its reward counts as taken; a tap that led to none is still a
    // refusal.
    if (!_adViewed) _ads->RefuseRewardedVideo(kPlacement);
    ClaimIncome();
    WithOptions::OnDisable();
}

// Losing focus and being paused may both come for one departure. Each leads to OnLeave, and the
// second finds the income claimed.
void WelcomeBackPopupView::OnFocus(bool hasFocus) {
    if (!hasFocus) OnLeave();
}

void WelcomeBackPopupView::OnPause(bool isPaused) {
    if (isPaused) OnLeave();
}

// A leave pays the popup plain only once the player has seen it whole: its opening over, and in sight, kept aside by no
// lesson and under no screen of the boot, as at a start while the loader fades. Every absence begins with a leave, so
// one that comes before pays nothing: its offer stays open, the next absence joins it unless a lesson is under way at
// its return, and the player chooses once they see it. The focus that a playing video takes pays nothing either: the
// video's end pays.
void WelcomeBackPopupView::OnLeave() {
    if (IsInSight() && !_ads->IsAdvertisingActive()) ClaimIncome();
}

bool WelcomeBackPopupView::IsInSight() const {
    return IsWindowInitialized() && !_windows->IsOutOfSight(WindowLayer()) && !framework::IsLoadingScreenUp();
}

// A lesson that begins while the popup is open keeps it out of sight, films its own guide into the one picture that
// they share and switches it off at its end: the popup, back in sight, has its guide filmed again.
void WelcomeBackPopupView::OnLessonsChanged() {
    if (_lessons->IsTutorialRunning()) {
        _guideLent = true;
        return;
    }
    // The change may be of something other than a lesson's end; without a lesson since the last
    // filming, the picture is still the popup's own.
    if (!_guideLent) return;
    _guideLent = false;
    if (!_claimed && _currentOptions && _currentOptions->GuideRenderer && IsActiveAndEnabled())
        _currentOptions->GuideRenderer->Render({});
}

// Fills the popup from an offer, at each opening and again when the offer on show grows. The
// options must not be null. They are stored first, as SetButtons at the end reads the stored ones.
void WelcomeBackPopupView::SetData(const OfflineIncomeOptionsPtr& options) {
    _currentOptions = options;
    _widgets.GuideImage->SetGuideRendererProvider(options->GuideRenderer);
    if (options->GuideRenderer && IsActiveAndEnabled()) options->GuideRenderer->Render({});

    SetIfAny(_widgets.IncomeText, Format(kIncomeTextContainer, kScSpriteAsset,
                                         framework::ModifiedStringFormatter::ToIdleFormat(options->Income)));
    SetIfAny(_widgets.OfflineTimeText,
             _localization->GetLocale(kOfflineTimeKey, LongTimeText(options->OfflineTime, *_localization)));
    const std::string limit = ShortTimeText(options->OfflineTimeLimit, *_localization);
    SetIfAny(_widgets.OfflineMiningText, _localization->GetLocale(kMiningTimeKey, limit));
    SetIfAny(_widgets.OfflineLimitText,
             Format(kLimitTextContainer, limit, ToUpper(_localization->GetTranslation(kLimitTextKey))));
    _widgets.OfflineMiningText->GetObject().SetActive(options->AboveMaxTimeLimit);
    SetButtons();
}

int WelcomeBackPopupView::CurrentCost() const {
    // Part hours are cut off before the price is chosen: 59 minutes away are 0 hours and cost 2
    // gems, 60 minutes are 1 hour and cost 5.
    return GetCost(static_cast<int>(_currentOptions->OfflineTime.TotalHours()));
}

std::string WelcomeBackPopupView::MultiplierLabel(int multiplier) {
    return _localization->GetLocale(kMultiplierGetKey, multiplier);
}

// Also runs whenever the gem balance changes, so the colour of the price follows a purchase or a
// spend while the popup is open.
void WelcomeBackPopupView::SetButtons() {
    if (!_currentOptions || !_hardCurrency) return;
    const int cost = CurrentCost();
    _widgets.HcMultCostText->SetText(ToString(cost));
    // Too few gems only colour the price. The button stays live, and a tap on it is answered by
    // the toast in MultiplyIncomeByHC.
    _widgets.HcMultCostText->SetColor(_hardCurrency->Amount() >= cost ? theme::kText : theme::kTextBad);

    const bool hasIncome = _currentOptions->Income != 0;
    _widgets.HcMultButton->SetInteractable(hasIncome);
    _widgets.RvMultButton->SetInteractable(hasIncome);
    _widgets.HcMultButton->Caption()->SetText(MultiplierLabel(_currentOptions->HCMultiplier));
    _widgets.RvMultButton->SetText(MultiplierLabel(_currentOptions->RVMultiplier));
}

void WelcomeBackPopupView::MultiplyIncomeByRv() {
    // Both boosts are off while the connection is checked, so a second tap cannot start another
    // request. SetButtons turns them on again if there is no video to show.
    _widgets.HcMultButton->SetInteractable(false);
    _widgets.RvMultButton->SetInteractable(false);
    // The video may pay frames later, after this opening has been left and paid, or even after the popup has opened
    // again for another absence: its reward belongs to the opening of the tap.
    const int opening = _opening;
    _network->CheckInternetConnectionWithPopUp(
        {this, [this, opening](bool status) {
             // An answer that comes after the popup has closed or opened again must not touch its
             // buttons or start a video.
             if (opening != _opening || !IsActiveAndEnabled()) return;
             // Without a connection the ad service is not asked at all.
             const bool ready = status && _ads->IsRewardedVideoReady();
             if (!ready) {
                 SetButtons();
                 return;
             }
             _ads->ShowRewardedVideo(std::make_shared<sdk::AdvertisingPlaceholder>(
                 sdk::eAdsPlaceholderType::OfflineEarning,
                 Callback<std::string>{this, [this, opening](const std::string&) { OnVideoWatched(opening); }}));
         }});
}

void WelcomeBackPopupView::OnVideoWatched(int opening) {
    // Leaving may have paid the plain income while the video was pending; the reward is then
    // dropped, not added on top.
    if (opening != _opening || _claimed || !_currentOptions) return;
    // Set before the claim, which hides the window: OnDisable reads the flag to tell whether the
    // video was refused.
    _adViewed = true;
    ClaimIncome(_currentOptions->RVMultiplier, true, ClaimType::RV);
}

void WelcomeBackPopupView::MultiplyIncomeByHC() {
    // The price is fixed at the tap and captured below, so the confirmation shows and withdraws
    // the same number even if the offer takes in more time meanwhile. The multiplier is read again
    // on confirming.
    const int cost = CurrentCost();
    if (_hardCurrency->Amount() < cost) {
        _toasts->Show(this, _localization->GetTranslation(kNotEnoughGemsKey), ui::AlertNotificationType::Error);
        return;
    }
    auto options = std::make_shared<WelcomeBackBoostEarningOptions>();
    options->Cost = cost;
    options->ButtonText = MultiplierLabel(_currentOptions->HCMultiplier);
    options->Description = _localization->GetLocale(kBoostDescriptionKey, cost);
    options->ConfirmCallback = {this, [this, cost] {
                                    _balanceHelper->Withdraw(*_hardCurrency, cost, kAnalyticName,
                                                             "WelcomeBackPopupView", "", 0, "");
                                    ClaimIncome(_currentOptions->HCMultiplier, true, ClaimType::HC);
                                }};
    _openWindowSignal->Open<WelcomeBackBoostEarningPopupView>(
        {.WindowOptions = options, .QueueOptions = ui::QueueOptions::Force});
}

// Pays whatever Income holds at this moment, so ClaimIncome has to write the multiplied sum into
// the options first.
void WelcomeBackPopupView::Deposit() {
    _closeWindow->Dispatch(ui::WindowLayers::NotificationPopUp);
    balance::ICurrency& soft = _balance->GetCurrency(balance::SoftCurrency::kId);
    _balanceHelper->Accumulate(soft, _currentOptions->Income, kAnalyticName, "", "", 0, "");
}

// The one place where income is paid. It marks the claim, multiplies, deposits, hides the window,
// tells the listeners and the analytics, and then shows the result. For 1,000 with a multiplier of
// 2, 2,000 is deposited and the reward popup counts from 1,000 to 2,000.
void WelcomeBackPopupView::ClaimIncome(int multiplier, bool withPopup, ClaimType type) {
    // A quit pays nothing: the absence stays owed, and the next start offers it again.
    if (_claimed || !_currentOptions || World::Current().IsQuitting()) return;
    // Must come before Hide: disabling the window calls this method again, and with the flag still
    // unset the income would be paid twice.
    _claimed = true;

    // Kept apart because the next step overwrites Income in the shared options, and the reward
    // popup needs the sum before the multiplier.
    const double start = _currentOptions->Income;
    // An offer at the most, multiplied, is still the most: a sum past it is no number the wallet takes.
    _currentOptions->Income = OfflineIncomeManager::HeldToTheMost(start * multiplier);
    const double income = _currentOptions->Income;
    Deposit();
    Hide();
    _incomeCollected->Dispatch();
    _economics->OnOfflinePopupEarn(NameOf(type), _rvId, 0, ToUInt64(income), type == ClaimType::HC ? 0 : 1);

    // The buttons that collect or boost ask for the reward popup. Closing, leaving and being
    // disabled do not, and send the collect signal from the middle of the screen instead.
    if (withPopup) {
        auto reward = std::make_shared<WelcomeBackRewardOptions>();
        reward->Multiplier = multiplier;
        reward->StartValue = start;
        reward->EndValue = income;
        _openWindowSignal->Open<WelcomeBackRewardPopupView>(
            {.WindowOptions = reward, .QueueOptions = ui::QueueOptions::Force});
    } else {
        _currencyCollect->Dispatch(ui::CurrencyCollectedArgs{
            .From = ScreenCentre(),
            .ResourceId = "soft",
            .Amount = ToInt(income),
        });
    }
}

// The offer is compared by pointer: the signal has to carry the very object on show, changed in
// place. Another object, even with equal values, is ignored.
void WelcomeBackPopupView::UpdateOptionsHandler(OfflineIncomeOptionsPtr options) {
    // The offer that this opening shows has taken in another absence. An opening that has paid is over, and a later
    // absence is offered by a popup of its own.
    if (!IsActiveAndEnabled() || _claimed || options != _currentOptions) return;
    _widgets.OfflineLimitText->GetObject().SetActive(false);
    _widgets.IncomeText->GetObject().SetActive(false);
    StartRoutine(ShowTextsSoon());
    SetData(options);
}

// The gem confirmation

void WelcomeBackBoostEarningPopupView::Build(Ui root) {
    const kit::Frame popup = ui::PopupFrame(root, kit::Term("Menus/welcome_boost_title"), 800);
    Widgets widgets;
    kit::Icon(popup.Body, kGemIcon, 160);
    widgets.DescriptionText = kit::Body(popup.Body).Named("Description");
    // The blank price and the caption are both written in OnEnable from the options of that
    // opening.
    const auto confirm = kit::PriceButton(popup.Body, kGemIcon, " ", kit::ButtonColor::Violet).Named("Confirm");
    widgets.ConfirmButton = confirm;
    widgets.ConfirmPrice = confirm->Label();
    widgets.ConfirmText = confirm->Caption();
    ui::AddWindow<WelcomeBackBoostEarningPopupView>(root, popup, widgets);
}

// Price, caption and description come ready made from MultiplyIncomeByHC, so this window holds no
// pricing rule. The listener added here is removed in OnDisable, which keeps it to one per
// opening.
void WelcomeBackBoostEarningPopupView::OnEnable() {
    BaseWindow::OnEnable();
    _widgets.ConfirmButton->OnClick.Add(this, &WelcomeBackBoostEarningPopupView::OnConfirm);
    _widgets.ConfirmPrice->SetText(ToString(Options()->Cost));
    _widgets.ConfirmText->SetText(Options()->ButtonText);
    _widgets.DescriptionText->SetText(Options()->Description);
}

void WelcomeBackBoostEarningPopupView::OnDisable() {
    _widgets.ConfirmButton->OnClick.RemoveAll(this);
    WithOptions::OnDisable();
}

void WelcomeBackBoostEarningPopupView::OnConfirm() {
    // Copied before Hide, as the window drops its options when it is disabled and the callback
    // would go with them.
    const Callback<> confirm = Options()->ConfirmCallback;
    // Hidden first, because the callback claims the income and opens the reward popup.
    Hide();
    if (confirm) confirm();
}

// The reward

void WelcomeBackRewardPopupView::Build(Ui root) {
    const kit::Frame popup = ui::PopupFrame(root, kit::Term("Menus/welcome_reward_title"), 800);
    Widgets widgets;
    const Ui shine = popup.Body.Child("Shine").Height(220);
    shine.Picture(kit::art::kRays, theme::kAmber.WithAlpha(0.35f)).Size(420, 420);
    kit::Icon(shine, kSoftIcon, 180);
    widgets.Title = kit::Heading(popup.Body).Named("Applied");
    widgets.Title->SetColor(theme::kTextGold);
    widgets.Amount = kit::Outlined(popup.Body, {}, 72).Named("Amount");
    widgets.Continue = kit::Button(popup.Body, kit::Term("Menus/welcome_continue")).Named("Continue");
    ui::AddWindow<WelcomeBackRewardPopupView>(root, popup, widgets);
}

void WelcomeBackRewardPopupView::OnEnable() {
    BaseWindow::OnEnable();
    _widgets.Continue->OnClick.Add(this, &WelcomeBackRewardPopupView::OnContinue);
    UpdateView();
}

void WelcomeBackRewardPopupView::OnDisable() {
    _widgets.Continue->OnClick.RemoveAll(this);
    // The sequence writes to this window's texts on each step, so it ends with the opening that
    // started it.
    _sequence.Kill();
    WithOptions::OnDisable();
}

void WelcomeBackRewardPopupView::ShowAmount(double amount) {
    _widgets.Amount->SetText("x" + framework::ModifiedStringFormatter::ToIdleFormat(amount));
}

// Starts from the sum before the multiplier. With a multiplier of 2 or more it waits 0.2 seconds,
// counts for 0.5 and fades the title in for 0.2, 0.9 seconds in all.
void WelcomeBackRewardPopupView::UpdateView() {
    _sequence.Kill();
    const WelcomeBackRewardOptions& options = *Options();
    ShowAmount(options.StartValue);
    // Made invisible on every opening, as the fade of an earlier one may have left the title
    // showing.
    _widgets.Title->SetAlpha(0);
    // The plain collect arrives with a multiplier of 1: the amount stands still and the title
    // stays invisible.
    if (options.Multiplier < 2) return;

    _widgets.Title->SetText(_localization->GetTranslation(Format(kAppliedKey, options.Multiplier)));
    // The count is linear: from 1,000 to 2,000 it shows about 1,500 after half of its 0.5 seconds.
    // The title waits for the final amount, as the steps run one after another.
    _sequence = Tweens::Sequence(this)
                    .AppendInterval(0.2f)
                    .Append(Tweens::Value(options.StartValue, options.EndValue, 0.5f, this,
                                          &WelcomeBackRewardPopupView::ShowAmount)
                                .SetEase(Ease::Linear))
                    .Append(Tweens::Fade(_widgets.Title, 1, 0.2f));
}

// Deposits nothing: ClaimIncome paid the income before this window opened. The 100 goes with the
// collect signal alone and is not the sum earned.
void WelcomeBackRewardPopupView::OnContinue() {
    _currencyCollect->Dispatch(ui::CurrencyCollectedArgs{
        .From = GetObject().Position(),
        .ResourceId = balance::SoftCurrency::kId,
        .Amount = 100,
        .ShowIncomeText = false,
        .FadeInAnimationStrategy = ui::FadeInAnimationStrategy::None,
    });
    Hide();
}

}  // namespace orbika::meta
