/*
 * Builds the capsule and its spawner in code and registers both builders under their template
 * paths. The spawner's builder loads the capsule template and hands over four paths, one of which
 * is picked for each capsule. The capsule's builder puts the tap, flight and opening components on
 * and below the root, along with the model, engines, trails and loot icons. Those parts reach the
 * components as references in their settings, so a part has to be built before the component that
 * uses it.
 */
#include "expeditions/capsule/capsule_templates.h"

#include "engine/animation/clip_player.h"
#include "engine/canvas/ui_builder.h"
#include "engine/drawing/effects/billboard.h"
#include "engine/drawing/effects/particle_system.h"
#include "engine/drawing/effects/ribbons.h"
#include "engine/models/models.h"
#include "engine/physics/collider.h"
#include "engine/resources/resources.h"
#include "engine/scene/template.h"
#include "expeditions/capsule/capsule_service.h"
#include "expeditions/capsule/capsule_views.h"
#include "ui/hud/hud_widgets.h"
#include "ui/kit/kit.h"

namespace orbika::expeditions {
namespace {

using ui::Reward;

constexpr float kModelScale = 1.7f;
constexpr float kColliderRadius = 4.2f;
constexpr float kIconWorldSize = 2.6f;
constexpr float kIconPixels = 128;
constexpr int kIconsPerKind = 4;
constexpr Color kJetColor = Color::Hex(0x7FE3FF);
constexpr Color kTrailColor = Color::Hex(0x9FD8FF);

// A place in terms of the station camera's view: to the right across the screen, up the screen along the floor, and
// the height above the floor.
Vec3 Seen(float right, float up, float height) {
    // Both floor axes lie at 45 degrees to the world's x and z, and the factor keeps their length
    // at 1. Seen(-8, 11, 16) gives x = 0.7071 * (-8 - 11) = -13.4, y = 16 and z = 0.7071 * (-8 +
    // 11) = 2.1.
    constexpr float kHalf = 0.70710678f;
    return Vec3(kHalf, 0, kHalf) * right + Vec3(-kHalf, 0, kHalf) * up + Vec3(0, height, 0);
}

// Each hovers over the station in the default view, and enters and leaves beyond its edges.
std::vector<SpaceCapsuleMovePoints> Paths() {
    // Each path comes in level, then leaves on the side opposite to its start and 10 units higher.
    // The first enters from the left at height 16 and goes out to the right at 26.
    return {
        {.StartPos = Seen(-60, 20, 16), .FinishPos = Seen(-8, 11, 16), .MoveOutPos = Seen(60, 30, 26)},
        {.StartPos = Seen(60, 8, 16), .FinishPos = Seen(9, 12, 16), .MoveOutPos = Seen(-60, 30, 26)},
        {.StartPos = Seen(-60, -50, 14), .FinishPos = Seen(-9, -42, 14), .MoveOutPos = Seen(60, -20, 24)},
        {.StartPos = Seen(60, -56, 14), .FinishPos = Seen(8, -44, 14), .MoveOutPos = Seen(-60, -20, 24)},
    };
}

ParticleSettings Jet(Vec3 direction, float rate, float size) {
    ParticleSettings jet = ParticlePresets::Glow(kJetColor);
    // The flight lights the jets through CapsuleIdleVFX, so they must not play by themselves when
    // the capsule appears.
    jet.PlaysOnEnable = false;
    jet.Burst = 0;
    jet.Rate = rate;
    jet.Duration = 1;
    jet.Direction = direction;
    jet.Spread = {0, 10};
    jet.Lifetime = {0.25f, 0.4f};
    jet.Speed = {5, 8};
    jet.Size = {size * 0.7f, size};
    jet.SizeOverLife = Curve::Linear(1, 0.2f);
    return jet;
}

Ref<ParticleSystem> AddSystem(SceneObject& parent, std::string name, Vec3 at, ParticleSettings settings) {
    SceneObject& object = parent.AddChild(std::move(name));
    object.SetLocalPosition(at);
    return object.AddComponent<ParticleSystem>(std::move(settings));
}

Ref<TrailRenderer> AddTrail(SceneObject& parent, std::string name, Vec3 at, float width, float lifetime) {
    SceneObject& object = parent.AddChild(std::move(name));
    object.SetLocalPosition(at);
    RibbonStyle style{.Width = width,
                      .WidthAlong = Curve::Linear(0, 1),
                      .ColorAlong = Gradient::Between(kTrailColor.WithAlpha(0), kTrailColor.WithAlpha(0.8f))};
    const Ref<TrailRenderer> trail = object.AddComponent<TrailRenderer>(style, lifetime);
    // Off until the flight switches it on through CapsuleIdleVFX.
    trail->SetEnabled(false);
    return trail;
}

// Icons of one kind, hidden in a ring about the capsule until they fly.
RewardObjects AddIcons(SceneObject& parent, Reward kind) {
    SceneObject& group = parent.AddChild(std::string("Icons_") + ui::ResourceIdOf(kind));
    RewardObjects objects{.Type = kind};
    for (int k = 0; k < kIconsPerKind; ++k) {
        SceneObject& icon = group.AddChild("Icon");
        // The four icons stand a quarter turn apart, and each kind is shifted by 15 degrees times
        // its enum value. For k = 1 and a kind of value 2 the angle is 120 degrees, which puts the
        // icon at (-1.1, 2.54, 1.91).
        const float angle = glm::radians(90.0f * static_cast<float>(k) + 15.0f * static_cast<float>(kind));
        icon.SetLocalPosition({std::cos(angle) * 2.2f, 1.5f + std::sin(angle) * 1.2f, std::sin(angle) * 2.2f});
        const Ui canvas = MakeWorldCanvas(icon.AddChild("Canvas"), Vec2{kIconWorldSize}, 1).With<Billboard>();
        const Ui scaled = canvas.Child("Scaled").At(Anchor::kCenter).Size(kIconPixels);
        // The icon is laid out in pixels and shrunk to world units: 128 * (2.6 / 128) = 2.6.
        scaled.GetObject().SetLocalScale(kIconWorldSize / kIconPixels);
        kit::Icon(scaled, ui::IconOf(kind), kIconPixels).At(Anchor::kCenter);
        icon.SetActive(false);
        objects.Views.push_back(icon);
    }
    return objects;
}

void BuildCapsule(SceneObject& root) {
    root.AddComponent<SphereCollider>(kColliderRadius, Vec3(0, 0.4f, 0));
    root.AddComponent<ClickableObject>(platform::HapticPreset::MediumImpact);
    root.AddComponent<ClipPlayer>(kCapsuleClipsPath, ClipPlayer::Starts::OnRequest);

    SceneObject& model = root.AddChild("Model");
    model.SetLocalScale(kModelScale);
    SceneObject& rotation = model.AddChild("Rotation");
    rotation.AddComponent<RotateCapsule>();
    AddModel(rotation, "Models/Space/capsule");

    // Engines and trails, at the capsule's scale.
    SceneObject& effects = model.AddChild("Effects");
    const Ref<TrailRenderer> bodyTrail = AddTrail(effects, "BodyTrail", {0, -1.8f, 0}, 1.6f, 0.7f);
    // This trail hangs off the spinning node, 1.3 to the side of its axis, so the spin carries it
    // round. The body trail sits under Effects and does not turn with it.
    const Ref<TrailRenderer> zigzagTrail = AddTrail(rotation, "ZigzagTrail", {1.3f, -1.2f, 0}, 0.5f, 0.9f);
    ParticleSettings smoke = ParticlePresets::Smoke(Color::Hex(0xC9D6F2));
    smoke.PlaysOnEnable = false;
    smoke.Rate = 14;
    smoke.Size = {0.8f, 1.4f};
    // The order of Trails matters: CapsuleIdleVFX addresses the body trail as slot 0 and the
    // zigzag trail as slot 1.
    CapsuleIdleVFX::Settings vfx{
        .Trails = {bodyTrail, zigzagTrail},
        .TrailSmoke = AddSystem(effects, "TrailSmoke", {0, -2, 0}, smoke),
        .SideJet = AddSystem(effects, "SideJet", {0, -0.6f, 0}, Jet({1, -0.3f, 0}, 24, 0.9f)),
        .BackJet = AddSystem(effects, "BackJet", {0, -0.4f, -1.3f}, Jet({0, 0, -1}, 30, 1.1f)),
        .MainJet = AddSystem(effects, "MainJet", {0, -2.3f, 0}, Jet({0, -1, 0}, 40, 1.4f)),
        .OpenEffect = AddSystem(effects, "OpenEffect", {0, 1, 0}, ParticlePresets::StarBurst()),
    };
    // Passed as a copy, because two of its systems are needed again for the opening below.
    effects.AddComponent<CapsuleIdleVFX>(vfx);

    // The burst of the opening and the flying loot.
    SceneObject& burst = root.AddChild("OpenCapsuleParticle");
    burst.SetLocalPosition({0, 1.5f, 0});
    ParticleSettings stars = ParticlePresets::StarBurst(Color::Hex(0xFFE27A));
    stars.Burst = 28;
    burst.AddComponent<ParticleSystem>(stars);
    OpenCapsuleParticle::Settings opening;
    for (const Reward kind :
         {Reward::Soft, Reward::Hard, Reward::Food, Reward::Power, Reward::Oxygen, Reward::KeyA, Reward::KeyB}) {
        opening.Views.push_back(AddIcons(burst, kind));
    }
    // These systems are given a new simulation space when the capsule opens. Only the first of
    // them, the burst's own, is also started by OpenCapsuleParticle.
    opening.AllParticles = {burst.GetComponent<ParticleSystem>(), vfx.OpenEffect, vfx.TrailSmoke};
    burst.AddComponent<OpenCapsuleParticle>(std::move(opening));

    root.AddComponent<MoveCapsule>(
        MoveCapsule::Settings{.Model = model, .Rotation = rotation, .TrailCapsule = {bodyTrail, zigzagTrail}});
    // Added last, since its OnEnable looks for the ClickableObject and the MoveCapsule on this
    // same object.
    root.AddComponent<OpenCapsule>();
}

void BuildSpawner(SceneObject& root) {
    // Capsules that leave the station's neighbourhood put out their trails.
    const Ref<BoxCollider> volume = root.AddComponent<BoxCollider>(Vec3(70, 60, 70), Vec3(0, 10, 0));
    volume->SetTrigger(true);
    root.AddComponent<PointsForCapsule>(PointsForCapsule::Settings{
        .TemplateCapsule = Resources::LoadTemplate(kCapsuleTemplatePath),
        .Points = Paths(),
        .Volume = volume,
    });
}

}  // namespace

void RegisterCapsuleTemplates() {
    // BuildSpawner loads the capsule template by its path, so that path must be known by the time
    // it runs.
    Resources::RegisterTemplate(kCapsuleTemplatePath, BuildCapsule);
    Resources::RegisterTemplate(CapsuleService::kSpawnerPath, BuildSpawner);
}

}  // namespace orbika::expeditions
