#pragma once

#include "engine/injection/inject.h"
#include "engine/routines/routine.h"
#include "persistence/api/save_service.h"
#include "shop/api/loot_boxes.h"

namespace orbika::framework {
class IAppEventsProvider;
class ICoroutineProvider;
}  // namespace orbika::framework
namespace orbika::persistence {
class ITimeProvider;
}

namespace orbika::shop {

// Keeps each chest's openings of the day, the free chest's lock and the daily limits, under "LootBoxSaveData".
class LootBoxService : public Object, public ILootBoxService, public persistence::ISavableOf<LootBoxesSaveData> {
public:
    void OpenChestAndUpdateSave(const LootBoxConfig& lootBoxConfig) override;
    std::shared_ptr<ChestInfo> GetSave(const LootBoxConfig& lootBoxConfig) override;
    const std::vector<LootBoxConfig>& GetLootBoxCatalogue() const override;
    void CallOnOpenLootBox(const LootBoxConfig& lootBoxConfig) override { OnOpenLootBox.Invoke(lootBoxConfig); }

    // The day has changed: every chest is fresh again, whatever its lock.
    void ResetDailyIndexes();
    // Unlocks the free chests at once.
    void ResetTimers();

    std::string SaveKey() const override { return LootBoxesSaveData::KEY_SAVE; }
    const LootBoxesSaveData& Record() const { return _save; }
    void SaveData() override;
    bool LoadSave() override;
    void SetDefaultValues() override { _save = LootBoxesSaveData(); }

private:
    void OnInjected() override;
    void OnFocus(bool hasFocus);
    // A lock that a clock put back left more than its cooldown ahead lasts its cooldown from now. The views read the
    // lock as it stands, so it is held each second as well as at each look.
    void HoldLock(const LootBoxConfig& config, ChestInfo& info);
    Routine HoldLocks();
    // Tells the chest of each record read whose key and ChestID differ, once the catalogue is there to tell it.
    void Settle();

    Inject<persistence::ISaveService> _saveService{this};
    Inject<framework::IAppEventsProvider> _appEvents{this};
    Inject<IIAPConfigProvider> _catalogue{this};
    Inject<persistence::ITimeProvider> _time{this};
    Inject<framework::ICoroutineProvider> _routines{this};

    LootBoxesSaveData _save;
    std::vector<std::pair<std::string, std::shared_ptr<ChestInfo>>> _unsettled;
    // Records that no chest of the catalogue in use names and no lock tells, written on as read: a catalogue that
    // names their chest again tells them at the next start.
    std::vector<std::pair<std::string, std::shared_ptr<ChestInfo>>> _untold;
    RoutineHandle _holding;
};

}  // namespace orbika::shop
