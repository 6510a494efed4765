/*
 * Creates the push notification that a configuration entry's Id asks for, and decides when the
 * bonus and module kinds are fit to schedule. Bonuses carry a fixed delay. The module kinds listen
 * to station signals once injected, pass the module to Keep, and later read it back through
 * RunningModule for the title and the time left. Their conditions are functions, so they are
 * judged when asked, not when installed.
 */
#include "meta/notifications/notification_kinds.h"

#include "engine/data/format.h"
#include "framework/services/localization.h"
#include "station/api/module_register.h"
#include "station/api/station_config_provider.h"
#include "station/api/station_signals.h"

namespace orbika::meta {

BonusNotification::BonusNotification(std::string typeName, std::string channelId, NotificationConfig config,
                                     TimeSpan fireIn)
    : PushNotification(std::move(typeName), std::move(channelId), std::move(config)), _fireIn(fireIn) {
    // Depends on nothing in the station, so a bonus suits at any time.
    IsSuitsConditionsToScheduleFunc = [] { return true; };
}

// Also forgets: a module whose unlock process has ended is dropped here, so callers get one still
// in progress or null. The result refers to the member itself, so it turns null if a later call
// drops the module.
const station::ModulePtr& ModuleTimerNotification::RunningModule() {
    if (_module && !_module->IsInUnlockProcess()) _module = nullptr;
    return _module;
}

std::string ModuleTimerNotification::ModuleLabel(const station::IModule& module) {
    // Idx counts from zero and the label from one: Idx 0 is shown as 1. The translated name is
    // itself the template that takes the number.
    return Format(GetTranslation(module.ModuleName()), module.Idx() + 1);
}

std::string ModuleTimerNotification::TitleFor(const station::IModule& module) {
    return Format(TitleTemplate(), ModuleLabel(module));
}

// Does nothing without a running module. The title is made here because it depends on the module
// kept at that moment.
void ModuleTimerNotification::Schedule() {
    const station::ModulePtr& module = RunningModule();
    if (!module) return;
    SetTitle(TitleFor(*module));
    ScheduleIn(TimeSpan::FromSeconds(module->TimeLeft()));
}

void ModuleBuiltNotification::OnInjected() {
    PushNotification::OnInjected();
    IsSuitsConditionsToScheduleFunc = [this] {
        const station::ModulePtr& module = RunningModule();
        // Strictly more than the limit: with exactly kRequiredTimeInSeconds left this does not
        // suit, whereas ModuleActionCompleteNotification compares so that its limit is included.
        return module && module->TimeLeft() > kRequiredTimeInSeconds;
    };
    if (_moduleAdded) {
        _moduleAdded->AddListener(this,
                                  [this](const station::StationModuleAddedSignalArgs& args) { Keep(args.Model); });
    }
}

void ModuleUpgradeNotification::OnInjected() {
    PushNotification::OnInjected();
    IsSuitsConditionsToScheduleFunc = [this] {
        const station::ModulePtr& module = RunningModule();
        return module && module->TimeLeft() > kRequiredTimeInSeconds;
    };
    if (_upgradeStart) {
        _upgradeStart->AddListener(
            this, [this](const station::StationModuleUpgradeStartEventArgs& args) { Keep(args.Module); });
    }
}

std::string ModuleUpgradeNotification::TitleFor(const station::IModule& module) {
    // The title names the level after the module's present one: at Level 3 it says 4.
    return Format(TitleTemplate(), ModuleLabel(module), ToString(module.Level() + 1));
}

void ModuleActionCompleteNotification::OnInjected() {
    PushNotification::OnInjected();
    IsSuitsConditionsToScheduleFunc = [this] {
        const station::ModulePtr& module = RunningModule();
        return module && module->TimeLeft() <= kRequiredTimeInSeconds;
    };
    // Listens to both signals, as this one kind covers builds and upgrades alike.
    if (_moduleAdded) {
        _moduleAdded->AddListener(this,
                                  [this](const station::StationModuleAddedSignalArgs& args) { Keep(args.Model); });
    }
    if (_upgradeStart) {
        _upgradeStart->AddListener(
            this, [this](const station::StationModuleUpgradeStartEventArgs& args) { Keep(args.Module); });
    }
}

void NewModuleNotification::OnInjected() {
    PushNotification::OnInjected();
    IsSuitsConditionsToScheduleFunc = [this] { return RunningModule() != nullptr; };
    if (!_upgradeStart) return;
    _upgradeStart->AddListener(this, [this](const station::StationModuleUpgradeStartEventArgs& args) {
        // Counted when the upgrade starts and not again later. Without _station it is false, so
        // nothing is kept.
        const bool noHygiene =
            _station && _station->ModuleRegister().NumberOfModules(station::EModuleType::HygieneModule) == 0;
        if (args.ModuleType() == station::EModuleType::CommandModule && noHygiene) Keep(args.Module);
    });
}

std::string NewModuleNotification::TitleFor(const station::IModule& module) {
    return Format(TitleTemplate(), GetTranslation(module.ModuleName()));
}

std::shared_ptr<PushNotification> GetNotificationInstance(const std::string& channelId,
                                                          const NotificationConfig& config) {
    const std::string& id = config.Id;
    // Ids are compared exactly, so one in another letter case falls through to the null at the
    // end.
    const auto bonus = [&](const char* name, TimeSpan fireIn) {
        return std::make_shared<BonusNotification>(name, channelId, config, fireIn);
    };
    if (id == "DayBonus") return bonus("DailyNotification", TimeSpan::FromDays(1));
    if (id == "WeekBonus") return bonus("WeeklyNotification", TimeSpan::FromDays(7));
    if (id == "TwoDaysBonus") return bonus("TwoDaysBonusNotification", TimeSpan::FromDays(2));
    if (id == "TwoHoursBonus") return bonus("TwoHoursBonusPushNotification", TimeSpan::FromHours(2));
    if (id == "ModuleBuiltComplete") {
        return std::make_shared<ModuleBuiltNotification>("ModuleBuiltNotification", channelId, config);
    }
    if (id == "ModuleUpgradeComplete") {
        return std::make_shared<ModuleUpgradeNotification>("ModuleUpgradeNotification", channelId, config);
    }
    if (id == "ModuleActionComplete") {
        return std::make_shared<ModuleActionCompleteNotification>("ModuleActionCompleteNotification", channelId,
                                                                  config);
    }
    if (id == "ModuleAvailable")
        return std::make_shared<NewModuleNotification>("NewModuleNotification", channelId, config);
    if (id == "LootBox") return std::make_shared<SilentNotification>("LootBoxNotification", channelId, config);
    if (id == "RareAsteroid")
        return std::make_shared<SilentNotification>("RareAsteroidNotification", channelId, config);
    // An unknown Id gives null, which the caller has to check before use.
    return nullptr;
}

}  // namespace orbika::meta
