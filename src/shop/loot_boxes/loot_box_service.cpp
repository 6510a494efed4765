#include "shop/loot_boxes/loot_box_service.h"

#include "framework/providers/app_events_provider.h"
#include "framework/providers/coroutine_provider.h"
#include "persistence/api/time_provider.h"

namespace orbika::shop {
namespace {

bool IsLimitReached(const LootBoxConfig& config, const ChestInfo& info) {
    return config.Limit > 0 && info.LimitedIndex >= config.Limit;
}

}  // namespace

void LootBoxService::OnInjected() {
    _appEvents->OnApplicationFocusEvent.Add(this, &LootBoxService::OnFocus);
    _appEvents->OnApplicationQuitEvent.Add(this, [this] { SaveData(); });
    _time->OnDayChange.Add(this, &LootBoxService::ResetDailyIndexes);
    InitSaves();
    _holding = _routines->StartCoroutine(HoldLocks());
}

void LootBoxService::HoldLock(const LootBoxConfig& config, ChestInfo& info) {
    persistence::CapAfterNow(info.CanUnlockTime, _time->CurrentTimeStamp(), std::max<int64_t>(config.Cooldown, 0));
}

Routine LootBoxService::HoldLocks() {
    for (;;) {
        co_await WaitRealSeconds(1);
        for (const LootBoxConfig& config : GetLootBoxCatalogue()) {
            const auto found = _save.Chests.find(config.Id);
            if (found != _save.Chests.end() && found->second) HoldLock(config, *found->second);
        }
    }
}

void LootBoxService::OnFocus(bool hasFocus) {
    if (!hasFocus) SaveData();
}

std::shared_ptr<ChestInfo> LootBoxService::GetSave(const LootBoxConfig& config) {
    std::shared_ptr<ChestInfo>& info = _save.Chests[config.Id];
    if (!info) info = std::make_shared<ChestInfo>(ChestInfo{.ChestID = config.Id});
    // A limit changed in the catalogue takes effect here.
    info->IsLimitReached = IsLimitReached(config, *info);
    HoldLock(config, *info);
    return info;
}

void LootBoxService::OpenChestAndUpdateSave(const LootBoxConfig& config) {
    const std::shared_ptr<ChestInfo> info = GetSave(config);
    const int64_t now = _time->CurrentTimeStamp();
    ++info->LimitedIndex;
    // The day's first opening of the free chest leaves it open; each later one locks it for a while.
    if (info->LimitedIndex >= 2 && config.TypeOfChest == EChestType::Free) info->CanUnlockTime = now + config.Cooldown;
    info->IsLimitReached = IsLimitReached(config, *info);
    OnLootBoxUpdate.Invoke();
    SaveData();
}

const std::vector<LootBoxConfig>& LootBoxService::GetLootBoxCatalogue() const {
    return _catalogue->LootBoxCatalogue().Catalogue;
}

// Written at once: the next start raises a new day only if it began after the last save point.
void LootBoxService::ResetDailyIndexes() {
    for (auto& [id, info] : _save.Chests) {
        info->LimitedIndex = 0;
        info->IsLimitReached = false;
    }
    OnLootBoxUpdate.Invoke();
    SaveData();
}

void LootBoxService::ResetTimers() {
    const int64_t now = _time->CurrentTimeStamp();
    for (const LootBoxConfig& config : GetLootBoxCatalogue())
        if (config.TypeOfChest == EChestType::Free) GetSave(config)->CanUnlockTime = now;
    OnLootBoxUpdate.Invoke();
}

void LootBoxService::SaveData() { _saveService->Save(_save, SaveKey()); }

bool LootBoxService::LoadSave() {
    LootBoxesSaveData loaded;
    if (!_saveService->TryToLoad(SaveKey(), loaded)) return false;
    // A record that lost its entries in a damaged file is left out rather than kept as a null.
    for (auto& [id, info] : loaded.Chests)
        if (info) _save.Chests[id] = info;
    return true;
}

}  // namespace orbika::shop
