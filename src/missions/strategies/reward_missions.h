#pragma once

#include <optional>
#include <set>

#include "expeditions/capsule/api/capsule_signals.h"
#include "missions/api/mission_signals.h"
#include "missions/strategies/strategy_bases.h"
#include "shop/api/loot_boxes.h"
#include "shop/api/shop_catalogue.h"

namespace orbika::persistence {
class ISaveService;
}

// Missions about chests, the capsule and the daily missions themselves.
namespace orbika::missions {

class MissionsService;

// Chests opened, of any type or of one.
template <class Base>
class TOpenLootBoxesMission : public Base {
public:
    explicit TOpenLootBoxesMission(std::optional<shop::EChestType> type = std::nullopt) : _type(type) {}
    IconType GetIconType() const override { return IconType::OpenLootBoxes; }
    int Difficulty() const override { return 1; }
    void Unsubscribe() override { _lootBoxes->OnOpenLootBox.RemoveAll(this); }

protected:
    void Subscribe() override {
        _lootBoxes->OnOpenLootBox.Add(this, [this](const shop::LootBoxConfig& chest) {
            if (_type && chest.TypeOfChest != *_type) return;
            ++this->Save().CurrentValue;
            this->OnValueChanged();
        });
    }

    std::optional<shop::EChestType> _type;
    Inject<shop::ILootBoxService> _lootBoxes{this};
};

class CollectCapsuleMission : public ACountSignalMission<ADailyMissionStrategy, expeditions::CapsuleOpenSignal> {
public:
    IconType GetIconType() const override { return IconType::Capsule; }
    int Difficulty() const override { return 1; }

protected:
    void OnSignal() override { Count(); }
};

// Weekly kinds that count the claims of daily missions.
class ABaseCompletionDailyMission : public ASignalMission<AWeeklyMissionStrategy, ClaimedRewardMissionSignal> {
public:
    IconType GetIconType() const override { return IconType::Completion; }

protected:
    void OnSignal(AMissionStrategy* claimed) override {
        if (claimed && claimed->TimePeriodMission == ETimePeriodMission::Daily) OnDailyMissionCompleted(*claimed);
    }
    virtual void OnDailyMissionCompleted(AMissionStrategy& claimed) = 0;
};

class CompleteDailyMissions : public ABaseCompletionDailyMission {
public:
    int Difficulty() const override { return 1; }

protected:
    void OnDailyMissionCompleted(AMissionStrategy&) override {
        ++Save().CurrentValue;
        OnValueChanged();
    }
};

// Calendar days of the week with a claimed daily mission; the days are saved.
class CompleteDailyMissionInDifferentDay : public ABaseCompletionDailyMission {
public:
    static constexpr const char* kSaveKey = "DaysForDailyMission";
    int Difficulty() const override { return 3; }

protected:
    void OnInitializeDefaultValue() override;
    void Loaded() override;
    void OnDailyMissionCompleted(AMissionStrategy& claimed) override;

    std::set<int> _days;
    Inject<persistence::ISaveService> _saves{this};
};

// Daily claims within one mission day.
class CompletedAllDailyMission : public ABaseCompletionDailyMission {
public:
    static constexpr const char* kCurrentDayKey = "CurrentDay";
    static constexpr const char* kCompleteDayKey = "CompleteMissionDay";
    int Difficulty() const override { return 2; }
    void CompleteMission() override;

protected:
    void OnInitializeDefaultValue() override;
    void Loaded() override;
    void OnDailyMissionCompleted(AMissionStrategy& claimed) override;

    Inject<persistence::ISaveService> _saves{this};
    Inject<MissionsService> _missions{this};
};

}  // namespace orbika::missions
