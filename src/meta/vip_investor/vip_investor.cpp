#include "meta/vip_investor/vip_investor.h"

#include "balance/api/currencies.h"
#include "balance/api/income_service.h"
#include "engine/data/format.h"
#include "framework/format/string_formatter.h"
#include "framework/providers/coroutine_provider.h"
#include "framework/services/logging.h"
#include "meta/api/offline_time_manager.h"
#include "meta/offline/welcome_back_popups.h"
#include "persistence/api/network_service.h"
#include "persistence/api/remote_config.h"
#include "persistence/api/time_provider.h"
#include "sdk/api/ads_button_view.h"
#include "sdk/api/advertising_service.h"
#include "sdk/api/balance_helper.h"
#include "tutorial/api/tutorial_service_provider.h"
#include "ui/windows/window_frames.h"

namespace orbika::meta {
namespace {

constexpr const char* kVipConfigKey = "VIPInvestorConfig";
constexpr const char* kRewardFormat = "<sprite=\"ui_icn_sc_m\" index=1> {0}";
constexpr const char* kAnalyticName = "vip_bonus";

class InitializeVipInvestorCommand : public Command {
    void Execute() override {
        _vip->Initialize(_remoteConfig->GetCachedOrBuiltIn<VipInvestorConfigData>(
            kVipConfigKey, "DefaultConfig/" + std::string(kVipConfigKey)));
    }

    Inject<persistence::IRemoteConfigService> _remoteConfig{this};
    Inject<IVipInvestorService> _vip{this};
};

}  // namespace

void VipInvestorConfigData::Fields(Archive& a) {
    a("Rewards", Rewards);
    a("RewardCoefficient", RewardCoefficient, AtLeast(0.));
    a("VisibleDuration", VisibleDuration, Within(int64_t{1}, persistence::kLongestWait<int64_t>));
    a("Cooldown", Cooldown, Within(0., persistence::kLongestWait<double>));
    a("LimitPerSession", LimitPerSession, AtLeast(0));
}

void VIPInvestorSaveData::Fields(Archive& a) {
    a("CompleteTimestamp", CompleteTimestamp);
    a("StartTimestamp", StartTimestamp);
    // Below nothing, it gave the session an offer past its limit.
    a("OffersCount", OffersCount, AtLeast(0));
    a("VisibleDuration", VisibleDuration, Within(int64_t{0}, persistence::kLongestWait<int64_t>));
}

// The service

void VipInvestorService::OnInjected() { _offlineTime->OnSoftStart.Add(this, &VipInvestorService::CheckNewSession); }

void VipInvestorService::SetDefaultValues() { _save = {.CompleteTimestamp = _time->WaitStamp()}; }

void VipInvestorService::Initialize(const VipInvestorConfigData& config) {
    _config = config;
    // A record that tells no length, of an earlier build, takes the longer of the config in use and the game's own.
    const int64_t builtIn =
        persistence::ReadBuiltInConfig<VipInvestorConfigData>("DefaultConfig/" + std::string(kVipConfigKey))
            .VisibleDuration;
    _untoldLength = std::max(config.VisibleDuration, builtIn);
    InitSaves();
    CheckNewSession(_offlineTime->GetOfflineTimeSpan());
    _poll.Stop();
    _poll = _coroutines->StartCoroutine(Poll());
}

void VipInvestorService::CheckNewSession(TimeSpan away) {
    if (away.TotalMinutes() < kTimeToNewGameSessionMin || !_config) return;
    SetDefaultValues();
    SaveData();
}

Routine VipInvestorService::Poll() {
    for (;;) {
        CheckCycle();
        co_await WaitSeconds(1);
    }
}

void VipInvestorService::CheckCycle() {
    if (!_config || !_tutorial->IsMainTutorialsCompleted()) return;
    // Now as the clock's waits read it, which a clock put back and right again neither holds back nor moves on.
    const int64_t now = _time->WaitStamp();
    // A clock put back further, over a reboot, leaves the offer, and the pause after one, at most their length from
    // now.
    const bool startMoved = persistence::CapAfterNow(_save.StartTimestamp, now, int64_t{0});
    if (persistence::CapAfterNow(_save.CompleteTimestamp, now, int64_t{0}) || startMoved) SaveData();
    const bool visible = now < _save.StartTimestamp + OfferLength();
    if (_isVipOfferActive) {
        if (!visible) FinishBonusOffer();
        return;
    }
    if (!_network->IsInternetReachable()) return;
    if (visible) {
        // The offer that ran when the game last stopped, counted as it began: counted again, a restart during it
        // spent another of the session's offers, and at the limit took the offer shown away.
        StartOffer(_save.StartTimestamp, false);
    } else if (_save.OffersCount<_config->LimitPerSession&& static_cast<double>(now - _save.CompleteTimestamp)> _config
                   ->Cooldown) {
        StartOffer(now, true);
    }
}

// An offer made keeps the length that it was made with over a restart: a shorter published one ended an offer on screen
// at the next start, and a longer one stretched it.
int64_t VipInvestorService::OfferLength() const {
    return _save.VisibleDuration > 0 ? _save.VisibleDuration : _untoldLength;
}

void VipInvestorService::StartOffer(int64_t start, bool isNew) {
    _isVipOfferActive = true;
    _save.StartTimestamp = start;
    if (isNew) {
        ++_save.OffersCount;
        _save.VisibleDuration = _config->VisibleDuration;
    } else {
        _save.VisibleDuration = OfferLength();
    }
    double income = _income->GetResourcePredictedIncomePerTick("SoftCurrency");
    if (income <= 0) {
        const auto soft =
            std::ranges::find(_config->Rewards, framework::RewardType::Soft, &framework::RewardData::Type);
        income = soft != _config->Rewards.end() ? soft->Value : 0;
    }
    _offerAmount = income * _config->RewardCoefficient;
    VipBonusActionStarted.Invoke();
    SaveData();
}

void VipInvestorService::FinishBonusOffer() {
    _isVipOfferActive = false;
    _save.StartTimestamp = 0;
    _save.VisibleDuration = 0;
    _save.CompleteTimestamp = _time->WaitStamp();
    VipBonusActionFinished.Invoke();
    SaveData();
}

void VipInvestorService::CheatsActivateBonusOffer() {
    if (_isVipOfferActive) return;
    _save.CompleteTimestamp = 0;
    _save.StartTimestamp = 0;
}

// The popup

void VipInvestorPopup::Build(Ui root) {
    const kit::Frame popup = ui::PopupFrame(root, kit::Term("Menus/vip_title"), 860);
    Widgets widgets;
    const Ui intro = popup.Body.Child("Intro").Row(theme::kGap, Anchor::kCenter);
    kit::Icon(kit::RarityFrame(intro, theme::Tier::Legendary).Size(200), "UI/Icons/ui_icn_vip", 150);
    kit::Body(intro, kit::Term("Menus/vip_text"), TextAlign::Left).Grow();
    const Ui reward = kit::Well(popup.Body).Named("Reward").Column().Pad(theme::kPadding);
    widgets.RewardText = kit::Outlined(reward, {}, 72).Named("Amount");
    widgets.WatchButton = sdk::AdsButton(popup.Body, kit::Term("Menus/vip_watch")).Named("Watch");
    ui::AddWindow<VipInvestorPopup>(root, popup, widgets);
}

void VipInvestorPopup::OnEnable() {
    BaseWindow::OnEnable();
    ++_opening;
    _widgets.WatchButton->OnClick.Add(this, &VipInvestorPopup::OnWatch);
    CloseButton->OnClick.Add(this, [this] {
        _vip->FinishBonusOffer();
        _ads->RefuseRewardedVideo(kAnalyticName);
    });
    _widgets.WatchButton->SetInteractable(true);
    CloseButton->SetInteractable(true);
    _widgets.RewardText->SetText(
        Format(kRewardFormat, framework::StringFormatter::ToIdleFormat(_vip->OfferAmount(), true, 2, 1, true)));
    _ads->ProposeRewardedVideo(kAnalyticName, "vip_bonus_button");
}

void VipInvestorPopup::OnDisable() {
    _widgets.WatchButton->OnClick.RemoveAll(this);
    CloseButton->OnClick.RemoveAll(this);
    BaseAnimatedWindow::OnDisable();
}

void VipInvestorPopup::OnWatch() {
    _widgets.WatchButton->SetInteractable(false);
    CloseButton->SetInteractable(false);
    _network->CheckInternetConnectionWithPopUp(
        {this, [this](bool status) {
             const bool ready = _ads->IsRewardedVideoReady();
             _widgets.WatchButton->SetInteractable(!(status && ready));
             CloseButton->SetInteractable(true);
             if (!status || !ready) return;
             // The video may pay frames later, after the popup has closed: it pays the amount shown at the tap.
             const double amount = _vip->OfferAmount();
             const int opening = _opening;
             _ads->ShowRewardedVideo(std::make_shared<sdk::AdvertisingPlaceholder>(
                 sdk::eAdsPlaceholderType::VipBonus,
                 Callback<std::string>{this, [this, amount, opening](const std::string&) { Claim(amount, opening); }}));
         }});
}

void VipInvestorPopup::Claim(double amount, int opening) {
    // Once a later offer has opened the popup, the popup and that offer are its own.
    const bool isThisOpening = opening == _opening;
    if (isThisOpening) Hide();
    _balanceHelper->Accumulate(_balance->GetCurrency(balance::SoftCurrency::kId), amount, kAnalyticName, "", "", 0, "");
    if (isThisOpening) _vip->FinishBonusOffer();
    auto reward = std::make_shared<WelcomeBackRewardOptions>();
    reward->StartValue = amount;
    _openWindowSignal->Open<WelcomeBackRewardPopupView>(
        {.WindowOptions = reward, .QueueOptions = ui::QueueOptions::Force});
}

// The button

void VipInvestorButtonView::OnCreate() {
    if (!_hider) {
        _logger->PrintLog("IHUDHider not found for " + GetObject().Name(), LogType::Error);
    } else {
        _hider->AddHiderCondition(*this);
    }
    _vip->VipBonusActionStarted.Add(this, &VipInvestorButtonView::OnOfferChanged);
    _vip->VipBonusActionFinished.Add(this, &VipInvestorButtonView::OnOfferChanged);
    _button->OnClick.Add(this, [this] {
        if (_openWindow) _openWindow->Open<VipInvestorPopup>({.QueueOptions = ui::QueueOptions::Force});
    });
}

void VipInvestorButtonView::OnDestroy() {
    if (_hider) _hider->RemoveHiderCondition(*this);
}

void VipInvestorButtonView::OnOfferChanged() {
    if (CanShow()) _ads->ReadyRewardedVideo(kAnalyticName);
    OnValueChanged.Invoke(this, true);
}

// The console

void VipInvestorCheats::Declare() {
    auto general = Group("general", "Vip investor");
    general.Operation("ActivateBonusOffer", "Activate vip bonus", [this] {
        if (auto* service = dynamic_cast<VipInvestorService*>(_vip.Get())) service->CheatsActivateBonusOffer();
    });
    general.Operation("ResetBonusOfferLimits", "Reset vip bonus limit", [this] {
        if (auto* savable = dynamic_cast<persistence::ISavable*>(_vip.Get())) savable->SetDefaultValues();
    });
}

void VipInvestorInstaller::MapInjections(Injector& injector) {
    injector.BindSingleton<VipInvestorService, IVipInvestorService>(Scope::Shared);
    ui::RegisterWindow<VipInvestorPopup>(ui::WindowLayers::Popup, &VipInvestorPopup::Build);
}

std::vector<CommandType> VipInvestorInstaller::BootSequenceCommands() const {
    return CommandTypes<InitializeVipInvestorCommand>();
}

void AddVipButton(Ui column) {
    const ui::HudButton button = ui::SideButton(column, "Vip", "UI/Icons/ui_icn_vip", "UIVipButton");
    button.Root.Add<VipInvestorButtonView>(button.Button, button.Hider);
}

void RegisterVipInvestorContent() { cheats::RegisterCheatClass<VipInvestorCheats>(); }

}  // namespace orbika::meta
