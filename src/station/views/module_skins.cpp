/*
 * Hands levels to the views that draw a module and its equipment, and reports the renderers in use
 * after a skin changes or a piece is deselected. Equipment events arrive with an id, which is
 * matched to a view; the selected view is remembered so that the next selection can release it.
 */
#include "station/api/module_skins.h"

#include "balance/api/upgradable_view.h"
#include "camera/api/camera_focuser.h"
#include "engine/data/strings.h"
#include "engine/drawing/renderer.h"
#include "engine/scene/scene_object.h"
#include "station/api/module.h"
#include "station/api/station_signals.h"

namespace orbika::station {
namespace {

// Appends without clearing, so that one list can gather several views.
void AddEnabledRenderers(const balance::UpgradableView& view, RendererList& renderers) {
    for (const balance::SkinReference& reference : view.Skins) {
        if (!reference.Skin) continue;
        for (const balance::RendererReference& entry : reference.Skin->Renderers) {
            if (entry.Renderer && entry.Renderer->IsEnabled()) renderers.push_back(entry.Renderer);
        }
    }
}

}  // namespace

// The module's own level

void AbstractModuleUpgradeComponent::OnEnable() {
    for (const auto& view : _views) view->OnSkinUpdated.Add(this, &AbstractModuleUpgradeComponent::OnSkinUpdated);
}

void AbstractModuleUpgradeComponent::OnDisable() {
    for (const auto& view : _views) {
        // A view may be gone by the time this is disabled.
        if (view) view->OnSkinUpdated.Remove(this, &AbstractModuleUpgradeComponent::OnSkinUpdated);
    }
}

void AbstractModuleUpgradeComponent::UpgradeView(int level, int maxLevel, bool instant) {
    for (const auto& view : _views) view->UpdateSkin(level, maxLevel, instant);
}

void AbstractModuleUpgradeComponent::OnSkinUpdated(int /*skinNumber*/) {
    OnSkinUpdatedHandler.Invoke({});
    RendererList renderers;
    // One view's change reports the renderers of all views, so a level change that updates two
    // views sends the whole list twice.
    for (const auto& view : _views) AddEnabledRenderers(*view, renderers);
    SkinUpdatedSignal.Invoke(renderers);
}

// Its equipment

Ref<balance::UpgradableView> ModuleEquipmentUpgradeComponent::FindView(const std::string& equipmentId) const {
    for (const EquipmentUpgradePair& pair : EquipmentUpgrades) {
        // The first match wins, so the order of the pairs matters where an id fits more than one.
        if (Contains(equipmentId, pair.ConfigId)) return pair.View;
    }
    return {};
}

void ModuleEquipmentUpgradeComponent::UpgradeView(const ModuleEquipmentUpgradeEventArgs& args, bool immediate,
                                                  bool updateSelection) {
    if (const auto view = FindView(args.Id)) {
        view->UpdateSkin(args.Level, args.MaxLevel, immediate, updateSelection, args.VisualLevel);
    }
}

void ModuleEquipmentUpgradeComponent::SelectEquipmentEventHandler(IModule&,
                                                                  const ModuleEquipmentSelectedEventArgs& args) {
    // This also runs when the same piece is selected again, so its deselection is announced before
    // it is selected anew.
    if (_selectedView) Deselect(*_selectedView);
    _selectedView = FindView(args.EquipmentId);
    if (!_selectedView) return;
    _selectedView->Select();

    // The window selects a piece as it opens, which must not take the camera off the module.
    if (_prevSelectedView && _prevSelectedView != _selectedView) {
        if (const auto focuser = _selectedView->GetObject().GetComponent<camera::ICameraManipulator>())
            focuser->Focus();
    }
    _prevSelectedView = _selectedView;
}

void ModuleEquipmentUpgradeComponent::DeselectEquipmentEventHandler(IModule&,
                                                                    const ModuleEquipmentSelectedEventArgs& args) {
    // The current selection takes precedence over the id in the event, which counts only when
    // nothing is selected.
    const auto view = _selectedView ? _selectedView : FindView(args.EquipmentId);
    if (view) Deselect(*view);
    _selectedView = nullptr;
}

void ModuleEquipmentUpgradeComponent::Deselect(balance::UpgradableView& view) {
    view.Deselect();
    RendererList renderers;
    // Gathered after the view's own Deselect, so the list holds what is enabled from then on.
    AddEnabledRenderers(view, renderers);
    OnEquipmentDeselected.Invoke(renderers);
}

}  // namespace orbika::station
