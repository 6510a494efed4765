#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace orbika {
class Renderer;
}
namespace orbika::balance {
class UpgradableView;
}

namespace orbika::station {

class IModule;
struct ModuleEquipmentSelectedEventArgs;
struct ModuleEquipmentUpgradeEventArgs;
struct SkinUpdateEventArgs;

using RendererList = std::vector<Ref<Renderer>>;

// Switches the skins that follow a module's own level.
class AbstractModuleUpgradeComponent : public Component {
public:
    const std::vector<Ref<balance::UpgradableView>>& Views() const { return _views; }

    virtual void Init(int level, int maxLevel) { UpgradeView(level, maxLevel, true); }
    virtual void UpgradeView(int level, int maxLevel, bool instant);

    // Raised in this order once a new skin has appeared; the second with the renderers that are enabled then.
    Event<const SkinUpdateEventArgs&> OnSkinUpdatedHandler;
    Event<const RendererList&> SkinUpdatedSignal;

protected:
    explicit AbstractModuleUpgradeComponent(std::vector<Ref<balance::UpgradableView>> views)
        : _views(std::move(views)) {}

    virtual void OnSkinUpdated(int skinNumber);

private:
    void OnEnable() override;
    void OnDisable() override;

    std::vector<Ref<balance::UpgradableView>> _views;
};

class ModuleUpgradeComponent : public AbstractModuleUpgradeComponent {
public:
    explicit ModuleUpgradeComponent(std::vector<Ref<balance::UpgradableView>> views)
        : AbstractModuleUpgradeComponent(std::move(views)) {}
};

// The view of the equipment whose unit's id contains `ConfigId`.
struct EquipmentUpgradePair {
    std::string ConfigId;
    Ref<balance::UpgradableView> View;
};

// Switches the skins of a module's equipment, and highlights the piece that the player selects.
class ModuleEquipmentUpgradeComponent : public Component {
public:
    explicit ModuleEquipmentUpgradeComponent(std::vector<EquipmentUpgradePair> pairs)
        : EquipmentUpgrades(std::move(pairs)) {}

    // The first pair that matches an id wins.
    std::vector<EquipmentUpgradePair> EquipmentUpgrades;

    void UpgradeView(const ModuleEquipmentUpgradeEventArgs& args, bool immediate, bool updateSelection);
    void SelectEquipmentEventHandler(IModule& module, const ModuleEquipmentSelectedEventArgs& args);
    void DeselectEquipmentEventHandler(IModule& module, const ModuleEquipmentSelectedEventArgs& args);

    // With the enabled renderers of the equipment that lost its highlight.
    Event<const RendererList&> OnEquipmentDeselected;

private:
    Ref<balance::UpgradableView> FindView(const std::string& equipmentId) const;
    void Deselect(balance::UpgradableView& view);

    Ref<balance::UpgradableView> _selectedView;
    Ref<balance::UpgradableView> _prevSelectedView;
};

}  // namespace orbika::station
