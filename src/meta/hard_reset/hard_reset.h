#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/signal.h"
#include "engine/data/version.h"
#include "engine/records/archive.h"
#include "engine/records/kept_copy.h"
#include "framework/boot/installer.h"
#include "ui/windows/window.h"

namespace orbika {
class Text;
}
namespace orbika::balance {
class ICurrencyBalance;
}
namespace orbika::kit {
class ChunkyButton;
}
namespace orbika::persistence {
class IRemoteConfigService;
class ISaveService;
}  // namespace orbika::persistence
namespace orbika::station {
struct BuildingSystemInitialConfig;
struct StationModuleConfig;
using ModuleConfigPtr = std::shared_ptr<StationModuleConfig>;
}  // namespace orbika::station
namespace orbika::ui {
struct CurrencyCollectSignal;
}

// A forced restart of everyone's progress, named by a version in remote configuration, with gems for the loss.
namespace orbika::meta {

struct HardResetConfig {
    std::optional<orbika::Version> Version;
    int BaseReward = 0;
    int RewardPerCmndLevel = 0;
    int RewardPerModule = 0;

    void Fields(Archive& a);
};

struct HardResetSave {
    static constexpr const char* kKey = "HardResetVersion";
};

// What a reset owes for the station that it wiped. Until the main tutorial of the new game is done every start wipes
// the game again, the compensation with it, so the record outlasts those wipes: each such start offers the
// compensation again, for the same station, when it was not taken, and pays it again, quietly, when it was. Once the
// tutorial is done it is never read.
struct HardResetOwed {
    static constexpr const char* kKey = "HardResetOwed";

    std::string Version;
    int CommandModuleLevel = 1;
    int ModulesAmount = 0;
    // The config that priced the compensation at the wipe, which a config published since prices neither lower nor
    // higher. A record without it, as an earlier build's, is priced by the config in use.
    KeptCopy<HardResetConfig> Priced;

    void Fields(Archive& a);
};

// The player has taken the compensation.
struct FinishHardResetSignal : Signal<> {};

class IHardResetService {
public:
    virtual ~IHardResetService() = default;

    virtual bool WasReset() const = 0;
    virtual void Reset() = 0;
    virtual double GetUpgradeReward() const = 0;
};

class HardResetService : public Object, public IHardResetService {
public:
    struct StationBaseData {
        int CommandModuleLevel = 1;
        int ModulesAmount = 0;
    };

    void Initialize(const HardResetConfig& config) { _config = config; }
    bool WasReset() const override { return _wasReset; }
    // Counts the station that a reset wipes, and names a file that the reset goes by and that this start could not
    // read, if there is one: the preferences, which tell a played game from a first launch, the record of the resets
    // applied, the station's records or its command module's. A reset that is due then waits for a start that can read
    // them, as it could neither tell whether it is due nor pay for the station as it was.
    // It counts the modules that the next start would stand, as the station says, by `startingStation` and the
    // module configs `modules`. The command module's level counts as reached up to the higher of the tops of
    // `commandModule`, the config in use, and `builtInCommandModule`, the game's own.
    std::optional<std::string> CountStation(const station::BuildingSystemInitialConfig& startingStation,
                                            const std::vector<station::ModuleConfigPtr>& modules,
                                            const std::optional<station::StationModuleConfig>& commandModule,
                                            const std::optional<station::StationModuleConfig>& builtInCommandModule);
    // Wipes the station that CountStation counted, and records what it owes.
    void Reset() override;
    // Picks up the reset that the record of what is owed names, whatever config is published since (one that names a
    // newer reset that is due leaves it to that reset, which counts the station that the owed one wiped), which the new
    // game's first-run wipes may still undo: one whose compensation was not taken is offered again, and one whose
    // compensation a wipe has taken since is owed again, without the popup. Tells whether there was such a reset, or a
    // record of one that this start could not read while the new game may still be in its tutorial, when the reset
    // waits for a start that can read it.
    bool ResumeOwed();
    // The compensation was taken at an earlier start, and this start's wipe has taken it from the wallet. Tells so
    // once.
    bool TakeRepayment() { return std::exchange(_owesRepayment, false); }
    // The version of the reset that `ResumeOwed` picked up, which its claim records as applied; none where it picked up
    // none.
    const std::optional<Version>& OwedVersion() const { return _owedVersion; }
    double GetUpgradeReward() const override;

    const HardResetConfig& Config() const { return _config; }
    const StationBaseData& Station() const { return _stationBaseData; }

private:
    Inject<persistence::ISaveService> _saves{this};
    InjectOptional<persistence::IRemoteConfigService> _configs{this};

    bool _wasReset = false;
    bool _owesRepayment = false;
    std::optional<Version> _owedVersion;
    HardResetConfig _config;
    // The config that priced the reset that `ResumeOwed` picked up, where its record keeps it.
    std::optional<HardResetConfig> _owedPrice;
    // The station that an owed reset wiped, where a newer reset takes over from it: the one that the newer reset
    // counts.
    std::optional<StationBaseData> _stationOfTheOwedReset;
    StationBaseData _stationBaseData;
};

// Whether a reset is due: the application has reached the reset version, which is newer than the last one applied.
bool IsResetDue(const std::optional<Version>& reset, const std::optional<Version>& application,
                const std::optional<Version>& applied);

struct HardResetRewardOptions : ui::WindowOptions {
    double Reward = 0;
    Callback<> CloseAction;
};

// The gems that make up for a wiped station.
class HardResetRewardPopup : public ui::BaseAnimatedOptionsWindow<HardResetRewardOptions> {
public:
    struct Widgets {
        Ref<Text> RewardText;
        Ref<kit::ChunkyButton> ReceiveButton;
    };

    explicit HardResetRewardPopup(Widgets widgets) : _widgets(std::move(widgets)) {}
    static void Build(Ui root);

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnReceive();

    Inject<balance::ICurrencyBalance> _balance{this};
    Inject<ui::CurrencyCollectSignal> _currencyCollect{this};

    Widgets _widgets;
    // Taken once, however the popup is left.
    std::shared_ptr<HardResetRewardOptions> _pending;
};

// In the launcher: decides on the reset before the game scene exists.
class HardResetProjectInstaller : public framework::Installer {
    void MapInjections(Injector& injector) override;
    std::vector<CommandType> BootSequenceCommands() const override;
};

// In the game scene: shows the compensation, and holds the boot until it has been taken.
class HardResetSceneInstaller : public framework::Installer {
    void MapInjections(Injector& injector) override;
    std::vector<CommandType> BootSequenceCommands() const override;
};

}  // namespace orbika::meta
