/*
 * Shows that a module is off: a marker over it, a shade plane or grey materials on it, and grey
 * crew inside it. The marker views and CrewShadingManager listen to the same two model events,
 * OnDeactivation with an icon and a shadow flag, and OnActivation. ColorChanger greys the module's
 * own renderers when a ModuleDeactivatorMaterialsPaint marker tells it to. Crew are tinted both
 * when the module announces its state and when an agent changes floor, so the two paths must agree
 * on when a module counts as shaded.
 */
#include "resources/shutoff/module_tint.h"

#include "crew/api/module_places.h"
#include "critical_events/api/crit_events_manager.h"
#include "engine/canvas/graphic.h"
#include "engine/drawing/camera.h"
#include "engine/drawing/renderer.h"
#include "engine/navigation/nav_surface.h"
#include "engine/resources/resources.h"
#include "engine/scene/template.h"
#include "framework/services/camera_manager.h"
#include "framework/services/logging.h"
#include "resources/shutoff/deactivatable_module.h"
#include "resources/shutoff/tint_properties.h"
#include "station/api/module_skins.h"
#include "station/api/module_view.h"

namespace orbika::resources {

// The module's colours

ColorChanger::ColorChanger(std::vector<Ref<Renderer>> renderers, Colors colors)
    : _renderers(std::move(renderers)), _colors(colors) {
    std::erase_if(_renderers, [](const Ref<Renderer>& renderer) { return !renderer; });
}

void ColorChanger::OnCreate() {
    for (const auto& location :
         GetObject().GetComponentsInChildren<crew::IInteractionLocation>(Search::IncludeInactive)) {
        _interactionLocations.push_back(location);
    }
    // What the crew's props in the module wear again once it is back on: its working colours.
    _itemsBlock.SetColor(kTintProperty, _colors.Default);
    _itemsBlock.SetColor(kLightColorProperty, _colors.DefaultLight);
}

void ColorChanger::Start() {
    const auto view = GetObject().GetComponent<station::AStationModuleView>();
    if (!view) return;
    if (const auto& skins = view->ModuleUpgradeComponent()) {
        skins->SkinUpdatedSignal.Add(this, [this](const station::RendererList&) { Repaint(); });
    }
    if (const auto& equipment = view->EquipmentUpgradeComponent()) {
        equipment->OnEquipmentDeselected.Add(this, [this](const station::RendererList&) { Repaint(); });
    }
    if (const auto fire = GetObject().GetComponentInChildren<critical_events::ICritEventsManager>()) {
        // While the alarm runs its materials are left alone; the grey is put back once it ends.
        fire->OnAlarmMaterialSwitch.Add(this, [this](bool alarm) {
            if (!alarm) Repaint();
        });
    }
}

void ColorChanger::Deactivate() {
    if (!std::exchange(_isActive, false)) return;
    Paint(_colors.Inactive, _colors.InactiveLight);
    for (const auto& location : _interactionLocations) {
        if (location) location->SetMaterialPropertyBlockToItems(nullptr);
    }
}

void ColorChanger::Activate() {
    // _isActive starts true, so the call that comes from hiding the marker at set-up returns here:
    // nothing has been greyed yet.
    if (std::exchange(_isActive, true)) return;
    Paint(_colors.Default, _colors.DefaultLight);
    for (const auto& location : _interactionLocations) {
        if (location) location->SetMaterialPropertyBlockToItems(&_itemsBlock);
    }
}

void ColorChanger::Paint(Color tint, Color light) const {
    for (const Ref<Renderer>& renderer : _renderers) {
        // The constructor has dropped the nulls; this test is for renderers destroyed since.
        if (!renderer) continue;
        renderer->Properties().SetColor(kTintProperty, tint);
        renderer->Properties().SetColor(kLightColorProperty, light);
    }
}

// A change of skin or an alarm has written its own colours.
void ColorChanger::Repaint() {
    // Paints directly, as Deactivate() would return early with _isActive already false. While the
    // module is on, the new colours stay.
    if (!_isActive) Paint(_colors.Inactive, _colors.InactiveLight);
}

// The marker

void ADeactivatableModuleView::Initialize(DeactivatablePtr model, Ref<framework::ILoggerService> logger) {
    if (!model) return;
    // Set before Init(), where a subclass may read the module's type. Subscribing does not show
    // the present state, so the caller sets that with SetActive.
    _model = std::move(model);
    _logger = logger;
    _model->OnActivation.Add(this, [this] { SetActive(false); });
    _model->OnDeactivation.Add(this, &ADeactivatableModuleView::OnDeactivation);
    Init();
}

void ADeactivatableModuleView::SetActive(bool value) {
    if (_marker) _marker->SetActive(value);
    Activate(value);
}

void ADeactivatableModuleView::ClickMarker() {
    if (_model && _model->MarkerClickHandler()) _model->MarkerClickHandler()->Execute(*_model);
}

void ADeactivatableModuleView::OnDeactivation(const std::shared_ptr<Material>& icon, bool shadowEnabled) {
    // The module is off, but its first reason does not shade, so a marker shown for an earlier one
    // has to go.
    if (!shadowEnabled) return SetActive(false);
    // Comes before the icon test, so that a reason without a material still shows the marker and
    // shade, with the icons as they were.
    SetActive(true);
    if (!icon) {
        if (_logger) _logger->PrintLog("Deactivation marker material is null", LogType::Error);
        return;
    }
    for (const Ref<Graphic>& graphic : _icons) {
        if (graphic) graphic->SetMaterial(icon);
    }
}

std::string ModuleDeactivationView::ShadePlanePath(station::EModuleType type) {
    switch (type) {
        case station::EModuleType::CommandModule: return "Command Module - ShadePlane";
        case station::EModuleType::PowerModule:
        case station::EModuleType::OxygenModule: return "Generic Module - ShadePlane";
        case station::EModuleType::DormitoryModule: return "Dormitory Module - ShadePlane";
        case station::EModuleType::MiningModule: return "Mining Module - ShadePlane";
        // Types without a plane, such as food, get an empty path; Init then loads nothing and the
        // marker shows without shade.
        default: return {};
    }
}

void ModuleDeactivationView::Init() {
    const std::string path = ShadePlanePath(_model->ModuleType());
    if (path.empty()) return;
    if (const Template plane = Resources::LoadTemplate(path)) _shadePlane = Instantiate(plane, &GetObject());
}

void ModuleDeactivationView::Activate(bool value) {
    if (_shadePlane) _shadePlane->SetActive(value);
}

void ModuleDeactivatorMaterialsPaint::Init() {
    // Starts at the parent and stops at the nearest ColorChanger, so the marker must already sit
    // under the module when Initialize runs.
    for (SceneObject* parent = GetObject().Parent(); parent && !_colorChanger; parent = parent->Parent()) {
        _colorChanger = parent->GetComponent<ColorChanger>();
    }
}

void ModuleDeactivatorMaterialsPaint::Activate(bool value) {
    if (!_colorChanger) return;
    // The sense turns round here: true means that the marker is shown, so the module is off and
    // its colours are deactivated.
    if (value) {
        _colorChanger->Deactivate();
    } else {
        _colorChanger->Activate();
    }
}

// The crew

void CrewShadingManager::RegisterColorChanger(CrewColorChanger& changer) {
    // A second entry would also subscribe OnOwnerChanged twice.
    if (std::ranges::find(_crewColorChangers, Ref<CrewColorChanger>(changer)) != _crewColorChangers.end()) return;
    _crewColorChangers.emplace_back(changer);
    changer.OnOwnerChanged.Add(this, &CrewShadingManager::OnOwnerChanged);
}

void CrewShadingManager::UnregisterColorChanger(CrewColorChanger& changer) {
    const auto found = std::ranges::find(_crewColorChangers, Ref<CrewColorChanger>(changer));
    if (found == _crewColorChangers.end()) return;
    _crewColorChangers.erase(found);
    changer.OnOwnerChanged.RemoveAll(this);
}

void CrewShadingManager::RegisterSurface(Ref<NavSurface> surface, std::shared_ptr<IDeactivatableModule> module) {
    if (!surface || !module) return;
    for (const auto& [registered, owner] : _surfaces) {
        // A floor keeps the first module registered for it; a repeat adds neither an entry nor
        // subscriptions.
        if (registered == surface) return;
    }
    _surfaces.emplace_back(surface, module);
    // The handler is stored in the module's own event, so a captured shared_ptr would make the
    // module keep itself alive. The raw pointer stays valid because _surfaces holds the module.
    IDeactivatableModule* model = module.get();
    module->OnDeactivation.Add(this, [this, surface, model](const std::shared_ptr<Material>&, bool shadowEnabled) {
        for (const Ref<CrewColorChanger>& changer : _crewColorChangers) {
            if (changer && changer->CurrentOwner() == surface) Tint(*changer, *model, shadowEnabled);
        }
    });
    module->OnActivation.Add(this, [this, surface] {
        for (const Ref<CrewColorChanger>& changer : _crewColorChangers) {
            if (changer && changer->CurrentOwner() == surface) changer->Activate();
        }
    });
}

// A floor that no module registered leaves the tint as it was.
void CrewShadingManager::OnOwnerChanged(CrewColorChanger& changer, Ref<NavSurface> surface) {
    for (const auto& [registered, module] : _surfaces) {
        if (registered != surface) continue;
        // ShadowEnabled() belongs to the concrete class, so any other implementation counts as
        // shading whenever it is off.
        const auto* deactivatable = dynamic_cast<const DeactivatableModule*>(module.get());
        const bool shadow = deactivatable ? deactivatable->ShadowEnabled() : true;
        // ShadowEnabled() is also true for a module that is on, so IsActive() has to be tested as
        // well. On: false && true, no grey. Off for a reason that does not shade: true && false,
        // no grey. Off for one that does: true && true, grey.
        return Tint(changer, *module, !module->IsActive() && shadow);
    }
}

void CrewShadingManager::Tint(CrewColorChanger& changer, const IDeactivatableModule&, bool shadowEnabled) const {
    if (shadowEnabled) {
        changer.Deactivate();
    } else {
        changer.Activate();
    }
}

void MoveCloserToCamera::OnInjected() {
    const Ref<Camera> camera = _camera->Camera();
    if (!camera) return;
    SceneObject& object = GetObject();
    // Forward points away from the camera, so subtracting it brings the object nearer: with
    // forward (0, 0, 1) and offset 10, z = 50 becomes z = 40. This happens once, at injection, and
    // later camera moves are not followed.
    object.SetPosition(object.Position() - camera->GetObject().Forward() * _offset);
}

}  // namespace orbika::resources
