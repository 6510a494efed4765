/*
 * Keeps a module's object in the scene in step with its data. Attach comes before all else in
 * Initialize, because the remaining steps read ModuleData. From then on, events from the data
 * change skins, and ChangeState shows or hides the body and stops the construction effect. The
 * walkable surface is rebuilt whenever the body's visibility alters the floor. The command module
 * replaces parts of this with a shorter path of its own.
 */
#include "station/api/module_view.h"

#include "engine/navigation/nav_surface.h"
#include "engine/scene/scene_object.h"
#include "framework/services/logging.h"
#include "station/api/module.h"
#include "station/api/module_skins.h"
#include "station/api/station_signals.h"
#include "station/construction/building_fx_provider.h"
#include "station/views/dissolve_vfx.h"

namespace orbika::station {

// Setting up

void AStationModuleView::OnCreate() {
    for (const Ref<DockingSocket>& socket : _parts.DockingSockets) {
        socket->OnDockingAction.Add(this, &AStationModuleView::OnDock);
        socket->OnUndockingAction.Add(this, &AStationModuleView::OnUndock);
    }
}

void AStationModuleView::OnDisable() {
    for (const Ref<DockingSocket>& socket : _parts.DockingSockets) {
        // A socket may already be gone when the view is disabled.
        if (!socket) continue;
        socket->OnDockingAction.Remove(this, &AStationModuleView::OnDock);
        socket->OnUndockingAction.Remove(this, &AStationModuleView::OnUndock);
    }
}

void AStationModuleView::Initialize(ModulePtr data, Ref<framework::ILoggerService> logger) {
    Attach(std::move(data), std::move(logger));
    InitUpgradeComponents();
    // Must run once for each view: a second call would negate the sockets' values back.
    Rotate();
}

void AStationModuleView::Attach(ModulePtr data, Ref<framework::ILoggerService> logger) {
    _logger = std::move(logger);
    ModuleData = std::move(data);
    ModuleData->OnUpgradeHandler.Add(this, &AStationModuleView::UpgradeStation);
    ModuleData->OnUnlockFinishedEventHandler.Add(this, &AStationModuleView::OnUnlockFinish);
    ModuleData->OnEquipmentUpgradeEventHandler.Add(this, &AStationModuleView::UpgradeEventEquipment);
    SetOccupiedCells(ModuleData->OccupiedCells());
}

void AStationModuleView::SetOccupiedCells(const std::vector<CellPtr>& cells) {
    for (const Ref<DockingSocket>& socket : _parts.DockingSockets) {
        // Takes the first cell in the list within one cell size, not the closest of them. With
        // cells of size 4 at x 0 and 4, a socket at x -2 reaches only the first, and one at x 6
        // only the second. A socket that reaches none keeps the cell it had, if any, and
        // DockingCellIndex throws when there is none.
        const auto nearest = std::ranges::find_if(cells, [&](const CellPtr& cell) {
            return glm::distance(cell->Position(), socket->Position()) <= cell->Size();
        });
        if (nearest != cells.end()) socket->SetNearestCell(*nearest);
    }
}

void AStationModuleView::Rotate() {
    const EModuleLookDirection look = ModuleData->LookDirection;
    if (look != EModuleLookDirection::PosX && look != EModuleLookDirection::NegX) return;
    for (const Ref<DockingSocket>& socket : _parts.DockingSockets) {
        socket->InvertAlignment();
        socket->InvertPolarity();
    }
}

void AStationModuleView::InitUpgradeComponents() {
    // References that are already set win over the search. Both components are used below without
    // a check, so a module's object must carry them.
    if (!_parts.ModuleUpgrade)
        _parts.ModuleUpgrade = GetObject().GetComponentInChildren<AbstractModuleUpgradeComponent>();
    if (!_parts.EquipmentUpgrade) {
        _parts.EquipmentUpgrade = GetObject().GetComponentInChildren<ModuleEquipmentUpgradeComponent>();
    }

    _parts.ModuleUpgrade->Init(ModuleData->CurrentLevel(), ModuleData->MaximumLevel());
    ModuleEquipmentUpgradeComponent* equipment = &*_parts.EquipmentUpgrade;
    ModuleData->OnSelectModuleEquipmentEventHandler.Add(equipment,
                                                        &ModuleEquipmentUpgradeComponent::SelectEquipmentEventHandler);
    ModuleData->OnDeselectModuleEquipmentEventHandler.Add(
        equipment, &ModuleEquipmentUpgradeComponent::DeselectEquipmentEventHandler);
    // In other states the equipment waits for ShowMainBody, which ChangeState calls on reaching
    // InUpgrade or Working.
    if (CurrentModuleState() == EModuleState::Working) ShowEquipmentSkins();
}

// The state

EModuleState AStationModuleView::CurrentModuleState() const { return ModuleData->ModuleState; }

void AStationModuleView::SetState(EModuleState state) { ModuleData->ModuleState = state; }

void AStationModuleView::ChangeState(EModuleState state) {
    // The state is written first, so that everything called below, and the listeners at the end,
    // read the new one. A state that neither branch names changes nothing visible, but is still
    // announced.
    SetState(state);
    if (state == EModuleState::InDevelopment) {
        HideMainBody();
    } else if (state == EModuleState::InUpgrade || state == EModuleState::Working) {
        ShowMainBody();
        HideBuildingFX();
    }
    OnModuleStateChangeHandler.Invoke({state});
}

void AStationModuleView::Build() {
    // The body goes first and takes its furniture along, which leaves the robot a bare floor.
    HideMainBody();
    BuildNavMeshLinks(kBuildingArea);
    // This hides the body as well, but too late for the surface, which is already built by then.
    ChangeState(EModuleState::InDevelopment);
}

void AStationModuleView::RestoreInUpgradeState() {
    BuildNavMeshLinks(kWalkableArea);
    ChangeState(EModuleState::InUpgrade);
}

void AStationModuleView::ShowMainBody() {
    _parts.MainBodyGroup->SetActive(true);
    _parts.ModuleUpgrade->Init(ModuleData->CurrentLevel(), ModuleData->MaximumLevel());
    ShowEquipmentSkins();
    // The surface is built once the body is active, so that it takes the body into account, and
    // the links are refreshed after it.
    BuildNavMeshLinks(kWalkableArea);
    for (const Ref<NavLink>& link : _parts.ManualRefreshLink) link->Refresh();
}

void AStationModuleView::HideMainBody() { _parts.MainBodyGroup->SetActive(false); }

void AStationModuleView::BuildNavMeshLinks(std::string_view area) {
    // The area has to be set before Build, which uses it for the new surface.
    _parts.Surface->DefaultArea = area;
    _parts.Surface->Build();
}

// The construction effect

void AStationModuleView::ShowBuildingFX(Callback<BuildingController&> onStarted) {
    // Without an effect onStarted never runs, so nothing a caller relies on may hang on it alone.
    if (!_parts.BuildingFX) return LogMissingEffect("ShowBuildingFX", "won't be shown");
    StartRoutine(PlayBuildingFX(std::move(onStarted)));
}

// The callback is taken by value because the routine goes on after ShowBuildingFX has returned.
Routine AStationModuleView::PlayBuildingFX(Callback<BuildingController&> onStarted) {
    // A module that is placed after a frame's physics meets its neighbours only in the next one's.
    co_await NextFrame();
    co_await EndOfFrame();
    // An effect that started after the construction's end would stay for good.
    if (CurrentModuleState() != EModuleState::InDevelopment) co_return;

    // Play gets both the full time and the time left, so a construction of 60 seconds with 15 left
    // can be picked up at three quarters. The sockets are handed over only now, when the frames
    // above have let their contacts arrive.
    _parts.BuildingFX->Init()
        .SetDependencies(Normalized(ModuleData->BuildDirection.ToVector3()), _parts.DockingSockets)
        .Play(ModuleData->ConstructionTime(), ModuleData->TimeLeft(), onStarted);
}

void AStationModuleView::HideBuildingFX() {
    // ChangeState comes here on every move to InUpgrade or Working, even if no effect was playing,
    // so a module without one logs an error each time.
    if (!_parts.BuildingFX) return LogMissingEffect("HideBuildingFX", "cannot be hidden");
    _parts.BuildingFX->Stop();
}

// Skins

void AStationModuleView::UpgradeStation() {
    // A module that already works does not go through DoWork a second time.
    if (CurrentModuleState() != EModuleState::Working) DoWork();
    if (_parts.DissolveVfx) {
        // The skin changes only when the shell has closed; without the effect it changes at once.
        _parts.DissolveVfx->PlayVfx({this, &AStationModuleView::UpgradeView});
    } else {
        UpgradeView();
    }
}

void AStationModuleView::OnUnlockFinish() {
    DoWork();
    if (_parts.DissolveVfx) _parts.DissolveVfx->PlayVfx({this, &AStationModuleView::UpgradeView});
}

// The dissolve effect calls this once for each of its materials, so repeating it has to be
// harmless. The levels are read when it runs, not when the upgrade was announced.
void AStationModuleView::UpgradeView() {
    _parts.ModuleUpgrade->UpgradeView(ModuleData->CurrentLevel(), ModuleData->MaximumLevel(), false);
}

void AStationModuleView::UpgradeEventEquipment(IModule&, const ModuleEquipmentUpgradeEventArgs& args) {
    // A live upgrade is not immediate and updates the selection; ShowEquipmentSkins does the
    // reverse, as it only sets the pieces to the levels they already have.
    _parts.EquipmentUpgrade->UpgradeView(args, false, true);
}

void AStationModuleView::ShowEquipmentSkins() {
    for (const UnitPtr& equipment : ModuleData->EquipmentModels()) {
        _parts.EquipmentUpgrade->UpgradeView(ModuleEquipmentUpgradeEventArgs::Of(*equipment), true, false);
    }
}

// The log

void AStationModuleView::LogContact(std::string_view what) const {
    // The sockets are connected in OnCreate, before Attach sets the logger, so a contact can come
    // while there is none.
    if (_logger) _logger->PrintLog(GetObject().Name() + std::string(what));
}

void AStationModuleView::LogMissingEffect(std::string_view operation, std::string_view outcome) const {
    // Unlike LogContact this needs the logger, so the effect may be shown or hidden only after
    // Attach.
    _logger->PrintLog(fmt::format("{}.{}: missing reference of _buildingFX, FX {}.", TypeName(), operation, outcome),
                      LogType::Error);
}

// The command module

void StationMainModuleView::Initialize(ModulePtr data, Ref<framework::ILoggerService> logger) {
    Attach(std::move(data), std::move(logger));
    // Comes before InitUpgradeComponents, which reads the state to decide whether the equipment
    // gets its skins.
    DoWork();
    InitUpgradeComponents();
}

// Unlike the base, this hides no body, stops no effect and does not invoke
// OnModuleStateChangeHandler.
void StationMainModuleView::ChangeState(EModuleState state) {
    SetState(state);
    if (state == EModuleState::Working) ShowMainBody();
}

// Builds with the area the surface already has, and leaves body and skins alone.
void StationMainModuleView::ShowMainBody() { GetNavMeshSurface()->Build(); }

}  // namespace orbika::station
