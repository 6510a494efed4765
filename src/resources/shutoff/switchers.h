#pragma once

#include "engine/core/math.h"
#include "engine/drawing/property_block.h"
#include "engine/scene/component.h"
#include "resources/api/deactivation.h"
#include "resources/api/resource_generator.h"

namespace orbika {
class Animator;
class ClipPlayer;
class ParticleSystem;
class Renderer;
}  // namespace orbika
namespace orbika::crew {
class IInteractionLocation;
}
namespace orbika::mining {
class IMiningManager;
}
namespace orbika::station {
class IModule;
}

namespace orbika::resources {

class IResourceGenerationManager;
class AutoResourceGenerator;

// Stops and starts what moves and glows on a module: its animations, objects, animators, particles, components and
// renderers, and whatever else the template binds to its switch events.
class ModuleEquipmentSwitcher : public Component, public IActivationSwitcher {
public:
    struct Settings {
        std::vector<Ref<ClipPlayer>> Animations;
        std::vector<Ref<SceneObject>> GameObjects;
        std::vector<Ref<Animator>> Animators;
        std::vector<Ref<Component>> Behaviours;
        std::vector<Ref<ParticleSystem>> Particles;
        std::vector<Callback<bool>> Events;
        std::vector<Ref<Renderer>> Renderers;
    };
    explicit ModuleEquipmentSwitcher(Settings settings) : _settings(std::move(settings)) {}

    void Activate() override { Switch(true); }
    void Deactivate() override { Switch(false); }

protected:
    virtual void Switch(bool isOn);

private:
    Settings _settings;
};

// A mining module's equipment, whose conveyor belts also stop running.
class MiningEquipmentSwitcher : public ModuleEquipmentSwitcher {
public:
    static constexpr const char* kConveyorShaderName = "Morvix/Rocket/UnlitMatcap_Offset";

    MiningEquipmentSwitcher(Settings settings, std::vector<Ref<Renderer>> conveyors);

private:
    void OnCreate() override;
    void Switch(bool isOn) override;

    std::vector<Ref<Renderer>> _conveyors;
    std::vector<Vec2> _defaultConveyorSpeed;
};

// The generators of a module.
class ResourceGeneratorSwitcher : public IActivationSwitcher {
public:
    explicit ResourceGeneratorSwitcher(std::vector<GeneratorPtr> generators) : _generators(std::move(generators)) {}
    // A generator that a fire stopped stays stopped.
    void Activate() override;
    void Deactivate() override;

private:
    std::vector<GeneratorPtr> _generators;
};

// The automatic generators of a module. The list is filled from the manager's, which has none.
class AutoResourceGeneratorsSwitcher : public IActivationSwitcher {
public:
    AutoResourceGeneratorsSwitcher(IResourceGenerationManager& manager, std::string moduleId, int moduleIndex)
        : _manager(manager), _moduleId(std::move(moduleId)), _moduleIndex(moduleIndex) {}
    void Activate() override;
    void Deactivate() override;

private:
    IResourceGenerationManager& _manager;
    std::string _moduleId;
    int _moduleIndex;
    std::vector<std::shared_ptr<AutoResourceGenerator>> _generators;
};

// A producing module: its generators, and then what it has of the rest. The members are fixed at the first switch.
class GeneratorModuleSwitcher : public IActivationSwitcher {
public:
    enum class Kind { Power, Oxygen, Food };

    GeneratorModuleSwitcher(Kind kind, IResourceGenerationManager& manager, std::string moduleId, int moduleIndex,
                            Ref<IActivationSwitcher> equipment);
    void Activate() override;
    void Deactivate() override;

private:
    void Build();

    Kind _kind;
    IResourceGenerationManager& _manager;
    std::string _moduleId;
    int _moduleIndex;
    Ref<IActivationSwitcher> _equipment;
    std::vector<std::shared_ptr<IActivationSwitcher>> _members;
    bool _isBuilt = false;
};
using PowerSwitcher = GeneratorModuleSwitcher;
using OxygenSwitcher = GeneratorModuleSwitcher;
using FoodSwitcher = GeneratorModuleSwitcher;

class MiningIncomeSwitcher : public IActivationSwitcher {
public:
    MiningIncomeSwitcher(mining::IMiningManager& manager, int moduleIndex) : _manager(manager), _index(moduleIndex) {}
    void Activate() override;
    void Deactivate() override;

private:
    mining::IMiningManager& _manager;
    int _index;
};

class SpaceShuttlesSwitcher : public IActivationSwitcher {
public:
    SpaceShuttlesSwitcher(int moduleIndex, mining::IMiningManager& manager) : _manager(manager), _index(moduleIndex) {}
    void Activate() override;
    void Deactivate() override;

private:
    mining::IMiningManager& _manager;
    int _index;
};

// A mining module stops earning and flying at once, but its belts run on until the returning shuttles have unloaded.
class MiningSwitcher : public Object, public IActivationSwitcher {
public:
    MiningSwitcher(int moduleIndex, mining::IMiningManager& manager, Ref<IActivationSwitcher> equipment);
    void Activate() override;
    void Deactivate() override;

private:
    int _index;
    mining::IMiningManager& _manager;
    Ref<IActivationSwitcher> _equipment;
    MiningIncomeSwitcher _income;
    SpaceShuttlesSwitcher _shuttles;
    bool _isWaitingForUnload = false;
};

// No module uses it.
class UpgradabilitySwitcher : public IActivationSwitcher {
public:
    explicit UpgradabilitySwitcher(station::IModule& module) : _module(module) {}
    void Activate() override;
    void Deactivate() override;

private:
    station::IModule& _module;
};

// Takes the crew's spots in a module offline while it is off.
class ModuleInteractionPointSwitcher : public Component {
public:
    explicit ModuleInteractionPointSwitcher(std::vector<Ref<crew::IInteractionLocation>> locations)
        : _locations(std::move(locations)) {}
    void Initialize(const DeactivatablePtr& model);

private:
    void SetOffline(bool isOffline);

    std::vector<Ref<crew::IInteractionLocation>> _locations;
    DeactivatablePtr _model;
};

// Sets an animator's "IsActive", for a switch event to call.
class AnimatorStateSwitcher : public Component {
public:
    void SwitchState(bool value);

private:
    void OnCreate() override;

    Ref<Animator> _animator;
};

}  // namespace orbika::resources
