/*
 * Connects station modules with the crew assigned to them. One group of commands turns a module's
 * payload into an effector and registers it, while the other passes crew additions, assignments
 * and removals to ModuleEffectorsManager. The work modules share one template, since they differ
 * only in module type, data type and decoration field.
 */
#pragma once

#include "crew/commands/module_command.h"
#include "crew/needs/effectors.h"
#include "station/api/model_abilities.h"

// These build the effectors from the station's announcements, and keep them told where each member works.
namespace orbika::crew {

// The command module has no effector. Its boosts count even while it is being built.
class CommandModuleParametersEffectorCmd : public ModuleCommand {
    void Execute() override;

    Inject<station::IModelAbilitiesRegister> _abilities{this};
};

// Takes comfort from the decoration and sleep from the beds. The effector goes to
// DormitoryEffectorsManager, which the crew commands further down do not call; they work with
// ModuleEffectorsManager.
class DormModuleParametersEffectorCmd : public ModuleCommand {
    void Execute() override;

    Inject<DormitoryEffectorsManager> _effectors{this};
};

// A hygiene module has no decoration. Its timings count even while it is being built.
class HygieneModuleParametersEffectorCmd : public ModuleCommand {
    void Execute() override;

    Inject<ModuleEffectorsManager> _effectors{this};
    Inject<station::IModelAbilitiesRegister> _abilities{this};
};

// Makes a work module's decoration comfort those who work there.
template <station::EModuleType kType, class SharedData, station::UnitPtr SharedData::*kDecoration>
class DecorationEffectorCmd : public ModuleCommand {
    void Execute() override {
        // Before the module is built this run registers nothing, so its decoration adds no comfort
        // yet.
        if (!IsBuilt(kType)) return;
        const auto effector = std::make_shared<ModuleParametersEffector>(kType, _args->ModuleInstanceNumber());
        if (const auto equipment = _args->SharedDataAs<SharedData>()) {
            // The field is a pointer to member chosen by the alias at compile time: for FoodModule
            // this reads FoodDecorations, for MiningModule it reads Decor. A wrong pairing of data
            // type and field does not compile.
            effector->ComfortReward.RegisterEffector((*equipment).*kDecoration);
        }
        // Reached without equipment data too, and the effector then has no comfort source from
        // here.
        _effectors->RegisterModuleEffector(effector);
    }

    Inject<ModuleEffectorsManager> _effectors{this};
};

using PowerModuleParametersEffectorCmd =
    DecorationEffectorCmd<station::EModuleType::PowerModule, station::SharedPowerModuleData,
                          &station::SharedPowerModuleData::Decoration>;
using OxygenModuleParametersEffectorCmd =
    DecorationEffectorCmd<station::EModuleType::OxygenModule, station::SharedOxygenModuleData,
                          &station::SharedOxygenModuleData::Decoration>;
using MiningModuleParametersEffectorCmd =
    DecorationEffectorCmd<station::EModuleType::MiningModule, station::SharedMiningModuleData,
                          &station::SharedMiningModuleData::Decor>;
using FoodModuleParametersEffectorCmd =
    DecorationEffectorCmd<station::EModuleType::FoodModule, station::SharedFoodModuleData,
                          &station::SharedFoodModuleData::FoodDecorations>;
using SocialModuleParametersEffectorCmd =
    DecorationEffectorCmd<station::EModuleType::SocialModule, station::SharedSocialModuleData,
                          &station::SharedSocialModuleData::Decoration>;

class RegisterModuleEffectorForCrewCmd : public Command {
    void Execute() override { _effectors->RegisterCrew(*_args); }

    Payload<CrewMemberAddedArgs> _args{this};
    Inject<ModuleEffectorsManager> _effectors{this};
};

// Passes on the whole signal, not just the member. It also carries IsRevive, which
// OnCrewReviveCommand sets, so a revival can be told from a fresh assignment.
class RegisterEffectorOnModuleAssignmentCmd : public Command {
    void Execute() override { _effectors->AssignCrewToModule(*_args); }

    Payload<CrewSignalArgs> _args{this};
    Inject<ModuleEffectorsManager> _effectors{this};
};

// Uses only the member from the signal, so this command does not depend on which module the signal
// names.
class UnregisterCrewFromModuleEffectorCmd : public Command {
    void Execute() override { _effectors->UnregisterCrew(_args->CrewMember); }

    Payload<CrewSignalArgs> _args{this};
    Inject<ModuleEffectorsManager> _effectors{this};
};

}  // namespace orbika::crew
