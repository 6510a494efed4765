#include "missions/strategies/economy_missions.h"

#include <algorithm>

#include "balance/api/currencies.h"
#include "framework/services/logging.h"
#include "mining/api/asteroid.h"
#include "mining/api/mining_manager.h"
#include "mining/api/shuttle.h"
#include "missions/api/mission_records.h"
#include "persistence/api/save_data.h"
#include "platform/log.h"
#include "resources/api/resource_generation_manager.h"
#include "resources/api/station_resources.h"

namespace orbika::missions {

// Resources

resources::AStationResource* ACollectResourceMission::Resource() {
    if (!_resource) _resource = _storage->GetStationResource(_resourceId);
    return _resource;
}

void ACollectResourceMission::OnInitializeDefaultValue() {
    resources::AStationResource* resource = Resource();
    if (!resource) return;
    Save().BaseValue = Save().CurrentValue = WholePart(_capacity ? resource->MaxAmount : resource->Amount);
}

void ACollectResourceMission::Subscribe() {
    resources::AStationResource* resource = Resource();
    if (!resource) return;
    (_capacity ? resource->OnMaxAmountChanged : resource->OnAmountChanged)
        .Add(this, &ACollectResourceMission::OnChange);
}

void ACollectResourceMission::Unsubscribe() {
    if (!_resource) return;
    _resource->OnAmountChanged.RemoveAll(this);
    _resource->OnMaxAmountChanged.RemoveAll(this);
}

void ACollectResourceMission::OnChange(float change) {
    // Withdrawals never lower the progress, and the stock that a save puts back was gathered before.
    if (!(change > 0) || (_resource && _resource->IsPuttingBack)) return;
    Save().CurrentValue += WholePart(change);
    OnValueChanged();
}

void ACollectResourceNTimesMission::Subscribe() {
    _generation->OnResourceCollected.Add(this, [this](resources::AStationResource& resource) {
        if (resource.Id != _resourceId) return;
        ++Save().CurrentValue;
        OnValueChanged();
    });
}

void ACollectResourceNTimesMission::Unsubscribe() { _generation->OnResourceCollected.RemoveAll(this); }

// Mining

void CollectCashFromMiningMission::OnSignal(double amount) {
    Save().CurrentValue += _countCollections ? 1 : WholePart(amount);
    OnValueChanged();
}

// Ore mined only raises the count. A count below its start was never counted so: a load below nothing, which no trip
// brings any more, counted it down in an earlier release; it comes back at its start.
void MiningOreMission::Loaded() {
    if (!(Save().CurrentValue < Save().BaseValue)) return;
    Log::Warning("{}/{}{}: mission {}: CurrentValue: {} is below the ore counted at its start; it is held to {}",
                 persistence::SavePath::SavePathString(), kDailySaveKey, persistence::kSaveExtension, Save().Id,
                 Save().CurrentValue, Save().BaseValue);
    Save().CurrentValue = Save().BaseValue;
}

void MiningOreMission::OnSignal(Ref<mining::IAsteroid>, double ore) {
    if (!(ore > 0)) return;
    Save().CurrentValue += WholePart(ore);
    OnValueChanged();
}

void AMineAsteroidsMission::OnSignal(Ref<mining::IAsteroid> asteroid) {
    if (!asteroid || std::ranges::find(_targets, asteroid->Id()) == _targets.end()) return;
    ++Save().CurrentValue;
    OnValueChanged();
}

// The wallet

balance::ICurrency* CollectCashMission::Soft() {
    if (!_soft) {
        _soft = _wallet->TryGetCurrency(balance::SoftCurrency::kId);
        if (!_soft) _logger->PrintLog("The wallet holds no soft currency", "Missions", LogType::Error);
    }
    return _soft;
}

void CollectCashMission::OnInitializeDefaultValue() {
    if (balance::ICurrency* soft = Soft()) Save().BaseValue = Save().CurrentValue = soft->Amount();
}

void CollectCashMission::Subscribe() {
    balance::ICurrency* soft = Soft();
    if (!soft) return;
    _lastSeen = soft->Amount();
    soft->OnAmountChange.Add(this, [this](balance::ICurrency&, double balance) {
        if (balance > _lastSeen) {
            Save().CurrentValue += balance - _lastSeen;
            _lastSeen = balance;
            OnValueChanged();
            return;
        }
        _lastSeen = balance;
    });
}

void CollectCashMission::Unsubscribe() {
    if (_soft) _soft->OnAmountChange.RemoveAll(this);
}

// Shuttles

std::optional<double> AutomateShuttlesMission::Measure() {
    return static_cast<double>(std::ranges::count_if(
        _mining->AllShuttlesList(), [](const Ref<mining::ISpaceShuttle>& s) { return s && s->IsPilotAssigned(); }));
}

void AutomateShuttlesMission::Hook(mining::ISpaceShuttle& shuttle) {
    shuttle.OnPilotAssigned.Add(this, [this] { Recount(); });
    shuttle.OnPilotUnassigned.Add(this, [this] { Recount(); });
}

void AutomateShuttlesMission::Subscribe() {
    for (const Ref<mining::ISpaceShuttle>& shuttle : _mining->AllShuttlesList())
        if (shuttle) Hook(*shuttle);
    _mining->OnShuttleAdded.Add(this, &AutomateShuttlesMission::Hook);
}

void AutomateShuttlesMission::Unsubscribe() {
    _mining->OnShuttleAdded.RemoveAll(this);
    for (const Ref<mining::ISpaceShuttle>& shuttle : _mining->AllShuttlesList()) {
        if (!shuttle) continue;
        shuttle->OnPilotAssigned.RemoveAll(this);
        shuttle->OnPilotUnassigned.RemoveAll(this);
    }
}

}  // namespace orbika::missions
