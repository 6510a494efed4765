#include "mining/mining_installer.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include "balance/api/currencies.h"
#include "balance/api/income_generator_view.h"
#include "balance/api/income_service.h"
#include "balance/api/unit_config.h"
#include "balance/api/unit_model.h"
#include "cheats/api/cheat_set.h"
#include "crew/api/crew_member.h"
#include "crew/api/crew_module.h"
#include "crew/api/crew_signals.h"
#include "engine/records/archive.h"
#include "engine/resources/resources.h"
#include "framework/pool/pool_manager.h"
#include "framework/providers/app_events_provider.h"
#include "framework/services/logging.h"
#include "mining/api/mining_signals.h"
#include "mining/asteroids/asteroids_manager.h"
#include "mining/config/mining_config_provider.h"
#include "mining/config/shuttles_progress_provider.h"
#include "mining/content/mining_content.h"
#include "mining/fleet/space_shuttles_manager.h"
#include "mining/hud/mining_hud_views.h"
#include "mining/manager/mining_manager.h"
#include "mining/mining_commands.h"
#include "mining/shuttles/shuttle_states.h"
#include "persistence/api/remote_config.h"
#include "persistence/api/save_service.h"
#include "platform/log.h"
#include "resources/api/initial_configs.h"
#include "resources/api/resource_boost_view.h"
#include "sdk/api/balance_helper.h"
#include "sdk/api/mining_analytics.h"
#include "station/api/module_view.h"
#include "station/api/station_signals.h"
#include "tutorial/api/markers.h"
#include "tutorial/api/tutorial_service_provider.h"

namespace orbika::mining {
namespace {

constexpr const char* kAsteroidsManagerPath = "Asteroids Manager";
constexpr const char* kAsteroidsSaveKey = "AsteroidsSaves";
constexpr const char* kGeneratorPath = "Generators/Mining Resource Generator";

// A saved shuttle that was bought flies again, sent back to an asteroid where the player had sent it to one.
void FlyAgain(ISpaceShuttlesManager& fleet, const std::string& moduleId) {
    const Ref<ISpaceShuttle> added = fleet.AddShuttle(moduleId, false);
    if (!added || !added->SaveData->IsAssigned) return;
    if (const Ref<IAsteroid> asteroid = fleet.TryGetNearestMineableAsteroid(added->Position())) {
        fleet.AssignShuttleToAsteroid(*added, *asteroid);
    }
}

// Mining's log lines go through the feature logger, which keeps them out of a player's log.
void LogMissingAsset(framework::ILoggerService& logger, std::string_view path) {
    logger.PrintLog(fmt::format("Asset {} does not exist in the Resources folder!", path), LogType::Error);
}

class MiningConfigProviderInitializationCommand : public Command {
    void Execute() override {
        if (auto* provider = dynamic_cast<MiningConfigProvider*>(&*_configProvider))
            provider->Initialize(*_remoteConfig);
    }

    Inject<IConfigProvider> _configProvider{this};
    Inject<persistence::IRemoteConfigService> _remoteConfig{this};
};

class InitializeAsteroidsManager : public Command {
    void Execute() override {
        const Template recipe = Resources::LoadTemplate(kAsteroidsManagerPath);
        if (!recipe) return LogMissingAsset(*_logger, kAsteroidsManagerPath);
        const Ref<AsteroidsManager> field = Instantiate(recipe, _root.Get()).GetComponent<AsteroidsManager>();
        if (!field) return LogMissingAsset(*_logger, kAsteroidsManagerPath);

        field->LoggerService = Ref<framework::ILoggerService>(_logger.Get());
        field->Analytics = Ref<sdk::IMiningAnalyticsServiceProvider>(_analytics.Get());
        field->OnSpecificAsteroidTap.Add(
            this, [this](IAsteroid& asteroid) { _tapSignal->Dispatch(Ref<IAsteroid>(&asteroid)); });
        field->OnMineOre.Add(this, [this](IAsteroid& asteroid, double amount) {
            _mineSignal->Dispatch(Ref<IAsteroid>(&asteroid), amount);
        });
        field->OnDestroyAsteroid.Add(
            this, [this](IAsteroid& asteroid) { _destroySignal->Dispatch(Ref<IAsteroid>(&asteroid)); });
        if (auto* manager = dynamic_cast<MiningManager*>(&*_miningManager)) {
            field->ConfigProvider = Ref<IConfigProvider>(_configProvider.Get());
            manager->SetAsteroidManager(field, Ref<sdk::IMiningAnalyticsServiceProvider>(_analytics.Get()),
                                        Ref<sdk::IShuttleAnalyticsServiceProvider>(_shuttleAnalytics.Get()));
        }
        field->OnSaveRequested.Add(
            this, [this](const std::vector<int>& indices) { _saves->Save(indices, kAsteroidsSaveKey); });
        field->Initialize(*_pools, _saves->Load<std::vector<int>>(kAsteroidsSaveKey));
    }

    Inject<SceneObject> _root{this, kContextRoot};
    Inject<framework::ILoggerService> _logger{this};
    Inject<IMiningManager> _miningManager{this};
    Inject<IConfigProvider> _configProvider{this};
    Inject<persistence::ISaveService> _saves{this};
    Inject<framework::IPoolManager> _pools{this};
    InjectOptional<sdk::IMiningAnalyticsServiceProvider> _analytics{this};
    InjectOptional<sdk::IShuttleAnalyticsServiceProvider> _shuttleAnalytics{this};
    Inject<OnAsteroidTapSignal> _tapSignal{this};
    Inject<MineResourcesSignal> _mineSignal{this};
    Inject<DestroyAsteroidSignal> _destroySignal{this};
};

class RegisterSoftCurrencyProcessorCommand : public Command {
    void Execute() override {
        balance::ICurrency& soft = _wallet->GetCurrency<balance::SoftCurrency>();
        _incomeService->AddResourceProcessor(std::make_shared<CurrencyIncomeProcessor>(soft, *_balanceHelper));
        if (auto* manager = dynamic_cast<MiningManager*>(&*_miningManager)) {
            manager->SetIncomeService(Ref<balance::IIncomeService>(_incomeService.Get()));
        }
    }

    Inject<balance::ICurrencyBalance> _wallet{this};
    Inject<balance::IIncomeService> _incomeService{this};
    Inject<sdk::ICurrencyBalanceHelper> _balanceHelper{this};
    Inject<IMiningManager> _miningManager{this};
};

class IncomeOnMiningCmd : public Command {
    void Execute() override {
        _miningManager->OnAddedShuttleManager.Add(this, [this](ISpaceShuttlesManager& fleet) {
            fleet.OnWithdrawIncomeHandler.Add(this, [this](double amount) { _signal->Dispatch(amount); });
        });
    }

    Inject<IMiningManager> _miningManager{this};
    Inject<SoftCurrencyIncomeOnMiningSignal> _signal{this};
};

class SaveShuttlesCmd : public Command {
    void Execute() override {
        _appEvents->OnApplicationQuitEvent.Add(this, &SaveShuttlesCmd::SaveState);
        _appEvents->OnApplicationFocusEvent.Add(this, [this](bool hasFocus) {
            if (!hasFocus) SaveState();
        });
        // Where each shuttle was sent changes with the asteroids, and is written at each save point too.
        _saves->OnSaveAll.Add(this, &SaveShuttlesCmd::SaveState);
    }

    void SaveState() {
        _logger->PrintLog(fmt::format("{}:SaveState: START", TypeName()));
        for (const ShuttleSavePtr& record : _progress->GetShuttlesProgress()) {
            if (record) _saves->Save(*record, record->Id);
        }
        _logger->PrintLog(fmt::format("{}:SaveState: END", TypeName()));
    }

    Inject<framework::IAppEventsProvider> _appEvents{this};
    Inject<ISpaceShuttlesProgress> _progress{this};
    Inject<persistence::ISaveService> _saves{this};
    Inject<framework::ILoggerService> _logger{this};
};

class InitializeShuttleWarningManager : public Command {
    void Execute() override {
        _miningManager->OnShuttleIdleWarning.Add(this, [this](int count) { _signal->Dispatch(count); });
    }

    Inject<IMiningManager> _miningManager{this};
    Inject<ShuttleIdleWarningSignal> _signal{this};
};

// Builds a mining module's fleet when it is first announced, and its shuttles once it is built.
class OnModuleAddedCmd : public Command {
    void Execute() override {
        if (_args->ModuleType() != station::EModuleType::MiningModule || !_args->ModuleInstance) return;
        _module = _args->Model;
        _level = _args->ModuleLevel();
        SceneObject& object = *_args->ModuleInstance;

        if (!object.GetComponentInChildren<balance::IIncomeGeneratorView>(Search::IncludeInactive)) {
            _miningManager->OnAddedIncomeNode.Add(this, &OnModuleAddedCmd::InitializeGeneratorView);
        }

        const Ref<SpaceShuttlesManager> fleet =
            object.GetComponentInChildren<SpaceShuttlesManager>(Search::IncludeInactive);
        if (!fleet) return;
        fleet->ModuleIndex = _module->Idx();
        _miningManager->AddModuleData(_module->Idx(), _module);
        _miningManager->AddShuttleManager(*fleet);

        if (_module->MaxShuttleCount() < 1 || _module->Level() < 1) return;
        auto* progress = dynamic_cast<ShuttlesProgressProvider*>(_progress.Get());
        // A slot that the module's level opens gets a shuttle to buy where none is saved; one past them keeps the
        // shuttle saved in it, which flies where it was bought, as under a published config that opened more slots
        // than the one in use: a config bounds what may be bought, never what the player holds.
        for (int slot = 0; slot < std::ssize(fleet->ShuttlesList()); ++slot) {
            const Ref<ISpaceShuttle> shuttle = fleet->GetShuttle(slot);
            if (!shuttle) continue;
            const bool opened = slot < _module->MaxShuttleCount();
            const std::string key = SpaceShuttleSaveData::ShuttleId(_module->Id(), slot);
            bool restored = false;
            if (progress) {
                progress->LoadShuttle(*_saves, key);
                restored = progress->HaveShuttleSaves(key);
            }
            if (restored) {
                shuttle->SaveData = progress->GetShuttleProgress(key);
                // Written at once, as a unit's held level is, so that a kill after the start finds it held.
                if (KeepWithinWhatTheGameWrites(*shuttle->SaveData, slot, key)) SaveShuttle(shuttle);
            } else if (opened) {
                shuttle->SaveData = std::make_shared<SpaceShuttleSaveData>(slot, _module->Id(), slot == 0 ? 1 : 0);
                if (progress) progress->AddShuttle(shuttle->SaveData);
            } else {
                continue;
            }
            if (shuttle->SaveData->Level < 1 || shuttle->IsActive()) continue;
            if (restored) {
                FlyAgain(*fleet, _module->Id());
            } else {
                fleet->AddShuttle(_module->Id(), true);
            }
        }
        // A shuttle bought or upgraded is paid for in that frame, so its record is written then too, and not only at
        // the quit or the loss of focus. Every slot is listened to, as an upgrade of the module opens more of them.
        for (const Ref<ISpaceShuttle>& shuttle : fleet->ShuttlesList()) {
            if (shuttle) shuttle->OnShuttleUpgrade.Add(this, [this, shuttle] { SaveShuttle(shuttle); });
        }
    }

    // A saved shuttle is the one of its slot, which its name tells. A level past the top of the config in use, that a
    // published config of more levels could have sold, stays as saved and flies with the top row; one past every top is
    // held to the config's. The first slot's shuttle is given at level 1 and never sold back, so it is at level 1 at
    // least, and so is one that its record's mark says was bought, and one that the player has sent to an asteroid,
    // which only a bought shuttle can be, whatever its mark says or where it has none, as a record written before the
    // mark: a level that tells nothing never sells it back to be paid for again. Tells whether it is to be written
    // again.
    bool KeepWithinWhatTheGameWrites(SpaceShuttleSaveData& saved, int slot, const std::string& key) {
        bool changed = false;
        if (saved.Idx != slot) {
            Log::Warning("{}: Idx: {} is not the shuttle's slot; {} is kept", key, saved.Idx, slot);
            saved.Idx = slot;
            changed = true;
        }
        int64_t level = std::exchange(saved.SavedLevel, std::nullopt).value_or(saved.Level);
        const std::optional<bool> mark = std::exchange(saved.SavedIsBought, std::nullopt);
        const int least = slot == 0 || mark.value_or(false) || saved.IsAssigned ? 1 : 0;
        // A level that is no number tells nothing of the shuttle's: it starts again at the least that its saves tell.
        if (const std::string unread = std::exchange(saved.UnreadLevel, {}); !unread.empty()) {
            balance::WarnNotALevel(key + ": Level", unread, least);
            level = least;
            changed = true;
        }
        if (_configs) {
            const auto top = std::max<int64_t>(std::ssize(_configs->ShuttleConfig().ShuttleConfigs), 1);
            if (level > balance::kMostLevel) {
                records::WarnHeld(key + ": Level", ToString(level), ToString(least), ToString(balance::kMostLevel),
                                  ToString(top));
                level = top;
                changed = true;
            } else {
                changed |= HoldToRange(level, Range<int64_t>{least, balance::kMostLevel}, key + ": Level");
            }
        }
        saved.Level = static_cast<int>(
            std::clamp<int64_t>(level, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
        // A mark that the file lacks or that tells another thing than the level is written as the game writes it.
        return changed || mark != (saved.Level > 0);
    }

    void SaveShuttle(const Ref<ISpaceShuttle>& shuttle) {
        if (shuttle && shuttle->SaveData) _saves->Save(*shuttle->SaveData, shuttle->SaveData->Id);
    }

    // Only this command's own module's node: with two mining modules under construction each must get its own view.
    void InitializeGeneratorView(std::shared_ptr<balance::IIncomeNode> node, station::IModule& module) {
        if (&module != _module.get()) return;
        _miningManager->OnAddedIncomeNode.RemoveAll(this);

        node->SetWithdrawDelay(_generatorConfig->CycleDurationAt(_level));
        node->StacksLimitWithCrew = _generatorConfig->StacksLimit;
        if (!_args->ModuleInstance) return;
        SceneObject& object = *_args->ModuleInstance;
        if (object.GetComponentInChildren<balance::IIncomeGeneratorView>(Search::IncludeInactive)) return;

        const Template recipe = Resources::LoadTemplate(kGeneratorPath);
        if (!recipe) return;
        SceneObject& generator = Instantiate(recipe, &object);
        if (const Ref<resources::ResourceBoostView> boost =
                generator.GetComponentInChildren<resources::ResourceBoostView>(Search::IncludeInactive)) {
            if (const Ref<SpaceShuttlesManager> fleet =
                    object.GetComponentInChildren<SpaceShuttlesManager>(Search::IncludeInactive)) {
                fleet->SetBoostView(boost);
            }
        }
        const Ref<balance::IIncomeGeneratorView> view =
            generator.GetComponentInChildren<balance::IIncomeGeneratorView>(Search::IncludeInactive);
        if (!view) return;
        if (auto* knob = dynamic_cast<balance::IncomeGeneratorView*>(view.Get())) {
            knob->MirrorCounter(_module->LookDirection == station::EModuleLookDirection::NegX);
            knob->TutorialServiceProvider = Ref<tutorial::ITutorialServiceProvider>(_tutorial.Get());
            if (_miningManager->AllGeneratorsPaused()) node->PauseGeneration();
            if (const Ref<tutorial::PointerMarkerView> marker =
                    knob->GetObject().GetComponentInChildren<tutorial::PointerMarkerView>(Search::IncludeInactive)) {
                marker->Tag += "_" + _module->Id();
            }
        }
        view->Initialize(node);
    }

    Payload<station::StationModuleAddedSignalArgs> _args{this};
    Inject<resources::MiningModuleResourceGenConfig> _generatorConfig{this};
    Inject<IMiningManager> _miningManager{this};
    Inject<persistence::ISaveService> _saves{this};
    InjectOptional<ISpaceShuttlesProgress> _progress{this};
    InjectOptional<IConfigProvider> _configs{this};
    InjectOptional<tutorial::ITutorialServiceProvider> _tutorial{this};
    station::ModulePtr _module;
    int _level = 0;
};

class OnMiningModuleUpgradeCmd : public Command {
    void Execute() override {
        if (_args->ModuleType() != station::EModuleType::MiningModule) return;
        const int index = _args->ModuleInstanceNumber();
        _miningManager->ChangeIncomeNodeGenerateRate(index, _generatorConfig->CycleDurationAt(_args->ModuleLevel()));
        const Ref<ISpaceShuttlesManager> fleet = _miningManager->ShuttlesManagerByIndex(index);
        if (!fleet) return;
        auto* progress = dynamic_cast<ShuttlesProgressProvider*>(_progress.Get());
        const auto& shuttles = fleet->ShuttlesList();
        // Every slot that the new level opens, from the first: one bought past the slots open before, as under a
        // published config that opened more, flies already and keeps its record, and one below it may be unbought.
        for (int slot = 0; slot < _args->ModuleShuttleCount() && slot < std::ssize(shuttles); ++slot) {
            if (!shuttles[slot] || shuttles[slot]->SaveData) continue;
            const std::string key = SpaceShuttleSaveData::ShuttleId(_args->ModuleId(), slot);
            if (progress && progress->HaveShuttleSaves(key)) {
                shuttles[slot]->SaveData = progress->GetShuttleProgress(key);
                if (shuttles[slot]->SaveData->Level >= 1) FlyAgain(*fleet, _args->ModuleId());
                continue;
            }
            shuttles[slot]->SaveData = std::make_shared<SpaceShuttleSaveData>(slot, _args->ModuleId(), 0);
            if (progress) progress->AddShuttle(shuttles[slot]->SaveData);
        }
    }

    Payload<station::StationModuleUpgradedSignalArgs> _args{this};
    Inject<resources::MiningModuleResourceGenConfig> _generatorConfig{this};
    Inject<IMiningManager> _miningManager{this};
    InjectOptional<ISpaceShuttlesProgress> _progress{this};
};

class OnMiningCrewAddedCmd : public Command {
    void Execute() override {
        const crew::CrewSignalArgs& args = *_args;
        if (!args.CrewModule || !args.CrewModule->Model() ||
            args.CrewModule->Model()->ModuleType() != station::EModuleType::MiningModule) {
            return;
        }
        _fleet = _miningManager->GetModuleManager(*args.CrewModule->Model());
        if (!_fleet) return;
        _fleet->OnCrewUpdate();
        _member = args.CrewMember;
        if (!_member) return;
        const auto update = [this] {
            if (_fleet) _fleet->OnCrewUpdate();
        };
        _member->OnDeath.Add(this, update);
        _member->OnRevival.Add(this, update);
        _member->OnStateChange.Add(this, [update](const crew::CrewStateChangedEventArgs&) { update(); });
        _member->OnCyclePhaseChange.Add(this, [update](const crew::CrewCyclePhaseChangedEventArgs&) { update(); });
        _member->OnDiscard.Add(this, [this, update] {
            Unsubscribe();
            update();
        });
    }

    void Unsubscribe() {
        if (!_member) return;
        _member->OnDeath.RemoveAll(this);
        _member->OnDiscard.RemoveAll(this);
        _member->OnRevival.RemoveAll(this);
        _member->OnStateChange.RemoveAll(this);
        _member->OnCyclePhaseChange.RemoveAll(this);
    }

    Payload<crew::CrewSignalArgs> _args{this};
    Inject<IMiningManager> _miningManager{this};
    Ref<ISpaceShuttlesManager> _fleet;
    crew::CrewMemberPtr _member;
};

class OnAsteroidTapCmd : public Command {
    void Execute() override {
        const Ref<IAsteroid> asteroid = *_asteroid;
        if (!asteroid || asteroid->UsedMiningPoints() >= asteroid->MaxMiningPoints()) return;
        const Ref<ISpaceShuttle> shuttle = GetSuitableShuttle(*asteroid);
        if (!shuttle) return;
        for (const Ref<ISpaceShuttlesManager>& fleet : _miningManager->AllShuttleManagers()) {
            if (!fleet) continue;
            const auto& list = fleet->ShuttlesList();
            if (std::ranges::find(list, shuttle) == list.end()) continue;
            fleet->AssignShuttleToAsteroid(*shuttle, *asteroid);
            return;
        }
    }

    // Idle shuttles first, then those at work by themselves, then those that the player sent longest ago. Ties go to
    // the later shuttle.
    Ref<ISpaceShuttle> GetSuitableShuttle(const IAsteroid& asteroid) const {
        struct Best {
            Ref<ISpaceShuttle> Shuttle;
            float Value = 0;
            void Offer(const Ref<ISpaceShuttle>& shuttle, float value) {
                if (!Shuttle || value <= Value) {
                    Shuttle = shuttle;
                    Value = value;
                }
            }
        };
        Best all, idle, unassigned, manual;
        for (const Ref<ISpaceShuttle>& shuttle : _miningManager->AllShuttlesList()) {
            if (!shuttle) continue;
            const float distance = glm::distance(shuttle->Position(), asteroid.Position());
            all.Offer(shuttle, distance);
            if (shuttle->IsIdle()) {
                idle.Offer(shuttle, distance);
            } else if (!shuttle->IsAssigned()) {
                unassigned.Offer(shuttle, distance);
            } else if (shuttle->LastManualCommandTime > 0) {
                manual.Offer(shuttle, shuttle->LastManualCommandTime);
            }
        }
        for (const Best* group : {&idle, &unassigned, &manual, &all}) {
            if (group->Shuttle) return group->Shuttle;
        }
        return {};
    }

    Payload<Ref<IAsteroid>> _asteroid{this};
    Inject<IMiningManager> _miningManager{this};
};

}  // namespace

CurrencyIncomeProcessor::CurrencyIncomeProcessor(balance::ICurrency& softCurrency,
                                                 sdk::ICurrencyBalanceHelper& balanceHelper)
    : AResourceProcessor(balance::ResourceIdOf<balance::SoftCurrency>()),
      _softCurrency(&softCurrency),
      _balanceHelper(&balanceHelper) {}

double CurrencyIncomeProcessor::GetResourceAmount() const { return _softCurrency ? _softCurrency->Amount() : 0; }

void CurrencyIncomeProcessor::AccumulateResource(double amount, const std::string& moduleName,
                                                 const std::string& moduleId, int moduleLevel) {
    if (!_softCurrency || !_balanceHelper) return;
    _balanceHelper->Accumulate(*_softCurrency, amount, "mining_module", moduleName, moduleId, moduleLevel, moduleId);
}

void CurrencyIncomeProcessor::WriteOffResource(double amount, const std::string& moduleId, int moduleLevel) {
    if (!_softCurrency || !_balanceHelper) return;
    _balanceHelper->Withdraw(*_softCurrency, amount, "mining_module", "CurrencyIncomeProcessor", moduleId, moduleLevel,
                             moduleId);
}

void MiningManagerInstaller::MapInjections(Injector& injector) {
    injector.BindSingleton<MiningConfigProvider, IConfigProvider>();
    injector.BindSingleton<ShuttlesProgressProvider, ISpaceShuttlesProgress>();
    injector.BindSingleton<MiningManager, IMiningManager>(Scope::Shared);
    injector.BindSignals<OnAsteroidTapSignal, ShuttleIdleWarningSignal>();
    injector.BindSignals<MineResourcesSignal, SoftCurrencyIncomeOnMiningSignal, DestroyAsteroidSignal>(Scope::Shared);
}

void MiningManagerInstaller::MapCommands(CommandBinder& commands) {
    framework::CommandBindingHelper::Bind<station::StationModuleAddedSignal>(commands).To<OnModuleAddedCmd>();
    framework::CommandBindingHelper::Bind<station::StationModuleUpgradedSignal>(commands)
        .To<OnMiningModuleUpgradeCmd>();
    commands.Bind<OnAsteroidTapSignal>().To<OnAsteroidTapCmd>();
    framework::CommandBindingHelper::Bind<crew::CrewAssignedSignal>(commands).To<OnMiningCrewAddedCmd>();
}

std::vector<CommandType> MiningManagerInstaller::BootSequenceCommands() const {
    return CommandTypes<MiningConfigProviderInitializationCommand, InitializeAsteroidsManager,
                        RegisterSoftCurrencyProcessorCommand, IncomeOnMiningCmd, SaveShuttlesCmd,
                        InitializeShuttleWarningManager>();
}

void RegisterContent() {
    RegisterTemplates();
    RegisterShuttleStateBehaviours();
    cheats::RegisterCheatClass<AsteroidCheats>();
}

}  // namespace orbika::mining
