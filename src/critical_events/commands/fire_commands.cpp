/*
 * Carries out what happens around a module fire, one command per step. At the start, the fire is
 * handed to the service, and the later steps stop generators, consumers and the burning module
 * only if the service then reports this very fire as running, so the hand-over has to come first.
 * The end steps work from the signal's arguments instead, lift those stops again and apply the
 * outcome to crew and production. Most collaborators are optional, and a step whose collaborator
 * is null is skipped.
 */
#include "critical_events/commands/fire_commands.h"

#include <fmt/format.h>

#include "crew/api/crew_module.h"
#include "crew/api/crew_needs.h"
#include "crew/api/crew_station.h"
#include "critical_events/api/crit_event_module.h"
#include "critical_events/commands/production_boost.h"
#include "critical_events/service/crew_reactions.h"
#include "critical_events/service/crit_event_service.h"
#include "critical_events/service/save_service.h"
#include "critical_events/views/fire_view.h"
#include "engine/data/enums.h"
#include "framework/services/logging.h"
#include "mining/api/mining_manager.h"
#include "resources/api/consumers.h"
#include "resources/api/deactivation.h"
#include "resources/api/resource_generation_manager.h"
#include "sdk/api/critical_event_analytics.h"
#include "station/api/module.h"
#include "station/api/station_configurator.h"
#include "tutorial/api/tutorial_service_provider.h"
#include "ui/api/window_signals.h"

namespace orbika::critical_events {
namespace {

using station::EModuleType;

// Asked both when a fire switches a module off and when it lets it work again, so the two sides
// agree on which modules are left alone.
bool IsNeverSwitched(EModuleType type) {
    return type == EModuleType::CommandModule || type == EModuleType::DormitoryModule;
}

// What both analytics events say of the module.
struct FireReport {
    std::string Sal;
    std::string Module;
    std::string ModuleId;
    int CrewNumber = 0;
    int ModuleLevel = 0;
};

// Anything that can't be looked up keeps a default: no anxiety manager gives "0", and no module
// data or crew module leaves the numbers at 0.
FireReport Describe(const CritEventModule& module, const crew::IAnxietyManager* anxiety,
                    const crew::CrewStation* crewStation) {
    FireReport report;
    // The ratio is sent as a whole percentage in text: 0.376 becomes "38".
    report.Sal = fmt::format("{:.0f}", (anxiety ? anxiety->TotalAnxietyRatio : 0.0f) * 100);
    report.Module = std::string(EnumName(module.ModuleType));
    // The index counts from 0 but the reported id counts from 1, so the module at index 0 ends in
    // "_1".
    report.ModuleId = fmt::format("{}_{}", report.Module, module.ModuleIndex + 1);
    if (module.ModuleData) {
        report.ModuleLevel = module.ModuleData->CurrentLevel();
        if (crewStation) {
            if (const auto crewModule = crewStation->GetCrewModule(module.ModuleData)) {
                report.CrewNumber = crewModule->CurrentCrewCount();
            }
        }
    }
    return report;
}

// Stops or restarts every registered consumer of one resource, not just those of the burning
// module. The logger is used only when stopping.
void SwitchConsumers(resources::IStationResourceStorage* storage, resources::IConsumerRegister* consumers,
                     std::string_view resourceId, bool consume, framework::ILoggerService* logger = nullptr) {
    if (!storage || !consumers) return;
    const resources::AStationResource* resource = storage->GetStationResource(resourceId);
    if (!resource) return;
    for (const resources::ConsumerPtr& consumer : consumers->GetAllConsumers(*resource)) {
        if (consume) {
            consumer->StartConsumption();
            continue;
        }
        consumer->StopConsumption();
        if (logger) {
            // Only a ResourceConsumer is read for a module id and index here; a consumer of
            // another kind is stopped all the same, but without a log line.
            if (const auto* module = dynamic_cast<const resources::ResourceConsumer*>(consumer.get())) {
                logger->PrintLog(
                    fmt::format("Module {}-{} stopped power consumption", module->ModuleId, module->ModuleIndex) +
                        "due to Critical Event START",
                    ACritEventService::kLogTag);
            }
        }
    }
}

}  // namespace

void ActivateForFires(resources::ModuleDeactivationManager& deactivator, EModuleType type, int index,
                      tutorial::ITutorialServiceProvider* tutorial, Object& owner) {
    if (IsNeverSwitched(type)) return;
    const resources::DeactivatablePtr found = deactivator.GetModule(type, index);
    if (tutorial && !tutorial->IsMainTutorialsCompleted()) {
        // The tutorial's reason is put on before the fire's reason is lifted below, so the module
        // is at no point free of both.
        if (found) found->Deactivate(deactivator.MainTutorInProgress);
        const Ref<resources::ModuleDeactivationManager> manager = &deactivator;
        // The wait may outlast the module, so it holds a weak pointer and does nothing if the
        // module is gone, or was not found to begin with.
        const std::weak_ptr<resources::IDeactivatableModule> later = found;
        tutorial->OnMainTutorialComplete().AddOnce(&owner, [manager, later] {
            if (const auto module = later.lock(); module && manager) module->Activate(manager->MainTutorInProgress);
        });
    }
    if (found) found->Activate(deactivator.Fire);
}

// Comparing the module matters as well as the flag: a fire running in another module does not
// count. A true result also proves that the module pointer is set, which callers rely on when they
// dereference it.
bool FireStartChainCommand::FireHasStarted() const {
    return _args->critEventModule && _service->EventInProgress && _service->Module() == _args->critEventModule;
}

// The start chain

void CritEventFireStartCmd::Execute() {
    if (IsFireStartHeld(_tutorial.Get()) || !_args->critEventModule) return;
    _service->StartFireEvent(*_args);
    // The start call's outcome is read back from the service. If the fire was not taken up, the
    // crew does not panic and no analytics event is sent.
    if (!_service->EventInProgress || _service->Module() != _args->critEventModule) return;
    if (_crewManager) _crewManager->ActivateCrewPanic(*_args->critEventModule);
    if (_analytics) {
        const FireReport report = Describe(*_args->critEventModule, _anxiety.Get(), _crewStation.Get());
        _analytics->OnFireStart(report.Sal, report.Module, report.ModuleId, report.CrewNumber, report.ModuleLevel);
    }
}

void ModuleDeactivationCmd::Execute() {
    if (!FireHasStarted() || !_deactivator) return;
    const CritEventModule& module = *_args->critEventModule;
    if (IsNeverSwitched(module.ModuleType)) return;
    if (const auto found = _deactivator->GetModule(module.ModuleType, module.ModuleIndex)) {
        // This is the same reason that ActivateForFires lifts, so the two must stay paired.
        found->Deactivate(_deactivator->Fire);
    }
}

void StopAllResourceGenerationCmd::Execute() {
    if (!FireHasStarted()) return;
    if (_generation) {
        // Production is halted before it is collected, here and for mining below.
        _generation->StopAllGenerators();
        _generation->CollectAllFullGenerators();
    }
    if (_mining) {
        _mining->PausedAllGenerators();
        _mining->CollectAllGenerators();
    }
}

void OxygenConsumptionDeactivationCmd::Execute() {
    if (FireHasStarted())
        SwitchConsumers(_storage.Get(), _consumers.Get(), resources::OxygenStationResource::kId, false);
}

void DisableBuildingGridCmd::Execute() {
    if (FireHasStarted() && _configurator) _configurator->ChangeState(station::EConfiguratorState::CriticalEvent);
}

void PowerConsumersDeactivationCmd::Execute() {
    if (FireHasStarted()) {
        SwitchConsumers(_storage.Get(), _consumers.Get(), resources::PowerStationResource::kId, false, _logger.Get());
    }
}

// The end chains

void CritEventFireEndCmd::Execute() {
    // The service ends the fire first; the analytics call below still reads the minigame progress
    // from it, so ending must leave that value in place.
    _service->EndFireEvent(*_args);
    if (_crewManager) _args->Success ? _crewManager->SetSuccess() : _crewManager->SetFailure();
    if (_analytics && _args->critEventModule) {
        const FireReport report = Describe(*_args->critEventModule, _anxiety.Get(), _crewStation.Get());
        _analytics->OnFireComplete(report.Sal, report.Module, report.ModuleId, report.CrewNumber, report.ModuleLevel,
                                   _service->MinigameProgress(), _args->Success ? "win" : "lose");
    }
}

void ModuleActivationCmd::Execute() {
    if (!_args->critEventModule || !_deactivator) return;
    const CritEventModule& module = *_args->critEventModule;
    // The command passes itself as the owner of the wait for the tutorial's end.
    ActivateForFires(*_deactivator, module.ModuleType, module.ModuleIndex, _tutorial.Get(), *this);
}

void StartAllResourceGeneratorsCmd::Execute() {
    if (_generation) {
        // Every generator loses the fire's stop; only those of working modules start again.
        for (const resources::GeneratorPtr& generator : _generation->GetAllResourceGenerators()) {
            generator->SetForceStopped(false);
        }
        // Without the deactivation manager the stops are cleared but nothing is started here. The
        // burnt module must already be active again to be in this list, so its fire reason has to
        // be lifted before this runs.
        if (_deactivator) {
            for (const resources::DeactivatablePtr& module : _deactivator->GetAllActiveModules()) {
                const std::string id = crew::CrewModuleExtender::GetIdByType(module->ModuleType());
                for (const resources::GeneratorPtr& generator :
                     _generation->GetResourceGenerators(id, module->ModuleIndex())) {
                    generator->StartGeneration();
                }
            }
        }
    }
    if (_mining) _mining->ResumeAllGenerators();
}

void OxygenConsumersActivationCmd::Execute() {
    SwitchConsumers(_storage.Get(), _consumers.Get(), resources::OxygenStationResource::kId, true);
}

void PowerConsumersActivationCmd::Execute() {
    SwitchConsumers(_storage.Get(), _consumers.Get(), resources::PowerStationResource::kId, true);
}

void OfflineFailureCmd::Execute() {
    if (!_args->ShowPopup || !_openWindow || !_args->critEventModule) return;
    const CritEventModule& module = *_args->critEventModule;
    if (_args->Success) {
        auto options = std::make_shared<CritEventSuccessPopupOptions>();
        if (module.Manager) options->ModuleIcon = module.Manager->ModuleIcon;
        _openWindow->Open<CritEventSuccessPopup>({.WindowOptions = options, .QueueOptions = ui::QueueOptions::Queued});
    } else {
        auto options = std::make_shared<CritEventFailPopupOptions>();
        if (module.Manager) options->ModuleIcon = module.Manager->FailModuleIcon;
        _openWindow->Open<CritEventFailPopup>({.WindowOptions = options, .QueueOptions = ui::QueueOptions::Queued});
    }
}

void CritEventFireProgressCmd::Execute() {
    _service->AddMinigameProgress();
    if (_crewManager) _crewManager->StartFireFightForRandomCrew();
}

void CrewStatsCmd::Apply(bool success) {
    if (_args->Success != success || !_station) return;
    // A boost that goes on after a restart had its crew change when its fire ended.
    if (!_args->ShowPopup) return;
    // The factor is a share of each need's current value, not a fixed amount: with 0.1, a need at
    // 50 changes by 5 to 55, and a need at 0 stays there.
    const float factor = success ? _service->Config.CrewSuccessStatsBonus : _service->Config.CrewFailStatsBonus;
    const char* tag = success ? "CRIT EVENT REWARD-" : ACritEventService::kLogTag;
    for (const crew::CrewMemberPtr& member : _station->GetAllCrew()) {
        if (!member->IsAlive()) continue;
        std::string line = member->Name + ":";
        for (auto [need, label] :
             {std::pair{&crew::CrewMember::Health, " Health: +{}"},
              std::pair{&crew::CrewMember::Comfort, " Comfort: +{}"}, std::pair{&crew::CrewMember::Fun, " Fun: +{}"}}) {
            crew::Parameter& parameter = (*member).*need;
            const float change = parameter.CurrentValue() * factor;
            parameter.SetCurrentValue(parameter.CurrentValue() + change);
            // The label is picked at run time, so fmt::runtime is needed to get past the
            // compile-time format check. The logged figure is the computed change, not a value
            // read back from the parameter.
            line += fmt::format(fmt::runtime(label), change);
        }
        _logger->PrintLog(line, tag);
    }
}

void ResourceProductionBoostCmd::Execute() {
    if (!_args->critEventModule) return;
    const CritEventModule& module = *_args->critEventModule;
    std::vector<resources::GeneratorPtr> generators;
    if (_generation) {
        generators = _generation->GetResourceGenerators(crew::CrewModuleExtender::GetIdByType(module.ModuleType),
                                                        module.ModuleIndex);
    }
    // An index of -1 marks a module that is not a mining one; the mining manager is passed either
    // way.
    const int miningIndex = module.ModuleType == EModuleType::MiningModule ? module.ModuleIndex : -1;
    // The rate is a multiplier around 1: a boost of 0.25 gives 1.25 and a penalty of 0.25 gives
    // 0.75. A penalty above 1 would turn the rate negative.
    const float rate = _args->Success ? 1 + _service->Config.ProductionBoost : 1 - _service->Config.ProductionPenalty;
    _boost->Start({.Generators = std::move(generators),
                   .Mining = _mining.Get(),
                   .MiningIndex = miningIndex,
                   .Rate = rate,
                   .Duration = _args->ProductionDuration});
}

void SaveFireEndCmd::Execute() { _saves->Save(); }

}  // namespace orbika::critical_events
