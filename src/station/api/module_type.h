#pragma once

#include "engine/data/enums.h"

namespace orbika::station {

// The names are save keys and resource folders. The station has no infirmary, expedition or military module.
enum class EModuleType {
    None,
    CommandModule,
    PowerModule,
    OxygenModule,
    DormitoryModule,
    MiningModule,
    InfirmaryModule,
    ExpeditionModule,
    MilitaryModule,
    SocialModule,
    HygieneModule,
    FoodModule,
};
ORBIKA_ENUM(EModuleType, None, CommandModule, PowerModule, OxygenModule, DormitoryModule, MiningModule, InfirmaryModule,
            ExpeditionModule, MilitaryModule, SocialModule, HygieneModule, FoodModule)

// What a module's view shows. InDevelopment is the first construction.
enum class EModuleState { None, InDevelopment, InUpgrade, Working, Conserved };
ORBIKA_ENUM(EModuleState, None, InDevelopment, InUpgrade, Working, Conserved)

// Whether the game writes a module in that state: all but Conserved, which it never sets. Read, that one tells nothing,
// as a number of no state does.
constexpr bool IsAStateThatTheGameWrites(EModuleState state) { return state != EModuleState::Conserved; }

// Whether a state is one that only a built module has. None, as a spoilt state reads (a number of no state too), and
// the first construction tell no such thing.
constexpr bool IsAStateOfABuiltModule(EModuleState state) {
    return state == EModuleState::InUpgrade || state == EModuleState::Working || state == EModuleState::Conserved;
}

// A module's turn about the vertical, in quarters.
enum class EModuleLookDirection { PosY, PosX, NegY, NegX };
ORBIKA_ENUM(EModuleLookDirection, PosY, PosX, NegY, NegX)

}  // namespace orbika::station
