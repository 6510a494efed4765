#pragma once

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "station/api/configurator_state.h"

namespace orbika {
class SceneObject;
}

namespace orbika::station {

class AbstractCellView;
struct StationModuleConfig;

// A preference. While it is 1, the build button shows no pin.
inline constexpr const char* kOpenedBuildKey = "OpenedBuild";

// How a grid cell is shown in build mode. Cells under the preview are acceptable or unacceptable.
enum class ECellState { Default, Available, Acceptable, Unacceptable, Hidden };
ORBIKA_ENUM(ECellState, Default, Available, Acceptable, Unacceptable, Hidden)

enum class EConfiguratorStateChangeReason { None, Build, CatalogClose };
ORBIKA_ENUM(EConfiguratorStateChangeReason, None, Build, CatalogClose)

struct ConfiguratorStateChangeEventArgs {
    EConfiguratorState State = EConfiguratorState::None;
    EConfiguratorStateChangeReason Reason = EConfiguratorStateChangeReason::None;
};

// Build mode's state machine, and the one place where modules come into being.
class IStationConfigurator {
public:
    virtual ~IStationConfigurator() = default;

    // Any state may be entered from any other, the current one too.
    virtual EConfiguratorState State() const = 0;
    virtual void ChangeState(EConfiguratorState state,
                             EConfiguratorStateChangeReason reason = EConfiguratorStateChangeReason::None) = 0;
    Event<const ConfiguratorStateChangeEventArgs&> OnChangeStateEventHandler;
    // A module's view has changed the state that it shows.
    Event<> OnModuleChangeStateAction;

    // The grid
    virtual Vec3 CellWorldSize() const = 0;
    virtual Vec3 WorldOrigin() const = 0;
    virtual int WorldWidth() const = 0;
    virtual int AmountActiveGridCells() const = 0;

    // Placing a module
    virtual void SetActiveModuleTemplate(const std::shared_ptr<StationModuleConfig>& config) = 0;
    virtual Ref<SceneObject> SpawnPreviewModule(const std::shared_ptr<StationModuleConfig>& config) = 0;
    virtual void OnConfirmSelection(const std::vector<Ref<AbstractCellView>>& placementCells,
                                    const std::vector<ECellState>& selectedStates, Callback<> positive,
                                    Callback<> negative) = 0;

    virtual void SkipAllBuildingProcess() = 0;
};

// The station's measurements in world units.
class IStationConfigurationProvider {
public:
    virtual ~IStationConfigurationProvider() = default;

    virtual int CellSize() const = 0;
    virtual Vec2 StationSize() const = 0;
    virtual Vec2 WorldSize() const = 0;
};

}  // namespace orbika::station
