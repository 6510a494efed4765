/*
 * Declares the owner of the mining income state, along with the plain structs that its formula
 * takes and returns. Fleets are held by reference, while modules and nodes are shared, and most
 * lookups go through maps keyed by raw addresses. A fleet moves through two stages that the maps
 * record: once added it has a boost node, and after its first shuttle an income node too. Public
 * methods take a module index or a fleet, and the private handlers react to events from fleets,
 * crews and services.
 */
#pragma once

#include <map>
#include <optional>
#include <unordered_map>

#include "balance/api/income_node.h"
#include "crew/api/crew_signals.h"
#include "crew/api/vocabulary.h"
#include "engine/core/object.h"
#include "engine/data/date_time.h"
#include "engine/injection/inject.h"
#include "mining/api/fleet.h"
#include "mining/api/mining_manager.h"
#include "resources/api/initial_configs.h"
#include "station/api/module.h"

namespace orbika::balance {
class ICurrencyBalance;
class IIncomeSaveService;
class IIncomeService;
}  // namespace orbika::balance
namespace orbika::crew {
class ICrewCycleManager;
class IProductivityService;
}  // namespace orbika::crew
namespace orbika::framework {
class IAppEventsProvider;
class ICoroutineProvider;
class ILoggerService;
}  // namespace orbika::framework
namespace orbika::meta {
class IOfflineTimeManager;
}
namespace orbika::persistence {
class ISaveService;
}
namespace orbika::sdk {
class IMiningAnalyticsServiceProvider;
class IResourcesAnalyticsServiceProvider;
class IShuttleAnalyticsServiceProvider;
}  // namespace orbika::sdk
namespace orbika::station {
class IGlobalProductivityService;
class IStationConfigProvider;
}  // namespace orbika::station
namespace orbika::tutorial {
class ITutorialServiceProvider;
struct TutorialShuttleBoostSignal;
}  // namespace orbika::tutorial

namespace orbika::mining {

class IConfigProvider;

// The inputs of a fleet's income, all per shuttle trip and in seconds.
struct MiningIncomeInputs {
    // The span over which income is summed, not the length of a trip.
    float Period = 60;
    // The Working fields leave idle shuttles out and the All fields count them in;
    // RecalculateIncomeByTime fills them by passing false or true to the same fleet methods.
    float WorkingCapacity = 0;
    float WorkingLoadUnload = 0;
    float WorkingTravel = 0;
    float AllCapacity = 0;
    float AllLoadUnload = 0;
    float AllTravel = 0;
    // Used only for the offline figure, in place of one leg of the average travel.
    float MinTravel = 0;
    // Added to the seconds of a trip, so a higher value lowers the income.
    double RefineryRate = 1;
    // Multiplies the capacity before the load is rounded down, so a small rise may change nothing
    // until it completes another whole unit.
    double ExchangeRate = 1;
};

// The soft currency of one withdrawal period: from the working shuttles, from all of them, and while away.
struct MiningIncome {
    int Working = 0;
    // What the fleet would earn with its idle shuttles at work too; the gap to Working is what
    // they cost.
    int Predicted = 0;
    int Offline = 0;
};
// Depends on its argument alone, so the formula can be checked with plain numbers and without a
// manager.
MiningIncome CalculateMiningIncome(const MiningIncomeInputs& inputs);

// The fleets of all mining modules, their income and boost nodes, and the income that they earn.
class MiningManager : public Object, public IMiningManager {
public:
    // The share that one running boost adds to the boost node, so a single boost takes it from 1
    // to about 1.05.
    static constexpr float kBoostValue = 0.05f;

    void SetAsteroidManager(Ref<IAsteroidsManager> asteroids, Ref<sdk::IMiningAnalyticsServiceProvider> analytics,
                            Ref<sdk::IShuttleAnalyticsServiceProvider> shuttleAnalytics);
    void SetIncomeService(Ref<balance::IIncomeService> incomeService);
    Ref<station::IModule> GetModule(const ISpaceShuttlesManager& fleet) const;

    void AddModuleData(int moduleIndex, std::shared_ptr<station::IModule> module) override;
    void AddShuttleManager(ISpaceShuttlesManager& fleet) override;

    Ref<ISpaceShuttlesManager> ShuttlesManagerByIndex(int moduleIndex) const override;
    Ref<ISpaceShuttlesManager> GetModuleManager(const station::IModule& module) const override;
    // Returns the live list, which grows in AddShuttleManager. A caller that may add fleets while
    // it loops should copy it first, as OnPhaseChanged does.
    const std::vector<Ref<ISpaceShuttlesManager>>& AllShuttleManagers() const override { return _shuttlesManagers; }
    Ref<IAsteroidsManager> AsteroidsManager() const override { return _asteroidsManager; }

    // Also a live list, in the order in which shuttles were reported across all fleets, so a
    // position here is not a shuttle's number within its fleet.
    const std::vector<Ref<ISpaceShuttle>>& AllShuttlesList() const override { return _allShuttles; }
    int TotalShuttlesCount() const override { return _totalShuttlesCount; }
    int GetIdleShuttlesCount() const override;
    std::optional<double> GetShuttleCost(int shuttleNumber) const override;

    void ActivateIncomeGeneratedByModule(int moduleIndex) override;
    void DisableIncomeGeneratedByModule(int moduleIndex) override;
    void ActivateShuttles(int moduleIndex) override;
    void DeactivateShuttles(int moduleIndex) override;
    bool AllShuttlesUnloaded(int moduleIndex) const override;

    void ChangeIncomeNodeGenerateRate(int moduleIndex, float generateRate) override;
    void StartMultiplicationIncome(int moduleIndex, float rate, float duration) override;
    void StopMultiplicationIncome(int moduleIndex) override;

    bool AllGeneratorsPaused() const override { return _allGeneratorsPaused; }
    void CollectAllGenerators() override;
    void PausedAllGenerators() override;
    void ResumeAllGenerators() override;

    // The two nodes of a fleet; unset until they are made.
    std::shared_ptr<balance::AIncomeNode> IncomeNodeOf(const ISpaceShuttlesManager& fleet) const;
    std::shared_ptr<balance::AIncomeNode> BoostNodeOf(const ISpaceShuttlesManager& fleet) const;
    // Public so that other code can ask for a refresh after a change that raises none of the
    // fleet's events.
    void RecalculateIncomeByTime(ISpaceShuttlesManager& fleet);

private:
    void Init();
    Routine WaitForTutorial();
    void OnAddShuttle(ISpaceShuttlesManager& fleet, const ShuttleAddedEventArgs& args);
    void AddedCrewToManager(ISpaceShuttlesManager& fleet);
    void OnCrewModuleCrewSizeChanged(const crew::CrewModuleCrewSizeChangedArgs& args);
    void OnPhaseChanged(crew::Phase phase);
    void OnBoostBegin(ISpaceShuttlesManager& fleet);
    void OnBoostStop(ISpaceShuttlesManager& fleet);
    void RewindAllIncomeNodes(TimeSpan offline);
    // Runs from the node's withdraw event and reads stacks and deposit from the sender at that
    // moment.
    void OnNodeWithdraw(balance::IIncomeNode& node);
    int MostStacks() const;
    std::optional<balance::SaveIncomeNodeData> SavedNodeOf(const std::string& nodeId,
                                                           const station::IModule* module) const;
    void SaveAllIncomeNodes();
    void RaiseIdleWarning();
    std::shared_ptr<balance::AIncomeNode> NodeOfIndex(int moduleIndex) const;
    void Warn(std::string_view message, std::string_view tag = {}) const;
    void Error(std::string_view message) const;

    std::vector<Ref<ISpaceShuttlesManager>> _shuttlesManagers;
    std::map<int, std::shared_ptr<station::IModule>> _modulesData;
    // The two pair maps are inverse views of one link and are filled together. The second one's
    // shared pointers keep alive the modules whose addresses are keys in the first.
    std::unordered_map<const station::IModule*, Ref<ISpaceShuttlesManager>> _moduleManagerPairCollection;
    std::unordered_map<const ISpaceShuttlesManager*, std::shared_ptr<station::IModule>> _managerModulePairCollection;
    // The latest crew report for each module id and index, kept even if no such module is known
    // yet.
    std::unordered_map<crew::CrewModuleBasicArgs, crew::CrewModuleCrewArgs> _crewAssignedByArgs;
    // Tells OnNodeWithdraw which module a node belongs to; it has entries only for nodes whose
    // fleet had a module.
    std::unordered_map<const balance::IIncomeNode*, std::shared_ptr<station::IModule>> _modulePairNode;
    // An entry means that the fleet has had its first shuttle. The map shares ownership of the
    // income nodes, whose addresses are keys in _modulePairNode and _readySince.
    std::unordered_map<const ISpaceShuttlesManager*, std::shared_ptr<balance::AIncomeNode>> _shuttleManagersCollection;
    // An entry means that AddShuttleManager has taken the fleet in, which is how it spots a
    // repeated call.
    std::unordered_map<const ISpaceShuttlesManager*, std::shared_ptr<balance::AIncomeNode>> _accelerationCollection;
    // The unscaled time at which each node's present stacks began to wait, used for the collect
    // time in analytics.
    std::unordered_map<const balance::IIncomeNode*, float> _readySince;
    std::vector<Ref<ISpaceShuttle>> _allShuttles;
    int _totalShuttlesCount = 0;
    // Stays false until Init finds a command module, and AddShuttleManager calls Init again as
    // long as it is false.
    bool _isInitialize = false;
    station::ModulePtr _commandModule;
    // Holds only the cycle part of a phase, since a change in anything else does not lead to a
    // recalculation.
    crew::ECrewMemberCyclePhase _currentPhase = crew::ECrewMemberCyclePhase::None;
    bool _allGeneratorsPaused = false;

    // These four come through the setters rather than by injection, and are empty until the
    // setters are called.
    Ref<IAsteroidsManager> _asteroidsManager;
    Ref<sdk::IMiningAnalyticsServiceProvider> _analyticsProvider;
    Ref<sdk::IShuttleAnalyticsServiceProvider> _shuttleAnalyticsProvider;
    Ref<balance::IIncomeService> _incomeService;

    // Optional members may be unset, so test them before use. A missing bonus service leaves its
    // neutral value in the formula, and a missing save service means that nodes start fresh and
    // are not stored.
    InjectOptional<tutorial::TutorialShuttleBoostSignal> _tutorialShuttleBoostSignal{this};
    InjectOptional<tutorial::ITutorialServiceProvider> _tutorialService{this};
    // Required, as is the logger: both are used without a test.
    Inject<IConfigProvider> _configProvider{this};
    InjectOptional<crew::IProductivityService> _productivityService{this};
    Inject<framework::ILoggerService> _logger{this};
    InjectOptional<framework::IAppEventsProvider> _appEvents{this};
    InjectOptional<station::IStationConfigProvider> _stationConfigProvider{this};
    InjectOptional<station::IGlobalProductivityService> _globalProductivityService{this};
    InjectOptional<crew::ICrewCycleManager> _cycleManager{this};
    InjectOptional<meta::IOfflineTimeManager> _offlineTimeManager{this};
    InjectOptional<balance::IIncomeSaveService> _incomeSaveService{this};
    InjectOptional<persistence::ISaveService> _saves{this};
    InjectOptional<framework::ICoroutineProvider> _coroutines{this};
    InjectOptional<crew::CrewModuleCrewSizeChangedSignal> _crewSizeChangedSignal{this};
    InjectOptional<balance::ICurrencyBalance> _balance{this};
    InjectOptional<sdk::IResourcesAnalyticsServiceProvider> _analyticsServiceProvider{this};
    // Consulted only when saved nodes are loaded, for the stack limit and for the cycle of records
    // that name none.
    InjectOptional<resources::MiningModuleResourceGenConfig> _generatorConfig{this};
};

}  // namespace orbika::mining
