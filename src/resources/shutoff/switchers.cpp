/*
 * Stops what a module does when it goes off and starts it again when it comes back. The smaller
 * switchers handle one kind of work, while GeneratorModuleSwitcher and MiningSwitcher combine
 * several and switch the template's equipment last. In mining that equipment runs on until the
 * module's shuttles are unloaded. ModuleInteractionPointSwitcher is driven by the model's events
 * instead, and marks the crew's locations offline.
 */
#include "resources/shutoff/switchers.h"

#include "crew/api/module_places.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/drawing/effects/particle_system.h"
#include "engine/drawing/renderer.h"
#include "engine/scene/scene_object.h"
#include "mining/api/mining_manager.h"
#include "resources/api/resource_generation_manager.h"
#include "resources/generation/generation_manager.h"
#include "station/api/module.h"

namespace orbika::resources {

// Equipment

void ModuleEquipmentSwitcher::Switch(bool isOn) {
    for (const Ref<ClipPlayer>& animation : _settings.Animations) {
        if (!animation) continue;
        if (isOn) {
            animation->Play();
        } else {
            animation->Stop();
        }
    }
    for (const Ref<SceneObject>& object : _settings.GameObjects) {
        if (object) object->SetActive(isOn);
    }
    for (const Ref<Animator>& animator : _settings.Animators) {
        if (animator) animator->SetEnabled(isOn);
    }
    for (const Ref<ParticleSystem>& particles : _settings.Particles) {
        if (!particles) continue;
        if (isOn) {
            particles->Play();
        } else {
            particles->Stop();
        }
    }
    for (const Ref<Component>& behaviour : _settings.Behaviours) {
        if (behaviour) behaviour->SetEnabled(isOn);
    }
    for (const Ref<Renderer>& renderer : _settings.Renderers) {
        if (renderer) renderer->SetEnabled(isOn);
    }
    // Comes last, so the callbacks run when the rest of the equipment has been switched.
    for (const Callback<bool>& event : _settings.Events) {
        if (event) event(isOn);
    }
}

MiningEquipmentSwitcher::MiningEquipmentSwitcher(Settings settings, std::vector<Ref<Renderer>> conveyors)
    : ModuleEquipmentSwitcher(std::move(settings)), _conveyors(std::move(conveyors)) {}

void MiningEquipmentSwitcher::OnCreate() {
    for (const Ref<Renderer>& conveyor : _conveyors) {
        Vec2 speed(0);
        if (conveyor) {
            for (const MaterialPtr& material : conveyor->SharedMaterials()) {
                // The first material with the conveyor shader gives the speed; a conveyor without
                // one is recorded as standing still.
                if (!material || material->ShaderName() != kConveyorShaderName) continue;
                const Vec4 value = material->GetVector("Offset_Speed");
                speed = {value.x, value.y};
                break;
            }
        }
        // One entry per conveyor, null ones included, keeps the indexes in step: for belts with
        // speeds (0, 1), missing, (0, 2) the list is (0, 1), (0, 0), (0, 2), and Switch finds the
        // third belt's speed at index 2.
        _defaultConveyorSpeed.push_back(speed);
    }
}

void MiningEquipmentSwitcher::Switch(bool isOn) {
    ModuleEquipmentSwitcher::Switch(isOn);
    for (size_t i = 0; i < _conveyors.size(); ++i) {
        if (!_conveyors[i]) continue;
        const Vec2 speed = isOn && i < _defaultConveyorSpeed.size() ? _defaultConveyorSpeed[i] : Vec2(0);
        // Written to the renderer's own properties, so the shared material keeps its original
        // speed.
        _conveyors[i]->Properties().SetVector("Offset_Speed", {speed.x, speed.y, 0, 0});
    }
}

// Generators

void ResourceGeneratorSwitcher::Activate() {
    for (const GeneratorPtr& generator : _generators) {
        generator->SetActive(true);
        generator->StartGeneration();
    }
}

void ResourceGeneratorSwitcher::Deactivate() {
    for (const GeneratorPtr& generator : _generators) {
        generator->SetActive(false);
        generator->StopGeneration();
    }
}

void AutoResourceGeneratorsSwitcher::Activate() {
    _generators.clear();
    for (const auto& generator : _generators) generator->Start();
}

void AutoResourceGeneratorsSwitcher::Deactivate() {
    _generators.clear();
    for (const auto& generator : _generators) generator->Stop();
}

GeneratorModuleSwitcher::GeneratorModuleSwitcher(Kind kind, IResourceGenerationManager& manager, std::string moduleId,
                                                 int moduleIndex, Ref<IActivationSwitcher> equipment)
    : _kind(kind),
      _manager(manager),
      _moduleId(std::move(moduleId)),
      _moduleIndex(moduleIndex),
      _equipment(equipment) {}

void GeneratorModuleSwitcher::Build() {
    // Runs once, on the first switch either way, so constructing the switcher asks the manager for
    // nothing. Without the flag each call would add further members, and the same generators would
    // be switched several times over.
    if (std::exchange(_isBuilt, true)) return;
    _members.push_back(
        std::make_shared<ResourceGeneratorSwitcher>(_manager.GetResourceGenerators(_moduleId, _moduleIndex)));
    if (_kind == Kind::Oxygen) {
        _members.push_back(std::make_shared<AutoResourceGeneratorsSwitcher>(_manager, _moduleId, _moduleIndex));
    }
}

void GeneratorModuleSwitcher::Activate() {
    Build();
    for (const auto& member : _members) member->Activate();
    // Food is switched through its generators alone, even if equipment was passed.
    if (_kind != Kind::Food && _equipment) _equipment->Activate();
}

void GeneratorModuleSwitcher::Deactivate() {
    Build();
    for (const auto& member : _members) member->Deactivate();
    if (_kind != Kind::Food && _equipment) _equipment->Deactivate();
}

// Mining

void MiningIncomeSwitcher::Activate() { _manager.ActivateIncomeGeneratedByModule(_index); }
void MiningIncomeSwitcher::Deactivate() { _manager.DisableIncomeGeneratedByModule(_index); }
void SpaceShuttlesSwitcher::Activate() { _manager.ActivateShuttles(_index); }
void SpaceShuttlesSwitcher::Deactivate() { _manager.DeactivateShuttles(_index); }

MiningSwitcher::MiningSwitcher(int moduleIndex, mining::IMiningManager& manager, Ref<IActivationSwitcher> equipment)
    : _index(moduleIndex),
      _manager(manager),
      _equipment(equipment),
      _income(manager, moduleIndex),
      _shuttles(moduleIndex, manager) {
    _manager.OnAllShuttlesUnloaded.Add(this, [this](int index) {
        // The index is tested first, so another module's event leaves the flag alone; the exchange
        // then clears it, so one wait stops the equipment once. With _index 2, an event for 1
        // returns at the first test, and an event for 2 while the module works finds the flag
        // false.
        if (index != _index || !std::exchange(_isWaitingForUnload, false)) return;
        if (_equipment) _equipment->Deactivate();
    });
}

void MiningSwitcher::Activate() {
    // Ends a pending wait; otherwise the unloading would later stop the equipment of a module that
    // is on again.
    _isWaitingForUnload = false;
    _income.Activate();
    _shuttles.Activate();
    if (_equipment) _equipment->Activate();
}

void MiningSwitcher::Deactivate() {
    _income.Deactivate();
    _shuttles.Deactivate();
    // Asked after the shuttles are told to stop. The flag is not set yet, so an unload announced
    // during _shuttles.Deactivate() is passed over by the handler, and this query is what catches
    // it.
    if (_manager.AllShuttlesUnloaded(_index)) {
        if (_equipment) _equipment->Deactivate();
    } else {
        _isWaitingForUnload = true;
    }
}

// The rest

void UpgradabilitySwitcher::Activate() { _module.CanBeUpgraded = true; }
void UpgradabilitySwitcher::Deactivate() { _module.CanBeUpgraded = false; }

void ModuleInteractionPointSwitcher::Initialize(const DeactivatablePtr& model) {
    if (!model) return;
    _model = model;
    model->OnActivation.Add(this, [this] { SetOffline(false); });
    // The shadow flag is ignored: crew spots also go offline for a reason that does not shade the
    // module. The present state is not read here, so Initialize has to come before the first
    // reason.
    model->OnDeactivation.Add(this, [this](const std::shared_ptr<Material>&, bool) { SetOffline(true); });
}

void ModuleInteractionPointSwitcher::SetOffline(bool isOffline) {
    for (const Ref<crew::IInteractionLocation>& location : _locations) {
        if (location) location->IsOffline = isOffline;
    }
}

void AnimatorStateSwitcher::OnCreate() { _animator = GetObject().GetComponent<Animator>(); }

void AnimatorStateSwitcher::SwitchState(bool value) {
    // Nothing happens without an animator, or before OnCreate has looked it up.
    if (_animator) _animator->SetBool("IsActive", value);
}

}  // namespace orbika::resources
