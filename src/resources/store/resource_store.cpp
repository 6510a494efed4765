#include "resources/store/resource_store.h"

#include <algorithm>
#include <cmath>

#include "engine/core/guard.h"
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

// A withdrawal of the difference would round in a float. The hold ends the putting back of a saved stock, and is told
// as that is.
void StationResourceManager::HoldTo(AStationResource& resource, float most) {
    if (!(resource.Amount > most) || !(most >= 0)) return;
    const float cut = resource.Amount - most;
    resource.Amount = most;
    TellPutBack(resource, -cut);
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

void StationResourceManager::AnnouncePutBack(AStationResource& resource, float before) {
    if (resource.Amount != before) TellPutBack(resource, resource.Amount - before);
}

void StationResourceManager::TellPutBack(AStationResource& resource, float change) {
    resource.IsPuttingBack = true;
    const ScopeExit told([&resource] { resource.IsPuttingBack = false; });
    resource.OnAmountChanged.Invoke(change);
    Announce(resource);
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
    // The entry as the file holds it, whose values the warnings name by the file and the field.
    Json Read;

    void Fields(Archive& a) {
        if (a.IsReading()) Read = a.Source();
        ResourceSaveData::Fields(a);
        a("GatheredRoom", GatheredRoom, AtLeast(0.f));
    }
};

struct LoadData {
    std::vector<LoadedResource> _allResources;
    // The record as the file holds it, whose list the warning of a store without an entry names.
    Json Read;

    void Fields(Archive& a) {
        if (a.IsReading()) Read = a.Source();
        a("_allResources", _allResources);
    }
};

// Warns of the value `field` of an entry as the file holds it, after the file and the field as every record's
// warning names them (the entry's place where the field is missing); one of the built-in config is named by its id.
void WarnOf(const Json* read, std::string_view field, std::string_view problem) {
    if (const Json* member = read ? read->Find(field) : nullptr) return member->Warn(problem);
    if (read) return read->Warn(problem);
    Log::Warning("The station resource {}", problem);
}

}  // namespace

struct StationResourcesSaveService::Untold {
    std::vector<LoadedResource> Entries;
    // Whether each resource, in the order they were registered, has an entry of its own.
    std::vector<bool> Owned;
    // The record read, as the file holds it.
    Json Read;
};

StationResourcesSaveService::StationResourcesSaveService() = default;
StationResourcesSaveService::~StationResourcesSaveService() = default;

void StationResourcesSaveService::Save() {
    // Until the entries whose id is spoilt are told, the file holds them as they were read.
    if (_untold) return;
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
    _read.clear();
    LoadData save;
    if (SaveService->TryToLoad(kSaveKey, save)) {
        // The game writes each resource once, at its place: where two entries name one, the one at its place (else
        // the first) is its entry, and another is told as one whose id names none, so that no stock is lost to it.
        const auto& resources = ResourceStorage->AllResources();
        std::vector<const LoadedResource*> owners(resources.size(), nullptr);
        Untold untold;
        for (size_t name = 0; name < resources.size(); ++name) {
            for (const LoadedResource& entry : save._allResources) {
                if (entry.Id != resources[name]->Id) continue;
                const bool atItsPlace = entry.PlaceAsWritten == static_cast<int>(name);
                if (!owners[name] || atItsPlace) owners[name] = &entry;
                if (atItsPlace) break;
            }
            untold.Owned.push_back(owners[name] != nullptr);
        }
        for (LoadedResource& entry : save._allResources) {
            if (std::ranges::find(owners, &entry) != owners.end()) {
                Apply(entry, entry.GatheredRoom, &entry.Read);
            } else {
                untold.Entries.push_back(std::move(entry));
            }
        }
        // The game writes every resource, so one that the file lacks is told too, once the modules stand.
        if (!untold.Entries.empty() || std::ranges::find(untold.Owned, false) != untold.Owned.end()) {
            untold.Read = std::move(save.Read);
            _untold = std::make_unique<Untold>(std::move(untold));
        }
        return;
    }
    if (!DefaultConfig) return;
    for (const ResourceSaveData& entry : DefaultConfig->Resources) Apply(entry, 0, nullptr);
}

// The game writes the resources in the order they were registered, and the room of each beside its stock: an entry
// whose id names none, or names a resource whose own entry is another, is the one at its place in the file (an entry
// left out before it takes no place from it) where its room is that one's, else the one whose room it is, else the one
// at its place, else the one resource with no entry of its own. Each is told once the modules stand and the rooms are
// theirs again. A resource left with no entry at all, which the game never writes so, starts as a new game's does.
void StationResourcesSaveService::TellSpoiltEntries(StationResourceManager& manager) {
    const std::unique_ptr<Untold> untold = std::move(_untold);
    if (!untold) return;
    const auto& resources = ResourceStorage->AllResources();
    std::vector<int> places;
    for (const LoadedResource& entry : untold->Entries) places.push_back(entry.PlaceAsWritten);
    const auto fits = [&](size_t entry, size_t resource) {
        const float written = untold->Entries[entry].MaxAmount;
        const float room = resources[resource]->MaxAmount;
        return room > 0 && std::abs(written - room) <= room * 1e-5f;
    };
    const std::vector<records::ToldName> told = records::TellSpoiltNames(untold->Owned, places, fits);
    std::vector<bool> owned = untold->Owned;
    for (size_t index = 0; index < told.size(); ++index) {
        LoadedResource& entry = untold->Entries[index];
        const auto [name, by] = told[index];
        std::string how = "it is left out";
        if (name >= 0) {
            entry.Id = resources[static_cast<size_t>(name)]->Id;
            how = fmt::format("it is \"{}\", {}", entry.Id,
                              by == records::ToldBy::Place           ? "written at its place"
                              : by == records::ToldBy::WhatItCarries ? "the one whose room it holds"
                                                                     : "the one resource with no entry of its own");
        }
        const Json* id = entry.Read.Find("Id");
        const bool isNamedTwice = id && id->IsString() && ResourceStorage->GetStationResource(id->AsString());
        WarnOf(&entry.Read, "Id",
               !id ? fmt::format("it has no id; {}", how)
               : isNamedTwice
                   ? fmt::format("\"{}\" is named by another entry too; {}", id->AsString(), how)
                   : fmt::format("{} names none; {}",
                                 id->IsString() ? fmt::format("\"{}\"", id->AsString()) : records::Shown(*id), how));
        if (name < 0) continue;
        owned[static_cast<size_t>(name)] = true;
        PutBack(manager, *resources[static_cast<size_t>(name)], entry, entry.GatheredRoom, &entry.Read);
    }
    for (size_t name = 0; name < resources.size(); ++name) {
        if (owned[name]) continue;
        AStationResource& resource = *resources[name];
        ResourceSaveData fresh{.Id = resource.Id, .Amount = resource.Amount, .MaxAmount = resource.MaxAmount};
        if (DefaultConfig) {
            const auto starting = std::ranges::find(DefaultConfig->Resources, resource.Id, &ResourceSaveData::Id);
            if (starting != DefaultConfig->Resources.end()) fresh.Amount = starting->Amount;
        }
        WarnOf(&untold->Read, "_allResources",
               fmt::format("\"{}\" has no entry; it starts as a new game's store, with {}", resource.Id, fresh.Amount));
        PutBack(manager, resource, fresh, 0, nullptr);
    }
}

void StationResourcesSaveService::PutBack(StationResourceManager& manager, AStationResource& resource,
                                          const ResourceSaveData& entry, float gatheredRoom, const Json* read) {
    const float before = resource.Amount;
    const float room = resource.MaxAmount;
    Apply(entry, gatheredRoom, read);
    // The room stays the one that the modules rebuilt.
    resource.MaxAmount = room;
    manager.AnnouncePutBack(resource, before);
}

void StationResourcesSaveService::Apply(const ResourceSaveData& entry, float gatheredRoom, const Json* read) {
    AStationResource* resource = ResourceStorage->GetStationResource(entry.Id);
    if (!resource) return;
    if (read) _read.insert_or_assign(entry.Id, *read);
    // Each value that makes no sense costs itself alone: the room is worked out again from the modules at the start.
    const auto sound = [](float value) { return std::isfinite(value) && value >= 0; };
    if (!sound(entry.Amount)) {
        WarnOf(read, "Amount", fmt::format("\"{}\" holds {}; it keeps {}", entry.Id, entry.Amount, resource->Amount));
    }
    if (!sound(entry.MaxAmount)) {
        WarnOf(read, "MaxAmount",
               fmt::format("\"{}\" has a room of {}; the modules that stand give it again", entry.Id, entry.MaxAmount));
    }
    if (sound(entry.Amount)) resource->Amount = entry.Amount;
    if (sound(entry.MaxAmount)) resource->MaxAmount = entry.MaxAmount;
    // The game writes a gathered room no larger than the stock or the room beside it, but for the built-in room,
    // which the start works out again: a larger one keeps nothing more, and would lift the floor of time away.
    resource->GatheredRoom =
        std::isfinite(gatheredRoom) ? std::min(gatheredRoom, std::max(resource->Amount, resource->MaxAmount)) : 0;
}

void StationResourcesSaveService::WarnOfSaved(const AStationResource& resource, std::string_view field,
                                              std::string_view problem) const {
    const auto read = _read.find(resource.Id);
    WarnOf(read == _read.end() ? nullptr : &read->second, field, problem);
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
