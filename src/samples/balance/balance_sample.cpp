/*
 * Boots the balance sample and ties its units to the objects on the stage. One command loads the
 * unit models and another marks the sample's state initialized. The mediators and the manager then
 * find their units in the register by the id in a config asset, so the units must be loaded before
 * those views start. Level changes travel from a unit through its mediator to the skins, and a
 * choice in the window travels through the manager to the mediator that highlights its object.
 */
#include "samples/balance/balance_sample.h"

#include <fmt/format.h>

#include "engine/core/world.h"
#include "persistence/api/save_data.h"
#include "persistence/api/save_service.h"
#include "platform/files.h"
#include "platform/host.h"

namespace orbika::samples {
namespace {

constexpr const char* kSampleUnits = "Config/SampleUnitConfigCollection";

class LoadSampleUnitModelsCommand : public balance::LoadUnitModelsAssetCommand {
public:
    LoadSampleUnitModelsCommand() : LoadUnitModelsAssetCommand(kSampleUnits) {}
};

class StartBalanceSampleCommand : public Command {
    void Execute() override { _state->Initialize(); }

    Inject<BalanceSampleState> _state{this};
};

}  // namespace

std::vector<CommandType> SampleUnitLoadingInstaller::BootSequenceCommands() const {
    return CommandTypes<LoadSampleUnitModelsCommand>();
}

void SampleStartInstaller::MapInjections(Injector& injector) {
    // One state object answers to the interface and to its own class, so the flag set through the
    // class is the one read through the interface.
    injector.BindSingleton<BalanceSampleState, framework::IContextStateModel, BalanceSampleState>();
}

std::vector<CommandType> SampleStartInstaller::BootSequenceCommands() const {
    return CommandTypes<StartBalanceSampleCommand>();
}

// Mediators

std::string SampleUpgradableMediator::UnitId() const {
    // An asset that doesn't load gives an empty id, and both callers go on to treat a unit that
    // isn't found as absent.
    const auto asset = balance::UnitConfigAsset::Load(_configRef);
    return asset ? asset->Get().Id : std::string();
}

void SampleUpgradableMediator::ExtendedStart() {
    const std::string id = UnitId();
    _unit = _unitRegister->GetUnitById(id);
    if (!_unit) {
        _logger->PrintLog(fmt::format("SampleUpgradableMediator: unit model \"{}\" couldn't be loaded!", id),
                          LogType::Error);
        return;
    }
    // The train carries its view on a child object, the other two beside the mediator, hence the
    // search downwards.
    _view = GetObject().GetComponentInChildren<balance::UpgradableView>(Search::IncludeInactive);
    _unit->OnLevelChange.Add(this, &SampleUpgradableMediator::OnLevelChange);
    // The event reports later changes only, so the level the unit already has is shown once here.
    if (_view) _view->UpdateSkin(_unit->Level(), _unit->MaxLevel(), true, false, balance::kSkinFromLevel);
}

void SampleUpgradableMediator::OnLevelChange(balance::IUnitLevel& unit, int level) {
    if (_view) _view->UpdateSkin(level, unit.MaxLevel(), false, false, balance::kSkinFromLevel);
}

void SampleUpgradableMediator::Select() {
    if (_view) _view->Select();
}

void SampleUpgradableMediator::Deselect() {
    if (_view) _view->Deselect();
}

void TrainView::Open() {
    for (const Ref<Animator>& door : _doors) {
        if (door) door->SetTrigger("open");
    }
}

// Runs on the "Arrive" event of the train's animator, whether or not the unit was found.
void TrainMediator::OnArrive() {
    if (_trainView) _trainView->Open();
}

// The manager

void SampleManager::ExtendedStart() {
    std::vector<std::shared_ptr<balance::UnitModel>> models;
    for (const Ref<SampleUpgradableMediator>& mediator : _mediators) {
        if (!mediator) continue;
        // The register is asked again instead of the mediator, whose own unit is set only once it
        // has started.
        auto unit = _unitRegister->GetUnitById(mediator->UnitId());
        // A mediator without its unit has logged why; the window lists only units.
        if (!unit) continue;
        models.push_back(unit);
        // For two mediators of one unit the later one takes the highlight, though the unit is
        // listed twice.
        _mediatorById[unit->Id()] = mediator;
    }
    // The map is filled and the handler added before the window gets its units, so a choice made
    // during its setup finds its object.
    _window->OnUnitSelected.Add(this, &SampleManager::OnUnitSelected);
    _window->Initialize(models, *_logger);
}

void SampleManager::OnUnitSelected(std::string id) {
    const auto found = _mediatorById.find(id);
    if (found == _mediatorById.end() || !found->second) return;
    found->second->Select();
    // Choosing A and then B selects B and deselects A; choosing B again only repeats its Select,
    // since the comparison keeps it from being deselected.
    if (_selectedMediator && _selectedMediator != found->second) _selectedMediator->Deselect();
    _selectedMediator = found->second;
}

void SampleManager::ResetProgress() {
    // Nothing may write the saves back on the way out.
    _saveService->SetSaveState(false);
    try {
        CurrentHost().Files().DeleteFolder(persistence::SavePath::SavePathString());
    } catch (const std::exception&) {
        // A folder that cannot go is left; the sample quits all the same.
    }
    World::Current().RequestQuit();
}

}  // namespace orbika::samples
