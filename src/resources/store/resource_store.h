#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/injection/inject.h"
#include "engine/records/json.h"
#include "engine/scene/component.h"
#include "persistence/api/save_service.h"
#include "resources/api/initial_configs.h"
#include "resources/api/resource_saves.h"
#include "resources/api/station_resources.h"

namespace orbika::resources {

class StationResourcesSaveService;

// The three resources, in the order they were registered.
class StationResourceStorage : public Object, public IStationResourceStorage {
public:
    bool TryRegisterResource(std::shared_ptr<AStationResource> resource) override;
    AStationResource* GetStationResource(std::string_view resourceId) const override;
    using IStationResourceStorage::GetStationResource;

    const std::vector<std::shared_ptr<AStationResource>>& AllResources() const { return _allResources; }

private:
    std::vector<std::shared_ptr<AStationResource>> _allResources;
};

// Changes amounts and capacities, and tells everyone. Amounts that are not numbers are refused. What a collect or a
// reward adds is written at the end of its frame, with the record of what gave it; what is used moves every frame
// and is written in the save service's rounds. The room follows the equipment, which is saved on its own.
class StationResourceManager : public Object, public IStationResourceManager {
public:
    float Deposit(AStationResource& resource, float amount, Callback<> onSuccess = {}, Callback<> onFail = {}) override;
    void InstantDeposit(AStationResource& resource, float amount, Callback<> onSuccess = {},
                        Callback<> onFail = {}) override;
    void Withdraw(AStationResource& resource, float amount, Callback<> onSuccess = {}, Callback<> onFail = {}) override;
    void HoldTo(AStationResource& resource, float most) override;
    void IncreaseMaxAmountBy(AStationResource* resource, float value, Callback<> onSuccess = {}) override;
    void DecreaseMaxAmountBy(AStationResource* resource, float value, Callback<> onSuccess = {},
                             Callback<> onFail = {}) override;
    // Tells everyone of an amount that a save put back in play, where the boot had `before`.
    void AnnouncePutBack(AStationResource& resource, float before);

private:
    void Announce(AStationResource& resource);
    // Tells everyone of a change that puts a saved stock back, which what counts the stock made passes over.
    void TellPutBack(AStationResource& resource, float change);
    void SaveAtEndOfFrame();
    void SaveAmounts();

    Inject<persistence::ISaveService> _saves{this};
    Inject<StationResourcesSaveService> _record{this};
};

// Writes the amounts and capacities under "Station Resources", and puts them back at boot.
class StationResourcesSaveService : public Object, public IStationResourcesSaveService {
public:
    static constexpr const char* kSaveKey = "Station Resources";

    StationResourcesSaveService();
    ~StationResourcesSaveService() override;

    // Writes nothing while an entry whose id is spoilt is untold, so that the next start reads it as this one did.
    void Save() override;
    // A value that makes no sense is logged and costs itself alone; an entry whose id names no resource waits to be
    // told, by its place and its room, until the modules stand.
    void Load() override;
    // Once the modules stand: each entry whose id names no resource is the resource that its place and its room tell,
    // which has no entry of its own, else it is logged and left out; a resource that no entry is starts afresh.
    void TellSpoiltEntries(StationResourceManager& manager);
    // Until the saved amounts are put back, what the boot adds is no reason to write them.
    bool IsLoaded() const { return _isLoaded; }
    // Warns of the value `field` of the entry that `resource` was read from, naming the file and the field as every
    // record's warning does; a resource that no save put back is named alone.
    void WarnOfSaved(const AStationResource& resource, std::string_view field, std::string_view problem) const;

    Ref<persistence::ISaveService> SaveService;
    Ref<StationResourceStorage> ResourceStorage;
    std::shared_ptr<StationResourcesDefaultConfig> DefaultConfig;

private:
    // `gatheredRoom` is the room that the save says the stock was gathered in, none for a config's entry; `read` is
    // the entry as the file holds it, none for a config's entry.
    void Apply(const ResourceSaveData& entry, float gatheredRoom, const Json* read);
    // As `Apply`, once the modules stand: the room stays theirs, and the change is told as stock put back.
    void PutBack(StationResourceManager& manager, AStationResource& resource, const ResourceSaveData& entry,
                 float gatheredRoom, const Json* read);

    struct Untold;
    std::unique_ptr<Untold> _untold;
    // The entries that the resources were put back from, as the file holds them, by id.
    std::map<std::string, Json, std::less<>> _read;
    bool _isLoaded = false;
};

// Saves the resources and the generators whenever the game may be about to end.
class StationResourcesSaverView : public Component {
public:
    static constexpr const char* kTemplate = "Resources Saver";

    // The resources move every frame; they are written at each round of the save service too.
    void Initialize(IStationResourcesSaveService* saveService, IResourceGenerationSaveService* generationSaveService,
                    persistence::ISaveService& saves);

private:
    void OnApplicationQuit() override { SaveAll(); }
    void OnApplicationPause(bool isPaused) override {
        if (isPaused) SaveAll();
    }
    void OnApplicationFocus(bool hasFocus) override {
        if (!hasFocus) SaveAll();
    }
    void SaveAll();

    IStationResourcesSaveService* _saveService = nullptr;
    IResourceGenerationSaveService* _generationSaveService = nullptr;
};

}  // namespace orbika::resources
