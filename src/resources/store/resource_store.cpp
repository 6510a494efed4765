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
    std::vector<float> LastIncomeAmount;

    void Fields(Archive& a) {
        a("Id", Id);
        a("Amount", Amount);
        a("MaxAmount", MaxAmount);
        a("LastIncomeAmount", LastIncomeAmount);
    }
};

struct StorageRecord {
    std::vector<SavedResource> _allResources;

    void Fields(Archive& a) { a("_allResources", _allResources); }
};

struct LoadData {
    std::vector<ResourceSaveData> _allResources;

    void Fields(Archive& a) { a("_allResources", _allResources); }
};

}  // namespace

void StationResourcesSaveService::Save() {
    StorageRecord record;
    for (const auto& resource : ResourceStorage->AllResources()) {
        record._allResources.push_back({resource->Id,
                                        resource->Amount,
                                        resource->MaxAmount,
                                        {resource->LastIncomeAmount.begin(), resource->LastIncomeAmount.end()}});
    }
    SaveService->Save(record, kSaveKey);
}

void StationResourcesSaveService::Load() {
    _isLoaded = true;
    LoadData save;
    if (SaveService->TryToLoad(kSaveKey, save)) return Apply(save._allResources);
    if (DefaultConfig) Apply(DefaultConfig->Resources);
}

void StationResourcesSaveService::Apply(const std::vector<ResourceSaveData>& entries) const {
    for (const ResourceSaveData& entry : entries) {
        AStationResource* resource = ResourceStorage->GetStationResource(entry.Id);
        if (!resource) continue;
        const bool isSound =
            std::isfinite(entry.Amount) && std::isfinite(entry.MaxAmount) && entry.Amount >= 0 && entry.MaxAmount >= 0;
        if (!isSound) {
            Log::Warning("The saved station resource \"{}\" has {} of {}; it keeps {} of {}", entry.Id, entry.Amount,
                         entry.MaxAmount, resource->Amount, resource->MaxAmount);
            continue;
        }
        resource->Amount = entry.Amount;
        resource->MaxAmount = entry.MaxAmount;
    }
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
