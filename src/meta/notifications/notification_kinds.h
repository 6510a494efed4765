#pragma once

#include "meta/notifications/notifications_service.h"
#include "station/api/module.h"

namespace orbika::station {
class IStationConfigProvider;
struct StationModuleAddedSignal;
struct StationModuleUpgradeStartSignal;
}  // namespace orbika::station

// The reminders: four that come a fixed time after the player left, and four that follow the station's timers.
namespace orbika::meta {

// Always pending, this long after leaving.
class BonusNotification : public PushNotification {
public:
    BonusNotification(std::string typeName, std::string channelId, NotificationConfig config, TimeSpan fireIn);
    void Schedule() override { ScheduleIn(_fireIn); }

private:
    TimeSpan _fireIn;
};

// Pending never.
class SilentNotification : public PushNotification {
public:
    using PushNotification::PushNotification;
    void Schedule() override {}
};

// Follows the timer of the module that a station signal last named.
class ModuleTimerNotification : public PushNotification {
public:
    static constexpr float kRequiredTimeInSeconds = 1800;

    using PushNotification::PushNotification;
    void Schedule() override;

protected:
    void Keep(station::ModulePtr module) { _module = std::move(module); }
    // The kept module, while its timer runs; otherwise it is dropped.
    const station::ModulePtr& RunningModule();
    std::string ModuleLabel(const station::IModule& module);
    virtual std::string TitleFor(const station::IModule& module);

    InjectOptional<station::StationModuleAddedSignal> _moduleAdded{this};
    InjectOptional<station::StationModuleUpgradeStartSignal> _upgradeStart{this};

private:
    station::ModulePtr _module;
};

// A first construction of more than half an hour.
class ModuleBuiltNotification : public ModuleTimerNotification {
public:
    using ModuleTimerNotification::ModuleTimerNotification;

private:
    void OnInjected() override;
};

// An upgrade of more than half an hour; the title names the next level.
class ModuleUpgradeNotification : public ModuleTimerNotification {
public:
    using ModuleTimerNotification::ModuleTimerNotification;

private:
    void OnInjected() override;
    std::string TitleFor(const station::IModule& module) override;
};

// Any build or upgrade of half an hour or less.
class ModuleActionCompleteNotification : public ModuleTimerNotification {
public:
    using ModuleTimerNotification::ModuleTimerNotification;

private:
    void OnInjected() override;
};

// The command module's upgrade, while the station has no hygiene module: its end makes a new module available.
class NewModuleNotification : public ModuleTimerNotification {
public:
    using ModuleTimerNotification::ModuleTimerNotification;

private:
    void OnInjected() override;
    std::string TitleFor(const station::IModule& module) override;

    InjectOptional<station::IStationConfigProvider> _station{this};
};

}  // namespace orbika::meta
