/*
 * Builds the collecting knobs and the shut-off marker as templates, and fits a module with the
 * components that switch its equipment, interaction points and colours. Registration only stores
 * builders under path names; a builder does its work on the root object it is handed. The shut-off
 * parts are instead added straight to a module that already exists, and they work from what is
 * found under its root at that moment. The order of calls in `AddFeatureParts` therefore decides
 * which objects the switchers hold.
 */
#include "app/resource_templates.h"

#include "crew/api/module_places.h"
#include "engine/canvas/image.h"
#include "engine/controls/button.h"
#include "engine/drawing/effects/billboard.h"
#include "engine/drawing/effects/particle_system.h"
#include "engine/drawing/materials.h"
#include "engine/drawing/renderer.h"
#include "engine/models/models.h"
#include "engine/resources/resources.h"
#include "resources/shutoff/module_tint.h"
#include "resources/shutoff/switchers.h"
#include "resources/ui/generator_view.h"
#include "tutorial/api/markers.h"
#include "ui/hud/effects/triggers.h"
#include "ui/kit/art.h"
#include "ui/kit/labels.h"

namespace orbika::app {
namespace {

using station::EModuleType;

// The knob sits where the model has its first marker named "button", so a model passed here must
// have one. The model is loaded for that position only and isn't added to the root.
void BuildGenerator(SceneObject& root, const char* model, const std::string& resourceId) {
    root.SetLocalPosition(LoadModel(model)->MarkersNamed("button").at(0).Position);
    const Ref<resources::ResourceGeneratorView> view = resources::BuildResourceGenerator(root, resourceId);
    root.AddComponent<tutorial::PointerMarkerView>("ResourceGenerator");

    auto& flight = root.AddComponent<ui::UIEffectsTriggerView>();
    view->OnCollectedResourcesEvent.Add(&flight, [&flight, view](resources::ResourceGenerator& generator) {
        // The amount is read back from the view, while the resource's id comes from the generator
        // in the event. The view is tested first, as the handler keeps only a reference to it.
        if (view) flight.OnResourceCollectionHandler(generator.ResourceId, view->LastCollectedAmount());
    });
}

// Floats over the module, nearer the camera, and opens what the reason asks for at a tap.
void BuildShutOffMarker(SceneObject& root) {
    constexpr float kWorldSize = 4;
    constexpr float kFace = 160;
    root.SetLocalPosition({0, 7, 0});
    root.AddComponent<resources::MoveCloserToCamera>(6);

    SceneObject& marker = root.AddChild("Marker");
    const Ui canvas = MakeWorldCanvas(marker.AddChild("Canvas"), Vec2{kWorldSize}, 1).With<Billboard>();
    const auto button = canvas.Child("NoPowerMarker").Add<Button>();
    const Ui face = button.Child("Face").At(Anchor::kCenter).Size(kFace);
    // The face is laid out in 160 units and scaled by 4 / 160 = 0.025, which makes it 4 units
    // wide, the same as the canvas. Sizes inside the face, such as the icon's 112, are in the
    // unscaled units.
    face.GetObject().SetLocalScale(kWorldSize / kFace);
    // The full-size disc is made the raycast target, so that a tap on the rim counts too.
    face.Picture(kit::art::kCircle, theme::kInk).At(Anchor::kCenter).Size(kFace)->SetRaycastTarget(true);
    // At 144 across over a disc of 160, this leaves a rim 8 units wide.
    face.Picture(kit::art::kCircle, theme::kPanel).At(Anchor::kCenter).Size(kFace - 16);
    const Ref<Image> icon = kit::Icon(face, "UI/Icons/ui_icn_no_power", 112).At(Anchor::kCenter);

    auto& view = root.AddComponent<resources::ModuleDeactivatorMaterialsPaint>(marker, std::vector<Ref<Graphic>>{icon});
    button->OnClick.Add(&view, &resources::ModuleDeactivatorMaterialsPaint::ClickMarker);
    // Only the child is hidden. The component that paints the marker and takes its clicks sits on
    // the root, which stays active.
    marker.SetActive(false);
}

template <class T>
std::vector<Ref<T>> AllUnder(SceneObject& root) {
    // Inactive objects are searched too, so parts that are hidden when the module is assembled are
    // still found.
    std::vector<Ref<T>> found;
    for (const auto& component : root.GetComponentsInChildren<T>(Search::IncludeInactive))
        found.emplace_back(component);
    return found;
}

}  // namespace

void RegisterResourceTemplates() {
    Resources::RegisterTemplate("Generators/Power Resource Generator", [](SceneObject& root) {
        BuildGenerator(root, "Models/Modules/power level=1", "power");
    });
    Resources::RegisterTemplate("Generators/Food Resource Generator",
                                [](SceneObject& root) { BuildGenerator(root, "Models/Modules/food level=1", "food"); });
    // Loaded with the knobs, and not shown: the knob's ring says all.
    for (const char* path : {"Generators/collectPower", "Generators/collectOxygen", "Generators/collectFood"}) {
        Resources::RegisterTemplate(path, [](SceneObject&) {});
    }
    Resources::RegisterTemplate("ShutOff View", BuildShutOffMarker);
    Resources::RegisterTemplate("cylinder", [](SceneObject& root) { AddModel(root, "Models/Debug/provider_marker"); });

    // The marker's icon is drawn plain; the material only names the reason.
    auto noPower = Material::Make("UI/Adjusted", resources::ModuleDeactivationManager::kNoPowerMaterial);
    // The key is the same constant that names the material, so a lookup by it and a comparison of
    // names agree.
    Resources::Register<Material>(resources::ModuleDeactivationManager::kNoPowerMaterial, noPower);
}

// Call this once the crew's and mining's parts are on the module: movers, particles and
// interaction points added later are not in the lists gathered here.
void AddShutOffParts(const station::ModuleParts& module) {
    SceneObject& root = module.Root;
    resources::ModuleEquipmentSwitcher::Settings equipment;
    equipment.Behaviours = {};
    for (const auto& mover : root.GetComponentsInChildren<IdleMover>(Search::IncludeInactive)) {
        equipment.Behaviours.emplace_back(mover);
    }
    equipment.GameObjects = module.Lights;
    // Only what runs while the module works: a burst such as the upgrade's stars would play again at every restart.
    for (const Ref<ParticleSystem>& particles : AllUnder<ParticleSystem>(root)) {
        if (particles->Settings.Loops) equipment.Particles.push_back(particles);
    }
    // A module gets one equipment switcher or the other, never both. The mining one takes the same
    // settings and also the renderers named "belt".
    if (module.Type == EModuleType::MiningModule) {
        root.AddComponent<resources::MiningEquipmentSwitcher>(equipment, module.RenderersNamed("belt"));
    } else {
        root.AddComponent<resources::ModuleEquipmentSwitcher>(equipment);
    }
    root.AddComponent<resources::ModuleInteractionPointSwitcher>(AllUnder<crew::IInteractionLocation>(root));
    root.AddComponent<resources::ColorChanger>(module.Renderers, resources::ColorChanger::Colors{});
}

}  // namespace orbika::app
