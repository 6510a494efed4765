/*
 * Takes a snapshot of a piece of equipment for its upgrade event.
 */
#include "station/api/module.h"

namespace orbika::station {

ModuleEquipmentUpgradeEventArgs ModuleEquipmentUpgradeEventArgs::Of(const balance::UnitModel& equipment) {
    ModuleEquipmentUpgradeEventArgs args{equipment.Id(), equipment.Level(), equipment.MaxLevel()};
    for (const balance::UpdateRange& band : equipment.UpdatesRange) {
        // The upper bound is exclusive: where bands run 1 to 5 and 5 to 10, level 5 takes the
        // second's rank. The first match wins.
        if (band.FromLevel <= args.Level && args.Level < band.ToLevel) {
            args.VisualLevel = band.Rank;
            break;
        }
    }
    return args;
}

}  // namespace orbika::station
