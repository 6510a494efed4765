/*
 * Turns the state of shuttle fleets into income nodes, and keeps those nodes current as shuttles,
 * crews, phases and upgrades change. AddShuttleManager subscribes to a fleet and makes its boost
 * node; the first shuttle reported to OnAddShuttle makes its income node. Later events lead to
 * RecalculateIncomeByTime, which reads the fleet, runs CalculateMiningIncome and writes the
 * results to the node. The maps keyed by fleet, module and node address link these parts, so the
 * setters and AddModuleData have to run before the fleet concerned is added. Nodes are loaded from
 * the save when made, and saved on stack changes, pause, quit and save-all.
 */
#include "mining/manager/mining_manager.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "balance/api/currencies.h"
#include "balance/api/income_node.h"
#include "balance/api/income_service.h"
#include "crew/api/crew_cycle.h"
#include "crew/api/productivity.h"
#include "engine/core/world.h"
#include "engine/data/numbers.h"
#include "engine/records/json.h"
#include "framework/providers/app_events_provider.h"
#include "framework/providers/coroutine_provider.h"
#include "framework/services/logging.h"
#include "meta/api/offline_time_manager.h"
#include "mining/api/configs.h"
#include "mining/api/fleet.h"
#include "mining/config/mining_config_provider.h"
#include "mining/fleet/space_shuttles_manager.h"
#include "persistence/api/save_service.h"
#include "resources/api/initial_configs.h"
#include "sdk/api/resource_analytics.h"
#include "station/api/global_productivity.h"
#include "station/api/module.h"
#include "station/api/station_config_provider.h"
#include "tutorial/api/tutorial_service_provider.h"
#include "tutorial/api/tutorial_signals.h"

namespace orbika::mining {
namespace {

using SoftNode = balance::IncomeNode<balance::SoftCurrency>;

// Soft currency a period from whole loads; nothing when a trip takes no time at all.
int IncomeFor(float period, double tripSeconds, double exchangeRate, float capacity) {
    // This also keeps the division below from meeting zero, and a negative time from giving
    // negative income.
    if (tripSeconds <= 0) return 0;
    // Only the load is floored, while trips stay fractional. With a period of 60, a trip of 24 s,
    // a rate of 1.5 and a capacity of 5.5, the load is floor(8.25) = 8 and the income 2.5 * 8 =
    // 20.
    return ToInt(static_cast<double>(period) / tripSeconds * std::floor(exchangeRate * capacity));
}

}  // namespace

// A trip is travel out, loading and unloading, and travel back, plus RefineryRate, which is added
// as seconds. With travel 10, load 5 and refinery 5 that is 30 s, or two trips in a period of 60.
// With no working capacity the load is 0, so the income is 0 whatever the averages are.
MiningIncome CalculateMiningIncome(const MiningIncomeInputs& in) {
    const float working = in.WorkingTravel + (in.WorkingLoadUnload + in.WorkingTravel);
    const float all = in.AllTravel + (in.AllLoadUnload + in.AllTravel);
    // Time away uses MinTravel for one of the two legs. With the numbers above and a MinTravel of
    // 5 the trip is 25 s rather than 30, so the same capacity makes 2.4 trips in a period of 60.
    const float offline = (in.AllLoadUnload + in.AllTravel) + in.MinTravel;
    return {IncomeFor(in.Period, in.RefineryRate + working, in.ExchangeRate, in.WorkingCapacity),
            IncomeFor(in.Period, in.RefineryRate + all, in.ExchangeRate, in.AllCapacity),
            IncomeFor(in.Period, in.RefineryRate + offline, in.ExchangeRate, in.AllCapacity)};
}

// AddShuttleManager passes these on when it initializes a fleet, so call this first; a fleet added
// earlier was given whatever the members held then.
void MiningManager::SetAsteroidManager(Ref<IAsteroidsManager> asteroids,
                                       Ref<sdk::IMiningAnalyticsServiceProvider> analytics,
                                       Ref<sdk::IShuttleAnalyticsServiceProvider> shuttleAnalytics) {
    _asteroidsManager = std::move(asteroids);
    _analyticsProvider = std::move(analytics);
    _shuttleAnalyticsProvider = std::move(shuttleAnalytics);
}

// Nodes are registered with the service at the moment they are made, and this setter does not go
// back over existing ones. Set it before the first fleet is added.
void MiningManager::SetIncomeService(Ref<balance::IIncomeService> incomeService) {
    _incomeService = std::move(incomeService);
}

// The pair is recorded in AddShuttleManager, and only if the fleet's module was known by then;
// otherwise the result is an empty Ref. The map's shared pointer keeps owning the module.
Ref<station::IModule> MiningManager::GetModule(const ISpaceShuttlesManager& fleet) const {
    const auto found = _managerModulePairCollection.find(&fleet);
    return found == _managerModulePairCollection.end() ? Ref<station::IModule>()
                                                       : Ref<station::IModule>(found->second.get());
}

// Has to come before AddShuttleManager for the same index. A fleet added without its module gets
// an income node with an empty id, and OnAddedIncomeNode is not raised for it. A second call for
// an index replaces the entry here, but not the pairs already recorded.
void MiningManager::AddModuleData(int moduleIndex, std::shared_ptr<station::IModule> module) {
    _modulesData[moduleIndex] = std::move(module);
}

// Called from AddShuttleManager as long as _isInitialize is false, and that flag is set only once
// a command module is found. Apart from that module, the services used here are optional, and a
// missing one just leaves its subscription out.
void MiningManager::Init() {
    if (_tutorialService && !_tutorialService->IsMainTutorialsCompleted() && _coroutines) {
        _coroutines->StartCoroutine(WaitForTutorial());
    }
    if (_offlineTimeManager) _offlineTimeManager->OnSoftStart.Add(this, &MiningManager::RewindAllIncomeNodes);
    if (_crewSizeChangedSignal) {
        _crewSizeChangedSignal->AddListener(this, &MiningManager::OnCrewModuleCrewSizeChanged);
    }
    if (_stationConfigProvider) {
        const auto& commands =
            _stationConfigProvider->ModuleRegister().GetModulesOfType(station::EModuleType::CommandModule);
        if (!commands.empty()) {
            // Kept so that AddShuttleManager can subscribe each fleet to this module's equipment
            // upgrades.
            _commandModule = commands.front();
            if (_cycleManager) {
                _cycleManager->OnStateChanged.Add(this, &MiningManager::OnPhaseChanged);
                // Taken at once as the value that OnPhaseChanged compares with, so that a report
                // of the phase already running does not recalculate the fleets.
                _currentPhase = _cycleManager->CurrentPhase();
            }
            _isInitialize = true;
        }
    }
    if (_appEvents) {
        _appEvents->OnApplicationPauseEvent.Add(this, [this](bool isPaused) {
            // The event comes for both pausing and resuming; only pausing has anything to save.
            if (isPaused) SaveAllIncomeNodes();
        });
        _appEvents->OnApplicationQuitEvent.Add(this, &MiningManager::SaveAllIncomeNodes);
    }
    // What waits in a knob grows without the player, and is written at each save point.
    if (_saves) _saves->OnSaveAll.Add(this, &MiningManager::SaveAllIncomeNodes);
}

// While the tutorials run, the other paths hold the idle warning back. This routine sends the
// current count once they are completed, so shuttles that were idle all along are reported without
// waiting for a change of state.
Routine MiningManager::WaitForTutorial() {
    co_await WaitUntil([&] { return _tutorialService->IsMainTutorialsCompleted(); });
    OnShuttleIdleWarning.Invoke(GetIdleShuttlesCount());
}

void MiningManager::AddShuttleManager(ISpaceShuttlesManager& fleet) {
    if (!_isInitialize) Init();
    // A boost node exists for a fleet from its first pass through here, so it marks the fleet as
    // added. Without this test a second call would subscribe every handler again and replace the
    // node.
    if (_accelerationCollection.contains(&fleet)) return;

    _shuttlesManagers.emplace_back(&fleet);
    fleet.OnShuttleAddedEventHandler.Add(this, &MiningManager::OnAddShuttle);
    fleet.OnShuttleBoostBegin.Add(this, &MiningManager::OnBoostBegin);
    fleet.OnShuttleBoostStop.Add(this, &MiningManager::OnBoostStop);
    fleet.OnOreRateUpdate.Add(this, &MiningManager::RecalculateIncomeByTime);
    fleet.OnCrewStateChange.Add(this, &MiningManager::AddedCrewToManager);

    const Ref<ISpaceShuttlesManager> fleetRef(&fleet);
    if (_isInitialize && _commandModule) {
        // The handler captures a Ref and tests it on each upgrade, as the command module's event
        // is not tied to this one fleet.
        _commandModule->OnEquipmentUpgradeEventHandler.Add(
            this, [this, fleetRef](station::IModule&, const station::ModuleEquipmentUpgradeEventArgs&) {
                if (fleetRef) RecalculateIncomeByTime(*fleetRef);
            });
    }

    const auto module = _modulesData.contains(fleet.ModuleIndex) ? _modulesData.at(fleet.ModuleIndex) : nullptr;
    // Only the concrete class has Initialize. Another implementation of the interface is
    // registered all the same, but gets none of these services from here.
    if (auto* concrete = dynamic_cast<SpaceShuttlesManager*>(&fleet)) {
        concrete->Initialize(_asteroidsManager, _analyticsProvider, _shuttleAnalyticsProvider,
                             Ref<IConfigProvider>(_configProvider.Get()), module,
                             Ref<tutorial::ITutorialServiceProvider>(_tutorialService.Get()),
                             Ref<framework::ILoggerService>(_logger.Get()));
    }

    if (module) {
        // try_emplace keeps the first pairing, so a second fleet with the same module would not
        // take over the lookup by module.
        _moduleManagerPairCollection.try_emplace(module.get(), fleetRef);
        _managerModulePairCollection.try_emplace(&fleet, module);
    }

    // The boost node starts from a value of 1, which stands for no boost; OnBoostBegin and
    // OnBoostStop move it up and down from there.
    auto boost =
        std::make_shared<SoftNode>(1.0, 1, module ? module->ModuleTypeString() : std::string(),
                                   module ? module->Id() : std::string(), module ? module->Level() : 0, true, *_logger);
    boost->ChangeState(balance::ENodeState::Active);
    _accelerationCollection[&fleet] = boost;
    if (_incomeService) _incomeService->AddIncomeNode(boost);

    OnAddedShuttleManager.Invoke(fleet);
    fleet.OnAllShuttlesUnloaded.Add(
        this, [this](ISpaceShuttlesManager& unloaded) { OnAllShuttlesUnloaded.Invoke(unloaded.ModuleIndex); });

    // Crew may have been reported before this fleet was added. OnCrewModuleCrewSizeChanged stored
    // that report, and dispatching it again lets the signal's listeners, this manager among them,
    // handle it now that the fleet is registered.
    if (module && _crewSizeChangedSignal) {
        const crew::CrewModuleBasicArgs key{module->ModelId(), module->Idx()};
        if (const auto found = _crewAssignedByArgs.find(key); found != _crewAssignedByArgs.end()) {
            _crewSizeChangedSignal->Dispatch({key, found->second});
        }
    }
}

void MiningManager::OnAddShuttle(ISpaceShuttlesManager& fleet, const ShuttleAddedEventArgs& args) {
    // An empty or already known shuttle is not counted again, which keeps _totalShuttlesCount
    // equal to the size of _allShuttles. The fleet's income is still brought up to date below.
    if (args.Shuttle && std::ranges::find(_allShuttles, args.Shuttle) == _allShuttles.end()) {
        _allShuttles.push_back(args.Shuttle);
        ++_totalShuttlesCount;
        OnShuttleAdded.Invoke(*args.Shuttle);
    }
    // From the second shuttle on the node exists and only its figures change. The early return
    // also means that the subscriptions further down are made once for each fleet.
    if (_shuttleManagersCollection.contains(&fleet)) return RecalculateIncomeByTime(fleet);

    const auto module =
        _managerModulePairCollection.contains(&fleet) ? _managerModulePairCollection.at(&fleet) : nullptr;
    auto node =
        std::make_shared<SoftNode>(0.0, 1, std::string(), module ? module->Id() : std::string(), 0, false, *_logger);
    // The key is a raw address; it stays valid because _shuttleManagersCollection owns the node
    // and nothing here erases it.
    if (module) _modulePairNode[node.get()] = module;
    node->ChangeState(balance::ENodeState::Active);
    node->IsManualCollectable = true;
    // The save is read before the stack handler is attached, so that restoring stacks neither
    // writes the node straight back nor stamps a ready time.
    if (_incomeSaveService) node->InsertDataFromSave(SavedNodeOf(node->NodeId(), module.get()));
    // The node holds this handler, so capturing a shared pointer to it would form a cycle and the
    // node could not be freed.
    const std::weak_ptr<SoftNode> weak = node;
    node->OnStackCountChanged.Add(this, [this, weak] {
        const auto saved = weak.lock();
        if (!saved) return;
        // The clock starts at the first stack and runs on through later ones. With a first stack
        // at 100 s, a second at 160 s and a withdrawal at 200 s, the collect time is 100 s. A node
        // without a recorded time starts its clock at whatever change comes first.
        if (saved->Stacks() == 1 || !_readySince.contains(saved.get())) _readySince[saved.get()] = Time::Unscaled();
        if (_incomeSaveService) _incomeSaveService->Save(*saved);
    });
    _shuttleManagersCollection[&fleet] = node;
    fleet.AddIncomeNode(node);
    if (_incomeService) _incomeService->AddIncomeNode(node);

    if (module) OnAddedIncomeNode.Invoke(node, *module);
    RecalculateIncomeByTime(fleet);

    node->OnWithdrawHandler.Add(this, [this](balance::IIncomeNode& sender, const balance::ResourceWithdrawEventArgs&) {
        OnNodeWithdraw(sender);
    });
    fleet.OnShuttleUpdateState.Add(this, [this](ISpaceShuttlesManager& changed) {
        // GetIdleShuttlesCount answers 0 until the tutorials are completed, so without this test
        // each change of state would send a warning that counts no shuttles.
        if (_tutorialService && _tutorialService->IsMainTutorialsCompleted()) RaiseIdleWarning();
        RecalculateIncomeByTime(changed);
    });
    const Ref<ISpaceShuttlesManager> fleetRef(&fleet);
    fleet.OnWithdrawIncomeHandler.Add(this, [this, fleetRef](double) {
        if (fleetRef) RecalculateIncomeByTime(*fleetRef);
    });
    if (_tutorialService && _tutorialService->IsMainTutorialsCompleted()) RaiseIdleWarning();
}

// Recomputes everything from the fleet's present state and adds nothing to earlier results, so
// repeated calls do not pile up. A fleet has no income node before its first shuttle; then this
// only logs a warning.
void MiningManager::RecalculateIncomeByTime(ISpaceShuttlesManager& fleet) {
    const auto node = IncomeNodeOf(fleet);
    if (!node) return Warn("This Shuttle Not registers yet");

    MiningIncomeInputs inputs;
    // Without an income service the period falls back to 60, the default of MiningIncomeInputs.
    inputs.Period = _incomeService ? _incomeService->WithdrawalPeriod() : 60;
    inputs.WorkingCapacity = fleet.SumShuttleCapacity(false);
    inputs.WorkingLoadUnload = fleet.AvgShuttleLoadUnloadTime(false);
    inputs.WorkingTravel = fleet.AvgShuttleTravelTime(false);
    inputs.AllCapacity = fleet.SumShuttleCapacity(true);
    inputs.AllLoadUnload = fleet.AvgShuttleLoadUnloadTime(true);
    inputs.AllTravel = fleet.AvgShuttleTravelTime(true);
    inputs.MinTravel = fleet.MinAvgShuttleTravelTime();
    const int idle = fleet.IdleShuttlesCount();
    inputs.RefineryRate = fleet.RefineryRate();
    inputs.ExchangeRate = fleet.ExchangeRate();
    const auto module = GetModule(fleet);
    // The module bonus is a percentage with 0 as its neutral value, while the global one below is
    // a factor whose neutral value is 1. A module bonus of 25 becomes 1.25 when it is passed to
    // the node.
    const float bonus = module && _productivityService ? _productivityService->GetMiningModuleProductivityBonus(
                                                             module->Id(), crew::ECrewMemberOccupation::Engineer)
                                                       : 0;
    const float global = _globalProductivityService ? _globalProductivityService->GetMiningProductivityBonus() : 1;

    const MiningIncome income = CalculateMiningIncome(inputs);
    const float withdrawDelay = node->WithdrawDelay();
    // The number of node cycles in a period. With a period of 60 and a delay of 15 it is 4, so an
    // income of 200 gives 50 a cycle, or 60 with a global factor of 1.2. A delay of zero or less
    // puts the whole period's income into one cycle.
    const float q = withdrawDelay > 0 ? inputs.Period / withdrawDelay : 1;
    const auto perCycle = [&](int amount) { return global * (static_cast<float>(amount) / q); };
    node->SetNewValueAndBonus(perCycle(income.Working), 1 + 0.01f * bonus);
    node->SetNewPredictedValue(perCycle(income.Predicted));
    node->SetNewOfflineValue(perCycle(income.Offline), idle > 0);
    // Has to follow the setters above, since IncomePerTick is read from the node that they have
    // just changed.
    fleet.SetIncomeOfModule(node->IncomePerTick * inputs.Period);
    OnIncomeRecalculate.Invoke();
}

// Refreshes the pilots' effect first and the income after it, so that the fleet's averages are
// read with the new effects in place. Shuttles that are skipped keep the PilotEffect they had.
void MiningManager::AddedCrewToManager(ISpaceShuttlesManager& fleet) {
    const auto module = GetModule(fleet);
    const auto& shuttles = fleet.ShuttlesList();
    for (int i = 0; i < std::ssize(shuttles); ++i) {
        const Ref<ISpaceShuttle>& shuttle = shuttles[i];
        if (!shuttle || !shuttle->IsActive() || !shuttle->IsPilotAssigned() || !module || !_productivityService) {
            continue;
        }
        // Shuttle numbers start at 1 and follow the position in the list, so a skipped shuttle
        // still uses up its number: the third entry asks for 3 even if the second has no pilot. A
        // bonus of 20 is stored as 0.2.
        shuttle->PilotEffect = 0.01f * _productivityService->GetShuttleProductivityBonus(
                                           module->Id(), i + 1, crew::ECrewMemberOccupation::Astronaut);
    }
    RecalculateIncomeByTime(fleet);
}

void MiningManager::OnCrewModuleCrewSizeChanged(const crew::CrewModuleCrewSizeChangedArgs& args) {
    // Stored before any check, because the report may come ahead of its module or fleet, and
    // OnNodeWithdraw reads it for analytics.
    _crewAssignedByArgs[args.ModuleArgs] = args.CrewArgs;
    const auto module = _modulesData.find(args.ModuleArgs.ModuleIndex);
    // The index alone does not settle which module is meant, so the model id must also contain the
    // reported id. This is a substring test: a reported "mining" matches any model id with that
    // word in it.
    if (module == _modulesData.end() || !module->second ||
        module->second->ModelId().find(args.ModuleArgs.ModuleId) == std::string::npos) {
        return;
    }
    const Ref<ISpaceShuttlesManager> fleet = GetModuleManager(*module->second);
    const auto node = fleet ? IncomeNodeOf(*fleet) : nullptr;
    if (!node) return Warn("Shattle not found", "MiningManager");
    node->OnCrewSizeChanged(args.CrewArgs.CrewAssigned());
}

void MiningManager::OnPhaseChanged(crew::Phase phase) {
    if (phase.Cycle == _currentPhase) return;
    _currentPhase = phase.Cycle;
    // Loops over a copy, so that a fleet added by a handler during the recalculation cannot
    // invalidate the iteration.
    for (const Ref<ISpaceShuttlesManager>& fleet : std::vector(_shuttlesManagers)) {
        if (fleet) AddedCrewToManager(*fleet);
    }
}

void MiningManager::OnBoostBegin(ISpaceShuttlesManager& fleet) {
    if (const auto boost = BoostNodeOf(fleet)) {
        if (fleet.IsAvailable()) {
            // Boosts add up rather than multiply: two running at once bring the value from 1 to
            // about 1.1. A fleet that is not available gets no increase and has its boost node
            // switched off.
            boost->SetNewValue(boost->Value() + static_cast<double>(kBoostValue));
            boost->ChangeState(balance::ENodeState::Active);
        } else {
            boost->ChangeState(balance::ENodeState::Inactive);
        }
    }
    // Sent for every boost that begins, whether or not the fleet is available or has a boost node.
    if (_tutorialShuttleBoostSignal) _tutorialShuttleBoostSignal->Dispatch();
}

void MiningManager::OnBoostStop(ISpaceShuttlesManager& fleet) {
    if (const auto boost = BoostNodeOf(fleet)) {
        // The lower bound of 1 keeps a stop without a matching begin from turning the boost into a
        // penalty.
        boost->SetNewValue(std::max(boost->Value() - static_cast<double>(kBoostValue), 1.0));
    }
}

// Takes the time away off each countdown that was running. With 40 s left and 100 s away the
// countdown becomes -60, and no stack is added here. Nodes that are inactive or earn nothing are
// left alone, as well as full ones.
void MiningManager::RewindAllIncomeNodes(TimeSpan offline) {
    const auto seconds = static_cast<float>(offline.TotalSeconds());
    // A full node counts nothing meanwhile: a countdown rewound there would pay its next stack early once it has room.
    for (const auto& [fleet, node] : _shuttleManagersCollection) {
        if (node->CurrentState() == balance::ENodeState::Active && node->IncomePerTick > 0 && !node->IsFull)
            node->TimeToDeposit -= seconds;
    }
}

// A record of an earlier build names no cycle: its countdown is taken as counted under the game's own, and one past
// that, which such a build wrote under a longer published cycle, as due in a whole one, without a word. One below
// nothing, which time away left there, is due at the next tick.
std::optional<balance::SaveIncomeNodeData> MiningManager::SavedNodeOf(const std::string& nodeId,
                                                                      const station::IModule* module) const {
    // Loads through _incomeSaveService without a test, so the caller must have checked that the
    // service is there.
    std::optional<balance::SaveIncomeNodeData> saved = _incomeSaveService->Load(nodeId, MostStacks());
    if (saved && saved->CycleDuration <= 0 && module && _generatorConfig) {
        saved->CycleDuration = _generatorConfig->BuiltInCycleDurationAt(module->Level());
        // With a built-in cycle of 60, a saved countdown of 90 becomes 60, while 25 and -10 stay
        // as they are. Without a module or a generator config the record is returned as it was
        // loaded.
        saved->TimeToDeposit = std::min(saved->TimeToDeposit, saved->CycleDuration);
    }
    return saved;
}

// What a module's node ever held: the game's own limit, or a published one's if higher. A config bounds what may stack
// from now on, never what stands.
int MiningManager::MostStacks() const {
    if (!_generatorConfig) return std::numeric_limits<int>::max();
    // With a kept limit of 5 and a published one of 3 the result is 5. The 1 at the end keeps room
    // for a stack even if both limits are zero or negative.
    return std::max({_generatorConfig->KeptStacksLimit, _generatorConfig->StacksLimit, 1});
}

// Builds the analytics record of one withdrawal, and pays nothing out itself. A node made for a
// fleet without a module is not in _modulePairNode, so its withdrawal ends in a logged error.
void MiningManager::OnNodeWithdraw(balance::IIncomeNode& sender) {
    if (!dynamic_cast<SoftNode*>(&sender))
        return Error("OnNodeWithdrawHandler. Sender is not an IncomeNode<SoftCurrency>");
    const auto module = _modulePairNode.find(&sender);
    if (module == _modulePairNode.end()) return Error("OnNodeWithdrawHandler. Can't find module by node");

    int moduleIndex = 0;
    // Modules are stored by index, so finding the index of a given module takes a walk through the
    // map, comparing pointers.
    for (const auto& [index, candidate] : _modulesData) {
        if (candidate == module->second) {
            moduleIndex = index;
            break;
        }
    }
    const auto crew = _crewAssignedByArgs.find({"mining", moduleIndex});
    sdk::ReceiveResourceEventArgs args;
    args.Source = "mining-module-" + std::to_string(module->second->Idx());
    args.CrewAssigned = crew == _crewAssignedByArgs.end() ? "none" : crew->second.CrewAssignedString();
    args.Stacks = sender.Stacks();
    const auto ready = _readySince.find(&sender);
    // Zero when no ready time was recorded, as for stacks restored from the save and collected
    // before their count changed.
    args.CollectTime = ready == _readySince.end() ? 0 : Time::Unscaled() - ready->second;
    if (_balance) {
        if (const balance::ICurrency* soft = _balance->TryGetCurrency(balance::SoftCurrency::kId))
            args.Balance = soft->Amount();
    }
    args.Amount = sender.Deposit();
    if (_analyticsServiceProvider) _analyticsServiceProvider->OnMiningReceived(args);
}

void MiningManager::SaveAllIncomeNodes() {
    if (!_incomeSaveService) return;
    for (const auto& [fleet, node] : _shuttleManagersCollection) _incomeSaveService->Save(*node);
}

int MiningManager::GetIdleShuttlesCount() const {
    if (!_tutorialService || !_tutorialService->IsMainTutorialsCompleted()) return 0;
    // Counted afresh on every call, with empty references passed over, so there is no stored
    // number to keep in step with the shuttles.
    return static_cast<int>(std::ranges::count_if(
        _allShuttles, [](const Ref<ISpaceShuttle>& shuttle) { return shuttle && shuttle->IsIdle(); }));
}

void MiningManager::RaiseIdleWarning() { OnShuttleIdleWarning.Invoke(GetIdleShuttlesCount()); }

std::optional<double> MiningManager::GetShuttleCost(int shuttleNumber) const {
    // The first row with the number wins. No price is not the same as a price of 0, so callers
    // have to test the optional before they use it.
    for (const SpaceShuttleCostConfig& row : _configProvider->ShuttleConfig().ShuttleUnlockCostConfigs) {
        if (row.Number == shuttleNumber) return row.Cost;
    }
    // A published config keeps the game's own rows that it lacks, so that this is a shuttle that neither prices, as
    // one that a published count of slots opens past them: it is never sold for nothing.
    records::WarnOnce(
        fmt::format("{}: ShuttleUnlockCostConfigs: no row prices shuttle {}, nor one of the game's own; "
                    "it is not sold",
                    MiningConfigProvider::kShuttleConfigKey, shuttleNumber));
    return std::nullopt;
}

// Empty references are passed over and the first fleet with the index is returned. The control
// methods below treat an empty result as nothing to do.
Ref<ISpaceShuttlesManager> MiningManager::ShuttlesManagerByIndex(int moduleIndex) const {
    for (const Ref<ISpaceShuttlesManager>& fleet : _shuttlesManagers) {
        if (fleet && fleet->ModuleIndex == moduleIndex) return fleet;
    }
    return {};
}

Ref<ISpaceShuttlesManager> MiningManager::GetModuleManager(const station::IModule& module) const {
    const auto found = _moduleManagerPairCollection.find(&module);
    return found == _moduleManagerPairCollection.end() ? Ref<ISpaceShuttlesManager>() : found->second;
}

std::shared_ptr<balance::AIncomeNode> MiningManager::IncomeNodeOf(const ISpaceShuttlesManager& fleet) const {
    const auto found = _shuttleManagersCollection.find(&fleet);
    return found == _shuttleManagersCollection.end() ? nullptr : found->second;
}

std::shared_ptr<balance::AIncomeNode> MiningManager::BoostNodeOf(const ISpaceShuttlesManager& fleet) const {
    const auto found = _accelerationCollection.find(&fleet);
    return found == _accelerationCollection.end() ? nullptr : found->second;
}

// Null both for an unknown index and for a fleet that has had no shuttle yet, so callers cannot
// tell the two apart.
std::shared_ptr<balance::AIncomeNode> MiningManager::NodeOfIndex(int moduleIndex) const {
    const Ref<ISpaceShuttlesManager> fleet = ShuttlesManagerByIndex(moduleIndex);
    return fleet ? IncomeNodeOf(*fleet) : nullptr;
}

void MiningManager::ActivateIncomeGeneratedByModule(int moduleIndex) {
    if (const auto node = NodeOfIndex(moduleIndex)) node->ChangeState(balance::ENodeState::Active);
}

void MiningManager::DisableIncomeGeneratedByModule(int moduleIndex) {
    if (const auto node = NodeOfIndex(moduleIndex)) node->ChangeState(balance::ENodeState::Inactive);
}

void MiningManager::ActivateShuttles(int moduleIndex) {
    if (const Ref<ISpaceShuttlesManager> fleet = ShuttlesManagerByIndex(moduleIndex)) fleet->SetActive(true);
}

void MiningManager::DeactivateShuttles(int moduleIndex) {
    if (const Ref<ISpaceShuttlesManager> fleet = ShuttlesManagerByIndex(moduleIndex)) fleet->SetActive(false);
}

// False also when there is no fleet at the index, so false does not prove that a shuttle still
// carries a load.
bool MiningManager::AllShuttlesUnloaded(int moduleIndex) const {
    const Ref<ISpaceShuttlesManager> fleet = ShuttlesManagerByIndex(moduleIndex);
    return fleet && fleet->AllShuttlesUnloaded();
}

// Despite its name, generateRate is set as the node's withdraw delay, the number by which
// RecalculateIncomeByTime divides the period. A larger value therefore means fewer cycles: with a
// period of 60, a delay of 30 gives two.
void MiningManager::ChangeIncomeNodeGenerateRate(int moduleIndex, float generateRate) {
    if (const auto node = NodeOfIndex(moduleIndex)) node->SetWithdrawDelay(generateRate);
}

void MiningManager::StartMultiplicationIncome(int moduleIndex, float rate, float duration) {
    const auto node = NodeOfIndex(moduleIndex);
    if (!node) return;
    node->StartTemporaryMultiplication(rate, duration);
    // The multiplier lives in the node and the fleet's figures are unchanged, so listeners are
    // notified without a recalculation.
    OnIncomeRecalculate.Invoke();
}

void MiningManager::StopMultiplicationIncome(int moduleIndex) {
    const auto node = NodeOfIndex(moduleIndex);
    if (!node) return;
    node->StopTemporaryMultiplication();
    OnIncomeRecalculate.Invoke();
}

void MiningManager::CollectAllGenerators() {
    // Nodes are gathered before any is withdrawn, because OnWithdraw runs handlers that may change
    // the fleets. The shared pointers also keep each node alive until its turn.
    std::vector<std::shared_ptr<balance::AIncomeNode>> nodes;
    for (const Ref<ISpaceShuttlesManager>& fleet : _shuttlesManagers) {
        if (fleet) {
            if (auto node = IncomeNodeOf(*fleet)) nodes.push_back(std::move(node));
        }
    }
    for (const auto& node : nodes) node->OnWithdraw();
}

void MiningManager::PausedAllGenerators() {
    // The flag is only what AllGeneratorsPaused reports; the loop does the pausing. Boost nodes
    // are not touched by this or by ResumeAllGenerators.
    _allGeneratorsPaused = true;
    for (const auto& [fleet, node] : _shuttleManagersCollection) node->PauseGeneration();
}

void MiningManager::ResumeAllGenerators() {
    _allGeneratorsPaused = false;
    for (const auto& [fleet, node] : _shuttleManagersCollection) node->ResumeGeneration();
}

void MiningManager::Warn(std::string_view message, std::string_view tag) const {
    // An empty tag selects the logger call that takes no tag, rather than passing an empty one on.
    if (tag.empty()) return _logger->PrintLog(message, LogType::Warning);
    _logger->PrintLog(message, tag, LogType::Warning);
}

void MiningManager::Error(std::string_view message) const { _logger->PrintLog(message, LogType::Error); }

}  // namespace orbika::mining
