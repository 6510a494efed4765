/*
 * Lists the tab kinds by which tabs are matched; the values stand in both the enum and
 * `ORBIKA_ENUM`.
 */
#pragma once

#include "engine/data/enums.h"

namespace orbika::ui {

enum class ETabType {
    ModuleAndEquipment,
    Crew,
    Shuttles,
    CrewHire,
    CrewList,
    WeeklyMission,
    DailyMission,
    ChapterMission,
};
ORBIKA_ENUM(ETabType, ModuleAndEquipment, Crew, Shuttles, CrewHire, CrewList, WeeklyMission, DailyMission,
            ChapterMission)

}  // namespace orbika::ui
