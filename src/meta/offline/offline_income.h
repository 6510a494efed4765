#pragma once

#include <limits>

#include "cheats/api/cheat_set.h"
#include "engine/core/signal.h"
#include "engine/data/date_time.h"
#include "engine/records/archive.h"
#include "framework/boot/installer.h"
#include "ui/api/window_signals.h"

namespace orbika::balance {
class IIncomeService;
}
namespace orbika::framework {
class IAppEventsProvider;
class ILoggerService;
}  // namespace orbika::framework
namespace orbika::persistence {
class ISaveService;
}
namespace orbika::rendering {
class IGuideRendererProvider;
}
namespace orbika::station {
class IGlobalProductivityService;
}

namespace orbika::meta {

class IOfflineTimeManager;
struct Offer;
struct Owed;

// The tuning of the income earned while away, under "OfflineIncomeConfig". Times are in seconds.
struct OfflineIncomeConfigData {
    float MinOfflineTime = 60;
    float MaxOfflineTime = 28800;
    float ActiveModuleIncomeModifier = 1;
    float InactiveModuleIncomeModifier = 0;
    float IdleShuttleIncomeModifier = 1;
    int RewardMultiplierRV = 2;
    int RewardMultiplierHC = 3;
    // Kept for the record's sake: the gem price is fixed by the popup.
    float HCMultiplierCost = 0;

    void Fields(Archive& a);
};

// The soft-currency income of one withdrawal period, bonus included, as it was when the player last left.
struct IncomeSaveData {
    // A sum of incomes: nothing below nothing, and any that a double holds.
    static constexpr double kMostRate = std::numeric_limits<double>::max();

    IncomeSaveData() = default;
    // Written within the range that it is read by: a rate that is no number or below nothing, which no station earns,
    // as nothing, so that the absence it stands for pays nothing, as a rate that cannot be read does.
    explicit IncomeSaveData(double rate) : Value(rate >= 0 && rate <= kMostRate ? rate : 0) {}

    double Value = 0;

    void Fields(Archive& a) { a("Value", Value, Within(0.0, kMostRate)); }
};

// What the welcome-back popup shows and pays.
struct OfflineIncomeOptions : ui::WindowOptions {
    // The real time away, not clamped.
    TimeSpan OfflineTime;
    double Income = 0;
    bool AboveMaxTimeLimit = false;
    TimeSpan OfflineTimeLimit;
    Ref<rendering::IGuideRendererProvider> GuideRenderer;
    int HCMultiplier = 1;
    int RVMultiplier = 1;
};
using OfflineIncomeOptionsPtr = std::shared_ptr<OfflineIncomeOptions>;

// New data for a welcome-back popup that is open already.
struct UpdateOfflineIncomeDataSignal : Signal<OfflineIncomeOptionsPtr> {};

// Works out what the station earned while the player was away.
class OfflineIncomeManager : public Object {
public:
    static constexpr const char* kDebugPreference = "OfflineIncomeDebugEnabled";

    void Initialize(const OfflineIncomeConfigData& config);

    // The income of the absence before this launch, from the rate saved when the player left, with what is owed.
    bool HasStartOfflineIncome(double& income, TimeSpan& timeAway) const;
    // From the live rate; nothing below the minimum. Of an absence of which a welcome back offered a part, that part
    // pays what it offered.
    double GetOfflineIncome(double secondsAway) const;
    double GetOfflineIncome(TimeSpan away, const Owed& owed) const;
    // What an absence pays at a rate of one withdrawal period: up to the cap; or, where a welcome back offered a part
    // of it, the sum offered and the rest up to the cap on its own, as an absence that joins an open offer is priced.
    double IncomeOf(TimeSpan away, const Offer& offered, double rate) const;
    double ClampOfflineTime(double seconds) const;
    // A sum of offers, at most the largest number, which the leave's record reads back.
    static double HeldToTheMost(double income);
    // Whether an absence pays: one of which a part was earned, found paying by a start or a return under the config of
    // its run, always does, and the part that a welcome back offered pays as it offered, whatever minimum or cap the
    // config in use has; the minimum and the cap bound fresh absences only, which pay from the minimum on.
    bool Pays(double seconds, const Owed& owed) const;
    bool CanApplyOfflineIncome(double seconds) const { return seconds >= _config.MinOfflineTime; }

    // The expected soft-currency income of one withdrawal period, offline, with the command module's bonus.
    double CurrentOfflineRate() const;

    const OfflineIncomeConfigData& Config() const { return _config; }
    float MaxOfflineTime() const { return _config.MaxOfflineTime; }
    bool EnabledDebug() const { return _enabledDebug; }
    void SetEnabledDebug(bool enabled);

    double OnlineIncomeOnStart = 0;

private:
    Inject<IOfflineTimeManager> _offlineTime{this};
    Inject<balance::IIncomeService> _income{this};
    Inject<station::IGlobalProductivityService> _productivity{this};

    bool _enabledDebug = false;
    OfflineIncomeConfigData _config;
};

// Writes the offline rate whenever the application is paused, resumed or quit, and reads it once at boot.
class IncomeSaveService : public Object {
public:
    static constexpr const char* kSavePath = "Income";

    void Load();
    void Save();

private:
    void OnInjected() override;

    Inject<OfflineIncomeManager> _manager{this};
    Inject<persistence::ISaveService> _saves{this};
    Inject<framework::IAppEventsProvider> _appEvents{this};
};

// The console's switch for the offline income's debug log.
class OfflineIncomeCheats : public cheats::CheatSet {
public:
    static cheats::CheatClass Class() { return {.Name = "Offline Income Debug", .Context = cheats::kGameContext}; }

private:
    void Declare() override;

    Inject<OfflineIncomeManager> _manager{this};
    bool _debugEnabled = false;
    Event<> _debugToggleAction;
};

// The income earned while away, and the welcome-back popup that pays it at start-up and after each return.
class OfflineIncomeManagerInstaller : public framework::Installer {
    void MapInjections(Injector& injector) override;
    std::vector<CommandType> BootSequenceCommands() const override;
};

// Registers the welcome-back windows and the cheats.
void RegisterOfflineIncomeContent();

}  // namespace orbika::meta
