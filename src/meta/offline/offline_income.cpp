#include "meta/offline/offline_income.h"

#include "balance/api/income_service.h"
#include "cheats/api/cheat_set.h"
#include "framework/providers/app_events_provider.h"
#include "framework/providers/coroutine_provider.h"
#include "meta/api/offline_income_signals.h"
#include "meta/api/offline_time_manager.h"
#include "meta/offline/welcome_back_popups.h"
#include "persistence/api/remote_config.h"
#include "persistence/api/save_service.h"
#include "persistence/api/time_provider.h"
#include "platform/host.h"
#include "platform/preferences.h"
#include "rendering/api/guide.h"
#include "sdk/api/advertising_service.h"
#include "station/api/global_productivity.h"
#include "tutorial/api/tutorial_service_provider.h"
#include "ui/api/window_services.h"

namespace orbika::meta {
namespace {

constexpr const char* kOfflineIncomeConfigKey = "OfflineIncomeConfig";
constexpr const char* kSoftCurrencyResource = "SoftCurrency";

// What a run before this one owes of the start's absence.
Owed OwedAtTheStart(const IOfflineTimeManager& offlineTime) {
    return {offlineTime.OwedTimeSpan(), offlineTime.OwedOffer(), offlineTime.OwedEarned()};
}

class LoadSavesCommand : public Command {
    void Execute() override { _saves->Load(); }

    Inject<IncomeSaveService> _saves{this};
};

// Opens the welcome-back popup at start-up and after every return. It lives on after the boot, listening for returns.
class InitializeOfflineIncomeCommand : public Command, public tutorial::IWelcomeBackOffer {
public:
    // From the start or the return that offers an absence until it is paid and the count-up of the claim is closed, the
    // prompts that fall due wait their turn, as the crew's needs lesson that the catch-up of a return into the night
    // brings: the welcome back comes first.
    bool IsOffered() const override {
        return _coming != TimeSpan() || IsOfferOpen() ||
               _windowService->IsAskedFor(TypeId::Of<WelcomeBackRewardPopupView>());
    }

private:
    void Execute() override {
        _tutorial->SetWelcomeBackOffer(this);
        _manager->Initialize(_remoteConfig->GetCachedOrBuiltIn<OfflineIncomeConfigData>(kOfflineIncomeConfigKey,
                                                                                        kOfflineIncomeConfigKey));
        _offlineTime->OnSoftStart.Add(this, &InitializeOfflineIncomeCommand::OnSoftStartHandler);

        // An absence is paid once: a return that reports the same leave again, such as the focus that a new window
        // gets at launch, finds it settled already.
        _settledQuitTime = _offlineTime->QuitTime();
        _collected->AddListener(this, &InitializeOfflineIncomeCommand::OnCollected);
        double income = 0;
        TimeSpan timeAway;
        // The start's absence waits to be claimed only while the welcome back offers it: one under the minimum, or
        // one that a lesson keeps the popup from, is over.
        _offlineTime->SetUnclaimed({});
        if (_manager->HasStartOfflineIncome(income, timeAway)) {
            _coroutines->StartCoroutine(OpenWindow(income, timeAway, OwedAtTheStart(*_offlineTime)));
        }
        _saves->OnSaveAll.Add(this, &InitializeOfflineIncomeCommand::MarkPresence);
    }

    void OnSoftStartHandler(TimeSpan timeAway) {
        if (_offlineTime->QuitTime() == _settledQuitTime) return;
        if (timeAway.TotalSeconds() < _manager->Config().MinOfflineTime || _ads->IsAdvertisingActive()) return;
        _settledQuitTime = _offlineTime->QuitTime();
        _coroutines->StartCoroutine(
            OpenWindow(_manager->GetOfflineIncome(timeAway.TotalSeconds()), timeAway, {}, Arrival::Return));
    }

    // A paid absence is over: after a kill from now on, the time away counts from this moment, and is not paid twice.
    // Every way of leaving a popup in the player's sight pays, so this is where an offer ends; the next absence gets an
    // offer of its own. It is a save point, so that what the catch-ups took off for the absence lands with the moment:
    // a kill after it finds neither the absence nor its catch-ups lost.
    void OnCollected() {
        _offer.reset();
        _request.reset();
        _saves->SaveAll(false);
    }

    // Each save point writes the passive progress, and with it the moment it was written, from which a start after a
    // kill counts the time away that the catch-ups take off. An absence that waits to be paid, which they took off
    // already, is written as owed until it is paid.
    void MarkPresence() { _offlineTime->MarkPresent(DateTime::UtcNow(), Unclaimed()); }

    // The offer takes in a later absence while its popup is on its way or in sight and unpaid. One whose request the
    // windows refused or dropped, as a start's when a lesson began before it was asked for, is over as if it had never
    // been made.
    bool IsOfferOpen() const { return _offer && _windowService->IsAsked(_request); }

    // What waits to be claimed: the open offer, as it stands, and the absences that are on their way to it, with the
    // offer owed that comes with the start's. Each was found paying, and is earned.
    Owed Unclaimed() const {
        if (!IsOfferOpen()) return {_coming, _offerOnItsWay, _coming};
        const TimeSpan time = _offer->OfflineTime + _coming;
        return {time,
                {_offer->OfflineTime + _offerOnItsWay.Time,
                 OfflineIncomeManager::HeldToTheMost(_offer->Income + _offerOnItsWay.Income),
                 PaidCap::Join(ShownCap(*_offer), _offerOnItsWay.Cap)},
                time};
    }

    static PaidCap ShownCap(const OfflineIncomeOptions& options) {
        return {options.OfflineTimeLimit, options.AboveMaxTimeLimit};
    }

    // The cap that prices an absence with what is owed of it, as the welcome back shows it: the cap in use prices the
    // time that no offer owed covers, and held it back where that time reaches it; an offer owed keeps the cap that
    // priced it, as a config published since leaves it, or, from a record that does not tell it, the cap in use, which
    // held it back where its time reached it.
    PaidCap CapOf(TimeSpan timeAway, const Owed& owed) const {
        const TimeSpan inUse = TimeSpan::FromSeconds(_manager->Config().MaxOfflineTime);
        const PaidCap since{inUse, timeAway - owed.Offered.Time >= inUse};
        if (owed.Offered.Time <= TimeSpan()) return since;
        const PaidCap offered =
            owed.Offered.Cap.Time > TimeSpan() ? owed.Offered.Cap : PaidCap{inUse, owed.Offered.Time >= inUse};
        return PaidCap::Join(offered, since);
    }

    // A fire does not block: the popup opens unasked, so it waits for the fire's end, and the absence is paid then.
    bool IsBlocked() const {
        return !_tutorial->IsMainTutorialsCompleted() || _ads->IsAdvertisingActive() || IsHeldByALesson();
    }
    bool IsHeldByALesson() const { return _tutorial->IsMainTutorialsCompleted() && _tutorial->IsTutorialInProgress(); }

    void CloseUpperLayers() {
        _closeWindow->Dispatch(ui::WindowLayers::NotificationPopUp);
        _closeWindow->Dispatch(ui::WindowLayers::PopupOverlay);
    }

    enum class Arrival { Start, Return };

    // An absence of which a run before owes a part, `owed`, as one that ended with its welcome back open, or on its
    // way, leaves it. A return while a lesson is under way is time away all the same: it waits to be claimed while the
    // lesson runs, written as owed, so that a quit or a kill meanwhile leaves it to the next start, and is offered once
    // the lesson is over. So does a return whose lesson begins in the moment before its popup is asked for, as power
    // running low begins one at once, where the windows would refuse the popup. A lesson that runs as a start's
    // welcome back would open, or begins before it is asked for, keeps it shut, unpaid.
    Routine OpenWindow(double amount, TimeSpan timeAway, Owed owed = {}, Arrival arrival = Arrival::Start) {
        const bool isReturn = arrival == Arrival::Return;
        if (IsBlocked() && !(isReturn && IsHeldByALesson())) co_return;
        // What it brings to the offer while it is on its way: an absence priced as it came, as a return prices it, up
        // to the cap on its own, is owed at that price, so that a quit or a kill while a lesson holds it back prices
        // no two absences as one under the cap; one that is priced as the popup opens brings the offer owed with it.
        const PaidCap cap = CapOf(timeAway, owed);
        const Offer brings = amount > 0 ? Offer{timeAway, amount, cap} : owed.Offered;
        _coming += timeAway;
        _offerOnItsWay = {_offerOnItsWay.Time + brings.Time,
                          OfflineIncomeManager::HeldToTheMost(_offerOnItsWay.Income + brings.Income),
                          PaidCap::Join(_offerOnItsWay.Cap, brings.Cap)};
        _offlineTime->SetUnclaimed(Unclaimed());
        do {
            if (isReturn && IsHeldByALesson()) co_await WaitUntil([this] { return !IsBlocked(); });
            CloseUpperLayers();
            co_await WaitSeconds(0.1f);
            CloseUpperLayers();
        } while (isReturn && IsHeldByALesson());
        _coming -= timeAway;
        _offerOnItsWay = _coming == TimeSpan()
                             ? Offer{}
                             : Offer{_offerOnItsWay.Time - brings.Time,
                                     std::max(_offerOnItsWay.Income - brings.Income, 0.0), _offerOnItsWay.Cap};

        if (amount <= 0) amount = _manager->GetOfflineIncome(timeAway, owed);
        const OfflineIncomeConfigData& config = _manager->Config();
        if (IsOfferOpen()) {
            // An absence that comes while the welcome back of an earlier one is unpaid, as one a few frames after a
            // return, before that popup has opened or while it is still opening, joins its offer: the player takes
            // both once, as they choose, where a popup of its own would close the first as it opened and pay it plain.
            _offer->Income = OfflineIncomeManager::HeldToTheMost(_offer->Income + amount);
            _offer->OfflineTime += timeAway;
            const PaidCap joined = PaidCap::Join(ShownCap(*_offer), cap);
            _offer->OfflineTimeLimit = joined.Time;
            _offer->AboveMaxTimeLimit = joined.Held;
            _offlineTime->SetUnclaimed(Unclaimed());
            _updateData->Dispatch(_offer);
            co_return;
        }

        auto options = std::make_shared<OfflineIncomeOptions>();
        options->Income = amount;
        options->OfflineTime = timeAway;
        // The cap shown is the one that priced the offer, which for an offer owed from a run before may be another
        // than the one in use.
        options->OfflineTimeLimit = cap.Time;
        options->AboveMaxTimeLimit = cap.Held;
        options->HCMultiplier = config.RewardMultiplierHC;
        options->RVMultiplier = config.RewardMultiplierRV;
        options->GuideRenderer = _guideRenderer.Get();
        _offer = options;
        // A popup that has paid already and is closing gives way to it.
        _request = ui::RequestFor<WelcomeBackPopupView>(
            {.WindowOptions = options, .QueueOptions = ui::QueueOptions::Force, .OpensUnasked = true});
        _openWindow->Dispatch(_request);
        _offlineTime->SetUnclaimed(Unclaimed());
    }

    Inject<OfflineIncomeManager> _manager{this};
    Inject<IOfflineTimeManager> _offlineTime{this};
    Inject<tutorial::ITutorialServiceProvider> _tutorial{this};
    Inject<ui::OpenWindowSignal> _openWindow{this};
    Inject<ui::CloseWindowSignal> _closeWindow{this};
    Inject<framework::ICoroutineProvider> _coroutines{this};
    Inject<ui::IWindowService> _windowService{this};
    Inject<UpdateOfflineIncomeDataSignal> _updateData{this};
    Inject<rendering::IGuideRendererProvider> _guideRenderer{this};
    Inject<persistence::IRemoteConfigService> _remoteConfig{this};
    Inject<sdk::IAdvertisingService> _ads{this};
    Inject<OfflineIncomeCollectedSignal> _collected{this};
    Inject<persistence::ISaveService> _saves{this};

    DateTime _settledQuitTime;
    // What the welcome back offers until it is paid, and the request that shows it.
    OfflineIncomeOptionsPtr _offer;
    ui::WindowRequestPtr _request;
    // The absences whose popup is still to be asked for, and the offer that they bring: what they were priced at,
    // or the offer owed that comes with the start's.
    TimeSpan _coming;
    Offer _offerOnItsWay;
};

}  // namespace

void OfflineIncomeConfigData::Fields(Archive& a) {
    // An absence past the calendar's end never comes: a cap or a minimum past it is damage.
    a("MinOfflineTime", MinOfflineTime, Within(0.f, persistence::kLongestWait<float>));
    a("MaxOfflineTime", MaxOfflineTime, Within(0.f, persistence::kLongestWait<float>));
    a("ActiveModuleIncomeModifier", ActiveModuleIncomeModifier, AtLeast(0.f));
    a("InactiveModuleIncomeModifier", InactiveModuleIncomeModifier, AtLeast(0.f));
    a("IdleShuttleIncomeModifier", IdleShuttleIncomeModifier, AtLeast(0.f));
    // A claim multiplied by a video or by gems pays at least what the plain claim does: below 1 it took a part of what
    // the absence earned, or all of it.
    a("RewardMultiplierRV", RewardMultiplierRV, AtLeast(1));
    a("RewardMultiplierHC", RewardMultiplierHC, AtLeast(1));
    a("HCMultiplierCost", HCMultiplierCost, AtLeast(0.f));
}

void OfflineIncomeManager::Initialize(const OfflineIncomeConfigData& config) {
    _config = config;
    // A negative cap would pay for negative time.
    _config.MaxOfflineTime = std::max(0.0f, _config.MaxOfflineTime);
    _enabledDebug = CurrentHost().Preferences().GetInt(kDebugPreference) == 1;
}

bool OfflineIncomeManager::HasStartOfflineIncome(double& income, TimeSpan& timeAway) const {
    const Owed owed = OwedAtTheStart(*_offlineTime);
    timeAway = _offlineTime->GetOfflineTimeSpan() + owed.Time;
    if (!Pays(ClampOfflineTime(timeAway.TotalSeconds()), owed)) {
        income = 0;
        return false;
    }
    // Without a saved rate the popup prices the absence at the live rate as it opens.
    income = OnlineIncomeOnStart > 0 ? IncomeOf(timeAway, owed.Offered, OnlineIncomeOnStart) : 0;
    return true;
}

double OfflineIncomeManager::GetOfflineIncome(double secondsAway) const {
    return GetOfflineIncome(TimeSpan::FromSeconds(secondsAway), {});
}

double OfflineIncomeManager::GetOfflineIncome(TimeSpan away, const Owed& owed) const {
    if (!Pays(away.TotalSeconds(), owed)) return 0;
    return IncomeOf(away, owed.Offered, CurrentOfflineRate());
}

// Time owed that a start or a return found paying was earned under the config of its run, and a later minimum above it
// takes none of it. Time owed that nothing judged yet, as what a leave writes before the welcome back has told what it
// offers, is judged with the time since.
bool OfflineIncomeManager::Pays(double seconds, const Owed& owed) const {
    return owed.Earned > TimeSpan() || owed.Offered.Time > TimeSpan() || owed.Offered.Income > 0 ||
           seconds >= _config.MinOfflineTime;
}

double OfflineIncomeManager::IncomeOf(TimeSpan away, const Offer& offered, double rate) const {
    const double period = _income->WithdrawalPeriod();
    const double rest = period > 0 ? rate / period * ClampOfflineTime((away - offered.Time).TotalSeconds()) : 0;
    return HeldToTheMost(offered.Income + rest);
}

// A sum past the largest number, as the most rate that the income's record holds gives over an hour, is the largest.
double OfflineIncomeManager::HeldToTheMost(double income) { return std::min(income, IncomeSaveData::kMostRate); }

double OfflineIncomeManager::ClampOfflineTime(double seconds) const {
    return std::clamp(seconds, 0.0, static_cast<double>(_config.MaxOfflineTime));
}

double OfflineIncomeManager::CurrentOfflineRate() const {
    const double estimate =
        _income->GetOfflineResourceIncome(kSoftCurrencyResource, _config.ActiveModuleIncomeModifier,
                                          _config.InactiveModuleIncomeModifier, _config.IdleShuttleIncomeModifier);
    return estimate * _productivity->GetOfflineProductivityBonus();
}

void OfflineIncomeManager::SetEnabledDebug(bool enabled) {
    _enabledDebug = enabled;
    CurrentHost().Preferences().SetInt(kDebugPreference, enabled ? 1 : 0);
}

void IncomeSaveService::OnInjected() {
    _appEvents->OnApplicationQuitEvent.Add(this, &IncomeSaveService::Save);
    // Resuming saves as well as pausing.
    _appEvents->OnApplicationPauseEvent.Add(this, [this](bool) { Save(); });
    _saves->OnSaveAll.Add(this, &IncomeSaveService::Save);
}

void IncomeSaveService::Load() {
    const auto saved = _saves->Load<IncomeSaveData>(kSavePath);
    _manager->OnlineIncomeOnStart = saved ? saved->Value : 0;
}

void IncomeSaveService::Save() { _saves->Save(IncomeSaveData{_manager->CurrentOfflineRate()}, kSavePath); }

void OfflineIncomeCheats::Declare() {
    _debugEnabled = _manager->EnabledDebug();
    auto general = Group("general", "General");
    general
        .Toggle("ui_toggle", "Enable Offline Income Debug Log",
                [this] {
                    _debugEnabled = !_debugEnabled;
                    _manager->SetEnabledDebug(_debugEnabled);
                    _debugToggleAction.Invoke();
                })
        .DependsOn("toggle_get_debug_on_off", "toggle_listen_debug_on_off");
    general.DataGetter("toggle_get_debug_on_off", "", [this] { return _debugEnabled; }).Hidden();
    general.Listener("toggle_listen_debug_on_off", _debugToggleAction);
}

void OfflineIncomeManagerInstaller::MapInjections(Injector& injector) {
    injector.BindSingleton<OfflineIncomeManager>();
    injector.BindSingleton<IncomeSaveService>();
    injector.BindSignals<UpdateOfflineIncomeDataSignal, OfflineIncomeCollectedSignal>();

    ui::RegisterWindow<WelcomeBackPopupView>(ui::WindowLayers::Popup, &WelcomeBackPopupView::Build);
    ui::RegisterWindow<WelcomeBackBoostEarningPopupView>(ui::WindowLayers::NotificationPopUp,
                                                         &WelcomeBackBoostEarningPopupView::Build);
    ui::RegisterWindow<WelcomeBackRewardPopupView>(ui::WindowLayers::NotificationPopUp,
                                                   &WelcomeBackRewardPopupView::Build);
}

std::vector<CommandType> OfflineIncomeManagerInstaller::BootSequenceCommands() const {
    return CommandTypes<LoadSavesCommand, InitializeOfflineIncomeCommand>();
}

void RegisterOfflineIncomeContent() { cheats::RegisterCheatClass<OfflineIncomeCheats>(); }

}  // namespace orbika::meta
