#include "resources/store/resource_store.h"

#include <algorithm>
#include <cmath>

#include "persistence/api/save_service.h"
#include "platform/log.h"

namespace orbika::resources {

// The storage

bool StationResourceStorage::TryRegisterResource(std::shared_ptr<AStationResource> resource) {
    if (!resource) return false;
    for (const auto& registered : _allResources) {
        if (registered == resource || registered->Id == resource->Id) return false;
    }
    _allResources.push_back(std::move(resource));
    return true;
}

AStationResource* StationResourceStorage::GetStationResource(std::string_view resourceId) const {
    for (const auto& resource : _allResources) {
        if (resource->Id == resourceId) return resource.get();
    }
    return nullptr;
}

// The manager

float StationResourceManager::Deposit(AStationResource& resource, float amount, Callback<> onSuccess,
                                      Callback<> onFail) {
    if (!(amount >= 0) || !std::isfinite(amount)) {
        if (onFail) onFail();
        return 0;
    }
    // An amount above the room, kept from a larger one, takes nothing in and is not cut.
    const bool overflows = resource.Amount + amount >= resource.MaxAmount;
    const float accepted = overflows ? std::max(0.0f, resource.MaxAmount - resource.Amount) : amount;
    resource.LastIncomeAmount.push_back(accepted);
    resource.Amount = overflows ? std::max(resource.Amount, resource.MaxAmount) : resource.Amount + amount;
    SaveAtEndOfFrame();
    if (onSuccess) onSuccess();
    resource.OnAmountChanged.Invoke(amount);
    Announce(resource);
    return accepted;
}

void StationResourceManager::InstantDeposit(AStationResource& resource, float amount, Callback<> onSuccess,
                                            Callback<> onFail) {
    if (!(amount >= 0) || !std::isfinite(amount)) {
        if (onFail) onFail();
        return;
    }
    resource.Amount = std::max(resource.Amount, std::min(resource.Amount + amount, resource.MaxAmount));
    SaveAtEndOfFrame();
    if (onSuccess) onSuccess();
    resource.OnAmountChanged.Invoke(amount);
    Announce(resource);
}

// Something that is not a number is ignored like a negative amount: it would otherwise empty the store.
void StationResourceManager::Withdraw(AStationResource& resource, float amount, Callback<> onSuccess,
                                      Callback<> onFail) {
    if (!(amount >= 0) || !std::isfinite(amount)) return;
    if (amount > resource.Amount) {
        if (onFail) onFail();
        return;
    }
    resource.Amount = std::max(0.0f, resource.Amount - amount);
    if (onSuccess) onSuccess();
    resource.OnAmountChanged.Invoke(-amount);
    Announce(resource);
}

// A withdrawal of the difference would round in a float.
void StationResourceManager::HoldTo(AStationResource& resource, float most) {
    if (!(resource.Amount > most) || !(most >= 0)) return;
    const float cut = resource.Amount - most;
    resource.Amount = most;
    resource.OnAmountChanged.Invoke(-cut);
    Announce(resource);
}

void StationResourceManager::IncreaseMaxAmountBy(AStationResource* resource, float value, Callback<> onSuccess) {
    if (!resource || !std::isfinite(value)) return;
    resource->MaxAmount += value;
    resource->OnMaxAmountChanged.Invoke(value);
    if (onSuccess) onSuccess();
    Announce(*resource);
}

void StationResourceManager::DecreaseMaxAmountBy(AStationResource* resource, float value, Callback<> onSuccess,
                                                 Callback<> onFail) {
    if (!resource || !std::isfinite(value)) return;
    if (value > resource->MaxAmount) {
        if (onFail) onFail();
        return;
    }
    resource->MaxAmount -= value;
    resource->Amount = std::min(resource->Amount, resource->MaxAmount);
    resource->OnMaxAmountChanged.Invoke(value);
    if (onSuccess) onSuccess();
    Announce(*resource);
}

void StationResourceManager::Announce(AStationResource& resource) {
    OnStationResourceManagerChangedEvent.Invoke({&resource, resource.Amount, resource.MaxAmount});
}

void StationResourceManager::SaveAtEndOfFrame() {
    if (_saves) _saves->SaveAtEndOfFrame({this, &StationResourceManager::SaveAmounts});
}

void StationResourceManager::SaveAmounts() {
    if (_record && _record->IsLoaded()) _record->Save();
}

// The save

namespace {

struct SavedResource {
    std::string Id;
    float Amount = 0;
    float MaxAmount = 0;
    float GatheredRoom = 0;
    std::vector<float> LastIncomeAmount;

    void Fields(Archive& a) {
        a("Id", Id);
        a("Amount", Amount);
        a("MaxAmount", MaxAmount);
        a("GatheredRoom", GatheredRoom);
        a("LastIncomeAmount", LastIncomeAmount);
    }
};

struct StorageRecord {
    std::vector<SavedResource> _allResources;

    void Fields(Archive& a) { a("_allResources", _allResources); }
};

// An earlier game wrote no gathered room: its stock is kept within the rooms that stand.
struct LoadedResource : ResourceSaveData {
    float GatheredRoom = 0;
    int PlaceAsWritten = 0;

    void Fields(Archive& a) {
        ResourceSaveData::Fields(a);
        a("GatheredRoom", GatheredRoom, AtLeast(0.f));
    }
};

struct LoadData {
    std::vector<LoadedResource> _allResources;

    void Fields(Archive& a) { a("_allResources", _allResources); }
};

}  // namespace

void StationResourcesSaveService::Save() {
    StorageRecord record;
    for (const auto& resource : ResourceStorage->AllResources()) {
        // What was spent since is no more the player's above the room: the stock may not come back past the room
        // that stands, nor a damaged one past the room that it was gathered in.
        resource->GatheredRoom =
            std::max({resource->MaxAmount, resource->BuiltInRoom, std::min(resource->GatheredRoom, resource->Amount)});
        record._allResources.push_back({resource->Id,
                                        resource->Amount,
                                        resource->MaxAmount,
                                        resource->GatheredRoom,
                                        {resource->LastIncomeAmount.begin(), resource->LastIncomeAmount.end()}});
    }
    SaveService->Save(record, kSaveKey);
}

void StationResourcesSaveService::Load() {
    _isLoaded = true;
    LoadData save;
    if (SaveService->TryToLoad(kSaveKey, save)) {
        const auto& resources = ResourceStorage->AllResources();
        const auto saved = [&](const std::string& id) {
            return std::ranges::any_of(save._allResources, [&](const LoadedResource& entry) { return entry.Id == id; });
        };
        for (LoadedResource entry : save._allResources) {
            // The game writes the resources in the order they were registered: an entry whose id names none is the
            // one at its place in the file, where that one has no entry of its own. An entry left out before it takes
            // no place from it.
            const auto at = static_cast<size_t>(entry.PlaceAsWritten);
            if (!ResourceStorage->GetStationResource(entry.Id)) {
                const bool told = at < resources.size() && !saved(resources[at]->Id);
                Log::Warning("The saved station resource \"{}\" names none; {}", entry.Id,
                             told ? fmt::format("it is \"{}\", written at its place", resources[at]->Id)
                                  : std::string("it is left out"));
                if (!told) continue;
                entry.Id = resources[at]->Id;
            }
            Apply(entry, entry.GatheredRoom);
        }
        return;
    }
    if (!DefaultConfig) return;
    for (const ResourceSaveData& entry : DefaultConfig->Resources) Apply(entry, 0);
}

void StationResourcesSaveService::Apply(const ResourceSaveData& entry, float gatheredRoom) const {
    AStationResource* resource = ResourceStorage->GetStationResource(entry.Id);
    if (!resource) return;
    // Each value that makes no sense costs itself alone: the room is worked out again from the modules at the start.
    const auto sound = [](float value) { return std::isfinite(value) && value >= 0; };
    if (!sound(entry.Amount)) {
        Log::Warning("The saved station resource \"{}\" holds {}; it keeps {}", entry.Id, entry.Amount,
                     resource->Amount);
    }
    if (!sound(entry.MaxAmount)) {
        Log::Warning("The saved station resource \"{}\" has a room of {}; the modules that stand give it again",
                     entry.Id, entry.MaxAmount);
    }
    if (sound(entry.Amount)) resource->Amount = entry.Amount;
    if (sound(entry.MaxAmount)) resource->MaxAmount = entry.MaxAmount;
    // The game writes a gathered room no larger than the stock or the room beside it, but for the built-in room,
    // which the start works out again: a larger one keeps nothing more, and would lift the floor of time away.
    resource->GatheredRoom =
        std::isfinite(gatheredRoom) ? std::min(gatheredRoom, std::max(resource->Amount, resource->MaxAmount)) : 0;
}

// The saver

void StationResourcesSaverView::Initialize(IStationResourcesSaveService* saveService,
                                           IResourceGenerationSaveService* generationSaveService,
                                           persistence::ISaveService& saves) {
    _saveService = saveService;
    _generationSaveService = generationSaveService;
    saves.OnSaveAll.Add(this, &StationResourcesSaverView::SaveAll);
}

void StationResourcesSaverView::SaveAll() {
    if (_saveService) _saveService->Save();
    if (_generationSaveService) _generationSaveService->Save();
}

}  // namespace orbika::resources
