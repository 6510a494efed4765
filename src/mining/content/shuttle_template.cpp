/*
 * Assembles the shuttle out of its model, animators, outlines, overhead canvases and particle
 * effects, and registers it for the game and for the tutorial. BuildShuttle makes the parts first,
 * collecting references in widget structs, and moves those into the view and accelerator
 * components at the end. The model, jets and effects hang below the animated object and so move
 * with it, while the bars and clouds hang on the root. The root is left off, and whoever uses the
 * shuttle switches it on.
 */
#include "engine/animation/animator.h"
#include "engine/canvas/ui_builder.h"
#include "engine/drawing/effects/particle_system.h"
#include "engine/drawing/effects/ribbons.h"
#include "engine/drawing/renderer.h"
#include "engine/models/models.h"
#include "engine/physics/collider.h"
#include "engine/resources/resources.h"
#include "mining/api/template_paths.h"
#include "mining/asteroids/asteroid_parts.h"
#include "mining/content/mining_content.h"
#include "mining/shuttles/shuttle_boost.h"
#include "mining/shuttles/shuttle_parts.h"
#include "mining/shuttles/space_shuttle_view.h"
#include "rendering/api/outlines.h"
#include "ui/kit/art.h"
#include "ui/kit/labels.h"
#include "ui/kit/theme.h"

namespace orbika::mining {
namespace {

// Canvas units to one world unit: the 200 by 40 canvas of the loader bar comes out at about 6.7 by
// 1.3.
constexpr float kUnitSize = 30;
constexpr Color kMining = Color::Hex(0xFF8A3D);

// A small world canvas over the shuttle that faces the camera.
Ui Overhead(SceneObject& parent, std::string name, float height, Vec2 size) {
    // The aligner goes on the holder, and the canvas sits one level below it. AddBubble relies on
    // that when it takes the canvas's parent.
    SceneObject& holder = parent.AddChild(std::move(name));
    holder.SetLocalPosition({0, height, 0});
    holder.AddComponent<ToCameraAligner>();
    return MakeWorldCanvas(holder.AddChild("Canvas"), size, 1 / kUnitSize);
}

Ref<LoaderBar> AddLoaderBar(SceneObject& root) {
    const Ui canvas = Overhead(root, "LoaderBar", 3.6f, {200, 40});
    const Ui bar = canvas.Child("Bar").At(Anchor::kCenter).Size(150, 26);
    bar.Background(kit::art::kCapsule, theme::kInk.WithAlpha(0.85f));
    const auto fill = bar.Child("Fill").Stretch(4).Background(kit::art::kCapsule, theme::kGreen);
    fill->SetFillMethod(Image::FillMethod::FromLeft);
    // The component sits on the root, outside the bar object it is handed, so switching that
    // object off does not switch off the component.
    return root.AddComponent<LoaderBar>(bar.GetObject(), fill, Color::Hex(0x3DDCFF));
}

Ref<ShuttleUIBubble> AddBubble(SceneObject& root, std::string name, const char* icon, Color tint) {
    const Ui canvas = Overhead(root, std::move(name), 4.4f, {140, 140});
    const Ui graphics = canvas.Child("Cloud").At(Anchor::kCenter).Size(104);
    graphics.Background(kit::art::kCircle, Color::White());
    graphics.Child("Ring").Stretch(6).Background(kit::art::kCircle, tint);
    kit::Icon(graphics, icon, 64).At(Anchor::kCenter);
    // Put on the holder rather than on the cloud it is handed, so that hiding the cloud leaves the
    // component itself active.
    return canvas.GetObject().Parent()->AddComponent<ShuttleUIBubble>(graphics.GetObject());
}

ParticleSystem& AddJet(SceneObject& at, Color color, float size, float rate) {
    ParticleSettings settings = ParticlePresets::Sparks(color);
    settings.Rate = rate;
    settings.Direction = -kForward;
    settings.Spread = {0, 12};
    settings.Size = {size * 0.6f, size};
    settings.Speed = {2, 4};
    settings.FollowsEmitter = false;
    return at.AddComponent<ParticleSystem>(std::move(settings));
}

// Leaves the new object off, so the effect waits until its object is switched on.
SceneObject& AddEffect(SceneObject& parent, std::string name, Vec3 at, ParticleSettings settings) {
    SceneObject& object = parent.AddChild(std::move(name));
    object.SetLocalPosition(at);
    object.AddComponent<ParticleSystem>(std::move(settings));
    object.SetActive(false);
    return object;
}

ParticleSettings DrillSparks(Color color, float rate) {
    ParticleSettings settings = ParticlePresets::Sparks(color);
    settings.Rate = rate;
    settings.Spread = {0, 70};
    settings.Direction = kForward;
    return settings;
}

// Looping without a burst gives steady dust. It starts together with its object, which suits the
// switched-off objects that AddEffect makes.
ParticleSettings UnloadDust(Color color, float rate) {
    ParticleSettings settings = ParticlePresets::DustPuff(color);
    settings.PlaysOnEnable = true;
    settings.Loops = true;
    settings.Burst = 0;
    settings.Rate = rate;
    return settings;
}

void BuildShuttle(SceneObject& root) {
    root.SetActive(false);
    root.AddComponent<Mover>(20.0f, 300.0f);
    root.AddComponent<SphereCollider>(2.4f, Vec3{0, 1, 0});
    root.AddComponent<ClickableObject>();

    SceneObject& animated = root.AddChild("Animated");
    SceneObject& body = animated.AddChild("Body");
    SceneObject& look = AddModel(body, "Models/Space/shuttle");
    auto& animator = animated.AddComponent<Animator>("Animators/Shuttle");
    look.AddComponent<rendering::OutlineBehaviour>(rendering::OutlineLayers::kShuttle);
    auto& foam = look.AddComponent<rendering::FoamOutlineBehaviour>(rendering::OutlineLayers::kShuttle);
    // Kept off here; the tutorial's shuttle turns this outline on after the build.
    foam.SetEnabled(false);

    SpaceShuttleView::Widgets widgets;
    widgets.Bar = AddLoaderBar(root);
    widgets.CargoObject = look.FindDescendant("cargo");
    // The cargo node is used at once, so the model has to contain one by that name.
    widgets.CargoAnimator = widgets.CargoObject->AddComponent<Animator>("Animators/ShuttleCargo");
    widgets.PilotShuttle = look.FindDescendant("pilot");
    widgets.AiShuttle = look.FindDescendant("autopilot");
    widgets.GlowEffect = look.GetComponent<rendering::OutlineBehaviour>();
    widgets.BlinkGlowEffect = foam;
    widgets.ClockCloud = AddBubble(root, "ClockCloud", "UI/Icons/ui_icn_clock", theme::kAmber);
    widgets.IdleCloud = AddBubble(root, "IdleCloud", "UI/Icons/ui_icn_shuttle_idle", Color::Hex(0x8FA3D9));
    widgets.ShuttleAnimator = animator;

    // Engines, trails and the boost's flames, at the model's two jets.
    ShuttleAccelerator::Widgets boost;
    boost.ShuttleAnimator = animator;
    int jetIndex = 0;
    for (const ModelMarker& marker : LoadModel("Models/Space/shuttle")->MarkersNamed("jet")) {
        SceneObject& jet = AddMarker(body, marker);
        jet.SetName("Jet" + std::to_string(jetIndex++));
        // Each jet carries two flames. The accelerator gets the plain one as an object and the
        // boost one both as a particle system and as an object, so its lists hold one entry per
        // jet in the same order.
        SceneObject& normal = jet.AddChild("Flame");
        AddJet(normal, Color::Hex(0x7FE3FF), 0.45f, 18);
        boost.DefaultJets.emplace_back(normal);
        SceneObject& boosted = jet.AddChild("BoostFlame");
        boost.BoostParticles.emplace_back(AddJet(boosted, Color::Hex(0xFFD36B), 0.8f, 60));
        boost.SpeedupBoostVfx.emplace_back(boosted);
        // The second colour has zero alpha, so the trail fades out along its length.
        RibbonStyle style{.Width = 0.5f,
                          .ColorAlong = Gradient::Between(Color::Hex(0xFFE9A8), Color::Hex(0xFF8A3D, 0))};
        auto& trail = jet.AddChild("Trail").AddComponent<TrailRenderer>(style, 0.45f);
        // The accelerator is handed the trail in this silent state, so a new shuttle draws none.
        trail.Emitting = false;
        boost.Trails.emplace_back(trail);
    }

    // What mining and unloading look like, with and without a boost.
    const ModelMarker drill = LoadModel("Models/Space/shuttle")->MarkersNamed("drill").at(0);
    SceneObject& effects = body.AddChild("ProcessEffects");
    SceneObject& boostedProcessing =
        AddEffect(effects, "BoostedUnloading", {0, 0.4f, -0.8f}, UnloadDust(Color::Hex(0xFFD36B), 30));
    SceneObject& normalProcessing =
        AddEffect(effects, "Unloading", {0, 0.4f, -0.8f}, UnloadDust(Color::Hex(0xD9DEEE), 12));
    SceneObject& boostedMining =
        AddEffect(effects, "BoostedMining", drill.Position, DrillSparks(Color::Hex(0xFFD36B), 70));
    SceneObject& normalMining = AddEffect(effects, "Mining", drill.Position, DrillSparks(kMining, 25));
    // The four arguments have the same type, so a swap would still compile: unloading comes before
    // mining, and boosted before normal in each pair.
    effects.AddComponent<ShuttleProcessingVFX>(boostedProcessing, normalProcessing, boostedMining, normalMining);

    // The boost's bar, which nothing shows yet.
    const Ui barCanvas = Overhead(root, "BoostBar", 3.0f, {160, 30});
    const Ui segments = barCanvas.Child("Segments").At(Anchor::kCenter).Size(140, 18).Row(4).Expand();
    std::vector<Ref<Image>> bars;
    for (int i = 0; i < 4; ++i)
        bars.emplace_back(segments.Child("Segment").Background(kit::art::kCapsule, theme::kAmber));
    const Ref<CapacityBarView> capacityBar = segments.Add<CapacityBarView>(bars);
    barCanvas.GetObject().Parent()->AddComponent<BoostCapacityView>(capacityBar);

    std::vector<Ref<Renderer>> hull;
    // The search starts at the model, so the flames, trails, bars and clouds stay out of the hull.
    // Inactive objects have to be included, as the root is switched off while this runs.
    for (const Ref<Renderer>& renderer : look.GetComponentsInChildren<Renderer>(Search::IncludeInactive))
        hull.push_back(renderer);

    root.AddComponent<SpaceShuttleView>(std::move(widgets));
    root.AddComponent<ShuttleAccelerator>(std::move(boost), ShuttleAccelerator::Settings{});
    root.AddComponent<ShuttleGlower>(std::move(hull));
    root.AddComponent<ShuttleBoostController>();
}

}  // namespace

Template ShuttleTemplate() { return {"SpaceShuttle", BuildShuttle}; }

void RegisterShuttleTemplates() {
    Resources::RegisterTemplate(kShuttlePath, BuildShuttle);
    // The tutorial stages its own shuttle, which it shows at once, with rings rippling out to ask for the taps.
    Resources::RegisterTemplate(kTutorialShuttlePath, [](SceneObject& root) {
        BuildShuttle(root);
        // The root is still off at this point, hence the search through inactive objects. Enabling
        // the outline before the root lets the shuttle appear with it from the start.
        root.GetComponentInChildren<rendering::FoamOutlineBehaviour>(Search::IncludeInactive)->SetEnabled(true);
        root.SetActive(true);
    });
}

}  // namespace orbika::mining
