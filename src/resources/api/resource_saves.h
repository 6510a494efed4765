#pragma once

namespace orbika::resources {

// Amounts and capacities, under "Station Resources".
class IStationResourcesSaveService {
public:
    virtual ~IStationResourcesSaveService() = default;
    virtual void Save() = 0;
    // From the save, or else from the game-wide config's defaults.
    virtual void Load() = 0;
};

// Every generator's stacks and progress, under "Resource Generators".
class IResourceGenerationSaveService {
public:
    virtual ~IResourceGenerationSaveService() = default;
    virtual void Save() = 0;
    // Registers what was saved, so that the modules' set-up finds it.
    virtual void Load() = 0;
};

}  // namespace orbika::resources
