/*
 * Gives a built module everything needed to switch it off, and turns power signals into reasons on
 * its model. An added module runs the eight initializers, and the one whose type matches puts a
 * model into ModuleDeactivationManager, sets its work switcher, registers its floor and hangs a
 * marker on it. The power commands later find that model by type and number; the marker, floor and
 * crew spots follow through the model's events. New crew agents register with the same
 * CrewShadingManager as the floors, which is where crew and modules meet.
 */
#include "crew/api/crew_agent.h"
#include "crew/api/crew_signals.h"
#include "engine/drawing/renderer.h"
#include "engine/injection/command.h"
#include "engine/resources/resources.h"
#include "engine/scene/template.h"
#include "framework/services/logging.h"
#include "mining/api/mining_manager.h"
#include "resources/api/resource_generation_manager.h"
#include "resources/api/resource_signals.h"
#include "resources/shutoff/deactivatable_module.h"
#include "resources/shutoff/module_tint.h"
#include "resources/shutoff/shutoff_installer.h"
#include "resources/shutoff/switchers.h"
#include "sdk/api/resource_analytics.h"
#include "station/api/station_signals.h"

namespace orbika::resources {
namespace {

using station::EModuleType;

// Gives a built module of one type its model with a switcher, its floor for crew tinting, its crew spots and its
// marker. The level-0 announcements of a first construction are passed over; a module restored in the middle of an
// upgrade is built.
class ModuleInitializer : public Command {
public:
    static constexpr const char* kMarkerTemplate = "ShutOff View";

protected:
    virtual EModuleType ModuleType() const = 0;
    virtual std::shared_ptr<IActivationSwitcher> GetWorkSwitcher() = 0;
    virtual Vec3 GetMarkerOffset() const { return Vec3(0); }

    // The template's own switcher of the module's equipment.
    Ref<IActivationSwitcher> RootSwitcher() const { return _args->ModuleInstance->GetComponent<IActivationSwitcher>(); }
    // The component itself, for a module whose switcher is nothing more.
    std::shared_ptr<IActivationSwitcher> RootSwitcherOnly() const {
        // Null when the template has no switcher, and Execute passes that null on to
        // SetWorkSwitcher.
        const Ref<IActivationSwitcher> root = RootSwitcher();
        if (!root) return nullptr;
        return std::make_shared<ForwardingSwitcher>(root);
    }

    Payload<station::StationModuleAddedSignalArgs> _args{this};

private:
    // Lets the model hold a shared_ptr without owning the component: the pointer owns this small
    // forwarder, and the component stays with its scene object. Target is tested on each call
    // because nothing here ties the model's life to that object's.
    struct ForwardingSwitcher : IActivationSwitcher {
        explicit ForwardingSwitcher(Ref<IActivationSwitcher> target) : Target(target) {}
        void Activate() override {
            if (Target) Target->Activate();
        }
        void Deactivate() override {
            if (Target) Target->Deactivate();
        }
        Ref<IActivationSwitcher> Target;
    };

    void Execute() final {
        // The initializers of the other types run for the same module and stop here: for an oxygen
        // module of level 1, seven return and OxygenModuleInitializer goes on.
        if (_args->ModuleLevel() <= 0 || _args->ModuleType() != ModuleType()) return;
        const int index = _args->ModuleInstanceNumber();

        const auto model = std::make_shared<DeactivatableModule>(ModuleType(), index);
        _manager->AddModule(model);
        // The model has to be added first, as the switcher is set on whatever the manager returns
        // for this type and number.
        _manager->GetModule(ModuleType(), index)->SetWorkSwitcher(GetWorkSwitcher());
        // Floor and crew spots are hooked up before the marker, so a missing marker template does
        // not cost the module its crew tint or its offline spots.
        _shading->RegisterSurface(_args->NavMeshSurface, model);
        if (const auto points = _args->ModuleInstance->GetComponent<ModuleInteractionPointSwitcher>()) {
            points->Initialize(model);
        }

        const Template marker = Resources::LoadTemplate(kMarkerTemplate);
        if (!marker) {
            // The model is already in the manager with its switcher, so the module can still be
            // shut off. It has no marker and, as the subscription below is not reached, reports no
            // power shortage.
            return _logger->PrintLog(
                "Prefab has not been instantiated. Make sure that resource path \"ShutOff View\" is correct",
                LogType::Error);
        }
        // The marker has to be a child of the module, since ModuleDeactivatorMaterialsPaint finds
        // its ColorChanger by climbing the parents.
        SceneObject& object = Instantiate(marker, _args->ModuleInstance.Get());
        // The offset is turned by the marker's own rotation, so it follows the marker's axes. With
        // no rotation, {10, 0, 5} moves it 10 along x and 5 along z; the zero default leaves it
        // where the template put it.
        object.SetLocalPosition(object.LocalPosition() + object.LocalRotation() * GetMarkerOffset());
        const auto view = object.GetComponent<ADeactivatableModuleView>();
        if (!view) return;
        view->Initialize(model, *_logger);
        // Hiding comes after Initialize, which may create a shade plane: done earlier, it would
        // find no plane to hide.
        view->SetActive(false);

        _model = model;
        // Other reasons are announced here too, so the reason is compared with the manager's
        // Power, the same object that the power commands pass to the model.
        model->OnDeactivationByReason.Add(this, [this](const ReasonPtr& reason) {
            if (reason == _manager->Power) {
                _analytics->OnPowerShortage(EnumName(_args->ModuleType()), _args->Model->Id());
            }
        });
    }

    Inject<ModuleDeactivationManager> _manager{this};
    Inject<CrewShadingManager> _shading{this};
    Inject<sdk::IResourcesAnalyticsServiceProvider> _analytics{this};
    Inject<framework::ILoggerService> _logger{this};
    std::shared_ptr<DeactivatableModule> _model;
};

class CommandModuleInitializer : public ModuleInitializer {
    EModuleType ModuleType() const override { return EModuleType::CommandModule; }
    std::shared_ptr<IActivationSwitcher> GetWorkSwitcher() override { return RootSwitcherOnly(); }
};

class DormitoryModuleInitializer : public ModuleInitializer {
    EModuleType ModuleType() const override { return EModuleType::DormitoryModule; }
    std::shared_ptr<IActivationSwitcher> GetWorkSwitcher() override { return RootSwitcherOnly(); }
};

class SocialModuleInitializer : public ModuleInitializer {
    EModuleType ModuleType() const override { return EModuleType::SocialModule; }
    std::shared_ptr<IActivationSwitcher> GetWorkSwitcher() override { return RootSwitcherOnly(); }
    Vec3 GetMarkerOffset() const override { return {10, 0, 5}; }
};

class HygieneModuleInitializer : public ModuleInitializer {
    EModuleType ModuleType() const override { return EModuleType::HygieneModule; }
    std::shared_ptr<IActivationSwitcher> GetWorkSwitcher() override { return RootSwitcherOnly(); }
};

class PowerModuleInitializer : public ModuleInitializer {
    EModuleType ModuleType() const override { return EModuleType::PowerModule; }
    std::shared_ptr<IActivationSwitcher> GetWorkSwitcher() override {
        return std::make_shared<GeneratorModuleSwitcher>(GeneratorModuleSwitcher::Kind::Power, *_generation, "power",
                                                         _args->ModuleInstanceNumber(), RootSwitcher());
    }

    Inject<IResourceGenerationManager> _generation{this};
};

class OxygenModuleInitializer : public ModuleInitializer {
    EModuleType ModuleType() const override { return EModuleType::OxygenModule; }
    std::shared_ptr<IActivationSwitcher> GetWorkSwitcher() override {
        return std::make_shared<GeneratorModuleSwitcher>(GeneratorModuleSwitcher::Kind::Oxygen, *_generation, "oxygen",
                                                         _args->ModuleInstanceNumber(), RootSwitcher());
    }

    Inject<IResourceGenerationManager> _generation{this};
};

class FoodModuleInitializer : public ModuleInitializer {
    EModuleType ModuleType() const override { return EModuleType::FoodModule; }
    std::shared_ptr<IActivationSwitcher> GetWorkSwitcher() override {
        // No equipment is passed, and GeneratorModuleSwitcher skips equipment for Kind::Food in
        // any case, so handing over RootSwitcher() here would change nothing.
        return std::make_shared<GeneratorModuleSwitcher>(GeneratorModuleSwitcher::Kind::Food, *_generation, "food",
                                                         _args->ModuleInstanceNumber(), nullptr);
    }
    Vec3 GetMarkerOffset() const override { return {10, 0, 5}; }

    Inject<IResourceGenerationManager> _generation{this};
};

// Without a mining manager a mining module only stops its equipment.
class MiningModuleInitializer : public ModuleInitializer {
    EModuleType ModuleType() const override { return EModuleType::MiningModule; }
    std::shared_ptr<IActivationSwitcher> GetWorkSwitcher() override {
        if (!_mining) return RootSwitcherOnly();
        return std::make_shared<MiningSwitcher>(_args->ModuleInstanceNumber(), *_mining, RootSwitcher());
    }

    // May be null. It is tested when GetWorkSwitcher runs, and the switcher chosen then is the one
    // the model keeps.
    InjectOptional<mining::IMiningManager> _mining{this};
};

// The power commands

class SignalHandler : public Command {
protected:
    // The commands below take a null result to mean that there is nothing to switch.
    DeactivatablePtr Module() const { return _manager->GetModule(_args->ModuleType, _args->ModuleIndex); }

    Payload<ResourceLackEventArgs> _args{this};
    Inject<ModuleDeactivationManager> _manager{this};
};

class PowerDeactivationCommand : public SignalHandler {
    void Execute() override {
        if (const DeactivatablePtr module = Module()) module->Deactivate(_manager->Power);
    }
};

class PowerActivationCommand : public SignalHandler {
    void Execute() override {
        // Takes away the power reason alone: a module with another reason left, such as a fire,
        // stays off, and its work switcher waits until the last one goes.
        if (const DeactivatablePtr module = Module()) module->Activate(_manager->Power);
    }
};

// Every agent greys in a shaded module.
class CrewColorChangerInitializationCmd : public Command {
    void Execute() override {
        const Ref<crew::CrewAgent> agent = _args->View;
        if (!agent) return;
        const Ref<CrewColorChanger> changer = agent->GetObject().GetComponent<CrewColorChanger>();
        const Ref<SceneObject> skin = agent->Skin();
        if (!changer || !skin) return;

        std::vector<Ref<Renderer>> skinned;
        // Inactive renderers count too, so that a skin part hidden now is already in the changer's
        // list if it is shown later.
        for (const auto& renderer : skin->GetComponentsInChildren<SkinnedMeshRenderer>(Search::IncludeInactive)) {
            skinned.emplace_back(renderer);
        }
        changer->Initialize(std::move(skinned), *skin);
        // Comes after Initialize, because from here on a module's event may tint the changer.
        // Registering paints nothing by itself: the tint comes with the next change of floor or of
        // the module's state.
        _shading->RegisterColorChanger(*changer);
        agent->OnDiscarded.Add(this, [this, changer] {
            if (changer) _shading->UnregisterColorChanger(*changer);
        });
    }

    Payload<crew::CrewMemberAddedArgs> _args{this};
    Inject<CrewShadingManager> _shading{this};
};

}  // namespace

// A crew signal names its module by the crew's word for the type. No signal is bound to it.
class CrewSignalHandler : public Command {
protected:
    // The match is exact and case-sensitive, and an id outside the list gives None.
    static EModuleType TypeOf(std::string_view id) {
        if (id == "command") return EModuleType::CommandModule;
        if (id == "power") return EModuleType::PowerModule;
        if (id == "oxygen") return EModuleType::OxygenModule;
        if (id == "dormitory") return EModuleType::DormitoryModule;
        if (id == "mining") return EModuleType::MiningModule;
        if (id == "hygiene") return EModuleType::HygieneModule;
        if (id == "food") return EModuleType::FoodModule;
        return EModuleType::None;
    }
    DeactivatablePtr Module() const {
        const EModuleType type = TypeOf(_args->ModuleType);
        // These three types have models too, as their initializers add them, but a crew signal
        // gets null for them and so cannot switch them.
        const bool isNeverOff = type == EModuleType::CommandModule || type == EModuleType::DormitoryModule ||
                                type == EModuleType::HygieneModule;
        return isNeverOff ? nullptr : _manager->GetModule(type, _args->ModuleIndex);
    }

    Payload<crew::CrewSignalArgs> _args{this};
    Inject<ModuleDeactivationManager> _manager{this};
};

// Both have to be singletons. The initializers fill the manager that the power commands search,
// and floors and agents must land in the same CrewShadingManager. With separate instances a power
// signal would find no model and a module's event would reach no agent.
void ModuleShutOffInstaller::MapInjections(Injector& injector) {
    injector.BindSingleton<ModuleDeactivationManager>();
    injector.BindSingleton<CrewShadingManager>();
}

void ModuleShutOffInstaller::MapCommands(CommandBinder& commands) {
    // The order of the eight is free, since their types differ and at most one passes the test in
    // Execute.
    commands.Bind<station::StationModuleAddedSignal>()
        .To<MiningModuleInitializer, PowerModuleInitializer, OxygenModuleInitializer, CommandModuleInitializer,
            DormitoryModuleInitializer, FoodModuleInitializer, SocialModuleInitializer, HygieneModuleInitializer>();
    commands.Bind<ModulePowerShutOffSignal>().To<PowerDeactivationCommand>();
    commands.Bind<ModuleStartConsumptionSignal>().To<PowerActivationCommand>();
    commands.Bind<crew::CrewMemberAddedSignal>().To<CrewColorChangerInitializationCmd>();
}

}  // namespace orbika::resources
