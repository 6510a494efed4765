#include "shop/loot_boxes/loot_box_service.h"

#include <algorithm>
#include <utility>

#include "engine/data/numbers.h"
#include "framework/providers/app_events_provider.h"
#include "framework/providers/coroutine_provider.h"
#include "persistence/api/save_data.h"
#include "persistence/api/time_provider.h"
#include "platform/log.h"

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

int64_t ChestInfo::SecondsLocked(const persistence::ITimeProvider& clock) const {
    return IsLimitReached ? clock.NextDayStartStamp() - clock.CurrentTimeStamp() : CanUnlockTime - clock.WaitStamp();
}

void LootBoxService::HoldLock(const LootBoxConfig& config, ChestInfo& info) {
    persistence::CapAfterNow(info.CanUnlockTime, _time->WaitStamp(), std::max<int64_t>(config.Cooldown, 0));
}

Routine LootBoxService::HoldLocks() {
    for (;;) {
        co_await WaitRealSeconds(1);
        Settle();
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
    Settle();
    std::shared_ptr<ChestInfo>& info = _save.Chests[config.Id];
    if (!info) info = std::make_shared<ChestInfo>(ChestInfo{.ChestID = config.Id});
    // A limit changed in the catalogue takes effect here.
    info->IsLimitReached = IsLimitReached(config, *info);
    HoldLock(config, *info);
    return info;
}

void LootBoxService::OpenChestAndUpdateSave(const LootBoxConfig& config) {
    const std::shared_ptr<ChestInfo> info = GetSave(config);
    const int64_t now = _time->WaitStamp();
    // At the top of its range, which a save may hold, the count stays there.
    CountUp(info->LimitedIndex);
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
    Settle();
    for (auto& [id, info] : _unsettled) {
        info->LimitedIndex = 0;
        info->IsLimitReached = false;
    }
    for (auto& [id, info] : _untold) {
        info->LimitedIndex = 0;
        info->IsLimitReached = false;
    }
    for (auto& [id, info] : _save.Chests) {
        info->LimitedIndex = 0;
        info->IsLimitReached = false;
    }
    OnLootBoxUpdate.Invoke();
    SaveData();
}

void LootBoxService::ResetTimers() {
    const int64_t now = _time->WaitStamp();
    for (const LootBoxConfig& config : GetLootBoxCatalogue())
        if (config.TypeOfChest == EChestType::Free) GetSave(config)->CanUnlockTime = now;
    OnLootBoxUpdate.Invoke();
}

void LootBoxService::SaveData() {
    Settle();
    if (_unsettled.empty() && _untold.empty()) {
        _saveService->Save(_save, SaveKey());
        return;
    }
    // Written on as read until they are told.
    LootBoxesSaveData written = _save;
    for (const auto* list : {&_unsettled, &_untold})
        for (const auto& [id, info] : *list)
            if (!written.Chests.contains(id)) written.Chests[id] = info;
    _saveService->Save(written, SaveKey());
}

bool LootBoxService::LoadSave() {
    LootBoxesSaveData loaded;
    if (!_saveService->TryToLoad(SaveKey(), loaded)) return false;
    // A record that lost its entries in a damaged file is left out rather than kept as a null.
    for (auto& [id, info] : loaded.Chests)
        if (info && (info->ChestID == id || info->ChestID.empty())) _save.Chests[id] = info;
    // The game writes each chest under its id and names it beside the key, so a record whose two differ had one of
    // them spoilt. Which of them tells the chest is known once the catalogue is read, which may come after the save.
    for (auto& [id, info] : loaded.Chests)
        if (info && info->ChestID != id && !info->ChestID.empty()) _unsettled.emplace_back(id, info);
    Settle();
    return true;
}

// Of the key and the ChestID of a record whose two differ, the one that names a chest of the catalogue tells it (the
// ChestID where both do). Where neither does, only a lock tells it: the free chest is the one chest that locks. The
// record is that chest's where no sound record holds it, its lock and its count of the day standing. One that tells
// no chest is written on as read, as a published catalogue that lacks its chest leaves it, for the game's own to
// tell.
void LootBoxService::Settle() {
    if (_unsettled.empty() || GetLootBoxCatalogue().empty()) return;
    const std::string file =
        fmt::format("{}/{}{}", persistence::SavePath::SavePathString(), SaveKey(), persistence::kSaveExtension);
    const auto inCatalogue = [this](const std::string& chest) {
        return std::ranges::any_of(GetLootBoxCatalogue(), [&](const LootBoxConfig& c) { return c.Id == chest; });
    };
    const auto free = std::ranges::find(GetLootBoxCatalogue(), EChestType::Free, &LootBoxConfig::TypeOfChest);
    for (auto& [id, info] : std::exchange(_unsettled, {})) {
        const bool byKey = inCatalogue(id) && !inCatalogue(info->ChestID);
        const bool byLock = !inCatalogue(id) && !inCatalogue(info->ChestID);
        if (byLock && (info->CanUnlockTime <= 0 || free == GetLootBoxCatalogue().end())) {
            Log::Warning(
                "{}: Save.Chests.{}: neither the key nor the ChestID \"{}\" names a chest of the catalogue, "
                "and no lock tells one; the record is written on as read",
                file, id, info->ChestID);
            _untold.emplace_back(id, info);
            continue;
        }
        const std::string chest = byLock ? free->Id : byKey ? id : info->ChestID;
        if (_save.Chests.contains(chest)) {
            Log::Warning("{}: Save.Chests.{}: a record of the chest \"{}\", which another record holds, is left out",
                         file, id, chest);
            continue;
        }
        if (byLock) {
            Log::Warning(
                "{}: Save.Chests.{}: neither the key nor the ChestID \"{}\" names a chest; the record has a "
                "lock, and is the free chest \"{}\"'s",
                file, id, info->ChestID, chest);
        } else if (byKey) {
            Log::Warning("{}: Save.Chests.{}.ChestID: \"{}\" names no chest; the record is the chest of its key", file,
                         id, info->ChestID);
        } else {
            Log::Warning("{}: Save.Chests.{}: the record names the chest \"{}\", and is that chest's", file, id, chest);
        }
        info->ChestID = chest;
        _save.Chests[chest] = info;
    }
}

}  // namespace orbika::shop
